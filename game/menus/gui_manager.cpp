/*
 * Runs the menu operations over two registries, the current selection and a history stack. Opening
 * shows a menu and then passes it to SelectMenu, which pushes the old selection; closing hides a
 * menu and may pop the history back into SelectMenu. Both rely on the active flag being changed
 * first, because SelectMenu refuses an inactive menu. Handlers run inside these steps and can call
 * back into the manager.
 */
#include "game/menus/gui_manager.h"

#include <algorithm>
#include <stdexcept>

#include <snoot/component.h>
#include <snoot/game_object.h>
#include <snoot/transform.h>

namespace Menus {

namespace {

// A null menu gives null here, as does one without menu events, so callers need just one test.
IEventUIMenu* EventsOf(IUIMenu* menu) {
    return dynamic_cast<IEventUIMenu*>(menu);
}

}  // namespace

void GUIManager::OverlayedSelectedUI(bool value) {
    GUIManager& manager = *Instance();
    manager.overlayedSelectedUI = value;
    if (!value) return;
    if (IUIMenu* selected = manager.selectedUI.Get()) selected->transform().SetAsLastSibling();
}

IUIMenu* GUIManager::GetUI(const std::string& byName) {
    return Instance()->FindByName(byName);
}

// Null covers both an unknown name and a registered menu that has since been destroyed.
IUIMenu* GUIManager::FindByName(const std::string& name) const {
    auto it = cashedUIList.find(name);
    return it == cashedUIList.end() ? nullptr : it->second.Get();
}

IUIMenu* GUIManager::FindByClass(std::type_index type) const {
    auto it = cashedUIListTyped.find(type);
    return it == cashedUIListTyped.end() ? nullptr : it->second.Get();
}

// Clearing first makes a repeated run possible: without it, the names from the earlier run would
// be rejected as duplicates. A rerun also empties the history.
void GUIManager::InitSingletone() {
    cashedUIList.clear();
    cashedUIListTyped.clear();
    selectQuene.assign(prebakeCashedListUI.size(), MenuRef());
    quenePivot = 0;
    for (const snoot::Ref<snoot::Object>& entry : prebakeCashedListUI) {
        snoot::Object* item = entry.Get();
        if (!item) continue;
        if (auto* menu = dynamic_cast<IUIMenu*>(item)) AddToRegistries(*menu);
    }
}

void GUIManager::AddToRegistries(IUIMenu& menu) {
    const std::string name = menu.Name();
    // Checked before either insertion, so a rejected menu leaves both registries unchanged.
    if (cashedUIList.count(name))
        throw std::invalid_argument("GUIManager: a second menu named \"" + name + "\" cannot be registered");
    cashedUIList.emplace(name, MenuRef(&menu));
    // typeid on the reference yields the concrete class, not IUIMenu.
    cashedUIListTyped.emplace(std::type_index(typeid(menu)), MenuRef(&menu));  // the first of a class stays
}

void GUIManager::RegisterMenu(IUIMenu* menu, snoot::Object* object) {
    if (!menu) return;
    // A menu already in the list was handled by InitSingletone; registering it again would throw
    // on its own name.
    for (const snoot::Ref<snoot::Object>& item : prebakeCashedListUI)
        if (item.Get() == object) return;
    prebakeCashedListUI.emplace_back(object);
    // Scene hooks run only in a playing scene, so there is no authoring pass to skip here.
    AddToRegistries(*menu);
    selectQuene.resize(selectQuene.size() * 2);
}

void GUIManager::Enqueue(IUIMenu* menu) {
    if (quenePivot < 0) throw std::logic_error("GUIManager: the history pivot is negative");
    const size_t slot = static_cast<size_t>(quenePivot);
    // With 4 slots all used, slot is 4 and the size becomes max(5, 8) = 8; an empty history grows
    // to max(1, 0) = 1.
    if (slot >= selectQuene.size()) selectQuene.resize(std::max(slot + 1, selectQuene.size() * 2));
    selectQuene[slot] = MenuRef(menu);
    ++quenePivot;
}

IUIMenu* GUIManager::Dequeue() {
    if (quenePivot <= 0) return nullptr;
    // The pivot is the next free slot, so it steps back before the read.
    --quenePivot;
    const size_t slot = static_cast<size_t>(quenePivot);
    if (slot >= selectQuene.size()) return nullptr;
    IUIMenu* menu = selectQuene[slot].Get();
    selectQuene[slot] = MenuRef();
    return menu;
}

void GUIManager::SelectMenu(IUIMenu* menu) {
    // Reselecting the current menu must stop here, or it would be pushed onto the history above
    // itself. Null passes through to deselect.
    if (menu && (menu == selectedUI.Get() || !menu->IsActive())) return;
    if (IEventUIMenu* previous = EventsOf(selectedUI.Get())) previous->OnFocused(false);
    if (menu) {
        // The first selection pushes an empty entry, so closing that menu pops null and leaves
        // nothing selected. Deselecting pushes nothing.
        Enqueue(selectedUI.Get());
        selectedUI = MenuRef(menu);
        if (overlayedSelectedUI) menu->transform().SetAsLastSibling();
    } else {
        selectedUI = MenuRef();
    }
    // The selection is already updated, so a handler that asks for Selected sees the new menu.
    if (IEventUIMenu* events = EventsOf(menu)) events->OnFocused(true);
    onSelectMenuHandler.Raise(menu);
}

void GUIManager::OpenMenu(IUIMenu* menu, bool select) {
    if (!menu || menu->IsActive()) return;
    if (auto* custom = dynamic_cast<ICustomManageMenuProvider*>(menu))
        custom->ProvideOpen();
    else if (auto* component = dynamic_cast<snoot::Component*>(menu))
        component->GetGameObject().SetActive(true);
    if (IEventUIMenu* events = EventsOf(menu)) events->OnOpen();
    onOpenMenuHandler.Raise(menu);
    if (select) SelectMenu(menu);
}

bool GUIManager::CloseMenu(IUIMenu* menu) {
    if (!menu || !menu->IsActive()) return false;
    if (auto* custom = dynamic_cast<ICustomManageMenuProvider*>(menu))
        custom->ProvideClose();
    else if (auto* component = dynamic_cast<snoot::Component*>(menu))
        component->GetGameObject().SetActive(false);
    // Read before OnClosed, whose handler may change the selection.
    IUIMenu* selected = selectedUI.Get();
    if (IEventUIMenu* events = EventsOf(menu)) {
        events->OnClosed();
        if (menu == selected) SelectMenu(Dequeue());
    }
    onCloseMenuHandler.Raise(menu);
    return true;
}

// The registries and history are left out because InitSingletone rebuilds them from the list.
void GUIManager::Describe(snoot::Fields<GUIManager>& f) {
    f.Field("overlayedSelectedUI", &GUIManager::overlayedSelectedUI)
        .Field("prebakeCashedListUI", &GUIManager::prebakeCashedListUI);
}

}  // namespace Menus
