// NoseItemsSetter: on the nose tip (with NoseInteractionWithObjects). SetItem puts a new instance of an item
// template on the nose, under `parent`, replacing the item worn before, and switches the tip's contacts to
// protected mode for the rest of the level.
#pragma once

#include <snoot/component.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>
#include <snoot/template.h>

namespace Level {

class NoseItemsSetter final : public snoot::Component {
    SNOOT_COMPONENT("Level.NoseItemsSetter")
  public:
    snoot::Ref<snoot::GameObject> parent;

    void SetItem(const snoot::Template* item);
    snoot::GameObject* ActiveItem() const { return _activeItem.Get(); }

    static void Describe(snoot::Fields<NoseItemsSetter>& f);

  private:
    snoot::Ref<snoot::GameObject> _activeItem;
};

}  // namespace Level
