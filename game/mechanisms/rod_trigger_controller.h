// RodTriggerController: a rod the nose tip pulls. On the tip's first touch its picture flips, its volume
// switches off (so it is pulled once), it clicks if the sound is on and it raises ActivateRod. Devices and
// the dog's fall subscribe before their first frame and are called in subscription order.
#pragma once

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/event.h>
#include <snoot/reflect.h>
#include <snoot/render.h>

namespace Level {

class RodTriggerController final : public snoot::Component {
    SNOOT_COMPONENT("Level.RodTriggerController")
  public:
    snoot::Event<> ActivateRod;
    snoot::Ref<snoot::SpriteRenderer> spriteRenderer;
    snoot::Ref<snoot::AudioSource> interactionSound;

    void OnTriggerEnter(snoot::BoxCollider& other) override;

    static void Describe(snoot::Fields<RodTriggerController>& f);
};

}  // namespace Level
