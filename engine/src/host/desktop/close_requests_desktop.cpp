// On a desktop a close is asked for by the signals a terminal or session sends and by the X display losing
// the window; a page has neither (its own variant asks for nothing).
#include "host/close_requests.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <utility>

namespace snoot {
namespace {

std::atomic<bool> g_closeRequested{false};
constexpr int kCloseSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

void OnCloseSignal(int signal) {
    if (g_closeRequested.exchange(true)) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);
ErrorHandler g_previousErrorHandler = nullptr;
std::function<void()>* g_lastSave = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    // Our window destroyed by another client: every later request on it fails with BadWindow.
    if (error->error_code == BadWindow) {
        RequestClose();
        return 0;
    }
    return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

[[noreturn]] int OnXIoError(Display*) {
    static bool inside = false;
    if (!inside && g_lastSave) {
        inside = true;
        std::fputs("snoot: the display went away; saving and closing\n", stderr);
        (*g_lastSave)();
    }
    _exit(1);
}

}  // namespace

void ListenForCloseRequests() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = OnCloseSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : kCloseSignals) sigaction(signal, &action, nullptr);
        return true;
    }();
    (void)installed;
}

bool CloseRequested() {
    return g_closeRequested.load();
}

void RequestClose() {
    g_closeRequested.store(true);
}

void WatchDisplay(std::function<void()> lastSave) {
    // SDL has loaded Xlib already when the window is on X; on another display server there is nothing to do.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    auto setError = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(xlib, "XSetErrorHandler"));
    auto setIoError = reinterpret_cast<IoErrorHandler (*)(IoErrorHandler)>(dlsym(xlib, "XSetIOErrorHandler"));
    if (!setError || !setIoError) return;
    static std::function<void()> kept;
    kept = std::move(lastSave);
    g_lastSave = &kept;
    g_previousErrorHandler = setError(OnXError);
    setIoError(OnXIoError);
    dlclose(xlib);  // only drops the count taken here: SDL keeps Xlib loaded
}

}  // namespace snoot
