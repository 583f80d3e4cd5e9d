// ValueObservable<T>: one value and the observers (callbacks without arguments) told of every assignment.
//
// SetValue stores the value, then calls every observer in subscription order — also when the value did not
// change. The observers called are those subscribed when the notification began: subscribing or unsubscribing
// during it changes only later notifications. An observer that throws stops the notification; the exception
// reaches the assigning caller and the new value stays stored. A plain value holder, not a component; it
// owns its observer list (copies of the delegates). It is neither copied nor moved: observers (and the
// helpers of observable_extensions.h) hold on to this very object. Main thread only.
#pragma once

#include <cstddef>
#include <utility>

#include <snoot/delegate.h>
#include <snoot/event.h>

namespace Core {

template <class T>
class ValueObservable {
  public:
    using Callback = snoot::Delegate<void()>;

    explicit ValueObservable(T value = T{}) : _value(std::move(value)) {}
    ValueObservable(const ValueObservable&) = delete;
    ValueObservable& operator=(const ValueObservable&) = delete;

    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        _observers.Raise();
    }

    // Appends; the same callback may be subscribed more than once and is then called once per entry. The
    // connection removes exactly this entry.
    snoot::Connection Subscribe(Callback onChange) { return _observers.Subscribe(std::move(onChange)); }
    // Removes the most recently added entry that is the same callback (same function, same target), if any.
    void UnSubscribe(const Callback& onChange) { _observers.Unsubscribe(onChange); }
    // Drops every observer; the value stays.
    void Reset() { _observers.Clear(); }
    size_t ObserverCount() const { return _observers.Count(); }

  private:
    snoot::Event<> _observers;
    T _value;
};

}  // namespace Core
