// What the menu stack manager needs of a menu. IUIMenu is every menu; a menu that also implements
// IEventUIMenu takes the manager's menu events; one that implements ICustomManageMenuProvider shows and hides
// itself instead of being switched active and inactive by the manager.
//
// The manager calls these on the main thread, from its open, close and select operations. Menus are scene
// components in practice (UIMenu is the base); the manager keeps them through weak handles (MenuRef).
#pragma once

#include <string>

namespace snoot {
class Transform;
}

namespace Menus {

class IUIMenu {
  public:
    virtual ~IUIMenu() = default;
    virtual std::string Name() const = 0;
    // Open: the menu is shown. For a scene menu, its object's own active flag (not its parents').
    virtual bool IsActive() const = 0;
    // The menu's place in the UI tree: moving it to the last sibling draws it in front of its siblings.
    virtual snoot::Transform& transform() const = 0;
};

class IEventUIMenu : public virtual IUIMenu {
  public:
    virtual void OnOpen() = 0;
    virtual void OnClosed() = 0;
    virtual void OnFocused(bool focused) = 0;
};

class ICustomManageMenuProvider : public virtual IUIMenu {
  public:
    virtual void ProvideOpen() = 0;
    virtual void ProvideClose() = 0;
};

}  // namespace Menus
