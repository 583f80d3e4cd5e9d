// NoseInteractionWithObjects: the nose tip's contact handler (on the object tagged "Player"). A trigger or
// collision contact with an object tagged "Interact" reacts by that object's ObjectType: retract, lose the
// level, retract 0.05 s later, or only a puff and a sound. Nothing reacts while the nose is returning. Once
// the nose wears an item (IgnoreInteractions) it is protected for good: KillAll only makes it retract.
// The delayed retraction is a one-shot timer bound to the tip's object; it is not cancelled by later events.
#pragma once

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/reflect.h>
#include <snoot/render.h>

#include "game/nose/object_type_info.h"

namespace Level {

class NoseMove;

class NoseInteractionWithObjects final : public snoot::Component {
    SNOOT_COMPONENT("Level.NoseInteractionWithObjects")
  public:
    snoot::Ref<NoseMove> noseMove;
    snoot::Ref<snoot::ParticleEffect> returnParticle;
    snoot::Ref<snoot::AudioSource> audioSource;
    snoot::AssetRef<snoot::AudioClip> interactSound;  // ReturnedNose, MonsterAndEnemyKill, NonInteract
    snoot::AssetRef<snoot::AudioClip> dieSound;       // KillAll

    // Protected mode from now to the end of the level.
    void IgnoreInteractions() { _ignoreInteractions = true; }
    bool IsIgnoringInteractions() const { return _ignoreInteractions; }

    // Contact messages (public so a level's own code can hand a contact on).
    void OnTriggerEnter(snoot::BoxCollider& other) override;
    void OnCollisionEnter(const snoot::Collision& collision) override;

    static void Describe(snoot::Fields<NoseInteractionWithObjects>& f);

  private:
    void Contact(const snoot::GameObject& other);
    void StartActionForType(ObjectType type);
    void StartAnyActions(ObjectType objectType);
    void DelayedReturn();
    void Retract();
    void PlayParticle();
    void PlaySound(const snoot::AssetRef<snoot::AudioClip>& clip);

    bool _ignoreInteractions = false;
};

}  // namespace Level
