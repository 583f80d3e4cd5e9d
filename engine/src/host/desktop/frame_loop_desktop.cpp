// The desktop's frame loop: frames back to back, without vsync kept to the target rate instead of spinning.
#include <SDL2/SDL.h>

#include "host/frame_loop.h"

namespace snoot::internal {

void RunFrames(const std::function<int()>& fps, bool paced, std::function<bool()> frame,
               std::function<void()> done) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!frame()) break;
        if (!paced) continue;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
        const double budget = 1.0 / fps();
        if (spent < budget * 0.9) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000 * 0.9));
    }
    done();
}

}  // namespace snoot::internal
