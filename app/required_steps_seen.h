// The required steps (Level.RequiredSteps on a level's root) as a level tool sees them at one moment: how
// many the level asks for and which are still to take.
#pragma once

#include <string>

namespace snoot {
class Scene;
}

namespace App {

struct StepsSeen {
    int required = 0;
    std::string missed;  // the steps not taken, joined by ", " ("rope Rope cut, rod Rod pulled")
};

StepsSeen RequiredStepsNow(snoot::Scene& scene);

}  // namespace App
