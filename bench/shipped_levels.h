// Where the shipped level list holds a level file, for benchmarks that play a level by its file (the list's
// order moves as levels are reordered).
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/source_root.h"

namespace BenchSupport {

// The list index of the level file named `stem` ("level17") in the main scene.
inline int LevelIndex(const std::string& stem) {
    std::ifstream in(SourceRoot() / "content/scenes/main.json");
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    std::function<const nlohmann::json*(const nlohmann::json&)> find = [&](const nlohmann::json& o) {
        if (o.is_object() && o.value("type", "") == "Level.LevelsController") return &o["fields"]["levels"];
        if (o.is_structured())
            for (const auto& v : o)
                if (const nlohmann::json* found = find(v)) return found;
        return static_cast<const nlohmann::json*>(nullptr);
    };
    if (const nlohmann::json* list = find(scene))
        for (size_t i = 0; i < list->size(); ++i)
            if (std::filesystem::path((*list)[i].get<std::string>()).stem() == stem)
                return static_cast<int>(i);
    throw std::runtime_error("the main scene lists no " + stem);
}

}  // namespace BenchSupport
