#pragma once

#include <memory>

#include "core/Prelude.h"
#include "platform/scene/Animation.h"

/// Poses an object at once as at some moment of a clip, which becomes its current one, and then holds or plays on.
namespace EngineAnimationExtensions {

void SampleTime(Animation& argAnimationComponent, float argTime, bool argPlayAfterSample = false);
void SampleTime(Animation& argAnimationComponent, std::shared_ptr<AnimationClip> argSampleClip, float argTime,
                bool argPlayAfterSample = false);

/// At a fraction of the clip's length.
void SampleNormalizedTime(Animation& argAnimationComponent, float argNormalizedTime, bool argPlayAfterSample = false);
void SampleNormalizedTime(Animation& argAnimationComponent, std::shared_ptr<AnimationClip> argSampleClip,
                          float argNormalizedTime, bool argPlayAfterSample = false);

/// The action sets the time. Nothing happens without it or without a clip.
void SampleAnimationClipState(Animation& argAnimationComponent, std::shared_ptr<AnimationClip> argSampleClip,
                              const Callback<void(Animation&)>& argModifyAnimationStateAction, bool argPlayAfterSample);

}  // namespace EngineAnimationExtensions
