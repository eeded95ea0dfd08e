/*
 * Shows a single goal as an icon with either a remaining count or a tick, and plays the effects
 * for progress and completion. Setting a value and animating it are separate: callers use SetCount
 * or SetComplete first and then the matching On method, so the value is right even when the effect
 * is skipped. Bounce and tick pop share one tween, and CancelAllAnimations clears it and restores
 * both scales before another begins.
 */
#include "screens/hud/LumGameScreenHeaderObjectiveTracker.h"

#include <cmath>
#include <numbers>

#include "board/audio/LumAudioHooks.h"
#include "engine/level/LumLevelGoal.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "platform/assets/Resources.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/render/ParticleSystem.h"
#include "platform/text/Text.h"
#include "screens/hud/LumHudUtil.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

using namespace LumHudUtil;

namespace {
constexpr float COUNT_BOUNCE_DURATION = 0.18f;
constexpr float COUNT_BOUNCE_SCALE = 1.2f;
constexpr float TICK_POP_DURATION = 0.8f;
constexpr float TICK_POP_START_SCALE = 0.2f;
}  // namespace

REGISTER_COMPONENT(LumGameScreenHeaderObjectiveTracker);

void LumGameScreenHeaderObjectiveTracker::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("objectiveImage", _objectiveImage);
    argField("objectivesCountText", objectivesCountText);
    argField("objectiveCountBackgroundImage", objectiveCountBackgroundImage);
    argField("objectiveCheckMark", objectiveCheckMark);
    argField("canvasGroup", canvasGroup);
    argField("goalCompleteParticleEffect", goalCompleteParticleEffect);
    argField("objectLandParticleEffect", objectLandParticleEffect);
}

// Replaces key, count and tick together, so nothing of the previous goal remains in them. The icon
// keeps its old sprite if the goal has no object data.
void LumGameScreenHeaderObjectiveTracker::SetObjectiveData(const LumLevelGoal& argGoal) {
    _objectiveKey = argGoal.objectToClearDefinitionKey;
    SetCount(argGoal.remainingClears());
    SetComplete(argGoal.isComplete());
    if (const LumObjectData* data = argGoal.GetObjectToClearData()) {
        // A dedicated objective sprite is preferred; when its name is empty, the object's ordinary
        // sprite is used.
        SetSprite(Resources::Load<Sprite>(data->objectiveSprite.empty() ? data->sprite : data->objectiveSprite));
    }
}

void LumGameScreenHeaderObjectiveTracker::SetVisible(bool argVisible) {
    // Hiding works through alpha, so the object stays active and the activeInHierarchy checks
    // below tell only whether the layout is on, not whether this tracker is visible.
    canvasGroup->setAlpha(argVisible ? 1 : 0);
    // An idle tracker gives up its place, so that the others are centred.
    if (const auto element = GetComponent<LayoutElement>()) {
        element->setIgnoreLayout(!argVisible);
    }
}

// The key of -1 keeps lookups for a real goal from finding this tracker. Tick and text are left as
// they are, unseen, until SetObjectiveData sets them.
void LumGameScreenHeaderObjectiveTracker::ResetTracker() {
    SetVisible(false);
    _hasCompletedObjective = false;
    _objectiveKey = -1;
    _displayedCount = -1;
    isAnimatingCountUpdateThisFrame = false;
}

void LumGameScreenHeaderObjectiveTracker::SetCount(int argCount) {
    _displayedCount = argCount;
    objectivesCountText->setText(FormatCount(argCount));
}

// Tick and number swap places, so exactly one of them is switched on.
void LumGameScreenHeaderObjectiveTracker::SetComplete(bool argComplete) {
    _hasCompletedObjective = argComplete;
    SetShown(objectiveCheckMark, argComplete);
    SetShown(objectivesCountText, !argComplete);
}

void LumGameScreenHeaderObjectiveTracker::SetSprite(std::shared_ptr<Sprite> argSprite) {
    _objectiveImage->setSprite(argSprite);
}

void LumGameScreenHeaderObjectiveTracker::SetObjectiveCountBackgroundSprite(std::shared_ptr<Sprite> argSprite) {
    objectiveCountBackgroundImage->setSprite(argSprite);
}

// Bounces the number. Several updates that arrive before the new tween has begun share one bounce;
// once it has begun, another update restarts it.
void LumGameScreenHeaderObjectiveTracker::OnObjectiveCountUpdated() {
    if (!sceneObject().activeInHierarchy() || isAnimatingCountUpdateThisFrame) {
        return;
    }
    CancelAllAnimations();
    const auto bounce = [this](float argFactor) {
        // Half a sine wave: scale 1 at factor 0, 1.2 at 0.5 and back to 1 at factor 1.
        const float scale = Lerp(1.f, COUNT_BOUNCE_SCALE, std::sin(argFactor * std::numbers::pi_v<float>));
        objectivesCountText->transform().setLocalScale(Vector3(scale));
    };
    activeTweener = KRTGenericTweener::Create(Bind(this, bounce),
                                              {COUNT_BOUNCE_DURATION, 0, TweenEasing::QuadOut,
                                               Bind(this, &LumGameScreenHeaderObjectiveTracker::CancelAllAnimations)});
    // Has to follow CancelAllAnimations, which clears the flag, and precede Start, after which the
    // began callback may clear it.
    isAnimatingCountUpdateThisFrame = true;
    activeTweener->onTweenBegan += Bind(this, [this] { isAnimatingCountUpdateThisFrame = false; });
    activeTweener->Start();
}

void LumGameScreenHeaderObjectiveTracker::OnObjectiveCompleted() {
    if (!sceneObject().activeInHierarchy()) {
        return;
    }
    goalCompleteParticleEffect->Play();
    LumAudioHooks::instance().levelObjectiveComplete.Play();
    // Stops a bounce still in progress, because the pop takes over activeTweener and the number
    // would otherwise keep its swollen scale.
    CancelAllAnimations();
    activeTweener = KRTScaleTweener::Create(Vector3(TICK_POP_START_SCALE), Vector3(1), objectiveCheckMark->transform(),
                                            {TICK_POP_DURATION, 0, TweenEasing::ElasticOut,
                                             Bind(this, &LumGameScreenHeaderObjectiveTracker::CancelAllAnimations)});
    activeTweener->Start();
}

// Unlike the two methods above, this one does not check whether the layout is active.
void LumGameScreenHeaderObjectiveTracker::OnObjectLandInObjective() {
    objectLandParticleEffect->Play();
}

// Also the completion callback of both tweens. The tween goes first, so that it cannot write
// another scale after the reset.
void LumGameScreenHeaderObjectiveTracker::CancelAllAnimations() {
    CancelTween(activeTweener);
    objectiveCheckMark->transform().setLocalScale(Vector3(1));
    objectivesCountText->transform().setLocalScale(Vector3(1));
    isAnimatingCountUpdateThisFrame = false;
}

}  // namespace Lumara
