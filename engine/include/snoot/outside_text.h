// Reading text that comes from outside the program (files, stored records): bounded in size and in JSON
// nesting, every parser failure turned into one line, and bad values quoted by a short prefix only.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace snoot {

// Nesting deeper than this is refused: nothing the game stores or ships comes near it, and reading or
// printing deeper values recursively could overflow the stack.
inline constexpr int kMaxJsonDepth = 200;

// Reads the whole file at path into out, refusing a folder, a file that cannot be opened and anything longer
// than maxBytes (so /dev/zero or a huge file is refused without being read for ever). On failure returns
// false and sets error to one line that does not name the path (the caller does).
bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

// Parses text into out. Any failure (bad syntax, a number beyond double range, nesting deeper than
// kMaxJsonDepth) gives false and one line in error, e.g. "bad JSON at line 1, column 9: …". With
// `duplicateKey`, it gets the first key that an object repeats (left empty when none does; the value kept is
// the last, as without it).
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error,
                   std::string* duplicateKey = nullptr);

// The start of v's JSON text, at most maxChars characters ("..." marks a cut). Only as much of v is
// written as is shown, so a huge or deeply nested value costs no more than a small one.
std::string JsonPrefix(const nlohmann::json& v, size_t maxChars = 40);
// The same for a plain text, quoted as a JSON string.
std::string TextPrefix(const std::string& text, size_t maxChars = 40);

}  // namespace snoot
