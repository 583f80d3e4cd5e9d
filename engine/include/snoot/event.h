// Event: a plain list of callbacks with subscribe and unsubscribe.
//
// Raise calls a snapshot of the subscribers taken when the raise begins, in subscription order: a subscriber
// may unsubscribe itself (or others, or subscribe new ones) during the raise; that changes later raises only.
// Unsubscribe removes the most recently added entry that is the same delegate (same function, same target).
#pragma once

#include <algorithm>
#include <vector>

#include <snoot/delegate.h>

namespace snoot {

template <class... Args>
class Event {
  public:
    using Callback = Delegate<void(Args...)>;

    void Subscribe(Callback callback) { _subscribers.push_back(std::move(callback)); }
    void Unsubscribe(const Callback& callback) {
        for (auto it = _subscribers.rbegin(); it != _subscribers.rend(); ++it)
            if (*it == callback) {
                _subscribers.erase(std::next(it).base());
                return;
            }
    }
    void Raise(Args... args) const {
        if (_subscribers.empty()) return;
        std::vector<Callback> snapshot = _subscribers;
        for (const Callback& c : snapshot) c(args...);
    }
    bool HasSubscribers() const { return !_subscribers.empty(); }
    size_t Count() const { return _subscribers.size(); }
    void Clear() { _subscribers.clear(); }

    Event& operator+=(Callback c) {
        Subscribe(std::move(c));
        return *this;
    }
    Event& operator-=(const Callback& c) {
        Unsubscribe(c);
        return *this;
    }

  private:
    std::vector<Callback> _subscribers;
};

}  // namespace snoot
