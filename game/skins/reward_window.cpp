/*
 * Handles the two ways out of the bonus window, both acting on the BonusSkinId in the progress
 * record. Showing the window dresses the preview in that skin; either button then changes the
 * skin's state, has the bar reset and hides the window. The state change comes first, since the
 * bar draws a new bonus only once the old one is no longer Close.
 */
#include "game/skins/reward_window.h"

#include <snoot/delegate.h>

#include "game/level/global_sound_manager.h"
#include "game/save/item_state.h"
#include "game/save/saves_controller.h"
#include "game/skins/skin_progress_bar.h"
#include "game/skins/skins_shop_controller.h"

namespace Skins {

void RewardWindow::Awake() {
    if (rewardButton)
        _links.push_back(rewardButton->onClick.Subscribe(snoot::Bind<&RewardWindow::OnRewardClick>(this)));
    if (closeButton)
        _links.push_back(closeButton->onClick.Subscribe(snoot::Bind<&RewardWindow::OnCloseClick>(this)));
}

void RewardWindow::OnEnable() {
    WearSkin(skin.Get(),
             SkinsShopController::Instance()->GetSkinForId(Level::SavesController::Instance()->BonusSkinId));
}

void RewardWindow::OnRewardClick() {
    Level::PlayClick();
    Reward(0);
}

void RewardWindow::OnCloseClick() {
    Level::PlayClick();
    SkinsShopController::Instance()->SetItemState(Level::SavesController::Instance()->BonusSkinId,
                                                  Level::ItemState::BuyingForAd);
    if (skinProgressBar) skinProgressBar->ResetInfo();
    GetGameObject().SetActive(false);
}

void RewardWindow::Reward(int) {
    // BonusSkinId must be read before the reset: ResetInfo may replace it with the id of another
    // skin still Close, or with -1 when none is left.
    SkinsShopController::Instance()->BuyItem(Level::SavesController::Instance()->BonusSkinId);
    if (skinProgressBar) skinProgressBar->ResetInfo();
    Level::SavesController::Instance()->OnValueChange();  // with the bar's count started again
    GetGameObject().SetActive(false);
}

void RewardWindow::Describe(snoot::Fields<RewardWindow>& f) {
    f.Field("skinProgressBar", &RewardWindow::skinProgressBar, snoot::Required)
        .Field("skin", &RewardWindow::skin)
        .Field("rewardButton", &RewardWindow::rewardButton)
        .Field("closeButton", &RewardWindow::closeButton);
}

}  // namespace Skins
