// The settings panel in the shipped game: it opens from the main menu and the pause panel and closes by its
// button and by Escape; each setting does what it says (volumes are the mixer's gains, reduced motion keeps
// the shake, the clouds and most particles still, a remapped key steers); every setting is stored under a
// key of its own and survives a restart; reset progress writes a fresh record and keeps the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <snoot/audio.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/input.h>
#include <snoot/key_bindings.h>
#include <snoot/prefs_store.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/renderer.h>
#include <snoot/script.h>
#include <snoot/translation.h>
#include <snoot/ui.h>

#include "game/core/text_settings.h"
#include "game/level/device_glyph.h"
#include "game/level/move_bg.h"
#include "game/level/player_settings.h"
#include "game/level/screen_shake.h"
#include "game/save/saves_controller.h"
#include "game/shipped_game.h"
#include "game/temp_folder.h"

namespace {

// One run of the game on a preferences file (a restart is a second run on the same file).
class GameRun : public ShippedGame {
  public:
    // The order matters. The preferences, the drawing and the catalogues are put in place before
    // the main scene loads, because stored settings are applied at the start; the constructor
    // returns with the main menu on screen, which Play and the settings tests build on. An empty
    // path opens no file, for tests that need nothing kept. The checks are of the EXPECT kind
    // because a fatal one cannot be used in a constructor, so later steps guard against a missing
    // renderer or scene themselves.
    explicit GameRun(const std::string& prefsPath) {
        if (!prefsPath.empty()) {
            snoot::PrefsOpenResult opened = snoot::OpenSqlitePrefsStore(prefsPath);
            EXPECT_EQ(opened.error, "");
            // The store passes to the engine, so it belongs to this run, and a second run opens
            // the file anew.
            engine.SetPrefs(std::move(opened.store));
        }
        // A small frame, drawn only when asked: the particle share lives with the drawing.
        std::string error;
        std::unique_ptr<snoot::Renderer> renderer = snoot::Renderer::CreateHeadless(&error);
        EXPECT_TRUE(renderer) << error;
        if (renderer)
            engine.AddSystem(std::make_unique<snoot::RenderSystem>(std::move(renderer), 54, 96))
                ->drawEveryFrame = false;
        // The shipped catalogues, and English as the system's language whatever the machine's is.
        ::setenv("LANGUAGE", "en", 1);
        // The call returns a list, and only an empty one counts as success.
        EXPECT_TRUE(engine.Texts().LoadCatalogues(*library).empty());
        const snoot::Template* main = LoadMainScene(&error);
        EXPECT_NE(main, nullptr) << error;
        // A failed load has been reported above but has not stopped the constructor, so the null
        // pointer is tested again before use.
        if (main) engine.GetScene().Load(*main);
        EXPECT_TRUE(RunUntilScreen("MainCanvas"));
    }
    // Whole frames, rounded: 0.1 seconds is 6 frames, 0.05 is 3.
    void Frames(double seconds) {
        for (long i = 0; i < std::lround(seconds * 60); ++i) engine.Frame(1.0 / 60);
    }
    // True means that an active button of that name was found and pressed at its centre, not that
    // it did anything. A test therefore checks the effect as well.
    bool Click(const std::string& name) {
        snoot::UiButton* b = snoot::FindButton(engine, name, 1);
        if (!b) return false;
        // As the pointer would: pressed and let go at the button's centre, through the input system.
        auto* rect = b->GetGameObject().GetComponent<snoot::UiRect>();
        const snoot::Vec2 at = (rect->Min() + rect->Max()) * 0.5f;
        input->PointerDown(at);
        input->PointerUp(at);
        // Both pointer events are in before the first of these six frames, which give the game
        // time to act on them.
        Frames(0.1);
        return true;
    }
    // An object that is not found counts as not shown, so a wrong name would satisfy a check that
    // something is hidden.
    bool Shown(const std::string& name) {
        snoot::GameObject* o = engine.GetScene().FindObject(name);
        return o && o->ActiveInHierarchy();
    }
    // The key is held for one frame and then let go; the six frames that follow let a panel open
    // or close before the test looks.
    void Tap(snoot::Key key) {
        input->SetKey(key, true);
        engine.Frame(1.0 / 60);
        input->SetKey(key, false);
        Frames(0.1);
    }
    // A pointer drag along a slider to that share of its width, in steps, frame by frame.
    void Drag(const std::string& slider, float from, float to) {
        snoot::GameObject* o = engine.GetScene().FindObject(slider);
        ASSERT_NE(o, nullptr) << slider;
        auto* rect = o->GetComponent<snoot::UiRect>();
        const snoot::Vec2 lo = rect->Min(), hi = rect->Max();
        // Turns a share of the width into a point at mid height. On a slider from x 100 to x 300,
        // a share of 0.3 gives 100 + 200 * 0.3 = 160.
        auto at = [&](float share) { return snoot::Vec2{lo.x + (hi.x - lo.x) * share, (lo.y + hi.y) / 2}; };
        input->PointerDown(at(from));
        engine.Frame(1.0 / 60);
        for (int i = 1; i <= 10; ++i) {
            // Ten equal steps with a frame after each, so the slider sees a movement and not a
            // jump. From 1.0 to 0.3 the first step is at 0.93 and the tenth at 0.3 exactly.
            input->PointerMove(at(from + (to - from) * static_cast<float>(i) / 10));
            engine.Frame(1.0 / 60);
        }
        // Released where the last move ended, so letting go does not change the value.
        input->PointerUp(at(to));
        engine.Frame(1.0 / 60);
    }
    // Dereferences the instance without a test, so the main scene must have been loaded.
    Level::PlayerSettings& Settings() { return *Level::PlayerSettings::Instance(); }
    // Plays the level of that list index from this run's main menu, as a saved progress and Play would.
    bool Play(int level) {
        // Set before the click, since Play starts whatever level the progress names. The run must
        // still be on the main menu, or there is no Play button to find.
        Level::SavesController::Instance()->CurrentLevel = level;
        return Click("PlayButton") && RunUntilScreen("GamePlayMenu");
    }
};

TEST(SettingsPanel, OpensFromTheMainMenuAndClosesByButtonAndByEscape) {
    GameRun g("");
    ASSERT_TRUE(g.Click("SettingsButton"));
    EXPECT_TRUE(g.Shown("SettingsCanvas"));
    ASSERT_TRUE(g.Click("SettingsCloseButton"));
    EXPECT_FALSE(g.Shown("SettingsCanvas"));
    EXPECT_TRUE(g.Shown("MainCanvas"));
    // Opened a second time, since each way of closing needs an open panel.
    ASSERT_TRUE(g.Click("SettingsButton"));
    g.Tap(snoot::Key::Escape);
    EXPECT_FALSE(g.Shown("SettingsCanvas")) << "Escape (a pad's B) closes it";
    EXPECT_TRUE(g.Shown("MainCanvas"));
}

TEST(SettingsPanel, OpensOverThePausePanelAndLeavesItPaused) {
    GameRun g("");
    ASSERT_TRUE(g.Play(0));
    g.Tap(snoot::Key::Escape);
    ASSERT_TRUE(g.Shown("PauseCanvas"));
    ASSERT_TRUE(g.Click("PauseSettingsButton"));
    EXPECT_TRUE(g.Shown("SettingsCanvas"));
    // Two panels are open and both listen to Escape. If this press reached the pause panel as
    // well, the level underneath would run on.
    g.Tap(snoot::Key::Escape);
    EXPECT_FALSE(g.Shown("SettingsCanvas"));
    EXPECT_TRUE(g.Shown("PauseCanvas")) << "Escape closed the settings only";
    EXPECT_TRUE(g.engine.IsPaused());
}

TEST(SettingsPanel, TheSlidersSetTheMixersGainsWhileTheyAreDragged) {
    GameRun g("");
    ASSERT_TRUE(g.Click("SettingsButton"));
    // One row for each slider: the group it sets, the group it must leave alone, and the
    // preferences key it is stored under.
    struct Case {
        const char* slider;
        snoot::AudioGroup group, other;
        const char* key;
    };
    const Case cases[] = {
        {"MusicSlider", snoot::AudioGroup::Music, snoot::AudioGroup::Effects, "MusicVolume"},
        {"EffectsSlider", snoot::AudioGroup::Effects, snoot::AudioGroup::Music, "EffectsVolume"}};
    for (const Case& c : cases) {
        // Read anew for each row: by the second one the music already stands at 0.3 from the first
        // drag.
        const float otherBefore = snoot::GroupGain(c.other);
        g.Drag(c.slider, 1.0f, 0.3f);
        EXPECT_NEAR(snoot::GroupGain(c.group), 0.3f, 0.01f) << c.slider;
        // The fallback of -1 is no possible volume, so a key that was never written fails the
        // check.
        EXPECT_NEAR(g.engine.Prefs().GetFloat(c.key, -1), 0.3f, 0.01f) << c.slider;
        EXPECT_EQ(snoot::GroupGain(c.other), otherBefore) << c.slider << " leaves the other group alone";
    }
    // The music that plays is turned down with its group; the sound switch still mutes everything.
    EXPECT_NEAR(snoot::GroupGain(snoot::AudioGroup::Music), 0.3f, 0.01f);
    // The sliders work on the groups and leave the master volume at 1. The sound switch works on
    // the master volume alone, and is stored under its own key.
    EXPECT_EQ(snoot::MasterVolume(), 1.0f);
    ASSERT_TRUE(g.Click("SettingsCloseButton"));
    ASSERT_TRUE(g.Click("SoundButton"));
    EXPECT_EQ(snoot::MasterVolume(), 0.0f);
    EXPECT_EQ(g.engine.Prefs().GetInt("Sound", -1), 0);
}

TEST(SettingsPanel, AnEffectsDragClicksAsItGoesAndTheButtonsStepByATenth) {
    GameRun g("");
    ASSERT_TRUE(g.Click("SettingsButton"));
    // Opening the panel comes before this mark, so its sounds are not counted as the slider's.
    const size_t before = g.events.size();
    g.Drag("EffectsSlider", 1.0f, 0.0f);
    int clicks = 0;
    for (size_t i = before; i < g.events.size(); ++i) clicks += g.events[i]["event"] == "sound";
    EXPECT_GE(clicks, 2) << "heard while dragged";
    // Zero is also the starting point for the buttons: three steps up give 0.1, 0.2 and 0.3, while
    // one step down takes the untouched music from 1.0 to 0.9. The small tolerance is for adding
    // tenths in floating point.
    EXPECT_EQ(snoot::GroupGain(snoot::AudioGroup::Effects), 0.0f);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.Click("EffectsUp"));
    EXPECT_NEAR(snoot::GroupGain(snoot::AudioGroup::Effects), 0.3f, 1e-5f);
    ASSERT_TRUE(g.Click("MusicDown"));
    EXPECT_NEAR(snoot::GroupGain(snoot::AudioGroup::Music), 0.9f, 1e-5f);
}

