// DecorCell: one cell of the decor menu — the item's icon and the one button that fits its state and way of
// purchase: buy for coins (DecorBuyButton, with the price), the advert button (DecorAdButton) of a Reward
// item, "choose" (DecorChoseButton) for an owned item, or the passive mark of the item on show. An item not
// owned shows the lock overlay; an InApp item cannot be had in this game and shows its "unavailable" label.
//
// Initialize binds the cell once (the menu calls it right after making the cell), draws it, starts its pop
// animation and subscribes it to DecorShopController::OnCellSelected, so every purchase and choice redraws
// every live cell. A destroyed cell runs OffAllButtons and no longer reacts. A purchase pays through the
// wallet first; too few coins changes nothing. There are no adverts in this game: the advert button grants
// the item at once.
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/delegate.h>
#include <snoot/math.h>
#include <snoot/picture_fwd.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

#include "game/decor/decor_group_so.h"
#include "game/decor/decor_so.h"
#include "game/save/item_state.h"

namespace Decor {

class DecorShopController;

class DecorCell final : public snoot::Component {
    SNOOT_COMPONENT("Decor.DecorCell")
  public:
    snoot::Ref<snoot::UiImage> image;
    snoot::Ref<snoot::UiButton> selectButton;
    snoot::Ref<snoot::UiButton> buyButton;
    snoot::Ref<snoot::UiButton> adButton;
    snoot::Ref<snoot::UiButton> inAppButton;
    snoot::Ref<snoot::UiText> inAppButtonText;
    snoot::Ref<snoot::UiText> buyButtonText;
    snoot::Ref<snoot::UiButton> choseButton;
    snoot::Ref<snoot::GameObject> closeImage;
    // Shown for an InApp item that is not owned: such purchases do not exist in this game.
    snoot::Ref<snoot::GameObject> unavailableLabel;
    float animTime = 0.1f;
    snoot::Vec3 doScale{1.15f, 1.15f, 1};
    snoot::Ref<snoot::UiImage> bgImage;
    snoot::AssetRef<snoot::Picture> choseBg;
    snoot::AssetRef<snoot::Picture> unChoseBg;

    void Initialize(const DecorGroupSo& groupSo, const DecorSo& decorSo);
    void UpdateCellState();
    void ActivateCell(Level::ItemState itemState);
    // Hides the lock overlay and every button, and removes every button's click handlers.
    void OffAllButtons();
    void BuyCoinsItem();
    void SelectItem();
    // The advert button: with no adverts in the game, it grants the item at once.
    void BuyADItem();
    void Reward(int id);
    void Buying();

    const DecorSo* Item() const { return _decorSo; }
    const DecorGroupSo* Group() const { return _groupSo; }

    static void Describe(snoot::Fields<DecorCell>& f);

  protected:
    void OnDestroy() override;

  private:
    const DecorSo* _decorSo = nullptr;
    const DecorGroupSo* _groupSo = nullptr;
    snoot::Ref<DecorShopController> _decorShopController;
    std::vector<snoot::ScopedConnection> _cellLinks;  // the shop's selection, heard while the cell lives
};

}  // namespace Decor
