// EventableComponent: a component base that disposes its own PriorityEvent members when it is destroyed, so
// that their subscribers never outlive it.
//
// Selection is an explicit list: a derived class overrides ListEventMembers and adds every member it can name
// whose declared type is exactly PriorityEvent<…> — held by value or through a
// std::shared_ptr<PriorityEvent<…>>. List this class's own members and the inherited ones it can see; do not
// call the base's listing, so that what a base class keeps private stays out, as it would for a derived class
// that cannot see it. A member declared as a GlobalEvent (or anything else) cannot be added: that is a
// compile error, not a silent skip.
//
// Creation step (Awake): ListEventMembers records the members (by address: the events they hold are read
// at destruction), then AwakeEventable runs. Destruction step (OnDestroy): each recorded member's current
// event is disposed — a shared_ptr member that holds none is skipped, a replaced one has its new event
// disposed — then OnDestroyEventable runs. Both steps are this base's own and are not chained: a derived
// class that declares its own Awake or OnDestroy replaces the step (its members are then not selected, or not
// disposed).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <snoot/component.h>

#include "game/core/priority_event.h"

namespace Core {

// The recorded event members of one component.
class EventMembers {
  public:
    template <internal::ExactlyPriorityEvent E>
    EventMembers& Add(E& member) {
        _slots.push_back({&member, [](void* m) { static_cast<E*>(m)->Dispose(); }});
        return *this;
    }
    template <internal::ExactlyPriorityEvent E>
    EventMembers& Add(std::shared_ptr<E>& member) {
        _slots.push_back({&member, [](void* m) {
                              if (auto& held = *static_cast<std::shared_ptr<E>*>(m)) held->Dispose();
                          }});
        return *this;
    }
    template <class Other>
    EventMembers& Add(Other&) {
        static_assert(sizeof(Other) == 0,
                      "only members declared exactly PriorityEvent<...> (or a shared_ptr to one) are listed");
        return *this;
    }

    size_t Count() const { return _slots.size(); }
    void DisposeAll() const {
        for (const Slot& s : _slots) s.dispose(s.member);
    }

  private:
    struct Slot {
        void* member;
        void (*dispose)(void*);
    };
    std::vector<Slot> _slots;
};

class EventableComponent : public snoot::Component {
  protected:
    EventableComponent() = default;

    // Adds the event members to dispose at destruction; the base has none.
    virtual void ListEventMembers(EventMembers& /*members*/) {}
    virtual void AwakeEventable() {}
    virtual void OnDestroyEventable() {}

    // The members recorded by the creation step.
    const EventMembers& Events() const { return events; }

  private:
    void Awake() override;
    void OnDestroy() override;

    EventMembers events;
};

}  // namespace Core
