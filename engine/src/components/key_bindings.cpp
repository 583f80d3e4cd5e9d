/*
 * Maps physical keys and pad buttons to the engine's Keys, and turns both into names and back.
 * Each Key has one entry holding its scancodes and buttons, and KeysOf searches those entries the
 * other way, from an input to the Keys it drives. InputSystem uses both directions: KeysOf finds
 * which Keys a press may change, then Scancodes and Buttons tell whether another input still holds
 * them.
 */
#include <snoot/key_bindings.h>

#include <algorithm>
#include <charconv>
#include <utility>

namespace snoot {

namespace {

// Names for codes outside the letter, digit and F1 to F12 ranges. Keep each name unique and
// different from those ranges' names, or ScancodeFromName returns the lower code for both.
constexpr std::pair<int, std::string_view> kNamed[] = {
    {Scancode::Return, "Return"},
    {Scancode::Escape, "Escape"},
    {Scancode::Backspace, "Backspace"},
    {Scancode::Tab, "Tab"},
    {Scancode::Space, "Space"},
    {Scancode::Right, "Right"},
    {Scancode::Left, "Left"},
    {Scancode::Down, "Down"},
    {Scancode::Up, "Up"},
    {Scancode::KeypadEnter, "Keypad Enter"},
    {45, "-"},
    {46, "="},
    {47, "["},
    {48, "]"},
    {49, "\\"},
    {51, ";"},
    {52, "'"},
    {53, "`"},
    {54, ","},
    {55, "."},
    {56, "/"},
    {57, "Caps Lock"},
    {73, "Insert"},
    {74, "Home"},
    {75, "Page Up"},
    {76, "Delete"},
    {77, "End"},
    {78, "Page Down"},
    {224, "Left Ctrl"},
    {225, "Left Shift"},
    {226, "Left Alt"},
    {228, "Right Ctrl"},
    {229, "Right Shift"},
    {230, "Right Alt"},
};

// Indexed by PadButton's value, so the order must follow the enum. The assert below checks only
// the number of names, not their order.
constexpr std::string_view kPadNames[] = {"A",
                                          "B",
                                          "X",
                                          "Y",
                                          "Back",
                                          "Guide",
                                          "Start",
                                          "Left Stick",
                                          "Right Stick",
                                          "Left Shoulder",
                                          "Right Shoulder",
                                          "D-pad Up",
                                          "D-pad Down",
                                          "D-pad Left",
                                          "D-pad Right"};
static_assert(std::size(kPadNames) == static_cast<size_t>(PadButton::Count));

// Scancodes and Buttons return references, so the answer for Key::Count needs an object that
// outlives the call.
const std::vector<int> kNoScancodes;
const std::vector<PadButton> kNoButtons;

}  // namespace

std::string ScancodeName(int scancode) {
    if (scancode >= Scancode::A && scancode <= Scancode::Z)
        return std::string(1, static_cast<char>('A' + scancode - Scancode::A));
    // Zero is handled apart because its code comes after the other digits, not before 1 as in the
    // character set. The code two past Digit1 gives '1' + 2, "3".
    if (scancode >= Scancode::Digit1 && scancode < Scancode::Digit0)
        return std::string(1, static_cast<char>('1' + scancode - Scancode::Digit1));
    if (scancode == Scancode::Digit0) return "0";
    if (scancode >= Scancode::F1 && scancode <= Scancode::F12)
        return "F" + std::to_string(scancode - Scancode::F1 + 1);
    for (const auto& [code, name] : kNamed)
        if (code == scancode) return std::string(name);
    // Every code without a name still gets a distinct text, which ScancodeFromName can read back.
    return "#" + std::to_string(scancode);
}

int ScancodeFromName(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        int n = -1;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        // The number must fill the rest of the text and lie in range: "#12x", "#-5" and a number
        // too large for int all give -1.
        return ec == std::errc{} && end == name.data() + name.size() && n >= 0 && n < Scancode::Count ? n
                                                                                                      : -1;
    }
    // Searching through ScancodeName itself keeps the two directions in step: a name added there
    // is understood here at once. The price is building a string for each code tried.
    for (int code = 0; code < Scancode::Count; ++code)
        if (ScancodeName(code) == name) return code;
    return -1;
}

