/*
 * Finds the content folder and takes one game session from its options to its exit code.
 * RunSession first checks the paths and the script, then sets up the engine, the progress store,
 * the host, the content, the texts and the scene, attaches listeners and hooks, and last calls
 * host.Run. A step that cannot go on returns early with the exit code set: 2 for input that cannot
 * be used, 1 for a store in use or a scene without its controllers. The remaining functions are
 * thin entry points for single commands.
 */
#include "app/commands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <snoot/assets.h>
#include <snoot/audio_system.h>
#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/host.h>
#include <snoot/prefs_store.h>
#include <snoot/services.h>
#include <snoot/store_lock.h>

#include "app/game_content.h"
#include "app/input_recorder.h"
#include "app/render_skins.h"
#include "app/text_options.h"
#include "game/boot.h"

namespace App {

namespace fs = std::filesystem;

std::string DefaultContentDir() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("SNOOT_CONTENT"); env && *env) return env;
    std::error_code ec;
    // On Linux this link names the running executable, so the search does not depend on the
    // current folder or on how the program was started.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Folds the ".." parts by text alone, which works for a folder that does not exist and keeps
    // the path readable in messages.
    const fs::path installed = (exe.parent_path() / SNOOT_CONTENT_FROM_BIN).lexically_normal();
    if (fs::is_directory(installed, ec)) return installed.string();
#if defined(SNOOT_SOURCE_DIR) && defined(SNOOT_BUILD_BIN_DIR)
    // Only the executable the build made reads the source tree; an installed copy is elsewhere.
    if (fs::equivalent(exe.parent_path(), SNOOT_BUILD_BIN_DIR, ec))
        return std::string(SNOOT_SOURCE_DIR) + "/content";
#endif
    return installed.string();  // missing: the error names where it was looked for
}

namespace {
// The installed 64-pixel icon beside the executable's bin/, or the one the build drew.
std::string WindowIconFile() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An empty result means that no icon file was found.
    if (ec) return {};
    const fs::path installed = (exe.parent_path() / SNOOT_ICON_FROM_BIN).lexically_normal();
    if (fs::exists(installed, ec)) return installed.string();
    const fs::path built = exe.parent_path() / "icons/64x64/apps/io.snoot.Snoot.png";
    return fs::exists(built, ec) ? built.string() : std::string();
}

bool ContentFolderIsThere(const Options& o) {
    std::error_code ec;
    if (!o.content.empty() && fs::is_directory(o.content, ec)) return true;
    // The reason in brackets appears only if the system gave one; an empty path is never looked up
    // and so has none. The temporary string behind c_str() lives until the call ends.
    std::fprintf(stderr,
                 "snoot: no content folder at '%s'%s; name one with --content DIR or $SNOOT_CONTENT\n",
                 o.content.c_str(), ec ? (" (" + ec.message() + ")").c_str() : "");
    return false;
}
}  // namespace

void RegisterGameTypes(snoot::TypeRegistry& registry) {
    RegisterAll(registry);
}

