// The screen states: start-up, one screen at a time, the buttons of each screen, the help line and the
// loading bar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <snoot/game_object.h>
#include <snoot/ui.h>

#include "game/level/flow_fixture.h"
#include "game/level/game_play_menu.h"
#include "game/level/global_sound_manager.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_help.h"
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Walks a small flow world through its screens and checks what is shown, heard and logged on the
// way. A test builds a FlowWorld from options, loads it, and then alternates clicks with Run or
// Frame; InLevel does this as far as the gameplay screen. The waits depend on the order: the main
// menu must be up before Play is clicked, and the spawn must be over before the level's buttons
// are. Screens, sounds and events pile up from the start, so a test that cares about one step
// notes a length first and compares only the tail.
std::vector<std::string> Since(const std::vector<std::string>& all, size_t from) {
    // A start beyond the end gives an empty list: with 3 entries and from at 5, min gives 3 and
    // both iterators are the end.
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
}

// A world already in play on its first level, with the multiply button switched on whatever
// options the test passes. The result of the Play click is not checked here, so a failure shows in
// the test's own checks.
struct InLevel {
    explicit InLevel(FlowTest::Options o = {}) : w(WithMultiply(std::move(o))) {
        w.Load();
        w.Run(1.1);
        w.Click("PlayButton");
        // Just over the two seconds of the spawn, in which the loading bar gains a quarter every
        // half second.
        w.Run(2.1);
    }
    // Works in the initialiser list, since the world takes its options when it is built and the
    // constructor's body would be too late to change them.
    static FlowTest::Options WithMultiply(FlowTest::Options o) {
        o.multiplyButton = true;
        return o;
    }
    FlowTest::FlowWorld w;
};

TEST(Screens, StartUpShowsTheLoadingScreenWithoutItsLabelThenTheMainMenuAfterTheDelay) {
    FlowTest::Options o;
    o.loadDelay = 0.5f;
    FlowTest::FlowWorld w(o);
    w.Load();
    EXPECT_EQ(w.ActiveScreen(), "LoadCanvas");
    EXPECT_FALSE(w.Find("LoadingLabel")->ActiveSelf());
    EXPECT_FALSE(w.Global().isGamePlay);
    // Half of the 0.5 second delay, so the bar should stand at about 0.5. One frame is worth about
    // 0.033 of it, hence the wide tolerance.
    w.Run(0.25);
    EXPECT_NEAR(w.Find("Bar")->GetComponent<snoot::UiImage>()->fillAmount, 0.5f, 0.05f);
    // 0.45 seconds in all, still short of the delay; the next 0.1 brings it to 0.55 and past it.
    w.Run(0.2);
    EXPECT_EQ(w.ActiveScreen(), "LoadCanvas");
    w.Run(0.1);
    EXPECT_EQ(w.ActiveScreen(), "MainCanvas");
    EXPECT_THAT(w.Screens(), ElementsAre("LoadCanvas", "MainCanvas"));
    // Entry 0 is the loading screen, entry 1 the main menu. The tolerance of 0.02 seconds is
    // little more than one frame.
    EXPECT_NEAR(w.Events("screen")[1]["t"].get<double>(), 0.5, 0.02);
}

TEST(Screens, TheLoadingBarFillsWithThePendingSpawn) {
    FlowTest::FlowWorld w;
    w.Load();
    w.Run(1.1);
    w.Click("PlayButton");
    auto* bar = w.Find("Bar")->GetComponent<snoot::UiImage>();
    std::vector<float> fills;
    // Samples at 0.5, 1, 1.5 and 2 seconds. The last falls where the spawn ends, so it is only
    // required not to drop back.
    for (int i = 0; i < 4; ++i) {
        w.Run(0.5);
        fills.push_back(bar->fillAmount);
    }
    EXPECT_NEAR(fills[0], 0.25f, 0.02f);
    EXPECT_NEAR(fills[1], 0.5f, 0.02f);
    EXPECT_NEAR(fills[2], 0.75f, 0.02f);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
}

