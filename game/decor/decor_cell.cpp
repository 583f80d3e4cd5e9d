/*
 * Draws one shop cell from its item's saved state and turns presses into purchases and choices.
 * The cell keeps no state of its own: each redraw asks the shop controller, clears every button
 * and shows what fits. A press that succeeds ends in SetDecorSelectState, whose OnCellSelected
 * brings control back to UpdateCellState, so no press handler redraws the cell itself. Initialize
 * must come first, as it supplies the item, the group and the controller.
 */
#include "game/decor/decor_cell.h"

#include <string>

#include <snoot/engine.h>

#include "game/decor/decor_shop_controller.h"
#include "game/level/button_binding.h"
#include "game/level/global_sound_manager.h"
#include "game/save/coins_manager.h"

namespace Decor {

using Level::ItemState;

namespace {
void SetActive(const snoot::Ref<snoot::GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

// Keeps the addresses of both assets, not copies, so they must outlive the cell.
void DecorCell::Initialize(const DecorGroupSo& groupSo, const DecorSo& decorSo) {
    _decorSo = &decorSo;
    _groupSo = &groupSo;
    _decorShopController = DecorShopController::Instance();
    snoot::Ref<DecorCell> self(this);
    _cellLinks.push_back(_decorShopController->OnCellSelected.Subscribe([self] {
        if (self) self->UpdateCellState();
    }));
    // The subscription reports later selections only, so the first drawing is done here.
    UpdateCellState();

    snoot::Tweens& tweens = GetEngine().GetTweens();
    snoot::Transform& t = GetTransform();
    // Each leg takes the full animTime: with the defaults, 0.1 s up to 1.15 and 0.1 s back to 1,
    // 0.2 s in all.
    float half = animTime;
    tweens.Scale(t, doScale, snoot::Seconds(half), this).OnComplete([self, half] {
        if (self)
            self->GetEngine().GetTweens().Scale(self->GetTransform(), {1, 1, 1}, snoot::Seconds(half),
                                                self.Get());
    });
}

void DecorCell::UpdateCellState() {
    if (_decorSo && _groupSo && _decorShopController)
        ActivateCell(_decorShopController->GetDecorInfo(_decorSo->uniqID, _groupSo->UniqId));
}

void DecorCell::OffAllButtons() {
    SetActive(closeImage, false);
    SetActive(unavailableLabel, false);
    Level::HideButton(selectButton);
    Level::HideButton(adButton);
    Level::HideButton(buyButton);
    Level::HideButton(choseButton);
    Level::HideButton(inAppButton);
}

void DecorCell::ActivateCell(ItemState itemState) {
    if (!image || !_decorSo) return;  // the cell has been destroyed
    image->sprite = _decorSo->Icon;
    if (bgImage) bgImage->sprite = unChoseBg;
    // ShowButton adds a handler without removing old ones. Without this reset, an unowned Coins
    // cell drawn three times would run BuyCoinsItem three times on one press.
    OffAllButtons();
    switch (itemState) {
        case ItemState::Close:
            SetActive(closeImage, true);
            if (_decorSo->BuyType == BuyType::Coins) {
                Level::ShowButton(buyButton, snoot::Bind<&DecorCell::BuyCoinsItem>(this));
                if (buyButtonText) buyButtonText->SetShownText(std::to_string(_decorSo->Price));
            } else if (_decorSo->BuyType == BuyType::Reward) {
                Level::ShowButton(adButton, snoot::Bind<&DecorCell::BuyADItem>(this));
            } else {
                SetActive(unavailableLabel, true);
            }
            break;
        case ItemState::Buying:
            Level::ShowButton(choseButton, snoot::Bind<&DecorCell::SelectItem>(this));
            break;
        case ItemState::Selected:
            // An empty delegate subscribes nothing, so pressing the mark of the selected item does
            // nothing.
            Level::ShowButton(selectButton, {});
            if (bgImage) bgImage->sprite = choseBg;
            break;
        default:
            break;  // BuyingForAd (never given to decorations) and unknown states: no button
    }
}

// Payment comes first, because Buying records the item as owned without checking the wallet.
void DecorCell::BuyCoinsItem() {
    if (!_decorSo) return;
    if (Level::CoinsManager::Instance()->TryRemoveMoney(_decorSo->Price)) {
        Buying();
        Level::PlayPurchase();
    } else {
        Level::PlayClick();  // too few coins: the press is still heard
    }
}

void DecorCell::SelectItem() {
    Level::PlayClick();
    if (_decorSo && _groupSo) _decorShopController->SetDecorSelectState(_decorSo->uniqID, _groupSo->UniqId);
}

void DecorCell::BuyADItem() {
    Reward(0);
}

void DecorCell::Reward(int) {
    Buying();
    Level::PlayPurchase();
}

// Obtaining an item also selects it: it goes straight to Selected and the group's former choice
// drops to Buying, which here means owned but not on show.
void DecorCell::Buying() {
    if (_decorSo && _groupSo) _decorShopController->SetDecorSelectState(_decorSo->uniqID, _groupSo->UniqId);
}

// The handlers are bound to this cell, so they must leave the buttons with it.
void DecorCell::OnDestroy() {
    OffAllButtons();
}

void DecorCell::Describe(snoot::Fields<DecorCell>& f) {
    f.Field("image", &DecorCell::image, snoot::Required)
        .Field("selectButton", &DecorCell::selectButton, snoot::Required)
        .Field("buyButton", &DecorCell::buyButton, snoot::Required)
        .Field("adButton", &DecorCell::adButton, snoot::Required)
        .Field("inAppButton", &DecorCell::inAppButton)
        .Field("inAppButtonText", &DecorCell::inAppButtonText)
        .Field("buyButtonText", &DecorCell::buyButtonText)
        .Field("choseButton", &DecorCell::choseButton, snoot::Required)
        .Field("closeImage", &DecorCell::closeImage)
        .Field("unavailableLabel", &DecorCell::unavailableLabel)
        .Field("animTime", &DecorCell::animTime)
        .Field("doScale", &DecorCell::doScale)
        .Field("bgImage", &DecorCell::bgImage)
        .Field("choseBg", &DecorCell::choseBg)
        .Field("unChoseBg", &DecorCell::unChoseBg);
}

}  // namespace Decor
