// MonsterAndEnemyTriggerController: a monster or an enemy. A monster roars every rorDelay seconds (if the
// sound is on). Hit — by trigger or collision — by an object tagged "Interact" of type KillAll or
// MonsterAndEnemyKill, the character dies: a monster counts one win object, an enemy loses the level; its
// volume switches off (it dies once), the particle plays, the picture hides, and 1.5 s later the object is
// destroyed. At the first end-of-level broadcast its info cloud is hidden — also when the character itself is
// already gone, as long as the cloud exists.
#pragma once

#include <cstdint>

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>
#include <snoot/render.h>
#include <snoot/timers.h>

#include "game/nose/object_type_info.h"

namespace Level {

class GlobalSoundManager;
class LevelGlobalStateController;

enum class OtherHeroTypes : int32_t { Enemy = 0, Monster = 1 };

class MonsterAndEnemyTriggerController final : public snoot::Component {
    SNOOT_COMPONENT("Level.MonsterAndEnemyTriggerController")
  public:
    OtherHeroTypes heroType = OtherHeroTypes::Monster;
    snoot::Ref<snoot::ParticleEffect> diePartilcle;
    snoot::Ref<snoot::GameObject> texture;
    snoot::Ref<snoot::GameObject> infoCloud;  // may be empty
    snoot::Ref<snoot::AudioSource> ror;
    snoot::Ref<snoot::AudioSource> die;
    float rorDelay = 5;
    snoot::TimerHandle dispose;  // the roar timer

    bool IsDead() const { return _dead; }
    void OnTriggerEnter(snoot::BoxCollider& other) override;
    void OnCollisionEnter(const snoot::Collision& collision) override;

    static void Describe(snoot::Fields<MonsterAndEnemyTriggerController>& f);

  protected:
    void Start() override;

  private:
    void Contact(const snoot::GameObject& other);
    void StartActionForType(ObjectType type);

    snoot::Ref<GlobalSoundManager> _globalSoundManager;
    bool _dead = false;
};

}  // namespace Level

SNOOT_ENUM(Level::OtherHeroTypes, {"Enemy", Level::OtherHeroTypes::Enemy},
           {"Monster", Level::OtherHeroTypes::Monster});
