// Host: runs an engine as a program — headless (fixed 1/60 s frames, as fast as possible) or in a window
// (measured frame time) — with the platform systems installed, an optional script, and the game-event stream
// written as JSON lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <snoot/audio_device.h>
#include <snoot/image.h>
#include <snoot/script.h>

namespace snoot {

class Engine;

struct HostOptions {
    bool headless = true;
    std::string eventsPath;  // "" none, "-" stdout
    double until = -1;       // game seconds; < 0: the script's end plus one second (or forever in a window)
    // Window: every frame advances the game one step of the target frame rate, as fast as frames are drawn,
    // instead of by the clock; a scripted window run then plays the same on a busy machine as on a quiet one.
    bool fixedStep = false;
    // The first window's size in points, and the size of headless frames in pixels (half the reference:
    // plenty for screenshots). Any shape: the game lays itself out for it.
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowSizeAsked = false;  // the size above beats the one the window was left at last time
    std::string windowTitle = "Snoot";
    std::string windowIconPath;  // a PNG for the window's icon ("" none)
    std::string
        windowPlacementPath;  // where the window's place and fullscreen are kept between runs ("" nowhere)
    bool quietLog = false;    // headless: log lines go to the event stream only
    // The player's own game: SIGHUP, SIGINT, SIGQUIT and SIGTERM (and, in the window, the display losing it)
    // close the game as the window's close button does, with the final save. Tools keep the system's way.
    bool closeOnRequest = false;
    // A script from content (a level's recorded solution) may write its screenshots only under this folder,
    // by relative paths that stay inside it; with no folder they are refused. A script named on the command
    // line writes where it says.
    bool confineScriptScreenshots = false;
    std::string scriptScreenshotFolder;
    // Headless: the clips the virtual audio device knows (those of a content library loaded once for many
    // runs); null for a table of the run's own.
    std::shared_ptr<VirtualClips> headlessClips;
};

struct RunResult {
    int exitCode = 0;
    double gameTime = 0;
    bool killed = false;
    bool noDisplay = false;  // a window was asked for, but there is no display to show it on (exit code 1)
};

class Host {
  public:
    // Installs input, events, audio, physics and drawing systems into the engine (virtual devices headless).
    Host(Engine& engine, HostOptions options);
    ~Host();

    // Runs until the script quits or kills, `until` passes, the window closes, or a script command fails.
    // `script`'s times count from `scriptOrigin()` when given (the moment the game says play begins).
    RunResult Run(std::optional<Script> script,
                  std::function<std::optional<double>()> scriptOrigin = nullptr);

    // Writes the current frame (as the window shows it) to a PNG file.
    bool Screenshot(const std::string& path, std::string* error);
    // A script's screenshot: where the options let it go (see confineScriptScreenshots).
    bool ScriptScreenshot(const std::string& path, std::string* error);
    // The current frame's pixels (empty when nothing draws).
    Image Frame(std::string* error);
    // Runs once when the run ends, before the scene is shut down (the last frame is still there).
    void OnBeforeShutdown(std::function<void()> hook);
    // Ends a headless run before its next frame, as if `until` had passed (a search that already knows the
    // outcome of a run need not play it out). Callable from inside the run's own callbacks.
    void StopSoon();

    struct Impl;  // engine-private

  private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace snoot
