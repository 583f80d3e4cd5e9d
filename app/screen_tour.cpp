/*
 * Takes a headless game into a table of named screen states and hands each one reached to a
 * visitor. TourScreens first loads a probe game to count levels and decor groups, and States
 * builds the table from those counts. Each state then gets its own TourGame: its progress is set,
 * the main menu awaited, and the state's Enter function clicks, presses keys or calls the game's
 * controllers to get there. Time passes only through Engine::Frame, so waits are in game time.
 * Those controllers are reached through Instance(), and one game is destroyed before the next is
 * built.
 */
#include "app/screen_tour.h"

#include "app/text_options.h"

#include <cstdio>
#include <memory>

#include <snoot/assets.h>
#include <snoot/audio_system.h>
#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/host.h>
#include <snoot/input.h>
#include <snoot/input_system.h>
#include <snoot/render.h>
#include <snoot/script.h>
#include <snoot/services.h>
#include <snoot/ui.h>

#include "game/boot.h"
#include "game/level/ghost_hint.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_help.h"
#include "game/level/levels_controller.h"
#include "game/level/player_settings.h"
#include "game/level/ui_controller.h"
#include "game/nose/object_type_info.h"
#include "game/save/coins_manager.h"
#include "game/save/saves_controller.h"
#include "game/skins/skin_progress_bar.h"

namespace App {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One fresh game, headless, with its preferences in memory.
class TourGame {
  public:
    // A failure returns early with `error` filled in and `_loaded` still false, so callers must
    // check Loaded() before touching the game. The texts are set up before the main scene is
    // loaded.
    TourGame(const Options& o, int levelRepeat) : _engine(Config(o)), _host(_engine, HostFor(o)) {
        Game::RegisterArt(_engine);
        // Added before the scene loads, so that no screen event from loading onwards is missed.
        // The lambda holds `this`, which stays valid because the class can be neither copied nor
        // moved.
        _engine.GetSystem<snoot::EventStream>()->AddListener([this](const nlohmann::ordered_json& e) {
            if (e["event"] == "screen") _screen = e["name"].get<std::string>();
        });
        RegisterGameTypes(_registry);
        _library = std::make_unique<snoot::ContentLibrary>(o.content, _registry);
        snoot::RegisterStandardAssetKinds(*_library, _engine.GetSystem<snoot::AudioSystem>());
        const snoot::Template* main = _library->LoadTemplate(o.scene, &error);
        if (!main || !SetUpTexts(_engine, *_library, o, &error)) return;
        _engine.GetScene().Load(*main);
        if (Game::LevelCount() == 0) {
            error = "the main scene has no levels";
            return;
        }
        if (levelRepeat > 1) {
            auto& levels = Level::LevelsController::Instance()->levels;
            // A copy is needed because inserting a vector's own range into itself is undefined.
            // With 20 levels and a repeat of 3 the list grows to 60 entries.
            auto one = levels;
            for (int i = 1; i < levelRepeat; ++i) levels.insert(levels.end(), one.begin(), one.end());
        }
        _loaded = true;
    }
    // Runs before any member is destroyed, so the engine shuts down while the host, the registry
    // and the library still exist.
    ~TourGame() { _engine.Shutdown(); }

    bool Loaded() const { return _loaded; }
    snoot::Engine& Engine() { return _engine; }
    snoot::Host& Host() { return _host; }
    const std::string& Screen() const { return _screen; }

    void Wait(double seconds) {
        // The small tolerance absorbs rounding in the summed frame times: Wait(0.1) runs 6 frames,
        // not a seventh because the sum fell a hair short of 0.1.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) _engine.Frame(kFrame);
    }
    // Runs frames until `done` holds (true) or `seconds` have passed (false).
    bool WaitFor(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last frame.
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            _engine.Frame(kFrame);
        }
        return done();
    }
    bool WaitForScreen(const std::string& name, double seconds = 10) {
        // `_screen` keeps the last name announced, so waiting for a screen that was the latest one
        // returns at once, even if the game is about to leave it.
        return WaitFor([&] { return _screen == name; }, seconds);
    }
    // The button's own handler, whatever covers it: the tour must reach the states behind a covered button.
    bool Click(const std::string& name, int k = 1) {
        snoot::UiButton* b = snoot::FindButton(_engine, name, k);
        if (!b) return false;
        b->onClick.Raise();
        // One frame lets the game act on the click before the caller looks for the next button.
        _engine.Frame(kFrame);
        return true;
    }

    std::string error;

