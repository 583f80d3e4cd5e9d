// Components that dispose their own PriorityEvent members when destroyed, and keep their GlobalEvent ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <snoot/engine.h>

#include "game/core/eventable_component.h"

using ::testing::ElementsAre;

namespace {

// Written by the components' hooks; lives in the test, so it outlives the components.
struct Report {
    std::vector<std::string> hooks;
    size_t selectedAtAwake = 0;
    // Starts at a value the test never produces, so the 0 expected later can only come from the
    // destroy hook having run.
    size_t byValueSubscribersAtDestroy = 99;
};

class Holder final : public Core::EventableComponent {
    SNOOT_COMPONENT("Tests.Holder")
  public:
    explicit Holder(Report& report) : _report(&report) {}
    Core::PriorityEvent<int> byValue;
    std::shared_ptr<Core::PriorityEvent<>> shared = std::make_shared<Core::PriorityEvent<>>();
    std::shared_ptr<Core::PriorityEvent<>> empty;  // holds no event
    std::shared_ptr<Core::GlobalEvent<>> global = std::make_shared<Core::GlobalEvent<>>();

  protected:
    // Names the events the base class is to dispose. The global event is not added, and its
    // subscriber is still there after the component is destroyed. The member itself is handed over
    // rather than the event it holds now, so a pointer that is empty or replaced later is still
    // followed.
    void ListEventMembers(Core::EventMembers& members) override {
        members.Add(byValue).Add(shared).Add(empty);
    }
    void AwakeEventable() override {
        _report->hooks.push_back("AwakeEventable");
        // Read inside the hook to show that the list is already filled by then; the empty pointer
        // counts as an entry, which makes 3.
        _report->selectedAtAwake = Events().Count();
    }
    void OnDestroyEventable() override {
        _report->hooks.push_back("OnDestroyEventable");
        // This event is part of the component and goes with it, so its count has to be recorded
        // here rather than read after destruction.
        _report->byValueSubscribersAtDestroy = byValue.SubscriberCount();
    }

  private:
    Report* _report;
};

// Declares its own creation step: nothing is selected, so nothing is disposed.
class OwnAwakeHolder final : public Core::EventableComponent {
    SNOOT_COMPONENT("Tests.OwnAwakeHolder")
  public:
    std::shared_ptr<Core::PriorityEvent<>> shared = std::make_shared<Core::PriorityEvent<>>();
    bool awakeEventableRan = false;

  protected:
    // Replaces the base step that collects the members and calls AwakeEventable, so neither
    // happens, although both are overridden below.
    void Awake() override {}
    void ListEventMembers(Core::EventMembers& members) override { members.Add(shared); }
    void AwakeEventable() override { awakeEventableRan = true; }
};

// Declares its own destruction step: selected, but never disposed.
class OwnDestroyHolder final : public Core::EventableComponent {
    SNOOT_COMPONENT("Tests.OwnDestroyHolder")
  public:
    std::shared_ptr<Core::PriorityEvent<>> shared = std::make_shared<Core::PriorityEvent<>>();

  protected:
    // Replaces the base step that disposes the collected events, so the subscriber on shared
    // stays.
    void OnDestroy() override {}
    void ListEventMembers(Core::EventMembers& members) override { members.Add(shared); }
};

struct EventableComponentTest : ::testing::Test {
    // Declared before engine because members are destroyed in reverse order: a component torn down
    // with the engine can still write to the report.
    Report report;
    snoot::Engine engine;
    snoot::GameObject* object = engine.GetScene().CreateObject("Holder");
    void DestroyObject() {
        snoot::Destroy(object);
        // Runs a frame after the request, so that the destruction has been carried out when this
        // returns.
        engine.Frame(0.02);
    }
};

TEST_F(EventableComponentTest, DestructionDisposesPriorityEventMembersAndKeepsGlobalOnes) {
    Holder* holder = object->AddComponent<Holder>(report);
    EXPECT_EQ(report.selectedAtAwake, 3u);  // selected before AwakeEventable
    holder->byValue.Subscribe([](int) {}, 0);
    holder->shared->Subscribe([] {}, 0);
    holder->global->Subscribe([] {}, 0);
    // Copies of the pointers keep both events alive past the component, so their subscribers can
    // be counted afterwards.
    auto shared = holder->shared;
    auto global = holder->global;

    DestroyObject();
    EXPECT_THAT(report.hooks, ElementsAre("AwakeEventable", "OnDestroyEventable"));
    EXPECT_EQ(report.byValueSubscribersAtDestroy, 0u);  // disposed before OnDestroyEventable
    EXPECT_EQ(shared->SubscriberCount(), 0u);
    EXPECT_EQ(global->SubscriberCount(), 1u);
}

TEST_F(EventableComponentTest, AMemberReplacedAfterCreationHasItsNewEventDisposed) {
    Holder* holder = object->AddComponent<Holder>(report);
    auto old = holder->shared;
    old->Subscribe([] {}, 0);
    // The list was made while the old event was in place; disposal must reach whatever the member
    // holds at destruction.
    holder->shared = std::make_shared<Core::PriorityEvent<>>();
    holder->shared->Subscribe([] {}, 0);
    auto replacement = holder->shared;
    holder->empty = std::make_shared<Core::PriorityEvent<>>();  // was empty at creation, holds one now
    holder->empty->Subscribe([] {}, 0);
    auto filledLater = holder->empty;

    DestroyObject();
    EXPECT_EQ(replacement->SubscriberCount(), 0u);
    EXPECT_EQ(filledLater->SubscriberCount(), 0u);
    // The replaced event no longer belongs to the component, so its subscriber is left alone.
    EXPECT_EQ(old->SubscriberCount(), 1u);
}

TEST_F(EventableComponentTest, OwnCreationOrDestructionStepReplacesTheBaseStep) {
    auto* ownAwake = object->AddComponent<OwnAwakeHolder>();
    // Both components sit on one object, so a single destruction exercises both cases.
    auto* ownDestroy = object->AddComponent<OwnDestroyHolder>();
    EXPECT_FALSE(ownAwake->awakeEventableRan);
    ownAwake->shared->Subscribe([] {}, 0);
    ownDestroy->shared->Subscribe([] {}, 0);
    auto notSelected = ownAwake->shared;
    auto notDisposed = ownDestroy->shared;

    DestroyObject();
    EXPECT_EQ(notSelected->SubscriberCount(), 1u);
    EXPECT_EQ(notDisposed->SubscriberCount(), 1u);
}

}  // namespace
