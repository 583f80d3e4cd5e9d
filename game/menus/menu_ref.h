// MenuRef: a weak handle to a menu. It tests false once the menu's scene thing (its component or object) is
// destroyed, so the manager's registries and history never hand out a dangling menu.
//
// A menu that is not a scene thing at all (an IUIMenu implemented by a plain object) cannot be watched: its
// handle stays true, and whoever registered it must keep it alive while the manager knows it.
#pragma once

#include <cstddef>

#include <snoot/object.h>

#include "game/menus/menu_interfaces.h"

namespace Menus {

class MenuRef {
  public:
    MenuRef() = default;
    MenuRef(std::nullptr_t) {}
    MenuRef(IUIMenu* menu) : _menu(menu) {
        if (auto* object = dynamic_cast<snoot::Object*>(menu)) {
            _life = snoot::Ref<snoot::Object>(object);
            _watched = true;
        }
    }

    // The menu, or nullptr when the handle is empty or the menu was destroyed.
    IUIMenu* Get() const {
        if (_watched && !_life) return nullptr;
        return _menu;
    }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    IUIMenu* _menu = nullptr;
    snoot::Ref<snoot::Object> _life;
    bool _watched = false;
};

}  // namespace Menus
