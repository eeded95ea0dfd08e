/*
 * Makes pieces jolt when something hits or explodes near them. An explosion pushes the neighbours
 * of a cell, a direct impulse pushes the piece in it, and both then pass on a weakened velocity
 * from neighbour to neighbour until it is too small or the depth is used up. The pushes only
 * change the views; their motion is worked out in the fixed step.
 */
#include "board/LumBoardSupport.h"
#include "board/objects/LumObjectViewBase.h"
#include "board/view/LumBoardView.h"
#include "engine/Vector2IntExtensions.h"
#include "game/logic/LumGameLogic.h"
#include "platform/scene/FrameTime.h"

namespace Lumara {

namespace {

/// An impact along a row or column reaches only the neighbour straight ahead.
constexpr float AXIS_IMPACT_CONE = 0.9f;

Vector2Int CellOf(const LumObjectViewRef& argView) {
    return argView->GetLumObjectModel()->position();
}

// The grid difference is flipped to match the world: from (2, 4) to its neighbour (2, 3) it is (0,
// -1), which becomes (0, 1), upwards.
Vector2 DirectionTo(const LumObjectViewRef& argView, Vector2Int argFrom) {
    return Normalized(Vector2(FlipY(CellOf(argView) - argFrom)));
}

// A dampening factor of 0.25 turns a velocity of 4 into 3 for the next in line.
Vector2 VelocityPassedOnBy(const LumObjectViewRef& argView) {
    return argView->velocity() * (1 - animParams().propagationDampeningFactor);
}

}  // namespace

void LumBoardView::OnFixedStep() {
    const auto gameLogic = LumGameLogic::instance();
    if (gameLogic && (gameLogic->isGameInProgress() || gameLogic->isPerformingGameWonCascade())) {
        for (const LumObjectViewRef& view : lumObjectViews) {
            view->DoFixedUpdate(FrameTime::current().fixedDeltaTime);
        }
    }
}

void LumBoardView::ResetAllLumObjectPhysics() {
    for (const LumObjectViewRef& view : lumObjectViews) {
        view->DisablePhysics();
    }
}

void LumBoardView::AddExplosionForce(Vector2Int argCell, const LumObjectViewList& argExcluded, float argForce,
                                     int argMaxDepth) {
    // The square drops the sign, so a negative force gets through as well and pulls the neighbours
    // inwards.
    if (argForce * argForce < MIN_IMPULSE_VELOCITY_SQR) {
        return;
    }
    for (const LumObjectViewRef& view : GetNeighborViews(argCell, argExcluded)) {
        view->AddImpulseForce(DirectionTo(view, argCell) * argForce);
        ApplyCollisionImpactForce(CellOf(view), VelocityPassedOnBy(view), argExcluded, argMaxDepth);
    }
}

void LumBoardView::AddImpulseForceAtPosition(Vector2Int argCell, Vector2 argDirection, float argForce,
                                             int argMaxDepth) {
    if (const LumObjectViewRef view = GetLumObjectView(argCell)) {
        view->AddImpulseForce(Normalized(argDirection) * argForce);
        ApplyCollisionImpactForce(argCell, VelocityPassedOnBy(view), {}, argMaxDepth);
    }
}

/// The view at the cell runs into the neighbours ahead of it. Those that cannot move throw it back.
void LumBoardView::ApplyCollisionImpactForce(Vector2Int argCell, Vector2 argVelocity,
                                             const LumObjectViewList& argExcluded, int argDepthLeft) {
    // Compared as a square with the minimum. With a positive minimum, this also keeps a zero speed
    // from the division below.
    const float speed = glm::length(argVelocity);
    if (argDepthLeft <= 0 || speed * speed < MIN_IMPULSE_VELOCITY_SQR) {
        return;
    }
    const Vector2 heading = argVelocity / speed;
    // A slanted heading has a cone of 0, so both neighbours ahead of it are hit.
    const float cone = heading.x == 0 || heading.y == 0 ? AXIS_IMPACT_CONE : 0;

    LumObjectViewList pushed;
    for (const LumObjectViewRef& view : GetNeighborViews(argCell, argExcluded)) {
        const Vector2 direction = DirectionTo(view, argCell);
        const float alignment = glm::dot(heading, direction);
        if (alignment <= cone) {
            continue;
        }
        // The cube favours what lies straight ahead. At speed 10 a neighbour in line gets 10,
        // while one at 45 degrees, with an alignment of 0.707, gets about 3.5.
        const Vector2 impulse = direction * (speed * alignment * alignment * alignment);
        if (view->CanGemReactToPhysics()) {
            view->AddImpulseForce(impulse);
            pushed.push_back(view);
        } else if (const LumObjectViewRef striker = GetLumObjectView(argCell)) {
            striker->AddImpulseForce(-impulse * animParams().staticBounceFactor);
        }
    }
    // Passed on only after all neighbours have been pushed, so each of them first takes its hit
    // from the same velocity. Pieces already hit are not excluded, so a push can come back; the
    // falling depth ends the recursion.
    for (const LumObjectViewRef& view : pushed) {
        ApplyCollisionImpactForce(CellOf(view), VelocityPassedOnBy(view), argExcluded, argDepthLeft - 1);
    }
}

LumObjectViewList LumBoardView::GetNeighborViews(Vector2Int argCell, const LumObjectViewList& argExcluded) const {
    LumObjectViewList views;
    for (const Vector2Int& neighbor : GetNeighborsOf(argCell)) {
        const LumObjectViewRef view = GetLumObjectView(neighbor);
        if (view && std::ranges::find(argExcluded, view) == argExcluded.end()) {
            views.push_back(view);
        }
    }
    return views;
}

}  // namespace Lumara
