// Helpers that attach callbacks to observable values. Every subscription they make lives as long as the
// observables (nothing here unsubscribes); the observables must outlive their notifications, as always.
#pragma once

#include <cstdint>
#include <vector>

#include <snoot/delegate.h>

#include "game/core/value_observable.h"

namespace Core::Extensions {

// Subscribes action to each observable, in list order.
template <class T>
void SubscribeAll(const std::vector<ValueObservable<T>*>& list, const snoot::Delegate<void()>& action) {
    for (ValueObservable<T>* observable : list) observable->Subscribe(action);
}

// Counts the observables that are true now, then adds one for every notification of any of them, whatever
// was assigned; action runs when the count reaches the list's length. The values are looked at only once, at
// this call, so a list that is all true already never calls action (the first notification passes the
// length), and an empty list never does either. The length is taken now: the list itself is not kept.
void WhenAll(const std::vector<ValueObservable<bool>*>& list, snoot::Delegate<void()> action);

// On every notification of observable, calls action if its value then equals value. Nothing is tested now.
void WhenEqual(ValueObservable<int32_t>& observable, int32_t value, snoot::Delegate<void()> action);

}  // namespace Core::Extensions
