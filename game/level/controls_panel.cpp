/*
 * Lets the player give an action a new input by pressing its row. Remap starts a capture in the
 * input system and remembers the action in _waiting; Update polls until the capture ends, then
 * tries the result on the controls and stores them only if they changed. Refresh writes the row
 * labels from _waiting and the stored controls. Restoring the defaults and disabling the panel
 * both drop a pending capture through StopWaiting.
 */
#include "game/level/controls_panel.h"

#include <string>

#include <snoot/delegate.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/input_system.h>
#include <snoot/translation.h>

#include "game/level/button_binding.h"
#include "game/level/global_sound_manager.h"
#include "game/level/player_settings.h"

namespace Level {

void ControlsPanel::Describe(snoot::Fields<ControlsPanel>& f) {
    f.Field("rows", &ControlsPanel::rows)
        .Field("defaultsButton", &ControlsPanel::defaultsButton)
        .Field("closeButton", &ControlsPanel::closeButton);
}

void ControlsPanel::Awake() {
    // A row's index is its action, so an empty slot is skipped and not closed up, and rows beyond
    // the last action get no handler.
    for (size_t i = 0; i < rows.size() && i < kControlActions; ++i) {
        if (!rows[i]) continue;
        const auto action = static_cast<ControlAction>(i);
        _links.push_back(rows[i]->onClick.Subscribe([this, action] { Remap(action); }));
    }
    _links.push_back(BindClick(defaultsButton, snoot::Bind<&ControlsPanel::OnDefaults>(this)));
    _links.push_back(BindClick(closeButton, snoot::Bind<&ControlsPanel::OnClose>(this)));
}

void ControlsPanel::Remap(ControlAction action) {
    PlayClick();
    auto* input = GetEngine().GetSystem<snoot::InputSystem>();
    if (!input || action == ControlAction::Count) return;
    input->BeginCapture();
    _waiting = action;
    Refresh();
}

void ControlsPanel::StopWaiting() {
    // The capture is cancelled only while this panel is waiting, so one begun elsewhere is left
    // alone.
    if (auto* input = GetEngine().GetSystem<snoot::InputSystem>(); input && _waiting) input->CancelCapture();
    _waiting.reset();
}

void ControlsPanel::Update() {
    if (!_waiting) return;
    auto* input = GetEngine().GetSystem<snoot::InputSystem>();
    if (!input || input->IsCapturing()) return;
    const ControlAction action = *_waiting;
    // Cleared before Refresh runs, so the row loses its waiting text even when nothing was
    // captured or the input was refused.
    _waiting.reset();
    const auto got = input->Captured();
    if (got && PlayerSettings::InstanceIsNotNull()) {
        // The input is tried on a local copy, which is handed back only on success. A scancode of
        // zero or more marks a key, a negative one a pad button.
        Controls controls = PlayerSettings::Instance()->GetControls();
        // Escape and B are the way out of waiting; everything else the controls refuse changes nothing.
        const bool changed = got->scancode >= 0 ? got->scancode != snoot::Scancode::Escape &&
                                                      controls.AssignKey(action, got->scancode)
                                                : controls.AssignButton(action, got->button);
        if (changed) PlayerSettings::Instance()->SetControls(controls);
    }
    Refresh();
}

void ControlsPanel::Refresh() {
    const Controls controls = PlayerSettings::InstanceIsNotNull() ? PlayerSettings::Instance()->GetControls()
                                                                  : Controls::Defaults();
    for (size_t i = 0; i < rows.size() && i < kControlActions; ++i) {
        if (!rows[i]) continue;
        auto* label = rows[i]->GetGameObject().GetComponent<snoot::UiText>();
        if (!label) continue;
        const auto action = static_cast<ControlAction>(i);
        const ControlInput& in = controls.Of(action);
        // The action's name in the language shown; keys and buttons by their names on the board and pad.
        const std::string name = GetEngine().Texts().Translate(ControlActionLabel(action));
        // An empty _waiting equals no action, so every row then shows its key and button.
        if (_waiting == action)
            label->SetText(snoot::N_("{0}: WAITING..."), {name});  // the help line says what to press
        else
            label->SetText(snoot::N_("{0}: {1} / {2}"), {name, snoot::ScancodeName(in.scancode),
                                                         std::string(snoot::PadButtonName(in.button))});
    }
}

void ControlsPanel::OnDefaults() {
    PlayClick();
    // The wait ends first, or the next captured input would still be assigned on top of the
    // restored defaults.
    StopWaiting();
    if (PlayerSettings::InstanceIsNotNull()) PlayerSettings::Instance()->SetControls(Controls::Defaults());
    Refresh();
}

void ControlsPanel::OnClose() {
    PlayClick();
    GetGameObject().SetActive(false);
}

void ControlsPanel::OnDisable() {
    StopWaiting();
}

}  // namespace Level