TEST(Screens, ExactlyOneScreenIsShownAtEveryFrameOfALevelsRoad) {
    FlowTest::FlowWorld w;
    w.Load();
    // Looks after every single frame, so that an overlap or a gap of one frame is caught too. A
    // plus sign in the name stands for more than one screen shown. A failed check leaves the
    // lambda only.
    auto check = [&](double seconds) {
        for (long i = 0; i < std::lround(seconds * 60); ++i) {
            w.Frame();
            std::string shown = w.ActiveScreen();
            ASSERT_FALSE(shown.empty());
            ASSERT_EQ(shown.find('+'), std::string::npos) << shown;
        }
    };
    check(1.1);
    w.Click("PlayButton");
    check(2.1);
    w.Win();
    // Long enough for the end screen to come up and the coins to land; NextButton refuses clicks
    // before that.
    check(4);
    ASSERT_TRUE(w.Click("NextButton"));
    check(2.1);
    EXPECT_THAT(w.Screens(), ElementsAre("LoadCanvas", "MainCanvas", "LoadCanvas", "GamePlayMenu",
                                         "EndGameCanvas", "LoadCanvas", "GamePlayMenu"));
}

TEST(Screens, TheMainMenuButtonGoesToTheMainMenuAtOnce) {
    InLevel l;
    // The list already ends on the gameplay screen. The click must add both the loading screen and
    // the main menu with no frame run in between.
    size_t before = l.w.Screens().size();
    ASSERT_TRUE(l.w.Click("MainMenuButton"));
    EXPECT_EQ(l.w.ActiveScreen(), "MainCanvas");
    EXPECT_THAT(Since(l.w.Screens(), before), ElementsAre("LoadCanvas", "MainCanvas"));
    EXPECT_FALSE(l.w.Global().isGamePlay);
    EXPECT_THAT(l.w.Sounds(), ::testing::Contains("click"));
}

// One row for each button of the end screen. The win flag picks the panel it sits on, and
// nextLevel is read only where goesOn is true.
struct ButtonCase {
    const char* button;
    bool win;
    bool clicks;    // plays the click sound
    bool goesOn;    // leaves the end screen for the loading screen
    int nextLevel;  // the level index then spawned
};
class EndButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(EndButtons, DoTheirJobWithTheClickSound) {
    const ButtonCase& c = GetParam();
    InLevel l;
    if (c.win)
        l.w.Win();
    else
        l.w.Lose();
    l.w.Run(3.5);  // end screen, and the coins all landed
    ASSERT_EQ(l.w.ActiveScreen(), "EndGameCanvas");
    auto sounds = l.w.Sounds();
    // Play has clicked already on the way into the level, so only the difference over this one
    // click is compared.
    long clicksBefore = std::count(sounds.begin(), sounds.end(), "click");
    ASSERT_TRUE(l.w.Click(c.button));
    sounds = l.w.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click") - clicksBefore, c.clicks ? 1 : 0);
    // Read before any frame runs: the change to the loading screen belongs to the click itself.
    EXPECT_EQ(l.w.ActiveScreen(), c.goesOn ? "LoadCanvas" : "EndGameCanvas");
    l.w.Run(2.1);
    auto started = l.w.Events("game_started");
    if (c.goesOn) {
        // Entry 0 is the start made by InLevel at index 0, entry 1 the one made by the button:
        // index 0 again for a restart, 1 for the others.
        ASSERT_EQ(started.size(), 2u);
        EXPECT_EQ(started[1]["level"], c.nextLevel);
    } else {
        EXPECT_EQ(started.size(), 1u);
    }
}

