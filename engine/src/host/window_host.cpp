// The platform side of a host: the renderer (headless or in an SDL window) and the window's event loop.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <snoot/engine.h>
#include <snoot/input_system.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/screen_fit.h>
#include <snoot/ui.h>

#include <snoot/store_lock.h>

#include "close_requests.h"
#include "frame_loop.h"
#include "host_internal.h"

namespace snoot {

namespace {
// The window's size in drawing pixels (more than its size in points on a HiDPI display).
void DrawableSize(SDL_Window* w, int* pw, int* ph) {
    *pw = *ph = 0;
    if (SDL_Renderer* r = SDL_GetRenderer(w)) SDL_GetRendererOutputSize(r, pw, ph);
    if (*pw <= 0 || *ph <= 0) SDL_GetWindowSize(w, pw, ph);
}

// Drawing pixels per window point (pointer events come in points).
float PixelsPerPoint(SDL_Window* w) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    DrawableSize(w, &pw, &ph);
    return ww > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

// The frame is the whole window, drawn at its pixel size: the game lays itself out for the window's shape.
void FitFrame(RenderSystem& rs, SDL_Window* w) {
    int ww = 0, wh = 0;
    DrawableSize(w, &ww, &wh);
    if (ww <= 0 || wh <= 0) return;
    rs.SetFrameSize(ww, wh);
}

// Where the frame lies in the window: its scale and top-left corner in drawing pixels (the renderer centres a
// frame of another size than the window, as for a moment while the window is being resized).
struct FramePlace {
    float scale, ox, oy;
};
FramePlace PlaceOf(SDL_Window* w, const RenderSystem& rs) {
    int ww = 0, wh = 0;
    DrawableSize(w, &ww, &wh);
    float fw = static_cast<float>(std::max(1, rs.FrameWidth())),
          fh = static_cast<float>(std::max(1, rs.FrameHeight()));
    float scale = std::min(static_cast<float>(ww) / fw, static_cast<float>(wh) / fh);
    if (scale <= 0) scale = 1;
    return {scale, (static_cast<float>(ww) - fw * scale) / 2, (static_cast<float>(wh) - fh * scale) / 2};
}

// Window points → reference pixels (origin bottom-left of the reference screen, y up).
Vec2 ToReference(SDL_Window* w, const RenderSystem& rs, float x, float y) {
    const float k = PixelsPerPoint(w);
    const FramePlace at = PlaceOf(w, rs);
    const ScreenFit fit{rs.FrameWidth(), rs.FrameHeight()};
    return fit.ToReference({(x * k - at.ox) / at.scale, (y * k - at.oy) / at.scale});
}

Vec2 ToWindow(SDL_Window* w, const RenderSystem& rs, Vec2 ref) {
    const float k = PixelsPerPoint(w);
    const FramePlace at = PlaceOf(w, rs);
    const Vec2 frame = ScreenFit{rs.FrameWidth(), rs.FrameHeight()}.ToFrame(ref);
    return {(at.ox + frame.x * at.scale) / k, (at.oy + frame.y * at.scale) / k};
}

// The variables through which a desktop names its display server.
bool HasDisplayEnvironment() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = SDL_getenv(name); v && *v) return true;
    return false;
}

// With no display SDL falls back to drivers that draw into memory: a window nobody can see, and a game that
// runs for ever without a word. They count as a window only when asked for by name.
bool IsInvisibleVideoDriver() {
    if (const char* asked = SDL_getenv("SDL_VIDEODRIVER"); asked && *asked) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string_view name = driver;
    return name == "offscreen" || name == "dummy";
}
// A scripted key press is a real key down and up through SDL's queue ("Alt+Return": with Alt held).
void PushKeyPresses(SDL_Window* window, const std::vector<std::string>& keys) {
    for (const std::string& name : keys) {
        Uint16 mod = KMOD_NONE;
        std::string key = name;
        if (key.rfind("Alt+", 0) == 0) mod = KMOD_LALT, key = key.substr(4);
        if (key.rfind("Shift+", 0) == 0) mod = KMOD_LSHIFT, key = key.substr(6);
        const SDL_Keycode code = SDL_GetKeyFromName(key.c_str());
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(window);
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
        }
    }
}

// On the texture path: what a drawn frame asked of SDL, on average (frames that changed nothing draw
// nothing).
std::string DrawCallsPerFrame(const RenderStats& stats) {
    const uint64_t drawn = stats.frames - stats.unchangedFrames;
    if (stats.drawBatches == 0 || drawn == 0) return "";
    auto perFrame = [drawn](uint64_t n) { return std::to_string(static_cast<double>(n) / drawn); };
    return ", " + perFrame(stats.drawBatches) + " draw batches and " + perFrame(stats.textureBinds) +
           " texture binds a drawn frame";
}

void PushWindowEvent(SDL_Window* window, const std::string& what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = what == "focus-lost"     ? SDL_WINDOWEVENT_FOCUS_LOST
                     : what == "focus-gained" ? SDL_WINDOWEVENT_FOCUS_GAINED
                     : what == "minimized"    ? SDL_WINDOWEVENT_MINIMIZED
                                              : SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
}
}  // namespace

