// Input: keys held, the on-screen joystick, and pointer clicks for the UI.
//
// The window feeds real mouse, touch, keyboard and gamepad events; the headless runner feeds script commands
// through the same path (a scripted "click" is a pointer press and release on the button's centre).
// Arrows/WASD and a gamepad's left stick also drive the joystick.
#pragma once

#include <string_view>

#include <snoot/component.h>
#include <snoot/math.h>
#include <snoot/reflect.h>

namespace snoot {

namespace internal {
struct EngineAccess;
}

// Return, Tab and BackTab (Shift+Tab) move and press the menus' focus. Action1..Action4 mean nothing to the
// engine: a game binds them to inputs of its choice and reads them with GetKey.
enum class Key {
    A,
    D,
    I,
    O,
    S,
    W,
    Left,
    Right,
    Up,
    Down,
    Space,
    Escape,
    Return,
    Tab,
    BackTab,
    Action1,
    Action2,
    Action3,
    Action4,
    Count
};

// What the player used last: the game shows glyphs for it (a hand, a mouse, keys, a pad).
enum class InputDevice { Touch, Mouse, Keyboard, Gamepad };

// Whether a key is held now (sampled at the start of the frame).
bool GetKey(Key key);
// The key for a script or config name ("I", "Left", "Shift+Tab"); Key::Count when unknown.
Key KeyFromName(std::string_view name);

// The floating on-screen joystick. Its UiRect on a Canvas is the touch area: the stick centres where the
// pointer goes down inside it and shows a base and a knob there while a pointer holds it. Keys, a gamepad or
// a script also touch it, but it has no centre then and is not drawn.
class Joystick final : public Component {
    SNOOT_COMPONENT("Engine.Joystick")
  public:
    float radius = 160;  // reference pixels of full deflection
    float deadZone = 0.05f;
    Color baseColor{1, 1, 1, 0.35f};
    Color knobColor{1, 1, 1, 0.8f};

    // Axes in [-1, 1]; the vector (Horizontal, Vertical) never longer than 1.
    float Horizontal() const { return _axes.x; }
    float Vertical() const { return _axes.y; }
    Vec2 Direction() const { return _axes; }
    bool IsTouched() const { return _touched; }
    // Touched by a pointer (mouse or finger) that went down at Centre(): only then is the stick drawn.
    bool IsHeldByPointer() const { return _touched && _byPointer; }

    Vec2 Centre() const { return _centre; }
    void SetCentre(Vec2 c) { _centre = c; }

    static Joystick* Active();  // the first active joystick in the scene
    static void Describe(Fields<Joystick>& f);

  private:
    friend class InputSystem;
    friend struct internal::EngineAccess;
    // Engine side: the input system drives the stick.
    void SetState(bool touched, Vec2 axes, bool byPointer = false);

    bool _touched = false;
    bool _byPointer = false;
    Vec2 _axes{};
    Vec2 _centre{};
};

}  // namespace snoot
