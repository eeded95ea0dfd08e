/*
 * Checks how callbacks and signals hold their owners, how they are told apart, and that enum names
 * can be looked up both ways.
 */
#include "platform/base/Callback.h"

#include <gtest/gtest.h>

#include "platform/base/EnumNames.h"
#include "platform/base/Signal.h"

namespace platform {
namespace {

struct Counter : Object {
    void Add(int amount) { total += amount; }
    void Subtract(int amount) { total -= amount; }
    /// The same code as Add's, and another method all the same.
    void Count(int amount) { total += amount; }
    int total = 0;
};

TEST(Callback, KeepsItsOwnerButASubscriptionDoesNot) {
    auto owner = std::make_shared<Counter>();
    const Ref<Counter> watched = owner.get();
    // Bound to a shared pointer, the callback shares ownership and keeps the counter alive after
    // `owner` is reset. The signal's copy does not.
    Callback<void(int)> inFlight = Bind(owner, &Counter::Add);
    Signal<int> signal;
    signal += inFlight;

    owner.reset();
    inFlight(1);
    signal.Trigger(2);
    // Both calls arrived, 1 and 2, because `inFlight` still holds the counter.
    EXPECT_EQ(watched->total, 3);

    inFlight = nullptr;
    EXPECT_FALSE(watched);
    EXPECT_THROW(*watched, EmptyRefError);
    // The subscription's owner is gone, so the trigger calls nothing and drops the entry.
    signal.Trigger(4);
    EXPECT_EQ(signal.count(), 0);
}

TEST(Callback, ComparesByOwnerAndMethod) {
    Counter first, second;
    Signal<int> signal;
    signal += Bind(&first, &Counter::Add);
    signal += Bind(&second, &Counter::Add);

    // Same owner but another method, so nothing is removed and `first` still gets its 5.
    signal -= Bind(&first, &Counter::Subtract);
    signal -= Bind(&second, &Counter::Add);
    signal.Trigger(5);

    EXPECT_EQ(first.total, 5);
    EXPECT_EQ(second.total, 0);
}

// A method is told by its address, so a program linked with functions of the same code folded into one would take a
// listener off for another method's sake.
TEST(Callback, TellsApartMethodsOfTheSameCode) {
    Counter counter;
    Signal<int> signal;
    signal += Bind(&counter, &Counter::Add);
    EXPECT_FALSE(signal.Contains(Bind(&counter, &Counter::Count)));
    signal -= Bind(&counter, &Counter::Count);
    signal.Trigger(5);
    EXPECT_EQ(counter.total, 5);
}

TEST(Callback, MayBeReplacedWhileItRuns) {
    std::string seen;
    Action action;
    // The callback clears itself and then reads its own capture, so the running code must be kept
    // until it returns. At 100 characters the text is typically held on the heap, where reading it
    // after release would show.
    action = [&, text = std::string(100, 'x')] {
        action = nullptr;
        seen = text;
    };
    action();
    // The action is empty by now, and calling it does nothing.
    action();
    EXPECT_EQ(seen, std::string(100, 'x'));
}

enum class Flags : unsigned char { None, Low = 2, High = 128, All = 255 };
enum class Signed { Invalid = -1, Far = 1 << 20 };

TEST(EnumNames, FindsSmallValuesAndSingleBits) {
    EXPECT_EQ(EnumName(Flags::High), "High");
    // No enumerator has the value 3, so the number itself is given.
    EXPECT_EQ(EnumName(Flags(3)), "3");
    EXPECT_EQ(ParseEnum<Flags>("All"), Flags::All);
    EXPECT_EQ(ParseEnum<Signed>("Invalid"), Signed::Invalid);
    // 1 << 20 is far from the small values and is found as a single bit.
    EXPECT_EQ(ParseEnum<Signed>("Far"), Signed::Far);
    EXPECT_EQ(ParseEnum<Signed>("Near"), std::nullopt);
}

}  // namespace
}  // namespace platform