void OpenVideo(Host::Impl& h) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        h.noDisplay = !HasDisplayEnvironment();
        if (!h.noDisplay) h.engine->GetLog().Error(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    if (IsInvisibleVideoDriver()) {
        h.noDisplay = true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return;
    }
    h.videoOpen = true;
}

void InstallRenderer(Host::Impl& h) {
    std::string err;
    if (h.options.headless) {
        auto r = Renderer::CreateHeadless(&err);
        if (!r) {
            h.engine->GetLog().Error("cannot draw headless: " + err);
            return;
        }
        auto* rs = h.engine->AddSystem(
            std::make_unique<RenderSystem>(std::move(r), h.options.windowWidth, h.options.windowHeight));
        rs->drawEveryFrame = false;  // drawn only when a screenshot asks for the frame
        return;
    }
    if (!h.videoOpen) return;
    if (!OpenDesktopWindow(h.desktop, h.options, *h.engine)) {
        h.engine->GetLog().Error(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    SDL_Window* w = h.desktop.window;
    auto r = Renderer::CreateForWindow(w, &err);
    if (!r) {
        h.engine->GetLog().Error("cannot draw in the window: " + err);
        SDL_DestroyWindow(w);
        return;
    }
    h.window = w;
    if (h.options.closeOnRequest) {
        WatchDisplay([&h] {
            // The display is gone: nothing more can be drawn or asked of SDL, but the progress can be kept.
            h.RunEndHooks();
            h.engine->GetScene().Clear();
        });
    }
    auto* rs = h.engine->AddSystem(
        std::make_unique<RenderSystem>(std::move(r), h.options.windowWidth, h.options.windowHeight));
    rs->present = true;
    FitFrame(*rs, w);
}

Image FramePixels(Host::Impl& h, std::string* error) {
    auto* rs = h.engine->GetSystem<RenderSystem>();
    if (!rs) {
        if (error) *error = "nothing draws in this run";
        return {};
    }
    return rs->Screenshot(*h.engine, error);
}

bool TakeScreenshot(Host::Impl& h, const std::string& path, std::string* error) {
    Image img = FramePixels(h, error);
    // An empty image stands for failure: nothing is written to the path, and `error` keeps what
    // FramePixels put there.
    if (img.Empty()) return false;
    return WritePng(path, img, error);
}

// Scripted input in the window goes through SDL's own queue, so it is routed and hit-tested as a hand's is.
void ScriptWindowInput(ScriptPlayer& player, SDL_Window* window, RenderSystem& rs) {
    // A scripted click is a real pointer press and release at the button's centre, through SDL's queue.
    player.pressButton = [window, &rs](UiButton&, Vec2 ref) {
        Vec2 at = ToWindow(window, rs, ref);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            e.button.windowID = SDL_GetWindowID(window);
            SDL_PushEvent(&e);
        }
    };
    // A scripted wheel turn: the pointer moves to the point, then the wheel turns there.
    player.turnWheel = [window, &rs](Vec2 ref, float notches) {
        Vec2 at = ToWindow(window, rs, ref);
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = static_cast<int>(at.x);
        m.motion.y = static_cast<int>(at.y);
        m.motion.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&m);
        SDL_Event w{};
        w.type = SDL_MOUSEWHEEL;
        w.wheel.y = static_cast<Sint32>(std::lround(notches));
        w.wheel.preciseY = notches;
        w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        w.wheel.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&w);
    };
    player.pressKeys = [window](const std::vector<std::string>& keys) { PushKeyPresses(window, keys); };
    player.windowEvent = [window](const std::string& what) { PushWindowEvent(window, what); };
    // As a player dragging the window's edge would: SDL tells of the new size through the queue.
    player.resizeWindow = [window](int width, int height) { SDL_SetWindowSize(window, width, height); };
}

