/*
 * Checks keys and joins them into capture paths as plain text, so the check has to come before the
 * join.
 */
#include "game/render/render_file.h"

#include <snoot/prefs_store.h>

namespace Render {

bool IsValidRenderKey(const std::string& key, std::string* error) {
    auto refuse = [&](const char* why) {
        if (error) *error = "the render key \"" + key + "\" " + why;
        return false;
    };
    if (key.empty()) return refuse("is empty");
    if (key == "." || key == "..") return refuse("names a folder, not a file");
    // The length 3 keeps the NUL in the search set; without it the string would end there and only
    // the two separators would be looked for.
    if (key.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return refuse("holds a path separator or a NUL byte: a key names a file in the render folder");
    return true;
}

std::string DefaultRenderDirectory() {
    return snoot::DefaultDataDirectory() + "/Data/Render/";
}

std::string RenderFilePath(const std::string& folder, const std::string& key) {
    std::string path = folder;
    // An empty folder gets no slash, so "a" gives the relative "a.png", not "/a.png".
    if (!path.empty() && path.back() != '/') path += '/';
    return path + key + ".png";
}

}  // namespace Render
