/*
 * Looks after the game window's life on a desktop: where it opens, switching to fullscreen,
 * pausing and muting while the player is away, and the one gamepad in use. DesktopWindow carries
 * the state between the calls. OpenDesktopWindow must succeed first, since HandleDesktopEvent
 * works on the window it stores. CloseDesktopWindow must run while that window still exists,
 * because it asks SDL for the placement it writes, which the next opening reads back.
 */
#include "window_desktop.h"

#include "platform_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <snoot/audio.h>
#include <snoot/engine.h>
#include <snoot/image.h>
#include <snoot/services.h>
#include <nlohmann/json.hpp>

namespace snoot {

namespace fs = std::filesystem;

// A missing file or an empty path gives nothing and leaves error alone, as on a first run; error
// is set only when a file is there but cannot be used. Every field must be present and of the
// right type, so a partly valid file is refused as a whole.
std::optional<WindowPlacement> ReadWindowPlacement(const std::string& path, std::string* error) {
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return std::nullopt;
    auto fail = [&](const std::string& why) -> std::optional<WindowPlacement> {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read the window placement");
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
    // so fails the next check.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return fail("expected an object with x, y, width, height and fullscreen");
    WindowPlacement p;
    for (auto [name, field] :
         {std::pair{"x", &p.x}, {"y", &p.y}, {"width", &p.width}, {"height", &p.height}}) {
        if (!j.contains(name) || !j[name].is_number_integer())
            return fail(std::string(name) + ": expected a whole number");
        *field = j[name].get<int>();
    }
    if (!j.contains("fullscreen") || !j["fullscreen"].is_boolean())
        return fail("fullscreen: expected true or false");
    p.fullscreen = j["fullscreen"].get<bool>();
    if (p.width <= 0 || p.height <= 0) return fail("the window's size must be positive");
    return p;
}

// Writes a neighbouring ".new" file and renames it over the target, so a write that fails halfway
// leaves the previous placement whole. A folder that could not be created shows up as a failed
// write below.
bool WriteWindowPlacement(const std::string& path, const WindowPlacement& p, std::string* error) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temporary = path + ".new";
    {
        // The inner block closes the stream before the rename; Windows would refuse to rename a
        // file that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        nlohmann::ordered_json j = {
            {"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}};
        out << j.dump() << '\n';
        // Flushing here brings out a failed open as well as a failed write, before the old file is
        // replaced.
        if (!out.flush()) {
            if (error) *error = path + ": cannot write the window placement";
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        if (error) *error = path + ": cannot write the window placement: " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

// Shrinks the size, keeping its shape, until it fits the display's width and 90 percent of its
// height; it never enlarges. For 1280x800 on 1024x768 the limits are 0.864 by height and 0.8 by
// width, so the result is 1024x640. A size that is not positive, such as that of an unknown
// display, leaves the wanted one unchanged.
WindowSize FitToDisplay(WindowSize wanted, WindowSize display) {
    if (wanted.width <= 0 || wanted.height <= 0 || display.width <= 0 || display.height <= 0) return wanted;
    double scale = std::min({1.0, 0.9 * display.height / wanted.height, 1.0 * display.width / wanted.width});
    return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

namespace {

WindowSize UsableDisplaySize(int display) {
    SDL_Rect r{};
    // The usable bounds leave out task bars and docks; the full bounds serve when SDL cannot tell
    // them.
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0) return {};
    return {r.w, r.h};
}

// A kept position is used only while some display still shows the window's top-left corner.
bool OnSomeDisplay(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        // The right and bottom edges are outside: on a display 1920 wide starting at 0, x may be
        // 1919 but not 1920. Displays left of or above the first have negative origins, so a
        // negative position can be valid.
        if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h)
            return true;
    }
    return false;
}

// The icon is optional: a failure leaves the window without one and does not stop it from opening.
void SetIcon(SDL_Window* window, const std::string& path, Engine& engine) {
    if (path.empty()) return;
    std::string error;
    Image icon = ReadPng(path, &error);
    if (icon.Empty()) {
        engine.GetLog().Info("no window icon (" + error + ")");
        return;
    }
    // The surface borrows the image's pixels instead of copying them, so icon must outlive it.
    // Rows are width * 4 bytes, four for each RGBA pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
}

bool IsFullscreen(SDL_Window* w) {
    return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Leaves fullscreen at its default; a caller that stores the placement sets it.
WindowPlacement CurrentPlacement(SDL_Window* w) {
    WindowPlacement p;
    SDL_GetWindowPosition(w, &p.x, &p.y);
    SDL_GetWindowSize(w, &p.width, &p.height);
    return p;
}

void SetFullscreen(DesktopWindow& d, bool on) {
    // Remembers the windowed place before the switch, since afterwards SDL reports the fullscreen
    // size. If the window is already fullscreen the remembered place must stay as it is.
    if (on && !IsFullscreen(d.window)) d.windowed = CurrentPlacement(d.window);
    SDL_SetWindowFullscreen(d.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on && d.windowed.width > 0) {
        // Back to the windowed size and place; without a window manager nobody else puts it back.
        SDL_SetWindowSize(d.window, d.windowed.width, d.windowed.height);
        SDL_SetWindowPosition(d.window, d.windowed.x, d.windowed.y);
    }
    // Reports the state SDL ended up in, which differs from the one asked for if the switch
    // failed.
    EmitEvent("window", {{"fullscreen", IsFullscreen(d.window)}});
}

void Pause(DesktopWindow& d, Engine& engine) {
    // Minimizing can bring both a focus-lost and a minimized event. Without this check the second
    // would store the muted volume, 0, as volumeBefore, and Resume would bring back silence.
    if (d.paused) return;
    d.paused = true;
    engine.SetInBackground(true);
    d.volumeBefore = MasterVolume();
    SetMasterVolume(0);
    EmitEvent("window", {{"paused", true}, {"muted", MasterVolume() == 0}});
}

void Resume(DesktopWindow& d, Engine& engine) {
    if (!d.paused) return;
    d.paused = false;
    engine.SetInBackground(false);
    SetMasterVolume(d.volumeBefore);
    EmitEvent("window", {{"paused", false}, {"muted", MasterVolume() == 0}});
}

}  // namespace

// Returns false only when SDL cannot create the window; a bad placement file or icon is just
// logged.
bool OpenDesktopWindow(DesktopWindow& d, const HostOptions& options, Engine& engine) {
    d.placementPath = options.windowPlacementPath;
    std::string error;
    std::optional<WindowPlacement> kept = ReadWindowPlacement(options.windowPlacementPath, &error);
    if (!error.empty()) engine.GetLog().Info(error + "; the window opens at its first size");
    // A size asked for in the options beats the kept one, but the kept position and fullscreen
    // state still apply.
    const bool keptSize = kept && !options.windowSizeAsked;
    WindowSize size = FitToDisplay(
        {keptSize ? kept->width : options.windowWidth, keptSize ? kept->height : options.windowHeight},
        UsableDisplaySize(0));
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A position on a display that has since been unplugged is dropped, and the window opens
    // centred.
    if (kept && OnSomeDisplay(kept->x, kept->y)) x = kept->x, y = kept->y;
    SDL_Window* w = SDL_CreateWindow(options.windowTitle.c_str(), x, y, size.width, size.height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return false;
    d.window = w;
    // Taken before any switch to fullscreen, so that leaving fullscreen later has a size and place
    // to go back to.
    d.windowed = CurrentPlacement(w);
    SetIcon(w, options.windowIconPath, engine);
    if (kept && kept->fullscreen) SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return true;
}

// Does nothing while a pad is held. Otherwise it takes the first game controller that opens,
// passing over plain joysticks and pads that fail to open.
void OpenFirstGamepad(DesktopWindow& d) {
    for (int i = 0; i < SDL_NumJoysticks() && !d.pad; ++i) {
        if (!SDL_IsGameController(i)) continue;
        d.pad = SDL_GameControllerOpen(i);
        // Removal events name a pad by its instance id, not by the index used to open it, so the
        // id is kept.
        if (d.pad) d.padInstance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(d.pad));
    }
}

// True means the event is used up and the caller should not pass it on. Window events return false
// even when acted on here, so the caller can respond to them too.
bool HandleDesktopEvent(DesktopWindow& d, const SDL_Event& e, Engine& engine) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                // Holding the key toggles only once, but its repeats are still used up and do not
                // reach the game.
                if (!e.key.repeat) SetFullscreen(d, !IsFullscreen(d.window));
                return true;
            }
            return false;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    Pause(d, engine);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    Resume(d, engine);
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    // On a desktop, hiding is part of a fullscreen change and must not pause the
                    // game; in a browser it means the player has left the page.
                    if (internal::HiddenMeansAway()) Pause(d, engine);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    if (internal::HiddenMeansAway()) Resume(d, engine);
                    break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Only a normal window's place is remembered; a fullscreen or minimized one
                    // would overwrite what SetFullscreen and CloseDesktopWindow rely on.
                    if (!IsFullscreen(d.window) && !(SDL_GetWindowFlags(d.window) & SDL_WINDOW_MINIMIZED))
                        d.windowed = CurrentPlacement(d.window);
                    break;
                default:
                    break;
            }
            return false;
        case SDL_CONTROLLERDEVICEADDED:
            // A pad already in use is kept; the new one is taken only if there was none.
            OpenFirstGamepad(d);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The pad in use went away: let go of it and take another one if there is one.
            if (d.pad && e.cdevice.which == d.padInstance) {
                SDL_GameControllerClose(d.pad);
                d.pad = nullptr;
                // Cleared along with the pointer, because OpenFirstGamepad only looks for a pad
                // while d.pad is null.
                d.padInstance = -1;
                OpenFirstGamepad(d);
            }
            return true;
        default:
            return false;
    }
}

void CloseDesktopWindow(DesktopWindow& d, Engine& engine) {
    // Puts the master volume back first, so that the mute does not outlast the window.
    if (d.paused) Resume(d, engine);
    if (!d.placementPath.empty() && d.window) {
        // A fullscreen window is stored with its last windowed size and place plus the fullscreen
        // flag. The next run then opens at that size before going fullscreen and can return to it.
        WindowPlacement p = IsFullscreen(d.window) ? d.windowed : CurrentPlacement(d.window);
        p.fullscreen = IsFullscreen(d.window);
        std::string error;
        if (!WriteWindowPlacement(d.placementPath, p, &error)) engine.GetLog().Info(error);
    }
    // The window itself is not destroyed here; only the pad is let go, and clearing the pointer
    // makes a second call harmless to it.
    if (d.pad) SDL_GameControllerClose(d.pad);
    d.pad = nullptr;
}

}  // namespace snoot
