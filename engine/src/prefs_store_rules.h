// Rules that both preferences-store backends share, so that the memory twin answers exactly as the file does.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>

namespace snoot::internal {

// SQLite turns a bound NaN into NULL, which the value column refuses; both stores refuse it up front alike.
inline bool IsStorableFloat(float value) {
    return !std::isnan(value);
}

// A key as it appears in an error line: quoted, control bytes escaped (errors are one line), long keys cut.
inline std::string QuotedKey(const std::string& key) {
    constexpr std::size_t kShown = 80;
    std::string out = "\"";
    for (std::size_t i = 0; i < key.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            static const char* const kHex = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (key.size() > kShown) out += "...";
    return out + "\"";
}

// Error lines are single lines even when a path or a library message holds a line break.
inline std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

inline std::string NanRefusal(const std::string& key) {
    return "prefs: refused to store NaN under key " + QuotedKey(key) + "; the stored value is unchanged";
}

}  // namespace snoot::internal
