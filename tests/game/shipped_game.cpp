/*
 * Assembles the game from the content folder of the source tree, with a virtual audio device, and
 * drives it at 60 frames per second. StartLevel goes from a stored record through the main menu
 * into a level, after which PlayScript can feed it recorded input. Events from the stream collect
 * in one list, which RunUntilScreen watches for screen changes. The free functions read the level
 * list from the scene's JSON without starting an engine.
 */
#include "game/shipped_game.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <snoot/assets.h>
#include <snoot/audio_device.h>
#include <snoot/physics_system.h>
#include <snoot/prefs_store.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include "game/boot.h"

ShippedGame::ShippedGame() {
    stream = engine.AddSystem(std::make_unique<snoot::EventStream>());
    audio = engine.AddSystem(std::make_unique<snoot::AudioSystem>(snoot::MakeVirtualAudioDevice()));
    input = engine.AddSystem(std::make_unique<snoot::InputSystem>());
    engine.AddSystem(std::make_unique<snoot::PhysicsSystem>());
    // The listener holds this object's address, so the object must not move while the engine can
    // still send events.
    stream->AddListener([this](const nlohmann::ordered_json& e) { events.push_back(e); });
    Game::RegisterTypes(registry);
    library = std::make_unique<snoot::ContentLibrary>(std::string(SNOOT_SOURCE_DIR) + "/content", registry);
    snoot::RegisterStandardAssetKinds(*library, audio);
}

const snoot::Template* ShippedGame::LoadMainScene(std::string* error) {
    return library->LoadTemplate("scenes/main.json", error);
}

namespace {
// Searches depth first and returns the first match. The pointer leads into the given JSON, which
// must outlive it, and a matching object must have fields.levels because const indexing does not
// check.
const nlohmann::json* FindLevelList(const nlohmann::json& o) {
    if (o.is_object()) {
        if (o.value("type", "") == "Level.LevelsController") return &o["fields"]["levels"];
        for (const auto& [key, v] : o.items())
            if (const nlohmann::json* found = FindLevelList(v)) return found;
    } else if (o.is_array()) {
        for (const auto& v : o)
            if (const nlohmann::json* found = FindLevelList(v)) return found;
    }
    return nullptr;
}
}  // namespace

std::vector<std::string> ShippedLevelStems() {
    std::ifstream in(std::string(SNOOT_SOURCE_DIR) + "/content/scenes/main.json");
    // Parsing without exceptions turns a missing or broken file into a discarded value, which
    // yields an empty list.
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> stems;
    if (const nlohmann::json* list = FindLevelList(scene))
        for (const auto& f : *list)
            stems.push_back(std::filesystem::path(f.get<std::string>()).stem().string());
    return stems;
}

// Gives an empty text for an index outside the list, and does not check that the file exists.
std::string ShippedSolution(int index, const char* outcome) {
    std::vector<std::string> stems = ShippedLevelStems();
    if (index < 0 || index >= static_cast<int>(stems.size())) return "";
    return std::string(SNOOT_SOURCE_DIR) + "/content/solutions/" + stems[static_cast<size_t>(index)] + "." +
           outcome + ".txt";
}

int ShippedLevelIndex(const std::string& stem) {
    std::vector<std::string> stems = ShippedLevelStems();
    for (size_t i = 0; i < stems.size(); ++i)
        if (stems[i] == stem) return static_cast<int>(i);
    return -1;
}

bool ShippedGame::RunUntilScreen(const std::string& name, double limit) {
    for (long i = 0; i < std::lround(limit * 60); ++i) {
        // Only events from this frame count, so an earlier showing of the same screen is not
        // mistaken for a new one.
        size_t before = events.size();
        engine.Frame(1.0 / 60);
        for (size_t k = before; k < events.size(); ++k)
            if (events[k]["event"] == "screen" && events[k]["name"] == name) return true;
    }
    return false;
}

bool ShippedGame::StartLevel(int level, std::string* error) {
    // Replaces any stored record before the scene loads, so the controller starts at this level
    // with the other members at their defaults.
    engine.Prefs().SetString("Data", "{\"CurrentLevel\":" + std::to_string(level) + "}");
    const snoot::Template* main = LoadMainScene(error);
    if (!main) return false;
    engine.GetScene().Load(*main);
    // The button stays null if the main screen does not appear within the limit, and the check
    // below then reports the failure.
    snoot::UiButton* play =
        RunUntilScreen("MainCanvas") ? snoot::FindButton(engine, "PlayButton", 1) : nullptr;
    if (!play || !play->Click() || !RunUntilScreen("GamePlayMenu")) {
        *error = "level " + std::to_string(level) + ": no gameplay screen after Play";
        return false;
    }
    return true;
}

bool ShippedGame::PlayScript(const std::string& file, double after, std::string* error) {
    auto script = snoot::LoadScript(file, error);
    if (!script) return false;
    // Script times count from the current engine time, not from the engine's start.
    snoot::ScriptPlayer player(*script, engine.GetTime().time);
    for (long i = 0; i < std::lround((script->EndTime() + after) * 60); ++i) {
        // Input is applied before the frame that should react to it.
        if (player.Apply(engine, nullptr) != snoot::ScriptPlayer::Outcome::Continue) {
            *error = player.Error();
            return false;
        }
        engine.Frame(1.0 / 60);
    }
    return true;
}
