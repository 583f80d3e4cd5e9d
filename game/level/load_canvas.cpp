/*
 * Runs the loading screen's three ways out: a timer to the main menu, an immediate switch to it,
 * or a wait for the next spawned level. Load picks one and records it in _waiting, which tells
 * ShowProgress where the bar's value comes from.
 */
#include "game/level/load_canvas.h"

#include <algorithm>

#include <snoot/delegate.h>
#include <snoot/engine.h>

#include "game/core/connections.h"
#include "game/core/duration.h"
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"

namespace Level {

void LoadCanvas::Describe(snoot::Fields<LoadCanvas>& f) {
    f.Field("text", &LoadCanvas::text, snoot::Required)
        .Field("loadDelay", &LoadCanvas::loadDelay)
        .Field("loadingBar", &LoadCanvas::loadingBar);
}

void LoadCanvas::EnableState(bool state) {
    SetScreenShown(GetGameObject(), "LoadCanvas", state);
}

void LoadCanvas::Load(bool itsMainMenu, bool initializeLoad) {
    text->SetActive(!initializeLoad);
    _startedAt = GetEngine().GetTimers().Now();
    if (initializeLoad) {
        _waiting = Waiting::MainMenu;
        GetEngine().GetTimers().After(
            Core::Extensions::sec(loadDelay), [] { UiController::Instance()->MainMenuState(); },
            &GetGameObject());
    } else if (itsMainMenu) {
        _waiting = Waiting::Nothing;
        UiController::Instance()->MainMenuState();
    } else {
        _waiting = Waiting::Level;
        _spawnLinks.push_back(LevelsController::Instance()->OnLevelSpawned.Subscribe(
            snoot::Bind<&LoadCanvas::SetGameState>(this)));
    }
    // Sets the bar at once, so it does not keep the previous wait's value until the next Update.
    ShowProgress();
}

void LoadCanvas::SetGameState() {
    // Ends one registration per call, so a wait that has been answered does not react to later
    // spawns.
    Core::DisconnectLatest(_spawnLinks);
    UiController::Instance()->GameState();
}

void LoadCanvas::Update() {
    ShowProgress();
}

void LoadCanvas::ShowProgress() {
    if (!loadingBar) return;
    float progress = 0;
    if (_waiting == Waiting::MainMenu) {
        double elapsed = GetEngine().GetTimers().Now() - _startedAt;
        // A delay of 0 or less counts as finished, which avoids dividing by zero.
        progress = loadDelay > 0 ? static_cast<float>(elapsed / loadDelay) : 1.0f;
    } else if (_waiting == Waiting::Level) {
        progress = LevelsController::Instance()->SpawnProgress();
    }
    loadingBar->fillAmount = std::clamp(progress, 0.0f, 1.0f);
}

}  // namespace Level
