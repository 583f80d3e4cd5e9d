// Requests from outside the game to close it: the signals a desktop or a terminal sends (SIGHUP when the
// terminal or session ends, SIGINT, SIGQUIT, SIGTERM) and the display losing the window. The host's loops end
// on them as if the window were closed, so the final save runs. A second signal while closing ends the
// process the system's way, for a close that hangs.
#pragma once

#include <functional>

namespace snoot {

// Installs the signal handlers (once per process; later calls do nothing).
void ListenForCloseRequests();
// True once a close was asked for; it stays asked.
bool CloseRequested();
void RequestClose();

// Desktop: watches the X display of the window just opened. A window another client destroyed asks for a
// close; a display that went away (the X server ended) runs lastSave and ends the process, since Xlib allows
// no return from that.
void WatchDisplay(std::function<void()> lastSave);

}  // namespace snoot
