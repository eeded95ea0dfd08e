#include "core/collections/ListExtensions.h"
#include "engine/Vector2IntExtensions.h"
#include "engine/level/LumLevelState.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicMatching.h"

namespace Lumara {
namespace {

constexpr int MAX_MATCH_REMOVAL_PASSES = 101;
/// Lifting a coin can bring a gem down into a match, whose redraw can deal another coin: this bounds that exchange.
constexpr int MAX_LIFT_PASSES = 20;

}  // namespace

void LumLevelState::SetInitialGemsOnBoard() {
    for (const LumObjectPtr& object : Objects()) {
        if (object->IsGem()) {
            initialGemsOnBoard.push_back(object->instanceID());
        }
    }
}

void LumLevelState::SetupInitialState() {
    LumInstanceIDSet designed;
    for (const LumObjectPtr& object : Objects()) {
        designed.insert(object->instanceID());
    }
    FillEmptySpaces();
    // Both the fill and each redraw of a match may draw a coin onto a lowest cell. The lift itself ends with none
    // there, and the loop stops once a lift finds none.
    for (int pass = 0; pass < MAX_LIFT_PASSES; ++pass) {
        RemoveInitialMatches();
        if (!LiftDropOffObjectsFromBottom(designed)) {
            break;
        }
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
    std::ranges::copy_if(Objects(), std::back_inserter(designedPieces), [](const LumObjectPtr& argObject) {
        return argObject->definition()->layer == LumLevelLayer::Base && !argObject->definition()->locked;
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
    for (const LumObjectPtr& gate : LumObjectList(Objects())) {
        if (gate->definition()->uniqueKey != LumEngineConstants::CASTLE_GATE_KEY) {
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
            const LumObjectPtr onBoard = GetObjectById(spawn->instanceID());
            if (!onBoard) {
                continue;
            }
            RemoveObjectAt(onBoard->position(), onBoard->definition()->layer);
            if (const LumObjectPtr redrawn = LumLevelHopper::SpawnNewObjectFromHopper(*this, column)) {
                redrawn->AssignDynamicData(*this);
                redrawn->SetPosition(onBoard->position());
                AddObject(redrawn);
            }
        }
    }
}

/// A piece that leaves through the bottom would go with the first fall, before any move, were it dealt onto the lowest
/// cell of its column. It changes places with a drawn piece that stays: the nearest above it, or else the lowest in the
/// nearest other column, off that column's lowest cell. Only where the board holds no such piece does it give its cell
/// to a gem of none of the neighbours' colours, which starts no match.
bool LumLevelState::LiftDropOffObjectsFromBottom(const LumInstanceIDSet& argDesigned) {
    const auto isDrawn = [&](const LumObjectBase& argObject) { return !argDesigned.contains(argObject.instanceID()); };
    const auto canChangePlaces = [&](Vector2Int argCell) {
        const LumObjectBase* staying = PeekBaseObjectAt(argCell);
        return staying && staying->size() == LumObjectSize::_1x1 && staying->position() == argCell &&
               !staying->definition()->dropOffBottom && !staying->definition()->locked && !IsPositionLocked(argCell) &&
               isDrawn(*staying);
    };
    const auto findPartner = [&](Vector2Int argBottom) -> std::optional<Vector2Int> {
        for (int distance = 0; distance < width(); ++distance) {
            for (const int side : {-1, 1}) {
                const int x = argBottom.x + side * distance;
                if (x < 0 || x >= width() || (distance == 0 && side > 0)) {
                    continue;
                }
                for (Vector2Int cell{x, GetDropOffPointY(x) - 1}; cell.y >= 0; cell = GetTop(cell)) {
                    if (canChangePlaces(cell)) {
                        return cell;
                    }
                }
            }
        }
        return std::nullopt;
    };

    bool hasLifted = false;
    for (int x = 0; x < width(); ++x) {
        const Vector2Int bottom{x, GetDropOffPointY(x)};
        const LumObjectBase* leaving = bottom.y < 0 ? nullptr : PeekBaseObjectAt(bottom);
        if (!leaving || !leaving->definition()->dropOffBottom || leaving->position() != bottom || !isDrawn(*leaving)) {
            continue;
        }
        hasLifted = true;
        const LumObjectPtr up = RemoveObjectAt(bottom, LumLevelLayer::Base);
        if (const std::optional<Vector2Int> partner = findPartner(bottom)) {
            const LumObjectPtr down = RemoveObjectAt(*partner, LumLevelLayer::Base);
            up->SetPosition(*partner);
            down->SetPosition(bottom);
            AddObject(up);
            AddObject(down);
            continue;
        }
        std::vector<int> neighborColors;
        for (const Vector2Int& neighbor : GetOrthogonalNeighborsOf(bottom)) {
            if (const LumGemPtr gem = GetGemAt(neighbor)) {
                neighborColors.push_back(gem->colorIndex());
            }
        }
        const LumObjectPtr gem = LumLevelHopper::SpawnNewRandomObjectFromHopper(*this, nullptr, neighborColors);
        gem->AssignDynamicData(*this);
        gem->SetPosition(bottom);
        AddObject(gem);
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
            if (const LumObjectPtr replacement = SpawnObjectForCell(gem->position(), std::array{gem->colorIndex()})) {
                RemoveObject(gem);
                AddObject(replacement);
            }
        }
    }
}

LumGemPtr LumLevelState::ReturnRandomReplaceableGemInMatch(const LumMatchGroup& argMatch) const {
    LumGemList gems = argMatch.gemsInMatch;
    std::erase_if(gems, [this](const LumGemPtr& argGem) {
        return ListExtensions::Contains(initialGemsOnBoard, argGem->instanceID());
    });
    return gems.empty() ? nullptr : ListExtensions::SelectRandom(gems);
}

}  // namespace Lumara
