// RequiredSteps: what a win of this level must have done, named device by device (a rod pulled, a rope
// cut, gloves taken, a chest opened, a box broken). On the level's root; the level tools read it to tell a
// win that uses the level's idea from one that goes round it. It changes nothing in play.
#pragma once

#include <string>
#include <vector>

#include <snoot/component.h>
#include <snoot/reflect.h>

namespace Level {

class RodTriggerController;
class RopeTrigger;
class BoxGlovesTrigger;
class ChestTriggerController;
class DestroyTrigger;

class RequiredSteps final : public snoot::Component {
    SNOOT_COMPONENT("Level.RequiredSteps")
  public:
    std::vector<snoot::Ref<RodTriggerController>> rodsPulled;
    std::vector<snoot::Ref<RopeTrigger>> ropesCut;
    std::vector<snoot::Ref<BoxGlovesTrigger>> glovesTaken;
    std::vector<snoot::Ref<ChestTriggerController>> chestsOpened;
    std::vector<snoot::Ref<DestroyTrigger>> boxesBroken;

    struct Step {
        std::string name;  // "rod Rod pulled"
        bool taken = false;
    };
    // Every step, in the order of the fields above, and whether it has been taken so far.
    std::vector<Step> Steps();

    static void Describe(snoot::Fields<RequiredSteps>& f);

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    struct Watched {
        std::string name;
        bool taken = false;
    };
    void Look();

    std::vector<Watched> _watched;  // one per step, in Steps() order; a taken step stays taken
};

}  // namespace Level
