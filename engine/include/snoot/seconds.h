// Seconds: the engine's one type for a span of time, taken by timers and tweens. Any std::chrono duration
// converts to it on its own (whole milliseconds included), a plain number by Seconds(x).
#pragma once

#include <chrono>

namespace snoot {

using Seconds = std::chrono::duration<double>;

}  // namespace snoot
