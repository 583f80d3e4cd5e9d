#include "game/skins/skin_progress_bar.h"

#include <limits>

#include "game/save/item_state.h"
#include "game/save/number_format.h"
#include "game/save/saves_controller.h"
#include "game/skins/skins_shop_controller.h"

namespace Skins {

void SkinProgressBar::OnEnable() {
    _savesController = Level::SavesController::Instance();
    _skinsShopController = SkinsShopController::Instance();
    InitializeBonus();
}

void SkinProgressBar::TakeControllers() {
    // The reward window may reset a bar that has never been active.
    if (!_savesController) _savesController = Level::SavesController::Instance();
    if (!_skinsShopController) _skinsShopController = SkinsShopController::Instance();
}

void SkinProgressBar::InitializeBonus() {
    TakeControllers();
    int32_t& bonus = _savesController->BonusSkinId;
    if (bonus == 0 || _skinsShopController->GetItemState(bonus) != Level::ItemState::Close)
        bonus = _skinsShopController->GetRandomLockSkinId();
    if (bonus == -1) GetGameObject().SetActive(false);
    SetInfo();
}

void SkinProgressBar::SetInfo() {
    TakeControllers();
    WearSkin(skin.Get(), _skinsShopController->GetSkinForId(_savesController->BonusSkinId));
    int32_t& count = _savesController->LevelsForSkinUnlock;
    if (count < std::numeric_limits<int32_t>::max()) ++count;  // a hand-edited record may hold the largest
    float progress = static_cast<float>(count) / winsForActivateBonus;
    if (fillImage) fillImage->fillAmount = progress;
    if (procentageText) procentageText->SetShownText(Level::FormatSingleGeneral(progress * 100.0f) + "%");
    // Reaching or passing the threshold opens the window: a count saved past it (the game stopped while the
    // window was open) must not leave the bar stuck above 100% for good.
    if (static_cast<float>(count) >= winsForActivateBonus && rewardWindow) rewardWindow->SetActive(true);
}

void SkinProgressBar::ResetInfo() {
    TakeControllers();
    _savesController->LevelsForSkinUnlock = 0;
    InitializeBonus();
}

void SkinProgressBar::Describe(snoot::Fields<SkinProgressBar>& f) {
    f.Field("fillImage", &SkinProgressBar::fillImage)
        .Field("procentageText", &SkinProgressBar::procentageText)
        .Field("winsForActivateBonus", &SkinProgressBar::winsForActivateBonus)
        .Field("rewardWindow", &SkinProgressBar::rewardWindow)
        .Field("skin", &SkinProgressBar::skin);
}

}  // namespace Skins
