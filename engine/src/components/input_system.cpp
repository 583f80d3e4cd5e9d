#include <snoot/input_system.h>

#include <algorithm>
#include <cmath>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/ui_focus.h>

namespace snoot {

namespace {
// Depth-first in draw order; the last element hit is the top-most. A scroll area's children take presses
// only inside its rect, where they are drawn.
void Collect(GameObject& o, Vec2 at, GameObject*& hit) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* rect = o.GetComponent<UiRect>()) {
        bool takes = o.GetComponent<UiButton>() != nullptr;
        if (auto* img = o.GetComponent<UiImage>(); img && img->Enabled() && img->raycastTarget) takes = true;
        bool inside = rect->Contains(at);
        if (takes && inside) hit = &o;
        if (auto* sa = o.GetComponent<ScrollArea>(); sa && sa->Enabled() && !inside) return;
    }
    for (Transform* t : o.GetTransform().Children()) Collect(t->GetGameObject(), at, hit);
}
// A drag shorter than this is still a press of the button under it.
constexpr float kDragStart = 24;
// Pixels one wheel notch scrolls; pixels a second the keys and the stick scroll.
constexpr float kWheelStep = 140;
constexpr float kKeyScrollSpeed = 1400;

// The stick's share of a full push that moves the focus once.
constexpr float kPadFocusPush = 0.5f;

// The joystick takes the arrows and the stick while it is in play: active, the game not paused, and no panel
// over its area.
bool JoystickSteers(Engine& engine) {
    Joystick* j = Joystick::Active();
    if (!j || !j->IsActiveAndEnabled() || engine.IsPaused()) return false;
    auto* area = j->GetGameObject().GetComponent<UiRect>();
    if (!area) return true;
    GameObject* over = InputSystem::ElementAt(engine.GetScene(), (area->Min() + area->Max()) * 0.5f);
    return !over || over->GetTransform().IsChildOf(j->GetTransform());
}

// The scroll area a point lies in: the last active one in draw order whose rect holds it.
ScrollArea* AreaAt(Scene& scene, Vec2 at) {
    ScrollArea* found = nullptr;
    for (ScrollArea* a : scene.FindObjectsOfType<ScrollArea>()) {
        auto* r = a->GetGameObject().GetComponent<UiRect>();
        if (a->Enabled() && r && r->Contains(at)) found = a;
    }
    return found;
}
}  // namespace

void InputSystem::SetKey(Key key, bool held) {
    if (key == Key::Count) return;
    const auto k = static_cast<size_t>(key);
    if (held) {
        _keys[k] = true;
        _tapped[k] = true;
        _letGoLater[k] = _letGoNext[k] = false;
    } else if (_tapped[k]) {
        _letGoLater[k] = true;  // a tap between two frames: the next frame still sees it
    } else {
        _keys[k] = false;
    }
}

void InputSystem::SetScancode(int scancode, bool held) {
    if (scancode < 0 || scancode >= Scancode::Count) return;
    _lastDevice = InputDevice::Keyboard;
    auto& was = _scanHeld[static_cast<size_t>(scancode)];
    if (held && !was && _capturing) {
        _capturing = false;
        _captured = CapturedInput{scancode, PadButton::Count};
        return;  // it is not held: letting it go later changes nothing
    }
    if (was == held) return;
    was = held;
    UpdateBoundKeys(_bindings.KeysOf(scancode));
}

void InputSystem::SetPadButton(PadButton button, bool held) {
    if (button == PadButton::Count) return;
    _lastDevice = InputDevice::Gamepad;
    auto& was = _padHeld[static_cast<size_t>(button)];
    if (held && !was && _capturing) {
        _capturing = false;
        _captured = CapturedInput{-1, button};
        return;
    }
    if (was == held) return;
    was = held;
    UpdateBoundKeys(_bindings.KeysOf(button));
}

void InputSystem::UpdateBoundKeys(const std::vector<Key>& keys) {
    for (Key key : keys) {
        bool held = false;
        for (int sc : _bindings.Scancodes(key))
            held = held || (sc >= 0 && sc < Scancode::Count && _scanHeld[sc]);
        for (PadButton b : _bindings.Buttons(key)) held = held || _padHeld[static_cast<size_t>(b)];
        if (held != KeyHeld(key) || held) SetKey(key, held);
    }
}

