// The game window as a desktop citizen: its first size fitted to the display, fullscreen on F11 and
// Alt+Enter, the game paused and muted while the window is not in front (focus lost or minimised), gamepads
// plugged in and out while running, the window icon, and the window's place kept between runs.
//
// The pure parts (fitting, the placement file) are here for tests; the SDL side is in window_desktop.cpp and
// is driven by the window loop (window_host.cpp), which hands it every SDL event first.
#pragma once

#include <optional>
#include <string>

#include <snoot/host.h>

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace snoot {

class Engine;

// Where and how large the window was, and whether it was fullscreen.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The placement file: {"x":…,"y":…,"width":…,"height":…,"fullscreen":…}. A missing file is no placement and
// no error; an unreadable or malformed one is no placement and an error naming the file.
std::optional<WindowPlacement> ReadWindowPlacement(const std::string& path, std::string* error);
// Writes through a temporary file beside it, so a failed write keeps the old placement.
bool WriteWindowPlacement(const std::string& path, const WindowPlacement& placement, std::string* error);

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};
// The wanted size shrunk, keeping its shape, so the window is at most 90 % of the display's usable height and
// fits its width; a display of unknown size (0) leaves it as it is.
WindowSize FitToDisplay(WindowSize wanted, WindowSize display);

// The window's desktop state while the loop runs.
struct DesktopWindow {
    SDL_Window* window = nullptr;
    _SDL_GameController* pad = nullptr;
    int padInstance = -1;
    bool paused = false;        // the window is not in front: the game clock stands still
    float volumeBefore = 1;     // the master volume to give back when the window is in front again
    std::string placementPath;  // "" keeps nothing
    WindowPlacement
        windowed;  // the last placement out of fullscreen (in fullscreen the size is the display's)
};

// Opens d.window for these options: the kept placement when there is one (else the wanted size fitted to the
// display), fullscreen if it was, and the icon. False when SDL cannot make it.
bool OpenDesktopWindow(DesktopWindow& d, const HostOptions& options, Engine& engine);
// The first connected gamepad, if any.
void OpenFirstGamepad(DesktopWindow& d);
// Handles the desktop's own events (fullscreen keys, focus, minimise, gamepads coming and going). True when
// the event is used up and the game must not see it.
bool HandleDesktopEvent(DesktopWindow& d, const SDL_Event& e, Engine& engine);
// Keeps the window's placement for the next run and lets go of the gamepad.
void CloseDesktopWindow(DesktopWindow& d, Engine& engine);

}  // namespace snoot
