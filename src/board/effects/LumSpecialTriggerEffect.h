#pragma once

#include "board/LumBoardSupport.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "platform/scene/Animation.h"

namespace Lumara {

/// A special or a booster going off. It plays once, deals its damage as its animation reaches each cell, and is then
/// destroyed by whoever made it.
class LumSpecialTriggerEffect : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    /// The completion runs once, when there is nothing more to see. With the flag it first damages its own cell.
    void PlayEffect(const DamageParamsInfo& argDamageParamsInfo, Vector2Int argStartGridPos, Action argOnComplete,
                    bool argDamageOrigin);
    /// The tremble of a special that a rainbow has made, until it goes off.
    void StartTargetShakeStateAnimation() { animationController->Play(targetShakeAnimClip); }
    void StopCurrentStateAnimation();

    /// Off when the caller plays one sound for several effects.
    bool shouldPlaySounds = true;
    /// The cell that it goes off on.
    Vector2Int gridPosition{0};

protected:
    virtual void Play(Action argOnComplete) = 0;
    void PlayOwnSound(const auto& argSound) const {
        if (shouldPlaySounds) {
            PlayWithVibration(argSound);
        }
    }

    Ref<Animation> animationController;
    DamageParamsInfo damageParamsInfo;

private:
    std::shared_ptr<AnimationClip> targetShakeAnimClip;
};

}  // namespace Lumara
