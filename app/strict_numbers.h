// Strict reading of numbers typed on the command line: the whole text, decimal only, in range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace App {

// An integer in [lo, hi] written in decimal ("12", "-3"); nothing else ("1.5", "010x", "1e3", " 4") reads.
std::optional<long long> ParseInteger(const std::string& text, long long lo, long long hi);
// A non-negative 64-bit integer in decimal, no sign.
std::optional<uint64_t> ParseUnsigned(const std::string& text);
// A finite number of seconds, at least zero ("2", "0.5", "1e2"); "nan", "inf" and "-5" do not read.
std::optional<double> ParseSeconds(const std::string& text);
// A screen size "WxH" in whole pixels, each side in [lo, hi] ("1280x800"); "1280 x 800", "1280x" do not read.
std::optional<std::pair<int, int>> ParseSize(const std::string& text, int lo, int hi);

}  // namespace App
