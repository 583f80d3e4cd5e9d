// BombTriggerController: a bomb, held by a rope (or free from the start with canMoveForStart). Cutting the
// rope frees its body. Anything tagged "Interact" entering its trigger volume (but the screen's edge fence,
// which is there for the nose alone) — or the nose tip, while canExpToNoseInteract — blows it up: the sound
// (if on), the bomb's picture hidden, the blast object shown, the particle, and the bomb's body stopped
// (kinematic). A later qualifying contact blows it up again.
#pragma once

#include <vector>

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/connection.h>
#include <snoot/game_object.h>
#include <snoot/physics.h>
#include <snoot/reflect.h>
#include <snoot/render.h>

namespace Level {

class RopeTrigger;

class BombTriggerController final : public snoot::Component {
    SNOOT_COMPONENT("Level.BombTriggerController")
  public:
    snoot::Ref<snoot::GameObject> expTrigger;  // the blast
    snoot::Ref<snoot::GameObject> bomb;        // the bomb's picture
    snoot::Ref<snoot::ParticleEffect> expParticle;
    snoot::Ref<snoot::AudioSource> expSound;
    snoot::Ref<RopeTrigger> ropeTrigger;  // may be empty
    bool canExpToNoseInteract = true;
    bool canMoveForStart = false;

    int ExplosionCount() const { return _explosions; }
    void OnTriggerEnter(snoot::BoxCollider& other) override;

    static void Describe(snoot::Fields<BombTriggerController>& f);

  protected:
    void Start() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // its device's events, heard while it lives
    void EnableRigid();
    void Explode();

    int _explosions = 0;
};

}  // namespace Level
