// The level progression: spawning after the loading pause, progress and replay modes, the end of the list,
// restart and reset, dropped requests and the debug keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <snoot/game_object.h>
#include <snoot/scene.h>
#include <snoot/ui.h>

#include "game/level/flow_fixture.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_info_holder.h"
#include "game/level/levels_controller.h"
#include "game/level/screen_wipe.h"
#include "game/save/save_data.h"
#include "game/save/saves_controller.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Makes options with that many identical default levels, each won by a single object, in place of
// the fixture's three. The stored text is kept as a pointer, so it must outlive the options; the
// tests pass string literals.
FlowTest::Options Game(int levels, const char* stored = nullptr) {
    FlowTest::Options o;
    o.levels.assign(static_cast<size_t>(levels), FlowTest::LevelSpec{});
    o.storedData = stored;
    return o;
}

// Lists the level numbers in the order they really started. A request that was dropped or refused
// leaves no entry, which is how the tests below tell it from a start.
std::vector<int> Started(const FlowTest::FlowWorld& w) {
    std::vector<int> out;
    for (auto& e : w.Events("game_started")) out.push_back(e["level"].get<int>());
    return out;
}

// Reads the level back from the stored text instead of the controller's field, so a change made
// only in memory does not pass for a saved one. Gives -1 when the text cannot be parsed.
int StoredLevel(FlowTest::FlowWorld& w) {
    auto d = Level::SaveDataFromJson(w.StoredData(), nullptr);
    return d ? d->CurrentLevel : -1;
}

// Wins the level on screen and waits for the end screen.
void WinAndWait(FlowTest::FlowWorld& w) {
    // One object is enough for a default level, and 1.1 s covers the default delayEndGame of 1 s.
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    w.Win();
    w.Run(1.1);
    ASSERT_EQ(w.ActiveScreen(), "EndGameCanvas");
}

// A loaded world that has already run 1.1 s, past the default loadDelay of 1 s, so a test can
// press the main menu's buttons straight away.
struct Started2 {
    explicit Started2(FlowTest::Options o) : w(std::move(o)) {
        w.Load();
        w.Run(1.1);
    }
    FlowTest::FlowWorld w;
};

TEST(LevelsController, PlayCreatesTheSavedLevelTwoSecondsLaterAtTheControllersPosition) {
    Started2 s(Game(3));
    // Moved off the origin, so a level that is simply created at zero cannot pass the position
    // check below.
    s.w.Find("Game")->GetTransform().SetPosition({3, -2, 0});
    double clicked = s.w.engine.GetTime().time;
    ASSERT_TRUE(s.w.Click("PlayButton"));
    EXPECT_EQ(s.w.ActiveScreen(), "LoadCanvas");
    EXPECT_TRUE(s.w.Find("LoadingLabel")->ActiveSelf());
    // The two runs close in on the pause from both sides: nothing at 1.95 s, the level there at
    // 2.05 s.
    s.w.Run(1.95);
    EXPECT_EQ(s.w.Levels().ActiveLevel(), nullptr);
    s.w.Run(0.1);
    snoot::GameObject* level = s.w.Levels().ActiveLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "Level0");
    EXPECT_EQ(level->GetTransform().Position(), (snoot::Vec3{3, -2, 0}));
    EXPECT_EQ(level->GetTransform().Parent(), nullptr);
    EXPECT_THAT(Started(s.w), ElementsAre(0));
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s, about 0.017 s.
    EXPECT_NEAR(s.w.Events("game_started")[0]["t"].get<double>() - clicked, 2.0, 0.02);
    EXPECT_EQ(s.w.ActiveScreen(), "GamePlayMenu");
    EXPECT_TRUE(s.w.Global().isGamePlay);
}

TEST(LevelsController, NextAfterAWinAdvancesAndSavesAtOnceThenSpawnsTheNextLevel) {
    Started2 s(Game(3));
    s.w.Click("PlayButton");
    s.w.Run(2.1);
    WinAndWait(s.w);
    s.w.Run(2.5);  // the coins land and the buttons appear
    ASSERT_TRUE(s.w.Click("NextButton"));
    // No frame is run between the press and these checks, so both the field and the stored text
    // must change within the click itself.
    EXPECT_EQ(s.w.Saves().CurrentLevel, 1);
    EXPECT_EQ(StoredLevel(s.w), 1);
    s.w.Run(2.1);
    EXPECT_EQ(s.w.Levels().ActiveLevel()->Name(), "Level1");
    EXPECT_THAT(Started(s.w), ElementsAre(0, 1));
}

