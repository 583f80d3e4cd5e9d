// Connections of the engine's plain events and the game's priority events: a connection removes exactly its
// own subscription, a scoped one ends it with its owner, and neither minds an event that has gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <snoot/connection.h>
#include <snoot/event.h>

#include "game/core/connections.h"
#include "game/core/priority_event.h"
#include "game/core/value_observable.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One face over the three kinds of event: subscribe a named callback, raise, count.
struct PlainEvent {
    snoot::Event<int> event;
    snoot::Connection Add(snoot::Delegate<void(int)> f) { return event.Subscribe(std::move(f)); }
    void Raise(int v) { event.Raise(v); }
    size_t Count() const { return event.Count(); }
};
struct PriorityEvent {
    Core::PriorityEvent<int> event;
    snoot::Connection Add(snoot::Delegate<void(int)> f) { return event.Subscribe(std::move(f), 0); }
    void Raise(int v) { event.Invoke(v); }
    size_t Count() const { return event.SubscriberCount(); }
};
struct GlobalEvent {
    Core::GlobalEvent<int> event;
    snoot::Connection Add(snoot::Delegate<void(int)> f) { return event.Subscribe(std::move(f), 0); }
    void Raise(int v) { event.Invoke(v); }
    size_t Count() const { return event.SubscriberCount(); }
};

template <class E>
struct EventConnections : ::testing::Test {
    std::vector<std::string> heard;
    std::function<void(int)> Named(const std::string& name) {
        return [this, name](int v) { heard.push_back(name + std::to_string(v)); };
    }
};
using Kinds = ::testing::Types<PlainEvent, PriorityEvent, GlobalEvent>;
TYPED_TEST_SUITE(EventConnections, Kinds);

TYPED_TEST(EventConnections, DisconnectRemovesExactlyItsOwnSubscription) {
    // The same delegate subscribed twice: each connection removes its own entry, not the other.
    TypeParam e;
    snoot::Delegate<void(int)> same = this->Named("s");
    snoot::Connection first = e.Add(same);
    snoot::Connection second = e.Add(this->Named("b"));
    snoot::Connection third = e.Add(same);
    first.Disconnect();
    EXPECT_FALSE(first.IsConnected());
    EXPECT_TRUE(second.IsConnected());
    EXPECT_TRUE(third.IsConnected());
    e.Raise(1);
    EXPECT_THAT(this->heard, ElementsAre("b1", "s1"));
    first.Disconnect();  // a second time changes nothing
    EXPECT_EQ(e.Count(), 2u);
}

TYPED_TEST(EventConnections, AScopedConnectionEndsTheSubscriptionWithItsOwner) {
    TypeParam e;
    struct Subscriber {
        snoot::ScopedConnection link;
    };
    auto owner = std::make_unique<Subscriber>();
    owner->link = e.Add(this->Named("a"));
    snoot::ScopedConnection other = e.Add(this->Named("b"));
    e.Raise(1);
    owner.reset();
    e.Raise(2);
    EXPECT_THAT(this->heard, ElementsAre("a1", "b1", "b2"));
    EXPECT_EQ(e.Count(), 1u);
}

TYPED_TEST(EventConnections, AssigningOrMovingAScopedConnectionKeepsOneLinkLive) {
    TypeParam e;
    snoot::ScopedConnection held = e.Add(this->Named("a"));
    held = e.Add(this->Named("b"));  // "a" is disconnected first
    EXPECT_EQ(e.Count(), 1u);
    snoot::ScopedConnection moved = std::move(held);  // the moved-from one links nothing and ends nothing
    EXPECT_TRUE(moved.IsConnected());
    EXPECT_EQ(e.Count(), 1u);
    { snoot::ScopedConnection gone = std::move(moved); }
    e.Raise(1);
    EXPECT_THAT(this->heard, IsEmpty());
    EXPECT_EQ(e.Count(), 0u);
}

