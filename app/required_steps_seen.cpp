/*
 * Walks every Level::RequiredSteps found in the scene, counts all their steps and joins the names
 * of those not yet taken.
 */
#include "app/required_steps_seen.h"

#include <snoot/scene.h>

#include "game/mechanisms/required_steps.h"

namespace App {

StepsSeen RequiredStepsNow(snoot::Scene& scene) {
    StepsSeen seen;
    for (Level::RequiredSteps* r : scene.FindObjectsOfType<Level::RequiredSteps>())
        for (const auto& step : r->Steps()) {
            ++seen.required;
            if (!step.taken) seen.missed += (seen.missed.empty() ? "" : ", ") + step.name;
        }
    return seen;
}

}  // namespace App
