/*
 * Sets up the systems around an engine and drives its run, in a window or headless. The
 * constructor adds input and events first, then opens the display, then adds audio, physics and
 * the renderer. A headless Run applies the script before each frame and steps the engine by 1/60 s
 * until the script quits, kills or fails, the time limit passes or a stop is asked for. Each of
 * these endings runs the end hooks before the engine is shut down or abandoned.
 */
#include <snoot/host.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <snoot/audio_system.h>
#include <snoot/engine.h>
#include <snoot/input_system.h>
#include <snoot/physics_system.h>
#include <snoot/services.h>

#include "close_requests.h"
#include "host_internal.h"

namespace snoot {

Host::Host(Engine& engine, HostOptions options) : _impl(std::make_unique<Impl>()) {
    Impl& h = *_impl;
    h.engine = &engine;
    h.options = std::move(options);
    h.input = engine.AddSystem(std::make_unique<InputSystem>());
    h.events = engine.AddSystem(std::make_unique<EventStream>());
    h.events->openUrls = !h.options.headless;

    if (!h.options.eventsPath.empty()) {
        if (h.options.eventsPath == "-") {
            h.eventsOut = &std::cout;
        } else {
            h.eventsFile.open(h.options.eventsPath, std::ios::binary | std::ios::trunc);
            if (!h.eventsFile) engine.GetLog().Error("cannot write events to " + h.options.eventsPath);
            // Kept even when the file failed to open: writes to a failed stream do nothing, so the
            // run goes on without its events.
            h.eventsOut = &h.eventsFile;
        }
        // One event a line, flushed at once, so a program reading the output sees it while the
        // game still runs.
        h.events->AddListener([&h](const nlohmann::ordered_json& e) {
            // Text from outside (a path, a file's bytes) may not be UTF-8: bad bytes become U+FFFD instead of
            // ending the run.
            if (h.eventsOut)
                *h.eventsOut << e.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                             << '\n'
                             << std::flush;
        });
    }
    // Log lines are events too; an error line marks the run as failed only when a script command failed.
    engine.GetLog().AddListener([](const LogLine& line) {
        EmitEvent("log", {{"level", line.level == LogLevel::Error ? "error" : "info"}, {"text", line.text}});
    });
    if (h.options.headless && h.options.quietLog) engine.GetLog().SetConsole(false);

    // Before SDL's own handlers can take SIGINT and SIGTERM, which the window would see as a close anyway.
    if (h.options.closeOnRequest) ListenForCloseRequests();
    // The display first: without one there is no game to hear, and the sound device's noise would bury the
    // one line that says why.
    if (!h.options.headless) OpenVideo(h);

    std::unique_ptr<AudioDevice> device;
    if (!h.options.headless && !h.noDisplay) {
        std::string err;
        device = OpenMixerAudioDevice(&err);
        if (!device) engine.GetLog().Info("no sound device (" + err + "); playing silently");
    }
    // Reached when headless, without a display or when the mixer did not open, so the audio system
    // is added in every case.
    if (!device) device = MakeVirtualAudioDevice(h.options.headlessClips);
    engine.AddSystem(std::make_unique<AudioSystem>(std::move(device)));
    InstallPhysics(h);
    InstallRenderer(h);
}

Host::~Host() = default;

void InstallPhysics(Host::Impl& h) {
    h.engine->AddSystem(std::make_unique<PhysicsSystem>());
}

bool Host::Screenshot(const std::string& path, std::string* error) {
    return TakeScreenshot(*_impl, path, error);
}

bool Host::ScriptScreenshot(const std::string& path, std::string* error) {
    return TakeScriptScreenshot(*_impl, path, error);
}

bool TakeScriptScreenshot(Host::Impl& h, const std::string& path, std::string* error) {
    const HostOptions& o = h.options;
    if (!o.confineScriptScreenshots) return TakeScreenshot(h, path, error);
    const std::filesystem::path wanted = std::filesystem::path(path).lexically_normal();
    // The path is normalised first, so dots in its middle cannot hide a way out: "a/../x.png"
    // becomes "x.png" and passes, "a/../../x.png" becomes "../x.png" and is refused.
    const bool inside = !wanted.empty() && wanted.is_relative() && *wanted.begin() != "..";
    if (o.scriptScreenshotFolder.empty() || !inside) {
        if (error)
            *error = "screenshot " + path + ": a level's script " +
                     (o.scriptScreenshotFolder.empty()
                          ? std::string("may not write files in this command")
                          : "may write only inside the output folder " + o.scriptScreenshotFolder);
        return false;
    }
    return TakeScreenshot(h, (std::filesystem::path(o.scriptScreenshotFolder) / wanted).string(), error);
}

Image Host::Frame(std::string* error) {
    return FramePixels(*_impl, error);
}

void Host::OnBeforeShutdown(std::function<void()> hook) {
    _impl->endHooks.push_back(std::move(hook));
}

void Host::StopSoon() {
    _impl->stopRequested = true;
}

void Host::Impl::RunEndHooks() {
    // Taken out of the member before running, so a second call runs no hook twice, and a hook that
    // adds another does not change the list being walked.
    auto hooks = std::move(endHooks);
    endHooks.clear();
    for (auto& hook : hooks) hook();
}

void Host::Impl::EndRun() {
    // Hooks come first, while the scene and the systems are still up.
    RunEndHooks();
    engine->Shutdown();
}

RunResult Host::Run(std::optional<Script> script, std::function<std::optional<double>()> scriptOrigin) {
    Impl& h = *_impl;
    Engine& engine = *h.engine;
    std::optional<ScriptPlayer> player;
    // Without an origin function the script starts at time 0. With one, none of its steps are
    // applied until the function gives a time.
    bool originKnown = !scriptOrigin;
    if (script) player.emplace(std::move(*script), 0.0);
    auto shot = [&](const std::string& path, std::string* err) { return ScriptScreenshot(path, err); };

    RunResult result;
    if (!h.options.headless) return RunWindow(h, player ? &*player : nullptr, scriptOrigin);

    const double dt = 1.0 / 60.0;
    while (true) {
        // Unpaused time, so the script and the limit go on while the game is paused.
        double now = engine.GetTime().unpausedTime;
        if (!originKnown) {
            if (auto o = scriptOrigin()) {
                originKnown = true;
                if (player) player->SetOrigin(*o);
            }
        }
        if (player && originKnown) {
            switch (player->Apply(engine, shot)) {
                case ScriptPlayer::Outcome::Continue:
                    break;
                case ScriptPlayer::Outcome::Quit:
                    h.EndRun();
                    result.gameTime = now;
                    return result;
                case ScriptPlayer::Outcome::Kill:
                    // A kill still runs the hooks, but abandons the engine in place of an orderly
                    // shutdown.
                    h.RunEndHooks();
                    engine.Abandon();
                    result.gameTime = now;
                    result.killed = true;
                    return result;
                case ScriptPlayer::Outcome::Failed:
                    h.EndRun();
                    result.exitCode = 1;
                    result.gameTime = now;
                    return result;
            }
        }
        double until = h.options.until;
        // With no limit set, a script ending at 12 s runs until 13 s, one still waiting for its
        // origin gets 600 s, and a run without a script 10 s.
        if (until < 0) until = player && originKnown ? player->EndTime() + 1.0 : (player ? 600.0 : 10.0);
        const bool closeAsked = h.options.closeOnRequest && CloseRequested();
        // Many added steps of 1/60 s can land just below the limit; the tolerance saves an extra
        // frame.
        if (now >= until - 1e-9 || h.stopRequested || closeAsked) {
            h.EndRun();
            result.gameTime = now;
            return result;
        }
        engine.Frame(dt);
    }
}

}  // namespace snoot
