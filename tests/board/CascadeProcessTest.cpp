/*
 * Logs the completion and cleanup events of a cascade process into one string, so that a single
 * comparison shows which fired, how often and in what order. A silent cancel differs from the
 * other endings only by leaving out the completion. The last test looks at ownership instead,
 * through the reference count.
 */
#include <gtest/gtest.h>

#include "board/cascade/LumCascadeProcess.h"
#include "support/IsolatedTest.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

namespace {

class CascadeProcessTest : public IsolatedTest {
protected:
    void Watch(LumCascadeProcess& argProcess) {
        argProcess.onComplete += [this] { events += "complete "; };
        argProcess.onCleanup += [this] { events += "cleanup "; };
    }

    std::string events;
};

TEST_F(CascadeProcessTest, EndsOnceAndCompletesUnlessCancelledSilently) {
    const std::pair<std::function<void(LumCascadeProcess&)>, std::string> endings[]{
        {[](auto& argProcess) { argProcess.FinishProcess(); }, "complete cleanup "},
        {[](auto& argProcess) { argProcess.CancelProcess(true); }, "complete cleanup "},
        {[](auto& argProcess) { argProcess.CancelProcess(false); }, "cleanup "},
    };
    for (const auto& [end, expected] : endings) {
        events.clear();
        LumCascadeProcess process;
        Watch(process);
        process.onUpdate += [this](KRTTimeVals) { events += "update "; };
        process.StartProcess();
        // The finish and the update that follow come after the process has ended, so they must add
        // nothing to the log; a second "cleanup " or an "update " would break the comparison.
        end(process);
        process.FinishProcess();
        process.DoUpdate(KRTTimeVals::ONE);
        EXPECT_EQ(events, expected);
    }
}

TEST_F(CascadeProcessTest, ATweenThatIsOverFinishesItsProcessAtTheStart) {
    const auto tween = KRTGenericTweener::CreateDelay();
    tween->EndTween(true, true);
    const auto process = LumCascadeTweenProcess::Create(tween);
    Watch(*process);
    process->StartProcess();
    EXPECT_EQ(events, "complete cleanup ");
}

TEST_F(CascadeProcessTest, IsFreedThoughItsListenersAndItsTweenHoldIt) {
    const auto process = std::make_shared<LumCascadeTweenProcess>();
    // Both callbacks capture the process that holds them, which makes a reference cycle.
    // Cancelling has to drop them, leaving the local pointer as the one owner.
    process->SetTweener(KRTGenericTweener::CreateDelay(1, [process] {}), [process] {});
    process->CancelProcess(false);
    EXPECT_EQ(process.use_count(), 1);
}

}  // namespace

}  // namespace Lumara