Session RunSession(const Options& o, const SessionHooks& hooks, const GameContent* content) {
    Session out;
    if (!ContentFolderIsThere(o)) {
        out.exitCode = 2;
        return out;
    }
    // A bad script stops the run before anything starts.
    std::optional<snoot::Script> script;
    if (!o.script.empty() || !o.scriptText.empty()) {
        std::string err;
        // With a script given as text, o.script is not opened and only names the text in error
        // messages.
        script = o.scriptText.empty() ? snoot::LoadScript(o.script, &err)
                                      : snoot::ParseScript(o.scriptText, o.script, &err);
        if (!script) {
            std::fprintf(stderr, "snoot: %s\n", err.c_str());
            out.exitCode = 2;
            return out;
        }
    }
    // Files named on the command line go into folders that exist: a mistyped folder is an error, not a run
    // that writes nothing (or makes the folder behind the player's back).
    auto folderMissing = [](const std::string& path) {
        // A bare file name has an empty parent path, meaning the current folder, and does not
        // count as missing.
        fs::path folder = fs::path(path).parent_path();
        std::error_code ec;
        return !folder.empty() && !fs::is_directory(folder, ec);
    };
    // A usable path leaves through one of the `continue`s; reaching the end of the body means an
    // error has been printed. These checks come before the engine and the store exist, so a
    // mistyped path leaves nothing half started.
    for (const auto& [option, path] : {std::pair{"--events", o.events}, std::pair{"--prefs", o.prefs}}) {
        if (path.empty() || path == "-") continue;
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            std::fprintf(stderr, "snoot: %s %s: that is a folder, not a file\n", option, path.c_str());
        } else if (folderMissing(path)) {
            std::fprintf(stderr, "snoot: %s %s: the folder %s does not exist\n", option, path.c_str(),
                         fs::path(path).parent_path().string().c_str());
        } else {
            continue;
        }
        out.exitCode = 2;
        return out;
    }
    snoot::EngineConfig config;
    config.seed = o.seed;
    snoot::Engine engine(config);
    Game::RegisterArt(engine);

    // Headless runs keep their preferences in memory unless a file is named: a test never touches the
    // player's own progress.
    std::unique_ptr<snoot::StoreLock> storeLock;
    // A windowed run always has a store, the default one unless --prefs names another. A headless
    // run has one only with --prefs.
    if (!o.prefs.empty() || !o.headless) {
        std::string path = o.prefs.empty() ? snoot::DefaultDataDirectory() + "/prefs.db" : o.prefs;
        // One game per store, for the whole run: each save writes the whole record, so a second game on the
        // same store would overwrite the first one's progress.
        std::error_code ec;
        // Makes the default data folder on a first run; the folder of a path given with --prefs
        // has already been checked above.
        fs::create_directories(fs::path(path).parent_path(), ec);
        snoot::StoreLock::Attempt lock = snoot::StoreLock::Acquire(path);
        // Another process holds the store, so this run ends before opening it. A windowed start
        // also asks the running game to show itself, since the player probably wanted that window.
        if (lock.outcome == snoot::StoreLock::Outcome::Taken) {
            std::fprintf(stderr, "snoot: the game is already running%s on %s\n",
                         lock.holderPid ? (" (process " + std::to_string(lock.holderPid) + ")").c_str() : "",
                         path.c_str());
            if (!o.headless) snoot::AskGameToShowItself(lock.holderPid);
            out.exitCode = 1;
            out.storeTaken = true;
            return out;
        }
        // If locking itself does not work, the game still runs, with the missing protection noted
        // in the log.
        if (lock.outcome == snoot::StoreLock::Outcome::Unavailable)
            engine.GetLog().Error("prefs: " + lock.error + "; a second game on this store is not kept out");
        // Kept in a variable of the whole function, not of this block, so that the lock is held
        // until the session is over.
        storeLock = std::move(lock.lock);
        auto opened = snoot::OpenSqlitePrefsStore(path);
        // A failed open is logged and does not end the run.
        if (!opened.error.empty()) engine.GetLog().Error(opened.error);
        engine.SetPrefs(std::move(opened.store));
    }

    snoot::HostOptions ho;
    ho.headless = o.headless;
    if (!o.headless) {
        ho.windowIconPath = WindowIconFile();
        // A scripted run is reproducible: it opens at the first size and keeps nothing.
        if (o.script.empty()) ho.windowPlacementPath = snoot::DefaultConfigDirectory() + "/window.json";
    }
    // Both sides or neither: with 0 x 0 the host's own size stands and windowSizeAsked is left
    // alone.
    if (o.width > 0 && o.height > 0) {
        ho.windowWidth = o.width;
        ho.windowHeight = o.height;
        ho.windowSizeAsked = true;
    }
    ho.eventsPath = o.events;
    ho.until = o.until;
    ho.fixedStep = o.fixedStep;
    // Applies to headless runs only; a windowed run keeps its log lines even if the hook asks for
    // quiet.
    ho.quietLog = o.headless && (o.events == "-" || hooks.quiet);
    ho.closeOnRequest = hooks.player;
    ho.confineScriptScreenshots = o.contentScript;
    ho.scriptScreenshotFolder = o.shotsFolder;
    if (content) ho.headlessClips = content->clips;
    snoot::Host host(engine, ho);
    // Attached before the scene is loaded, so that it also hears any events raised while loading.
    if (hooks.onEvent) engine.GetSystem<snoot::EventStream>()->AddListener(hooks.onEvent);

    // Without shared content the run reads its own, with its sounds loaded into the run's audio device.
    std::optional<snoot::TypeRegistry> registry;
    std::optional<snoot::ContentLibrary> library;
    const snoot::Template* main = content ? content->main : nullptr;
    if (!content) {
        registry.emplace();
        RegisterAll(*registry);
        library.emplace(o.content, *registry);
        snoot::RegisterStandardAssetKinds(*library, engine.GetSystem<snoot::AudioSystem>());
        std::string err;
        main = library->LoadTemplate(SceneFile(o.content, o.scene), &err);
        if (!main) {
            engine.GetLog().Error(err);
            out.exitCode = 2;
            return out;
        }
    }
    snoot::ContentLibrary& files = content ? *content->library : *library;
    if (std::string err; !SetUpTexts(engine, files, o, &err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        out.exitCode = 2;
        return out;
    }
    engine.GetScene().Load(*main);
    // This can only be asked once the scene is loaded. An empty answer means that nothing is
    // missing.
    if (const std::string missing = Game::MissingControllers(engine.GetScene()); !missing.empty()) {
        std::fprintf(
            stderr,
            "snoot: %s holds a level but not the game's controllers (%s); a level file is played with "
            "snoot solve FILE or in the main scene's list\n",
            o.scene.c_str(), missing.c_str());
        engine.Abandon();
        out.exitCode = 1;
        return out;
    }
    out.levelCount = Game::LevelCount();

    // Tells when script time zero was. The recorder and host.Run get the same function, so
    // recorded input is timed from the same moment as played input. Without --level it stays
    // empty.
    std::function<std::optional<double>()> origin;
    // The replacement has to happen before StartLevel below, so that the level starts from the
    // given file.
    if (o.level >= 0 && !o.levelFile.empty()) {
        std::string err;
        const snoot::Template* level = files.LoadTemplate(o.levelFile, &err);
        if (!level || !Game::ReplaceLevel(o.level, *level)) {
            // Two failures share this line: a file that did not load is reported with the loader's
            // error, while a good file means that the level number was refused.
            engine.GetLog().Error(level ? "level " + std::to_string(o.level) + " is not in this scene" : err);
            out.exitCode = 2;
            return out;
        }
    }
    if (o.level >= 0) {
        // The index is tested before StartLevel sees it. With 12 levels, --level 12 is refused
        // with "this game has levels 0 to 11".
        if (o.level >= out.levelCount || !Game::StartLevel(o.level)) {
            std::fprintf(stderr, "snoot: --level %d: %s\n", o.level,
                         out.levelCount > 0
                             ? ("this game has levels 0 to " + std::to_string(out.levelCount - 1)).c_str()
                             : "this scene has no levels");
            out.exitCode = 2;
            return out;
        }
        // Script times count from the moment the gameplay screen shows.
        auto shownAt = std::make_shared<std::optional<double>>();
        // The listener and `origin` share one value, which is empty until the gameplay screen
        // first shows and is then never changed. A later return to that screen does not move the
        // script's zero.
        engine.GetSystem<snoot::EventStream>()->AddListener([shownAt](const nlohmann::ordered_json& e) {
            if (!*shownAt && e["event"] == "screen" && e["name"] == Game::kGameplayScreen)
                *shownAt = e["t"].get<double>();
        });
        origin = [shownAt] { return *shownAt; };
    }
    if (!hooks.frameAtEvent.empty()) {
        // The frame as the player sees it when the first such event happens (a level's end, for contact
        // sheets), or at the end of the run if it never does.
        auto* shot = &out.finalFrame;
        engine.GetSystem<snoot::EventStream>()->AddListener(
            [&host, shot, name = hooks.frameAtEvent](const nlohmann::ordered_json& e) {
                // An empty picture stands for "not taken yet": once there is one, later events of
                // the same name are ignored.
                if (!shot->Empty() || e["event"] != name) return;
                std::string err;
                *shot = host.Frame(&err);
            });
        host.OnBeforeShutdown([&host, shot] {
            if (!shot->Empty()) return;
            std::string err;
            *shot = host.Frame(&err);
        });
    }
    std::optional<InputRecorder> recorder;
    if (!o.record.empty()) {
        recorder.emplace(engine, origin);
        // Written at the end of the run, while the engine is still there. A failed write is logged
        // but does not change the exit code.
        host.OnBeforeShutdown([&recorder, &engine, &o] {
            std::string err;
            if (!recorder->Write(o.record, &err)) engine.GetLog().Error(err);
        });
    }
    if (hooks.beforeShutdown) host.OnBeforeShutdown(hooks.beforeShutdown);
    // The last step before the run, so the hook finds the scene loaded, the level started and the
    // listeners attached.
    if (hooks.onStart) hooks.onStart(engine, host);
    // The clock starts here so that replaySeconds leaves out start-up and loading.
    auto started = std::chrono::steady_clock::now();
    snoot::RunResult r = host.Run(std::move(script), origin);
    out.replaySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out.exitCode = r.exitCode;
    out.gameTime = r.gameTime;
    out.noDisplay = r.noDisplay;
    return out;
}

int RunGame(const Options& o) {
    SessionHooks hooks;
    // Reaches the host as closeOnRequest.
    hooks.player = true;
    Session session = RunSession(o, hooks);
    if (session.noDisplay)
        std::fputs("snoot: cannot open a window (no display); use --headless or snoot demo\n", stderr);
    return session.exitCode;
}

int RunValidate(const Options& o) {
    snoot::TypeRegistry registry;
    RegisterGameTypes(registry);
    // Checking content needs no engine, so there is no audio system to pass for the sounds.
    return snoot::RunValidate(o.content, registry, std::cout, snoot::StandardAssetKinds(nullptr));
}

int RunRenderSkins(const Options& o) {
    return RenderSkinsCommand(o);
}

int RunRenderIcons(const Options& o) {
    return RenderIconsCommand(o);
}

}  // namespace App
