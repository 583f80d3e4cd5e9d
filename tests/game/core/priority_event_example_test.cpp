// The priority-event demonstration component and its exact log lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <snoot/engine.h>

#include "game/core/priority_event_example.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(PriorityEventExampleTest, LogsInPriorityOrderAndTheLateTickAfterDestructionCallsNothing) {
    snoot::Engine engine;
    snoot::LogCapture capture(engine.GetLog());
    snoot::GameObject* object = engine.GetScene().CreateObject("Example");
    auto* example = object->AddComponent<Core::PriorityEventExample>();
    EXPECT_THAT(capture.Lines(), IsEmpty());  // the work waits for the first frame

    engine.Frame(0.02);
    EXPECT_THAT(capture.Infos(),
                ElementsAre("Called event1 sub2 Some string", "Called event1 sub1 321", "Called event3"));
    EXPECT_THAT(capture.Errors(), IsEmpty());
    auto event2 = example->event2;
    EXPECT_EQ(event2->SubscriberCount(), 1u);

    capture.Clear();
    snoot::Destroy(object);
    engine.Frame(0.02);
    EXPECT_EQ(event2->SubscriberCount(), 0u);
    EXPECT_EQ(engine.GetTimers().PendingCount(), 1u);  // the one-second tick
    for (int i = 0; i < 60; ++i) engine.Frame(0.02);
    EXPECT_EQ(engine.GetTimers().PendingCount(), 0u);  // it fired ...
    EXPECT_THAT(capture.Lines(), IsEmpty());           // ... and called nothing
}

TEST(PriorityEventExampleTest, TickInvokesTheHeldEventEvenWithASubscriberAddedAfterDestruction) {
    // Shows that the tick really invokes event2: a subscriber added to it after the destruction hears 123.
    snoot::Engine engine;
    snoot::LogCapture capture(engine.GetLog());
    snoot::GameObject* object = engine.GetScene().CreateObject("Example");
    auto event2 = object->AddComponent<Core::PriorityEventExample>()->event2;
    engine.Frame(0.02);
    snoot::Destroy(object);
    engine.Frame(0.02);
    std::vector<int> heard;
    event2->Subscribe([&](int v) { heard.push_back(v); }, 0);
    for (int i = 0; i < 60; ++i) engine.Frame(0.02);
    EXPECT_THAT(heard, ElementsAre(123));
}

}  // namespace
