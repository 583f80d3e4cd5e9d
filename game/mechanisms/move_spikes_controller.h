// MoveSpikesController: spikes that slide to movePoint (where that point is at the moment) over moveTime
// seconds when their rod is pulled. Subscribes to the rod before its first frame.
#pragma once

#include <vector>

#include <snoot/component.h>
#include <snoot/connection.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>

namespace Level {

class RodTriggerController;

class MoveSpikesController final : public snoot::Component {
    SNOOT_COMPONENT("Level.MoveSpikesController")
  public:
    snoot::Ref<RodTriggerController> thisRodTrigger;
    snoot::Ref<snoot::GameObject> movePoint;
    float moveTime = 1;

    static void Describe(snoot::Fields<MoveSpikesController>& f);

  protected:
    void Start() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // its device's events, heard while it lives
    void MovePlatform();
};

}  // namespace Level
