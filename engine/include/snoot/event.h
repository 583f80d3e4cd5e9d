// Event: a plain list of callbacks with subscribe and unsubscribe.
//
// Raise calls a snapshot of the subscribers taken when the raise begins, in subscription order: a subscriber
// may unsubscribe itself (or others, or subscribe new ones) during the raise; that changes later raises only.
// Subscribe returns the subscription's Connection: keep it in a ScopedConnection member and the subscription
// ends with the subscriber. Unsubscribe removes the most recently added entry that is the same delegate (same
// function, same target). A copied event copies its subscribers, whose connections stay with the original;
// a moved event takes its connections along.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <snoot/connection.h>
#include <snoot/delegate.h>

namespace snoot {

template <class... Args>
class Event {
  public:
    using Callback = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event& other) : _list(std::make_shared<List>(*other._list)) {}
    Event& operator=(const Event& other) {
        if (this != &other) _list = std::make_shared<List>(*other._list);
        return *this;
    }
    Event(Event&& other) noexcept : _list(std::exchange(other._list, std::make_shared<List>())) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) _list = std::exchange(other._list, std::make_shared<List>());
        return *this;
    }

    Connection Subscribe(Callback callback) {
        uint64_t id = ++_list->lastId;
        _list->entries.push_back({std::move(callback), id});
        return Connection(_list, id);
    }
    void Unsubscribe(const Callback& callback) {
        auto& entries = _list->entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->callback == callback) {
                entries.erase(std::next(it).base());
                return;
            }
    }
    void Raise(Args... args) const {
        if (_list->entries.empty()) return;
        std::vector<Entry> snapshot = _list->entries;
        for (const Entry& e : snapshot) e.callback(args...);
    }
    bool HasSubscribers() const { return !_list->entries.empty(); }
    size_t Count() const { return _list->entries.size(); }
    void Clear() { _list->entries.clear(); }

    Event& operator+=(Callback c) {
        Subscribe(std::move(c));
        return *this;
    }
    Event& operator-=(const Callback& c) {
        Unsubscribe(c);
        return *this;
    }

  private:
    struct Entry {
        Callback callback;
        uint64_t id;
    };
    // Shared with the connections (weakly), so a connection outliving the event finds it gone.
    struct List final : internal::Subscriptions {
        std::vector<Entry> entries;
        uint64_t lastId = 0;
        void Remove(uint64_t id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool Contains(uint64_t id) const override {
            return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        }
    };
    std::shared_ptr<List> _list = std::make_shared<List>();
};

}  // namespace snoot
