// MainCanvas: the main menu. Play starts the level the progress points to, Levels opens the levels menu
// panel, Shop opens the shop panel; none of these plays the click sound. The panels sit over the menu.
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

#include "game/level/i_ui_canvas.h"

namespace Level {

class MainCanvas final : public snoot::Component, public IUiCanvas {
    SNOOT_COMPONENT("Level.MainCanvas")
  public:
    snoot::Ref<snoot::GameObject> levelsMenu;
    snoot::Ref<snoot::GameObject> decorMenu;
    snoot::Ref<snoot::GameObject> shopMenu;
    // The buttons whose clicks this screen answers.
    snoot::Ref<snoot::UiButton> playButton;
    snoot::Ref<snoot::UiButton> levelsButton;
    snoot::Ref<snoot::UiButton> shopButton;

    void EnableState(bool state) override;
    void PlayButtonClick();
    void LevelClick();
    void SetShopState(bool value);

    static void Describe(snoot::Fields<MainCanvas>& f);

  protected:
    void Awake() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
    void OpenShop();
};

}  // namespace Level