  private:
    static snoot::EngineConfig Config(const Options& o) {
        snoot::EngineConfig c;
        // Every game of the tour starts from the same seed.
        c.seed = o.seed;
        return c;
    }
    static snoot::HostOptions HostFor(const Options& o) {
        snoot::HostOptions ho;
        ho.headless = true;
        ho.quietLog = true;
        // The states are laid out for the screen's shape from the first frame on.
        ho.windowWidth = o.width > 0 ? o.width : static_cast<int>(snoot::kReferenceWidth);
        ho.windowHeight = o.height > 0 ? o.height : static_cast<int>(snoot::kReferenceHeight);
        return ho;
    }

    // The order matters: the host is built on the engine and the library on the registry, and
    // destruction runs in reverse, so each goes before what it refers to.
    snoot::Engine _engine;
    snoot::Host _host;
    snoot::TypeRegistry _registry;
    std::unique_ptr<snoot::ContentLibrary> _library;
    std::string _screen;
    bool _loaded = false;
};

// The progress a state starts from.
struct Progress {
    int coins = 0;
    // Counted from 0, like the argument of StartLevelAndWait.
    int currentLevel = 0;
    // How many times the level list is laid end to end; 1 leaves it as loaded.
    int levelRepeat = 1;
};

using Enter = std::function<bool(TourGame&, std::string*)>;

struct StateSpec {
    std::string name;
    Progress progress;
    // Drives the game from the main menu into the state; false (and a reason) when it could not.
    Enter enter;
};

// Nothing to do: TourScreens has already waited for the main menu before it calls any Enter.
bool OnMainMenu(TourGame&, std::string*) {
    return true;
}

Enter ClickThrough(std::vector<std::string> buttons) {
    // The names are captured by value, since the function runs after States has returned. Buttons
    // are clicked in order and the first one missing ends the attempt, so a later button may sit
    // on a panel opened by an earlier one.
    return [buttons](TourGame& g, std::string* why) {
        for (const std::string& b : buttons)
            if (!g.Click(b)) {
                *why = "no active button " + b;
                return false;
            }
        g.Wait(0.5);  // panels pop in
        return true;
    };
}

// The player's keys after entering: the focus ring shows where they lead.
Enter ThenKeys(Enter first, std::vector<snoot::Key> keys) {
    return [first, keys](TourGame& g, std::string* why) {
        if (!first(g, why)) return false;
        auto* input = g.Engine().GetSystem<snoot::InputSystem>();
        for (snoot::Key k : keys) {
            // Press and release both come before the next frame; the wait then gives each key six
            // frames of its own before the following one.
            input->SetKey(k, true);
            input->SetKey(k, false);
            g.Wait(0.1);
        }
        g.Wait(0.5);
        return true;
    };
}

// `level` counts from 0 and the messages from 1, so level 0 is reported as "level 1".
bool StartLevelAndWait(TourGame& g, int level, std::string* why) {
    if (!Game::StartLevel(level)) {
        *why = "level " + std::to_string(level + 1) + " does not start";
        return false;
    }
    g.Wait(0.1);  // the previous screen is still up until the loading screen takes over
    if (!g.WaitForScreen(Game::kGameplayScreen)) {
        *why = "the gameplay screen never showed";
        return false;
    }
    g.Wait(0.5);  // the nose and the camera settle
    return true;
}

// Ends the first level as its end broadcast would, and waits until the panel's buttons are up.
Enter EndFirstLevel(bool win) {
    return [win](TourGame& g, std::string* why) {
        if (!StartLevelAndWait(g, 0, why)) return false;
        Level::LevelGlobalStateController::Instance()->endLevelWinCondition.Raise(win);
        if (!g.WaitForScreen("EndGameCanvas", 5)) {
            *why = "the end screen never showed";
            return false;
        }
        // The win panel's buttons come after its coin shower; the lose panel's at once.
        g.Wait(win ? 2.6 : 0.5);
        return true;
    };
}

// Sets the saved win count before the level is won, because the win itself supplies the last step:
// a threshold of 5 stores 4 here.
bool ReadyForBonus(TourGame& g, std::string* why) {
    auto bars = g.Engine().GetScene().FindObjectsOfType<Skins::SkinProgressBar>(true);
    if (bars.empty()) {
        *why = "no bonus bar in the scene";
        return false;
    }
    // The next activation of the bar reaches its threshold and opens the reward window.
    Level::SavesController::Instance()->LevelsForSkinUnlock =
        static_cast<int>(bars.front()->winsForActivateBonus) - 1;
    return EndFirstLevel(true)(g, why);
}