TEST(LevelsController, NextAfterTheLastLevelShowsTheCongratulationsWithTheLevelLeftBehind) {
    // With two levels, a stored level of 1 is the last one. Winning it moves CurrentLevel to 2,
    // the size of the list, which stands for every level won.
    Started2 s(Game(2, R"({"CurrentLevel":1})"));
    s.w.Click("PlayButton");
    s.w.Run(2.1);
    WinAndWait(s.w);
    s.w.Run(2.5);
    snoot::GameObject* finished = s.w.Levels().ActiveLevel();
    ASSERT_TRUE(s.w.Click("NextButton"));
    s.w.Frame();
    EXPECT_EQ(s.w.ActiveScreen(), "CongratsCanvas");
    EXPECT_EQ(s.w.Saves().CurrentLevel, 2);
    EXPECT_EQ(StoredLevel(s.w), 2);
    // The same pointer as before the press: the finished level was neither destroyed nor replaced.
    EXPECT_EQ(s.w.Levels().ActiveLevel(), finished);
}

TEST(LevelsController, AReplayWalksForwardWithoutSavingUntilTheProgressLevelThenAdvancesAgain) {
    Started2 s(Game(7, R"({"CurrentLevel":5})"));
    // Called before the copy is taken, so that the later comparison, which is made on the whole
    // text, does not start from the short hand-written JSON above.
    s.w.Saves().OnValueChange();
    std::string before = s.w.StoredData();
    s.w.Levels().LoadCustomLevel(2);
    s.w.Run(2.1);
    // The replay starts at 2 while progress stands at 5, so three wins lead to 3, 4 and 5 with
    // nothing saved. Only the win on level 5 itself, after the loop, moves progress to 6.
    for (int expected : {3, 4, 5}) {
        WinAndWait(s.w);
        s.w.Levels().ChangeLevel();
        s.w.Run(2.1);
        EXPECT_EQ(s.w.Levels().ActiveLevel()->Name(), "Level" + std::to_string(expected));
        EXPECT_EQ(s.w.StoredData(), before);
        EXPECT_EQ(s.w.Saves().CurrentLevel, 5);
    }
    // Passes if replay mode is over or if the level is 5, so the test leaves open which mode the
    // controller reports on reaching the progress level.
    EXPECT_FALSE(s.w.Levels().IsCustomLevel() && s.w.Levels().CurrentLevelNumber() != 5);
    WinAndWait(s.w);
    s.w.Levels().ChangeLevel();
    EXPECT_EQ(s.w.Saves().CurrentLevel, 6);
    EXPECT_EQ(StoredLevel(s.w), 6);
    EXPECT_FALSE(s.w.Levels().IsCustomLevel());
    // Level 6 is missing because no frame has run since the last ChangeLevel.
    EXPECT_THAT(Started(s.w), ElementsAre(2, 3, 4, 5));
}

TEST(LevelsController, ChoosingTheProgressLevelItselfInTheMenuAdvancesAsInProgressMode) {
    Started2 s(Game(4, R"({"CurrentLevel":2})"));
    // Chosen through the menu's call, yet it is the progress level, so the win must be saved as 3
    // and not be treated as a replay.
    s.w.Levels().LoadCustomLevel(2);
    s.w.Run(2.1);
    WinAndWait(s.w);
    s.w.Levels().ChangeLevel();
    EXPECT_EQ(StoredLevel(s.w), 3);
    EXPECT_FALSE(s.w.Levels().IsCustomLevel());
}

TEST(LevelsController, ASecondSpawnRequestWhileOneIsPendingIsDropped) {
    Started2 s(Game(4));
    s.w.Levels().LoadCustomLevel(1);
    s.w.Run(1);
    // Asked for 1 s into the 2 s pause of the first request. The run that follows is long enough
    // to show a level 3 that was queued or had replaced level 1.
    s.w.Levels().LoadCustomLevel(3);
    s.w.Run(3);
    EXPECT_THAT(Started(s.w), ElementsAre(1));
    EXPECT_EQ(s.w.Levels().ActiveLevel()->Name(), "Level1");
    EXPECT_EQ(s.w.engine.GetScene().FindObjectsOfType<Level::LevelInfoHolder>().size(), 1u);
}

