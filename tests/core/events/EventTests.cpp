/*
 * Raises events, assigns watched values and writes log lines, then compares what the subscribers
 * heard with what is expected. Listeners add amounts to a Counter or append to a string, so one
 * total or text shows who was called, how often and in which order. Warnings that the event code
 * gives go through the fixture's log and are taken from there.
 */
#include <gmock/gmock.h>

#include "core/events/KRTWatchedValue.h"
#include "core/logging/KRTLogger.h"
#include "support/IsolatedTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using EventTest = IsolatedTest;

struct Counter : Object {
    void Add(int argAmount) { total += argAmount; }
    int total = 0;
};

TEST_F(EventTest, SubscriptionsCompareByOwnerAndMethod) {
    KRTEvent<int> event;
    Counter a, b;
    event += Bind(&a, &Counter::Add);
    event += Bind(&a, &Counter::Add);
    event += Bind(&b, &Counter::Add);
    event.Trigger(1);
    // The second Add of a was refused with a warning, so one removal is enough: a keeps 1, while b
    // gets 1 + 10 = 11.
    event -= Bind(&a, &Counter::Add);
    event.Trigger(10);
    EXPECT_EQ(a.total, 1);
    EXPECT_EQ(b.total, 11);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("Unable to register event as listener was already added"));
}

TEST_F(EventTest, ListenersMayChangeOrDestroyTheEventWhileItIsRaised) {
    auto event = std::make_unique<KRTEvent<>>();
    std::string calls;
    const Action removed = [&] { calls += "r"; };
    const Action added = [&] {
        calls += "a";
        event.reset();
    };
    // Declared before it is assigned, so that the lambda can refer to the very action it is stored
    // in and unsubscribe it.
    Action first;
    first = [&] {
        calls += "f";
        ((*event -= first) -= removed) += added;
    };
    ((*event += first) += removed) += [&] { calls += "k"; };
    // The first raise runs first, which takes out itself and removed and appends added. The raise
    // skips removed and leaves added for the next one: "fk", then "k" and "a". That last listener
    // destroys the event while Trigger is still running.
    event->Trigger();
    EXPECT_EQ(calls, "fk");
    event->Trigger();
    EXPECT_EQ(calls, "fkka");
}

TEST_F(EventTest, ADeadListenerIsDroppedAndAnEmptyOneStays) {
    KRTEvent<int> event;
    auto owner = std::make_shared<Counter>();
    event += Bind(owner, &Counter::Add);
    event += nullptr;
    owner.reset();
    // The first raise warns of the dead target and of the empty delegate at index 1. The dead one
    // is then dropped, so the second raise finds the empty one at index 0.
    event.Trigger(1);
    event.Trigger(1);
    EXPECT_THAT(log.TakeWarnings(),
                ElementsAre(HasSubstr("null target"), HasSubstr("null delegate [1]"), HasSubstr("null delegate [0]")));
}

TEST_F(EventTest, AWatchedValueReportsEveryAssignmentOfItsCopiesToo) {
    KRTWatchedValue<int> watched(3);
    Counter counter;
    watched.onValueChanged() += Bind(&counter, &Counter::Add);
    watched.setValue(3);
    // The copy has a value of its own but shares the listeners: 3 + 10 = 13 is heard, although
    // watched still holds 3.
    KRTWatchedValue<int>(watched).setValue(10);
    EXPECT_EQ(counter.total, 13);
    EXPECT_EQ(watched.value(), 3);
}

TEST_F(EventTest, TheLoggerTellsItsListenersAndOnlyErrorsReachTheConsole) {
    std::vector<std::string> heard;
    const auto hear = [&](const std::string& argText) { heard.push_back(argText); };
    KRTLogger::onErrorLogged() += hear;
    KRTLogger::onWarningLogged() += hear;
    KRTLogger::onExceptionLogged() += [&](const std::exception& argFailure) { hear(argFailure.what()); };

    KRTLogger::LogError("{braces");
    KRTLogger::LogWarning("careful");
    // Braces in a message or an exception's text must come out as they are, not be taken for
    // format places.
    KRTLogger::LogExceptionWithDetails("Name", "why", std::logic_error("{0}"));
    EXPECT_THAT(heard, ElementsAre("[QNError] {braces", "careful",
                                   "[QNError] [QNException] Name : why:\nstd::logic_error : {0}\n",
                                   "std::logic_error : {0} : Name : why"));
    EXPECT_EQ(log.TakeErrors().size(), 2u);
    EXPECT_TRUE(log.TakeWarnings().empty());
}

}  // namespace
