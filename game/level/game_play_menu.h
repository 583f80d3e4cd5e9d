// GamePlayMenu: the gameplay screen. Showing or hiding it also sets LevelGlobalStateController::isGamePlay,
// so the nose moves exactly while it is shown. Its main-menu button leaves the level, its help button shows
// the level's help line (hidden when the level's help is permanent).
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

#include "game/level/i_ui_canvas.h"

namespace Level {

class GamePlayMenu final : public snoot::Component, public IUiCanvas {
    SNOOT_COMPONENT("Level.GamePlayMenu")
  public:
    snoot::Ref<snoot::GameObject> tutorialHand;
    snoot::Ref<snoot::GameObject> helpButton;  // its UiButton answers OnHelpClick
    snoot::Ref<snoot::UiButton> mainMenuButton;

    void EnableState(bool state) override;
    void OnGoToMainMenuClick();
    void OnHelpClick();
    void TutorialState(bool isEnable);

    static void Describe(snoot::Fields<GamePlayMenu>& f);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
    snoot::Ref<snoot::UiButton> HelpUiButton() const;
};

}  // namespace Level
