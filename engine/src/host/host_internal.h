// Host internals shared by the headless loop, the window loop and the platform installers.
#pragma once

#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <snoot/host.h>

#include "window_desktop.h"

namespace snoot {

class EventStream;
class InputSystem;

struct Host::Impl {
    Engine* engine = nullptr;
    HostOptions options;
    InputSystem* input = nullptr;
    EventStream* events = nullptr;
    std::ofstream eventsFile;
    std::ostream* eventsOut = nullptr;
    void* renderer = nullptr;  // the drawing system, once installed
    void* window = nullptr;    // SDL_Window*
    bool noDisplay = false;    // no window could be opened because there is no display
    bool videoOpen = false;    // SDL's video is up (OpenVideo)
    DesktopWindow desktop;     // the window's desktop state (fullscreen, focus, gamepad, placement)
    std::vector<std::function<void()>> endHooks;
    bool stopRequested = false;  // a headless run ends before its next frame
    void RunEndHooks();
    void EndRun();  // the end hooks, then the engine's shutdown (the final save)
};

Image FramePixels(Host::Impl& h, std::string* error);

// Window: opens SDL's video and sets noDisplay when there is no display to show a window on.
void OpenVideo(Host::Impl& h);
void InstallPhysics(Host::Impl& h);
void InstallRenderer(Host::Impl& h);
bool TakeScreenshot(Host::Impl& h, const std::string& path, std::string* error);
// A script's screenshot, kept inside the folder the options allow (HostOptions::confineScriptScreenshots).
bool TakeScriptScreenshot(Host::Impl& h, const std::string& path, std::string* error);
RunResult RunWindow(Host::Impl& h, ScriptPlayer* player,
                    const std::function<std::optional<double>()>& scriptOrigin);

}  // namespace snoot
