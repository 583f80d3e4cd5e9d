// SubscribeAll, WhenAll and WhenEqual over observable values.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/observable_extensions.h"

namespace {

// Checks the helpers that attach one action to observable values. Each test subscribes first and
// then drives the observables through SetValue, counting calls in a local that the action captures
// by reference. The results depend on how many notifications arrive and, for WhenEqual, on the
// value each one carries.
TEST(ObservableExtensionsTest, SubscribeAllSubscribesTheActionToEveryObservable) {
    Core::ValueObservable<int> a, b;
    int calls = 0;
    Core::Extensions::SubscribeAll<int>({&a, &b}, [&] { ++calls; });
    a.SetValue(1);
    b.SetValue(1);
    b.SetValue(2);
    EXPECT_EQ(calls, 3);
}

TEST(ObservableExtensionsTest, WhenAllCountsNotificationsNotValues) {
    Core::ValueObservable<bool> first(false), second(false);
    int calls = 0;
    Core::Extensions::WhenAll({&first, &second}, [&] { ++calls; });
    first.SetValue(true);
    EXPECT_EQ(calls, 0);
    first.SetValue(false);  // the second notification reaches the length, whatever its value
    EXPECT_EQ(calls, 1);
    second.SetValue(true);  // past the length: never again
    EXPECT_EQ(calls, 1);
}

TEST(ObservableExtensionsTest, WhenAllStartsFromTheValuesTrueAtTheCall) {
    struct Case {
        bool a, b;
        int notificationsToAction;  // 0: never
    };
    // With one value already true the count starts at 1, so the first notification brings it to 2,
    // the list's length, and the action runs. With both true it starts at 2, the first
    // notification makes it 3, and the length is never met again.
    for (const Case& c : {Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 0}}) {
        Core::ValueObservable<bool> a(c.a), b(c.b);
        int calls = 0, notifications = 0, at = 0;
        Core::Extensions::WhenAll({&a, &b}, [&] { ++calls, at = notifications; });
        for (int i = 0; i < 3; ++i) {
            ++notifications;
            // Setting true over true still notifies, so each pass is one notification whatever b
            // held before.
            b.SetValue(true);
        }
        EXPECT_EQ(calls, c.notificationsToAction ? 1 : 0) << c.a << c.b;
        EXPECT_EQ(at, c.notificationsToAction) << c.a << c.b;
    }
}

TEST(ObservableExtensionsTest, WhenAllOverAnEmptyListNeverCallsItsAction) {
    int calls = 0;
    // With no observable to subscribe to, nothing can ever notify, and the call itself does not
    // run the action.
    Core::Extensions::WhenAll({}, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(ObservableExtensionsTest, WhenEqualCallsOnEveryMatchingNotificationOnly) {
    Core::ValueObservable<int32_t> level(3);
    int calls = 0;
    Core::Extensions::WhenEqual(level, 3, [&] { ++calls; });
    EXPECT_EQ(calls, 0);  // nothing tested at subscription
    level.SetValue(2);
    EXPECT_EQ(calls, 0);
    level.SetValue(3);
    // A repeated 3 counts again: the test is on the value notified, not on a change of value.
    level.SetValue(3);
    EXPECT_EQ(calls, 2);
}

}  // namespace
