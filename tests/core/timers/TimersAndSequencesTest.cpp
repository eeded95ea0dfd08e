/*
 * Drives timers and a queue of sequence steps by hand, with no real time passing. Each timer test
 * starts timers and then calls Update, which moves them on through the fixture's manager, and
 * counts callbacks in fired. The queue test instead collects the completion callbacks its steps
 * are given and calls them itself, out of step with the skips, to see which ones still count.
 */
#include <gmock/gmock.h>

#include "core/sequences/KRTSequenceQueue.h"
#include "core/sequences/KRTSequenceableAction.h"
#include "core/timers/KRTTimerManager.h"
#include "support/IsolatedTest.h"

namespace {

class TimerTest : public IsolatedTest {
protected:
    void Update(float argSeconds) { timers->DoUpdate({argSeconds, argSeconds}); }

    // StartNew is not handed a manager, yet its timers advance through this one, so it is created
    // with the fixture, before a test body starts a timer.
    Ref<KRTTimerManager> timers = SceneObject::Create("Timers")->AddComponent<KRTTimerManager>();
    int fired = 0;
    Action count = [this] { ++fired; };
};

TEST_F(TimerTest, ACountdownPausesCompletesOnceAndStartsOthersAnUpdateLater) {
    // The first update leaves 0.05 s and the paused one takes nothing. The third overshoots, yet
    // time reads 0, and the frame timer started in the callback waits for the fourth.
    const auto timer = KRTCountdownTimer::StartNew(0.25f, [this](KRTTimerBase& argTimer) {
        EXPECT_EQ(argTimer.time, 0);
        timers->StartFrameTimer(1, count);
    });
    Update(0.2f);
    timer->Pause();
    Update(0.2f);
    timer->Start();
    Update(0.2f);
    EXPECT_EQ(fired, 0);
    Update(0.2f);
    timer->Start();
    Update(0.2f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, AnIntervalCatchesUpButNeverLoopsForEver) {
    // 0.0625 and 0.1875 are exact in binary, so one update holds exactly three intervals. An
    // interval of zero or less would never use up the elapsed time, and fires once per update
    // instead.
    for (const auto& [interval, expected] : {std::pair{0.0625f, 3}, {0.f, 1}, {-1.f, 1}}) {
        fired = 0;
        const auto timer = KRTIntervalTimer::StartNew(interval, count);
        Update(0.1875f);
        timer->Stop();
        EXPECT_EQ(fired, expected) << interval;
    }
}

TEST_F(TimerTest, AStoppedTimerLetsGoOfItsOwner) {
    struct Owner : Object {
        std::shared_ptr<KRTTimerBase> timer;
    };
    auto owner = std::make_shared<Owner>();
    const Ref<Owner> watched = owner.get();
    owner->timer = KRTCountdownTimer::StartNew(0.1f, Bind(owner, [this] { ++fired; }));
    // The callback still fires after the test gives up its own hold. An empty watched then shows
    // that the finished timer no longer keeps the owner alive, though the owner held the timer
    // too.
    owner.reset();
    for (int i = 0; i < 3; ++i) {
        Update(0.2f);
    }
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(watched);
}

TEST(SequenceQueue, SkippingDropsAutoSkippableStepsAndIgnoresLateCompletions) {
    std::vector<std::string> events;
    std::vector<Action> completions;
    KRTSequenceQueue queue;
    const auto add = [&](std::string argName, bool argSkippable, bool argAutoSkippable) {
        queue.Enqueue(
            std::make_shared<KRTSequenceableAction>([&completions](Action argDone) { completions.push_back(argDone); },
                                                    [&events, argName](bool argInterrupted) {
                                                        events.push_back(argName + (argInterrupted ? " cut" : " done"));
                                                    },
                                                    argSkippable, argAutoSkippable));
    };
    add("a", true, false);
    add("b", true, true);
    add("c", false, false);
    queue.BeginSequences([&] { events.push_back("end"); });

    // The first skip cuts a and, as b is auto-skippable, b as well, without running b's action.
    // The second does nothing, since c is not skippable.
    queue.SkipSequence();
    queue.SkipSequence();
    // This is a's completion, arriving after a was cut, and it must not finish c. Index 1 is c's,
    // because b never handed one over.
    completions.at(0)();
    EXPECT_TRUE(queue.IsSequencePlaying());
    completions.at(1)();

    EXPECT_THAT(events, testing::ElementsAre("a cut", "b cut", "c done", "end"));
    EXPECT_FALSE(queue.IsSequencePlaying());
}

}  // namespace