TEST(SettingsPanel, ReducedMotionStillsTheShakeTheCloudsAndMostParticles) {
    // A fresh run for each state. The run without the setting shows that the shake, the clouds and
    // the burst can be seen to move at all, which gives the zeros of the other one their meaning.
    for (bool reduced : {false, true}) {
        GameRun g("");
        if (reduced) {
            ASSERT_TRUE(g.Click("SettingsButton"));
            // Switched through the panel and not directly, so the path from the button to each
            // effect is covered.
            ASSERT_TRUE(g.Click("ReducedMotionButton"));
            ASSERT_TRUE(g.Click("SettingsCloseButton"));
        }
        EXPECT_EQ(g.Settings().ReducedMotion.Value(), reduced);
        auto clouds = g.engine.GetScene().FindObjectsOfType<Level::MoveBg>();
        ASSERT_FALSE(clouds.empty());
        // A copy of the first cloud's place, to measure how far it has drifted after the frames
        // below.
        const snoot::Vec3 cloud = clouds.front()->obj1->GetTransform().Position();
        Level::ShakeScreen(30, 1);
        float largest = 0;
        for (int i = 0; i < 20; ++i) {
            g.engine.Frame(1.0 / 60);
            // The largest offset of the 20 frames is kept, because a shake may pass close to zero
            // in any single one.
            largest = std::max(largest, Level::ScreenShake::Instance()->Offset().Length());
        }
        const float moved = (clouds.front()->obj1->GetTransform().Position() - cloud).Length();
        auto* burst = g.engine.GetScene().CreateObject("Burst")->AddComponent<snoot::ParticleEffect>();
        // A count that divides evenly: reduced motion leaves a quarter, 4 of 16.
        burst->count = 16;
        burst->Play();
        if (reduced) {
            EXPECT_EQ(largest, 0.0f) << "no shake";
            EXPECT_EQ(moved, 0.0f) << "the clouds stand still";
            EXPECT_EQ(burst->Particles().size(), 4u);
        } else {
            EXPECT_GT(largest, 5.0f);
            EXPECT_GT(moved, 0.0f);
            EXPECT_EQ(burst->Particles().size(), 16u);
        }
    }
}

