/*
 * Pins down the edge behaviour of callbacks, events, log capture and random numbers. Delegates can
 * be compared, and that is how Event::Unsubscribe finds the entry to remove. Raise works from the
 * list as it stood at its start, so callbacks may change subscriptions while it runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/event.h>

using namespace snoot;
using ::testing::ElementsAre;

namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void Hear(int v) { out->push_back(name + std::to_string(v)); }
};

TEST(DelegateTest, SameMemberOnSameObjectIsTheSameCallback) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    EXPECT_TRUE((Bind<&Listener::Hear>(&a) == Bind<&Listener::Hear>(&a)));
    EXPECT_FALSE((Bind<&Listener::Hear>(&a) == Bind<&Listener::Hear>(&b)));
    Delegate<void(int)> lambda = [](int) {};
    // A copy equals its source, but a lambda written separately does not, even with the same body.
    // To unsubscribe a lambda, keep the delegate it was subscribed with.
    Delegate<void(int)> copy = lambda;
    Delegate<void(int)> other = [](int) {};
    EXPECT_TRUE(lambda == copy);
    EXPECT_FALSE(lambda == other);
}

TEST(EventTest, UnsubscribeRemovesTheLastMatchingEntryOnly) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    e.Subscribe(Bind<&Listener::Hear>(&a));
    e.Subscribe(Bind<&Listener::Hear>(&b));
    e.Subscribe(Bind<&Listener::Hear>(&a));
    // The entries are a, b, a. Removing the last match leaves a, b; removing the first would leave
    // b, a and fail the order check.
    e.Unsubscribe(Bind<&Listener::Hear>(&a));
    e.Raise(1);
    EXPECT_THAT(out, ElementsAre("a1", "b1"));
}

TEST(EventTest, RaiseCallsTheSnapshotTakenWhenItBegins) {
    std::vector<std::string> out;
    Event<> e;
    // Declared ahead of first, which captures it by reference in order to unsubscribe it.
    Delegate<void()> second = [&] { out.push_back("second"); };
    Delegate<void()> first = [&] {
        out.push_back("first");
        e.Unsubscribe(second);                                          // still called in this raise
        e.Subscribe(Delegate<void()>([&] { out.push_back("late"); }));  // not called in this raise
    };
    e.Subscribe(first);
    e.Subscribe(second);
    e.Raise();
    EXPECT_THAT(out, ElementsAre("first", "second"));
    out.clear();
    // This raise adds another "late" entry as well, but only the one from the previous raise is in
    // the snapshot, so the word appears once.
    e.Raise();
    EXPECT_THAT(out, ElementsAre("first", "late"));
}

TEST(LogTest, CaptureSeesLinesWithTheirContext) {
    Engine engine;
    GameObject* o = engine.GetScene().CreateObject("Ctx");
    // Set up before the two log calls so that both lines are caught.
    LogCapture capture(engine.GetLog());
    LogError("broken", o);
    LogInfo("fine");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].contextName, "Ctx");
    EXPECT_EQ(capture.Lines()[0].context.Get(), o);
    EXPECT_THAT(capture.Errors(), ElementsAre("broken"));
    EXPECT_THAT(capture.Infos(), ElementsAre("fine"));
}

TEST(RandomTest, HalfOpenRangesAndEqualBounds) {
    Random r(7);
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
    }
    // The range from 4 up to but not including 4 is empty, and equal bounds return that bound.
    EXPECT_EQ(r.Range(4, 4), 4);
    // Two generators with the same seed must give the same first number.
    Random a(99), b(99);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

}  // namespace
