/*
 * Runs the level-won show on two independent clocks. StartSequence hides the object and starts
 * both: animTweener brings on Show and then Complete, while completePlayoutTimer destroys the
 * object. CancelSequence stops the first clock early and touches the second only when the
 * cancellation is immediate.
 */
#include "board/effects/LumGameWonCelebrationSequence.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "ui/tween/KRTValueTweeners.h"

namespace Lumara {

REGISTER_COMPONENT(LumGameWonCelebrationSequence);

void LumGameWonCelebrationSequence::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("startDelay", startDelay);
    argField("completeTime", completeTime);
    argField("playOutTime", playOutTime);
}

void LumGameWonCelebrationSequence::StartSequence(Action argOnComplete) {
    sceneObject().SetActive(false);
    onCompleteCallback = std::move(argOnComplete);
    animTweener = CreateWait(
        {completeTime, startDelay, TweenEasing::Linear, Bind(this, &LumGameWonCelebrationSequence::Complete)});
    animTweener->onTweenBegan += Bind(this, &LumGameWonCelebrationSequence::Show);
    animTweener->Start();
    // With the defaults and a startDelay of 2, the end is reported at 92 and the object goes at
    // 122. Keep playOutTime above completeTime, or the object goes before it has reported.
    completePlayoutTimer = KRTGenericTweener::CreateDelay(playOutTime + startDelay, Destroying(this));
    completePlayoutTimer->Start();
}

void LumGameWonCelebrationSequence::Show() {
    sceneObject().SetActive(true);
    LumAudioHooks::instance().PlayLevelWonCongratsSound(liveLevel().isChallengeLevel);
    LumBoardStage::DimScreen(true);
    // Only there does the banner keep out of the way.
    if (!LumBoardStage::isTabletLandscapeMode()) {
        LumBoardStage::HideBannerAd();
    }
}

void LumGameWonCelebrationSequence::Complete() {
    // Cleared first, so that a CancelSequence that comes later, or from within the callback, finds
    // nothing running and cannot report the end twice.
    animTweener = nullptr;
    std::exchange(onCompleteCallback, {})();
    LumBoardStage::DimScreen(false);
    if (!LumBoardStage::isTabletLandscapeMode()) {
        LumBoardStage::RestoreBannerAd();
    }
}

void LumGameWonCelebrationSequence::CancelSequence(bool argPerformCallback, bool argImmediate) {
    if (const KRTTweenerPtr running = std::exchange(animTweener, nullptr)) {
        running->Remove(false, false);
        if (const Action onComplete = std::exchange(onCompleteCallback, {}); argPerformCallback) {
            onComplete();
        }
        LumBoardStage::DimScreen(false);
        LumBoardStage::RestoreBannerAd();
    }
    if (argImmediate && completePlayoutTimer) {
        completePlayoutTimer->Remove(false, true);
    }
}

}  // namespace Lumara
