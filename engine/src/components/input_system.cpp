#include <snoot/input_system.h>

#include <snoot/engine.h>
#include <snoot/game_object.h>

namespace snoot {

namespace {
struct Hit {
    GameObject* object = nullptr;
};

// Depth-first in draw order; the last element hit is the top-most.
void Collect(GameObject& o, Vec2 at, Hit& hit) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* rect = o.GetComponent<UiRect>()) {
        bool takes = o.GetComponent<UiButton>() != nullptr;
        if (auto* img = o.GetComponent<UiImage>(); img && img->Enabled() && img->raycastTarget) takes = true;
        if (takes && rect->Contains(at)) hit.object = &o;
    }
    for (Transform* t : o.GetTransform().Children()) Collect(t->GetGameObject(), at, hit);
}
}  // namespace

UiButton* InputSystem::ButtonAt(Scene& scene, Vec2 at, bool* blocked) {
    std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Hit hit;
    for (Canvas* c : canvases) Collect(c->GetGameObject(), at, hit);
    if (blocked) *blocked = hit.object != nullptr;
    if (!hit.object) return nullptr;
    UiButton* b = hit.object->GetComponentInParent<UiButton>();
    return b && b->IsActiveAndEnabled() ? b : nullptr;
}

void InputSystem::BeginFrame(Engine& engine, double) {
    Scene& scene = engine.GetScene();
    for (const PointerEvent& e : _events) {
        _pointer = e.at;
        switch (e.kind) {
            case Kind::Down: {
                _pointerDown = true;
                bool blocked = false;
                UiButton* b = ButtonAt(scene, e.at, &blocked);
                if (b && b->interactable) {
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
                break;
            case Kind::Up: {
                _pointerDown = false;
                if (UiButton* pressed = _pressedButton.Get()) {
                    pressed->SetPressed(false);
                    if (ButtonAt(scene, e.at) == pressed) {
                        if (onPointerClick) onPointerClick(*pressed);
                        pressed->Click();
                    }
                }
                _pressedButton.Reset();
                _dragJoystick.Reset();
                break;
            }
        }
    }
    _events.clear();
    UpdateJoystick(engine);
}

void InputSystem::UpdateJoystick(Engine&) {
    Joystick* j = Joystick::Active();
    if (!j) return;
    if (_script) {
        j->SetState(true, *_script);
        return;
    }
    if (Joystick* drag = _dragJoystick.Get(); drag == j && _pointerDown) {
        j->SetState(true, (_pointer - j->Centre()) / (j->radius > 0 ? j->radius : 1), true);
        return;
    }
    Vec2 keys{};
    if (KeyHeld(Key::Left) || KeyHeld(Key::A)) keys.x -= 1;
    if (KeyHeld(Key::Right) || KeyHeld(Key::D)) keys.x += 1;
    if (KeyHeld(Key::Up) || KeyHeld(Key::W)) keys.y += 1;
    if (KeyHeld(Key::Down) || KeyHeld(Key::S)) keys.y -= 1;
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
