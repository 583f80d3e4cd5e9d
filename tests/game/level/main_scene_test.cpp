// The whole road through the shipped main scene, headless and in-process: start-up, Play, loading,
// gameplay, the end of each level (ended here by the level's outcome, as the nose and the mechanisms end it),
// the end screen with its coin shower, Next … the congratulations, the community page and the reset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <snoot/assets.h>
#include <snoot/audio_device.h>
#include <snoot/audio_system.h>
#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/input_system.h>
#include <snoot/log.h>
#include <snoot/physics_system.h>
#include <snoot/script.h>
#include <snoot/services.h>
#include <snoot/ui.h>

#include "game/boot.h"
#include "game/level/level_local_state_controller.h"
#include "game/level/levels_controller.h"
#include "game/save/save_data.h"
#include "game/save/saves_controller.h"
#include "game/shipped_game.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Drives the shipped scene frame by frame and judges it mostly by the event stream. The ASSERT
// checks inside the helpers return from the helper alone: the test goes on to its next line after
// such a failure.
class MainScene : public ::testing::Test, protected ShippedGame {
  protected:
    void Start() {
        std::string error;
        const snoot::Template* main = LoadMainScene(&error);
        ASSERT_NE(main, nullptr) << error;
        engine.GetScene().Load(*main);
    }
    // These roads walk a short list to its end; the shipped list is much longer.
    void KeepFirstLevels(size_t count) {
        // Needs the scene loaded, since the list belongs to the controller's instance. The size
        // check keeps resize from padding a shorter list with blank levels.
        auto& levels = Level::LevelsController::Instance()->levels;
        ASSERT_GE(levels.size(), count);
        levels.resize(count);
    }
    // Whole frames of 1/60 s, rounded to the nearest: 2.5 s is 150 frames, 0.1 s is 6.
    void Run(double seconds) {
        for (long i = 0; i < std::lround(seconds * 60); ++i) engine.Frame(1.0 / 60);
    }
    // Runs until a screen of that name is shown (at most `limit` seconds).
    void RunUntilScreen(const std::string& name, double limit = 10) {
        for (long i = 0; i < std::lround(limit * 60); ++i) {
            // A screen counts as already shown when its event is the newest one. An older event of
            // the same name must not end the wait, because the road passes GamePlayMenu and
            // EndGameCanvas several times.
            if (!events.empty() && events.back()["event"] == "screen" && events.back()["name"] == name)
                return;
            size_t before = events.size();
            engine.Frame(1.0 / 60);
            // Looks through everything this frame added, as the screen event may be followed by
            // others in the same frame.
            for (size_t k = before; k < events.size(); ++k)
                if (events[k]["event"] == "screen" && events[k]["name"] == name) return;
        }
        FAIL() << "no " << name << " within " << limit << " s";
    }
    // Calls the button's own Click, with no pointer involved. k counts from 1 among buttons of the
    // same name, so LevelCell 3 is level index 2.
    void Click(const std::string& name, int k = 1) {
        snoot::UiButton* b = snoot::FindButton(engine, name, k);
        ASSERT_NE(b, nullptr) << "no active button " << name;
        ASSERT_TRUE(b->Click()) << name << " ignored the click";
    }
    // The stream without sounds and coin counts: what the road looks like.
    std::vector<std::string> Road() const {
        std::vector<std::string> out;
        for (auto& e : events) {
            std::string ev = e["event"];
            if (ev == "screen")
                out.push_back(e["name"]);
            else if (ev == "game_started")
                out.push_back("started " + std::to_string(e["level"].get<int>()));
            else if (ev == "game_finished")
                out.push_back(std::string("finished ") + (e["win"].get<bool>() ? "win" : "loss"));
            else if (ev == "level_end")
                out.push_back(std::string("end ") + (e["win"].get<bool>() ? "win" : "loss"));
            else if (ev == "open_url")
                out.push_back("url " + e["url"].get<std::string>());
        }
        return out;
    }
    double TimeOf(const std::string& event, size_t nth = 0) const {
        size_t seen = 0;
        // The counter moves on matching events alone, since && skips it for the others. nth starts
        // at 0: TimeOf("screen", 1) is the second screen. With too few matches the result is -1,
        // which no real time equals.
        for (auto& e : events)
            if (e["event"] == event && seen++ == nth) return e["t"].get<double>();
        return -1;
    }
    // Reads the progress back from the stored preferences rather than from the live controller, so
    // it shows what was really saved. Text that gives no save data yields -1.
    int StoredLevel() {
        auto d = Level::SaveDataFromJson(engine.Prefs().GetString("Data", ""), nullptr);
        return d ? d->CurrentLevel : -1;
    }
    // Tests take this count before playing and wait for it to grow, which tells a new end from
    // those of earlier levels.
    size_t Ends() const {
        size_t n = 0;
        for (auto& e : events) n += e["event"] == "level_end";
        return n;
    }
    bool LastEnd() const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)["event"] == "level_end") return (*it)["win"].get<bool>();
        return false;
    }
    // The prize the win panel shows after its "+": what the wallet must receive.
    int PrizeShown() {
        snoot::GameObject* prize = engine.GetScene().FindObject("Prize");
        auto* text = prize ? prize->GetComponent<snoot::UiText>() : nullptr;
        // "+25" gives 25. The length check comes first, so there is a character to compare and at
        // least one left for stoi, which throws if no number follows. A missing object or text
        // gives -1, which no coin gain matches.
        if (!text || text->text.size() < 2 || text->text[0] != '+') return -1;
        return std::stoi(text->text.substr(1));
    }
    void WinTheLevel() {
        // Every win object the level asks for.
        auto& info = *Level::LevelLocalStateController::Instance();
        // Stops once the newest event is level_end, so no further object is added to a finished
        // level; five calls are the upper bound. The stream must not be empty here, as back() is
        // read at once.
        for (int i = 0; i < 5 && events.back()["event"] != "level_end"; ++i) info.AddWinObject();
    }
};

