// RopeTrigger: a rope the nose tip cuts. The tip's touch destroys the rope's object (at the end of the frame)
// and raises OnRodDestroy; the anvil, the hatch and the bomb listen.
#pragma once

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/event.h>
#include <snoot/reflect.h>

namespace Level {

class RopeTrigger final : public snoot::Component {
    SNOOT_COMPONENT("Level.RopeTrigger")
  public:
    snoot::Event<> OnRodDestroy;
    snoot::AssetRef<snoot::AudioClip> cutSound;  // may be empty

    void OnTriggerEnter(snoot::BoxCollider& other) override;

    static void Describe(snoot::Fields<RopeTrigger>& f) { f.Field("cutSound", &RopeTrigger::cutSound); }
};

}  // namespace Level
