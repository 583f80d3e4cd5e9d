/*
 * Turns a timed text script into commands and plays them against the running engine as if a player
 * were there. ParseScript checks each line and stops at the first bad one, so Apply meets only
 * known commands in time order. Apply is meant to be called again and again: each call runs the
 * commands that have come due and remembers where it stopped. A click is resolved only when it is
 * played, by FindButton and then PressPoint, so it fails if the button is missing, hidden or
 * covered at that moment. Where the owner has set a hook such as pressButton or turnWheel, the
 * action goes through it; otherwise it goes straight to the InputSystem.
 */
#include <snoot/script.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <snoot/engine.h>
#include <snoot/input.h>
#include <snoot/log.h>
#include <snoot/outside_text.h>
#include <snoot/render.h>
#include <snoot/render_system.h>
#include <snoot/screen_fit.h>
#include <snoot/services.h>
#include <snoot/ui.h>

#include <snoot/input_system.h>

namespace snoot {

namespace {
// The whole word must be a finite number: "1.5s" stops after 3 of its 4 characters and is refused,
// and so are "inf" and "nan". std::stod throws on a word that is no number or is out of range,
// which the catch turns into false. On false, out may already have been changed.
bool ParseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}
// Keys only the window acts on (the desktop's and the menus'), besides the game's own keys.
bool IsPressableKey(const std::string& name) {
    for (const char* windowKey : {"F11", "Return", "Tab", "Shift+Tab", "Alt+Return"})
        if (name == windowKey) return true;
    // KeyFromName answers Key::Count for a name it does not know.
    return KeyFromName(name) != Key::Count;
}

bool IsWindowEvent(const std::string& name) {
    for (const char* what : {"focus-lost", "focus-gained", "minimized", "restored"})
        if (name == what) return true;
    return false;
}

// "1280x800": a window's size, each side from a thumbnail's to a large desktop's.
std::optional<Vec2> ReadSize(const std::string& word) {
    // For "1280x800" the x is at 4, giving "1280" and "800". Only the first x splits, so
    // "1280x800x2" leaves "800x2", where from_chars stops early and the size is refused.
    const size_t x = word.find('x');
    if (x == std::string::npos) return std::nullopt;
    int side[2] = {0, 0};
    const std::string parts[2] = {word.substr(0, x), word.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        const char* end = parts[i].data() + parts[i].size();
        auto [ptr, ec] = std::from_chars(parts[i].data(), end, side[i]);
        if (parts[i].empty() || ec != std::errc() || ptr != end || side[i] < 64 || side[i] > 8192)
            return std::nullopt;
    }
    return Vec2{static_cast<float>(side[0]), static_cast<float>(side[1])};
}

// A word of the script as its error quotes it: its start only, however long the word.
std::string Cut(const std::string& word) {
    // A word of 41 characters or more becomes its first 37 and three dots, 40 in all.
    return word.size() > 40 ? word.substr(0, 37) + "..." : word;
}
std::string Quoted(const std::string& word) {
    // Appended rather than "'" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    std::string quoted = "'";
    quoted += Cut(word);
    quoted += '\'';
    return quoted;
}
}  // namespace