TEST_F(MainScene, TheMainSceneTheLevelsAndTheirTemplatesLoadCleanly) {
    for (const char* file : {"scenes/main.json", "levels/level00.json", "levels/level01.json",
                             "levels/level02.json", "templates/coin.json", "templates/level_cell.json"}) {
        std::string error;
        EXPECT_NE(library->LoadTemplate(file, &error), nullptr) << error;
    }
    // The library's own error list is checked too, as a template could load and still leave an
    // error there.
    EXPECT_THAT(library->Errors(), IsEmpty());
}

TEST_F(MainScene, TheWholeRoadFromStartUpThroughEveryLevelToTheResetRunsHeadless) {
    // Set up before Start so that errors logged while the scene loads are caught as well.
    snoot::LogCapture log(engine.GetLog());
    Start();
    KeepFirstLevels(3);
    RunUntilScreen("MainCanvas");
    // Index 1 is MainCanvas; index 0 is the LoadCanvas that opens the road.
    EXPECT_NEAR(TimeOf("screen", 1), 1.5, 0.02);  // loadDelay
    Run(0.5);

    for (int level = 0; level < 3; ++level) {
        double clicked = engine.GetTime().time;
        if (level == 0)
            Click("PlayButton");
        else
            Click("NextButton");
        RunUntilScreen("GamePlayMenu");
        // The restart inside level 1 adds a start of its own: starts 0 and 1 are the first two
        // levels, 2 is the restart, so level 2 is start 3.
        double waited = TimeOf("game_started", static_cast<size_t>(level == 2 ? 3 : level)) - clicked;
        if (level == 0)
            EXPECT_NEAR(waited, 2.0, 0.02);  // the first start waits behind the loading screen
        else
            EXPECT_LE(waited, 0.25);  // Next comes at once, behind the wipe
        Run(0.5);
        if (level == 1) {
            // A loss first: the lose panel, then Restart brings the level back at once.
            Level::LevelLocalStateController::Instance()->Lose();
            RunUntilScreen("EndGameCanvas");
            double restarted = engine.GetTime().time;
            Click("RestartButton");
            RunUntilScreen("GamePlayMenu");
            EXPECT_LE(TimeOf("game_started", 2) - restarted, 0.25);
            Run(0.5);
        }
        // Taken before the win, because the gain is compared with the prize after the shower has
        // had 2.5 s to land.
        int coinsBefore = Level::SavesController::Instance()->CoinsCount;
        WinTheLevel();
        RunUntilScreen("EndGameCanvas");
        Run(2.5);  // the coin shower lands, the buttons appear
        EXPECT_GT(PrizeShown(), 0);
        EXPECT_EQ(Level::SavesController::Instance()->CoinsCount - coinsBefore, PrizeShown());
    }
    Click("NextButton");
    Run(0.1);
    // Three levels won leave the progress at 3, one past the last index, and Next then leads to
    // the congratulations.
    EXPECT_EQ(StoredLevel(), 3);
    Click("GroupButton");
    Click("ResetButton");
    RunUntilScreen("GamePlayMenu");
    EXPECT_EQ(StoredLevel(), 0);

    // ElementsAre wants this exact order and length, so an extra screen fails too. Play and Next
    // show LoadCanvas and GamePlayMenu once each, while Restart and Reset show both twice. The
    // levels in the side notes count from 1, those in the events from 0.
    EXPECT_THAT(Road(), ElementsAre("LoadCanvas", "MainCanvas",  // start-up
                                    "LoadCanvas", "started 0", "GamePlayMenu", "end win", "finished win",
                                    "EndGameCanvas",  // level 1
                                    "LoadCanvas", "started 1", "GamePlayMenu", "end loss", "finished loss",
                                    "EndGameCanvas", "LoadCanvas", "LoadCanvas", "started 1", "GamePlayMenu",
                                    "GamePlayMenu", "end win", "finished win", "EndGameCanvas",  // level 2
                                    "LoadCanvas", "started 2", "GamePlayMenu", "end win", "finished win",
                                    "EndGameCanvas",                                          // level 3
                                    "CongratsCanvas", "url https://snoot.example/community",  // reset:
                                    "LoadCanvas", "LoadCanvas", "started 0", "GamePlayMenu", "GamePlayMenu"));
    // Every coin that landed was announced; the sounds of the road were heard.
    std::vector<std::string> sounds;
    for (auto& e : events)
        if (e["event"] == "sound") sounds.push_back(e["clip"]);
    // Contains asks for at least one of each clip; their number and order are left open.
    EXPECT_THAT(sounds, ::testing::Contains("music"));
    EXPECT_THAT(sounds, ::testing::Contains("win"));
    EXPECT_THAT(sounds, ::testing::Contains("lose"));
    EXPECT_THAT(sounds, ::testing::Contains("coin"));
    EXPECT_THAT(sounds, ::testing::Contains("click"));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(MainScene, EachLevelIsWonWithTheNoseByItsSolutionAndPaysTheWinReward) {
    Start();
    KeepFirstLevels(3);
    RunUntilScreen("MainCanvas");
    Click("PlayButton");
    for (int level = 0; level < 3; ++level) {
        RunUntilScreen("GamePlayMenu");
        std::string error;
        auto script = snoot::LoadScript(ShippedSolution(level), &error);
        ASSERT_TRUE(script) << error;
        // The script's clock starts at the present engine time, so each solution plays from the
        // moment its level is on screen.
        snoot::ScriptPlayer player(*script, engine.GetTime().time);
        int coinsBefore = Level::SavesController::Instance()->CoinsCount;
        size_t ends = Ends();
        // At most 720 frames, 12 s of game time, and fewer once a new level_end arrives.
        for (int i = 0; i < 60 * 12 && Ends() == ends; ++i) {
            // Input is applied ahead of the frame that uses it. Any outcome but Continue fails the
            // test, so the level has to end while the script is still running.
            ASSERT_EQ(player.Apply(engine, nullptr), snoot::ScriptPlayer::Outcome::Continue)
                << player.Error();
            engine.Frame(1.0 / 60);
        }
        ASSERT_GT(Ends(), ends) << "level " << level << " did not end";
        EXPECT_EQ(LastEnd(), true) << "level " << level;
        // Clears the scripted stick so that its last position doesn't carry over into the end
        // screen and the next level.
        input->SetScriptStick(std::nullopt);
        RunUntilScreen("EndGameCanvas");
        Run(2.5);
        EXPECT_EQ(Level::SavesController::Instance()->CoinsCount - coinsBefore, PrizeShown());
        Click("NextButton");
    }
    RunUntilScreen("CongratsCanvas");
    EXPECT_EQ(StoredLevel(), 3);
}

TEST_F(MainScene, TheLevelsMenuReplaysAWonLevelAndTheSoundButtonSilencesEverything) {
    // Stored before Start, so the scene comes up with this progress.
    engine.Prefs().SetString("Data", R"({"CurrentLevel":2,"CoinsCount":7})");
    Start();
    KeepFirstLevels(3);
    RunUntilScreen("MainCanvas");
    Click("SoundButton");
    // The default of -1 tells a missing setting from a stored 0.
    EXPECT_EQ(engine.Prefs().GetInt("Sound", -1), 0);
    EXPECT_FLOAT_EQ(snoot::MasterVolume(), 0);
    Click("LevelsButton");
    Run(0.1);
    EXPECT_TRUE(snoot::FindButton(engine, "LevelCell", 3)->interactable);  // the current level
    Click("LevelCell", 1);
    RunUntilScreen("GamePlayMenu");
    std::vector<int> started;
    for (auto& e : events)
        if (e["event"] == "game_started") started.push_back(e["level"].get<int>());
    EXPECT_THAT(started, ElementsAre(0));
    size_t sounds = 0;
    for (auto& e : events)
        if (e["event"] == "sound" && e["t"].get<double>() > 1.5) ++sounds;
    EXPECT_EQ(sounds, 0u);
    // The replay runs level 0 while the saved progress stays at 2.
    EXPECT_EQ(Level::LevelsController::Instance()->CurrentLevelNumber(), 0);
    EXPECT_EQ(Level::SavesController::Instance()->CurrentLevel, 2);
}

}  // namespace
