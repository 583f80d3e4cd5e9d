// SkinsMenu: the skins shop window. Before its first frame it makes one cell per skin of the catalogue, in
// catalogue order, under `parent`, and binds each to its skin; the cells are made once and never rebuilt.
// Making a cell creates its skin's saved record, so the menu should start with the game (it may sit on an
// always-active object while `parent` is inside the hidden shop panel) for the bonus bar and the level's dog
// to find the records from the first level on.
//
// The close button (ShopCloseButton) hides the shop panel through the main menu's SetShopState(false).
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/delegate.h>
#include <snoot/reflect.h>
#include <snoot/template.h>
#include <snoot/ui.h>

#include "game/skins/skins_so_holder.h"

namespace Level {
class MainCanvas;
}

namespace Skins {

class SkinsMenu final : public snoot::Component {
    SNOOT_COMPONENT("Skins.SkinsMenu")
  public:
    const snoot::Template* cellTemplate = nullptr;
    snoot::AssetRef<SkinsSoHolder> soHolder;
    snoot::Ref<snoot::GameObject> parent;
    snoot::Ref<snoot::UiButton> closeButton;
    snoot::Ref<Level::MainCanvas> mainCanvas;

    const std::vector<snoot::Ref<snoot::GameObject>>& Cells() const { return _cells; }
    void CloseClick();

    static void Describe(snoot::Fields<SkinsMenu>& f);

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
    std::vector<snoot::Ref<snoot::GameObject>> _cells;
};

}  // namespace Skins
