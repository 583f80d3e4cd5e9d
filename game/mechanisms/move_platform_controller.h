// MovePlatformController: a platform that slides to pointToGo (where that point is at the moment) over
// timeToGo seconds when its rod is pulled. Subscribes to the rod before its first frame.
#pragma once

#include <vector>

#include <snoot/component.h>
#include <snoot/connection.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>

namespace Level {

class RodTriggerController;

class MovePlatformController final : public snoot::Component {
    SNOOT_COMPONENT("Level.MovePlatformController")
  public:
    snoot::Ref<snoot::GameObject> pointToGo;
    float timeToGo = 1;
    snoot::Ref<RodTriggerController> platformRodTriggerController;

    static void Describe(snoot::Fields<MovePlatformController>& f);

  protected:
    void Start() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // its device's events, heard while it lives
    void OpenPlatform();
};

}  // namespace Level
