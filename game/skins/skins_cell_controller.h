// SkinsCellController: one cell of the skins shop — a preview of the dog wearing the cell's skin and one main
// button whose look and action follow the skin's state: buy for the price (Close), "Use" (Buying), a passive
// "Used" mark (Selected); for a skin offered for an advert (BuyingForAd) only the advert button shows.
//
// Initialize binds the cell to its skin once (the shop menu calls it right after making the cell) and keeps
// the cell subscribed to SkinsShopController::OnSkinSelect for as long as the cell lives, so every purchase
// and selection redraws it. A purchase pays through the wallet first; too few coins changes nothing. There
// are no adverts in this game: the advert button grants the skin at once.
#pragma once

#include <string>
#include <vector>

#include <snoot/connection.h>
#include <snoot/delegate.h>
#include <snoot/picture_fwd.h>
#include <snoot/reflect.h>
#include <snoot/skeleton.h>
#include <snoot/ui.h>

#include "game/save/item_state.h"
#include "game/skins/skins_so.h"
#include "game/skins/wear_skin.h"

namespace Skins {

class SkinsShopController;

class SkinsCellController final : public snoot::Component {
    SNOOT_COMPONENT("Skins.SkinsCellController")
  public:
    snoot::Ref<snoot::UiButton> button;
    snoot::Ref<snoot::UiButton> adButton;
    snoot::Ref<snoot::UiText> text;
    snoot::Ref<snoot::SkeletonGraphic> skin;  // the preview
    snoot::AssetRef<snoot::Picture> closeSprite;
    snoot::AssetRef<snoot::Picture> openSprite;
    snoot::AssetRef<snoot::Picture> selectSprite;

    void Initialize(const SkinsSO& skinsSo);
    void ActivateCell(Level::ItemState state);
    // Removes every click handler from both buttons and hides both.
    void OffAllButtons();
    void BuyCell();
    void SelectCell();
    // The advert button: with no adverts in the game, it grants the skin at once.
    void BuyReward();
    void Reward(int obj);

    // Source texts: the label looks them up in the player's language when it is drawn.
    static std::string GetTranslateUse() { return snoot::N_("Use"); }
    static std::string GetTranslateUsed() { return snoot::N_("Used"); }

    const SkinsSO* Skin() const { return _skinsSo; }

    static void Describe(snoot::Fields<SkinsCellController>& f);

  protected:
  private:
    void Refresh();

    const SkinsSO* _skinsSo = nullptr;
    snoot::Ref<SkinsShopController> _skinsShopController;
    std::vector<snoot::ScopedConnection> _selectLinks;
};

}  // namespace Skins
