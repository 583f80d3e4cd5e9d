// DogFallController: on the dog's falling body. When its rod is pulled the dog's body turns free and falls,
// and the nose makes its last return (the level goes on). A KillAll object entering the controller's trigger
// volume kills the dog: the volume switches off, dog and nose vanish, the particle plays, the level is lost.
// Subscribes to the rod before its first frame; the link ends with it (the rod lives in the same level).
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

class NoseMove;
class RodTriggerController;

class DogFallController final : public snoot::Component {
    SNOOT_COMPONENT("Level.DogFallController")
  public:
    snoot::Ref<NoseMove> noseMove;
    snoot::Ref<snoot::Rigidbody> rigit;
    snoot::Ref<RodTriggerController> rodTriggerController;  // may be empty: the dog then never falls
    snoot::Ref<snoot::GameObject> dog;
    snoot::Ref<snoot::GameObject> nose;
    snoot::Ref<snoot::ParticleEffect> particle;
    snoot::AssetRef<snoot::AudioClip> fallSound;  // may be empty; the whistle as the dog drops

    void OnTriggerEnter(snoot::BoxCollider& other) override;

    static void Describe(snoot::Fields<DogFallController>& f);

  protected:
    void Start() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // its device's events, heard while it lives
    void EnableRigit();
};

}  // namespace Level
