// GamePlayMenu: the gameplay screen. Showing or hiding it also sets LevelGlobalStateController::isGamePlay,
// so the nose moves exactly while it is shown. Its main-menu button leaves the level, its help button shows
// the level's help line (hidden when the level's help is permanent), its restart button starts the level
// again (also in a replay), and Escape or a gamepad's Start opens and closes the pause panel (which also
// opens when the window goes to the background).
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

#include "game/level/i_ui_canvas.h"
#include "game/level/pause_menu.h"

namespace Level {

class GamePlayMenu final : public snoot::Component, public IUiCanvas {
    SNOOT_COMPONENT("Level.GamePlayMenu")
  public:
    snoot::Ref<snoot::GameObject> tutorialHand;
    snoot::Ref<snoot::GameObject> helpButton;  // its UiButton answers OnHelpClick
    snoot::Ref<snoot::UiButton> mainMenuButton;
    snoot::Ref<snoot::UiButton> restartButton;
    snoot::Ref<PauseMenu> pauseMenu;

    void EnableState(bool state) override;
    void OnGoToMainMenuClick();
    void OnHelpClick();
    void OnRestartClick();
    void TutorialState(bool isEnable);

    static void Describe(snoot::Fields<GamePlayMenu>& f);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
    snoot::Ref<snoot::UiButton> HelpUiButton() const;
    bool _backWasHeld = true;       // a key already held when the screen shows is not a press
    bool _wasInBackground = false;  // the window was out of focus at the previous frame
};

}  // namespace Level
