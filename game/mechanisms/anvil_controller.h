// AnvilController: an anvil hanging on a rope. With canMove it swings for ever between two points (position
// tweens, each leg moveTime seconds); when the rope is cut the swing stops where it is and the anvil's body
// is set free to fall. Subscribes to the rope before its first frame.
#pragma once

#include <vector>

#include <snoot/component.h>
#include <snoot/connection.h>
#include <snoot/game_object.h>
#include <snoot/physics.h>
#include <snoot/reflect.h>
#include <snoot/tweens.h>

namespace Level {

class RopeTrigger;

class AnvilController final : public snoot::Component {
    SNOOT_COMPONENT("Level.AnvilController")
  public:
    snoot::Ref<RopeTrigger> ropeTrigger;
    snoot::Ref<snoot::Rigidbody> anvilRigidbody;
    bool canMove = false;
    snoot::Ref<snoot::GameObject> firstMovePoint;
    snoot::Ref<snoot::GameObject> secondMovePoint;
    float moveTime = 1;
    snoot::TweenHandle twink;  // the running leg of the swing

    static void Describe(snoot::Fields<AnvilController>& f);

  protected:
    void Start() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // its device's events, heard while it lives
    void MoveAnvil();
    void MoveTo(const snoot::Ref<snoot::GameObject>& point, void (AnvilController::*then)());
    void MoveToSecond();
    void EnableRigid();
};

}  // namespace Level
