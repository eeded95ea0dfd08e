/*
 * Poses an animation at a chosen moment. The time and normalized-time functions each wrap their
 * value in a small callback and hand it to SampleAnimationClipState, which swaps the clip, runs
 * the callback and samples. The overloads without a clip pass on the component's current one.
 */
#include "core/scene/EngineAnimationExtensions.h"

namespace EngineAnimationExtensions {

void SampleTime(Animation& argAnimationComponent, float argTime, bool argPlayAfterSample) {
    SampleTime(argAnimationComponent, argAnimationComponent.clip, argTime, argPlayAfterSample);
}

void SampleTime(Animation& argAnimationComponent, std::shared_ptr<AnimationClip> argSampleClip, float argTime,
                bool argPlayAfterSample) {
    const auto seek = [=](Animation& argState) { argState.time = argTime; };
    SampleAnimationClipState(argAnimationComponent, std::move(argSampleClip), seek, argPlayAfterSample);
}

void SampleNormalizedTime(Animation& argAnimationComponent, float argNormalizedTime, bool argPlayAfterSample) {
    SampleNormalizedTime(argAnimationComponent, argAnimationComponent.clip, argNormalizedTime, argPlayAfterSample);
}

void SampleNormalizedTime(Animation& argAnimationComponent, std::shared_ptr<AnimationClip> argSampleClip,
                          float argNormalizedTime, bool argPlayAfterSample) {
    // The length is read when the callback runs, by which time the new clip is in place. A value
    // of 0.25 in a clip of length 4 seeks to 1.
    const auto seek = [=](Animation& argState) { argState.time = argNormalizedTime * argState.clip->length(); };
    SampleAnimationClipState(argAnimationComponent, std::move(argSampleClip), seek, argPlayAfterSample);
}

void SampleAnimationClipState(Animation& argAnimationComponent, std::shared_ptr<AnimationClip> argSampleClip,
                              const Callback<void(Animation&)>& argModifyAnimationStateAction,
                              bool argPlayAfterSample) {
    // Checked before Stop, so a call that lacks either one leaves the current playback alone.
    if (!argModifyAnimationStateAction || !argSampleClip) {
        return;
    }
    argAnimationComponent.Stop();
    argAnimationComponent.clip = std::move(argSampleClip);
    // Must come after the clip is assigned, because the callback may read its length, and before
    // Sample, which needs the new time.
    argModifyAnimationStateAction(argAnimationComponent);
    argAnimationComponent.Sample();
    if (argPlayAfterSample) {
        argAnimationComponent.Resume();
    }
}

}  // namespace EngineAnimationExtensions
