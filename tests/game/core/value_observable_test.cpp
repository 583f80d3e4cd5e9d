// Observable values: every assignment notifies, in subscription order, over the list as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/value_observable.h"

using ::testing::ElementsAre;

namespace {

// Exercises an observable value through callbacks that write to a journal, so that the order and
// number of notifications can be compared as a list. Each test subscribes, assigns and then reads
// the journal. A listener is bound by its address, and a freshly built binding of the same method
// and object counts as equal to the subscribed one, which is what lets it be unsubscribed.
struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void Heard() { journal->push_back(name); }
};

TEST(ValueObservableTest, AssigningTheSameValueTwiceNotifiesTwiceInSubscriptionOrder) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    Core::ValueObservable<int> value(5);
    value.Subscribe(snoot::Bind<&Listener::Heard>(&a));
    value.Subscribe(snoot::Bind<&Listener::Heard>(&b));
    value.SetValue(5);
    value.SetValue(5);
    EXPECT_THAT(journal, ElementsAre("a", "b", "a", "b"));
    EXPECT_EQ(value.Value(), 5);
}

TEST(ValueObservableTest, UnSubscribeOfATwiceSubscribedCallbackRemovesOneEntry) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    Core::ValueObservable<int> value;
    value.Subscribe(snoot::Bind<&Listener::Heard>(&a));
    value.Subscribe(snoot::Bind<&Listener::Heard>(&a));
    value.SetValue(1);
    EXPECT_EQ(journal.size(), 2u);
    // One of the two equal entries goes, so the next assignment writes "a" once instead of twice.
    value.UnSubscribe(snoot::Bind<&Listener::Heard>(&a));
    journal.clear();
    value.SetValue(2);
    EXPECT_THAT(journal, ElementsAre("a"));
    value.UnSubscribe(snoot::Bind<&Listener::Heard>(&a));
    value.UnSubscribe(snoot::Bind<&Listener::Heard>(&a));  // none left: nothing happens
    value.SetValue(3);
    EXPECT_THAT(journal, ElementsAre("a"));
}

TEST(ValueObservableTest, ChangesDuringANotificationApplyFromTheNextOne) {
    std::vector<std::string> journal;
    Core::ValueObservable<int> value;
    snoot::Delegate<void()> second = [&] { journal.push_back("second"); };
    // Captures by reference, because the callback edits the very list that is being walked. During
    // SetValue(7) "second" still runs although it was just removed, and "late" stays silent
    // although it was just added.
    snoot::Delegate<void()> first = [&] {
        journal.push_back("first:" + std::to_string(value.Value()));
        value.UnSubscribe(second);
        value.Subscribe([&] { journal.push_back("late"); });
    };
    value.Subscribe(first);
    value.Subscribe(second);
    value.SetValue(7);
    EXPECT_THAT(journal, ElementsAre("first:7", "second"));
    journal.clear();
    // Left subscribed, this callback would run again on 8 and add another "late" observer.
    value.UnSubscribe(first);
    value.SetValue(8);
    EXPECT_THAT(journal, ElementsAre("late"));
}

TEST(ValueObservableTest, FailingObserverStopsTheRestButTheValueStaysStored) {
    std::vector<std::string> journal;
    Core::ValueObservable<std::string> value("old");
    value.Subscribe([] { throw std::runtime_error("observer failed"); });
    value.Subscribe([&] { journal.push_back("after"); });
    // The exception passes through SetValue to the caller, and the value was stored before the
    // observers ran.
    EXPECT_THROW(value.SetValue("new"), std::runtime_error);
    EXPECT_EQ(value.Value(), "new");
    EXPECT_TRUE(journal.empty());
}

TEST(ValueObservableTest, ResetDropsObserversAndKeepsTheValue) {
    int calls = 0;
    Core::ValueObservable<float> value(1.5f);
    value.Subscribe([&] { ++calls; });
    value.Reset();
    EXPECT_EQ(value.ObserverCount(), 0u);
    value.SetValue(2.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(value.Value(), 2.5f);
}

}  // namespace