std::string_view PadButtonName(PadButton button) {
    return button == PadButton::Count ? std::string_view{} : kPadNames[static_cast<size_t>(button)];
}

PadButton PadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kPadNames); ++i)
        if (kPadNames[i] == name) return static_cast<PadButton>(i);
    return PadButton::Count;
}

// One physical key may drive several Keys: the letter A holds both Key::A and Key::Left, so it
// steers as well as acting as a letter. Keys not set here keep empty lists.
KeyBindings KeyBindings::Defaults() {
    KeyBindings b;
    using S = std::vector<int>;
    using P = std::vector<PadButton>;
    auto letter = [](char c) { return Scancode::Letter(c); };
    b.Set(Key::A, S{letter('A')}, {});
    b.Set(Key::D, S{letter('D')}, {});
    b.Set(Key::I, S{letter('I')}, {});
    b.Set(Key::O, S{letter('O')}, {});
    b.Set(Key::S, S{letter('S')}, {});
    b.Set(Key::W, S{letter('W')}, {});
    b.Set(Key::Left, S{Scancode::Left, letter('A')}, P{PadButton::DpadLeft});
    b.Set(Key::Right, S{Scancode::Right, letter('D')}, P{PadButton::DpadRight});
    b.Set(Key::Up, S{Scancode::Up, letter('W')}, P{PadButton::DpadUp});
    b.Set(Key::Down, S{Scancode::Down, letter('S')}, P{PadButton::DpadDown});
    b.Set(Key::Space, S{Scancode::Space}, {});
    b.Set(Key::Escape, S{Scancode::Escape}, P{PadButton::B, PadButton::Start});
    b.Set(Key::Return, S{Scancode::Return, Scancode::KeypadEnter}, P{PadButton::A});
    b.Set(Key::Tab, S{Scancode::Tab}, {});
    return b;
}

// Replaces the key's whole entry, so inputs bound to it before are dropped unless passed again.
// The same input may stay bound to other keys.
void KeyBindings::Set(Key key, std::vector<int> scancodes, std::vector<PadButton> buttons) {
    if (key == Key::Count) return;
    // InputSystem indexes its array of held buttons with these values unchecked, so Count must not
    // get in. Scancodes are stored as given, since InputSystem checks their range when it reads
    // them.
    std::erase(buttons, PadButton::Count);
    _entries[static_cast<size_t>(key)] = {std::move(scancodes), std::move(buttons)};
}

const std::vector<int>& KeyBindings::Scancodes(Key key) const {
    return key == Key::Count ? kNoScancodes : _entries[static_cast<size_t>(key)].scancodes;
}

const std::vector<PadButton>& KeyBindings::Buttons(Key key) const {
    return key == Key::Count ? kNoButtons : _entries[static_cast<size_t>(key)].buttons;
}

// Looks through every entry and returns the Keys in enum order, each once even if its list repeats
// the code. With the defaults, the letter W gives Key::W and Key::Up; an unbound code gives an
// empty list.
std::vector<Key> KeyBindings::KeysOf(int scancode) const {
    std::vector<Key> keys;
    for (size_t k = 0; k < std::size(_entries); ++k)
        if (std::ranges::find(_entries[k].scancodes, scancode) != _entries[k].scancodes.end())
            keys.push_back(static_cast<Key>(k));
    return keys;
}

std::vector<Key> KeyBindings::KeysOf(PadButton button) const {
    std::vector<Key> keys;
    for (size_t k = 0; k < std::size(_entries); ++k)
        if (std::ranges::find(_entries[k].buttons, button) != _entries[k].buttons.end())
            keys.push_back(static_cast<Key>(k));
    return keys;
}

}  // namespace snoot
