// LukeAndRopeControll: a hatch held by a rope. Before its first frame the hatch's body is made kinematic
// (held); when the rope is cut the body is set free and the hatch swings or falls under physics.
#pragma once

#include <vector>

#include <snoot/component.h>
#include <snoot/connection.h>
#include <snoot/physics.h>
#include <snoot/reflect.h>

namespace Level {

class RopeTrigger;

class LukeAndRopeControll final : public snoot::Component {
    SNOOT_COMPONENT("Level.LukeAndRopeControll")
  public:
    snoot::Ref<snoot::Rigidbody> lukeRigid;

    static void Describe(snoot::Fields<LukeAndRopeControll>& f);

  protected:
    void Start() override;

  private:
    std::vector<snoot::ScopedConnection> _links;  // its device's events, heard while it lives
    void EnableLuke();

    snoot::Ref<RopeTrigger> _ropeTrigger;  // set in the scene
};

}  // namespace Level
