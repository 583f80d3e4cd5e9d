// Scripts: timed input commands that drive a run, headless or in the window, through the real input path.
//
//   1.0 click PlayButton [K]   press and release the pointer at the centre of the K-th (default 1st) active
//                              button of that object name, hit-tested as in the window: a click whose point
//                              is off the screen or taken by another element fails the run
//   1.5 wheel -2 540 960       the mouse wheel turned N notches (negative: towards the player, later rows
//                              come up) with the pointer at reference point X Y
//   2.0 stick 0.0 1.0          joystick touched with axes H V, held until release
//   3.5 release
//   4.0 keys I D               these keys are held from now on; `keys` alone releases all
//   4.5 press F11              press and release these keys (also Return, Tab, Alt+Return and the game's
//                              keys)
//   4.8 window focus-lost      the window loses focus (also focus-gained, minimized, restored)
//   4.9 window resize 1280x800 the window (headless: the frame) takes this size in pixels, and the game lays
//                              itself out for the new shape
//   5.0 screenshot out.png     write the current frame as PNG
//   9.0 quit                   shut down as a player closing the game would (scene destroyed, final save)
//   9.0 kill                   stop at once; nothing more runs
// `#` starts a comment; times are game seconds and never decrease, and none is past a day
// (kLongestScriptSeconds). A bad line is an error naming the line, and nothing runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <snoot/math.h>

namespace snoot {

class Engine;
class UiButton;

inline constexpr double kLongestScriptSeconds = 86400;

struct ScriptCommand {
    enum class Kind { Click, Wheel, Stick, Release, Keys, Press, Window, Screenshot, Quit, Kill };
    double time = 0;
    Kind kind = Kind::Quit;
    std::string name;               // click: object name; screenshot: path; window: what happens to it
    int index = 1;                  // click: K
    Vec2 axes{};                    // stick; wheel: the point
    float notches = 0;              // wheel
    std::vector<std::string> keys;  // keys, press
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;
    double EndTime() const { return commands.empty() ? 0 : commands.back().time; }
};

// Parses a script; on the first bad line returns nullopt and sets `error` to "WHERE:LINE: what is wrong".
std::optional<Script> ParseScript(const std::string& text, const std::string& where, std::string* error);
// A script longer than this is refused unread: no hand-written or recorded script comes near it.
inline constexpr size_t kMaxScriptBytes = 1 << 20;
std::optional<Script> LoadScript(const std::string& path, std::string* error);

// Feeds a script into an engine as time passes. Apply runs every command due by the engine's unpaused time
// (game time that goes on while the game is paused, so a script can close a pause panel), measured from
// `origin`, and tells what the run must do next.
class ScriptPlayer {
  public:
    enum class Outcome { Continue, Quit, Kill, Failed };
    ScriptPlayer(Script script, double origin = 0) : _script(std::move(script)), _origin(origin) {}
    void SetOrigin(double origin) { _origin = origin; }
    // Called before every frame. Screenshots are asked of `screenshot` (null: an error).
    Outcome Apply(Engine& engine,
                  const std::function<bool(const std::string& path, std::string* error)>& screenshot);
    bool Finished() const { return _next >= _script.commands.size(); }
    double EndTime() const { return _origin + _script.EndTime(); }
    const std::string& Error() const { return _error; }
    // The window presses buttons through its own event queue (a real pointer press and release at `at`);
    // headless runs hand the same press and release to the input system.
    std::function<void(UiButton&, Vec2 at)> pressButton;
    std::function<void(Vec2 at, float notches)> turnWheel;
    // The window also presses keys and posts window events through its queue. Headless, a pressed game key
    // is held for one frame, and the window's own keys and events have nothing to act on.
    std::function<void(const std::vector<std::string>& keys)> pressKeys;
    std::function<void(const std::string& what)> windowEvent;
    // The window resizes itself; headless, the frame takes the size.
    std::function<void(int width, int height)> resizeWindow;

  private:
    Script _script;
    double _origin;
    size_t _next = 0;
    std::string _error;
    std::vector<std::string> _pressed;  // headless: game keys to let go of at the next call
};

// The K-th (from 1) active button on an object of this name, in tree order; nullptr when there is none.
UiButton* FindButton(Engine& engine, const std::string& objectName, int k);

// Where a pointer presses the button: the centre of its visible rect, in reference pixels. Nothing, and
// `problem` says why, when that point is off the screen or another element takes the press there (naming
// it). A button that is not interactable takes its press and ignores it, as in the window.
std::optional<Vec2> PressPoint(Engine& engine, const UiButton& button, std::string* problem);

}  // namespace snoot
