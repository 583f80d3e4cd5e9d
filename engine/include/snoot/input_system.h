// The input system: keys held, pointer presses routed to the UI, scroll areas moved by drag, wheel, keys and
// gamepad, the keyboard and gamepad focus over the menus, and the joystick's state, sampled in step 1 of
// every frame. The window and the script runner feed it through the same calls.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <snoot/input.h>
#include <snoot/key_bindings.h>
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
    // The mouse wheel turned `notches` (positive: away from the player) where the pointer last was: the
    // scroll area under it shows earlier content for positive turns.
    void Wheel(float notches) { _events.push_back({Kind::Wheel, {}, notches}); }
    // A key that goes down and up again before the frame samples it still counts as held for that frame.
    void SetKey(Key key, bool held);
    void ReleaseAllKeys();
    // A physical key or pad button went down or up: the keys bound to it follow (a key stays held while any
    // of its inputs is). While a capture runs, the first input going down is taken by it instead.
    void SetScancode(int scancode, bool held);
    void SetPadButton(PadButton button, bool held);
    const KeyBindings& Bindings() const { return _bindings; }
    // Takes effect at once: every bound key follows the physical inputs held now.
    void SetBindings(KeyBindings bindings);

    // Waits for the next physical key or pad button to go down (for a control being remapped): that input
    // does nothing else, and Captured gives it until the next capture. A new capture forgets the last one.
    void BeginCapture();
    void CancelCapture() { _capturing = false; }
    bool IsCapturing() const { return _capturing; }
    struct CapturedInput {
        int scancode = -1;                    // -1: it was a pad button
        PadButton button = PadButton::Count;  // Count: it was a key
    };
    std::optional<CapturedInput> Captured() const { return _captured; }

    // The device the player used last (the window says; scripts leave it as it is). Touch at start.
    InputDevice LastDevice() const { return _lastDevice; }
    void NoteDevice(InputDevice device) { _lastDevice = device; }
    // Gamepad left stick (already dead-zoned), zero when centred.
    void SetGamepadStick(Vec2 axes) { _gamepad = axes; }
    // A scripted stick overrides every other source while set.
    void SetScriptStick(std::optional<Vec2> axes) { _script = axes; }

    bool KeyHeld(Key key) const { return key != Key::Count && _keys[static_cast<size_t>(key)]; }

    // The top-most UI element under the point that takes pointer presses (a button or an image that
    // catches rays), or nullptr; children of a scroll area count only inside the area's rect.
    static GameObject* ElementAt(Scene& scene, Vec2 at);
    // The part of a rect that shows and takes presses: clipped by every scroll area it lies in. False when
    // none of it does.
    static bool VisibleRect(const UiRect& rect, Vec2* min, Vec2* max);
    // The button of that element (it or its nearest ancestor with one), or nullptr.
    static UiButton* ButtonAt(Scene& scene, Vec2 at, bool* blocked = nullptr);

    void BeginFrame(Engine& engine, double dt) override;

    // Called with every button a pointer press and release takes, just before its click runs (a recorder
    // of the player's input listens here).
    std::function<void(UiButton&)> onPointerClick;

    // The button holding the focus, or nullptr. The focus shows (a ring round it) from the first arrow,
    // Tab, Return or gamepad move until the pointer is used again.
    UiButton* FocusedButton() const { return _focus.Get(); }
    bool FocusShown() const { return _focusShown; }

  private:
    enum class Kind { Down, Move, Up, Wheel };
    struct PointerEvent {
        Kind kind;
        Vec2 at;
        float notches = 0;
    };
    // `j`: the scene's active joystick (Joystick::Active), or null.
    void UpdateJoystick(Joystick* j);
    // Menus scroll by a pointer drag, the wheel, the up and down keys and the gamepad's stick.
    void DragScroll(Vec2 at);
    void ScrollByKeys(Scene& scene, Joystick* j, double dt);
    bool WentDown(Key key) const;
    // Arrows (or the stick) move the focus unless they steer the joystick; Tab, Return and Escape always act.
    void MoveFocusByKeys(Engine& engine);
    void SetFocus(UiButton* button);

    void UpdateBoundKeys(const std::vector<Key>& keys);

    std::vector<PointerEvent> _events;
    KeyBindings _bindings = KeyBindings::Defaults();
    std::array<bool, Scancode::Count> _scanHeld{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> _padHeld{};
    bool _capturing = false;
    std::optional<CapturedInput> _captured;
    InputDevice _lastDevice = InputDevice::Touch;
    std::array<bool, static_cast<size_t>(Key::Count)> _keys{};
    std::array<bool, static_cast<size_t>(Key::Count)> _wasHeld{};     // at the previous frame's sampling
    std::array<bool, static_cast<size_t>(Key::Count)> _tapped{};      // went down since the last sampling
    std::array<bool, static_cast<size_t>(Key::Count)> _wentDown{};    // went down for this frame
    std::array<bool, static_cast<size_t>(Key::Count)> _letGoLater{};  // let go before it was sampled
    std::array<bool, static_cast<size_t>(Key::Count)> _letGoNext{};   // to let go at the next sampling
    Ref<UiButton> _focus;
    bool _focusShown = false;
    Vec2 _padWas{};  // the stick at the previous frame: a push past half way moves the focus once
    Vec2 _gamepad{};
    std::optional<Vec2> _script;
    Ref<UiButton> _pressedButton;
    Ref<Joystick> _dragJoystick;
    Ref<UiSlider> _dragSlider;  // the slider a press landed on; it follows the pointer until the release
    Ref<ScrollArea> _dragArea;  // the area a press landed in; it scrolls once the pointer moves far enough
    Vec2 _dragFrom{};
    bool _dragging = false;
    bool _pointerDown = false;
    Vec2 _pointer{};
};

}  // namespace snoot
