/*
 * Carries an object's view from cell to cell while it falls, and lets its picture swing on a
 * damped spring when an impulse reaches it. UpdateFalling gathers speed and steps towards the next
 * cell, ArriveAt reports a reached cell to the board and spends the rest of the step, and
 * ScaleAlong sizes the view by its progress. OnFallLanded ends the fall with a bounce and passes
 * an impulse to the cell below. Bounce and spring both write the visual root's position, so the
 * last to write it wins.
 */
#include "board/LumBoardSupport.h"
#include "board/objects/LumObjectViewBase.h"
#include "board/view/LumBoardView.h"
#include "engine/Vector2IntExtensions.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

namespace {

constexpr float DIAGONAL_LENGTH = 1.4142135f;

// The grid counts rows downward while world y shrinks by one per row, so the fall code looks for a
// larger grid y but a negative world distance.
Vector2 PointOf(Vector2Int argCell) {
    return LumBoardView::GetWorldPositionForGridPosition(argCell);
}

float LengthSquared(const auto& argVector) {
    return glm::dot(argVector, argVector);
}

void PlaceAt(Transform& argTransform, Vector2 argPoint) {
    argTransform.setLocalPosition({argPoint, argTransform.localPosition().z});
}

// The object itself does not count as an occupant, because the next place of a tall object can
// overlap cells it still holds.
bool IsTakenByAnother(const LumObjectBase& argObject, Vector2Int argRootCell) {
    return std::ranges::any_of(LumLevelState::GetPositionsForSize(argRootCell, argObject.size()),
                               [&](Vector2Int argCell) {
                                   const LumObjectBase* occupant = liveLevel().PeekBaseObjectAt(argCell);
                                   return occupant && occupant != &argObject;
                               });
}

}  // namespace

// Falling

void LumObjectViewBase::DoUpdate(KRTTimeVals argTimeVals) {
    if (isFalling()) {
        UpdateFalling(argTimeVals.deltaGameTime());
    }
}

void LumObjectViewBase::OnStartFalling(Vector2Int argStartCell) {
    // The mask goes on first, because OnFallIntoGridPosition may lift it again for an object that
    // drops off the bottom.
    SetSpriteMaskInteractionMode(SpriteMaskInteraction::VisibleInsideMask);
    SetDepth(GetZSortingDepth());
    OnFallIntoGridPosition(argStartCell, model->position());
}

void LumObjectViewBase::OnFallIntoGridPosition(Vector2Int argPreviousCell, Vector2Int argNextCell) {
    prevFallPathGridPos = argPreviousCell;
    if (model->definition()->dropOffBottom && argNextCell.y > liveLevel().GetDropOffPointY(model->position().x)) {
        SetSpriteMaskInteractionMode(SpriteMaskInteraction::None);
    }
}

void LumObjectViewBase::SetFallSpeed(float argSpeed) {
    // A diagonal step in UpdateFalling may exceed this limit: with a maximum of 10 it can reach
    // 14.5, and the next straight step brings it back to 10.
    fallSpeed = Clamp(argSpeed, 0, animParams().gemFallMaxSpeed);
}

void LumObjectViewBase::UpdateFalling(float argDeltaTime) {
    const LumAnimationParameters& params = animParams();
    if (fallDelayTimer > 0) {
        fallDelayTimer -= argDeltaTime;
        return;
    }
    // A blocked view stays where it is while its speed wears off, so after a short block it goes
    // on with what is left.
    if (isFallBlocked) {
        fallSpeed = std::max(fallSpeed - argDeltaTime * params.gemFallBlockedFrictionFactor, 0.f);
        return;
    }
    const Vector2Int next = model->GetNextFallingPos();
    if (IsTakenByAnother(*model, next)) {
        return;
    }

    const Vector2 target = PointOf(next);
    Vector2 point = transform().localPosition();
    FallSegment segment{prevFallPathGridPos, next, point.x != target.x, glm::distance(point, target)};
    const bool crossesGap = next.y - prevFallPathGridPos.y > 1;
    const float factor = segment.isDiagonal ? DIAGONAL_FALL_SPEED_FACTOR : 1;
    fallSpeed =
        std::min(fallSpeed + argDeltaTime * factor * params.gemFallGravityFactor, factor * params.gemFallMaxSpeed);
    const float step = argDeltaTime * fallSpeed * (crossesGap ? 2 : 1);

    if (segment.distanceLeft <= step) {
        segment = ArriveAt(segment, step - segment.distanceLeft);
    } else {
        point += Normalized(target - point) * step;
        // Once it is hidden in a gap, it jumps to the gap's last cell.
        const float fallen = point.y - PointOf(prevFallPathGridPos).y;
        // Falling from row 2 to row 6, a view 1.1 units down has 2.9 to go and is set 0.9 above
        // the target. The second test stops it from jumping again once it is that near.
        if (crossesGap && fallen <= -1 && point.y - target.y > 1) {
            point = {target.x, target.y + fallen + 2};
        }
        PlaceAt(transform(), point);
    }
    SyncViewWithModel();
    ScaleAlong(segment);
}

