/*
 * Copies the selected decoration's picture onto a UI image, a sprite or both, each time the view
 * is enabled and each time the shop reports a selection.
 */
#include "game/decor/decor_view_controller.h"

#include <snoot/delegate.h>

#include "game/decor/decor_shop_controller.h"

namespace Decor {

void DecorViewController::OnEnable() {
    _link = DecorShopController::Instance()->OnCellSelected.Subscribe(
        snoot::Bind<&DecorViewController::UpdateView>(this));
    // Selections made while the view was inactive did not reach it, so it has to catch up here.
    UpdateView();
}

void DecorViewController::OnDisable() {
    _link.Disconnect();
}

void DecorViewController::UpdateView() {
    _currentDecor =
        _decorGroupSo ? DecorShopController::Instance()->GetActiveDecorSoInGroup(*_decorGroupSo) : nullptr;
    if (!_currentDecor) return;
    if (image) image->sprite = _currentDecor->DecorSprite;
    if (sprite) sprite->sprite = _currentDecor->DecorSprite;
}

void DecorViewController::Describe(snoot::Fields<DecorViewController>& f) {
    f.Field("_decorGroupSo", &DecorViewController::_decorGroupSo, snoot::Required)
        .Field("image", &DecorViewController::image)
        .Field("sprite", &DecorViewController::sprite);
}

}  // namespace Decor
