// ChainTriggerMoving: a chain that the hook pair moves sideways. When the left hook arrives the chain slides
// (linear, moveTime seconds) to leftPoint, when the right hook arrives to rightPoint; a slide still running
// is not stopped. Subscribes to both hooks before its first frame; the links end with it.
#pragma once

#include <vector>

#include <snoot/component.h>
#include <snoot/connection.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>

namespace Level {

class HookCollisionController;

class ChainTriggerMoving final : public snoot::Component {
    SNOOT_COMPONENT("Level.ChainTriggerMoving")
  public:
    snoot::Ref<snoot::GameObject> leftPoint;
    snoot::Ref<snoot::GameObject> rightPoint;
    snoot::Ref<HookCollisionController> leftHook;
    snoot::Ref<HookCollisionController> rightHook;
    float moveTime = 1;

    void MoveTo(snoot::GameObject* point);

    static void Describe(snoot::Fields<ChainTriggerMoving>& f);

  protected:
    void Start() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // its device's events, heard while it lives
    void MoveLeft() { MoveTo(leftPoint.Get()); }
    void MoveRight() { MoveTo(rightPoint.Get()); }
};

}  // namespace Level
