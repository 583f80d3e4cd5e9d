// The steps a level names as required: each device's step is taken by the nose tip's touch on it alone, and
// a taken step stays taken whatever becomes of the device afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "game/mechanisms/box_gloves_trigger.h"
#include "game/mechanisms/chest_trigger_controller.h"
#include "game/mechanisms/destroy_trigger.h"
#include "game/mechanisms/level_world.h"
#include "game/mechanisms/required_steps.h"
#include "game/mechanisms/rod_trigger_controller.h"
#include "game/mechanisms/rope_trigger.h"

using Level::RequiredSteps;
using NoseTest::LevelWorld;

namespace {

// Keeps the order of Steps(). Comparing the result with a one-name list therefore proves both that
// this step was taken and that no other was.
std::vector<std::string> Taken(RequiredSteps& steps) {
    std::vector<std::string> out;
    for (const auto& s : steps.Steps())
        if (s.taken) out.push_back(s.name);
    return out;
}

// One row of the table below: the device's path under the level root, a call that hands a contact
// straight to its component, and the step name expected afterwards.
struct Touch {
    const char* device;
    std::function<void(LevelWorld&, snoot::BoxCollider&)> touch;
    const char* step;
};

}  // namespace

TEST(RequiredSteps, EveryStepIsNamedAndNoneIsTakenAtTheStart) {
    LevelWorld w;
    w.Play("required_steps.json");
    ASSERT_NE(w.level->GetComponent<RequiredSteps>(), nullptr);
    auto& steps = *w.level->GetComponent<RequiredSteps>();
    std::vector<std::string> names;
    for (const auto& s : steps.Steps()) names.push_back(s.name);
    // The comparison covers order as well as names, so adding or reordering devices in the fixture
    // level means changing this list too.
    EXPECT_EQ(names, (std::vector<std::string>{"rod Rod pulled", "rope Rope cut", "gloves GlovesPickup taken",
                                               "chest Chest opened", "box BreakableBox broken"}));
    // A second of play with no input shows that no device takes its step by itself.
    w.Run(1);
    EXPECT_TRUE(Taken(steps).empty());
}

TEST(RequiredSteps, EachDeviceTakesItsOwnStepAndItStaysTaken) {
    const Touch touches[] = {
        {"Rod",
         [](LevelWorld& w, auto& tip) { w.Get<Level::RodTriggerController>("Rod").OnTriggerEnter(tip); },
         "rod Rod pulled"},
        {"Rope", [](LevelWorld& w, auto& tip) { w.Get<Level::RopeTrigger>("Rope").OnTriggerEnter(tip); },
         "rope Rope cut"},
        {"GlovesPickup",
         [](LevelWorld& w, auto& tip) { w.Get<Level::BoxGlovesTrigger>("GlovesPickup").OnTriggerEnter(tip); },
         "gloves GlovesPickup taken"},
        {"Chest",
         [](LevelWorld& w, auto& tip) { w.Get<Level::ChestTriggerController>("Chest").OnTriggerEnter(tip); },
         "chest Chest opened"},
        {"BreakableBox",
         [](LevelWorld& w, auto& tip) { w.Get<Level::DestroyTrigger>("BreakableBox").OnTriggerEnter(tip); },
         "box BreakableBox broken"},
    };
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.device);
        // Each row gets a fresh world. With a shared one the second row would already find the
        // first row's step taken, and the exact comparisons would fail.
        LevelWorld w;
        w.Play("required_steps.json");
        ASSERT_NE(w.level->GetComponent<RequiredSteps>(), nullptr);
        auto& steps = *w.level->GetComponent<RequiredSteps>();
        // Only the nose tip's touch counts.
        t.touch(w, w.Thing("Interact", Level::ObjectType::KillAll));
        w.Run(0.1);
        EXPECT_TRUE(Taken(steps).empty());
        t.touch(w, w.Thing("Player"));
        w.Run(0.1);
        EXPECT_EQ(Taken(steps), std::vector<std::string>{t.step});
        // Gone, or made active again: still taken.
        if (snoot::Transform* device = w.level->GetTransform().Find(t.device)) {
            // Find() is used above because At() throws, and a device such as the cut rope has
            // already removed itself by now. For one that is still there, switching it on comes
            // first and destroying it second, so the check below covers both.
            device->GetGameObject().SetActive(true);
            snoot::Destroy(&device->GetGameObject());
        }
        w.Run(0.1);
        EXPECT_EQ(Taken(steps), std::vector<std::string>{t.step});
    }
}
