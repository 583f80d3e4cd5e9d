/*
 * Polls AssessWin on a timer while the screen is enabled and shows the prompt after enough lost
 * answers in a row. OnEnable and OnDisable both go through Hide, so each showing starts with zero
 * strikes.
 */
#include "game/mechanisms/stuck_watch.h"

#include <snoot/delegate.h>
#include <snoot/engine.h>
#include <snoot/services.h>

#include "game/level/button_binding.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_restart.h"
#include "game/mechanisms/win_outlook.h"

namespace Level {

void StuckWatch::Describe(snoot::Fields<StuckWatch>& f) {
    f.Field("prompt", &StuckWatch::prompt, snoot::Required)
        .Field("restartButton", &StuckWatch::restartButton);
}

void StuckWatch::Awake() {
    _links.push_back(BindClick(restartButton, snoot::Delegate<void()>([] { RestartCurrentLevel(); })));
}

void StuckWatch::OnEnable() {
    Hide();
    // The timer holds a reference rather than this, so a tick after the component is gone does
    // nothing.
    snoot::Ref<StuckWatch> self(this);
    _timer = GetEngine().GetTimers().Every(
        snoot::Seconds(kCheckSeconds),
        [self] {
            if (StuckWatch* w = self.Get()) w->Check();
        },
        &GetGameObject());
}

void StuckWatch::OnDisable() {
    _timer.Dispose();
    Hide();
}

void StuckWatch::Hide() {
    _strikes = 0;
    if (prompt) prompt->SetActive(false);
}

void StuckWatch::Check() {
    // Once the prompt is up the checks stop, which keeps the "stuck" event to one per showing.
    if (IsShown()) return;
    LevelGlobalStateController* state = LevelGlobalStateController::Instance().Get();
    // A level that has ended (or none yet) is not stuck: its end screen is on its way.
    if (!state || !state->isGamePlay || !state->IsArmed()) {
        _strikes = 0;
        return;
    }
    WinOutlook outlook = AssessWin(GetEngine().GetScene());
    // One hopeful answer resets the count: lost, possible, lost gives 1, 0, 1 and no prompt.
    _strikes = outlook.possible ? 0 : _strikes + 1;
    if (_strikes < kStrikes) return;
    if (prompt) prompt->SetActive(true);
    snoot::EmitEvent("stuck", {{"reason", outlook.reason}});
}

}  // namespace Level
