/*
 * Keeps one scancode and one pad button per action in an array indexed by ControlAction, and
 * converts it to stored JSON and to the engine's key bindings. FromText starts from the defaults
 * and lays the stored entries over them; ToText writes the same names back. AssignKey and
 * AssignButton change one action and settle a clash by swapping, so the other action is not left
 * without an input. ToKeyBindings then puts the fixed arrows, d-pad and B beside the player's
 * choices.
 */
#include "game/level/controls.h"

#include <snoot/translation.h>
#include <nlohmann/json.hpp>

namespace Level {

namespace {

// Both tables are indexed by the value of ControlAction and must keep its order. These names are
// also the JSON keys, so renaming one makes controls stored under the old name fall back to the
// default.
constexpr std::string_view kNames[] = {"SteerLeft", "SteerRight", "SteerUp", "SteerDown",
                                       "PauseBack", "Restart",    "Hint"};
constexpr std::string_view kLabels[] = {
    snoot::N_("STEER LEFT"),   snoot::N_("STEER RIGHT"), snoot::N_("STEER UP"), snoot::N_("STEER DOWN"),
    snoot::N_("PAUSE / BACK"), snoot::N_("RESTART"),     snoot::N_("HINT")};
// An action added without a name and a label stops the build here; the order of the entries is not
// checked.
static_assert(std::size(kNames) == kControlActions && std::size(kLabels) == kControlActions);

bool ReservedKey(int scancode) {
    return scancode == snoot::Scancode::Return || scancode == snoot::Scancode::KeypadEnter ||
           scancode == snoot::Scancode::Tab;
}

}  // namespace

std::string_view ControlActionName(ControlAction action) {
    return action == ControlAction::Count ? "" : kNames[static_cast<size_t>(action)];
}

std::string_view ControlActionLabel(ControlAction action) {
    return action == ControlAction::Count ? "" : kLabels[static_cast<size_t>(action)];
}

Controls Controls::Defaults() {
    using snoot::PadButton;
    using snoot::Scancode::Letter;
    Controls c;
    c._inputs = {{{Letter('A'), PadButton::DpadLeft},
                  {Letter('D'), PadButton::DpadRight},
                  {Letter('W'), PadButton::DpadUp},
                  {Letter('S'), PadButton::DpadDown},
                  {snoot::Scancode::Escape, PadButton::Start},
                  {Letter('R'), PadButton::Y},
                  {Letter('H'), PadButton::X}}};
    return c;
}

Controls Controls::FromText(const std::string& text, std::string* why) {
    Controls c = Defaults();
    if (text.empty()) return c;
    auto complain = [&](const std::string& what) {
        if (why) *why += (why->empty() ? "" : "; ") + what;
    };
    // With exceptions turned off, a syntax error gives a discarded value. That is not an object
    // either, so broken text leaves by the same way as a JSON array or number.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        complain("the stored controls are not a JSON object");
        return c;
    }
    for (size_t i = 0; i < kControlActions; ++i) {
        const std::string name(kNames[i]);
        auto it = j.find(name);
        if (it == j.end()) continue;
        const nlohmann::json& entry = *it;
        const Controls defaults = Defaults();
        ControlInput input = defaults._inputs[i];
        const int key = entry.is_object() && entry.contains("key") && entry["key"].is_string()
                            ? snoot::ScancodeFromName(entry["key"].get<std::string>())
                            : -1;
        const snoot::PadButton pad = entry.is_object() && entry.contains("pad") && entry["pad"].is_string()
                                         ? snoot::PadButtonFromName(entry["pad"].get<std::string>())
                                         : snoot::PadButton::Count;
        // Key and pad button are judged apart: an entry with a reserved key and a good pad button
        // keeps the default key, takes the button and adds one complaint.
        if (key >= 0 && !ReservedKey(key))
            input.scancode = key;
        else
            complain(name + ": no key the game knows");
        if (pad != snoot::PadButton::Count && pad != snoot::PadButton::A && pad != snoot::PadButton::B)
            input.button = pad;
        else
            complain(name + ": no pad button the game knows");
        c._inputs[i] = input;
    }
    return c;
}

std::string Controls::ToText() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (size_t i = 0; i < kControlActions; ++i)
        j[std::string(kNames[i])] = {{"key", snoot::ScancodeName(_inputs[i].scancode)},
                                     {"pad", std::string(snoot::PadButtonName(_inputs[i].button))}};
    return j.dump();
}

bool Controls::AssignKey(ControlAction action, int scancode) {
    // Count is the length of the array, not an action, so it has to be refused before it serves as
    // an index.
    if (action == ControlAction::Count || scancode < 0 || scancode >= snoot::Scancode::Count ||
        ReservedKey(scancode))
        return false;
    ControlInput& mine = _inputs[static_cast<size_t>(action)];
    // The clash is settled while mine still holds its old key, because that is what the other
    // action receives. With the defaults, giving Restart the H key hands R to Hint. Assigning a
    // key the action already has changes nothing and still returns true.
    for (ControlInput& other : _inputs)
        if (&other != &mine && other.scancode == scancode) other.scancode = mine.scancode;
    mine.scancode = scancode;
    return true;
}

bool Controls::AssignButton(ControlAction action, snoot::PadButton button) {
    if (action == ControlAction::Count || button == snoot::PadButton::Count ||
        button == snoot::PadButton::A || button == snoot::PadButton::B)
        return false;
    ControlInput& mine = _inputs[static_cast<size_t>(action)];
    // The same swap as for keys: with the defaults, giving Hint the Y button leaves X to Restart.
    for (ControlInput& other : _inputs)
        if (&other != &mine && other.button == button) other.button = mine.button;
    mine.button = button;
    return true;
}

snoot::KeyBindings Controls::ToKeyBindings() const {
    using snoot::Key;
    using snoot::PadButton;
    namespace Sc = snoot::Scancode;
    // Starting from the engine's defaults keeps the bindings of the keys that are not set below.
    snoot::KeyBindings b = snoot::KeyBindings::Defaults();
    auto in = [&](ControlAction a) { return Of(a); };
    // The arrow and d-pad direction are fixed by the caller and stay bound whatever the player
    // picks. With the default controls the d-pad button is simply listed twice.
    auto steer = [&](Key key, int arrow, PadButton dpad, ControlAction a) {
        b.Set(key, {arrow, in(a).scancode}, {dpad, in(a).button});
    };
    steer(Key::Left, Sc::Left, PadButton::DpadLeft, ControlAction::SteerLeft);
    steer(Key::Right, Sc::Right, PadButton::DpadRight, ControlAction::SteerRight);
    steer(Key::Up, Sc::Up, PadButton::DpadUp, ControlAction::SteerUp);
    steer(Key::Down, Sc::Down, PadButton::DpadDown, ControlAction::SteerDown);
    // Only the pad side has a fixed input here: B stands beside the chosen button, while the
    // chosen key is the only one on the keyboard side.
    b.Set(Key::Escape, {in(ControlAction::PauseBack).scancode},
          {PadButton::B, in(ControlAction::PauseBack).button});
    b.Set(kRestartKey, {in(ControlAction::Restart).scancode}, {in(ControlAction::Restart).button});
    b.Set(kHintKey, {in(ControlAction::Hint).scancode}, {in(ControlAction::Hint).button});
    return b;
}

}  // namespace Level
