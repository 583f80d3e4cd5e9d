// DestroyTrigger: a breakable box. Touched by the nose tip (trigger or collision) it plays its clip on the
// shared box sound (if the sound is on) and destroys its object.
#pragma once

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/reflect.h>

namespace Level {

class DestroyTrigger final : public snoot::Component {
    SNOOT_COMPONENT("Level.DestroyTrigger")
  public:
    snoot::AssetRef<snoot::AudioClip> destroySound;

    void OnTriggerEnter(snoot::BoxCollider& other) override;
    void OnCollisionEnter(const snoot::Collision& collision) override;

    static void Describe(snoot::Fields<DestroyTrigger>& f);

  private:
    void Contact(const snoot::GameObject& other);
};

}  // namespace Level
