// BoxGlovesTrigger: a gloves pickup. Touched by the nose tip it goes inactive and has the tip's
// NoseItemsSetter put the item on the nose, which protects the nose from fatal objects.
#pragma once

#include <snoot/component.h>
#include <snoot/reflect.h>
#include <snoot/template.h>

namespace Level {

class BoxGlovesTrigger final : public snoot::Component {
    SNOOT_COMPONENT("Level.BoxGlovesTrigger")
  public:
    const snoot::Template* inNoseModel = nullptr;

    void OnTriggerEnter(snoot::BoxCollider& other) override;

    static void Describe(snoot::Fields<BoxGlovesTrigger>& f);
};

}  // namespace Level
