/*
 * Answers the manager's questions from the component's own object and keeps no copy of name or
 * state.
 */
#include "game/menus/ui_menu.h"

#include <snoot/game_object.h>

#include "game/menus/gui_manager.h"

namespace Menus {

std::string UIMenu::Name() const {
    return GetGameObject().Name();
}

bool UIMenu::IsActive() const {
    return GetGameObject().ActiveSelf();
}

snoot::Transform& UIMenu::transform() const {
    return GetGameObject().GetTransform();
}

void UIMenu::Awake() {
    // Registration comes before UIAwake, so that hook can already look this menu up.
    if (!_isConst) GUIManager::Instance()->RegisterSelf(this);
    UIAwake();
}

}  // namespace Menus