TYPED_TEST(EventConnections, ConnectionsOutlivingTheEventAreHarmless) {
    snoot::ScopedConnection scoped;
    snoot::Connection plain;
    {
        TypeParam e;
        scoped = e.Add(this->Named("a"));
        plain = e.Add(this->Named("b"));
        EXPECT_TRUE(plain.IsConnected());
    }
    EXPECT_FALSE(plain.IsConnected());
    EXPECT_FALSE(scoped.IsConnected());
    plain.Disconnect();
    scoped.Disconnect();
}

TYPED_TEST(EventConnections, DisconnectingDuringARaise) {
    // A subscriber that disconnects itself while called is not called by later raises.
    TypeParam e;
    snoot::Connection self;
    self = e.Add([&](int v) {
        this->heard.push_back("once" + std::to_string(v));
        self.Disconnect();
    });
    e.Add(this->Named("b"));
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(this->heard.front(), "once1");
    EXPECT_EQ(std::count(this->heard.begin(), this->heard.end(), "once2"), 0);
    EXPECT_EQ(e.Count(), 1u);
}

TYPED_TEST(EventConnections, AMovedEventTakesItsConnectionsAlong) {
    TypeParam e;
    snoot::Connection c = e.Add(this->Named("a"));
    TypeParam moved;
    moved.event = std::move(e.event);
    EXPECT_TRUE(c.IsConnected());
    c.Disconnect();
    moved.Raise(1);
    EXPECT_THAT(this->heard, IsEmpty());
    EXPECT_EQ(moved.Count(), 0u);
}

TEST(EventConnections, UnsubscribingOrClearingEndsTheConnection) {
    snoot::Event<> e;
    snoot::Delegate<void()> d = [] {};
    snoot::Connection byDelegate = e.Subscribe(d);
    snoot::Connection cleared = e.Subscribe([] {});
    e.Unsubscribe(d);
    EXPECT_FALSE(byDelegate.IsConnected());
    EXPECT_TRUE(cleared.IsConnected());
    e.Clear();
    EXPECT_FALSE(cleared.IsConnected());
}

TEST(EventConnections, ACopiedEventKeepsItsSubscribersWhenTheOriginalsDisconnect) {
    std::vector<int> heard;
    snoot::Event<int> original;
    snoot::Connection c = original.Subscribe([&](int v) { heard.push_back(v); });
    snoot::Event<int> copy = original;
    c.Disconnect();
    original.Raise(1);
    copy.Raise(2);
    EXPECT_THAT(heard, ElementsAre(2));
}

TEST(EventConnections, AnObserverConnectionRemovesOnlyItsEntry) {
    Core::ValueObservable<int> value(0);
    int calls = 0;
    snoot::Delegate<void()> count = [&] { ++calls; };
    snoot::Connection first = value.Subscribe(count);
    snoot::ScopedConnection second = value.Subscribe(count);
    first.Disconnect();
    value.SetValue(1);
    EXPECT_EQ(calls, 1);
    second.Disconnect();
    value.SetValue(2);
    EXPECT_EQ(calls, 1);
}

TEST(EventConnections, DisconnectLatestEndsTheMostRecentLiveLinkOnly) {
    // Waits that stack: each hearing ends the latest wait still on the event, as unsubscribing the same
    // callback would; links that had already ended are skipped.
    snoot::Event<> e;
    int calls = 0;
    snoot::Delegate<void()> heard = [&] { ++calls; };
    std::vector<snoot::ScopedConnection> links;
    links.push_back(e.Subscribe(heard));
    links.push_back(e.Subscribe(heard));
    links.push_back(e.Subscribe(heard));
    links[2].Disconnect();
    Core::DisconnectLatest(links);  // drops the ended third, ends the second
    ASSERT_EQ(links.size(), 1u);
    EXPECT_TRUE(links[0].IsConnected());
    e.Raise();
    EXPECT_EQ(calls, 1);
    Core::DisconnectLatest(links);
    Core::DisconnectLatest(links);  // an empty list is left alone
    EXPECT_TRUE(links.empty());
    EXPECT_FALSE(e.HasSubscribers());
}

}  // namespace
