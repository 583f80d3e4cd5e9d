// HookCollisionController: a hook the nose tip bumps. Every bump tweens the hook to toMovePoint over moveTime
// seconds and raises OnHockActivate when that tween ends (two bumps: two tweens, two raises).
#pragma once

#include <snoot/component.h>
#include <snoot/event.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>

namespace Level {

class HookCollisionController final : public snoot::Component {
    SNOOT_COMPONENT("Level.HookCollisionController")
  public:
    snoot::Event<> OnHockActivate;
    snoot::Ref<snoot::GameObject> toMovePoint;
    float moveTime = 1;

    void OnCollisionEnter(const snoot::Collision& collision) override;

    static void Describe(snoot::Fields<HookCollisionController>& f);
};

}  // namespace Level
