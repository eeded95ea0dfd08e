#pragma once

#include "engine/level/LumLevelGoal.h"
#include "engine/objects/LumObjectBase.h"
#include "platform/scene/Component.h"
#include "ui/tween/KRTTweenSequencer.h"

namespace Lumara {

/// Plays the exit of an object that has fallen out of the board, and flies it to its goal's tracker if there is one.
class LumDropOffBottomEffect : public Component {
public:
    /// The level's goals, less what is still on its way to the trackers.
    static std::vector<LumLevelGoal> GetLevelGoalsToShow();

    void Fields(FieldVisitor& argField) override;
    void PlayEffect(const Ref<Transform>& argTarget, const LumObjectPtr& argCallerObject, Action argOnComplete);

private:
    static void OnClearSpawnObjects(const LumObjectDefinition& argCallerDefinition, Vector3 argStartPosition);
    std::shared_ptr<KRTTweenSequencer> GetDropSequence(const Ref<Transform>& argTarget) const;
    void ShowLandBurst();

    Ref<SceneObject> landBurstEffect;
    /// None when the header has no tracker for the object.
    std::optional<Vector3> headerTargetPosition;
    const LumObjectDefinition* callerDefinition = nullptr;
};

}  // namespace Lumara
