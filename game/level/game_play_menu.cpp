#include "game/level/game_play_menu.h"

#include <snoot/delegate.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/input.h>

#include "game/level/button_binding.h"
#include "game/level/global_sound_manager.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_help.h"
#include "game/level/level_restart.h"
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"

namespace Level {

void GamePlayMenu::Describe(snoot::Fields<GamePlayMenu>& f) {
    f.Field("tutorialHand", &GamePlayMenu::tutorialHand)
        .Field("helpButton", &GamePlayMenu::helpButton, snoot::Required)
        .Field("mainMenuButton", &GamePlayMenu::mainMenuButton)
        .Field("restartButton", &GamePlayMenu::restartButton)
        .Field("pauseMenu", &GamePlayMenu::pauseMenu);
}

snoot::Ref<snoot::UiButton> GamePlayMenu::HelpUiButton() const {
    // The help object is toggled as a whole, so its button component is looked up only for binding
    // the click.
    return helpButton ? helpButton->GetComponent<snoot::UiButton>() : nullptr;
}

void GamePlayMenu::Awake() {
    _links.push_back(BindClick(mainMenuButton, snoot::Bind<&GamePlayMenu::OnGoToMainMenuClick>(this)));
    _links.push_back(BindClick(HelpUiButton(), snoot::Bind<&GamePlayMenu::OnHelpClick>(this)));
    _links.push_back(BindClick(restartButton, snoot::Bind<&GamePlayMenu::OnRestartClick>(this)));
}

void GamePlayMenu::EnableState(bool state) {
    // Closes the pause panel before the screen goes, so that it is not still open at the next
    // showing.
    if (!state && pauseMenu) pauseMenu->Close();
    SetScreenShown(GetGameObject(), "GamePlayMenu", state);
    LevelGlobalStateController::Instance()->isGamePlay = state;
}

void GamePlayMenu::Update() {
    // A window sent to the background pauses the level, and the panel stays when the window comes back.
    const bool inBackground = GetEngine().InBackground();
    if (inBackground && !_wasInBackground && pauseMenu && !pauseMenu->IsOpen()) pauseMenu->Open();
    _wasInBackground = inBackground;
    if (!BackPressed(_backWasHeld) || !pauseMenu) return;
    if (pauseMenu->IsOpen())
        pauseMenu->OnResumeClick();
    else
        pauseMenu->Open();
}

void GamePlayMenu::OnEnable() {
    _backWasHeld = snoot::GetKey(snoot::Key::Escape);
    _wasInBackground = GetEngine().InBackground();
    // A level without a LevelHelp is a content error (the lookup names it); the help button then stays
    // hidden. A level whose arrow is always shown still offers the "?" for its ghost.
    snoot::Ref<LevelHelp> help = LevelHelp::Instance();
    helpButton->SetActive(help && help->HasHelpToAsk());
}

void GamePlayMenu::OnGoToMainMenuClick() {
    LeaveLevelForMainMenu();
}

void GamePlayMenu::OnRestartClick() {
    RestartCurrentLevel();
}

void GamePlayMenu::OnHelpClick() {
    GlobalSoundManager::Instance()->PlayClickSound();
    // Relies on OnEnable having hidden the button when the level has no LevelHelp, hence no null
    // check.
    LevelHelp::Instance()->EnableHelp();
}

void GamePlayMenu::TutorialState(bool isEnable) {
    if (tutorialHand) tutorialHand->SetActive(isEnable);
}

}  // namespace Level
