// Key bindings: which physical keys and gamepad buttons make each of the engine's keys (Key) held.
//
// A physical key is named by its place on the keyboard (a scancode: the USB HID usage number, as the window
// reports it), not by the letter the layout prints on it, so a binding made on one layout keeps its place on
// another: the default steering keys sit under the left hand on QWERTY and AZERTY alike. The window feeds
// scancodes and pad buttons; the bindings turn them into keys. One physical input may make several keys held,
// and a key may come from several inputs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <snoot/input.h>

namespace snoot {

// USB HID usage numbers of the keys the engine names; any other number is a key too.
namespace Scancode {
constexpr int A = 4, Z = 29;             // letters run A..Z
constexpr int Digit1 = 30, Digit0 = 39;  // 1..9, then 0
constexpr int Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44;
constexpr int F1 = 58, F12 = 69;
constexpr int Right = 79, Left = 80, Down = 81, Up = 82;
constexpr int KeypadEnter = 88;
constexpr int Count = 512;  // scancodes are below this
inline constexpr int Letter(char upper) {
    return A + (upper - 'A');
}
}  // namespace Scancode

// A gamepad's buttons in the standard layout (A at the bottom of the face buttons).
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// The key's name on a US keyboard ("A", "Left", "Escape", "F5"), or "#N" for one without a name here.
std::string ScancodeName(int scancode);
// The scancode of such a name (also "#N"); -1 when unknown.
int ScancodeFromName(std::string_view name);
std::string_view PadButtonName(PadButton button);
PadButton PadButtonFromName(std::string_view name);  // PadButton::Count when unknown

class KeyBindings {
  public:
    // The engine's own: WASD and the arrows steer (the letters also make their own keys, for scripts and
    // debug combinations), Return or the keypad's Enter presses, Space presses, Escape is back, Tab moves
    // the focus; a pad's d-pad is the arrows, A is Return, B and Start are Escape. Action keys have none.
    static KeyBindings Defaults();

    // Replaces every input bound to `key`.
    void Set(Key key, std::vector<int> scancodes, std::vector<PadButton> buttons);
    const std::vector<int>& Scancodes(Key key) const;
    const std::vector<PadButton>& Buttons(Key key) const;
    // The keys a physical input makes held (in the order of Key).
    std::vector<Key> KeysOf(int scancode) const;
    std::vector<Key> KeysOf(PadButton button) const;

  private:
    struct Entry {
        std::vector<int> scancodes;
        std::vector<PadButton> buttons;
    };
    Entry _entries[static_cast<size_t>(Key::Count)];
};

}  // namespace snoot
