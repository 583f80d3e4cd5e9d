/*
 * Switches between the game's screens by hiding all five and then enabling one. Loading, menu,
 * gameplay and congratulations switch at once, while the end screen waits on a timer. The first
 * state is set in Awake, so the screen references must be filled in by then.
 */
#include "game/level/ui_controller.h"

#include <snoot/engine.h>

#include "game/core/duration.h"
#include "game/level/congrats_canvas.h"
#include "game/level/end_game_canvas.h"
#include "game/level/game_play_menu.h"
#include "game/level/global_sound_manager.h"
#include "game/level/load_canvas.h"
#include "game/level/main_canvas.h"

namespace Level {

void UiController::Describe(snoot::Fields<UiController>& f) {
    f.Field("gamePlayMenu", &UiController::gamePlayMenu, snoot::Required)
        .Field("endGameCanvas", &UiController::endGameCanvas, snoot::Required)
        .Field("loadCanvas", &UiController::loadCanvas, snoot::Required)
        .Field("congratsCanvas", &UiController::congratsCanvas, snoot::Required)
        .Field("mainCanvas", &UiController::mainCanvas, snoot::Required)
        .Field("delayEndGame", &UiController::delayEndGame);
}

void UiController::Awake() {
    LoadState(true, true);
}

void UiController::DisableAllCanvases() {
    // None of the five references is checked, here or in the switches, so all of them must be set.
    endGameCanvas->EnableState(false);
    gamePlayMenu->EnableState(false);
    loadCanvas->EnableState(false);
    congratsCanvas->EnableState(false);
    mainCanvas->EnableState(false);
}

void UiController::MainMenuState() {
    DisableAllCanvases();
    mainCanvas->EnableState(true);
}

void UiController::GameState() {
    DisableAllCanvases();
    gamePlayMenu->EnableState(true);
}

void UiController::CongratsState() {
    DisableAllCanvases();
    congratsCanvas->EnableState(true);
}

void UiController::LoadState(bool itsMainMenu, bool initializeLoad) {
    DisableAllCanvases();
    loadCanvas->EnableState(true);
    // Load comes after the enabling, so the loading screen is already on when it gets its two
    // flags.
    loadCanvas->Load(itsMainMenu, initializeLoad);
}

void UiController::EndGameState(bool isWin) {
    // Nothing is hidden yet: the current screen stays up for delayEndGame seconds and the switch
    // happens inside the callback. The other state methods leave this timer running, so a caller
    // leaving the level has to call CancelEndGame, or the end screen will replace whatever is
    // shown by then.
    _endGameTimer = GetEngine().GetTimers().After(
        Core::Extensions::sec(delayEndGame),
        [this, isWin] {
            DisableAllCanvases();
            GlobalSoundManager::Instance()->PlayEndSound(isWin);
            // The result is handed over before the screen is enabled, so EndLevel has run by the
            // time it shows.
            endGameCanvas->EndLevel(isWin);
            endGameCanvas->EnableState(true);
        },
        &GetGameObject());
}

void UiController::CancelEndGame() {
    _endGameTimer.Dispose();
}

}  // namespace Level
