// What the game tells a new player: the goal banner and its phrases, the "?" (ghost and banner again), the
// lines from rods to what they move, info clouds with a message, and harmless pieces that never wear a deadly
// piece's picture.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include <snoot/physics.h>
#include <snoot/render.h>
#include <snoot/scene.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include "game/level/ghost_hint.h"
#include "game/level/goal_phrases.h"
#include "game/level/level_help.h"
#include "game/mechanisms/goal_banner.h"
#include "game/mechanisms/monster_and_enemy_trigger_controller.h"
#include "game/mechanisms/rod_links.h"
#include "game/mechanisms/rod_trigger_controller.h"
#include "game/nose/object_type_info.h"
#include "game/shipped_game.h"

namespace {

// Plays shipped levels through ShippedGame, steps the engine frame by frame and checks what the
// scene then shows. The phrase table needs no scene and calls Level::GoalFor directly. Tests built
// on the Teaching fixture that play a level call Start first, which loads it and stores the
// banner, and then Run to let game time pass, so what they expect depends on the frames gone by
// since Start. The last test plays nothing: it builds the objects of every level in turn, gathers
// their pictures and compares them at the end.
constexpr double kFrame = 1.0 / 60;

// One row of the phrase table: the first three fields are the arguments of Level::GoalFor, the
// last two the source texts it must give back. An empty spareLine means that no line about sparing
// is expected.
struct PhraseCase {
    Level::LevelTypeEnum type;
    int count;
    bool spare;
    const char* goal;
    const char* spareLine;
};

class Phrases : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(Phrases, SayWhatTheLevelCounts) {
    const PhraseCase& c = GetParam();
    Level::GoalLines lines = Level::GoalFor(c.type, c.count, c.spare);
    EXPECT_EQ(lines.goal.Source(), c.goal);
    EXPECT_EQ(lines.spare.Source(), c.spareLine);
}

// The wording changes with the count: one monster is "the monster", two are "both monsters", four
// are "all 4 monsters". The spare line depends on the flag and not on the type, as the Monsters
// row with 2 and the last Pizza row show.
INSTANTIATE_TEST_SUITE_P(
    Table, Phrases,
    ::testing::Values(PhraseCase{Level::LevelTypeEnum::Pizza, 1, false, "Feed the boy: take the pizza", ""},
                      PhraseCase{Level::LevelTypeEnum::Pizza, 3, false, "Feed the boy: take all 3 slices",
                                 ""},
                      PhraseCase{Level::LevelTypeEnum::Monsters, 1, false, "Get rid of the monster", ""},
                      PhraseCase{Level::LevelTypeEnum::Monsters, 2, true, "Get rid of both monsters",
                                 "Keep the blue one safe!"},
                      PhraseCase{Level::LevelTypeEnum::Monsters, 4, false, "Get rid of all 4 monsters", ""},
                      PhraseCase{Level::LevelTypeEnum::Pizza, 1, true, "Feed the boy: take the pizza",
                                 "Keep the blue one safe!"}));

// gtest makes a new fixture object for each test, so each test has a ShippedGame of its own and
// begins with a null banner.
class Teaching : public ::testing::Test, protected ShippedGame {
  protected:
    // Runs one frame before it looks for the banner, so a test's first checks are made one frame
    // into the level. It must return void, because the ASSERT macros can only leave a void
    // function.
    void Start(const char* stem) {
        std::string error;
        ASSERT_TRUE(StartLevel(ShippedLevelIndex(stem), &error)) << error;
        engine.Frame(kFrame);
        banner = engine.GetScene().FindFirstObjectOfType<Level::GoalBanner>();
        ASSERT_NE(banner, nullptr);
    }
    // Steps whole frames, rounded to the nearest: Run(2.3) makes 138 frames and Run(0.4) makes 24.
    // Rounding keeps a product that lands just under a whole number from losing a frame.
    void Run(double seconds) {
        for (long i = 0; i < std::lround(seconds * 60); ++i) engine.Frame(kFrame);
    }
    // Null until Start has found it; it points at a component of the loaded scene and is not owned
    // here.
    Level::GoalBanner* banner = nullptr;
};

TEST_F(Teaching, TheBannerStatesTheGoalAtTheStartForTwoAndAHalfSeconds) {
    Start("level08");
    ASSERT_TRUE(banner->IsShown());
    EXPECT_EQ(banner->goalText->Shown(), "Get rid of the monster");
    EXPECT_FALSE(banner->spareText->GetGameObject().ActiveSelf()) << "level08 has no creature to spare";
    EXPECT_FALSE(banner->pointer->ActiveSelf());
    // With the frame from Start this ends 139 frames in, about 2.32 s. The next Run ends at 163
    // frames, about 2.72 s, so the 2.5 s limit falls between the two checks.
    Run(2.3);
    EXPECT_TRUE(banner->IsShown());
    Run(0.4);
    EXPECT_FALSE(banner->IsShown());
}

TEST_F(Teaching, ALevelWithACreatureToSpareSaysSoAndPointsAtIt) {
    Start("level20");
    ASSERT_TRUE(banner->IsShown());
    EXPECT_EQ(banner->spareText->Shown(), "Keep the blue one safe!");
    ASSERT_TRUE(banner->pointer->ActiveSelf());
    snoot::GameObject* creature = nullptr;
    // heroType tells the creature to spare, Enemy, from the monsters to get rid of. If several
    // match, the last one found is used.
    for (auto* c : engine.GetScene().FindObjectsOfType<Level::MonsterAndEnemyTriggerController>())
        if (c->heroType == Level::OtherHeroTypes::Enemy) creature = &c->GetGameObject();
    ASSERT_NE(creature, nullptr);
    // The creature's box on the screen, and the pointer's: straight over it, clear of it, and close.
    auto* box = creature->GetComponent<snoot::BoxCollider>();
    // The box's centre is an offset from the object's position. Half the height on top of it gives
    // the middle of the upper edge, which the camera turns into screen coordinates to compare with
    // the pointer's rectangle.
    snoot::Vec3 c = creature->GetTransform().Position() + box->Center();
    snoot::Vec3 top = snoot::Camera::Main()->WorldToScreenPoint({c.x, c.y + box->Size().y / 2, c.z});
    auto* rect = banner->pointer->GetComponent<snoot::UiRect>();
    // Screen y grows upwards, so Min().y is the pointer's lower edge: it must lie at or above the
    // creature's top and less than 80 over it.
    EXPECT_NEAR((rect->Min().x + rect->Max().x) / 2, top.x, 1.0);
    EXPECT_GE(rect->Min().y, top.y) << "the pointer must not hide the creature it shows";
    EXPECT_LT(rect->Min().y, top.y + 80) << "the pointer floats just over the creature, not far above it";
}

// On every shipped level with a creature to spare, wherever it stands: the pointer and the banner do not hide
// each other.
TEST(TeachingAll, ThePointerNeverLiesOverTheBanner) {
    int creatures = 0;
    for (const std::string& stem : ShippedLevelStems()) {
        // Each level gets a game of its own, so no objects of the level before are in the scene.
        ShippedGame g;
        std::string error;
        ASSERT_TRUE(g.StartLevel(ShippedLevelIndex(stem), &error)) << error;
        // Thirty frames are half a second, well inside the 2.5 s for which the banner stands, so
        // both rectangles are compared while the banner is up.
        for (int i = 0; i < 30; ++i) g.engine.Frame(kFrame);  // the pointer bobs
        auto* banner = g.engine.GetScene().FindFirstObjectOfType<Level::GoalBanner>();
        ASSERT_NE(banner, nullptr);
        if (!banner->pointer->ActiveSelf()) continue;
        ++creatures;
        auto* a = banner->pointer->GetComponent<snoot::UiRect>();
        auto* b = banner->panel->GetComponent<snoot::UiRect>();
        // Two rectangles are apart when, on at least one axis, one ends before the other begins.
        // The comparisons are strict, so edges that just touch count as overlapping.
        bool apart = a->Max().x < b->Min().x || b->Max().x < a->Min().x || a->Max().y < b->Min().y ||
                     b->Max().y < a->Min().y;
        EXPECT_TRUE(apart) << stem << ": the pointer lies over the goal banner";
    }
    // Keeps the test from passing because every level was skipped: at least two must have shown a
    // pointer.
    EXPECT_GT(creatures, 1);
}

TEST_F(Teaching, TheHelpButtonPlaysTheGhostAndTheBannerAndASecondPressStartsThemAgain) {
    Start("level08");
    // Waits out the opening banner, so that a banner seen after the click can only come from the
    // button.
    Run(3);
    ASSERT_FALSE(banner->IsShown());
    auto* help = engine.GetScene().FindFirstObjectOfType<Level::LevelHelp>();
    Level::GhostHint* ghost = help->Ghost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->DrawnPoints().empty());

