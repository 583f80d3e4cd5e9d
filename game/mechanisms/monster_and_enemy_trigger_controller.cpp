#include "game/mechanisms/monster_and_enemy_trigger_controller.h"

#include <memory>

#include <snoot/connection.h>
#include <snoot/engine.h>
#include <snoot/physics.h>

#include "game/core/extensions.h"
#include "game/level/global_sound_manager.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_local_state_controller.h"
#include "game/level/sound_switch.h"
#include "game/mechanisms/own_volume.h"

namespace Level {

namespace {
// The cloud's answer to the first end-of-level broadcast. It outlives the character on purpose: a monster
// killed before the end is destroyed 1.5 s later, and its cloud must still be hidden when the level ends.
void SubscribeOffCloud(MonsterAndEnemyTriggerController& character, LevelGlobalStateController& level) {
    snoot::Ref<MonsterAndEnemyTriggerController> alive(&character);
    snoot::Ref<snoot::GameObject> cloud = character.infoCloud;
    auto link = std::make_shared<snoot::Connection>();
    *link = level.endLevelWinCondition.Subscribe([link, alive, cloud](bool /*isWin*/) {
        link->Disconnect();
        snoot::GameObject* c = alive ? alive->infoCloud.Get() : cloud.Get();
        if (c) c->SetActive(false);
    });
}
}  // namespace

void MonsterAndEnemyTriggerController::Start() {
    _globalSoundManager = GlobalSoundManager::Instance();
    if (heroType == OtherHeroTypes::Monster) {
        snoot::Ref<MonsterAndEnemyTriggerController> self(this);
        dispose = GetEngine().GetTimers().Every(
            Core::Extensions::sec(rorDelay),
            [self] {
                MonsterAndEnemyTriggerController* m = self.Get();
                if (m && SoundIsOn())
                    if (snoot::AudioSource* r = m->ror.Get()) r->Play();
            },
            &GetGameObject());
    }
    if (LevelGlobalStateController* level = LevelGlobalStateController::Instance().Get())
        SubscribeOffCloud(*this, *level);
}

void MonsterAndEnemyTriggerController::OnTriggerEnter(snoot::BoxCollider& other) {
    Contact(other.GetGameObject());
}

void MonsterAndEnemyTriggerController::OnCollisionEnter(const snoot::Collision& collision) {
    if (collision.other) Contact(*collision.other);
}

void MonsterAndEnemyTriggerController::Contact(const snoot::GameObject& other) {
    InteractType t = ReadInteractType(other);
    if (t.present) StartActionForType(t.type);
}

void MonsterAndEnemyTriggerController::StartActionForType(ObjectType type) {
    if (type != ObjectType::KillAll && type != ObjectType::MonsterAndEnemyKill) return;
    // Every contact of a step is delivered after it: a second deadly hit in the same step finds the volume
    // off.
    if (!SwitchOffOwnVolume(*this)) return;
    _dead = true;
    LevelLocalStateController* level = LevelLocalStateController::Instance().Get();
    // Monsters and the creature to protect both cry out as they go: the player must hear the loss too.
    if (SoundIsOn())
        if (snoot::AudioSource* d = die.Get()) d->Play();
    if (heroType != OtherHeroTypes::Enemy) {
        dispose.Dispose();
        if (level) level->AddWinObject();
    } else {
        if (level) level->Lose();
    }
    if (snoot::ParticleEffect* p = diePartilcle.Get()) p->Play();
    HideAndRemoveLater(*this, texture.Get());
}

void MonsterAndEnemyTriggerController::Describe(snoot::Fields<MonsterAndEnemyTriggerController>& f) {
    f.Field("heroType", &MonsterAndEnemyTriggerController::heroType)
        .Field("diePartilcle", &MonsterAndEnemyTriggerController::diePartilcle)
        .Field("texture", &MonsterAndEnemyTriggerController::texture)
        .Field("infoCloud", &MonsterAndEnemyTriggerController::infoCloud)
        .Field("ror", &MonsterAndEnemyTriggerController::ror)
        .Field("die", &MonsterAndEnemyTriggerController::die)
        .Field("rorDelay", &MonsterAndEnemyTriggerController::rorDelay);
}

}  // namespace Level
