// sec: a number of seconds as a timer's delay or period, rounded to whole milliseconds (which the timers'
// snoot::Seconds takes as they are).
//
// Rounds to the nearest millisecond, halves away from zero (0.4 ms gives 0, 0.5 ms gives 1, -0.5 ms gives
// -1), computed on the exact value of the argument. Throws std::invalid_argument for a value that is not a
// number and std::out_of_range for one whose milliseconds do not fit a std::chrono::milliseconds (infinities
// included).
// Every delay and period of the game goes through the float form.
#pragma once

#include <chrono>
#include <cstdint>

namespace Core::Extensions {

std::chrono::milliseconds sec(int32_t value);
std::chrono::milliseconds sec(float value);
std::chrono::milliseconds sec(double value);

}  // namespace Core::Extensions
