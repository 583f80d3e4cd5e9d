/*
 * Swaps the item worn on the nose: the old instance is destroyed, a new one is made from the
 * template, and the interaction component on the same object is told to ignore interactions.
 */
#include "game/mechanisms/nose_items_setter.h"

#include <snoot/engine.h>
#include <snoot/log.h>

#include "game/nose/nose_interaction_with_objects.h"

namespace Level {

void NoseItemsSetter::SetItem(const snoot::Template* item) {
    if (snoot::GameObject* worn = _activeItem.Get()) snoot::Destroy(worn);
    // Cleared at once, so ActiveItem reports nothing if no new instance gets made.
    _activeItem.Reset();
    if (item) {
        snoot::GameObject* under = parent.Get();
        snoot::GameObject* made =
            GetGameObject().GetScene().Instantiate(*item, under ? &under->GetTransform() : nullptr, true);
        if (made) {
            // The place comes from this object and not from `parent`, which only serves as the
            // transform to attach to.
            made->GetTransform().SetPosition(GetTransform().Position());
            made->GetTransform().SetRotation(snoot::Quat::Identity());
            _activeItem = made;
        }
    } else {
        snoot::LogError("the nose item to wear is missing", this);
    }
    if (auto* interactions = GetGameObject().GetComponent<NoseInteractionWithObjects>())
        interactions->IgnoreInteractions();
}

void NoseItemsSetter::Describe(snoot::Fields<NoseItemsSetter>& f) {
    f.Field("parent", &NoseItemsSetter::parent, snoot::Required);
}

}  // namespace Level
