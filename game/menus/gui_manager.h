// GUIManager: the menu stack manager, a scene singleton. It knows menus by name and by class, opens, closes
// and selects them, keeps a history of earlier selections so that closing the selected menu gives the focus
// back to the one selected before it, and announces every open, close and selection.
//
// The static operations act on the scene's instance (a scene without one is malformed: the lookup logs and
// the handle stops the program when used). The registries are built by InitSingletone, which runs when the
// manager becomes the registered instance (its creation, or the first lookup, whichever comes first), so a
// self-registering menu created before the manager finds them ready. Events run synchronously on the main
// thread, inside the operation that raises them; their argument is the menu (nullptr for "none").
//
// Menus are held weakly (MenuRef): a destroyed menu counts as none everywhere. The history is a stack whose
// length starts at the number of prebaked entries and doubles with each run-time registration; a push onto
// a full history doubles it too (at least to one slot), so no selection is ever lost or written past its end.
// Registering a second menu under a name already taken throws std::invalid_argument (a programmer error):
// during InitSingletone the prebaked entries after it are then not registered.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <snoot/event.h>
#include <snoot/object.h>
#include <snoot/reflect.h>

#include "game/core/singleton.h"
#include "game/menus/menu_interfaces.h"
#include "game/menus/menu_ref.h"
#include "game/menus/scene_item_field.h"

namespace Menus {

class GUIManager final : public Core::Singleton<GUIManager> {
    SNOOT_COMPONENT("Menus.GUIManager")
  public:
    using MenuEvent = snoot::Event<IUIMenu*>;

    MenuRef selectedUI;
    // When true, a menu that becomes selected is moved in front of its siblings.
    bool overlayedSelectedUI = true;
    // The menus known in advance (set in the scene); entries that are not menus are ignored. Menus that
    // register themselves at run time are appended.
    std::vector<snoot::Ref<snoot::Object>> prebakeCashedListUI;
    std::unordered_map<std::string, MenuRef> cashedUIList;
    // The first registered menu of each concrete class.
    std::unordered_map<std::type_index, MenuRef> cashedUIListTyped;
    // The selection history (a stack): quenePivot menus are in it, and quenePivot is the next free slot.
    std::vector<MenuRef> selectQuene;
    int32_t quenePivot = 0;
    MenuEvent onOpenMenuHandler;
    MenuEvent onCloseMenuHandler;
    MenuEvent onSelectMenuHandler;

    // Subscribe with += and unsubscribe with -= on these.
    static MenuEvent& OnOpenMenuHandler() { return Instance()->onOpenMenuHandler; }
    static MenuEvent& OnCloseMenuHandler() { return Instance()->onCloseMenuHandler; }
    static MenuEvent& OnSelectMenuHandler() { return Instance()->onSelectMenuHandler; }

    static bool OverlayedSelectedUI() { return Instance()->overlayedSelectedUI; }
    // Assigning true also moves the selected menu, if any, in front of its siblings.
    static void OverlayedSelectedUI(bool value);

    // The menu registered under the name; nullptr when there is none.
    static IUIMenu* GetUI(const std::string& byName);
    template <class T>
    static T* GetUI(const std::string& byName) {
        return dynamic_cast<T*>(GetUI(byName));
    }
    // The menu registered under exactly the class T (a menu of a class derived from T is not found).
    template <class T>
    static T* GetUI() {
        return dynamic_cast<T*>(Instance()->FindByClass(typeid(T)));
    }

    static IUIMenu* Selected() { return Instance()->selectedUI.Get(); }
    template <class T>
    static T* Selected() {
        return dynamic_cast<T*>(Selected());
    }

    // Selecting nullptr (or an unknown name) deselects: the selected menu loses the focus and the select
    // event is raised with nullptr. Selecting the selected menu or a closed one changes nothing.
    static void Select(IUIMenu* menu) { Instance()->SelectMenu(menu); }
    static void Select(const std::string& byName) { Select(GetUI(byName)); }

    // Opens a closed menu (nothing for nullptr or an open menu, not even the selection), then selects it when
    // `select` is true.
    static void Open(IUIMenu* menu, bool select) { Instance()->OpenMenu(menu, select); }
    static void Open(const std::string& byName, bool select) { Open(GetUI(byName), select); }
    template <class T>
    static void Open(bool select) {
        Open(static_cast<IUIMenu*>(GetUI<T>()), select);
    }

    // Closes an open menu; false for nullptr or a closed menu. Closing the selected menu gives the focus back
    // to the one selected before it, if the closed menu takes menu events.
    static bool Close(IUIMenu* menu) { return Instance()->CloseMenu(menu); }
    static bool Close(const std::string& byName) { return Close(GetUI(byName)); }
    template <class T>
    static bool Close() {
        return Close(static_cast<IUIMenu*>(GetUI<T>()));
    }

    // Builds the registries and an empty history from the prebaked list.
    void InitSingletone() override;

    // Called by a non-constant menu when it is created: appends it to the prebaked list and registers it.
    template <class T>
    void RegisterSelf(T* newMenu) {
        static_assert(std::is_base_of_v<IUIMenu, T> && std::is_base_of_v<snoot::Object, T>,
                      "a self-registering menu is a scene component implementing IUIMenu");
        RegisterMenu(newMenu, newMenu);
    }

    // Takes the most recent menu from the history; nullptr when it is empty (or that menu was destroyed).
    IUIMenu* Dequeue();

    static void Describe(snoot::Fields<GUIManager>& f);

  protected:
    void AwakeSingletone() override { InitSingletone(); }

  private:
    void Enqueue(IUIMenu* menu);
    void AddToRegistries(IUIMenu& menu);
    void RegisterMenu(IUIMenu* menu, snoot::Object* object);
    IUIMenu* FindByName(const std::string& name) const;
    IUIMenu* FindByClass(std::type_index type) const;
    void SelectMenu(IUIMenu* menu);
    void OpenMenu(IUIMenu* menu, bool select);
    bool CloseMenu(IUIMenu* menu);
};

}  // namespace Menus
