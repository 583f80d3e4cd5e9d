/*
 * Drives a small scene in which a click lifts a box back to where it started and counts the drops,
 * while the joystick moves a ball. Describe ties the fields to their names in the scene file,
 * Start remembers the box's position and subscribes to the button, and OnClick relies on both.
 */
#include "app/demo_components.h"

#include <string>

#include <snoot/input.h>
#include <snoot/physics.h>

namespace Demo {

void DemoController::Describe(snoot::Fields<DemoController>& f) {
    f.Field("button", &DemoController::button, snoot::Required)
        .Field("label", &DemoController::label, snoot::Required)
        .Field("box", &DemoController::box, snoot::Required)
        .Field("ball", &DemoController::ball, snoot::Required)
        .Field("clickSound", &DemoController::clickSound)
        .Field("ballSpeed", &DemoController::ballSpeed);
}

void DemoController::Start() {
    _boxStart = box->GetTransform().Position();
    button->onClick.Subscribe(snoot::Bind<&DemoController::OnClick>(this));
}

void DemoController::OnClick() {
    // Counted before the label is set, so the first click reads "Dropped 1 time".
    ++clicks;
    label->SetPluralText(snoot::NN_("Dropped {0} time", "Dropped {0} times"), clicks);
    // Put the box back up where it started; it falls again.
    box->GetTransform().SetPosition(_boxStart);
    // Without this the box would keep the speed of its last fall.
    if (auto* rb = box->GetComponent<snoot::Rigidbody>()) rb->SetVelocity({0, 0, 0});
    if (clickSound) clickSound->Play();
}

void DemoController::FixedUpdate() {
    snoot::Joystick* stick = snoot::Joystick::Active();
    if (!stick || !stick->IsTouched() || !ball) return;
    float dt = GetEngine().GetTime().deltaTime;
    snoot::Vec3 p = ball->GetTransform().Position();
    // Scaled by the step's length: half a push at speed 4 moves the ball 2 units a second.
    ball->GetTransform().SetPosition(
        {p.x + stick->Horizontal() * ballSpeed * dt, p.y + stick->Vertical() * ballSpeed * dt, p.z});
}

void RegisterDemoTypes(snoot::TypeRegistry& registry) {
    registry.RegisterComponent<DemoController>();
}

}  // namespace Demo
