// DeviceGlyph: a picture that follows the device the player used last — a hand for touch, a mouse, keys or a
// gamepad — on the tutorial's guide and beside the hint button. With a label and an action it also names the
// action's key or pad button ("H", "X") while keys or a pad are in use, and says nothing otherwise.
#pragma once

#include <snoot/picture.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

#include "game/level/controls.h"

namespace Level {

class DeviceGlyph final : public snoot::Component {
    SNOOT_COMPONENT("Level.DeviceGlyph")
  public:
    snoot::AssetRef<snoot::Picture> touch;
    snoot::AssetRef<snoot::Picture> mouse;
    snoot::AssetRef<snoot::Picture> keys;
    snoot::AssetRef<snoot::Picture> gamepad;
    snoot::Ref<snoot::UiText> label;
    ControlAction action = ControlAction::Hint;

    static void Describe(snoot::Fields<DeviceGlyph>& f);

  protected:
    void LateUpdate() override;
};

}  // namespace Level

SNOOT_ENUM(Level::ControlAction, {"SteerLeft", Level::ControlAction::SteerLeft},
           {"SteerRight", Level::ControlAction::SteerRight}, {"SteerUp", Level::ControlAction::SteerUp},
           {"SteerDown", Level::ControlAction::SteerDown}, {"PauseBack", Level::ControlAction::PauseBack},
           {"Restart", Level::ControlAction::Restart}, {"Hint", Level::ControlAction::Hint});