TEST(SettingsPanel, TheClickedChoicesStepThroughTheirOptions) {
    GameRun g("");
    ASSERT_TRUE(g.Click("SettingsButton"));
    // Reads the text as it is shown, so a change of language is seen too. The button has to be
    // active, as the result of the search is used unchecked.
    auto label = [&](const char* button) {
        return snoot::FindButton(g.engine, button, 1)->GetGameObject().GetComponent<snoot::UiText>()->Shown();
    };
    // Each list begins with the second option, since the first click leaves the default, and ends
    // with the default again. That proves the round closes and puts the settings back for the
    // checks below.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"TextSizeButton", {"TEXT SIZE: 125%", "TEXT SIZE: 150%", "TEXT SIZE: 100%"}},
        {"ReducedMotionButton", {"REDUCED MOTION: ON", "REDUCED MOTION: OFF"}},
        {"ColourSafeButton", {"COLOUR-SAFE CUES: ON", "COLOUR-SAFE CUES: OFF"}},
    };
    for (const auto& [button, labels] : cases)
        for (const std::string& expected : labels) {
            ASSERT_TRUE(g.Click(button));
            EXPECT_EQ(label(button), expected);
        }
    // Back at 100 after three clicks. The fallback of 0 tells a stored 100 from a key that was
    // never written.
    EXPECT_EQ(g.engine.Prefs().GetInt("TextSize", 0), 100);
    // The language goes round the system's choice, English and the shipped catalogues, shown at once.
    EXPECT_EQ(label("LanguageButton"), "LANGUAGE: SYSTEM");
    ASSERT_TRUE(g.Click("LanguageButton"));
    EXPECT_EQ(label("LanguageButton"), "LANGUAGE: English");
    // The first code is that of the click just made; the six clicks below add five more languages
    // and then the system's choice. A question mark would mean that nothing had been stored.
    std::vector<std::string> codes{g.engine.Prefs().GetString("Language", "?")};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(g.Click("LanguageButton"));
        codes.push_back(g.engine.Prefs().GetString("Language", "?"));
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "es", "fr", "pt_BR", "ru", ""}));
    // From the system's choice, the first click gives English and the second German.
    ASSERT_TRUE(g.Click("LanguageButton"));
    ASSERT_TRUE(g.Click("LanguageButton"));
    EXPECT_EQ(g.engine.Texts().Current(), "de");
    EXPECT_NE(label("ReducedMotionButton"), "REDUCED MOTION: OFF") << "the panel speaks German now";
}