/// Reports the cell, carries the rest of the frame's way into the next segment and answers the segment it is on.
LumObjectViewBase::FallSegment LumObjectViewBase::ArriveAt(FallSegment argSegment, float argDistanceToSpare) {
    // The board hears of the cell before the path is read, so the checks below see the path as
    // that call leaves it.
    LumBoardView::instance()->OnObjectFellIntoGridPosition(model, argSegment.to);
    const Vector2 reached = PointOf(argSegment.to);
    if (model->fallPath().size() < 2 || model->fallPath()[1] == argSegment.to) {
        PlaceAt(transform(), reached);
        return argSegment;
    }
    const Vector2 way = PointOf(model->fallPath()[1]) - reached;
    const FallSegment following{argSegment.to, model->fallPath()[1], way.x != 0, glm::length(way)};
    // The spare distance was measured at the old segment's speed. Turning from straight to
    // diagonal, 0.1 becomes 0.145; turning back, 0.145 becomes 0.1.
    if (following.isDiagonal != argSegment.isDiagonal) {
        argDistanceToSpare *= following.isDiagonal ? DIAGONAL_FALL_SPEED_FACTOR : 1 / DIAGONAL_FALL_SPEED_FACTOR;
    }
    // A frame enters at most one further segment. Even if its end is reached here, the board hears
    // of that cell only from a later update.
    PlaceAt(transform(), reached + Normalized(way) * std::min(argDistanceToSpare, following.distanceLeft));
    return following;
}

/// Shrinks under a cover and grows out of it. A diagonal passes between the cells at full size.
void LumObjectViewBase::ScaleAlong(const FallSegment& argSegment) {
    const Vector3 from = GetScaleForGridPosition(argSegment.from);
    const Vector3 to = GetScaleForGridPosition(argSegment.to);
    const float length = argSegment.isDiagonal ? DIAGONAL_LENGTH : 1;
    const float t = (length - argSegment.distanceLeft) / length;
    // With 1.06 of 1.41 left, t is 0.25 and QuadOut(0.5) gives 0.75, so a view that left its cell
    // at scale 0.3 is now at 0.825.
    if (argSegment.isDiagonal) {
        transform().setLocalScale(t < 0.5f ? Lerp(from, Vector3(1), KRTEasing::QuadOut(2 * t))
                                           : Lerp(Vector3(1), to, KRTEasing::QuadIn(2 * t - 1)));
    } else if (from != to || transform().localScale() != to) {
        // Growing is quick at first and shrinking quick at the end, so the object stays large for
        // longer. With equal ends this corrects a scale left over from before.
        transform().setLocalScale(Lerp(from, to, from.x < to.x ? KRTEasing::QuadOut(t) : KRTEasing::QuadIn(t)));
    }
}

void LumObjectViewBase::OnFallLanded() {
    const LumAnimationParameters& params = animParams();
    const auto board = LumBoardView::instance();
    const Vector2Int cell = model->position();
    const float landSpeed = std::exchange(fallSpeed, 0);
    fallDelayTimer = 0;
    transform().setLocalPosition({PointOf(cell), GetZSortingDepth()});
    transform().setLocalScale(GetScaleForGridPosition(cell));
    SetSpriteMaskInteractionMode(SpriteMaskInteraction::None);

    if (model->definition()->dropOffBottom && cell.y >= liveLevel().GetDropOffPointY(cell.x)) {
        board->OnObjectFellOffBoard(model);
    } else {
        PlayLandBounceAnimation(landSpeed);
    }
    // Pushes the cell below downward, harder after a faster landing, up to a limit. An object that
    // has just dropped off does so too.
    board->AddImpulseForceAtPosition(GetBottom(cell), {0, -1},
                                     std::min(landSpeed * params.landImpactForceScaleFactor, params.landImpactMaxForce),
                                     params.landImpactPropagationMaxDepth);
}

