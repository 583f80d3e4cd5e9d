// The commands of the snoot executable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <snoot/engine.h>
#include <snoot/host.h>
#include <snoot/image.h>
#include <snoot/reflect.h>
#include <nlohmann/json.hpp>

namespace App {

struct Options {
    bool headless = false;
    std::string content;
    std::string prefs;
    std::string script;
    std::string scriptText;  // a script given as text (named by `script` in its error lines); beats `script`
    std::string record;      // the player's input is written here as a script when the run ends
    std::string levelFile;   // a content file played as level `level` in place of the list's own
    std::string events;
    std::string out;
    std::string scene = "scenes/main.json";
    double until = -1;
    bool fixedStep = false;  // the window advances the game a fixed 1/60 s per frame
    uint64_t seed = 12345;
    int level = -1;
    // The script is content (a level's recorded solution): its screenshots go under shotsFolder only, and
    // are refused without one.
    bool contentScript = false;
    std::string shotsFolder;
    std::string language;  // --language: shown instead of the player's setting ("" = that setting)
    int textSize = 0;      // --text-size in per cent (0 = the player's setting)
    // --size: the screen's shape in pixels (the first window's size; headless frames, gallery pictures and
    // the layout check's screen); 0 x 0 when not given, and each command keeps its own.
    int width = 0, height = 0;
};

// One run of the game (headless or windowed) and what it showed.
struct SessionHooks {
    std::function<void(const nlohmann::ordered_json&)> onEvent;  // every game event
    std::string frameAtEvent;  // keep the frame shown when this event first happens (or the last one)
    bool quiet = false;        // log lines only as events
    // Right before the run starts (the scene is loaded): searches schedule their own checks here.
    std::function<void(snoot::Engine&, snoot::Host&)> onStart;
    // When the run ends, before the scene shuts down.
    std::function<void()> beforeShutdown;
    // The player's own game: a close asked for from outside (a signal, the display going) saves as the
    // window's close does.
    bool player = false;
};
struct Session {
    int exitCode = 0;
    double gameTime = 0;
    double replaySeconds = 0;  // wall-clock time of the run itself, after start-up and loading
    int levelCount = 0;
    bool noDisplay = false;   // the window could not open: no display
    bool storeTaken = false;  // another game runs on the same progress store (exit code 1, nothing run)
    snoot::Image finalFrame;
};
struct GameContent;
// One run. With `content` (loaded once by LoadGameContent for many runs; headless runs only) the run reuses
// it instead of reading the content folder again.
Session RunSession(const Options& o, const SessionHooks& hooks, const GameContent* content = nullptr);

// Where the content is when --content does not say: $SNOOT_CONTENT, else the installed share/snoot beside the
// executable's bin/, else — for the build tree's own executable only — the source tree's content/. Never a
// content/ that happens to be in the current folder.
std::string DefaultContentDir();

// The game's loadable classes and the demo scene's, in one registry.
void RegisterGameTypes(snoot::TypeRegistry& registry);

int RunGame(const Options& o);
int RunValidate(const Options& o);
int RunVerify(const Options& o);
int RunDemo(const Options& o);
int RunRenderSkins(const Options& o);
int RunRenderIcons(const Options& o);

}  // namespace App
