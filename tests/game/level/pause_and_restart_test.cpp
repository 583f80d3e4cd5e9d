// Restarting a level from the gameplay screen, and the pause panel: Escape opens and closes it, it freezes
// the level where it stands, and its buttons resume, restart and go home.
#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/input.h>
#include <snoot/physics.h>
#include <snoot/prefs_store.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include "game/level/level_local_state_controller.h"
#include "game/mechanisms/anvil_controller.h"
#include "game/shipped_game.h"

namespace {

// Plays the shipped game frame by frame and judges it by the scene's objects and the growing
// events list. A test starts a level with PlayLevel, lets game time pass with Run, presses buttons
// by name with Click, and then counts entries in events or asks PauseShown. The helpers hold fatal
// checks of their own, but such a failure leaves only the helper, so the test goes on with its
// next line.
class PauseAndRestart : public ::testing::Test, protected ShippedGame {
  protected:
    // Starts the shipped game on the level of that index (as a saved progress would) and plays it.
    void PlayLevel(int level) {
        std::string error;
        ASSERT_TRUE(StartLevel(level, &error)) << error;
    }
    void Run(double seconds) {
        // Whole frames at 60 a second, rounded: 0.25 seconds is 15 frames, 0.1 is 6.
        for (long i = 0; i < std::lround(seconds * 60); ++i) engine.Frame(1.0 / 60);
    }
    void Click(const std::string& name) {
        snoot::UiButton* b = snoot::FindButton(engine, name, 1);
        ASSERT_NE(b, nullptr) << "no active button " << name;
        ASSERT_TRUE(b->Click()) << name << " ignored the click";
    }
    // The press and the release each get a frame of their own, so a second call is a new press and
    // not a key still held.
    void PressEscape() {
        input->SetKey(snoot::Key::Escape, true);
        engine.Frame(1.0 / 60);
        input->SetKey(snoot::Key::Escape, false);
        engine.Frame(1.0 / 60);
    }
    bool PauseShown() {
        snoot::GameObject* p = engine.GetScene().FindObject("PauseCanvas");
        return p && p->ActiveInHierarchy();
    }
    template <class V = bool>
    int Count(const char* event, const char* key = nullptr, V value = {}) const {
        // Without a key the name of the event alone decides, and value is not looked at. V needs
        // its default because such calls give nothing to deduce it from.
        int n = 0;
        for (auto& e : events) n += e["event"] == event && (!key || e[key] == value);
        return n;
    }
    // Counts the starts of one list index over the whole run: 1 after PlayLevel, 2 after a
    // restart.
    int Started(int level) const {
        int n = 0;
        for (auto& e : events) n += e["event"] == "game_started" && e["level"] == level;
        return n;
    }
};

TEST_F(PauseAndRestart, TheRestartButtonStartsTheSameLevelAgainFromAnyState) {
    const int level = ShippedLevelIndex("level04");  // wherever the list holds it
    ASSERT_GE(level, 0);
    PlayLevel(level);
    // Held across the restart, to show below that the old controller goes away and Instance()
    // gives another one.
    snoot::Ref<Level::LevelLocalStateController> first = Level::LevelLocalStateController::Instance();
    // The stone level stuck for good: the stone knocked off the platform, the rod pulled.
    std::string error;
    ASSERT_TRUE(
        PlayScript(std::string(SNOOT_SOURCE_DIR) + "/tests/fixtures/levels/level04_stuck.txt", 4, &error))
        << error;
    snoot::GameObject* stone = engine.GetScene().FindObject("Stone");
    ASSERT_NE(stone, nullptr);
    EXPECT_LT(stone->GetTransform().Position().x, -3.0f) << "off the platform, clear of the monster";
    EXPECT_EQ(Count("sound", "clip", "rod_pull"), 1);
    EXPECT_EQ(Count("level_end"), 0) << "stuck: nothing won or lost";

    Click("LevelRestartButton");
    // The starts are counted once the gameplay screen is back: one from PlayLevel and one from the
    // button make 2.
    ASSERT_TRUE(RunUntilScreen("GamePlayMenu"));
    EXPECT_EQ(Started(level), 2);
    EXPECT_FALSE(first) << "the old level instance is gone";
    EXPECT_TRUE(Level::LevelLocalStateController::Instance());
    // A fresh level: its recorded solution wins it.
    ASSERT_TRUE(PlayScript(std::string(SNOOT_SOURCE_DIR) + "/content/solutions/level04.win.txt", 8, &error))
        << error;
    // The stuck attempt left no level_end, so this single win belongs to the restarted level.
    EXPECT_EQ(Count("level_end", "win", true), 1);
}

TEST_F(PauseAndRestart, ThePausePanelFreezesAFallingAnvil) {
    PlayLevel(1);
    auto anvils = engine.GetScene().FindObjectsOfType<Level::AnvilController>();
    ASSERT_FALSE(anvils.empty());
    snoot::Transform& anvil = anvils.front()->GetTransform();
    anvils.front()->anvilRigidbody->SetKinematic(false);  // as cutting its rope does
    // Fifteen frames of falling first, so that standing still afterwards can only come from the
    // pause.
    Run(0.25);
    PressEscape();
    ASSERT_TRUE(PauseShown());
    EXPECT_TRUE(engine.IsPaused());
    // A copy, while anvil refers to the live transform. Both it and the clock are compared exactly
    // after 120 paused frames: even one small step would show.
    snoot::Vec3 at = anvil.Position();
    double time = engine.GetTime().time;
    Run(2);
    EXPECT_EQ(anvil.Position(), at);
    EXPECT_EQ(engine.GetTime().time, time);
    Click("PauseResumeButton");
    Run(0.1);
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(engine.IsPaused());
    EXPECT_LT(anvil.Position().y, at.y) << "it falls on after the pause";
}

TEST_F(PauseAndRestart, EscapeClosesThePanelAndItsButtonsRestartOrGoHome) {
    PlayLevel(0);
    PressEscape();
    ASSERT_TRUE(PauseShown());
    PressEscape();
    EXPECT_FALSE(PauseShown());
    EXPECT_FALSE(engine.IsPaused());

    PressEscape();
    Click("PauseRestartButton");
    // Checked before another frame runs: the click itself has to lift the pause.
    EXPECT_FALSE(engine.IsPaused());
    ASSERT_TRUE(RunUntilScreen("GamePlayMenu"));
    EXPECT_EQ(Started(0), 2);

    PressEscape();
    // Only events after this point count, so that an earlier showing of the main menu cannot pass
    // for this one.
    size_t mark = events.size();
    Click("PauseHomeButton");
    EXPECT_FALSE(engine.IsPaused());
    EXPECT_FALSE(PauseShown());
    Run(1);
    bool home = false;
    for (size_t k = mark; k < events.size(); ++k)
        home = home || (events[k]["event"] == "screen" && events[k]["name"] == "MainCanvas");
    EXPECT_TRUE(home);
}

}  // namespace
