/*
 * Checks content paths in two stages: NormalizeContentPath works on the text alone and never
 * touches the disk, then ResolvesInside follows the links of an existing file. Both are needed,
 * since a path without ".." can still leave the root through a link.
 */
#include "content/content_path.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace snoot::internal {

bool NormalizeContentPath(std::string_view path, std::string& out, std::string& error) {
    auto quoted = [&] { return "path \"" + std::string(path) + "\""; };
    if (path.empty()) return error = "empty file path", false;
    // The OS would cut the name at a NUL and open some other file.
    if (path.find('\0') != std::string_view::npos) return error = "file path with a NUL character", false;
    if (path.front() == '/')
        return error = quoted() + " is absolute; paths are relative to the content root", false;
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(begin, end - begin);
        if (part == "..") {
            // "a/../../b" fails here: the first ".." removes "a" and the second finds nothing
            // left.
            if (parts.empty()) return error = quoted() + " leaves the content root", false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        begin = end + 1;
    }
    if (parts.empty()) return error = quoted() + " names no file", false;
    // The parts are views into path, so out must not be the string that path refers to.
    out.clear();
    for (auto part : parts) {
        if (!out.empty()) out += '/';
        out += part;
    }
    return true;
}

bool ResolvesInside(const std::filesystem::path& canonicalRoot, const std::filesystem::path& full) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(full, ec);
    if (ec) return false;
    // Compares whole path elements, so /data/content2 does not count as inside /data/content, as
    // it would with a plain string prefix.
    auto [rootEnd, realAt] =
        std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), real.begin(), real.end());
    (void)realAt;
    return rootEnd == canonicalRoot.end();
}

}  // namespace snoot::internal
