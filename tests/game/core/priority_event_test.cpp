// Priority events: calling order, removal, disposal and changes made while invoking.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/priority_event.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks the order in which an event calls its subscribers and what happens when they change the
// list during a call. Callbacks append a name and the received number to a journal, and the tests
// compare the whole journal, so missing, extra and misplaced calls all show. Invoke walks the live
// list by index rather than a copy, which explains the skipped and repeated calls below. Most
// tests run for both event types through the typed fixture; the remaining ones cover empty, string
// and reference payloads.
struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void Heard(int v) { journal->push_back(name + std::to_string(v)); }
};

// Every behaviour holds for the event and for its global twin.
template <class E>
struct PriorityEventTest : ::testing::Test {
    std::vector<std::string> journal;
    E event;
    // The callback captures the fixture by pointer, so it may be invoked only while the fixture
    // lives. The event is a member of the same fixture, which keeps the two together.
    typename E::Callback Named(const std::string& name) {
        return [this, name](int v) { journal.push_back(name + std::to_string(v)); };
    }
};
using EventTypes = ::testing::Types<Core::PriorityEvent<int>, Core::GlobalEvent<int>>;
// Each TYPED_TEST below is run once per listed type, with TypeParam naming the event type.
TYPED_TEST_SUITE(PriorityEventTest, EventTypes);

TYPED_TEST(PriorityEventTest, HigherPriorityRunsFirstAndEqualOnesInSubscriptionOrder) {
    this->event.Subscribe(this->Named("A"), 0);
    this->event.Subscribe(this->Named("B"), 1);
    this->event.Subscribe(this->Named("N"), -1);
    this->event.Subscribe(this->Named("C"), 5);
    this->event.Subscribe(this->Named("D"), 5);
    this->event.Subscribe(this->Named("E"), 5);
    this->event.Invoke(1);
    EXPECT_THAT(this->journal, ElementsAre("C1", "D1", "E1", "B1", "A1", "N1"));
    // The list is kept sorted from high to low, and a new entry goes behind those of equal
    // priority. That is why C, D and E keep their order.
    EXPECT_THAT(this->event.Priorities(), ElementsAre(5, 5, 5, 1, 0, -1));
}

TYPED_TEST(PriorityEventTest, UnsubscribeRemovesEveryEntryOfTheCallbackWhateverItsPriority) {
    Listener a{&this->journal, "a"}, b{&this->journal, "b"};
    // Bindings to the same method and object compare equal, so the one built afresh for
    // Unsubscribe matches both earlier entries for a, at priorities 3 and 1. A binding to b
    // differs by its object.
    this->event.Subscribe(snoot::Bind<&Listener::Heard>(&a), 1);
    this->event.Subscribe(snoot::Bind<&Listener::Heard>(&b), 2);
    this->event.Subscribe(snoot::Bind<&Listener::Heard>(&a), 3);
    this->event.Invoke(0);
    EXPECT_THAT(this->journal, ElementsAre("a0", "b0", "a0"));
    this->event.Unsubscribe(snoot::Bind<&Listener::Heard>(&a));
    this->journal.clear();
    this->event.Invoke(1);
    EXPECT_THAT(this->journal, ElementsAre("b1"));
    this->event.Unsubscribe(snoot::Bind<&Listener::Heard>(&a));  // never there now: nothing happens
    EXPECT_EQ(this->event.SubscriberCount(), 1u);
}

TYPED_TEST(PriorityEventTest, SelfUnsubscribeSkipsTheNextSubscriberForThisInvocationOnly) {
    typename TypeParam::Callback self;
    // The lambda refers to self by reference because self is still empty at this point; a copy
    // taken here would never match the subscribed entry.
    self = [this, &self](int v) {
        this->journal.push_back("self" + std::to_string(v));
        this->event.Unsubscribe(self);
    };
    this->event.Subscribe(this->Named("first"), 9);
    this->event.Subscribe(self, 5);
    this->event.Subscribe(this->Named("next"), 5);
    this->event.Subscribe(this->Named("last"), 0);
    this->event.Invoke(1);
    // The entries are first, self, next, last. Self runs at index 1 and removes itself, next
    // slides down to index 1, and the walk goes on to index 2, which is now last.
    EXPECT_THAT(this->journal, ElementsAre("first1", "self1", "last1"));
    this->journal.clear();
    this->event.Invoke(2);
    EXPECT_THAT(this->journal, ElementsAre("first2", "next2", "last2"));
}