TEST(LevelsController, HoldingIAndDAdvancesTheSavedLevelEveryFrame) {
    Started2 s(Game(20));
    s.w.input->SetKey(snoot::Key::I, true);
    s.w.input->SetKey(snoot::Key::D, true);
    std::vector<int> stored;
    for (int i = 0; i < 4; ++i) {
        s.w.Frame();
        stored.push_back(StoredLevel(s.w));
    }
    s.w.input->SetKey(snoot::Key::D, false);
    s.w.input->SetKey(snoot::Key::O, true);
    s.w.Frame();
    stored.push_back(StoredLevel(s.w));
    EXPECT_THAT(stored, ElementsAre(1, 2, 3, 4, 4));
    EXPECT_THAT(Started(s.w), IsEmpty());  // the first request is still pending; the others were dropped
    s.w.Run(2.1);
    // The pending request was made on the first frame, when the saved level was 1, and it keeps
    // that number although the save has since gone on to 4.
    EXPECT_THAT(Started(s.w), ElementsAre(1));
}

TEST(LevelsController, PlayWithEveryLevelWonShowsTheCongratulationsWithoutALoadingScreen) {
    // The indexes run from 0 to 2, so a stored 3 is one past the last level.
    Started2 s(Game(3, R"({"CurrentLevel":3})"));
    size_t before = s.w.Screens().size();
    ASSERT_TRUE(s.w.Click("PlayButton"));
    auto screens = s.w.Screens();
    // Only the screens shown since the press are compared, and the match is exact, so a LoadCanvas
    // flashing by would fail it.
    EXPECT_THAT(std::vector<std::string>(screens.begin() + static_cast<long>(before), screens.end()),
                ElementsAre("CongratsCanvas"));
    // Longer than the 2 s loading pause, so a level spawned late would be noticed.
    s.w.Run(3);
    EXPECT_THAT(Started(s.w), IsEmpty());
}

TEST(LevelsController, TheResetStartsTheListAgainSavedAtOnceWithTheLevelLabelAtOne) {
    Started2 s(Game(3, R"({"CurrentLevel":3})"));
    // With every level won, this press brings up the congratulations, whose reset button can then
    // be pressed; Click finds active buttons only.
    s.w.Click("PlayButton");
    ASSERT_TRUE(s.w.Click("ResetButton"));
    EXPECT_EQ(s.w.Saves().CurrentLevel, 0);
    // The reset takes CurrentLevel back to 0 but leaves this flag set, so the flag cannot be
    // worked out from the level number.
    EXPECT_TRUE(s.w.Saves().AllLevelsComplete);
    auto saved = Level::SaveDataFromJson(s.w.StoredData(), nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurrentLevel, 0);
    EXPECT_TRUE(saved->AllLevelsComplete);
    EXPECT_EQ(s.w.ActiveScreen(), "LoadCanvas");
    s.w.Run(2.1);
    EXPECT_EQ(s.w.ActiveScreen(), "GamePlayMenu");
    EXPECT_THAT(Started(s.w), ElementsAre(0));
    EXPECT_EQ(s.w.Levels().CurrentLevelNumber(), 0);
    // The label counts from one while levels are numbered from zero, so level 0 reads "Level 1".
    EXPECT_EQ(s.w.Find("LevelLabel")->GetComponent<snoot::UiText>()->Shown(), "Level 1");
}

TEST(LevelsController, RestartBringsBackTheLevelBeingPlayed) {
    // Progress stands at 3 in both rounds and the replay plays 1. A restart that went by the saved
    // level would pass the first round and fail the second, where 1 must start twice.
    for (bool replay : {false, true}) {
        Started2 s(Game(4, R"({"CurrentLevel":3})"));
        if (replay)
            s.w.Levels().LoadCustomLevel(1);
        else
            s.w.Levels().LoadLastLevel();
        s.w.Run(2.1);
        s.w.Lose();
        s.w.Run(1.1);
        ASSERT_TRUE(s.w.Click("RestartButton"));
        EXPECT_EQ(s.w.ActiveScreen(), "LoadCanvas");
        s.w.Run(2.1);
        EXPECT_EQ(s.w.ActiveScreen(), "GamePlayMenu");
        EXPECT_THAT(Started(s.w), ElementsAre(replay ? 1 : 3, replay ? 1 : 3));
        EXPECT_EQ(s.w.Saves().CurrentLevel, 3);
    }
}