TEST(SettingsPanel, ARemappedKeySteersAndTheOldOneNoLongerDoes) {
    GameRun g("");
    ASSERT_TRUE(g.Click("SettingsButton"));
    ASSERT_TRUE(g.Click("ControlsButton"));
    ASSERT_TRUE(g.Click("Control1"));  // steer left: waits for a key
    const int j = snoot::Scancode::Letter('J'), a = snoot::Scancode::Letter('A');
    // Pressed and let go before a frame has run: the waiting control has to catch even so short a
    // press.
    g.input->SetScancode(j, true);
    g.input->SetScancode(j, false);
    g.Frames(0.1);
    EXPECT_EQ(g.Settings().GetControls().Of(Level::ControlAction::SteerLeft).scancode, j);
    g.Tap(snoot::Key::Escape);  // back to the settings
    g.Tap(snoot::Key::Escape);  // and to the menu
    ASSERT_FALSE(g.Shown("SettingsCanvas"));
    ASSERT_TRUE(g.Play(0));
    // Asked for only after Play, since it is the stick of the running level that is read.
    snoot::Joystick* stick = snoot::Joystick::Active();
    ASSERT_NE(stick, nullptr);
    struct Case {
        int scancode;
        float horizontal;
    };
    // The new key steers left, the old one no longer does, and the arrow still works: a remap
    // replaces the letter and leaves the second binding in place.
    for (const Case c : {Case{j, -1.0f}, Case{a, 0.0f}, Case{snoot::Scancode::Left, -1.0f}}) {
        g.input->SetScancode(c.scancode, true);
        g.engine.Frame(1.0 / 60);
        EXPECT_EQ(stick->Horizontal(), c.horizontal) << snoot::ScancodeName(c.scancode);
        g.input->SetScancode(c.scancode, false);
        g.engine.Frame(1.0 / 60);
        // Back to the centre after each key, so that the next case starts from rest.
        EXPECT_EQ(stick->Horizontal(), 0.0f);
    }
}

