#include "app/strict_numbers.h"

#include <charconv>
#include <cmath>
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

std::optional<double> ParseSeconds(const std::string& text) {
    auto v = ReadWhole<double>(text);
    if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
    return v;
}

}  // namespace App