    snoot::UiButton* button = snoot::FindButton(engine, "HelpButton", 1);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Click());
    engine.Frame(kFrame);
    EXPECT_TRUE(banner->IsShown());
    EXPECT_TRUE(ghost->IsPlaying());
    // The ghost's time is made of growing, holding and fading. The last two are constants, so the
    // growing time is what they leave of Duration().
    const float grow = ghost->Duration() - Level::GhostHint::kHoldSeconds - Level::GhostHint::kFadeSeconds;
    Run(grow / 2);
    size_t halfWay = ghost->DrawnPoints().size();
    EXPECT_GT(halfWay, 1u);
    EXPECT_FLOAT_EQ(ghost->Alpha(), 1);
    // Grown, held, then fading out, and gone.
    Run(grow / 2 + Level::GhostHint::kHoldSeconds + Level::GhostHint::kFadeSeconds / 2);
    // The clock now stands about half-way through the fade: the whole path is drawn, and alpha
    // lies strictly between 0 and 1.
    EXPECT_GT(ghost->DrawnPoints().size(), halfWay);
    EXPECT_GT(ghost->Alpha(), 0);
    EXPECT_LT(ghost->Alpha(), 1);
    // Only half of the fade is left, so a whole fade time leaves room for the rounding of the
    // earlier Run calls.
    Run(Level::GhostHint::kFadeSeconds);
    EXPECT_FALSE(ghost->IsPlaying());
    EXPECT_TRUE(ghost->DrawnPoints().empty());

    ASSERT_TRUE(button->Click());
    engine.Frame(kFrame);
    EXPECT_TRUE(ghost->IsPlaying());
    // One frame after the click a restarted ghost must have fewer points than it had when half
    // grown.
    EXPECT_LT(ghost->DrawnPoints().size(), halfWay) << "a second press starts the ghost from the dog again";
}

