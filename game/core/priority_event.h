// PriorityEvent<> and PriorityEvent<T>: events whose subscribers carry an integer priority and are called
// from the highest priority down (equal priorities in subscription order).
//
// Subscribe walks the list and inserts the newcomer in front of the first entry of lower priority, so it goes
// behind every entry of equal or higher priority; nothing checks for duplicates. Unsubscribe removes every
// entry of the same callback (same function, same target — see snoot::Delegate), whatever its priority.
// Dispose empties the list; the event stays usable.
//
// Invoke walks the live list by index, reading its length anew at each step, without copying it and without
// allocating. A callback that unsubscribes itself (or an earlier entry) makes the next entry slide into the
// slot just called, so that entry is skipped in this invocation; one that subscribes at or before the current
// index makes the current entry slide up and be called again. Each entry is held by a shared handle, so a
// callback that removes itself (or disposes the event) finishes safely. An exception from a callback stops
// the invocation and reaches the invoker; the list is unchanged by it. Arguments are passed by value to every
// callback: use a reference type (PriorityEvent<const Big&>) for payloads that are costly to copy.
//
// An event lives as long as its holder keeps it (a member, or a shared_ptr when others hold it too).
// Main thread only; no locking.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <snoot/delegate.h>

namespace Core {

template <class... Args>
class PriorityEvent {
    static_assert(sizeof...(Args) <= 1, "a priority event passes no argument or one");

  public:
    using Callback = snoot::Delegate<void(Args...)>;

    PriorityEvent() = default;
    virtual ~PriorityEvent() = default;
    PriorityEvent(const PriorityEvent&) = delete;
    PriorityEvent& operator=(const PriorityEvent&) = delete;
    PriorityEvent(PriorityEvent&&) noexcept = default;
    PriorityEvent& operator=(PriorityEvent&&) noexcept = default;

    void Subscribe(Callback callback, int priority) {
        auto entry = std::make_shared<const Entry>(Entry{std::move(callback), priority});
        auto at = std::find_if(_subscribersList.begin(), _subscribersList.end(),
                               [priority](const auto& e) { return e->priority < priority; });
        _subscribersList.insert(at, std::move(entry));
    }
    void Unsubscribe(const Callback& callback) {
        std::erase_if(_subscribersList, [&](const auto& e) { return e->callback == callback; });
    }

    virtual void Dispose() { _subscribersList.clear(); }
    virtual void Invoke(Args... args) {
        for (size_t i = 0; i < _subscribersList.size(); ++i) {
            std::shared_ptr<const Entry> entry = _subscribersList[i];  // survives its own removal
            entry->callback(args...);
        }
    }

    size_t SubscriberCount() const { return _subscribersList.size(); }
    // The priorities in calling order.
    std::vector<int> Priorities() const {
        std::vector<int> out;
        out.reserve(_subscribersList.size());
        for (const auto& e : _subscribersList) out.push_back(e->priority);
        return out;
    }

  protected:
    std::string ownerClassName;  // kept for derived code; nothing here sets or reads it

  private:
    struct Entry {
        Callback callback;
        int priority;
    };
    std::vector<std::shared_ptr<const Entry>> _subscribersList;
};

// The same event, for members that must outlive the component holding them: EventableComponent never selects
// (and so never disposes) a member declared as a GlobalEvent.
template <class... Args>
class GlobalEvent : public PriorityEvent<Args...> {
  public:
    void Dispose() override { PriorityEvent<Args...>::Dispose(); }
    void Invoke(Args... args) override { PriorityEvent<Args...>::Invoke(std::forward<Args>(args)...); }
};

namespace internal {
// True for exactly PriorityEvent<…>; false for GlobalEvent<…> and every other type.
template <class E>
struct IsPriorityEvent : std::false_type {};
template <class... A>
struct IsPriorityEvent<PriorityEvent<A...>> : std::true_type {};
template <class E>
concept ExactlyPriorityEvent = IsPriorityEvent<E>::value;
}  // namespace internal

}  // namespace Core