// Asks the UI controller for the screen directly, so no level has to be played.
bool ShowCongratulations(TourGame& g, std::string* why) {
    Level::UiController::Instance()->CongratsState();
    if (!g.WaitForScreen("CongratsCanvas", 2)) {
        *why = "the congratulations screen never showed";
        return false;
    }
    g.Wait(0.5);
    return true;
}

// Tries k = 1, 2, 3 and so on until no button is found: with three groups the fourth search fails
// and n is 3. If the main menu never shows the count is 0, and the tour then has no decor states.
int CountDecorGroups(TourGame& g) {
    if (!g.WaitForScreen("MainCanvas")) return 0;
    int n = 0;
    while (snoot::FindButton(g.Engine(), "DecorGroupButton", n + 1)) ++n;
    return n;
}

// Builds the table only; nothing runs until TourScreens calls an entry's Enter. The names are what
// its `only` filter sees and what a missed state is reported under, so they need to stay distinct.
std::vector<StateSpec> States(int levels, int decorGroups) {
    std::vector<StateSpec> s;
    for (auto [name, coins] : {std::pair{"main_menu_coins_0", 0}, std::pair{"main_menu_coins_4_digits", 4096},
                               std::pair{"main_menu_coins_7_digits", 8765432}})
        s.push_back({name, {coins, 0, 1}, OnMainMenu});
    for (int repeat : {1, 3}) {
        std::string list = repeat == 1 ? "levels_menu" : "levels_menu_long";
        // Must match the list TourGame builds from the same repeat. With 20 levels the short menu
        // stands at levels 0, 10 and 19, the long one at 0, 30 and 59.
        int total = levels * repeat;
        for (auto [stage, current] :
             {std::pair{"fresh", 0}, std::pair{"midway", total / 2}, std::pair{"all_open", total - 1}})
            s.push_back({list + "_" + stage, {0, current, repeat}, ClickThrough({"LevelsButton"})});
    }
    s.push_back({"shop", {500, 0, 1}, ClickThrough({"ShopButton"})});
    s.push_back({"main_menu_keyboard_focus", {0, 0, 1}, ThenKeys(OnMainMenu, {snoot::Key::Down})});
    s.push_back({"levels_menu_keyboard_focus",
                 {0, 4, 1},
                 ThenKeys(ClickThrough({"LevelsButton"}), {snoot::Key::Down, snoot::Key::Right})});
    // `k` is captured by value, as the loop is long over when the lambda runs.
    for (int k = 1; k <= decorGroups; ++k)
        s.push_back({"decor_group_" + std::to_string(k), {500, 0, 1}, [k](TourGame& g, std::string* why) {
                         if (!g.Click("DecorGroupButton", k)) {
                             *why = "no decor group button " + std::to_string(k);
                             return false;
                         }
                         g.Wait(1.5);  // the cells appear one by one
                         return true;
                     }});
    // The saved progress is set to the same level that is started, so level_03_start has both at
    // index 2.
    for (int i = 0; i < levels; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "level_%02d_start", i + 1);
        s.push_back(
            {name, {0, i, 1}, [i](TourGame& g, std::string* why) { return StartLevelAndWait(g, i, why); }});
    }
    // The first level's "?" half-way through its ghost (the goal banner back over it).
    s.push_back(
        {"ghost_hint_midway", {0, 0, 1}, [](TourGame& g, std::string* why) {
             if (!StartLevelAndWait(g, 0, why)) return false;
             g.Wait(3);  // the banner of the level's start has gone
             Level::GhostHint* ghost = Level::LevelHelp::Instance()->Ghost();
             // The ghost is checked first, so the button is not clicked on a level without one;
             // either failure gives the same reason.
             if (!ghost || !g.Click("HelpButton")) {
                 *why = "the first level has no ghost to show";
                 return false;
             }
             // The hold and the fade are taken off before halving, so they do not push the stop
             // past the middle of the rest: a ghost of 8 s with 1.5 s of hold and fade would be
             // caught after 3.25 s.
             g.Wait((ghost->Duration() - Level::GhostHint::kHoldSeconds - Level::GhostHint::kFadeSeconds) /
                    2);
             return true;
         }});
    // The first level made unwinnable at once: every monster-killer taken away.
    s.push_back({"stuck_prompt", {0, 0, 1}, [](TourGame& g, std::string* why) {
                     if (!StartLevelAndWait(g, 0, why)) return false;
                     // As in ghost_hint_midway, this lets the banner of the level's start go
                     // before the scene is changed.
                     g.Wait(3);
                     for (auto* info : g.Engine().GetScene().FindObjectsOfType<Level::ObjectTypeInfo>(true))
                         if (info->type == Level::ObjectType::KillAll ||
                             info->type == Level::ObjectType::MonsterAndEnemyKill)
                             snoot::Destroy(&info->GetGameObject());
                     g.Wait(1.5);
                     return true;
                 }});
    s.push_back({"settings", {0, 0, 1}, ClickThrough({"SettingsButton"})});
    s.push_back({"settings_controls", {0, 0, 1}, ClickThrough({"SettingsButton", "ControlsButton"})});
    s.push_back({"settings_controls_waiting",
                 {0, 0, 1},
                 ClickThrough({"SettingsButton", "ControlsButton", "Control2"})});
    s.push_back(
        {"settings_reset_confirm", {0, 0, 1}, ClickThrough({"SettingsButton", "ResetProgressButton"})});
    s.push_back({"settings_from_pause", {0, 0, 1}, [](TourGame& g, std::string* why) {
                     Enter paused =
                         ThenKeys([](TourGame& t, std::string* w) { return StartLevelAndWait(t, 0, w); },
                                  {snoot::Key::Escape});
                     // The click is tried only if pausing worked, so `why` keeps the first
                     // failure.
                     return paused(g, why) && ClickThrough({"PauseSettingsButton"})(g, why);
                 }});
    // A level with a monster to kill and a creature to spare, as a player with colour-safe cues sees it.
    s.push_back({"level_colour_safe_cues", {0, 0, 1}, [](TourGame& g, std::string* why) {
                     // Set before the level starts, so the level comes up with the cues already
                     // on.
                     Level::PlayerSettings::Instance()->ColourSafe.SetValue(true);
                     const auto& list = Level::LevelsController::Instance()->Levels();
                     // Looks the level up by name, so its place in the list may change. Empty
                     // entries are passed over and the first match is played.
                     for (size_t i = 0; i < list.size(); ++i)
                         if (list[i] && list[i]->Name().find("level06") != std::string::npos)
                             return StartLevelAndWait(g, static_cast<int>(i), why);
                     *why = "levels/level06.json is not in the list";
                     return false;
                 }});
    s.push_back({"win_panel", {0, 0, 1}, EndFirstLevel(true)});
    s.push_back({"reward_window", {0, 0, 1}, ReadyForBonus});
    s.push_back({"lose_panel", {0, 0, 1}, EndFirstLevel(false)});
    s.push_back({"congratulations", {0, 0, 1}, ShowCongratulations});
    return s;
}

}  // namespace

