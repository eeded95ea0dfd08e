/*
 * Runs the sweep of a single arrow, and the fan of six arrows for an arrow combined with a bomb. A
 * sweep holds its whole line through a cascade process while two tweens move the halves and damage
 * one cell after another. A separate delay lets the line go. The combined effect creates six
 * hidden arrow effects, moves them to their cells and then plays each with its own damage
 * parameters.
 */
#include "board/effects/LumArrowSpecialTriggerEffect.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/view/LumBoardView.h"
#include "engine/Vector2IntExtensions.h"
#include "game/logic/LumGameLogic.h"
#include "platform/scene/FrameTime.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumArrowSpecialTriggerEffect);
REGISTER_COMPONENT(LumArrowBombSpecialTriggerEffect);

void LumArrowSpecialTriggerEffect::Fields(FieldVisitor& argField) {
    LumSpecialTriggerEffect::Fields(argField);
    argField("restingPiece", restingPiece);
    argField("leftHalf", leftHalf);
    argField("rightHalf", rightHalf);
    argField("leftParticles", leftParticles);
    argField("rightParticles", rightParticles);
    argField("isVertical", isVertical);
}

void LumArrowSpecialTriggerEffect::ShowParticles(bool argShow) {
    restingPiece->SetActive(!argShow);
    leftParticles->SetActive(argShow);
    rightParticles->SetActive(argShow);
}

void LumArrowSpecialTriggerEffect::Play(Action argOnComplete) {
    PlayOwnSound(LumAudioHooks::instance().rocketLaunch);
    // Without a source object, one that matches the arrow's direction is made, so that the hits
    // below carry a source.
    if (!damageParamsInfo.sourceObject) {
        damageParamsInfo.sourceObject =
            LumObjectSpecial::Create(isVertical ? LumSpecialType::Arrow_Vert : LumSpecialType::Arrow_Horiz);
    }
    const auto process = std::make_shared<LumCascadeProcess>();
    process->SuspendPositions(GetLine());
    const Action releaseLine = Bind(process, &LumCascadeProcess::FinishProcess);

    // The halves fly for the time that the full distance takes at top speed, but the line is held
    // just for the way past the farthest playable cell. At a top speed of 20 and a travel distance
    // of 7, the delay ends after 0.35 seconds and the flight after 2.
    const float topSpeed = animParams().arrowMoveMaxSpeed;
    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweeners({GetArrowMoveTween(leftHalf, -axis(), ARROW_MOVE_DISTANCE / topSpeed),
                           GetArrowMoveTween(rightHalf, axis(), ARROW_MOVE_DISTANCE / topSpeed),
                           KRTGenericTweener::CreateDelay(GetMaxGridTravelDistance() / topSpeed, releaseLine)});
    // The halves hit cells from the first step on, so the sides of the arrow's own cell are pushed
    // here.
    PushSidesOf(gridPosition);

    const auto sweep = KRTSequenceTweener::Create(sequence);
    sweep->onTweenBegan += Bind(this, [this] {
        ShowParticles(true);
        LumBoardStage::ShakeScreen(animParams().arrowSpecialScreenShakeParams);
    });
    sweep->onTweenCompleted += std::move(argOnComplete);
    sweep->onTweenCompleted += releaseLine;
    // The sweep is started from here so that no cell is damaged before the process that holds the
    // line has started.
    process->onStarted += [sweep] { sweep->Start(); };
    LumGameLogic::instance()->StartCascadeProcess(process);
}

LumCellRange LumArrowSpecialTriggerEffect::GetLine() const {
    const LumLevelState& level = liveLevel();
    return isVertical ? LumCellRange({gridPosition.x, 0}, 1, level.height(), LumCellRange::Order::ByRows)
                      : LumCellRange({0, gridPosition.y}, level.width(), 1, LumCellRange::Order::ByRows);
}

// In a row of nine playable cells with the arrow at x = 2, the farthest is 6 steps away and the
// result is 7. A line without playable cells gives 1.
int LumArrowSpecialTriggerEffect::GetMaxGridTravelDistance() const {
    int farthest = 0;
    for (const Vector2Int& cell : GetLine()) {
        if (liveLevel().IsPositionPlayable(cell)) {
            farthest = std::max(farthest, GetStepsBetween(cell, gridPosition));
        }
    }
    return farthest + 1;
}

