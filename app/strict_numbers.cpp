#include "app/strict_numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>
#include <system_error>

namespace App {

namespace {
template <typename T>
std::optional<T> ReadWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars takes no leading '+' or spaces and never reads hex or octal prefixes, which is what we want.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<long long> ParseInteger(const std::string& text, long long lo, long long hi) {
    auto v = ReadWhole<long long>(text);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

std::optional<uint64_t> ParseUnsigned(const std::string& text) {
    return ReadWhole<uint64_t>(text);
}

namespace {
// A decimal number in the C locale's form, the whole text and nothing else: no sign in front but '-', no
// spaces, no hex, no "inf" or "nan".
std::optional<double> ReadDecimal(const std::string& text) {
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.'))
        return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c == '\0' || !std::strchr("-.eE+", c)))
            return std::nullopt;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value) || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<double> ParseSeconds(const std::string& text) {
    auto v = ReadDecimal(text);
    if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
    return v;
}

std::optional<std::pair<int, int>> ParseSize(const std::string& text, int lo, int hi) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto w = ParseInteger(text.substr(0, x), lo, hi), h = ParseInteger(text.substr(x + 1), lo, hi);
    if (!w || !h) return std::nullopt;
    return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

}  // namespace App
