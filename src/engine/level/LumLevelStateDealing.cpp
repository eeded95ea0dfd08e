#include "core/collections/ListExtensions.h"
#include "engine/Vector2IntExtensions.h"
#include "engine/level/LumLevelState.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicMatching.h"

namespace Lumara {
namespace {

constexpr int MAX_MATCH_REMOVAL_PASSES = 101;

}  // namespace

void LumLevelState::SetInitialGemsOnBoard() {
    for (const LumObjectPtr& object : objects) {
        if (object->IsGem()) {
            initialGemsOnBoard.push_back(object->instanceID);
        }
    }
}

void LumLevelState::SetupInitialState() {
    LumInstanceIDSet designed;
    for (const LumObjectPtr& object : objects) {
        designed.insert(object->instanceID);
    }
    FillEmptySpaces();
    RemoveInitialMatches();
    // Either step may have drawn one from the hopper.
    if (LiftDropOffObjectsFromBottom(designed)) {
        RemoveInitialMatches();
    }
    GeneratePositionCacheTable();
}

LumObjectPtr LumLevelState::SpawnObjectForCell(Vector2Int argPos, std::span<const int> argColorsNotToUse) {
    LumObjectPtr object = LumLevelHopper::SpawnNewObjectFromHopper(*this, argPos.x, argColorsNotToUse);
    if (object) {
        object->AssignDynamicData(*this);
        object->SetPosition(argPos);
    }
    return object;
}

void LumLevelState::FillEmptySpaces() {
    // The designed pieces step aside while the board fills, or they would fall with it.
    LumObjectList designedPieces;
    std::ranges::copy_if(objects, std::back_inserter(designedPieces), [](const LumObjectPtr& argObject) {
        return argObject->definition->layer == LumLevelLayer::Base && !argObject->definition->locked;
    });
    for (const LumObjectPtr& piece : designedPieces) {
        RemoveObject(piece);
    }

    const std::optional<LumLevelHopper> untouchedHopper = hopper;
    const LumCascadeInfoPtr fill = LumEngineLogic::GetFallingStepCascadeUpdateActions(*this, false);
    fill->levelState->CloneInto(*this, true);
    FillUnderCastleGates();

    for (const LumObjectPtr& piece : designedPieces) {
        for (const Vector2Int cell : GetObjectPositions(*piece)) {
            RemoveObjectAt(cell, LumLevelLayer::Base);
        }
        AddObject(piece);
    }

    hopper = untouchedHopper;
    if (hopper) {
        RedrawFromHopper(*fill);
    }
    ResetAllDetachedObjects();
}

void LumLevelState::FillUnderCastleGates() {
    for (const LumObjectPtr& gate : LumObjectList(objects)) {
        if (gate->definition->uniqueKey != LumEngineConstants::CASTLE_GATE_KEY) {
            continue;
        }
        for (const Vector2Int cell : GetObjectPositions(*gate)) {
            if (!PeekBaseObjectAt(cell)) {
                AddObject(SpawnObjectForCell(cell));
            }
        }
    }
}

/// Draws the pieces that stayed on the board again, so that none of a scripted order is lost to the designed pieces.
void LumLevelState::RedrawFromHopper(const LumEngineCascadeInfo& argFill) {
    for (const auto& [column, spawns] : argFill.objectsSpawnedFromHopper) {
        for (const LumObjectPtr& spawn : spawns) {
            const LumObjectPtr onBoard = GetObjectById(spawn->instanceID);
            if (!onBoard) {
                continue;
            }
            RemoveObjectAt(onBoard->position, onBoard->definition->layer);
            if (const LumObjectPtr redrawn = LumLevelHopper::SpawnNewObjectFromHopper(*this, column)) {
                redrawn->AssignDynamicData(*this);
                redrawn->SetPosition(onBoard->position);
                AddObject(redrawn);
            }
        }
    }
}

/// A piece that leaves through the bottom would go with the first fall, before any move, were it dealt onto the lowest
/// cell of its column. It changes places with the nearest drawn piece above it that stays.
bool LumLevelState::LiftDropOffObjectsFromBottom(const LumInstanceIDSet& argDesigned) {
    const auto isDrawn = [&](const LumObjectBase& argObject) { return !argDesigned.contains(argObject.instanceID); };
    bool hasLifted = false;
    for (int x = 0; x < width(); ++x) {
        const Vector2Int bottom{x, GetDropOffPointY(x)};
        const LumObjectBase* leaving = bottom.y < 0 ? nullptr : PeekBaseObjectAt(bottom);
        if (!leaving || !leaving->definition->dropOffBottom || leaving->position != bottom || !isDrawn(*leaving)) {
            continue;
        }
        for (Vector2Int cell = GetTop(bottom); cell.y >= 0; cell = GetTop(cell)) {
            const LumObjectBase* staying = PeekBaseObjectAt(cell);
            if (staying && staying->size() == LumObjectSize::_1x1 && staying->position == cell &&
                !staying->definition->dropOffBottom && !staying->definition->locked && !IsPositionLocked(cell) &&
                isDrawn(*staying)) {
                const LumObjectPtr up = RemoveObjectAt(bottom, LumLevelLayer::Base);
                const LumObjectPtr down = RemoveObjectAt(cell, LumLevelLayer::Base);
                up->SetPosition(cell);
                down->SetPosition(bottom);
                AddObject(up);
                AddObject(down);
                hasLifted = true;
                break;
            }
        }
    }
    return hasLifted;
}

void LumLevelState::RemoveInitialMatches() {
    for (int pass = 0; pass < MAX_MATCH_REMOVAL_PASSES; ++pass) {
        const std::vector<LumMatchGroup> matches = LumEngineLogicMatching::FindAllBasicMatches(*this, true);
        if (matches.empty()) {
            return;
        }
        if (const LumGemPtr gem = ReturnRandomReplaceableGemInMatch(matches.front())) {
            if (const LumObjectPtr replacement = SpawnObjectForCell(gem->position, std::array{gem->colorIndex()})) {
                RemoveObject(gem);
                AddObject(replacement);
            }
        }
    }
}

LumGemPtr LumLevelState::ReturnRandomReplaceableGemInMatch(const LumMatchGroup& argMatch) const {
    LumGemList gems = argMatch.gemsInMatch;
    std::erase_if(gems, [this](const LumGemPtr& argGem) {
        return ListExtensions::Contains(initialGemsOnBoard, argGem->instanceID);
    });
    return gems.empty() ? nullptr : ListExtensions::SelectRandom(gems);
}

}  // namespace Lumara
