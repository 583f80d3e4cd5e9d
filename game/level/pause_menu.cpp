/*
 * Ties the pause panel's active state to the engine's pause. Open shows the panel and pauses;
 * Close only hides it and leaves the unpausing to OnDisable, so the buttons and an outside
 * deactivation share one path.
 */
#include "game/level/pause_menu.h"

#include <snoot/delegate.h>
#include <snoot/engine.h>
#include <snoot/input.h>
#include <snoot/services.h>

#include "game/level/button_binding.h"
#include "game/level/global_sound_manager.h"
#include "game/level/level_restart.h"

namespace Level {

// Turns a held key into a single press; the caller keeps wasHeld from one frame's call to the
// next. A key held for three frames gives true, false, false.
bool BackPressed(bool& wasHeld) {
    bool held = snoot::GetKey(snoot::Key::Escape);
    bool pressed = held && !wasHeld;
    wasHeld = held;
    return pressed;
}

void PauseMenu::Describe(snoot::Fields<PauseMenu>& f) {
    f.Field("resumeButton", &PauseMenu::resumeButton, snoot::Required)
        .Field("restartButton", &PauseMenu::restartButton, snoot::Required)
        .Field("homeButton", &PauseMenu::homeButton, snoot::Required);
}

void PauseMenu::Awake() {
    _links.push_back(BindClick(resumeButton, snoot::Bind<&PauseMenu::OnResumeClick>(this)));
    _links.push_back(BindClick(restartButton, snoot::Bind<&PauseMenu::OnRestartClick>(this)));
    _links.push_back(BindClick(homeButton, snoot::Bind<&PauseMenu::OnHomeClick>(this)));
}

void PauseMenu::Open() {
    // A second Open while the panel is up would emit another pause event.
    if (IsOpen()) return;
    GetGameObject().SetActive(true);
    GetEngine().SetPaused(true);
    snoot::EmitEvent("pause", {{"open", true}});
}

void PauseMenu::Close() {
    GetGameObject().SetActive(false);  // OnDisable starts the clock again
}

// A panel that goes away for any reason (closed, its screen hidden, the scene torn down) never leaves the
// game frozen.
void PauseMenu::OnDisable() {
    if (!GetEngine().IsPaused()) return;
    GetEngine().SetPaused(false);
    snoot::EmitEvent("pause", {{"open", false}});
}

void PauseMenu::OnResumeClick() {
    GlobalSoundManager::Instance()->PlayClickSound();
    Close();
}

void PauseMenu::OnRestartClick() {
    // Close comes first because the restarted level is spawned by a timer, and timers stand still
    // while the game is paused.
    Close();
    RestartCurrentLevel();
}

void PauseMenu::OnHomeClick() {
    Close();
    LeaveLevelForMainMenu();
}

}  // namespace Level
