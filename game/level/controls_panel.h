// ControlsPanel: the settings' page of controls. One button a row, in the order of ControlAction, shows the
// action with its key and pad button; pressing it waits for the next key or pad button, which becomes that
// action's (Escape or a pad's B while waiting leaves the action as it was, and so does a key the menus keep,
// Return or Tab). Defaults puts every action back; its back button, Escape or B return to the settings.
// Every change is stored at once and steers from the next frame.
#pragma once

#include <optional>
#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

#include "game/level/controls.h"

namespace Level {

class ControlsPanel final : public snoot::Component {
    SNOOT_COMPONENT("Level.ControlsPanel")
  public:
    std::vector<snoot::Ref<snoot::UiButton>> rows;
    snoot::Ref<snoot::UiButton> defaultsButton;
    snoot::Ref<snoot::UiButton> closeButton;

    // Starts waiting for the action's new input.
    void Remap(ControlAction action);
    std::optional<ControlAction> Waiting() const { return _waiting; }
    void Refresh();

    static void Describe(snoot::Fields<ControlsPanel>& f);

  protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void Update() override;

  private:
    void OnDefaults();
    void OnClose();
    void StopWaiting();
    std::vector<snoot::ScopedConnection> _links;
    std::optional<ControlAction> _waiting;
};

}  // namespace Level
