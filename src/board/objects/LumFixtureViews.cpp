/*
 * Two obstacle views that add one detail to the base sync: a machine shows the sprite of its
 * product, and an edge blocker moves its visual root to one of two marked points.
 */
#include "board/objects/LumFixtureViews.h"

#include "board/LumBoardSupport.h"
#include "engine/Vector2IntExtensions.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"

namespace Lumara {

REGISTER_COMPONENT(LumSpawningMachineObstacleView);
REGISTER_COMPONENT(LumEdgeBlockerView);

void LumSpawningMachineObstacleView::Fields(FieldVisitor& argField) {
    LumObstacleView::Fields(argField);
    argField("spawnedObstacleSpriteRenderer", spawnedObstacleSpriteRenderer);
}

void LumSpawningMachineObstacleView::SyncViewWithModel() {
    LumObstacleView::SyncViewWithModel();
    if (model) {
        SetSpawnedObstacleIcon(*model);
    }
}

void LumSpawningMachineObstacleView::SetSpawnedObstacleIcon(const LumObjectBase& argMachine) {
    const auto* made = LumObjectDefinitionLibrary::Current().FindDefinitionForKey(argMachine.targetObjectUniqueKey());
    // An unknown key clears the picture, so a reused view does not show the last machine's
    // product.
    spawnedObstacleSpriteRenderer->sprite = made ? GetObjectSprite(*made) : nullptr;
}

void LumEdgeBlockerView::Fields(FieldVisitor& argField) {
    LumObstacleView::Fields(argField);
    argField("topPositionPoint", topPositionPoint);
    argField("bottomPositionPoint", bottomPositionPoint);
}

void LumEdgeBlockerView::SyncViewWithModel() {
    LumObstacleView::SyncViewWithModel();
    // The base class's nudge and blocked-swap tweens return to this stored position, so moving the
    // root alone would not last.
    visualRootDefaultPosition = GetCurrentVisualRootLocalPosition();
    visualRoot->setLocalPosition(visualRootDefaultPosition);
}

Vector3 LumEdgeBlockerView::GetCurrentVisualRootLocalPosition() const {
    // Without a model the bottom point is used.
    const bool isUnderBoard = model && liveLevel().IsPositionPlayable(GetTop(model->position()));
    return (isUnderBoard ? topPositionPoint : bottomPositionPoint)->localPosition();
}

}  // namespace Lumara
