// The "?" of every shipped level: its ghost is the way the nose tip really goes when the recorded win is
// played (drawn at the win's pace, then faded, and shown again by a second press), and its hint arrow, where
// it has one, points the way the tip sets off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include <snoot/render.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include "game/level/ghost_hint.h"
#include "game/level/level_help.h"
#include "game/level/level_info_holder.h"
#include "game/nose/nose_move.h"
#include "game/shipped_game.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kOnPath = 0.06f;  // a drawn dot this near the replayed tip path lies on it

struct TipSample {
    double t;  // seconds since the tip first moved
    snoot::Vec2 at;
};

float Distance(snoot::Vec2 a, snoot::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class Hints : public ::testing::TestWithParam<std::string>, protected ShippedGame {
  protected:
    void SetUp() override {
        level = ShippedLevelIndex(GetParam());
        ASSERT_GE(level, 0);
        std::string error;
        ASSERT_TRUE(StartLevel(level, &error)) << error;
        help = engine.GetScene().FindFirstObjectOfType<Level::LevelHelp>();
        ASSERT_NE(help, nullptr);
        root = help->GetGameObject().GetTransform().Position();
        for (auto* nose : engine.GetScene().FindObjectsOfType<Level::NoseMove>())
            tip = nose->moveObject.Get();
        ASSERT_NE(tip, nullptr);
        rest = Local(tip->GetTransform().Position());
    }
    snoot::Vec2 Local(snoot::Vec3 world) const { return {world.x - root.x, world.y - root.y}; }

    // Plays the recorded win frame by frame, calling `each` after every frame; the tip's way since it first
    // moved is kept in `path`. Returns whether the level was won.
    bool PlayWin(const std::function<void()>& each) {
        std::string error;
        auto script = snoot::LoadScript(ShippedSolution(level), &error);
        EXPECT_TRUE(script) << error;
        if (!script) return false;
        snoot::ScriptPlayer player(*script, engine.GetTime().time);
        std::optional<double> moved;
        size_t seen = events.size();
        for (long i = 0; i < std::lround((script->EndTime() + 8) * 60); ++i) {
            if (player.Apply(engine, nullptr) != snoot::ScriptPlayer::Outcome::Continue) break;
            engine.Frame(kFrame);
            snoot::Vec2 now = Local(tip->GetTransform().Position());
            if (!moved && Distance(now, rest) > 0.005f) {
                moved = engine.GetTime().time - kFrame;
                path.push_back({0, rest});
            }
            for (; seen < events.size(); ++seen)
                if (events[seen]["event"] == "level_end" && !ended)
                    ended = true, won = events[seen]["win"].get<bool>();
            if (moved && !ended) path.push_back({engine.GetTime().time - *moved, now});
            each();
        }
        return won;
    }

    int level = -1;
    Level::LevelHelp* help = nullptr;
    snoot::GameObject* tip = nullptr;
    snoot::Vec3 root{};
    snoot::Vec2 rest{};
    std::vector<TipSample> path;
    bool ended = false, won = false;
};

TEST_P(Hints, TheGhostDrawsTheRecordedWinsTipPathAtItsPace) {
    ASSERT_TRUE(help->ghost) << GetParam() << " has no ghost: run snoot ghosts";
    Level::GhostHint* ghost = help->Ghost();
    ASSERT_NE(ghost, nullptr);
    const std::vector<Level::GhostHint::Dot> dots = Level::GhostHint::LayDots(*help->ghost);
    ASSERT_GE(dots.size(), 2u);
    const float grow = dots.back().at;

    // The "?" pressed as play begins; the win played under it. The drawn dots are looked at half-way
    // through the growth and as it ends.
    help->EnableHelp();
    std::vector<snoot::Vec3> half, whole;
    float halfAt = 0;
    ASSERT_TRUE(PlayWin([&] {
        float t = ghost->Elapsed();
        if (half.empty() && t >= grow / 2) half = ghost->DrawnPoints(), halfAt = t;
        if (whole.empty() && t >= grow) whole = ghost->DrawnPoints();
    })) << GetParam()
        << ": the recorded win does not win";
    ASSERT_FALSE(path.empty());

    auto onPath = [&](snoot::Vec2 p, float at) {
        for (const TipSample& s : path)
            if (std::abs(s.t - at) <= 0.1 && Distance(s.at, p) <= kOnPath) return true;
        return false;
    };
    // Half-way: the dots laid by then, no more, each on the tip's way at its own moment.
    size_t due = 0;
    while (due < dots.size() && dots[due].at <= halfAt) ++due;
    ASSERT_EQ(half.size(), due) << GetParam();
    for (size_t i = 0; i < half.size(); ++i)
        EXPECT_TRUE(onPath(Local(half[i]), dots[i].at)) << GetParam() << ": dot " << i << " at " << half[i].x
                                                        << "," << half[i].y << " is off the tip's way";
    // Whole: every place the tip passed on its way to the win has a dot near it.
    ASSERT_EQ(whole.size(), dots.size()) << GetParam();
    int uncovered = 0;
    for (const TipSample& s : path) {
        bool near = false;
        for (const snoot::Vec3& d : whole)
            near |= Distance(Local(d), s.at) <= Level::GhostHint::kSpacing + kOnPath;
        uncovered += near ? 0 : 1;
    }
    EXPECT_EQ(uncovered, 0) << GetParam() << ": places the tip went that the ghost does not show";
}

TEST_P(Hints, TheArrowPointsWhereTheTipGoesInItsFirstSecond) {
    // The arrow is the hint line's picture: the line itself, or a child of it beside a caption.
    auto* picture =
        help->HelpLine ? help->HelpLine->GetComponentInChildren<snoot::SpriteRenderer>(true) : nullptr;
    if (!picture) GTEST_SKIP() << GetParam() << " has no arrow";
    snoot::GameObject* line = &picture->GetGameObject();
    ASSERT_TRUE(PlayWin([] {}));
    // The arrow picture (2 x 2, pivot in the middle) runs from its tail low on the left to its head on the
    // right; y grows downwards in the picture and upwards in the world.
    snoot::Vec3 tail = line->GetTransform().TransformPoint({0.2f - 1, 1 - 1.8f, 0});
    snoot::Vec3 head = line->GetTransform().TransformPoint({1.9f - 1, 1 - 0.4f, 0});
    double arrow = std::atan2(head.y - tail.y, head.x - tail.x);
    // The way the tip sets off: towards the farthest it gets from the dog in its first second (a tip that
    // strikes something comes back within it).
    snoot::Vec2 from = path.front().at, to = path.front().at;
    for (const TipSample& s : path)
        if (s.t <= 1.0 && Distance(s.at, from) > Distance(to, from)) to = s.at;
    ASSERT_GT(Distance(from, to), 0.2f) << GetParam() << ": the tip hardly moves in its first second";
    double way = std::atan2(to.y - from.y, to.x - from.x);
    double off = std::abs(std::remainder(arrow - way, 2 * M_PI)) * 180 / M_PI;
    EXPECT_LE(off, 30) << GetParam() << ": the arrow points " << arrow * 180 / M_PI << " deg, the tip goes "
                       << way * 180 / M_PI << " deg";
}

// Every level has a recorded win (verify sees to that).
INSTANTIATE_TEST_SUITE_P(Shipped, Hints, ::testing::ValuesIn(ShippedLevelStems()),
                         [](const auto& info) { return info.param; });

}  // namespace
