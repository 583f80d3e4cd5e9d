/*
 * Turns the result of a level into one of two panels and sends each button to the levels
 * controller. Awake binds the buttons; EndLevel picks the panel, and EnableState shows the screen
 * as a whole. Three of the four buttons end in ChangeLevel, and only restart calls RestartLevel.
 */
#include "game/level/end_game_canvas.h"

#include <snoot/delegate.h>
#include <snoot/services.h>

#include "game/level/button_binding.h"
#include "game/level/global_sound_manager.h"
#include "game/level/levels_controller.h"

namespace Level {

void EndGameCanvas::Describe(snoot::Fields<EndGameCanvas>& f) {
    f.Field("win", &EndGameCanvas::win, snoot::Required)
        .Field("lose", &EndGameCanvas::lose, snoot::Required)
        .Field("nextButton", &EndGameCanvas::nextButton)
        .Field("multiplieButton", &EndGameCanvas::multiplieButton)
        .Field("restartButton", &EndGameCanvas::restartButton)
        .Field("rewardSkipButton", &EndGameCanvas::rewardSkipButton);
}

void EndGameCanvas::Awake() {
    _links.push_back(BindClick(nextButton, snoot::Bind<&EndGameCanvas::ClickNext>(this)));
    _links.push_back(BindClick(multiplieButton, snoot::Bind<&EndGameCanvas::ClickMultiplie>(this)));
    _links.push_back(BindClick(restartButton, snoot::Bind<&EndGameCanvas::ClickRestart>(this)));
    _links.push_back(BindClick(rewardSkipButton, snoot::Bind<&EndGameCanvas::RewardSkipLevel>(this)));
}

void EndGameCanvas::EnableState(bool state) {
    SetScreenShown(GetGameObject(), "EndGameCanvas", state);
}

void EndGameCanvas::EndLevel(bool isWin) {
    snoot::PublisherKit::GameFinished(isWin, 0);
    // Both panels are set on each call, so the one left from an earlier result is switched off: a
    // loss after a win hides win and shows lose.
    win->SetActive(isWin);
    lose->SetActive(!isWin);
}

void EndGameCanvas::ClickNext() {
    // Calls the manager directly, without the presence check PlayClick makes, so the scene must
    // hold one.
    GlobalSoundManager::Instance()->PlayClickSound();
    LevelsController::Instance()->ChangeLevel();
}

void EndGameCanvas::ClickMultiplie() {
    ClickNext();
}

void EndGameCanvas::ClickRestart() {
    GlobalSoundManager::Instance()->PlayClickSound();
    LevelsController::Instance()->RestartLevel();
}

void EndGameCanvas::RewardSkipLevel() {
    ClickNext();
}

}  // namespace Level
