#pragma once

#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/scene/Component.h"
#include "ui/tween/KRTTweenerBase.h"

namespace platform {
class CanvasGroup;
class Image;
class ParticleSystem;
class Text;
}  // namespace platform

namespace Lumara {

struct LumLevelGoal;

/// One goal in the header: the piece to clear, and the number left or a tick.
class LumGameScreenHeaderObjectiveTracker : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Image> objectiveImage() const { return _objectiveImage; }
    // Both are -1 while it shows no goal.
    int objectiveKey() const { return _objectiveKey; }
    int displayedCount() const { return _displayedCount; }
    bool hasCompletedObjective() const { return _hasCompletedObjective; }

    void SetObjectiveData(const LumLevelGoal& argGoal);
    void SetVisible(bool argVisible);
    void ResetTracker();
    void SetCount(int argCount);
    void SetComplete(bool argComplete);
    void SetSprite(std::shared_ptr<Sprite> argSprite);
    void SetObjectiveCountBackgroundSprite(std::shared_ptr<Sprite> argSprite);

    // The tracker of a hidden layout plays neither of these two.
    void OnObjectiveCountUpdated();
    void OnObjectiveCompleted();
    void OnObjectLandInObjective();
    void CancelAllAnimations();

private:
    Ref<Image> _objectiveImage;
    Ref<Text> objectivesCountText;
    Ref<Image> objectiveCountBackgroundImage;
    Ref<Image> objectiveCheckMark;
    Ref<CanvasGroup> canvasGroup;
    Ref<ParticleSystem> goalCompleteParticleEffect;
    Ref<ParticleSystem> objectLandParticleEffect;

    KRTTweenerPtr activeTweener;
    bool isAnimatingCountUpdateThisFrame = false;
    int _objectiveKey = -1;
    int _displayedCount = -1;
    bool _hasCompletedObjective = false;
};

}  // namespace Lumara
