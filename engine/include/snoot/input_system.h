// The input system: keys held, pointer presses routed to the UI, and the joystick's state, sampled in step 1
// of every frame. The window and the script runner feed it through the same calls.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <snoot/input.h>
#include <snoot/object.h>
#include <snoot/system.h>
#include <snoot/ui.h>

namespace snoot {

class InputSystem final : public System {
  public:
    // Pointer in reference pixels (origin bottom-left, y up).
    void PointerDown(Vec2 at) { _events.push_back({Kind::Down, at}); }
    void PointerMove(Vec2 at) { _events.push_back({Kind::Move, at}); }
    void PointerUp(Vec2 at) { _events.push_back({Kind::Up, at}); }
    void SetKey(Key key, bool held) {
        if (key != Key::Count) _keys[static_cast<size_t>(key)] = held;
    }
    void ReleaseAllKeys() { _keys.fill(false); }
    // Gamepad left stick (already dead-zoned), zero when centred.
    void SetGamepadStick(Vec2 axes) { _gamepad = axes; }
    // A scripted stick overrides every other source while set.
    void SetScriptStick(std::optional<Vec2> axes) { _script = axes; }

    bool KeyHeld(Key key) const { return key != Key::Count && _keys[static_cast<size_t>(key)]; }

    // The top-most UI element under the point that takes pointer presses: its button, or nullptr.
    static UiButton* ButtonAt(Scene& scene, Vec2 at, bool* blocked = nullptr);

    void BeginFrame(Engine& engine, double dt) override;

    // Called with every button a pointer press and release takes, just before its click runs (a recorder
    // of the player's input listens here).
    std::function<void(UiButton&)> onPointerClick;

  private:
    enum class Kind { Down, Move, Up };
    struct PointerEvent {
        Kind kind;
        Vec2 at;
    };
    void UpdateJoystick(Engine& engine);

    std::vector<PointerEvent> _events;
    std::array<bool, static_cast<size_t>(Key::Count)> _keys{};
    Vec2 _gamepad{};
    std::optional<Vec2> _script;
    Ref<UiButton> _pressedButton;
    Ref<Joystick> _dragJoystick;
    bool _pointerDown = false;
    Vec2 _pointer{};
};

}  // namespace snoot