TEST(SettingsPanel, ColourSafeCuesMarkTheCreaturesAndTheHazards) {
    GameRun g("");
    const int level = ShippedLevelIndex("level06");  // a monster to kill, a creature to spare
    ASSERT_GE(level, 0);
    ASSERT_TRUE(g.Play(level));
    // Counts the marks of that name twice over: those whose renderer is enabled, and all there
    // are.
    auto shown = [&](const char* mark) {
        int on = 0, all = 0;
        for (snoot::SpriteRenderer* r : g.engine.GetScene().FindObjectsOfType<snoot::SpriteRenderer>())
            if (r->GetGameObject().Name() == mark) {
                ++all;
                on += r->Enabled();
            }
        return std::pair{on, all};
    };
    // Off, on and off again within one running level: the marks must follow each change without a
    // reload. The value is set directly, since the panel's button has its own test.
    for (bool safe : {false, true, false}) {
        g.Settings().ColourSafe.SetValue(safe);
        g.Frames(0.05);
        for (const char* mark : {"KillMark", "SpareMark"}) {
            const auto [on, all] = shown(mark);
            // Without this, a level with no marks would pass, as 0 of 0 are shown in either state.
            EXPECT_GT(all, 0) << mark;
            EXPECT_EQ(on, safe ? all : 0) << mark << (safe ? " on" : " off");
        }
    }
}

TEST(SettingsPanel, TheTutorialAndHintGlyphsFollowTheDeviceUsedLast) {
    // The picture is given as a pointer to member, so each row names the field of the glyph that
    // its device should select.
    struct Case {
        snoot::InputDevice device;
        snoot::AssetRef<snoot::Picture> Level::DeviceGlyph::*picture;
        const char* hintLabel;
    };
    const Case cases[] = {{snoot::InputDevice::Gamepad, &Level::DeviceGlyph::gamepad, "X"},
                          {snoot::InputDevice::Keyboard, &Level::DeviceGlyph::keys, "H"},
                          {snoot::InputDevice::Mouse, &Level::DeviceGlyph::mouse, ""},
                          {snoot::InputDevice::Touch, &Level::DeviceGlyph::touch, ""}};
    {
        // The braces end this run before the next is built, so the two games never exist side by
        // side.
        GameRun g("");
        ASSERT_TRUE(g.Play(0));  // the tutorial's level
        snoot::GameObject* hand = g.engine.GetScene().FindObject("TutorialHand");
        ASSERT_NE(hand, nullptr);
        auto* glyph = hand->GetComponent<Level::DeviceGlyph>();
        ASSERT_NE(glyph, nullptr);
        for (const Case& c : cases) {
            // Tells the input system which device was used last without any real input. It is
            // needed in each case, as the pointer click on Play has already left its own mark.
            g.input->NoteDevice(c.device);
            g.engine.Frame(1.0 / 60);
            EXPECT_TRUE(hand->GetComponent<snoot::UiImage>()->sprite == glyph->*c.picture)
                << static_cast<int>(c.device);
        }
    }
    // On a level with a hint button, the key or pad button that asks for it is named beside it.
    GameRun other("");
    const int level = ShippedLevelIndex("level01");
    ASSERT_GE(level, 0);
    ASSERT_TRUE(other.Play(level));
    snoot::GameObject* hint = other.engine.GetScene().FindObject("KeyHint");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->ActiveInHierarchy());
    for (const Case& c : cases) {
        other.input->NoteDevice(c.device);
        other.engine.Frame(1.0 / 60);
        EXPECT_EQ(hint->GetComponent<snoot::UiText>()->text, c.hintLabel) << static_cast<int>(c.device);
    }
    // The hint's key follows a remap.
    Level::Controls controls = other.Settings().GetControls();
    ASSERT_TRUE(controls.AssignKey(Level::ControlAction::Hint, snoot::Scancode::Letter('K')));
    // The key was assigned on a copy, so nothing changes in the game until the copy is handed back
    // here.
    other.Settings().SetControls(controls);
    // The loop above ended on touch, so the keyboard has to become the last device again before
    // its key is named.
    other.input->NoteDevice(snoot::InputDevice::Keyboard);
    other.engine.Frame(1.0 / 60);
    EXPECT_EQ(hint->GetComponent<snoot::UiText>()->text, "K");
}