// Hands the queued window events to the input system; false once the window is closed.
bool PumpEvents(Host::Impl& h, SDL_Window* window, RenderSystem& rs) {
    if (h.options.closeOnRequest && CloseRequested()) return false;
    if (TakeShowRequest()) {
        // Another start of the game found this one running: it comes to the front, if the desktop lets it.
        SDL_RestoreWindow(window);
        SDL_RaiseWindow(window);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (HandleDesktopEvent(h.desktop, e, *h.engine)) continue;
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a finger, already seen as finger events
                h.input->NoteDevice(InputDevice::Mouse);
                if (e.button.button == SDL_BUTTON_LEFT)
                    h.input->PointerDown(ToReference(window, rs, static_cast<float>(e.button.x),
                                                     static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT)
                    h.input->PointerUp(ToReference(window, rs, static_cast<float>(e.button.x),
                                                   static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                h.input->PointerMove(
                    ToReference(window, rs, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // already seen as mouse events
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window, &ww, &wh);
                Vec2 ref = ToReference(window, rs, e.tfinger.x * ww, e.tfinger.y * wh);
                if (e.type == SDL_FINGERDOWN) h.input->NoteDevice(InputDevice::Touch);
                if (e.type == SDL_FINGERDOWN) h.input->PointerDown(ref);
                if (e.type == SDL_FINGERUP) h.input->PointerUp(ref);
                if (e.type == SDL_FINGERMOTION) h.input->PointerMove(ref);
                break;
            }
            case SDL_MOUSEWHEEL: {
                float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                h.input->Wheel(notches);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;  // a held arrow moves the focus once
                const bool down = e.type == SDL_KEYDOWN;
                // Keys go by their place on the board (the bindings say what each place does), so the
                // steering keys stay under the left hand whatever the layout prints on them.
                const int place = static_cast<int>(e.key.keysym.scancode);
                if (place != SDL_SCANCODE_TAB || h.input->IsCapturing()) {
                    h.input->SetScancode(place, down);
                    break;
                }
                // Shift+Tab is a key of its own; letting go of Tab lets go of both.
                h.input->NoteDevice(InputDevice::Keyboard);
                const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                if (!down) h.input->SetKey(Key::BackTab, false);
                h.input->SetKey(down && shift ? Key::BackTab : Key::Tab, down);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // The bindings say what each button does: by default Start is the pad's Escape (it opens
                // and closes the pause panel), B is back, A presses the focused button and the d-pad moves
                // the focus. The pad's button numbers are the engine's.
                if (e.cbutton.button < static_cast<Uint8>(PadButton::Count))
                    h.input->SetPadButton(static_cast<PadButton>(e.cbutton.button),
                                          e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitFrame(rs, window);
                // The system may have lost what the window showed; a still frame must be drawn again.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    rs.GetRenderer().Invalidate();
                break;
            default:
                break;
        }
    }
    return true;
}

// A pad's left stick steers like the on-screen one; a small dead zone keeps a resting stick still.
void ReadPadStick(Host::Impl& h) {
    if (h.desktop.pad) {
        auto axis = [&](SDL_GameControllerAxis a) {
            float v = SDL_GameControllerGetAxis(h.desktop.pad, a) / 32767.0f;
            return std::fabs(v) < 0.2f ? 0.0f : v;
        };
        const Vec2 stick{axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
        if (stick.SqrLength() > 0) h.input->NoteDevice(InputDevice::Gamepad);
        h.input->SetGamepadStick(stick);
    }
}

RunResult RunWindow(Host::Impl& h, ScriptPlayer* player,
                    const std::function<std::optional<double>()>& scriptOrigin) {
    Engine& engine = *h.engine;
    RunResult result;
    auto* rs = engine.GetSystem<RenderSystem>();
    SDL_Window* window = static_cast<SDL_Window*>(h.window);
    if (!rs || !window) {
        result.exitCode = 1;
        result.noDisplay = h.noDisplay;
        return result;
    }
    DesktopWindow& desktop = h.desktop;
    OpenFirstGamepad(desktop);

    bool originKnown = !scriptOrigin;
    if (player) ScriptWindowInput(*player, window, *rs);
    auto shot = [&](const std::string& path, std::string* err) { return TakeScriptScreenshot(h, path, err); };
    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 firstFrame = last;
    long frames = 0;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto targetFps = [&engine] { return engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : 60; };
    auto frame = [&]() -> bool {
        if (!PumpEvents(h, window, *rs)) return false;
        ReadPadStick(h);
        if (!originKnown) {
            if (auto o = scriptOrigin()) {
                originKnown = true;
                if (player) player->SetOrigin(*o);
            }
        }
        if (player && originKnown) {
            auto outcome = player->Apply(engine, shot);
            if (outcome == ScriptPlayer::Outcome::Quit) return false;
            if (outcome == ScriptPlayer::Outcome::Kill) {
                h.RunEndHooks();
                engine.Abandon();
                result.killed = true;
                return false;
            }
            if (outcome == ScriptPlayer::Outcome::Failed) {
                result.exitCode = 1;
                return false;
            }
        }
        if (h.options.until >= 0 && engine.GetTime().unpausedTime >= h.options.until) return false;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = h.options.fixedStep ? 1.0 / targetFps() : static_cast<double>(now - last) / freq;
        last = now;
        engine.Frame(dt);  // out of focus the engine's game clock stands still, while scripts go on
        ++frames;
        return true;
    };
    auto done = [&] {
        result.gameTime = engine.GetTime().time;
        double wallSeconds = static_cast<double>(SDL_GetPerformanceCounter() - firstFrame) / freq;
        if (wallSeconds > 0 && !result.killed)
            engine.GetLog().Info(
                "window: " + std::to_string(static_cast<int>(std::lround(frames / wallSeconds))) +
                " frames per second on average" + DrawCallsPerFrame(rs->GetRenderer().Stats()));
        CloseDesktopWindow(desktop, engine);
        if (!result.killed) h.EndRun();  // closing the window is the game's shutdown: the final save runs
    };
    internal::RunFrames(targetFps, !h.options.fixedStep, frame, done);
    return result;
}

}  // namespace snoot
