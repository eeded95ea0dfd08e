/*
 * Plays an animation clip and switches sprites at keyframe times beside it. OnCreate looks up the
 * renderers by path; Play then starts the clip and a routine with its own timer, and each step of
 * that routine samples the bindings. The lookup has to come before any sampling, since a binding
 * without a renderer does nothing.
 */
#include "board/components/SpriteAnimationPlayer.h"

#include "core/scene/EngineAnimationExtensions.h"
#include "platform/scene/FrameTime.h"

namespace Lumara {

REGISTER_COMPONENT(SpriteAnimationPlayer);

void SpriteKeyframe::Fields(FieldVisitor& argField) {
    argField("time", time);
    argField("sprite", sprite);
}

void SpriteAnimationKeyframeBinding::Fields(FieldVisitor& argField) {
    argField("componentPath", componentPath);
    argField("keyframes", keyframes);
}

void SpriteAnimationKeyframeBinding::InitBindingReference(const Transform& argRoot) {
    const Ref<SceneObject> object = argRoot.sceneObject().FindDescendant(componentPath);
    spriteRenderer = object ? object->GetComponent<SpriteRenderer>() : nullptr;
}

void SpriteAnimationKeyframeBinding::SampleTime(float argTime) {
    if (argTime <= 0 || keyframes.empty() || !spriteRenderer) {
        return;
    }
    // Counts the keyframes at or before the time. With keyframes at 0, 0.1 and 0.2, a time of 0.15
    // counts two and picks frame 1. A time before the first keyframe picks frame 0.
    const int numReached = std::ranges::upper_bound(keyframes, argTime, {}, &SpriteKeyframe::time) - keyframes.begin();
    const int frame = std::max(numReached - 1, 0);
    // The sprite is written only when the frame changes, so one set by other code stays until
    // then.
    if (std::exchange(lastFrameIndex, frame) != frame) {
        spriteRenderer->sprite = keyframes[frame].sprite;
    }
}

void SpriteAnimationClip::Fields(FieldVisitor& argField) {
    argField("clip", clip);
    argField("spriteKeyframeBindings", spriteKeyframeBindings);
}

void SpriteAnimationClip::InitBindingReferences(const Transform& argRoot) {
    for (SpriteAnimationKeyframeBinding& binding : spriteKeyframeBindings) {
        binding.InitBindingReference(argRoot);
    }
}

void SpriteAnimationClip::SampleTime(float argTime) {
    for (SpriteAnimationKeyframeBinding& binding : spriteKeyframeBindings) {
        binding.SampleTime(argTime);
    }
}

void SpriteAnimationPlayer::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("animPlayer", animPlayer);
    argField("spriteAnimClip", spriteAnimClip, Required);
}

void SpriteAnimationPlayer::Play() {
    // Ends the earlier routine, so that two timers never drive the same bindings.
    playback.Stop();
    animPlayer->Play(spriteAnimClip.clip);
    playback = StartRoutine([this, timer = 0.f]() mutable {
        const float length = spriteAnimClip.clip->length();
        timer = std::min(timer + FrameTime::current().deltaTime, length);
        spriteAnimClip.SampleTime(timer);
        // The min above makes the timer exactly equal to the length on the last step, where the
        // clip is put at its end.
        if (timer == length) {
            EngineAnimationExtensions::SampleTime(*animPlayer, length);
        }
        return timer < length;
    });
}

void SpriteAnimationPlayer::Stop() {
    playback.Stop();
    animPlayer->Stop();
}

void SpriteAnimationPlayer::SampleNormalizedTime(float argTime) {
    EngineAnimationExtensions::SampleNormalizedTime(*animPlayer, spriteAnimClip.clip, argTime);
    spriteAnimClip.SampleNormalizedTime(argTime);
}

}  // namespace Lumara
