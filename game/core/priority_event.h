// PriorityEvent<> and PriorityEvent<T>: events whose subscribers carry an integer priority and are called
// from the highest priority down (equal priorities in subscription order).
//
// Subscribe walks the list and inserts the newcomer in front of the first entry of lower priority, so it goes
// behind every entry of equal or higher priority; nothing checks for duplicates. Unsubscribe removes every
// entry of the same callback (same function, same target — see snoot::Delegate), whatever its priority.
// Dispose empties the list; the event stays usable. Subscribe returns the subscription's snoot::Connection:
// a snoot::ScopedConnection member of the subscriber ends the subscription with it.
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
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <snoot/connection.h>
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
    PriorityEvent(PriorityEvent&& other) noexcept
        : _list(std::exchange(other._list, std::make_shared<List>())) {}
    PriorityEvent& operator=(PriorityEvent&& other) noexcept {
        if (this != &other) _list = std::exchange(other._list, std::make_shared<List>());
        return *this;
    }

    snoot::Connection Subscribe(Callback callback, int priority) {
        uint64_t id = ++_list->lastId;
        auto entry = std::make_shared<const Entry>(Entry{std::move(callback), priority, id});
        auto& entries = _list->entries;
        auto at = std::find_if(entries.begin(), entries.end(),
                               [priority](const auto& e) { return e->priority < priority; });
        entries.insert(at, std::move(entry));
        return snoot::Connection(_list, id);
    }
    void Unsubscribe(const Callback& callback) {
        std::erase_if(_list->entries, [&](const auto& e) { return e->callback == callback; });
    }

    virtual void Dispose() { _list->entries.clear(); }
    virtual void Invoke(Args... args) {
        std::shared_ptr<List> list = _list;  // survives a callback that destroys this event's holder
        for (size_t i = 0; i < list->entries.size(); ++i) {
            std::shared_ptr<const Entry> entry = list->entries[i];  // survives its own removal
            entry->callback(args...);
        }
    }

    size_t SubscriberCount() const { return _list->entries.size(); }
    // The priorities in calling order.
    std::vector<int> Priorities() const {
        std::vector<int> out;
        out.reserve(_list->entries.size());
        for (const auto& e : _list->entries) out.push_back(e->priority);
        return out;
    }

  protected:
    std::string ownerClassName;  // kept for derived code; nothing here sets or reads it

  private:
    struct Entry {
        Callback callback;
        int priority;
        uint64_t id;
    };
    // Shared with the connections (weakly), so a connection outliving the event finds it gone.
    struct List final : snoot::internal::Subscriptions {
        std::vector<std::shared_ptr<const Entry>> entries;
        uint64_t lastId = 0;
        void Remove(uint64_t id) override {
            std::erase_if(entries, [id](const auto& e) { return e->id == id; });
        }
        bool Contains(uint64_t id) const override {
            return std::any_of(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
        }
    };
    std::shared_ptr<List> _list = std::make_shared<List>();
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