// Returns one line per state that could not be reached; an empty list means that every state asked
// for was visited. The game behind a stop is destroyed soon after `visit` returns, so the visitor
// must not keep the engine or the host.
std::vector<std::string> TourScreens(const Options& o, const std::function<void(TourStop&)>& visit,
                                     const std::function<bool(const std::string&)>& only) {
    std::vector<std::string> missed;
    int levels = 0, groups = 0;
    {
        // The block ends the probe game before the first state's game is built. If the probe does
        // not load there are no counts to build a table from, so that error is the whole result.
        TourGame probe(o, 1);
        if (!probe.Loaded()) return {"the game does not load: " + probe.error};
        levels = Game::LevelCount();
        groups = CountDecorGroups(probe);
    }
    for (const StateSpec& spec : States(levels, groups)) {
        // An empty `only` lets every state through. A state filtered out costs no game and is not
        // reported as missed.
        if (only && !only(spec.name)) continue;
        TourGame g(o, spec.progress.levelRepeat);
        std::string why;
        if (g.Loaded()) {
            // Written before this loop runs the game's first frame, so the main menu is awaited
            // with the state's progress already in place.
            Level::SavesController::Instance()->CurrentLevel = spec.progress.currentLevel;
            if (spec.progress.coins > 0) Level::CoinsManager::Instance()->AddCoins(spec.progress.coins);
        }
        if (!g.Loaded()) {
            why = g.error;
        } else if (!g.WaitForScreen("MainCanvas")) {
            why = "the main menu never showed";
        } else if (spec.enter(g, &why)) {
            TourStop stop{spec.name, g.Engine(), g.Host()};
            visit(stop);
            continue;
        }
        // Reached only when one of the branches above set `why`; the tour then goes on with the
        // next state.
        missed.push_back(spec.name + ": not reached: " + why);
    }
    return missed;
}

}  // namespace App
