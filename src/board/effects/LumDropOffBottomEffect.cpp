/*
 * Moves a fallen object through a list of timed steps, adds a flight to the header if its goal has
 * a tracker there, then lowers the goal's count and reports back. While the drop runs, PlayEffect
 * keeps an entry in a shared list, from which GetLevelGoalsToShow works out the goals to display,
 * and an open cascade process. The completion handler closes both before it calls the caller.
 * Objects spawned on clearing run on a delay of their own and do not wait for the drop.
 */
#include "board/effects/LumDropOffBottomEffect.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/effects/LumObjectSpawnerEffect.h"
#include "board/view/LumBoardView.h"
#include "game/logic/LumGameLogic.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumDropOffBottomEffect);

namespace {

/// The burst at the tracker outlives the effect by this many seconds.
constexpr float LAND_BURST_DURATION = 1;

Static<std::vector<Ref<LumDropOffBottomEffect>>> activeDropsOffBottom;

}  // namespace

std::vector<LumLevelGoal> LumDropOffBottomEffect::GetLevelGoalsToShow() {
    // This is a copy, so the level's own counts stay as they are until a drop lands. A goal with 5
    // to go and 2 matching drops under way shows 3.
    std::vector<LumLevelGoal> goals = liveLevel().levelGoals;
    for (LumLevelGoal& goal : goals) {
        goal.numClearsCount -= std::ranges::count_if(*activeDropsOffBottom, [&](const auto& argDrop) {
            return argDrop && argDrop->callerDefinition->objectiveUniqueKey() == goal.objectToClearDefinitionKey;
        });
    }
    return goals;
}

void LumDropOffBottomEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("landBurstEffect", landBurstEffect);
}

void LumDropOffBottomEffect::PlayEffect(const Ref<Transform>& argTarget, const LumObjectPtr& argCallerObject,
                                        Action argOnComplete) {
    // Set before the effect joins the list, because GetLevelGoalsToShow reads the definition of
    // each drop that it finds there.
    callerDefinition = argCallerObject->definition();
    activeDropsOffBottom->emplace_back(this);
    // It holds nothing back, but the cascade does not end before the drop has.
    const auto process = std::make_shared<LumCascadeProcess>();
    process->blockMatches = false;
    LumGameLogic::instance()->StartCascadeProcess(process);
    // Looked up once for the whole drop: it picks the steps, gives the flight its end and decides
    // whether there is a burst.
    headerTargetPosition = LumBoardStage::GetObjectiveTrackerPosition(callerDefinition->objectiveUniqueKey());

    const auto drop = KRTSequenceTweener::Create(GetDropSequence(argTarget));
    drop->onTweenCompleted += Bind(this, [=, this] {
        std::erase(*activeDropsOffBottom, Ref(this));
        process->FinishProcess();
        ShowLandBurst();
        LumGameLogic::instance()->DecrementObjectiveCountForObjectDestroyed(*argCallerObject);
        argOnComplete();
    });
    LumAudioHooks::instance().PlayStandardLumObstacleDamageSound(*callerDefinition);
    Vibrate();
    drop->Start();

    if (callerDefinition->onClearSpawnObjects) {
        // The delay captures the definition and the target but not the effect. The position is
        // read when the delay ends, so the spawned objects come from where the target is by then.
        KRTGenericTweener::CreateDelay(animParams().dropOffBottomSpawnerDelay, [argTarget,
                                                                                definition = callerDefinition] {
            OnClearSpawnObjects(*definition, argTarget->position());
        })->Start();
    }
}

std::shared_ptr<KRTTweenSequencer> LumDropOffBottomEffect::GetDropSequence(const Ref<Transform>& argTarget) const {
    const LumAnimationParameters& params = animParams();
    const Vector3 start = argTarget->position();
    // A copy, so the flight added below does not reach the shared parameters. Positions are
    // offsets from the start: from y -4 to a tracker at y 5 the flight's is 9. It keeps the scale
    // of the step before it, so the goal list needs at least one step.
    auto steps = headerTargetPosition ? params.dropAnimationStepsForGoal : params.dropAnimationStepsForNonGoal;
    if (headerTargetPosition) {
        auto flight = params.flyToGoalAnimationStep;
        flight.position = *headerTargetPosition - start;
        flight.scale = steps.back().scale;
        steps.push_back(flight);
    }

    const auto sequence = KRTTweenSequencer::Create();
    LumAnimationParameters::DropAnimationStep previous{.scale = Vector3(1)};
    float delay = 0;
    // Each step begins where and when the one before it ends. Steps of 0.2 and 0.3 seconds start
    // at 0 and 0.2, and the drop takes 0.5.
    for (const auto& step : steps) {
        const auto pose = [=](float argFactor) {
            argTarget->setLocalScale(Lerp(previous.scale, step.scale, argFactor));
            argTarget->setPosition(start + Lerp(previous.position, step.position, argFactor));
        };
        sequence->AddTweener(KRTGenericTweener::Create(pose, {step.duration, delay, step.easingStyle}));
        delay += step.duration;
        previous = step;
    }
    return sequence;
}

void LumDropOffBottomEffect::ShowLandBurst() {
    if (headerTargetPosition) {
        LumBoardStage::OnObjectLandInObjective(callerDefinition->objectiveUniqueKey());
        // Moved out from under the effect, so that removing the effect does not take the burst
        // with it.
        landBurstEffect->transform().SetParent(transform().parent());
        landBurstEffect->transform().setPosition(*headerTargetPosition);
        landBurstEffect->SetActive(true);
        landBurstEffect->Destroy(LAND_BURST_DURATION);
    }
}

void LumDropOffBottomEffect::OnClearSpawnObjects(const LumObjectDefinition& argCallerDefinition,
                                                 Vector3 argStartPosition) {
    PlayWithVibration(LumAudioHooks::instance().coinSpawn);
    for (int i = 0; i < argCallerDefinition.onClearSpawnObjectsCount; ++i) {
        // Each round draws its own key, and one that yields no object is skipped.
        if (auto object =
                LumObjectBase::CreateInstanceFromDefinitionKey(argCallerDefinition.GetRandomSpawnObjectIDOnClear())) {
            LumBoardView::instance()
                ->CreateEffect(animParams().objectSpawnerEffect)
                ->PlayEffect(argStartPosition, nullptr, std::move(object), {}, 0);
        }
    }
}

}  // namespace Lumara