// The button's name becomes the test's name, so it has to be unique among the rows and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Panel, EndButtons,
                         ::testing::Values(ButtonCase{"NextButton", true, true, true, 1},
                                           ButtonCase{"MultiplieButton", true, true, true, 1},
                                           ButtonCase{"RestartButton", false, true, true, 0},
                                           ButtonCase{"RewardSkipButton", false, true, true, 1}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST(Screens, TheWinPanelsButtonsWaitForTheCoins) {
    InLevel l;
    l.w.Win();
    // The end screen is up by now but the coins are still flying, so both clicks have to be
    // refused. After 3.3 seconds in all they are accepted.
    l.w.Run(1.1);
    EXPECT_FALSE(l.w.Click("NextButton"));
    EXPECT_FALSE(l.w.Click("MultiplieButton"));
    l.w.Run(2.2);
    EXPECT_TRUE(l.w.Click("MultiplieButton"));
}

TEST(Screens, WithTheSoundOffEveryButtonWorksSilently) {
    InLevel l;
    l.w.Sound().SetSoundState(false);
    // Taken after the switch, so the click of the Play button on the way in does not count.
    size_t before = l.w.Sounds().size();
    l.w.Lose();
    // The lose panel takes clicks as soon as it is up; the longer wait for the coins is needed on
    // the win panel only.
    l.w.Run(1.1);
    ASSERT_TRUE(l.w.Click("RestartButton"));
    l.w.Run(2.1);
    EXPECT_EQ(l.w.ActiveScreen(), "GamePlayMenu");
    ASSERT_TRUE(l.w.Click("HelpButton"));
    l.w.Lose();
    l.w.Run(1.1);
    ASSERT_TRUE(l.w.Click("RewardSkipButton"));
    l.w.Run(2.1);
    EXPECT_EQ(l.w.ActiveScreen(), "GamePlayMenu");
    ASSERT_TRUE(l.w.Click("MainMenuButton"));
    EXPECT_EQ(l.w.ActiveScreen(), "MainCanvas");
    EXPECT_THAT(Since(l.w.Sounds(), before), IsEmpty());
}

TEST(Screens, AHelpRequestShowsTheLineForItsTimeAndAPermanentHelpHidesTheButton) {
    {
        InLevel l;
        EXPECT_TRUE(l.w.Find("HelpButton")->ActiveSelf());
        snoot::GameObject* line = l.w.Find("HelpLine");
        l.w.Frame();
        EXPECT_FALSE(line->ActiveSelf());
        ASSERT_TRUE(l.w.Click("HelpButton"));
        EXPECT_TRUE(line->ActiveSelf());
        // The checks at 3.9 and 4.1 seconds close in on a showing time of four seconds.
        l.w.Run(3.9);
        EXPECT_TRUE(line->ActiveSelf());
        l.w.Run(0.2);
        EXPECT_FALSE(line->ActiveSelf());
    }
    {
        FlowTest::Options o;
        // With true as the last field the line stands there without a click, and the button that
        // would ask for it is hidden.
        o.levels = {{Level::LevelTypeEnum::Monsters, 1, 1, true}};
        InLevel l(o);
        l.w.Frame();
        EXPECT_FALSE(l.w.Find("HelpButton")->ActiveSelf());
        EXPECT_TRUE(l.w.Find("HelpLine")->ActiveSelf());
    }
}

TEST(Screens, ALevelWithoutAHelpLineIgnoresHelpRequests) {
    InLevel l;
    l.w.Frame();
    snoot::Destroy(l.w.Find("HelpLine"));
    // A frame between the destruction and the request, so the request meets a level whose line has
    // gone.
    l.w.Frame();
    Level::LevelHelp::Instance()->EnableHelp();
    // Longer than the four seconds a line is shown, so the end of that time is passed without one
    // as well.
    l.w.Run(5);
    EXPECT_THAT(l.w.log->Errors(), IsEmpty());
}

TEST(Screens, TheCongratulationsOpenTheCommunityPage) {
    FlowTest::Options o;
    // With this stored progress Play leads to the congratulations instead of a level, at once:
    // GroupButton is clicked with no frame in between.
    o.storedData = R"({"CurrentLevel":3})";
    FlowTest::FlowWorld w(o);
    w.Load();
    w.Run(1.1);
    w.Click("PlayButton");
    ASSERT_TRUE(w.Click("GroupButton"));
    auto opened = w.Events("open_url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], "https://snoot.example/community");
}

TEST(Screens, TheMainMenuOpensTheLevelsMenuAndTheShopPanel) {
    FlowTest::FlowWorld w;
    w.Load();
    w.Run(1.1);
    ASSERT_TRUE(w.Click("LevelsButton"));
    EXPECT_TRUE(w.Find("LevelsMenu")->ActiveSelf());
    ASSERT_TRUE(w.Click("LevelsCloseButton"));
    EXPECT_FALSE(w.Find("LevelsMenu")->ActiveSelf());
    ASSERT_TRUE(w.Click("ShopButton"));
    EXPECT_TRUE(w.Find("ShopPanel")->ActiveSelf());
    // Every menu button is heard: levels, close and shop each click once.
    const auto sounds = w.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click"), 3);
}

TEST(Screens, TheTutorialHandFollowsItsSwitch) {
    InLevel l;
    auto* menu = l.w.Find("GamePlayMenu")->GetComponent<Level::GamePlayMenu>();
    // The hand has to change within the call; no frame is run before looking.
    menu->TutorialState(true);
    EXPECT_TRUE(l.w.Find("TutorialHand")->ActiveSelf());
    menu->TutorialState(false);
    EXPECT_FALSE(l.w.Find("TutorialHand")->ActiveSelf());
}

}  // namespace
