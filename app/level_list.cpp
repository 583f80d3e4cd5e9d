/*
 * Finds the level list inside a scene's JSON and turns an index in it into the path of a recorded
 * script. LevelListFiles parses the scene and hands it to FindList, which searches the object
 * tree; SolutionFile then builds the path from the indexed entry's stem. Nothing is cached here,
 * so a call that names a scene reads and parses it again.
 */
#include "app/level_list.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/game_content.h"

namespace App {

namespace {

// Depth first: an object's own components are tried before its roots and children, and the first
// match ends the search. The result points into the caller's document, so it must not outlive it.
const nlohmann::json* FindList(const nlohmann::json& object) {
    if (auto it = object.find("components"); it != object.end() && it->is_array())
        for (const auto& c : *it)
            if (c.value("type", "") == "Level.LevelsController" && c.contains("fields") &&
                c["fields"].contains("levels") && c["fields"]["levels"].is_array())
                return &c["fields"]["levels"];
    for (const char* key : {"roots", "children"})
        if (auto it = object.find(key); it != object.end() && it->is_array())
            for (const auto& child : *it)
                if (const nlohmann::json* list = FindList(child)) return list;
    return nullptr;
}

}  // namespace

std::vector<std::string> LevelListFiles(const std::string& contentDir, const std::string& scene) {
    std::ifstream in(std::filesystem::path(contentDir) / SceneFile(contentDir, scene));
    // With exceptions off, a missing or malformed file gives a discarded value, which becomes the
    // empty list below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> files;
    if (doc.is_discarded()) return files;
    if (const nlohmann::json* list = FindList(doc))
        for (const auto& f : *list)
            if (f.is_string()) files.push_back(f.get<std::string>());
    return files;
}

std::string SolutionFile(const std::string& contentDir, const std::string& scene, int index,
                         const char* outcome) {
    return SolutionFile(contentDir, LevelListFiles(contentDir, scene), index, outcome);
}

std::string SolutionFile(const std::string& contentDir, const std::vector<std::string>& files, int index,
                         const char* outcome) {
    // Tested while still signed: a negative index cast to size_t would turn into a huge one.
    if (index < 0 || index >= static_cast<int>(files.size())) return "";
    std::string name = std::filesystem::path(files[static_cast<size_t>(index)]).stem().string();
    return (std::filesystem::path(contentDir) / "solutions" / (name + "." + outcome + ".txt")).string();
}

}  // namespace App
