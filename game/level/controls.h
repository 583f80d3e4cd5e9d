// Controls: the player's keys and gamepad buttons for steering, pausing (which is also "back" in the menus),
// restarting and asking for a hint, and how they are stored.
//
// Keys are kept by their place on the keyboard (scancodes), so the defaults (A, D, W, S to steer) stay under
// the left hand whatever the layout prints on them. Each action has one key and one pad button of the
// player's choice; the arrows and the d-pad always steer too, a pad's B is always back and Return (or A)
// always presses the focused button, so a menu can never be locked out. Giving an action an input another
// action has swaps the two.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <snoot/key_bindings.h>

namespace Level {

enum class ControlAction { SteerLeft, SteerRight, SteerUp, SteerDown, PauseBack, Restart, Hint, Count };
constexpr size_t kControlActions = static_cast<size_t>(ControlAction::Count);

// The engine keys the game reads for restart and hint.
constexpr snoot::Key kRestartKey = snoot::Key::Action1;
constexpr snoot::Key kHintKey = snoot::Key::Action2;

struct ControlInput {
    int scancode = -1;
    snoot::PadButton button = snoot::PadButton::Count;
    bool operator==(const ControlInput&) const = default;
};

class Controls {
  public:
    static Controls Defaults();
    // Reads the stored form; an action missing or unreadable there keeps its default, and `why` (when given)
    // names each such action. Empty text is the defaults without a word.
    static Controls FromText(const std::string& text, std::string* why = nullptr);
    // {"SteerLeft":{"key":"A","pad":"D-pad Left"},...}: key names as on a US keyboard.
    std::string ToText() const;

    const ControlInput& Of(ControlAction action) const { return _inputs[static_cast<size_t>(action)]; }
    // False (nothing changes) for keys the menus cannot do without: Return, the keypad's Enter and Tab.
    bool AssignKey(ControlAction action, int scancode);
    // False for A, which presses the focused button, and B, which is always back.
    bool AssignButton(ControlAction action, snoot::PadButton button);

    // The engine's bindings: its defaults with the steering, back, restart and hint inputs replaced.
    snoot::KeyBindings ToKeyBindings() const;

    bool operator==(const Controls&) const = default;

  private:
    std::array<ControlInput, kControlActions> _inputs{};
};

// The action's name in the stored form ("SteerLeft") and its label on the controls panel ("STEER LEFT").
std::string_view ControlActionName(ControlAction action);
std::string_view ControlActionLabel(ControlAction action);

}  // namespace Level