TEST(LevelsController, AReplayPastTheLastLevelEndsOnTheCongratulations) {
    Started2 s(Game(3, R"({"CurrentLevel":3})"));
    s.w.Levels().LoadCustomLevel(2);
    s.w.Run(2.1);
    WinAndWait(s.w);
    // Level 2 is the last of three, so this steps to 3, past the end. Progress is already 3 and
    // must not become 4.
    s.w.Levels().ChangeLevel();
    s.w.Frame();
    EXPECT_EQ(s.w.ActiveScreen(), "CongratsCanvas");
    EXPECT_EQ(s.w.Saves().CurrentLevel, 3);
    EXPECT_FALSE(s.w.Levels().IsCustomLevel());
    // Running off the end is an ordinary finish here, unlike asking for a level outside the list,
    // which logs an error.
    EXPECT_THAT(s.w.log->Errors(), IsEmpty());
}

TEST(LevelsController, ALevelOutsideTheListIsRefusedWithAnErrorLine) {
    Started2 s(Game(2));
    s.w.Levels().LoadCustomLevel(5);
    s.w.Run(2.5);
    EXPECT_THAT(Started(s.w), IsEmpty());
    // A refusal must leave no request pending, because a pending one makes the controller drop
    // those that follow.
    EXPECT_FALSE(s.w.Levels().IsSpawnPending());
    ASSERT_EQ(s.w.log->Errors().size(), 1u);
    EXPECT_THAT(s.w.log->Errors()[0], HasSubstr("Level 5 is not in the level list (2 levels)"));
}

// A level file that turns out broken when it is first played (the list reads each file on first use) is
// refused with its error line: the menu stays, nothing is spawned and no loading pause starts.
TEST(LevelsController, ALevelThatCannotBeReadIsRefusedWithItsErrorLine) {
    // Stands in for a level file that fails to read: Ready reports the error and returns false. It
    // is declared before the world, so it outlives the list that will point to it.
    struct Unreadable final : snoot::Template {
        std::string name = "levels/broken.json";
        std::vector<snoot::GameObject*> Build(snoot::Scene&) const override { return {}; }
        const std::string& Name() const override { return name; }
        bool Ready(std::string* error) const override {
            if (error) *error = "content/levels/broken.json: bad JSON at line 1, column 1";
            return false;
        }
    } unreadable;
    Started2 s(Game(2));
    // Swapped in after loading, so the fault is first met when the level is asked for.
    s.w.Levels().levels[1] = &unreadable;
    s.w.Levels().LoadCustomLevel(1);
    s.w.Run(2.5);
    EXPECT_THAT(Started(s.w), IsEmpty());
    EXPECT_FALSE(s.w.Levels().IsSpawnPending());
    EXPECT_EQ(s.w.Levels().ActiveLevel(), nullptr);
    ASSERT_EQ(s.w.log->Errors().size(), 1u);
    EXPECT_THAT(s.w.log->Errors()[0],
                HasSubstr("Level 1 cannot be played: content/levels/broken.json: bad JSON at line 1"));
    // The good level beside it still plays.
    s.w.Levels().LoadCustomLevel(0);
    // The refused request did not count as a first start, so this one is given the full loading
    // pause.
    s.w.Run(2.1);
    EXPECT_THAT(Started(s.w), ElementsAre(0));
}

