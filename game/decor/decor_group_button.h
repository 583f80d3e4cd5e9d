// DecorGroupButton: a button of the decor panel (DecorGroupButton) that opens the decor menu for its group.
// It answers the UiButton on its own object from its creation until it is destroyed, and shows the group's
// selected item (or its first) on an optional icon.
#pragma once

#include <vector>

#include <snoot/connection.h>
#include <snoot/reflect.h>
#include <snoot/ui.h>

#include "game/decor/decor_group_so.h"

namespace Decor {

class DecorMenu;

class DecorGroupButton final : public snoot::Component {
    SNOOT_COMPONENT("Decor.DecorGroupButton")
  public:
    snoot::Ref<DecorMenu> menu;
    snoot::AssetRef<DecorGroupSo> group;
    snoot::Ref<snoot::UiImage> icon;

    void Click();

    static void Describe(snoot::Fields<DecorGroupButton>& f);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // the clicks it handles, ended with it
};

}  // namespace Decor
