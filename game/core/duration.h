// sec: a number of seconds as the timers' time span (snoot::Duration, whole milliseconds).
//
// Rounds to the nearest millisecond, halves away from zero (0.4 ms gives 0, 0.5 ms gives 1, -0.5 ms gives
// -1), computed on the exact value of the argument. Throws std::invalid_argument for a value that is not a
// number and std::out_of_range for one whose milliseconds do not fit a Duration (infinities included).
// Every delay and period of the game goes through the float form.
#pragma once

#include <cstdint>

#include <snoot/timers.h>

namespace Core::Extensions {

snoot::Duration sec(int32_t value);
snoot::Duration sec(float value);
snoot::Duration sec(double value);

}  // namespace Core::Extensions