void LumObjectViewBase::SetFallingBlocked(bool argBlock) {
    if (std::exchange(isFallBlocked, argBlock) == argBlock || !isFalling()) {
        return;
    }
    if (!argBlock) {
        StopLandBounceAnimation();
    } else if (fallSpeed > 0) {
        PlayLandBounceAnimation(fallSpeed);
    }
}

void LumObjectViewBase::PlayLandBounceAnimation(float argLandSpeed) {
    const LumAnimationParameters& params = animParams();
    StopLandBounceAnimation();
    // Half the top speed and an offset of 0.2 give 0.1: 1.1 wide, 0.9 high. The clamp matters
    // after a diagonal, which can exceed the top speed.
    const float squash = params.landSquashScaleOffset * Clamp01(argLandSpeed / params.gemFallMaxSpeed);
    const Vector3 squashed(1 + squash, 1 - squash, 1);
    visualRoot->setLocalScale(squashed);

    landBounceTweener = KRTTweenSequencer::Create();
    landBounceTweener->AddTweeners(
        {KRTScaleTweener::Create(squashed, Vector3(1), visualRoot, {params.landSquashDuration}),
         GetHintNudgeTween({0, params.landBounceOffsetDistance, 0}, params.landBounceDuration / 2,
                           params.landBounceDelay)});
    landBounceTweener->StartSequence();
}

void LumObjectViewBase::StopLandBounceAnimation() {
    // With no bounce running the visual root is left alone, since the spring may be holding it off
    // its place.
    if (landBounceTweener && landBounceTweener->isPlaying()) {
        landBounceTweener->CancelSequence();
        visualRoot->setLocalPosition(visualRootDefaultPosition);
        visualRoot->setLocalScale(Vector3(1));
    }
}

// The spring

bool LumObjectViewBase::CanGemReactToPhysics() const {
    return model && model->size() == LumObjectSize::_1x1 && !model->isFalling() &&
           (animParams().allowPhysicsOnLockedObjects || !model->definition()->locked);
}

void LumObjectViewBase::AddImpulseForce(Vector2 argImpulse) {
    EnablePhysics();
    SetVelocity(springVelocity + argImpulse);
}

void LumObjectViewBase::SetVelocity(Vector2 argVelocity) {
    const float limit = animParams().maxSpringVelocity;
    springVelocity = LengthSquared(argVelocity) > limit * limit ? Normalized(argVelocity) * limit : argVelocity;
}

void LumObjectViewBase::EnablePhysics() {
    // A view already swinging must leave here, or the depth offset below would snap it back to its
    // default place.
    if (isSimulating || !CanGemReactToPhysics()) {
        return;
    }
    if (animParams().sortPhysicallyReactingObjectsOnTop) {
        visualRoot->setLocalPosition(visualRootDefaultPosition + Vector3(0, 0, SIMULATED_OBJECT_Z_OFFSET));
    }
    isSimulating = true;
    restFrameCount = 0;
}

void LumObjectViewBase::DisablePhysics() {
    visualRoot->setLocalPosition(visualRootDefaultPosition);
    isSimulating = false;
    restFrameCount = 0;
    springVelocity = Vector2(0);
}

void LumObjectViewBase::DoFixedUpdate(float argDeltaTime) {
    if (!isSimulating) {
        return;
    }
    // The conversion to Vector2 drops the z offset set by EnablePhysics. Counted in, -0.1 squared
    // is 0.01, well over the threshold, and the spring would never sleep.
    const Vector2 offset = visualRoot->localPosition() - visualRootDefaultPosition;
    const bool isAtRest =
        LengthSquared(springVelocity) <= PHYSICS_REST_THRESHOLD && LengthSquared(offset) <= PHYSICS_REST_THRESHOLD;
    if (isAtRest && ++restFrameCount >= NUM_REST_FRAMES_TO_SLEEP) {
        DisablePhysics();
        return;
    }
    const LumAnimationParameters& params = animParams();
    // Velocity changes first and then moves the picture, which keeps the swing from gaining
    // energy. With a constant of 100, an offset of 0.1, no velocity and a step of 0.02, velocity
    // becomes -0.2 and the picture moves by -0.004.
    SetVelocity(springVelocity -
                (params.springConstant * offset + params.springDamping * springVelocity) * argDeltaTime);
    visualRoot->setLocalPosition(visualRoot->localPosition() + Vector3(springVelocity * argDeltaTime, 0));
}

}  // namespace Lumara
