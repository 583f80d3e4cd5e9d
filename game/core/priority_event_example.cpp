#include "game/core/priority_event_example.h"

#include <snoot/engine.h>
#include <snoot/log.h>

#include "game/core/duration.h"

namespace Core {

void PriorityEventExample::Start() {
    event1->Subscribe(
        [](std::pair<int, std::string> p) {
            snoot::LogInfo("Called event1 sub1 " + std::to_string(p.first));
        },
        0);
    event1->Subscribe([](std::pair<int, std::string> p) { snoot::LogInfo("Called event1 sub2 " + p.second); },
                      1);
    event1->Invoke({321, "Some string"});
    event2->Subscribe([](int v) { snoot::LogInfo("Called event2 " + std::to_string(v)); }, 0);
    event3->Subscribe([] { snoot::LogInfo("Called event3"); }, 0);
    event3->Invoke();
}

void PriorityEventExample::OnDestroyEventable() {
    // Not bound to this object: the tick is meant to run after the object is gone. It holds the event, not
    // the component.
    GetEngine().GetTimers().After(Extensions::sec(1.0f), [event = event2] { event->Invoke(123); });
}

}  // namespace Core
