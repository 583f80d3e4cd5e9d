/*
 * Turns a skin's saved state into what a shop cell shows and does, and turns presses into changes
 * of that state. Initialize must come first: until it has stored the skin and the shop controller,
 * Refresh does nothing. A purchase or selection goes to the shop controller, which raises
 * OnSkinSelect, and every subscribed cell then reads its state again and rebinds its buttons. That
 * is why no press handler here redraws its own cell.
 */
#include "game/skins/skins_cell_controller.h"

#include "game/level/button_binding.h"
#include "game/level/global_sound_manager.h"
#include "game/save/coins_manager.h"
#include "game/save/saves_controller.h"
#include "game/skins/skins_shop_controller.h"

namespace Skins {

using Level::ItemState;

// Call once per cell: a second call would add a second link, and each event would then redraw the
// cell twice. Only the address of the skin is kept, so the asset must outlive the cell.
void SkinsCellController::Initialize(const SkinsSO& skinsSo) {
    _skinsSo = &skinsSo;
    WearSkin(skin.Get(), skinsSo.SkinName);
    _skinsShopController = SkinsShopController::Instance();
    Refresh();
    // The event outlives nothing it should not: the handler checks the cell is still alive, and the link
    // ends with the cell.
    snoot::Ref<SkinsCellController> self(this);
    _selectLinks.push_back(_skinsShopController->OnSkinSelect.Subscribe([self] {
        if (self) self->Refresh();
    }));
}

void SkinsCellController::Refresh() {
    if (_skinsSo && _skinsShopController) ActivateCell(_skinsShopController->InitializeItem(*_skinsSo));
}

void SkinsCellController::OffAllButtons() {
    Level::HideButton(button);
    Level::HideButton(adButton);
}

void SkinsCellController::ActivateCell(ItemState state) {
    // Starting from hidden buttons lets each case show just what it needs; otherwise a cell going
    // from Close to BuyingForAd would keep its main button beside the advert one.
    OffAllButtons();
    auto setPicture = [this](const snoot::AssetRef<snoot::Picture>& picture) {
        if (!button) return;
        if (auto* image = button->GetGameObject().GetComponent<snoot::UiImage>()) image->sprite = picture;
    };
    auto setText = [this](std::string t) {
        if (text) text->SetText(std::move(t));
    };
    switch (state) {
        case ItemState::Close:
            Level::ShowButton(button, snoot::Bind<&SkinsCellController::BuyCell>(this));
            setPicture(closeSprite);
            setText(std::to_string(_skinsSo ? _skinsSo->Price : 0));
            break;
        case ItemState::Buying:
            Level::ShowButton(button, snoot::Bind<&SkinsCellController::SelectCell>(this));
            setPicture(openSprite);
            setText(GetTranslateUse());
            break;
        case ItemState::Selected:
            // The empty handler leaves the button visible as a mark, with nothing to run on a
            // press.
            Level::ShowButton(button, {});
            setPicture(selectSprite);
            setText(GetTranslateUsed());
            break;
        case ItemState::BuyingForAd:
            Level::ShowButton(adButton, snoot::Bind<&SkinsCellController::BuyReward>(this));
            break;
        default:
            break;  // a state this game does not know: both buttons stay hidden
    }
}

void SkinsCellController::BuyCell() {
    if (!_skinsSo) return;
    // BuyItem does not check coins, so it must stay behind this test. With a Price of 300 and 200
    // coins, only the click sound below is reached.
    if (Level::CoinsManager::Instance()->TryRemoveMoney(_skinsSo->Price)) {
        _skinsShopController->BuyItem(_skinsSo->uniqId);
        // Kept at once: the coins are gone, and a game killed before the next autosave must not lose what
        // they bought.
        Level::SavesController::Instance()->OnValueChange();
        Level::PlayPurchase();
    } else {
        Level::PlayClick();  // too few coins: the press is still heard
    }
}

void SkinsCellController::SelectCell() {
    Level::PlayClick();
    // Unlike a purchase, a changed choice is not written here and waits for the record's next
    // save.
    if (_skinsSo) _skinsShopController->SelectItem(_skinsSo->uniqId);
}

void SkinsCellController::BuyReward() {
    Reward(0);
}

// The argument is ignored, and the wallet is not touched, whatever the skin's Price.
void SkinsCellController::Reward(int) {
    if (!_skinsSo) return;
    _skinsShopController->BuyItem(_skinsSo->uniqId);
    Level::SavesController::Instance()->OnValueChange();
    Level::PlayPurchase();
}

void SkinsCellController::Describe(snoot::Fields<SkinsCellController>& f) {
    f.Field("button", &SkinsCellController::button, snoot::Required)
        .Field("adButton", &SkinsCellController::adButton, snoot::Required)
        .Field("text", &SkinsCellController::text, snoot::Required)
        .Field("skin", &SkinsCellController::skin)
        .Field("closeSprite", &SkinsCellController::closeSprite)
        .Field("openSprite", &SkinsCellController::openSprite)
        .Field("selectSprite", &SkinsCellController::selectSprite);
}

}  // namespace Skins