TEST(SettingsPanel, TheRestartAndHintKeysPressTheirButtonsOnlyDuringPlay) {
    GameRun g("");
    int hints = 0;
    ASSERT_TRUE(g.Play(ShippedLevelIndex("level01")));  // a level with a hint button
    snoot::UiButton* help = snoot::FindButton(g.engine, "HelpButton", 1);
    ASSERT_NE(help, nullptr);
    // Listens to the button's own event, so what is counted is a real press of the button and not
    // just the key arriving.
    auto link = help->onClick.Subscribe([&] { ++hints; });
    // One frame with the key down, then three with it up, so that each call is a separate press.
    auto press = [&](int scancode) {
        g.input->SetScancode(scancode, true);
        g.engine.Frame(1.0 / 60);
        g.input->SetScancode(scancode, false);
        g.Frames(0.05);
    };
    press(snoot::Scancode::Letter('H'));
    EXPECT_EQ(hints, 1);
    g.Tap(snoot::Key::Escape);  // paused: the keys do nothing
    ASSERT_TRUE(g.engine.IsPaused());
    press(snoot::Scancode::Letter('H'));
    // Still 1 from the press before the pause: the second one was dropped, not kept for later.
    EXPECT_EQ(hints, 1);
    g.Tap(snoot::Key::Escape);
    ASSERT_FALSE(g.engine.IsPaused());
    // Counted before the key, so that only the start caused by R makes the difference.
    int started = 0;
    for (auto& e : g.events) started += e["event"] == "game_started";
    press(snoot::Scancode::Letter('R'));
    // The restarted level needs frames before its start is logged.
    g.Frames(1);
    int after = 0;
    for (auto& e : g.events) after += e["event"] == "game_started";
    EXPECT_EQ(after, started + 1) << "R restarted the level";
}

