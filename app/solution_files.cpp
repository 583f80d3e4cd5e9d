/*
 * Names a solution file after the level's index, or after the listed level file when a depth-first
 * search of the scene's object tree finds one, so an unreadable scene still yields a path.
 */
#include "app/solution_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/game_content.h"

namespace App {

namespace fs = std::filesystem;

namespace {

// The level list's entry `index` in a scene file's objects, or "" where there is none.
std::string ListedLevel(const nlohmann::json& objects, int index) {
    if (!objects.is_array()) return "";
    for (const auto& object : objects) {
        if (!object.is_object()) continue;
        for (const auto& c : object.value("components", nlohmann::json::array())) {
            if (!c.is_object() || c.value("type", "") != "Level.LevelsController") continue;
            const auto& fields = c.value("fields", nlohmann::json::object());
            auto levels = fields.find("levels");
            // A list too short for `index`, or an entry that is no string, does not end the
            // search: later components and objects are still tried. A negative `index` must be
            // ruled out by the caller.
            if (levels != fields.end() && levels->is_array() && index < static_cast<int>(levels->size()) &&
                (*levels)[index].is_string())
                return (*levels)[index].get<std::string>();
        }
        std::string found = ListedLevel(object.value("children", nlohmann::json::array()), index);
        if (!found.empty()) return found;
    }
    return "";
}

}  // namespace

std::string SolutionFile(const std::string& contentDir, const std::string& scene, int index,
                         const char* outcome) {
    char name[64];
    // At least two digits: 7 gives level07, 120 gives level120.
    std::snprintf(name, sizeof name, "level%02d", index);
    std::string stem = name;
    std::ifstream in(fs::path(contentDir) / SceneFile(contentDir, scene));
    // With exceptions off, a missing file or bad JSON gives a discarded value, and the indexed
    // name stands.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (index >= 0 && !doc.is_discarded() && doc.is_object()) {
        std::string level = ListedLevel(doc.value("roots", nlohmann::json::array()), index);
        if (!level.empty()) stem = fs::path(level).stem().string();
    }
    return (fs::path(contentDir) / "solutions" / (stem + "." + outcome + ".txt")).string();
}

}  // namespace App
