/*
 * Turns a touch into a swap, a tap or a booster use. The start of a touch picks the piece and
 * notes where the finger is; each update then pulls the piece along one axis until the drag is
 * long enough for a swap, and the end of the touch puts it back and tries the tap and the booster.
 * The touched piece is the state that all steps share: once it is null, the later updates of that
 * touch do nothing. Directions are found in the world, where y is up, and flipped for the grid,
 * where y is down.
 */
#include "board/LumBoardSupport.h"
#include "board/objects/LumObjectViewBase.h"
#include "board/view/LumBoardView.h"
#include "engine/Vector2IntExtensions.h"
#include "engine/logic/LumEngineLogicMatching.h"
#include "game/input/LumInputProcessor.h"
#include "game/logic/LumGameLogic.h"
#include "platform/scene/FrameTime.h"

namespace Lumara {

namespace {

/// In the world, where y is up.
constexpr std::array<Vector2Int, 4> swappableDirections{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

/// 0 when the drag has no direction yet.
float DegreesOffAxis(Vector2 argDrag, Vector2 argAxis) {
    // Dividing by the length makes the dot product a cosine: a drag of (3, 3) against (1, 0) gives
    // 0.707 and so 45 degrees. The clamp is there because rounding can push the cosine just past
    // 1, for which acos yields NaN.
    const float length = glm::length(argDrag);
    return length < 1e-15f ? 0 : std::acos(Clamp(glm::dot(argDrag, argAxis) / length, -1, 1)) * RAD_TO_DEG;
}

/// Whether an effect holds the cell or a fall leads through it. A swap there would tear views from their objects.
bool IsInMotion(Vector2Int argCell) {
    return liveLevel().IsPositionSuspended(argCell) ||
           std::ranges::any_of(liveLevel().levelObjects(), [argCell](const LumObjectPtr& argObject) {
               return argObject->isFalling() &&
                      (argObject->position() == argCell || std::ranges::count(argObject->fallPath(), argCell) > 0);
           });
}

}  // namespace

void LumBoardView::HandleTouchStarted(Vector2 argScreenPoint) {
    // A touch during the celebration only skips it and starts no drag.
    if (const auto gameLogic = LumGameLogic::instance(); gameLogic->isPerformingGameWonCelebration()) {
        gameLogic->CancelGameWonCascadeSequence();
        return;
    }
    // Kept even if the touch is refused below, since a booster may be used on a cell whose piece
    // cannot be swapped.
    dragStartGridPos = GetGridPosForScreenPosition(argScreenPoint);
    const LumObjectViewRef view = GetLumObjectView(dragStartGridPos);
    if (!TouchesAllowed(view, dragStartGridPos)) {
        if (TryPlayInvalidSwapAnimationForObjectAtPosition(dragStartGridPos)) {
            LumAudioHooks::instance().defaultObstacleInvalidDrag.Play();
        }
        SetTouchedObject(nullptr);
        return;
    }
    SetTouchedObject(view);
    LumAudioHooks::instance().PlayTapBeginSound(view->GetLumObjectModel().get());
    dragStartScreenPos = argScreenPoint;
    dragStartWorldPos = lastDragTouchWorldPos = GetWorldPositionForScreenPosition(argScreenPoint);
    dragElapsedTime = 0;
}

void LumBoardView::HandleTouchUpdate() {
    if (!touchedObject) {
        return;
    }
    // A cascade may take the piece from under the finger.
    if (touchedObject->isFalling()) {
        Transform& piece = touchedObject->transform();
        piece.setLocalPosition({GetWorldPositionForGridPosition(dragStartGridPos).x, piece.localPosition().y, 0});
        SetTouchedObject(nullptr);
        return;
    }
    HandleDragUpdate();
}

void LumBoardView::HandleTouchEnded(Vector2) {
    // The last update may still complete a swap. That clears the touched piece, so the same touch
    // cannot count as a tap too. The start cell is reset only after both triggers have read it.
    HandleTouchUpdate();
    PutTouchedObjectBack();
    TryTriggerTappedObject();
    TryTriggerBooster();
    dragStartGridPos = NO_CELL;
    SetTouchedObject(nullptr);
}

bool LumBoardView::TouchesAllowed(const LumObjectViewRef& argView, Vector2Int argCell) const {
    if (!argView || !LumGameLogic::instance()->CanInputMove()) {
        return false;
    }
    const LumObjectBase& object = *argView->GetLumObjectModel();
    return !object.detachedFromGrid() && object.definition()->swap && !liveLevel().IsPositionLocked(argCell) &&
           !LumEngineLogicMatching::AnyObjectsAtPosPreventSwapping(liveLevel(), argCell);
}

// Returns whether an animation was started, and the callers choose the sound to go with it. An
// occupied base layer is required even where a cover is what gets shaken.
bool LumBoardView::TryPlayInvalidSwapAnimationForObjectAtPosition(Vector2Int argCell) {
    const auto gameLogic = LumGameLogic::instance();
    const LumObjectBase* base = liveLevel().PeekBaseObjectAt(argCell);
    if (gameLogic->IsBoosterSelected() || !gameLogic->CanInputMove() || liveLevel().IsPositionSuspended(argCell) ||
        !base || base->detachedFromGrid() || base->isFalling()) {
        return false;
    }
    // Goes from the top layer down and stops at the first view found, so only what the player sees
    // on top reacts.
    for (const LumLevelLayer layer : {LumLevelLayer::Cover, LumLevelLayer::Overlay, LumLevelLayer::Base}) {
        if (const LumObjectViewRef topmost = GetLumObjectView(argCell, layer)) {
            // A large object may be breaking although this cell of it is not held.
            if (topmost->GetLumObjectModel()->IsDestroyed()) {
                return false;
            }
            topmost->PerformInvalidSwapTween(0);
            return true;
        }
    }
    return false;
}

// Letting go of a piece resets its scale but not its position. A caller that drops a displaced
// piece has to move it back first.
void LumBoardView::SetTouchedObject(const LumObjectViewRef& argView) {
    if (touchedObject && touchedObject != argView) {
        touchedObject->transform().setLocalScale(Vector3(1));
    }
    touchedObject = argView;
}

void LumBoardView::HandleDragUpdate() {
    lastDragTouchWorldPos = GetWorldPositionForScreenPosition(LumInputProcessor::lastValidTouchPosition());
    dragElapsedTime += FrameTime::current().deltaTime;
    const Vector2 drag = lastDragTouchWorldPos - dragStartWorldPos;
    // A zero drag is 0 degrees off every axis and so takes the first one, to the right. A slanted
    // drag outside all the limits changes nothing in this frame. An upward drag finds (0, 1),
    // which FlipY turns into (0, -1), the row above.
    const auto direction = std::ranges::find_if(
        swappableDirections, [&](Vector2Int argAxis) { return DegreesOffAxis(drag, argAxis) < swapDragAngleLimit; });
    if (direction == swappableDirections.end()) {
        return;
    }
    if (glm::length(drag) > draggedMinSwapDistance) {
        OnSwapInputDetected(dragStartGridPos, dragStartGridPos + FlipY(*direction));
    } else {
        UpdateObjectDrag(FlipY(*direction));
    }
}

void LumBoardView::UpdateObjectDrag(Vector2Int argGridDirection) {
    const LumAnimationParameters& params = animParams();
    Transform& piece = touchedObject->transform();
    // The grid direction serves as a world axis although its y is reversed, because the sign
    // cancels out: dragging up by 0.4 along (0, -1) gives an offset of -0.4, and the axis times
    // that is 0.4 upwards.
    const Vector2 axis = argGridDirection;
    const Vector2 origin = GetWorldPositionForGridPosition(dragStartGridPos);
    const Vector2 start = GetWorldPositionForScreenPosition(dragStartScreenPos);

    // Only the part along the axis counts, so sideways movement of the finger is ignored. The
    // piece follows at a limited speed and never leaves its cell by more than the limit.
    const float current = glm::dot(Vector2(piece.localPosition()) - origin, axis);
    const float wanted = MoveTowards(current, glm::dot(lastDragTouchWorldPos - start, axis),
                                     params.draggingMoveSpeed * FrameTime::current().deltaTime);
    const float offset = Clamp(wanted, -DRAG_DISTANCE_LIMIT, DRAG_DISTANCE_LIMIT);
    piece.setLocalPosition({origin + axis * offset, DRAG_OBJECT_Z_OFFSET});

    // Runs from -1 to 1 over the pulse, so that one minus its square is an arch: 0 at the start,
    // 0.75 after a quarter, 1 halfway and 0 at the end. After that the clamp holds the scale at 1.
    const float fromPeak = 2 * Clamp01(dragElapsedTime / params.dragPulseDuration) - 1;
    const float pulse = Lerp(1, params.dragPulseScaleFactor, 1 - fromPeak * fromPeak);
    const bool isBlocked =
        LumEngineLogicMatching::AnyObjectsAtPosPreventSwapping(liveLevel(), dragStartGridPos + argGridDirection);
    const Vector3 squished = LumObjectViewBase::GetSwapBlockedSquishScaleForDirection(argGridDirection);
    // Towards a neighbour that cannot be swapped, the piece is squashed in proportion to the pull:
    // half the distance limit gives half the squash.
    piece.setLocalScale(pulse * Lerp(Vector3(1), squished, isBlocked ? std::abs(wanted) / DRAG_DISTANCE_LIMIT : 0));
}

void LumBoardView::OnSwapInputDetected(Vector2Int argFrom, Vector2Int argTo) {
    // The swap is tried only if neither cell is in motion, since the checks stop at the first
    // failure.
    const bool isAccepted =
        !IsInMotion(argFrom) && !IsInMotion(argTo) && LumGameLogic::instance()->TrySwapObjects(argFrom, argTo);
    if (!isAccepted && touchedObject) {
        // Comes before the tween, which should start from the piece at rest in its cell.
        PutTouchedObjectBack();
        if (!touchedObject->GetLumObjectModel()->IsDestroyed()) {
            touchedObject->PerformSwapBlockedTween(argTo - argFrom);
        }
        if (TryPlayInvalidSwapAnimationForObjectAtPosition(argTo)) {
            LumAudioHooks::instance().defaultObstacleInvalidSwap.Play();
        }
    }
    // Ends the drag whether or not the swap was accepted, so one touch makes at most one attempt.
    SetTouchedObject(nullptr);
}

// Goes by the object's present cell in the level and not by the cell where the touch began.
void LumBoardView::PutTouchedObjectBack() {
    if (touchedObject) {
        touchedObject->transform().setLocalPosition(
            GetWorldPositionForGridPosition(touchedObject->GetLumObjectModel()->position()));
        touchedObject->transform().setLocalScale(Vector3(1));
    }
}

// Compares where the finger was last with where it began, so a piece pulled a little way and
// brought back still counts as tapped.
void LumBoardView::TryTriggerTappedObject() {
    if (touchedObject && glm::distance(lastDragTouchWorldPos, dragStartWorldPos) < draggedMinSwapDistance) {
        LumGameLogic::instance()->TryTriggerObjectAt(dragStartGridPos);
    }
}

// Needs no touched piece, only the cell.
void LumBoardView::TryTriggerBooster() {
    if (const auto gameLogic = LumGameLogic::instance(); gameLogic->IsBoosterSelected()) {
        gameLogic->TryTriggerBoosterAt(dragStartGridPos);
    }
}

}  // namespace Lumara