TEST(SettingsPanel, EverySettingSurvivesARestart) {
    // Declared before both runs, so the folder is removed only after the second one has let go of
    // its file.
    TempFolder folder("settings-panel");
    {
        // The inner scope ends the first run, and with it the use of the file, before the second
        // opens it. Each setting is moved off its default here, so a value that was lost could not
        // pass for one that was kept.
        GameRun g((folder.Path() / "prefs.sqlite").string());
        ASSERT_TRUE(g.Click("SettingsButton"));
        g.Drag("MusicSlider", 1.0f, 0.5f);
        ASSERT_TRUE(g.Click("EffectsDown"));
        ASSERT_TRUE(g.Click("LanguageButton"));
        ASSERT_TRUE(g.Click("LanguageButton"));  // Deutsch
        ASSERT_TRUE(g.Click("TextSizeButton"));
        ASSERT_TRUE(g.Click("ReducedMotionButton"));
        ASSERT_TRUE(g.Click("ColourSafeButton"));
        Level::Controls c = g.Settings().GetControls();
        ASSERT_TRUE(c.AssignKey(Level::ControlAction::Hint, snoot::Scancode::Letter('K')));
        g.Settings().SetControls(c);
    }
    GameRun again((folder.Path() / "prefs.sqlite").string());
    Level::PlayerSettings& s = again.Settings();
    EXPECT_NEAR(s.Music(), 0.5f, 0.01f);
    // A button's step is exact to rounding, while a dragged slider is only good to about a
    // hundredth.
    EXPECT_NEAR(s.Effects(), 0.9f, 1e-5f);
    EXPECT_NEAR(snoot::GroupGain(snoot::AudioGroup::Music), 0.5f, 0.01f) << "applied at start";
    // This is what was stored; the check after it asks for the language the texts really use,
    // which needs the stored choice to be applied at start.
    EXPECT_EQ(Core::StoredLanguage(), "de");
    EXPECT_EQ(again.engine.Texts().Current(), "de") << "applied at start";
    EXPECT_EQ(Core::StoredTextSize(), 125);
    EXPECT_TRUE(s.ReducedMotion.Value());
    EXPECT_TRUE(s.ColourSafe.Value());
    EXPECT_EQ(s.GetControls().Of(Level::ControlAction::Hint).scancode, snoot::Scancode::Letter('K'));
    // The remap has to reach the input system's bindings as well, as the only key there: H must be
    // gone.
    EXPECT_EQ(again.input->Bindings().Scancodes(Level::kHintKey),
              std::vector<int>{snoot::Scancode::Letter('K')});
    // None of it went into the progress record.
    const std::string data = again.engine.Prefs().GetString("Data", "");
    for (const char* key : {"MusicVolume", "Language", "ReducedMotion", "TextSize", "Controls"})
        EXPECT_EQ(data.find(key), std::string::npos) << key;
}

TEST(SettingsPanel, ResetProgressAsksFirstThenWritesAFreshRecordAndKeepsTheSettings) {
    GameRun g("");
    // The same reference is read again after the reset, so the reset has to renew this object and
    // not put another in its place.
    auto& saves = *Level::SavesController::Instance();
    // Three values unlike those of a fresh record, so that the reset can be seen.
    saves.CoinsCount = 4321;
    saves.CurrentLevel = 5;
    saves.LevelsForSkinUnlock = 2;
    // Called after all three assignments, so that whatever answers the change sees them together.
    saves.OnValueChange();
    ASSERT_TRUE(g.Click("SettingsButton"));
    // One setting off its default, to prove below that the reset leaves it alone.
    ASSERT_TRUE(g.Click("ReducedMotionButton"));
    ASSERT_TRUE(g.Click("ResetProgressButton"));
    EXPECT_TRUE(g.Shown("ResetConfirm"));
    EXPECT_EQ(saves.CoinsCount, 4321) << "nothing is lost before the player confirms";
    // Refusing must close the question and leave the record as it was; the reset is then asked for
    // a second time and confirmed.
    ASSERT_TRUE(g.Click("ResetConfirmNoButton"));
    EXPECT_FALSE(g.Shown("ResetConfirm"));
    EXPECT_EQ(saves.CurrentLevel, 5);
    ASSERT_TRUE(g.Click("ResetProgressButton"));
    ASSERT_TRUE(g.Click("ResetConfirmYesButton"));
    // Compared character by character, so the order of the fields counts too. A field added to the
    // record has to be added here with its starting value.
    EXPECT_EQ(g.engine.Prefs().GetString("Data", ""),
              R"({"CoinsCount":0,"CurrentLevel":0,"AllLevelsComplete":false,"DecorItemsState":[],)"
              R"("SkinItems":[],"BonusSkinId":0,"LevelsForSkinUnlock":0})");
    EXPECT_EQ(saves.CoinsCount, 0);
    EXPECT_EQ(saves.CurrentLevel, 0);
    // The fallback of -1 shows whether the key itself outlived the reset; the next check asks the
    // running game for the same setting.
    EXPECT_EQ(g.engine.Prefs().GetInt("ReducedMotion", -1), 1) << "the settings stay";
    EXPECT_TRUE(g.Settings().ReducedMotion.Value());
    // Confirming also closes the settings and leaves the player on the main menu, with no click on
    // the close button.
    EXPECT_TRUE(g.Shown("MainCanvas"));
    EXPECT_FALSE(g.Shown("SettingsCanvas"));
}

}  // namespace