void InputSystem::SetBindings(KeyBindings bindings) {
    _bindings = std::move(bindings);
    std::vector<Key> all;
    for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        if (!_bindings.Scancodes(key).empty() || !_bindings.Buttons(key).empty()) all.push_back(key);
    }
    UpdateBoundKeys(all);
}

void InputSystem::BeginCapture() {
    _capturing = true;
    _captured.reset();
}

void InputSystem::ReleaseAllKeys() {
    _keys.fill(false);
    _tapped.fill(false);
    _letGoLater.fill(false);
    _letGoNext.fill(false);
    _scanHeld.fill(false);
    _padHeld.fill(false);
}

bool InputSystem::WentDown(Key key) const {
    return _wentDown[static_cast<size_t>(key)];
}

GameObject* InputSystem::ElementAt(Scene& scene, Vec2 at) {
    std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    GameObject* hit = nullptr;
    for (Canvas* c : canvases)
        if (c->Enabled()) Collect(c->GetGameObject(), at, hit);
    return hit;
}

bool InputSystem::VisibleRect(const UiRect& rect, Vec2* min, Vec2* max) {
    Vec2 lo = rect.Min(), hi = rect.Max();
    Vec2 a{std::min(lo.x, hi.x), std::min(lo.y, hi.y)}, b{std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
    for (const Transform* t = rect.GetTransform().Parent(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        auto* area = o.GetComponent<ScrollArea>();
        auto* clip = o.GetComponent<UiRect>();
        if (!area || !area->Enabled() || !clip) continue;
        Vec2 clo = clip->Min(), chi = clip->Max();
        a = {std::max(a.x, std::min(clo.x, chi.x)), std::max(a.y, std::min(clo.y, chi.y))};
        b = {std::min(b.x, std::max(clo.x, chi.x)), std::min(b.y, std::max(clo.y, chi.y))};
    }
    if (min) *min = a;
    if (max) *max = b;
    return a.x < b.x && a.y < b.y;
}

UiButton* InputSystem::ButtonAt(Scene& scene, Vec2 at, bool* blocked) {
    GameObject* hit = ElementAt(scene, at);
    if (blocked) *blocked = hit != nullptr;
    if (!hit) return nullptr;
    UiButton* b = hit->GetComponentInParent<UiButton>();
    return b && b->IsActiveAndEnabled() ? b : nullptr;
}

void InputSystem::BeginFrame(Engine& engine, double dt) {
    Scene& scene = engine.GetScene();
    // Taps of the frame before were seen by it; they are let go now. This frame's taps wait for the next.
    for (size_t k = 0; k < _keys.size(); ++k) {
        if (_letGoNext[k]) _keys[k] = false;
        _letGoNext[k] = _letGoLater[k];
        _letGoLater[k] = false;
        _wentDown[k] = _tapped[k] || (_keys[k] && !_wasHeld[k]);
        _tapped[k] = false;
    }
    for (const PointerEvent& e : _events) {
        if (e.kind != Kind::Wheel) _pointer = e.at;  // a wheel turns where the pointer already is
        if (e.kind == Kind::Down || e.kind == Kind::Move) _focusShown = false;  // the pointer is in use
        switch (e.kind) {
            case Kind::Down: {
                _pointerDown = true;
                bool blocked = false;
                UiButton* b = ButtonAt(scene, e.at, &blocked);
                GameObject* hit = ElementAt(scene, e.at);
                ScrollArea* area = AreaAt(scene, e.at);
                // Only a press that lands on the area's own content may drag it (not a panel over it).
                bool onArea = area && hit && hit->GetTransform().IsChildOf(area->GetTransform());
                _dragArea = onArea ? area : nullptr;
                _dragFrom = e.at;
                _dragging = false;
                UiSlider* slider = hit && !b ? hit->GetComponentInParent<UiSlider>() : nullptr;
                if (slider && slider->interactable && slider->IsActiveAndEnabled()) {
                    _dragSlider = slider;
                    _dragArea.Reset();  // a drag across a slider sets it, never scrolls the list it is in
                    slider->SetDragged(true);
                    slider->SetValue(slider->ValueAt(e.at));
                } else if (b && b->interactable) {
                    _pressedButton = b;
                    b->SetPressed(true);
                } else if (!blocked || !b) {
                    // The floating joystick takes presses that land in its area and not on a button.
                    Joystick* j = Joystick::Active();
                    if (j && !b) {
                        auto* area = j->GetGameObject().GetComponent<UiRect>();
                        if (!area || area->Contains(e.at)) {
                            _dragJoystick = j;
                            j->SetCentre(e.at);
                        }
                    }
                }
                break;
            }
            case Kind::Move:
                if (UiSlider* s = _dragSlider.Get(); s && _pointerDown)
                    s->SetValue(s->ValueAt(e.at));
                else if (_pointerDown)
                    DragScroll(e.at);
                break;
            case Kind::Wheel:
                if (ScrollArea* a = AreaAt(scene, _pointer)) a->ScrollBy(-e.notches * kWheelStep);
                break;
            case Kind::Up: {
                if (_dragArea) DragScroll(e.at);
                _pointerDown = false;
                if (UiButton* pressed = _pressedButton.Get()) {
                    pressed->SetPressed(false);
                    if (ButtonAt(scene, e.at) == pressed) {
                        if (onPointerClick) onPointerClick(*pressed);
                        pressed->Click();
                    }
                }
                if (UiSlider* s = _dragSlider.Get()) {
                    s->SetValue(s->ValueAt(e.at));
                    s->SetDragged(false);
                }
                _dragSlider.Reset();
                _pressedButton.Reset();
                _dragJoystick.Reset();
                _dragArea.Reset();
                _dragging = false;
                break;
            }
        }
    }
    _events.clear();
    MoveFocusByKeys(engine);
    // Looked for once: setting the stick changes nothing in the scene.
    Joystick* joystick = Joystick::Active();
    UpdateJoystick(joystick);
    ScrollByKeys(scene, joystick, dt);
    _wasHeld = _keys;
    _padWas = _gamepad;
}

void InputSystem::SetFocus(UiButton* button) {
    if (UiButton* old = _focus.Get()) old->SetShowsFocus(false);
    _focus = button;
    if (button) {
        button->SetShowsFocus(_focusShown);
        if (_focusShown) ScrollIntoView(*button);
    }
}

void InputSystem::MoveFocusByKeys(Engine& engine) {
    FocusMove way{};
    bool steered = false;
    auto take = [&](bool went, FocusMove w) {
        if (!went) return;
        way = w;
        steered = true;
    };
    for (auto [key, w] : {std::pair{Key::Left, FocusMove::Left}, std::pair{Key::Right, FocusMove::Right},
                          std::pair{Key::Up, FocusMove::Up}, std::pair{Key::Down, FocusMove::Down}})
        take(WentDown(key), w);
    auto pushed = [](float now, float before) { return now >= kPadFocusPush && before < kPadFocusPush; };
    take(pushed(_gamepad.x, _padWas.x), FocusMove::Right);
    take(pushed(-_gamepad.x, -_padWas.x), FocusMove::Left);
    take(pushed(_gamepad.y, _padWas.y), FocusMove::Up);
    take(pushed(-_gamepad.y, -_padWas.y), FocusMove::Down);
    // Whether the joystick takes them is asked only when there is a move to take: the question looks for
    // what lies over the joystick's area, a walk over every canvas.
    std::optional<FocusMove> move;
    if (steered && !JoystickSteers(engine)) move = way;
    if (WentDown(Key::Tab)) move = FocusMove::Next;
    if (WentDown(Key::BackTab)) move = FocusMove::Previous;
    const bool press = WentDown(Key::Return) || WentDown(Key::Space);
    const bool back = WentDown(Key::Escape);
    UiButton* focus = _focus.Get();
    if (focus) focus->SetShowsFocus(_focusShown);
    if (!move && !press && !back && !_focusShown) return;

    std::vector<UiButton*> buttons = FocusableButtons(engine.GetScene());
    const bool reachable = focus && std::find(buttons.begin(), buttons.end(), focus) != buttons.end();
    if (back) {
        if (UiButton* b = BackButton(buttons)) {
            // The key is used up: nothing else acts on this Escape (the gameplay screen would pause).
            _keys[static_cast<size_t>(Key::Escape)] = false;
            if (onPointerClick) onPointerClick(*b);
            b->Click();
            return;
        }
    }
    if (move || press) {
        const bool wasShown = _focusShown;
        _focusShown = true;
        if (!reachable)
            SetFocus(FirstFocus(buttons));  // the first key shows where the focus is
        else if (!wasShown)
            SetFocus(focus);
        else if (move)
            SetFocus(MoveFocus(buttons, focus, *move));
        else if (press) {
            if (onPointerClick) onPointerClick(*focus);
            focus->Click();
        }
        return;
    }
    // The focused button went away (its panel closed, a new screen came): the focus goes to the new
    // panel's first button, or nowhere while the player steers (until Tab asks for it).
    if (!reachable) SetFocus(JoystickSteers(engine) ? nullptr : FirstFocus(buttons));
}

void InputSystem::DragScroll(Vec2 at) {
    ScrollArea* area = _dragArea.Get();
    if (!area) return;
    if (!_dragging && std::fabs(at.y - _dragFrom.y) < kDragStart) return;
    if (!_dragging) {
        // The press becomes a drag: the button under it is let go without a click.
        _dragging = true;
        if (UiButton* pressed = _pressedButton.Get()) pressed->SetPressed(false);
        _pressedButton.Reset();
    }
    area->ScrollBy(at.y - _dragFrom.y);  // the content follows the pointer
    _dragFrom = at;
}

void InputSystem::ScrollByKeys(Scene& scene, Joystick* j, double dt) {
    // Keys and stick steer the nose while a joystick is in play; only menus scroll by them.
    if (j && j->IsActiveAndEnabled()) return;
    float dir = 0;
    // While the focus shows, the arrows move it and the list follows the focus.
    const bool arrowsScroll = !_focusShown;
    if ((arrowsScroll && KeyHeld(Key::Up)) || KeyHeld(Key::W)) dir -= 1;
    if ((arrowsScroll && KeyHeld(Key::Down)) || KeyHeld(Key::S)) dir += 1;
    dir -= _gamepad.y;
    if (dir == 0) return;
    std::vector<ScrollArea*> areas = scene.FindObjectsOfType<ScrollArea>();
    for (auto it = areas.rbegin(); it != areas.rend(); ++it)
        if ((*it)->Enabled()) {
            (*it)->ScrollBy(Clamp(dir, -1, 1) * kKeyScrollSpeed * static_cast<float>(dt));
            return;
        }
}

void InputSystem::UpdateJoystick(Joystick* j) {
    if (!j) return;
    if (_script) {
        j->SetState(true, *_script);
        return;
    }
    if (Joystick* drag = _dragJoystick.Get(); drag == j && _pointerDown) {
        j->SetState(true, (_pointer - j->Centre()) / (j->radius > 0 ? j->radius : 1), true);
        return;
    }
    // The physical keys that steer are those bound to the arrows' keys (WASD among them unless remapped).
    Vec2 keys{};
    if (KeyHeld(Key::Left)) keys.x -= 1;
    if (KeyHeld(Key::Right)) keys.x += 1;
    if (KeyHeld(Key::Up)) keys.y += 1;
    if (KeyHeld(Key::Down)) keys.y -= 1;
    // D is also a debug key; with I held it belongs to the debug combination, not the stick.
    if (KeyHeld(Key::I)) keys = {};
    if (keys.SqrLength() > 0) {
        j->SetState(true, keys.Normalized());
        return;
    }
    if (_gamepad.SqrLength() > 0) {
        j->SetState(true, _gamepad);
        return;
    }
    j->SetState(false, {});
}

}  // namespace snoot
