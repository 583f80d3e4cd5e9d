/*
 * Records the event members before AwakeEventable runs and disposes them before
 * OnDestroyEventable.
 */
#include "game/core/eventable_component.h"

namespace Core {

void EventableComponent::Awake() {
    ListEventMembers(events);
    AwakeEventable();
}

void EventableComponent::OnDestroy() {
    events.DisposeAll();
    OnDestroyEventable();
}

}  // namespace Core
