// The browser's frame loop: the page calls a frame each time it draws (the display's rate); a loop of our own
// would never give the browser its turn to draw or deliver input.
#include <emscripten.h>
#include <emscripten/stack.h>

#include <memory>

#include "host/frame_loop.h"

namespace snoot::internal {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};

Loop* running = nullptr;

void OneFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    running = nullptr;
    loop->done();
    delete loop;
}

}  // namespace

// A hidden page draws no more frames, so it could not notice it was hidden: the page's script calls this one
// frame at once from its handler (web/pre.js), in which the game pauses, mutes and saves.
extern "C" EMSCRIPTEN_KEEPALIVE void snoot_frame_now() {
    if (running) OneFrame(running);
}

void RunFrames(const std::function<int()>& /*fps*/, bool /*paced*/, std::function<bool()> frame,
               std::function<void()> done) {
    // The caller is stopped here for good by an exception the page catches, and the frames refer to what
    // lives on its stack (the engine among it). On the way out the stack pointer is set back above those
    // frames, so the page sets it here again once the exception is caught (web/pre.js): whatever the page
    // calls later runs below them and leaves them as they are.
    EM_ASM({ Module.snootKeptStack = $0; }, emscripten_stack_get_current());
    // fps 0: the browser's own frame rate (requestAnimationFrame); the engine measures each frame's time.
    running = new Loop{std::move(frame), std::move(done)};
    emscripten_set_main_loop_arg(OneFrame, running, 0, 1);
}

}  // namespace snoot::internal
