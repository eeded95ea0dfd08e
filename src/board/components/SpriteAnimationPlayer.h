#pragma once

#include "core/Prelude.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Animation.h"

namespace Lumara {

struct SpriteKeyframe {
    void Fields(FieldVisitor& argField);

    float time = 0;
    std::shared_ptr<Sprite> sprite;
};

/// The pictures that one sprite renderer shows in the course of a clip.
class SpriteAnimationKeyframeBinding {
public:
    void Fields(FieldVisitor& argField);
    void InitBindingReference(const Transform& argRoot);
    /// The very start changes nothing.
    void SampleTime(float argTime);

private:
    std::string componentPath;
    /// In rising time.
    std::vector<SpriteKeyframe> keyframes;
    Ref<SpriteRenderer> spriteRenderer;
    int lastFrameIndex = -1;
};

/// A clip, and the changes of picture that go with it.
struct SpriteAnimationClip {
    void Fields(FieldVisitor& argField);
    void InitBindingReferences(const Transform& argRoot);
    void SampleTime(float argTime);
    void SampleNormalizedTime(float argTime) { SampleTime(clip->length() * argTime); }

    std::shared_ptr<AnimationClip> clip;
    std::vector<SpriteAnimationKeyframeBinding> spriteKeyframeBindings;
};

/// Plays a clip once when it starts, and swaps sprites in step with it, which a clip alone cannot.
class SpriteAnimationPlayer : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override { spriteAnimClip.InitBindingReferences(transform()); }
    void OnStart() override { Play(); }

    void Play();
    void Stop();
    void SampleNormalizedTime(float argTime);

private:
    Ref<Animation> animPlayer;
    SpriteAnimationClip spriteAnimClip;
    Routine playback;
};

}  // namespace Lumara
