// The nose's movement, trail and return, played in a level with only the dog (and its nose) in it.
#include <gtest/gtest.h>

#include <cmath>

#include <snoot/render.h>
#include <snoot/skeleton.h>

#include "game/level/level_global_state_controller.h"
#include "game/level/level_local_state_controller.h"
#include "game/nose/line_render_drawer.h"
#include "game/nose/nose_fixture.h"
#include "game/nose/nose_move.h"

using NoseTest::ExpectNear;
using NoseTest::LevelWorld;
using snoot::GameObject;
using snoot::Vec2;
using snoot::Vec3;

namespace {

struct NoseMoveTest : NoseTest::NoseFixture {};

TEST_F(NoseMoveTest, AnUntouchedStickLeavesTheNoseAtRest) {
    w.Run(2);
    ExpectNear(Tip().Position(), rest);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_EQ(w.CountSound("nose_first_move"), 0);
    EXPECT_EQ(w.CountSound("nose_move"), 0);
}

TEST_F(NoseMoveTest, StartPosesComeFirstAndAreAlwaysRecorded) {
    drawer->addToMassiveInterval = 5;
    move->startNosePoses = {{0, 0.1f, 0}, {0, 0.3f, 0}, {0.1f, 0.5f, 0}};
    Stretch(0, {1, 0});  // the stick points right: the turn waits for the poses
    for (int i = 0; i < 3; ++i) {
        Steps(1);
        ExpectNear(Tip().LocalPosition(), move->startNosePoses[static_cast<size_t>(i)]);
        EXPECT_EQ(Trail(), static_cast<size_t>(i + 1));
        EXPECT_NEAR(Angle(), 0, 1e-3f) << "no turning during start pose " << i;
    }
    ASSERT_EQ(line->PositionCount(), 3);
    ExpectNear(line->GetPosition(2), Tip().Position());
    Steps(1);
    EXPECT_GT(Angle(), 180) << "the fourth step turns towards the right (a negative angle)";
    EXPECT_EQ(w.CountSound("nose_first_move"), 1);
    EXPECT_EQ(w.CountSound("nose_move"), 1);  // the shared nose sound is not restarted while it plays
}

TEST_F(NoseMoveTest, SteeringTakesTheWrappedShortestTurn) {
    move->startNosePoses.clear();
    move->angleFactor = 5;  // 5 × 0.02 s: a tenth of the remaining turn per step
    struct Case {
        float from;
        Vec2 stick;
        float after;  // local Z angle after one step, in [0, 360)
    } cases[] = {
        {350, {0, 1}, 351},  // up from 350: +10 × 0.1
        {0, {0, -1}, 18},    // straight down from 0: exactly 180 turns the positive way
        {40, {0, 0}, 36},    // touched with both axes 0: the target is up
        {90, {1, 0}, 108},   // right is -90, 180 away from 90: positive again
    };
    for (auto& c : cases) {
        ReleaseAndRest();
        Tip().SetLocalEulerAngles({0, 0, c.from});
        w.Stick(c.stick);
        Steps(1);
        EXPECT_NEAR(Angle(), c.after, 1e-2f) << "from " << c.from;
    }
}

TEST_F(NoseMoveTest, TheTipAdvancesAlongItsUpDirection) {
    move->startNosePoses.clear();
    move->speed = 5;
    drawer->addToMassiveInterval = 0;
    Stretch(0);
    Vec3 before = Tip().Position();
    Steps(4);
    ExpectNear(Tip().Position(), before + Vec3{0, 5 * 0.02f * 4, 0}, 1e-3f);
    EXPECT_EQ(Trail(), 4u);
}

TEST_F(NoseMoveTest, ZeroSpeedTurnsOnTheSpotAndRecordsNothing) {
    move->startNosePoses.clear();
    move->speed = 0;
    Stretch(0, {1, 0});
    Steps(10);
    ExpectNear(Tip().Position(), rest);
    EXPECT_EQ(Trail(), 0u);
    EXPECT_GT(Angle(), 180);
}

TEST_F(NoseMoveTest, TheSkipCountRunsOnAcrossStretches) {
    move->startNosePoses.clear();
    drawer->addToMassiveInterval = 3;
    Stretch(6);  // offered 1..6: the 4th is kept, two are counted after it
    EXPECT_EQ(Trail(), 1u);
    Stretch(1);  // the count goes on: the 1st of this stretch is the 3rd since the kept one
    EXPECT_EQ(Trail(), 0u);
    Steps(1);
    EXPECT_EQ(Trail(), 1u);
    Steps(3);
    EXPECT_EQ(Trail(), 1u);
    Steps(1);
    EXPECT_EQ(Trail(), 2u);
}

TEST_F(NoseMoveTest, TheWalkVisitsEveryOtherPointAndSnapsBack) {
    struct Case {
        int points;
        std::vector<int> visited;  // 1-based indices of the recorded points, in the order visited
    } cases[] = {{6, {6, 4, 2}}, {5, {5, 3}}, {4, {4, 2}}, {1, {}}, {0, {}}};
    move->returnSpeed = 0.1f;
    for (auto& c : cases) {
        UntilResting();
        for (int i = 1; i <= c.points; ++i)
            drawer->SetLinePoint({static_cast<float>(i), 10.0f + i, 0}, snoot::Quat::Euler(0, 0, 3.0f * i),
                                 true);
        move->ReturnNose(false);
        double start = w.flow.engine.GetTime().time;
        std::vector<int> visited;
        std::vector<double> tickTimes;
        size_t trail = Trail();
        while (move->NoseReturned() && w.flow.engine.GetTime().time - start < 2) {
            w.Frame();
            if (Trail() != trail && move->NoseReturned()) {
                visited.push_back(static_cast<int>(std::lround(Tip().Position().x)));
                EXPECT_NEAR(Angle(), 3.0f * visited.back(), 1e-2f) << "the point's rotation comes with it";
                EXPECT_EQ(line->PositionCount(), static_cast<int>(trail) - 1)
                    << "the line ends a point behind";
                tickTimes.push_back(w.flow.engine.GetTime().time);
                trail = Trail();
            }
        }
        tickTimes.push_back(w.flow.engine.GetTime().time);
        EXPECT_EQ(visited, c.visited) << c.points << " points";
        ASSERT_EQ(tickTimes.size(), c.visited.size() + 1) << c.points << " points";
        // One walk step every returnSpeed seconds, the first one period after the return started.
        for (size_t i = 0; i < tickTimes.size(); ++i)
            EXPECT_NEAR(tickTimes[i] - start, 0.1 * static_cast<double>(i + 1), 1.5 * LevelWorld::kFrame);
        ExpectNear(Tip().Position(), rest);
        EXPECT_NEAR(Angle(), 0, 1e-3f);
        EXPECT_EQ(line->PositionCount(), 0);
        EXPECT_EQ(Trail(), 0u);
    }
}

TEST_F(NoseMoveTest, ReleasedAfterSixRecordedPointsTheTipVisitsTheSixthFourthAndSecond) {
    drawer->addToMassiveInterval = 0;
    move->returnSpeed = 0.1f;
    Stretch(6);  // three start poses and three steering steps
    ASSERT_EQ(Trail(), 6u);
    std::vector<Vec3> recorded;
    for (auto& p : drawer->GetPoints()) recorded.push_back(p.NosePos);
    w.Release();
    Steps(1);
    ASSERT_TRUE(move->NoseReturned());
    std::vector<Vec3> visits;
    int ticks = 0;
    size_t trail = Trail();
    while (move->NoseReturned()) {
        w.Frame();
        if (Trail() != trail || !move->NoseReturned()) {
            ++ticks;
            if (move->NoseReturned()) visits.push_back(Tip().Position());
            trail = Trail();
        }
    }
    ASSERT_EQ(visits.size(), 3u);
    ExpectNear(visits[0], recorded[5]);
    ExpectNear(visits[1], recorded[3]);
    ExpectNear(visits[2], recorded[1]);
    EXPECT_EQ(ticks, 4) << "the fourth tick snaps the nose back";
    ExpectNear(Tip().Position(), rest);
    EXPECT_EQ(line->PositionCount(), 0);
}

// A dog that moved (it fell) takes its nose along: the reset puts the nose at its place on the dog, and it
// stays there from frame to frame instead of jumping between the dog and where the dog stood.
TEST_F(NoseMoveTest, TheResetFollowsADogThatHasMoved) {
    struct Case {
        Vec3 by;
    } cases[] = {{{2, 0, 0}}, {{0, -1.5f, 0}}, {{-0.7f, -3, 0}}};
    Vec3 dogAt = w.At("Dog").GetTransform().Position();
    for (auto& c : cases) {
        w.At("Dog").GetTransform().SetPosition(dogAt + c.by);
        Stretch(8);
        ReleaseAndRest();
        ExpectNear(Tip().Position(), rest + c.by);
        for (int i = 0; i < 6; ++i) {
            w.Frame();
            ExpectNear(Tip().Position(), rest + c.by);
        }
    }
}

TEST_F(NoseMoveTest, ALevelEndWhileStretchingMakesTheLastReturn) {
    Stretch(8);
    size_t trail = Trail();
    ASSERT_GT(trail, 2u);
    Level::LevelLocalStateController::Instance()->Lose();
    EXPECT_TRUE(move->NoseReturned()) << "the broadcast starts the last return at once";
    EXPECT_FALSE(move->CanMove());
    UntilResting();
    EXPECT_FALSE(w.At("Dog/NoseAnchor/Nose/Model").ActiveSelf());
    EXPECT_EQ(DogAnimation(), "cry");
    w.Stick({0, 1});
    w.Run(1);
    ExpectNear(Tip().Position(), rest);
    EXPECT_EQ(Trail(), 0u);
}

TEST_F(NoseMoveTest, ALevelEndDuringAReturnRestartsTheWalkFromTheBroadcast) {
    move->returnSpeed = 0.1f;
    move->startNosePoses.clear();
    UntilResting();
    for (int i = 1; i <= 6; ++i) drawer->SetLinePoint({static_cast<float>(i), 20, 0}, {}, true);
    move->ReturnNose(false);
    ASSERT_TRUE(w.RunUntil([&] { return Trail() == 4; }, 1));
    w.Run(0.05);  // half-way to the next step of the first walk
    double broadcastAt = w.flow.engine.GetTime().time;
    Level::LevelLocalStateController::Instance()->AddWinObject();  // the target is 1: a win
    ASSERT_TRUE(w.RunUntil([&] { return Trail() == 2; }, 1));
    EXPECT_NEAR(w.flow.engine.GetTime().time - broadcastAt, 0.1, 1.5 * LevelWorld::kFrame);
    EXPECT_NEAR(Tip().Position().x, 4, 1e-4f) << "the last return walks the already shortened trail";
    UntilResting();
    EXPECT_FALSE(w.At("Dog/NoseAnchor/Nose/Model").ActiveSelf());
    EXPECT_EQ(DogAnimation(), "joy");
}

// A later broadcast makes another last return, but the dog's mood stays the one of the first end, the end
// the screens took (a blast that kills the nose and the monsters in one step raises both).
struct NoseMoodTest : NoseMoveTest, ::testing::WithParamInterface<bool> {};

TEST_P(NoseMoodTest, ALaterBroadcastMakesAnotherLastReturnButKeepsTheFirstMood) {
    const bool firstWin = GetParam();
    const char* mood = firstWin ? "joy" : "cry";
    auto end = [](bool win) {
        if (win)
            Level::LevelLocalStateController::Instance()->AddWinObject();
        else
            Level::LevelLocalStateController::Instance()->Lose();
    };
    end(firstWin);
    end(!firstWin);  // in the same step
    UntilResting();
    EXPECT_EQ(DogAnimation(), mood);
    end(!firstWin);
    EXPECT_TRUE(move->NoseReturned());
    w.Run(0.05);  // an empty trail ends on the first step
    EXPECT_FALSE(move->NoseReturned());
    EXPECT_EQ(DogAnimation(), mood);
}

INSTANTIATE_TEST_SUITE_P(FirstEnd, NoseMoodTest, ::testing::Bool());

TEST_F(NoseMoveTest, AnInactiveNoseStopsItsWalkForGood) {
    move->returnSpeed = 0.1f;
    Stretch(10);
    w.Release();
    Steps(1);
    ASSERT_TRUE(move->NoseReturned());
    size_t trail = Trail();
    nose->SetActive(false);
    w.Run(0.5);
    nose->SetActive(true);
    w.Run(0.5);
    EXPECT_TRUE(move->NoseReturned());
    EXPECT_EQ(Trail(), trail);
}

TEST_F(NoseMoveTest, GameplayOffFreezesTheNoseButNotAWalk) {
    move->returnSpeed = 0.1f;
    Stretch(6);
    Vec3 at = Tip().Position();
    Level::LevelGlobalStateController::Instance()->isGamePlay = false;
    Steps(5);
    ExpectNear(Tip().Position(), at);
    move->ReturnNose(false);
    w.Run(1);
    EXPECT_FALSE(move->NoseReturned()) << "the walk's timer does not look at the gameplay flag";
    ExpectNear(Tip().Position(), rest);
}

}  // namespace