// Returns the whole script or nothing: one bad line discards the commands before it. Errors read
// "where:line: what", with lines counted from 1. For example "0.5 click Start 2" gives the words
// 0.5, click, Start and 2, so args is 2, the name is Start and the index is 2. Text without
// commands gives an empty script, not an error.
std::optional<Script> ParseScript(const std::string& text, const std::string& where, std::string* error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double last = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = where + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the text.
        ++lineNo;
        // A # starts a comment even in the middle of a word, so no name or path in a script can
        // contain one. Words are split on white space and there is no quoting, so they cannot
        // contain spaces either.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        if (!ParseNumber(w[0], c.time) || c.time < 0)
            return fail("expected a time in seconds, got " + Quoted(w[0]));
        // A time past a day is a typo (or an attack), not a plan: the run would never reach its end.
        if (c.time > kLongestScriptSeconds)
            return fail("time " + Cut(w[0]) + " is past the longest a script may run (" +
                        std::to_string(static_cast<int>(kLongestScriptSeconds)) + " seconds, a day)");
        // Equal times are allowed and run in the order written. Going back is refused because
        // Apply stops at the first command that is not due yet and would hold up an earlier one
        // behind it.
        if (c.time < last) return fail("time " + Cut(w[0]) + " is earlier than the line before");
        last = c.time;
        if (w.size() < 2) return fail("a command must follow the time");
        const std::string& cmd = w[1];
        // Counts the words after the time and the command; the check above keeps this unsigned
        // subtraction from wrapping.
        size_t args = w.size() - 2;
        if (cmd == "click") {
            if (args < 1 || args > 2) return fail("click takes a button name and an optional index");
            c.kind = ScriptCommand::Kind::Click;
            c.name = w[2];
            if (args == 2) {
                int k = 0;
                // Both tests are needed: ec catches a word that does not start with a number or
                // overflows an int, and end catches trailing text such as "2b".
                auto [end, ec] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), k);
                if (ec != std::errc() || end != w[3].data() + w[3].size() || k < 1)
                    return fail("click index must be a whole number from 1, got " + Quoted(w[3]));
                c.index = k;
            }
        } else if (cmd == "wheel") {
            double n, x, y;
            // The count is tested first, so w[3] and w[4] are not read when they do not exist.
            if (args != 3 || !ParseNumber(w[2], n) || !ParseNumber(w[3], x) || !ParseNumber(w[4], y))
                return fail("wheel takes three numbers: notches, then the point's X and Y");
            c.kind = ScriptCommand::Kind::Wheel;
            c.notches = static_cast<float>(n);
            // For a wheel, axes holds the point to turn it at, not a direction.
            c.axes = {static_cast<float>(x), static_cast<float>(y)};
        } else if (cmd == "stick") {
            double h, v;
            if (args != 2 || !ParseNumber(w[2], h) || !ParseNumber(w[3], v))
                return fail("stick takes two numbers: horizontal and vertical");
            if (h < -1 || h > 1 || v < -1 || v > 1) return fail("stick axes must lie in [-1, 1]");
            c.kind = ScriptCommand::Kind::Stick;
            c.axes = {static_cast<float>(h), static_cast<float>(v)};
        } else if (cmd == "release" || cmd == "quit" || cmd == "kill") {
            if (args != 0) return fail(cmd + " takes no arguments");
            c.kind = cmd == "release" ? ScriptCommand::Kind::Release
                     : cmd == "quit"  ? ScriptCommand::Kind::Quit
                                      : ScriptCommand::Kind::Kill;
        } else if (cmd == "keys") {
            // No names at all is valid here: Apply then releases the held keys and presses none.
            c.kind = ScriptCommand::Kind::Keys;
            for (size_t i = 2; i < w.size(); ++i) {
                if (KeyFromName(w[i]) == Key::Count) return fail("unknown key " + Quoted(w[i]));
                c.keys.push_back(w[i]);
            }
        } else if (cmd == "press") {
            if (args < 1) return fail("press takes one or more key names");
            c.kind = ScriptCommand::Kind::Press;
            for (size_t i = 2; i < w.size(); ++i) {
                // Accepts the window's own keys too, which the keys command refuses.
                if (!IsPressableKey(w[i])) return fail("unknown key " + Quoted(w[i]));
                c.keys.push_back(w[i]);
            }
        } else if (cmd == "window" && args == 2 && w[2] == "resize") {
            // A resize with a missing or extra word does not get here; it falls to the next
            // branch, whose error lists the accepted forms.
            auto size = ReadSize(w[3]);
            if (!size) return fail("window resize takes WIDTHxHEIGHT, each side 64 to 8192 pixels");
            c.kind = ScriptCommand::Kind::Window;
            c.name = w[2];
            // The size travels in axes as floats, which hold whole numbers up to 8192 exactly, so
            // Apply's casts back to int lose nothing.
            c.axes = *size;
        } else if (cmd == "window") {
            if (args != 1 || !IsWindowEvent(w[2]))
                return fail("window takes one of focus-lost, focus-gained, minimized, restored, resize WxH");
            c.kind = ScriptCommand::Kind::Window;
            c.name = w[2];
        } else if (cmd == "screenshot") {
            if (args != 1) return fail("screenshot takes one file path");
            c.kind = ScriptCommand::Kind::Screenshot;
            c.name = w[2];
        } else {
            return fail("unknown command " + Quoted(cmd));
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

// Reads no more than kMaxScriptBytes allows, and uses the path as the prefix of both read and
// parse errors.
std::optional<Script> LoadScript(const std::string& path, std::string* error) {
    std::string text, why;
    if (!ReadBoundedFile(path, kMaxScriptBytes, text, why)) {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    }
    return ParseScript(text, path, error);
}

namespace {
// Adds matches in depth-first order, an object before its children and siblings in their order;
// that order is what a click's index counts. An inactive object hides its whole subtree, while a
// disabled button is skipped but its children are still searched.
void CollectButtons(GameObject& o, const std::string& name, std::vector<UiButton*>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (o.Name() == name)
        if (auto* b = o.GetComponent<UiButton>(); b && b->Enabled()) out.push_back(b);
    for (Transform* t : o.GetTransform().Children()) CollectButtons(t->GetGameObject(), name, out);
}

// Joins the names from the root down, as in "Menu/Panel/Start", so an error can tell apart objects
// that share a name.
std::string PathOf(const GameObject& o) {
    std::string path = o.Name();
    for (const Transform* t = o.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

std::string PointText(Vec2 p) {
    char s[48];
    std::snprintf(s, sizeof s, "(%.0f, %.0f)", p.x, p.y);
    return s;
}
}  // namespace

// Finds the point where a press would reach this button, or says in problem why there is none.
// problem must not be null. The point is the centre of the part that shows, so a half-scrolled
// button is pressed on its visible half: corners (100, 40) and (300, 80) give (200, 60).
std::optional<Vec2> PressPoint(Engine& engine, const UiButton& button, std::string* problem) {
    auto* rect = button.GetGameObject().GetComponent<UiRect>();
    Vec2 lo, hi;
    if (!rect || !InputSystem::VisibleRect(*rect, &lo, &hi)) {
        *problem = rect ? "nothing of it shows (scrolled out of its area)" : "it has no rect to press";
        return std::nullopt;
    }
    Vec2 at = (lo + hi) * 0.5f;
    const ScreenFit screen = CurrentScreen();
    if (at.x < screen.Min().x || at.x > screen.Max().x || at.y < screen.Min().y || at.y > screen.Max().y) {
        *problem = "its centre " + PointText(at) + " is off the screen";
        return std::nullopt;
    }
    // Asks what a pointer would hit there. A label or picture under the button in the hierarchy
    // still counts as the button, since the search goes up through the parents; another button or
    // an overlay does not.
    GameObject* hit = InputSystem::ElementAt(engine.GetScene(), at);
    UiButton* taker = hit ? hit->GetComponentInParent<UiButton>() : nullptr;
    if (taker != &button) {
        *problem =
            "its centre " + PointText(at) + " is taken by " + (hit ? PathOf(*hit) : std::string("nothing"));
        return std::nullopt;
    }
    return at;
}

// k counts from 1 among the active, enabled buttons of that name; null when k is out of range. The
// pointer belongs to the scene.
UiButton* FindButton(Engine& engine, const std::string& objectName, int k) {
    std::vector<UiButton*> found;
    for (GameObject* root : engine.GetScene().Roots()) CollectButtons(*root, objectName, found);
    if (k < 1 || static_cast<size_t>(k) > found.size()) return nullptr;
    return found[static_cast<size_t>(k - 1)];
}

ScriptPlayer::Outcome ScriptPlayer::Apply(
    Engine& engine, const std::function<bool(const std::string&, std::string*)>& screenshot) {
    auto* input = engine.GetSystem<InputSystem>();
    double now = engine.GetTime().unpausedTime;
    // Lets go of the keys that the previous call pressed, so a press lasts from one call to the
    // next and the game has a chance to see it down.
    if (input)
        for (const std::string& k : _pressed) input->SetKey(KeyFromName(k), false);
    _pressed.clear();
    // The small tolerance keeps a rounding error in the summed frame times from delaying a command
    // by a frame.
    while (_next < _script.commands.size() && _script.commands[_next].time + _origin <= now + 1e-9) {
        // Moves on before the command runs, so a command that fails or ends the run is not
        // repeated by a later call.
        const ScriptCommand& c = _script.commands[_next++];
        switch (c.kind) {
            case ScriptCommand::Kind::Click: {
                std::string where = "script line " + std::to_string(c.line) + ": click " + c.name;
                if (c.index > 1) {  // appended, not " " + string: see Quoted
                    where += ' ';
                    where += std::to_string(c.index);
                }
                UiButton* b = FindButton(engine, c.name, c.index);
                // Set only when the button was found and can be pressed; in the other cases
                // problem has text, so the code below may read it once problem is empty.
                std::optional<Vec2> at;
                std::string problem;
                if (!b)
                    problem = "no active button of that name";
                else if (!(at = PressPoint(engine, *b, &problem)))
                    problem = "button " + PathOf(b->GetGameObject()) + ": " + problem;
                if (!problem.empty()) {
                    _error = where + ": " + problem;
                    engine.GetLog().Error(_error);
                    return Outcome::Failed;
                }
                if (pressButton) {
                    pressButton(*b, *at);
                } else if (input) {
                    input->PointerDown(*at);
                    input->PointerUp(*at);
                }
                break;
            }
            case ScriptCommand::Kind::Wheel:
                if (turnWheel) {
                    turnWheel(c.axes, c.notches);
                } else if (input) {
                    // The pointer goes first, so that the turn applies to what lies under the
                    // given point.
                    input->PointerMove(c.axes);
                    input->Wheel(c.notches);
                }
                break;
            case ScriptCommand::Kind::Stick:
                if (input) input->SetScriptStick(c.axes);
                break;
            case ScriptCommand::Kind::Release:
                // An empty value ends the script's hold on the stick, where "stick 0 0" would set
                // it to the centre.
                if (input) input->SetScriptStick(std::nullopt);
                break;
            case ScriptCommand::Kind::Keys:
                if (input) {
                    // The list replaces what was held rather than adding to it. These keys are not
                    // put in _pressed, so they stay down over later calls.
                    input->ReleaseAllKeys();
                    for (auto& k : c.keys) input->SetKey(KeyFromName(k), true);
                }
                break;
            case ScriptCommand::Kind::Press:
                if (pressKeys) {
                    pressKeys(c.keys);
                } else if (input) {
                    for (const std::string& k : c.keys) {
                        // Names such as F11 pass the parser as window keys; one that has no game
                        // key does nothing without the pressKeys hook.
                        if (KeyFromName(k) == Key::Count) continue;
                        input->SetKey(KeyFromName(k), true);
                        _pressed.push_back(k);
                    }
                }
                break;
            case ScriptCommand::Kind::Window:
                if (c.name == "resize") {
                    const int width = static_cast<int>(c.axes.x), height = static_cast<int>(c.axes.y);
                    // With no window to resize, the renderer's frame takes the size instead. The
                    // other window events have no such substitute and do nothing without their
                    // hook.
                    if (resizeWindow)
                        resizeWindow(width, height);
                    else if (auto* rs = engine.GetSystem<RenderSystem>())
                        rs->SetFrameSize(width, height);
                } else if (windowEvent) {
                    windowEvent(c.name);
                }
                break;
            case ScriptCommand::Kind::Screenshot: {
                std::string err;
                // An empty screenshot function means nothing can draw; that fails the run just as
                // a failed save does.
                if (!screenshot || !screenshot(c.name, &err)) {
                    _error = "script line " + std::to_string(c.line) +
                             ": screenshot failed: " + (screenshot ? err : std::string("no renderer"));
                    engine.GetLog().Error(_error);
                    return Outcome::Failed;
                }
                break;
            }
            case ScriptCommand::Kind::Quit:
                return Outcome::Quit;
            case ScriptCommand::Kind::Kill:
                return Outcome::Kill;
        }
    }
    return Outcome::Continue;
}

}  // namespace snoot
