// Content paths: the one place that decides whether a path names a file inside the content root.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace snoot::internal {

// The lexical, normalised form of a path relative to the content root ("a/./b/../c.json" -> "a/c.json").
// False, with the reason in `error`, for an empty or absolute path or one that climbs above the root.
bool NormalizeContentPath(std::string_view path, std::string& out, std::string& error);

// Whether the existing `full` resolves, through every symbolic link, to a place inside `canonicalRoot`.
bool ResolvesInside(const std::filesystem::path& canonicalRoot, const std::filesystem::path& full);

}  // namespace snoot::internal
