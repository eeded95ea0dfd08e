#include "services/KRTPendingCallbacks.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

struct Listener : Object {
    void Hear(int argValue) { heard.push_back(argValue); }
    void AskSelf() { questions.Add(Bind(this, &Listener::Hear)); }

    std::vector<int> heard;
    KRTPendingCallbacks<int> questions;
};

// A wait that is never answered must not keep its owner, even when the owner holds the wait itself; an owner that is
// gone hears nothing. The rest hear each answer once, in the order they asked, a repeated ask counting once.
TEST(PendingCallbacks, HoldNoOwnerAndSkipTheDestroyed) {
    auto selfAsking = std::make_shared<Listener>();
    const std::weak_ptr<Listener> selfAskingMemory = selfAsking;
    selfAsking->AskSelf();
    selfAsking.reset();
    EXPECT_TRUE(selfAskingMemory.expired());

    auto kept = std::make_shared<Listener>();
    auto dropped = std::make_shared<Listener>();
    const std::weak_ptr<Listener> droppedMemory = dropped;
    std::vector<int> plain;
    KRTPendingCallbacks<int> pending;
    pending.Add(Bind(kept, &Listener::Hear));
    pending.Add(Bind(dropped, &Listener::Hear));
    pending.Add([&](int argValue) { plain.push_back(argValue * 10); });
    pending.Add(Bind(kept, &Listener::Hear));

    dropped.reset();
    EXPECT_TRUE(droppedMemory.expired());
    pending.Answer(1);
    pending.Answer(2);
    EXPECT_THAT(kept->heard, ElementsAre(1));
    EXPECT_THAT(plain, ElementsAre(10));
}

}  // namespace