// Every start after the first comes at once behind the wipe, with the screens and the start in the same
// order as the first one's; the button that asks for it is the row's.
TEST(LevelsController, EveryStartAfterTheFirstComesAtOnceBehindTheWipe) {
    struct Road {
        const char* name;
        bool win;            // how the first level ends
        const char* button;  // what starts the next one
        int level;           // which level comes
    };
    for (const Road& road : {Road{"Next", true, "NextButton", 1}, Road{"Restart", false, "RestartButton", 0},
                             Road{"the level's restart", false, "LevelRestartButton", 0}}) {
        // Names the row in any failure message, since all three rows share the checks below.
        SCOPED_TRACE(road.name);
        Started2 s(Game(3));
        s.w.Click("PlayButton");
        s.w.Run(2.1);
        if (road.win)
            WinAndWait(s.w);
        else if (std::string(road.button) == "RestartButton") {
            // Only the end screen's RestartButton needs a lost level. LevelRestartButton is
            // pressed with the level still in play, so its row skips both endings.
            s.w.Lose();
            s.w.Run(1.1);
        }
        s.w.Run(2.5);  // the end screen's buttons appear
        size_t before = s.w.events.size();
        double clicked = s.w.engine.GetTime().time;
        ASSERT_TRUE(s.w.Click(road.button));
        auto* wipe = s.w.engine.GetScene().FindFirstObjectOfType<Level::ScreenWipe>();
        ASSERT_NE(wipe, nullptr);
        // Read before any frame has run, so the wipe must be fully opaque within the click itself.
        EXPECT_EQ(wipe->Opacity(), 1) << "the old level goes behind the wipe at once";
        s.w.Run(0.25);
        ASSERT_EQ(Started(s.w).size(), 2u);
        EXPECT_EQ(Started(s.w)[1], road.level);
        EXPECT_LE(s.w.Events("game_started")[1]["t"].get<double>() - clicked, 0.25);
        EXPECT_EQ(s.w.ActiveScreen(), "GamePlayMenu");
        // A single holder means the old level is already gone and the two never stay side by side.
        EXPECT_EQ(s.w.engine.GetScene().FindObjectsOfType<Level::LevelInfoHolder>().size(), 1u);
        // The same road as the first start: the loading screen's switch, the start, then the gameplay (a
        // restart asks for the loading screen twice, and each request switches to the gameplay).
        std::vector<std::string> after;
        for (size_t i = before; i < s.w.events.size(); ++i) {
            auto& e = s.w.events[i];
            // Events of other kinds become an empty step and are skipped, and a step equal to the
            // one before is folded into it. For example, LoadCanvas, LoadCanvas, started,
            // GamePlayMenu, GamePlayMenu comes out as three steps.
            std::string step = e["event"] == "screen"         ? e["name"].get<std::string>()
                               : e["event"] == "game_started" ? "started"
                                                              : "";
            if (!step.empty() && (after.empty() || after.back() != step)) after.push_back(step);
        }
        EXPECT_THAT(after, ElementsAre("LoadCanvas", "started", "GamePlayMenu"));
        s.w.Run(0.5);
        EXPECT_EQ(wipe->Opacity(), 0) << "the wipe has faded off the new level";
        EXPECT_FALSE(wipe->cover->GetGameObject().ActiveSelf());
    }
}

// A level that counts how often it was asked to get ready (its file read), and builds as the one it wraps.
class CountingLevel final : public snoot::Template {
  public:
    // Keeps only a reference, so the wrapped level must outlive this one.
    explicit CountingLevel(const snoot::Template& inner) : _inner(inner) {}
    std::vector<snoot::GameObject*> Build(snoot::Scene& scene) const override { return _inner.Build(scene); }
    const std::string& Name() const override { return _inner.Name(); }
    bool Ready(std::string* error = nullptr) const override {
        ++readies;
        return _inner.Ready(error);
    }
    // Mutable because Ready is const. It goes up on each call, whatever the wrapped level answers.
    mutable int readies = 0;

  private:
    const snoot::Template& _inner;
};

TEST(LevelsController, TheLevelAfterTheOneInPlayIsReadAheadAndNoOtherOne) {
    Started2 s(Game(3));
    // A reference to the controller's own list, so the assignments below change what it will play.
    auto& levels = s.w.Levels().levels;
    CountingLevel second(*levels[1]), third(*levels[2]);
    levels[1] = &second;
    levels[2] = &third;
    s.w.Click("PlayButton");
    s.w.Run(2.1);
    // The level started about 2 s after the press, so only some 0.1 s of play has passed and the
    // read-ahead delay is not over.
    EXPECT_EQ(second.readies, 0) << "not while the level comes";
    s.w.Run(s.w.Levels().readAheadDelay + 0.1);
    EXPECT_EQ(second.readies, 1);
    // With level 0 in play only level 1 is read; level 2 has to wait until level 1 is being
    // played.
    EXPECT_EQ(third.readies, 0);
    WinAndWait(s.w);
    s.w.Run(2.5);
    ASSERT_TRUE(s.w.Click("NextButton"));
    // Enough for a later start, which skips the loading pause; the first one above needed 2.1 s.
    s.w.Run(0.1);
    EXPECT_THAT(Started(s.w), ElementsAre(0, 1));
    s.w.Run(s.w.Levels().readAheadDelay + 0.1);
    EXPECT_EQ(third.readies, 1);
}

TEST(LevelsController, TheMainMenuButtonDestroysTheLevel) {
    Started2 s(Game(2));
    s.w.Click("PlayButton");
    s.w.Run(2.1);
    ASSERT_NE(s.w.Levels().ActiveLevel(), nullptr);
    ASSERT_TRUE(s.w.Click("MainMenuButton"));
    s.w.Frame();
    EXPECT_EQ(s.w.Levels().ActiveLevel(), nullptr);
    // Checked in the scene as well, since the controller could forget its level without destroying
    // it.
    EXPECT_TRUE(s.w.engine.GetScene().FindObjectsOfType<Level::LevelInfoHolder>(true).empty());
}

}  // namespace
