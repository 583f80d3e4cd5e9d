// LazerController: a laser whose ray object is switched on when its rod is pulled. Subscribes to the rod
// before its first frame.
#pragma once

#include <vector>

#include <snoot/component.h>
#include <snoot/connection.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>

namespace Level {

class RodTriggerController;

class LazerController final : public snoot::Component {
    SNOOT_COMPONENT("Level.LazerController")
  public:
    snoot::Ref<RodTriggerController> platformRodTriggerController;
    snoot::Ref<snoot::GameObject> ray;

    static void Describe(snoot::Fields<LazerController>& f);

  protected:
    void Start() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // its device's events, heard while it lives
    void ActivateRay();
};

}  // namespace Level
