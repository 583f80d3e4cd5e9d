/*
 * Gives game code its view of input: held keys come from the current engine's InputSystem, and the
 * on-screen stick holds the state that InputSystem sets on it each frame. Without an engine, no
 * key is held and no stick is active.
 */
#include <snoot/input.h>

#include <cmath>

#include <snoot/engine.h>
#include <snoot/game_object.h>

#include <snoot/input_system.h>

namespace snoot {

bool GetKey(Key key) {
    if (!Engine::HasCurrent()) return false;
    auto* input = Engine::Current().GetSystem<InputSystem>();
    return input && input->KeyHeld(key);
}

Key KeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> names[] = {
        {"A", Key::A},
        {"D", Key::D},
        {"I", Key::I},
        {"O", Key::O},
        {"S", Key::S},
        {"W", Key::W},
        {"Left", Key::Left},
        {"Right", Key::Right},
        {"Up", Key::Up},
        {"Down", Key::Down},
        {"Space", Key::Space},
        {"Escape", Key::Escape},
        {"Return", Key::Return},
        {"Tab", Key::Tab},
        {"Shift+Tab", Key::BackTab},
        {"Action1", Key::Action1},
        {"Action2", Key::Action2},
        {"Action3", Key::Action3},
        {"Action4", Key::Action4},
    };
    for (auto& [n, k] : names)
        if (n == name) return k;
    // Names match exactly, case included, so "space" ends here. Callers must check for Key::Count
    // before using the result as an index.
    return Key::Count;
}

void Joystick::SetState(bool touched, Vec2 axes, bool byPointer) {
    _touched = touched;
    _byPointer = touched && byPointer;
    float len = axes.Length();
    if (len > 1.0f) axes = axes / len;  // the stick's vector is never longer than 1
    // `len` is still the length before shortening. Axes (3, 4) have length 5 and become (0.6,
    // 0.8); a push shorter than deadZone becomes zero, though the stick still counts as touched.
    if (!touched || len < deadZone) axes = {};
    _axes = {Clamp(axes.x, -1, 1), Clamp(axes.y, -1, 1)};
}

Joystick* Joystick::Active() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetScene().FindFirstObjectOfType<Joystick>();
}

void Joystick::Describe(Fields<Joystick>& f) {
    f.Field("radius", &Joystick::radius)
        .Field("deadZone", &Joystick::deadZone)
        .Field("baseColor", &Joystick::baseColor)
        .Field("knobColor", &Joystick::knobColor);
}

}  // namespace snoot