TYPED_TEST(PriorityEventTest, SubscribingAtOrBeforeTheCurrentIndexCallsTheCurrentEntryAgain) {
    bool added = false;
    this->event.Subscribe(this->Named("high"), 10);
    this->event.Subscribe(
        [this, &added](int v) {
            this->journal.push_back("adder" + std::to_string(v));
            // The flag limits this to one insertion. Without it every repeated call would insert
            // again, push this entry one place on and be called once more, without end.
            if (!added) added = true, this->event.Subscribe(this->Named("higher"), 20);
        },
        5);
    this->event.Invoke(1);
    // The adder runs at index 1. Inserting priority 20 at the front moves it to index 2, the next
    // one visited, so it runs twice, while the new entry at index 0 is already behind the walk.
    EXPECT_THAT(this->journal, ElementsAre("high1", "adder1", "adder1"));
}

TYPED_TEST(PriorityEventTest, DisposeEmptiesTheEventWhichStaysUsable) {
    this->event.Subscribe(this->Named("A"), 0);
    this->event.Dispose();
    this->event.Invoke(1);
    EXPECT_THAT(this->journal, IsEmpty());
    this->event.Dispose();  // empty: nothing happens
    this->event.Subscribe(this->Named("B"), 0);
    this->event.Invoke(2);
    EXPECT_THAT(this->journal, ElementsAre("B2"));
}

TYPED_TEST(PriorityEventTest, DisposeDuringInvokeEndsTheWalkSafely) {
    this->event.Subscribe(
        [this](int v) {
            this->journal.push_back("disposer" + std::to_string(v));
            // The list is empty once this returns, so the walk finds no further index and the
            // lower-priority subscriber is not called.
            this->event.Dispose();
        },
        1);
    this->event.Subscribe(this->Named("after"), 0);
    this->event.Invoke(1);
    EXPECT_THAT(this->journal, ElementsAre("disposer1"));
    EXPECT_EQ(this->event.SubscriberCount(), 0u);
}

TYPED_TEST(PriorityEventTest, FailingCallbackStopsTheInvocationAndLeavesTheListAsItWas) {
    this->event.Subscribe(this->Named("A"), 2);
    this->event.Subscribe([](int) { throw std::runtime_error("callback failed"); }, 1);
    this->event.Subscribe(this->Named("C"), 0);
    // The exception passes out through Invoke. A has already run, C is not reached, and no entry
    // is removed, so a later Invoke would fail at the same place.
    EXPECT_THROW(this->event.Invoke(1), std::runtime_error);
    EXPECT_THAT(this->journal, ElementsAre("A1"));
    EXPECT_EQ(this->event.SubscriberCount(), 3u);
}

TEST(PriorityEventNoArgumentTest, InvokeOfAnEmptyEventDoesNothingAndSubscribersRunInOrder) {
    Core::PriorityEvent<> event;
    event.Invoke();
    std::vector<std::string> journal;
    event.Subscribe([&] { journal.push_back("low"); }, -5);
    event.Subscribe([&] { journal.push_back("high"); }, 5);
    event.Invoke();
    EXPECT_THAT(journal, ElementsAre("high", "low"));
}

TEST(PriorityEventNoArgumentTest, GlobalEventCallsThroughItsBase) {
    Core::GlobalEvent<std::string> global;
    // Subscribing, invoking and disposing all go through the base reference, so code that knows
    // only PriorityEvent can be handed a GlobalEvent.
    Core::PriorityEvent<std::string>& asBase = global;
    std::vector<std::string> journal;
    asBase.Subscribe([&](std::string s) { journal.push_back(s); }, 0);
    asBase.Invoke("hello");
    asBase.Dispose();
    asBase.Invoke("gone");
    EXPECT_THAT(journal, ElementsAre("hello"));
}

}  // namespace

namespace {

TEST(PriorityEventReferenceTest, AReferencePayloadReachesEverySubscriberWithoutACopy) {
    Core::PriorityEvent<const std::string&> event;
    const std::string payload = "a long payload that would not fit a short-string buffer";
    std::vector<const std::string*> seen;
    event.Subscribe([&](const std::string& s) { seen.push_back(&s); }, 1);
    event.Subscribe([&](const std::string& s) { seen.push_back(&s); }, 0);
    event.Invoke(payload);
    // Addresses are compared, not texts: a copy made on the way would hold the same characters at
    // another address and fail here.
    EXPECT_THAT(seen, ElementsAre(&payload, &payload));
}

}  // namespace
