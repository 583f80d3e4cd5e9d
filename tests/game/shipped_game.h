// A test harness over the shipped game: an engine with the headless systems (events captured, the virtual
// audio device, input, physics), every loadable class registered, and the content library over content/.
// Scenario tests derive from it (or hold one) and load the main scene when they are ready.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <snoot/audio_system.h>
#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/input_system.h>
#include <snoot/reflect.h>
#include <snoot/services.h>
#include <nlohmann/json.hpp>

struct ShippedGame {
    ShippedGame();
    // The main scene as a template; nullptr and `error` when it does not load.
    const snoot::Template* LoadMainScene(std::string* error);
    // Frames of 1/60 s until the screen of that name shows (false when it does not within `limit` seconds).
    bool RunUntilScreen(const std::string& name, double limit = 10);
    // The shipped game started on the level of that index, as a saved progress and Play would, up to its
    // gameplay screen; false and `error` when it does not get there.
    bool StartLevel(int level, std::string* error);
    // Plays the script file from now, in frames of 1/60 s, and `after` seconds more; false and `error` when
    // it does not load or a command fails.
    bool PlayScript(const std::string& file, double after, std::string* error);

    // Declared before the engine, so it outlives the scene's last hooks (a pause panel still open when the
    // test ends tells of its closing as the engine goes).
    std::vector<nlohmann::ordered_json> events;  // every game event, in order
    snoot::Engine engine;
    snoot::EventStream* stream = nullptr;
    snoot::AudioSystem* audio = nullptr;
    snoot::InputSystem* input = nullptr;
    snoot::TypeRegistry registry;
    std::unique_ptr<snoot::ContentLibrary> library;
};

// The shipped level list's files by their stem ("level07"), in list order, and the recorded script of the
// list's `index`-th level (scripts are named after their level's file, so the list can be reordered).
std::vector<std::string> ShippedLevelStems();
std::string ShippedSolution(int index, const char* outcome = "win");
// The list index of the level file with this stem; -1 when it is not in the list.
int ShippedLevelIndex(const std::string& stem);