/// The halves mirror each other, so it does not matter that a step on the grid is upside down in the world.
KRTTweenerPtr LumArrowSpecialTriggerEffect::GetArrowMoveTween(const Ref<Transform>& argHalf, Vector2Int argDirection,
                                                              float argDuration) {
    struct Walk {
        float speed = animParams().arrowMoveInitialSpeed;
        /// From the far edge of its cell, so that it hits a cell as it enters it.
        float travelled = 0.5f;
        int steps = 0;
    };
    // The tween supplies only the calls and the time limit; its factor is ignored and the way is
    // added up from frame time. The walk sits behind a shared pointer, so copies of this callback
    // go on with one count, while each half has a walk of its own.
    const auto advance = [=, this, walk = std::make_shared<Walk>()](float) {
        const float deltaTime = FrameTime::current().deltaTime;
        walk->speed =
            std::min(walk->speed + animParams().arrowMoveAcceleration * deltaTime, animParams().arrowMoveMaxSpeed);
        walk->travelled += walk->speed * deltaTime;
        argHalf->setPosition(argHalf->position() + Vector3(argDirection, 0) * (walk->speed * deltaTime));
        // One world unit counts as one cell. From 0.5, a half reaches 1 after half a unit and hits
        // the neighbouring cell, then needs 2 for the next. A call hits at most one cell, and any
        // cells left over follow in later calls.
        if (walk->travelled < walk->steps + 1) {
            return;
        }
        const Vector2Int cell = gridPosition + argDirection * ++walk->steps;
        // Steps beyond the board still count, but nothing is hit or pushed there.
        if (liveLevel().IsPositionBoundsValid(cell)) {
            LumGameLogic::instance()->ApplyDamageToObjectAt(damageParamsInfo.At(cell));
            PushSidesOf(cell);
        }
    };
    return KRTGenericTweener::Create(Callback<void(float)>(Bind(this, advance)), {argDuration});
}

void LumArrowSpecialTriggerEffect::PushSidesOf(Vector2Int argCell) const {
    // Swapping x and y turns the axis by a right angle: for (1, 0) the sides are (0, -1) and (0,
    // 1), the cells above and below.
    const Vector2Int across(axis().y, axis().x);
    for (const Vector2Int& side : {-across, across}) {
        LumBoardView::instance()->AddImpulseForceAtPosition(argCell + side, FlipY(side), animParams().arrowPushForce,
                                                            animParams().arrowPushPropagationMaxDepth);
    }
}

void LumArrowBombSpecialTriggerEffect::Fields(FieldVisitor& argField) {
    LumSpecialTriggerEffect::Fields(argField);
    argField("triggerAnimClip", triggerAnimClip);
    argField("arrowPlacementDelay", arrowPlacementDelay);
    argField("arrowPlacementDuration", arrowPlacementDuration);
    argField("arrowPlacementEaseType", arrowPlacementEaseType);
}

void LumArrowBombSpecialTriggerEffect::Play(Action argOnComplete) {
    PlayWithVibration(LumAudioHooks::instance().comboRocketBombLaunch);
    const auto process = std::make_shared<LumCascadeTweenProcess>();
    process->SuspendPosition(gridPosition);

    const auto arrows = CreateArrows();
    const auto placement = KRTGenericTweener::Create(
        [arrows, start = LumBoardView::GetWorldPositionForGridPosition(gridPosition)](float argFactor) {
            for (const auto& arrow : arrows) {
                SetShown(arrow, true);
                arrow->transform().setPosition(
                    Lerp(start, LumBoardView::GetWorldPositionForGridPosition(arrow->gridPosition), argFactor));
            }
        },
        {arrowPlacementDuration, arrowPlacementDelay, arrowPlacementEaseType});
    // The arrows are played before the bomb's cell is let go. They get a copy of the damage
    // parameters taken when this handler is set up.
    placement->onTweenCompleted += [=, params = damageParamsInfo] {
        for (const auto& arrow : arrows) {
            arrow->PlayEffect(params, arrow->gridPosition, Destroying(arrow), true);
        }
        process->ClearAllSuspendedPositions();
    };

    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweeners({KRTEngineAnimationTweener::Create(animationController, triggerAnimClip), placement});
    // The sequence contains just the clip and the placement, so completion is reported without
    // waiting for the six sweeps.
    sequence->onSequenceCompleted += [argOnComplete](bool, bool) { argOnComplete(); };
    process->SetTweener(KRTSequenceTweener::Create(sequence));
    LumGameLogic::instance()->StartCascadeProcess(process);
}

// From (4, 4) the vertical arrows go to (3, 4), (4, 4) and (5, 4), and the horizontal ones to (4,
// 5), (4, 4) and (4, 3). They are silent because the combined effect plays one sound itself.
std::vector<Ref<LumSpecialTriggerEffect>> LumArrowBombSpecialTriggerEffect::CreateArrows() const {
    std::vector<Ref<LumSpecialTriggerEffect>> arrows;
    const auto addThree = [&](const Template<LumArrowSpecialTriggerEffect>& argPrefab, Vector2Int argSpacing) {
        for (const int place : {-1, 0, 1}) {
            const auto arrow = LumBoardView::instance()->CreateEffect(argPrefab, transform().localPosition());
            arrow->gridPosition = gridPosition + argSpacing * place;
            arrow->shouldPlaySounds = false;
            SetShown(arrows.emplace_back(arrow), false);
        }
    };
    addThree(animParams().arrowVerticalEffectPrefab, {1, 0});
    addThree(animParams().arrowHorizontalEffectPrefab, {0, -1});
    return arrows;
}

}  // namespace Lumara
