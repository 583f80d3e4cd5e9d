#include "game/core/observable_extensions.h"

#include <memory>
#include <utility>

namespace Core::Extensions {

void WhenAll(const std::vector<ValueObservable<bool>*>& list, snoot::Delegate<void()> action) {
    if (list.empty()) return;  // nothing could ever notify
    auto count = std::make_shared<int64_t>(0);
    for (const ValueObservable<bool>* observable : list)
        if (observable->Value()) ++*count;
    const auto length = static_cast<int64_t>(list.size());
    // One delegate copied into every observable: its copies share the count (and one identity).
    snoot::Delegate<void()> shared = [count, length, action = std::move(action)] {
        if (++*count == length) action();
    };
    SubscribeAll(list, shared);
}

void WhenEqual(ValueObservable<int32_t>& observable, int32_t value, snoot::Delegate<void()> action) {
    observable.Subscribe([&observable, value, action = std::move(action)] {
        if (observable.Value() == value) action();
    });
}

}  // namespace Core::Extensions
