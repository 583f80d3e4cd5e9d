#include "game/mechanisms/box_gloves_trigger.h"

#include <snoot/log.h>
#include <snoot/physics.h>

#include "game/mechanisms/nose_items_setter.h"
#include "game/nose/object_type_info.h"

namespace Level {

void BoxGlovesTrigger::OnTriggerEnter(snoot::BoxCollider& other) {
    snoot::GameObject& tip = other.GetGameObject();
    if (!tip.CompareTag(kPlayerTag)) return;
    // Already taken in this step (the message of a second contact): one pickup gives one item.
    if (!GetGameObject().ActiveSelf()) return;
    GetGameObject().SetActive(false);
    if (NoseItemsSetter* setter = tip.GetComponent<NoseItemsSetter>())
        setter->SetItem(inNoseModel);
    else
        snoot::LogError("object '" + tip.Name() + "' is tagged Player but has no Level.NoseItemsSetter",
                        &tip);
}

void BoxGlovesTrigger::Describe(snoot::Fields<BoxGlovesTrigger>& f) {
    f.Field("inNoseModel", &BoxGlovesTrigger::inNoseModel, snoot::Required);
}

}  // namespace Level
