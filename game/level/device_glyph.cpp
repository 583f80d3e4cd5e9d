/*
 * Each late update chooses the picture for the device used last and, when a label is set, writes
 * the action's key or pad button into it. Device and controls are read afresh each time, so a new
 * binding shows without any notification.
 */
#include "game/level/device_glyph.h"

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/input_system.h>

#include "game/level/player_settings.h"

namespace Level {

void DeviceGlyph::Describe(snoot::Fields<DeviceGlyph>& f) {
    f.Field("touch", &DeviceGlyph::touch)
        .Field("mouse", &DeviceGlyph::mouse)
        .Field("keys", &DeviceGlyph::keys)
        .Field("gamepad", &DeviceGlyph::gamepad)
        .Field("label", &DeviceGlyph::label)
        .Field("action", &DeviceGlyph::action);
}

void DeviceGlyph::LateUpdate() {
    auto* input = GetEngine().GetSystem<snoot::InputSystem>();
    // Without an input system touch is assumed, which also leaves the label empty.
    const snoot::InputDevice device = input ? input->LastDevice() : snoot::InputDevice::Touch;
    const snoot::AssetRef<snoot::Picture>* picture = &touch;
    if (device == snoot::InputDevice::Mouse) picture = &mouse;
    if (device == snoot::InputDevice::Keyboard) picture = &keys;
    if (device == snoot::InputDevice::Gamepad) picture = &gamepad;
    // A device that has no picture set keeps the image already showing.
    if (auto* image = GetGameObject().GetComponent<snoot::UiImage>(); image && *picture)
        image->sprite = *picture;
    if (!label) return;
    const Controls controls = PlayerSettings::InstanceIsNotNull() ? PlayerSettings::Instance()->GetControls()
                                                                  : Controls::Defaults();
    const ControlInput& in = controls.Of(action);
    std::string text;
    if (device == snoot::InputDevice::Keyboard) text = snoot::ScancodeName(in.scancode);
    if (device == snoot::InputDevice::Gamepad) text = std::string(snoot::PadButtonName(in.button));
    // Comparing first avoids setting the same text again every frame.
    if (label->text != text) label->SetText(text);
}

}  // namespace Level
