// PizzaTrigger: a pizza slice the nose tip takes. The first touch switches its volume off, plays the take
// sound (if on), counts one win object, plays the particle and hides the picture; 1.5 s later the slice's
// object is destroyed.
#pragma once

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>
#include <snoot/render.h>

namespace Level {

class PizzaTrigger final : public snoot::Component {
    SNOOT_COMPONENT("Level.PizzaTrigger")
  public:
    snoot::Ref<snoot::ParticleEffect> takeParticle;
    snoot::Ref<snoot::GameObject> texture;
    snoot::Ref<snoot::AudioSource> audioSource;

    void OnTriggerEnter(snoot::BoxCollider& other) override;

    static void Describe(snoot::Fields<PizzaTrigger>& f);
};

}  // namespace Level
