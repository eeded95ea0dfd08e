#pragma once

#include "board/objects/LumObjectViewBase.h"
#include "platform/render/ParticleSystem.h"

namespace Lumara {

/// The pictures and clips of an obstacle two cells wide whose halves are hit separately. Every query answers null
/// until one has been.
struct LumPositionDamageViewData {
    void Fields(FieldVisitor& argField);

    std::shared_ptr<Sprite> GetPositionDamageSpriteForModel(const LumObjectPtr& argModel) const;
    /// From before the last hit.
    std::shared_ptr<Sprite> GetPreviousPositionDamageSpriteForModel(const LumObjectPtr& argModel) const;
    std::shared_ptr<AnimationClip> GetPositionDamageAnimationClipForModel(const LumObjectPtr& argModel) const;

    std::shared_ptr<AnimationClip> leftDamagedAnimation;
    std::shared_ptr<AnimationClip> rightDamagedAnimation;
    std::shared_ptr<Sprite> leftDamagedSprite;
    std::shared_ptr<Sprite> rightDamagedSprite;
    std::shared_ptr<Sprite> bothDamagedSprite;
};

/// The view of an obstacle or a special. Each hit plays a clip, chosen by the hit points left, and throws debris.
class LumObstacleView : public LumObjectViewBase {
public:
    void Fields(FieldVisitor& argField) override;
    void CancelAllAnimations() override;
    void ResetVisuals() override;
    void SyncViewWithModel() override;
    void SetSpriteMaskInteractionMode(SpriteMaskInteraction argMode) override;
    float GetDamageStepDelay() const override;
    float GetDestroyStepDelay() const override;

    void StartHintAnimation() { PlayHintClip(hintAnimationClip); }

    /// Seconds between its destruction and the launch of what it spawns, or the blast of the special that it held.
    float spawnerEffectDelay = 0;
    float detonatorEffectDelay = 0;

protected:
    std::shared_ptr<Sprite> GetMainSpriteForObjectDefinition(const LumObjectDefinition& argDefinition) const override;
    KRTTweenerPtr GetDamageObjectTween(float argDelay, Action argOnComplete) override;
    KRTTweenerPtr GetDestroyObjectTween(float argDelay, Action argOnComplete) override;
    virtual std::shared_ptr<AnimationClip> GetDestroyAnimationClip(int) const { return destroyAnimationClip; }

    std::shared_ptr<AnimationClip> destroyAnimationClip;

private:
    std::shared_ptr<AnimationClip> GetDamageAnimationClipForHPValue(int argHP) const;
    void ResetVisualsFromAnimationSample();
    void ShowPreviousPositionDamage();
    void ShowHit(int argHPBefore, bool argIsDestroyed);
    void SyncParticleColorWithModel();
    void RevealCoveredObjects();

    /// Kept in the middle of the object's cells, so that one template serves every size.
    Ref<Transform> footprintCenter;
    /// Shows the look from before a hit while its clip plays.
    Ref<SpriteRenderer> ghostSpriteRenderer;
    /// Entry i leaves i + 1 hit points; the last serves for any more.
    std::vector<std::shared_ptr<AnimationClip>> damageAnimationClips;
    std::shared_ptr<AnimationClip> hintAnimationClip;
    float extraDamageStepDelay = 0;
    float extraDestroyStepDelay = 0;
    Ref<ParticleSystem> particleToColor;
    /// The first for a hit without colour, then one for each colour.
    std::vector<std::shared_ptr<Material>> colorParticleMaterials;
    LumPositionDamageViewData positionDamageData;
};

}  // namespace Lumara
