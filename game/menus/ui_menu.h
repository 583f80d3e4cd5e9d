// UIMenu: the component base of a menu of the menu stack. Its name is its object's name, it is open while its
// object's own active flag is set, and its place in the UI tree is its object's transform.
//
// A constant menu (IsConst, the default) is known to the manager only through the manager's prebaked list; a
// non-constant one registers itself with the scene's GUIManager when it is created (its first activation),
// then runs UIAwake. The manager's menu events reach the protected OnOpen, OnClosed and OnFocused; all four
// hooks do nothing here. A derived class that declares its own Awake replaces this creation step.
#pragma once

#include <string>

#include <snoot/component.h>
#include <snoot/reflect.h>

#include "game/menus/menu_interfaces.h"

namespace Menus {

class UIMenu : public snoot::Component, public virtual IEventUIMenu {
  public:
    std::string Name() const override;
    bool IsActive() const override;
    snoot::Transform& transform() const override;

    bool IsConst() const { return _isConst; }

    // Registers the scene field "IsConst"; a derived menu's own Describe calls it first.
    template <class T>
    static void Describe(snoot::Fields<T>& f) {
        f.Field("IsConst", &UIMenu::_isConst);
    }

  protected:
    explicit UIMenu(bool isConst = true) : _isConst(isConst) {}

    virtual void UIAwake() {}
    void OnOpen() override {}
    void OnClosed() override {}
    void OnFocused(bool /*focused*/) override {}

  private:
    void Awake() override;

    bool _isConst;
};

}  // namespace Menus
