#pragma once

#include "board/objects/LumObstacleView.h"

namespace Lumara {

/// A spawning machine, with a picture of what it makes in its porthole.
class LumSpawningMachineObstacleView : public LumObstacleView {
public:
    void Fields(FieldVisitor& argField) override;
    void SyncViewWithModel() override;

private:
    void SetSpawnedObstacleIcon(const LumObjectBase& argMachine);

    Ref<SpriteRenderer> spawnedObstacleSpriteRenderer;
};

/// A drawbar, which lies against the board: at the top of its cell when there is a cell above, else at the bottom.
class LumEdgeBlockerView : public LumObstacleView {
public:
    void Fields(FieldVisitor& argField) override;
    void SyncViewWithModel() override;

private:
    Vector3 GetCurrentVisualRootLocalPosition() const;

    Ref<Transform> topPositionPoint;
    Ref<Transform> bottomPositionPoint;
};

}  // namespace Lumara
