/*
 * Fills the shop window with cells from the catalogue and handles its close button. Awake connects
 * the button and Start makes the cells, so closing still works when Start stops early for want of
 * a template, catalogue or parent.
 */
#include "game/skins/skins_menu.h"

#include <snoot/engine.h>
#include <snoot/log.h>

#include "game/level/global_sound_manager.h"
#include "game/level/main_canvas.h"
#include "game/skins/skins_cell_controller.h"

namespace Skins {

void SkinsMenu::Awake() {
    if (closeButton)
        _links.push_back(closeButton->onClick.Subscribe(snoot::Bind<&SkinsMenu::CloseClick>(this)));
}

void SkinsMenu::Start() {
    if (!cellTemplate || !soHolder || !parent) {
        snoot::LogError("SkinsMenu needs a cell template, a catalogue and a parent; no cells made", this);
        return;
    }
    for (const auto& so : soHolder->skinsSo) {
        // Empty catalogue entries get no cell, so a position in _cells can differ from the one in
        // the catalogue.
        if (!so) continue;
        snoot::GameObject* cell = GetEngine().GetScene().Instantiate(*cellTemplate, &parent->GetTransform());
        if (!cell) continue;
        if (auto* controller = cell->GetComponent<SkinsCellController>())
            controller->Initialize(*so);
        else
            snoot::LogError("The skin cell template carries no Skins.SkinsCellController", this);
        // A cell without the controller is still kept here, after the error is logged.
        _cells.emplace_back(cell);
    }
}

void SkinsMenu::CloseClick() {
    Level::PlayClick();
    if (mainCanvas) mainCanvas->SetShopState(false);
}

void SkinsMenu::Describe(snoot::Fields<SkinsMenu>& f) {
    f.Field("cellTemplate", &SkinsMenu::cellTemplate, snoot::Required)
        .Field("soHolder", &SkinsMenu::soHolder, snoot::Required)
        .Field("parent", &SkinsMenu::parent, snoot::Required)
        .Field("closeButton", &SkinsMenu::closeButton)
        .Field("mainCanvas", &SkinsMenu::mainCanvas);
}

}  // namespace Skins
