/*
 * Connects a panel button to the menu of its group. Awake binds the click once, while OnEnable
 * works the icon out afresh each time. Click hands over the group, and the menu ignores it while
 * an earlier opening is still running.
 */
#include "game/decor/decor_group_button.h"

#include <snoot/delegate.h>

#include "game/decor/decor_menu.h"
#include "game/decor/decor_shop_controller.h"
#include "game/level/global_sound_manager.h"

namespace Decor {

void DecorGroupButton::Awake() {
    if (auto* button = GetGameObject().GetComponent<snoot::UiButton>())
        _links.push_back(button->onClick.Subscribe(snoot::Bind<&DecorGroupButton::Click>(this)));
}

void DecorGroupButton::OnEnable() {
    // The panel shows again after the menu closes: the icon follows what was chosen meanwhile.
    if (!icon || !group) return;
    const DecorSo* shown = DecorShopController::Instance()->GetActiveDecorSoInGroup(*group);
    // With nothing selected in the group the lookup gives nullptr and the first item stands in; an
    // empty group leaves the icon as it is.
    if (!shown && !group->SoGroup.empty()) shown = group->SoGroup.front().asset;
    if (shown) icon->sprite = shown->Icon;
}

void DecorGroupButton::Click() {
    Level::PlayClick();
    if (menu) menu->OpenMenu(group.asset);
}

void DecorGroupButton::Describe(snoot::Fields<DecorGroupButton>& f) {
    f.Field("menu", &DecorGroupButton::menu, snoot::Required)
        .Field("group", &DecorGroupButton::group, snoot::Required)
        .Field("icon", &DecorGroupButton::icon);
}

}  // namespace Decor
