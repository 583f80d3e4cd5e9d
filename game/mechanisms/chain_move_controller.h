// ChainMoveController: a chain device that shuttles for ever between two points (linear legs of moveTime
// seconds, pauses of stopTime seconds at each end), spinning rotateObject by `speed` degrees per physics step
// while it travels, with a looping chain sound. `exception` is shown on the way to and at firstPoint, hidden
// on the way to and at secondPoint. With canMove false it spins in place for ever. The pauses are timers
// bound to the device's object: if it goes inactive during a pause the cycle ends there for good.
#pragma once

#include <snoot/audio.h>
#include <snoot/component.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>

namespace Level {

class ChainMoveController final : public snoot::Component {
    SNOOT_COMPONENT("Level.ChainMoveController")
  public:
    snoot::Ref<snoot::GameObject> firstPoint;
    snoot::Ref<snoot::GameObject> secondPoint;
    snoot::Ref<snoot::GameObject> exception;
    snoot::Ref<snoot::GameObject> rotateObject;
    snoot::Ref<snoot::AudioSource> chainSound;
    float stopTime = 1;
    float moveTime = 1;
    float speed = 0;  // degrees per physics step
    bool canMove = true;
    bool canRotate = false;

    static void Describe(snoot::Fields<ChainMoveController>& f);

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    void LegToFirst();
    void LegToSecond();
    void Leg(const snoot::Ref<snoot::GameObject>& point, void (ChainMoveController::*afterPause)());
    void SetException(bool shown);
};

}  // namespace Level
