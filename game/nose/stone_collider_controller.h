// StoneColliderController: a stone that bounces back when the nose tip bumps it — an impulse of
// force × (the contact's impulse, negated) — at most once every 1.5 seconds. The cooldown timer is bound to
// the stone's object: if the stone goes inactive meanwhile, the cooldown never ends.
#pragma once

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/physics.h>
#include <snoot/reflect.h>

namespace Level {

class StoneColliderController final : public snoot::Component {
    SNOOT_COMPONENT("Level.StoneColliderController")
  public:
    float force = 1;
    snoot::AssetRef<snoot::AudioClip> hitSound;  // may be empty; the knock of a bump that moves the stone

    bool CanImpulse() const { return _canImpulse; }
    void OnCollisionEnter(const snoot::Collision& collision) override;

    static void Describe(snoot::Fields<StoneColliderController>& f);

  protected:
    void Start() override;

  private:
    snoot::Ref<snoot::Rigidbody> _rigid;
    bool _canImpulse = true;
};

}  // namespace Level
