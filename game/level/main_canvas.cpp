/*
 * Answers the main menu's buttons: Awake ties three of them to handlers, and each handler calls
 * PlayClick before it acts. Play passes control to LevelsController, while the other two switch on
 * a panel and leave this screen as it is.
 */
#include "game/level/main_canvas.h"

#include <snoot/delegate.h>

#include "game/level/button_binding.h"
#include "game/level/global_sound_manager.h"
#include "game/level/levels_controller.h"

namespace Level {

void MainCanvas::Describe(snoot::Fields<MainCanvas>& f) {
    f.Field("levelsMenu", &MainCanvas::levelsMenu, snoot::Required)
        .Field("decorMenu", &MainCanvas::decorMenu)
        .Field("shopMenu", &MainCanvas::shopMenu)
        .Field("playButton", &MainCanvas::playButton)
        .Field("levelsButton", &MainCanvas::levelsButton)
        .Field("shopButton", &MainCanvas::shopButton);
}

void MainCanvas::Awake() {
    _links.push_back(BindClick(playButton, snoot::Bind<&MainCanvas::PlayButtonClick>(this)));
    _links.push_back(BindClick(levelsButton, snoot::Bind<&MainCanvas::LevelClick>(this)));
    _links.push_back(BindClick(shopButton, snoot::Bind<&MainCanvas::OpenShop>(this)));
}

void MainCanvas::EnableState(bool state) {
    SetScreenShown(GetGameObject(), "MainCanvas", state);
}

void MainCanvas::PlayButtonClick() {
    PlayClick();
    // Once CurrentLevel lies past the last level, this leads to the congratulations screen instead
    // of a spawn.
    LevelsController::Instance()->LoadLastLevel();
}

void MainCanvas::LevelClick() {
    PlayClick();
    levelsMenu->SetActive(true);
}

void MainCanvas::OpenShop() {
    PlayClick();
    SetShopState(true);
}

void MainCanvas::SetShopState(bool value) {
    // shopMenu is not a required field, so it may be unset.
    if (shopMenu) shopMenu->SetActive(value);
}

}  // namespace Level
