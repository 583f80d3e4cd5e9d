// PriorityEventExample: a demonstration of priority events on an EventableComponent; no scene places it.
//
// Before its first frame it subscribes two callbacks to event1 (priorities 0 and 1) and invokes it with
// (321, "Some string"), subscribes to event2, subscribes to event3 and invokes it: the log shows
// "Called event1 sub2 Some string", "Called event1 sub1 321", "Called event3". When destroyed it starts a
// one-second timer that invokes event2 with 123; the destruction step has disposed event2 by then, so nothing
// is called. The events are held through shared_ptr so that the timer keeps event2 alive after the component
// is gone.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/core/eventable_component.h"
#include "game/core/priority_event.h"

namespace Core {

class PriorityEventExample final : public EventableComponent {
    SNOOT_COMPONENT("Core.PriorityEventExample")
  public:
    std::shared_ptr<PriorityEvent<std::pair<int, std::string>>> event1 =
        std::make_shared<PriorityEvent<std::pair<int, std::string>>>();
    std::shared_ptr<PriorityEvent<int>> event2 = std::make_shared<PriorityEvent<int>>();
    std::shared_ptr<PriorityEvent<>> event3 = std::make_shared<PriorityEvent<>>();

  protected:
    void ListEventMembers(EventMembers& members) override { members.Add(event1).Add(event2).Add(event3); }
    void Start() override;
    void OnDestroyEventable() override;
};

}  // namespace Core