TEST_F(Teaching, ARodsLineShowsWhatItMovesUntilItIsPulled) {
    Start("level20");
    auto* links = engine.GetScene().FindFirstObjectOfType<Level::RodLinks>();
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->Links().size(), 1u) << "level20's one rod moves its spikes";
    const Level::RodLinks::Link& link = links->Links().front();
    ASSERT_FALSE(link.dots.empty());
    EXPECT_TRUE(link.dots.front()->ActiveSelf());
    // Every dot lies on the way from the rod to the device.
    snoot::Vec3 from = link.rod->GetTransform().Position(), to = link.device->GetTransform().Position();
    for (const auto& d : link.dots) {
        snoot::Vec3 p = d->GetTransform().Position();
        // The cross product divided by the length from rod to device is the dot's distance from
        // the line through both. With the rod at (0, 0), the device at (4, 0) and a dot at (1,
        // 0.5), cross is 4 * 0.5 - 0 * 1 = 2, and 2 / 4 = 0.5, far over the 0.01 allowed.
        float cross = (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
        EXPECT_NEAR(cross / std::hypot(to.x - from.x, to.y - from.y), 0, 0.01);
    }
    // A pulled rod switches its volume off.
    link.rod->GetGameObject().GetComponent<snoot::BoxCollider>()->SetEnabled(false);
    engine.Frame(kFrame);
    EXPECT_FALSE(link.dots.front()->ActiveSelf());
}

// Over every shipped level: a harmless piece never wears a picture a deadly piece wears, and every info
// cloud carries a message rather than the sky's plain cloud.
TEST_F(Teaching, HarmlessPiecesLookHarmlessAndInfoCloudsSaySomething) {
    // Pictures are compared by address, here and in the maps below, so the test counts on the
    // library giving out one object for each picture.
    const snoot::Picture* plainCloud =
        static_cast<const snoot::Picture*>(library->LoadAsset("picture", "art/world/cloud.json"));
    ASSERT_NE(plainCloud, nullptr);
    // Each picture maps to one place that wears it, as "level:object", for the failure message. A
    // later find overwrites an earlier one.
    std::map<const snoot::Picture*, std::string> deadly, harmless;
    int clouds = 0;
    for (const std::string& stem : ShippedLevelStems()) {
        std::string error;
        const snoot::Template* level = library->LoadTemplate("levels/" + stem + ".json", &error);
        ASSERT_NE(level, nullptr) << error;
        snoot::Scene& scene = engine.GetScene();
        // Build only makes the objects; no frame runs, so the pieces are examined as the level
        // file sets them up.
        std::vector<snoot::GameObject*> roots = level->Build(scene);
        for (snoot::GameObject* root : roots) {
            for (auto* info : root->GetComponentsInChildren<Level::ObjectTypeInfo>(true)) {
                bool kills = info->type == Level::ObjectType::KillAll;
                bool calm = info->type == Level::ObjectType::NonInteract;
                if (!kills && !calm) continue;
                for (auto* s : info->GetGameObject().GetComponentsInChildren<snoot::SpriteRenderer>(true))
                    if (s->sprite)
                        (kills ? deadly : harmless)[s->sprite.asset] =
                            stem + ":" + info->GetGameObject().Name();
            }
            for (auto* m : root->GetComponentsInChildren<Level::MonsterAndEnemyTriggerController>(true)) {
                snoot::GameObject* cloud = m->infoCloud.Get();
                if (!cloud) continue;
                ++clouds;
                auto* s = cloud->GetComponentInChildren<snoot::SpriteRenderer>(true);
                ASSERT_NE(s, nullptr) << stem << ": an info cloud without a picture";
                EXPECT_NE(s->sprite.asset, plainCloud)
                    << stem << ": " << m->GetGameObject().Name() << "'s info cloud is an empty cloud";
            }
        }
        // Clears this level away before the next is built into the same scene. The maps hold
        // pictures and strings, not pointers to these objects.
        for (snoot::GameObject* root : roots) scene.DestroyDetached(root);
    }
    EXPECT_FALSE(harmless.empty()) << "no harmless piece left to look at";
    EXPECT_GT(clouds, 0);
    // Compared only after all levels are read, so a picture that is harmless in one level and
    // deadly in another is caught too.
    for (auto& [picture, where] : harmless)
        EXPECT_EQ(deadly.count(picture), 0u) << where << " wears the picture of " << deadly[picture];
}

}  // namespace
