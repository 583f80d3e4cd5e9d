// The window's frame loop, which the platform drives: a desktop program loops itself, a page in a browser is
// called back once for each frame the browser draws.
#pragma once

#include <functional>

namespace snoot::internal {

// Calls frame() until it gives false. On the desktop the loop keeps to fps() frames a second (unless `paced`
// is false) and returns afterwards. In a browser the page's own frames call frame(), this returns to nobody
// (the caller's stack stays as it was, so what frame() refers to there lives on), and `done` runs after the
// last frame instead of the code after the call.
void RunFrames(const std::function<int()>& fps, bool paced, std::function<bool()> frame,
               std::function<void()> done);

}  // namespace snoot::internal
