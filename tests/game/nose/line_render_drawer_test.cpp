// The trail store: which offered points it keeps, and how the line follows the list.
#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/render.h>

#include "game/nose/line_render_drawer.h"

using namespace snoot;
using Level::LineRenderDrawer;

namespace {

struct DrawerTest : ::testing::Test {
    Engine engine;
    GameObject* nose = engine.GetScene().CreateObject("Nose");
    LineRenderer* line = nose->AddComponent<LineRenderer>();
    LineRenderDrawer* drawer = nose->AddComponent<LineRenderDrawer>();
    DrawerTest() { drawer->lineRenderer = line; }

    // Offers n steering points numbered from `first` (x = number) and returns the numbers that were kept.
    std::vector<int> Offer(int first, int n) {
        std::vector<int> kept;
        for (int i = first; i < first + n; ++i) {
            size_t before = drawer->GetPoints().size();
            drawer->SetLinePoint({static_cast<float>(i), 0, 0}, Quat{}, false);
            if (drawer->GetPoints().size() > before) kept.push_back(i);
        }
        return kept;
    }
};

TEST_F(DrawerTest, KeepsOneOfEveryIntervalPlusOneOfferedPoints) {
    struct Case {
        int interval;
        std::vector<int> kept;  // of the points 1..12
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {1, {2, 4, 6, 8, 10, 12}},
        {3, {4, 8, 12}},  // the counter starts at 0 and must meet the interval exactly
    };
    for (auto& c : cases) {
        drawer->ReturnAllPoints();
        drawer->addToMassiveInterval = c.interval;
        // A fresh count for each case: a start pose always records and restarts the count.
        drawer->SetLinePoint({0, 0, 0}, Quat{}, true);
        drawer->ReturnAllPoints();
        EXPECT_EQ(Offer(1, 12), c.kept) << "interval " << c.interval;
    }
}

TEST_F(DrawerTest, TheCountRunsOnAcrossStretchesUntilAStartPose) {
    drawer->addToMassiveInterval = 3;
    // From a fresh counter the 4th, 8th, ... offered steering points are kept.
    drawer->SetLinePoint({100, 0, 0}, Quat{}, true);
    EXPECT_EQ(Offer(1, 6), (std::vector<int>{4}));  // counter now at 2
    drawer->ReturnAllPoints();                      // the walk's end empties the trail, not the counter
    EXPECT_EQ(drawer->CurrentAdd(), 2);
    EXPECT_EQ(Offer(7, 4), (std::vector<int>{8}));  // 7 → counter 3, 8 meets it
    // A start pose is kept whatever the counter says, and restarts it.
    drawer->SetLinePoint({50, 0, 0}, Quat{}, true);
    EXPECT_EQ(drawer->CurrentAdd(), 0);
    EXPECT_EQ(Offer(20, 4), (std::vector<int>{23}));
}

TEST_F(DrawerTest, TheLineShowsEveryKeptPointInOrder) {
    Quat turned = Quat::Euler(0, 0, 30);
    drawer->SetLinePoint({1, 2, 0}, turned, true);
    drawer->SetLinePoint({3, 4, 0}, Quat{}, false);
    drawer->SetLinePoint({5, 6, 0}, Quat{}, false);
    ASSERT_EQ(line->PositionCount(), 3);
    EXPECT_EQ(line->GetPosition(0), (Vec3{1, 2, 0}));
    EXPECT_EQ(line->GetPosition(2), (Vec3{5, 6, 0}));
    ASSERT_EQ(drawer->GetPoints().size(), 3u);
    EXPECT_EQ(drawer->GetPoints()[0].NoseRotation, turned);

    drawer->ReturnLinePoint();
    EXPECT_EQ(drawer->GetPoints().size(), 2u);
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Vec3{3, 4, 0}));
    drawer->ReturnAllPoints();
    EXPECT_TRUE(drawer->GetPoints().empty());
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(DrawerTest, GetPointsIsTheLiveList) {
    drawer->SetLinePoint({1, 0, 0}, Quat{}, true);
    std::vector<Level::NoseInfo>& live = drawer->GetPoints();
    drawer->SetLinePoint({2, 0, 0}, Quat{}, true);
    EXPECT_EQ(live.size(), 2u);
    live.pop_back();  // the return walk shortens this same list
    EXPECT_EQ(drawer->GetPoints().size(), 1u);
}

TEST_F(DrawerTest, ReturningFromAnEmptyTrailIsHarmless) {
    drawer->ReturnLinePoint();
    EXPECT_TRUE(drawer->GetPoints().empty());
    EXPECT_EQ(line->PositionCount(), 0);
}

}  // namespace
