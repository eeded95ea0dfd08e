/*
 * Keeps the state that sets an obstacle apart from other board objects: the colours it still asks
 * for and the cells of a large lock that keys have reached. Colours come from SetColorConstraints,
 * TakeColorConstraints or AssignColor, and AssignDynamicData draws what is missing. ApplyDamage
 * then uses both lists, holding back the base class's damage until a large lock is filled and
 * striking off colours as hits land. Reset empties the lists, and SaveData and LoadData carry them
 * through JSON.
 */
#include "core/collections/ListExtensions.h"
#include "core/logging/KRTLogger.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/objects/LumObjectBase.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "engine/records/LumEngineExtensions.h"
#include "platform/base/Range.h"

namespace Lumara {
namespace {

constexpr auto DAMAGED_POSITIONS_KEY = "DAMAGED_POSITIONS";

// Scales a random fraction to a colour index: 0.5 with a distribution of 5 gives 2.5, hence colour
// 2. The clamp needs at least one gem colour, as its upper bound must not fall below 0.
int DrawColor(const LumLevelState& argLevelState) {
    const auto fraction = static_cast<float>(LumEngineLogic::randomInstance().NextDouble());
    // A fraction just below 1 rounds up to it, which would give a colour past the last.
    return std::clamp(FloorToInt(fraction * argLevelState.gemColorDistribution), 0,
                      argLevelState.GetNumGemColors() - 1);
}

}  // namespace

// The limit is what the current hit points need, not the starting ones. Fewer colours are
// accepted, and the two early returns leave the old constraints in place.
void LumObjectObstacle::SetColorConstraints(std::vector<int> argColors) {
    if (!_definition->IsAnyHPTierColored()) {
        KRTLogger::LogError("Cannot assign color constraints to an object that does not need them.");
        return;
    }
    if (std::ssize(argColors) > GetNumColorsNeededAt(_hp)) {
        KRTLogger::LogError("Cannot assign more color constraints than necessary to an object.");
        return;
    }
    for (const int color : argColors) {
        if (!LumObjectDefinitionLibrary::Current().FindGemDataForColorIndex(color)) {
            KRTLogger::LogError("Cannot assign a color constraint for a color index that does not exist.");
        }
    }
    Change(_colorConstraints, std::move(argColors));
}

// Replaces the colours without the checks of SetColorConstraints.
void LumObjectObstacle::TakeColorConstraints(std::vector<int> argColors) {
    Change(_colorConstraints, std::move(argColors));
}

// Measured against the starting hit points, unlike the limit in SetColorConstraints. An object
// with no coloured tier counts as complete.
bool LumObjectObstacle::AreAllColorsAssigned() const {
    return !_definition->IsAnyHPTierColored() ||
           std::ssize(_colorConstraints.get()) >= GetNumColorsNeededAt(_definition->startHP);
}

void LumObjectObstacle::AssignColor(int argColorIndex) {
    // Read before the edit, since the answer depends on the list about to change. A complete set
    // is replaced rather than extended: where two colours are needed, 1 and 3 followed by 4 leaves
    // just 4.
    const bool startsAfresh = AreAllColorsAssigned();
    Edit(_colorConstraints, [&](std::vector<int>& argColors) {
        if (startsAfresh) {
            argColors.clear();
        }
        argColors.push_back(argColorIndex);
    });
}

bool LumObjectObstacle::NeedsColor(int argColorIndex) const {
    return ListExtensions::Contains(_colorConstraints.get(), argColorIndex);
}

bool LumObjectObstacle::IsDamagedAtPosition(Vector2Int argPosition) const {
    return ListExtensions::Contains(_damagedPositions.get(), argPosition);
}

ApplyDamageResultData LumObjectObstacle::ApplyDamage(LumLevelState& argLevelState,
                                                     const ApplyDamageData& argDamageData) {
    NoteChanged();
    // A lock of several cells needs a key above each of them before it loses a hit point.
    if (argDamageData.damageType == LumObjectDamageType::LockKey && size() != LumObjectSize::_1x1 &&
        argDamageData.sourceObject) {
        const Vector2Int keyhole = GetBottom(argDamageData.sourceObject->_position);
        // A second key over the same cell must not count twice, or the lock would open with cells
        // still unfilled.
        if (!IsDamagedAtPosition(keyhole)) {
            Edit(_damagedPositions, [&](std::vector<Vector2Int>& argCells) { argCells.push_back(keyhole); });
        }
        // Until the last cell is filled the hit is reported as one unit taken, but the base class
        // is not called. On a 2x2 lock the first three cells end here and the fourth goes on to
        // the base damage.
        if (numPositionsDamaged() < width() * height()) {
            return {.numUnitsOfDamageTaken = 1};
        }
    }
    const ApplyDamageResultData result = LumObjectBase::ApplyDamage(argLevelState, argDamageData);
    // Follows the base damage, because TakeColorOfHit asks whether this hit destroyed the object.
    if (result.wasObjectDamaged() && IsColorAssigned()) {
        TakeColorOfHit(argDamageData);
    }
    return result;
}

bool LumObjectObstacle::CanBeHurtBy(LumObjectDamageType argDamageType) const {
    // A key counts towards opening a lock of several cells however the lock stands.
    return (argDamageType == LumObjectDamageType::LockKey && size() != LumObjectSize::_1x1) ||
           LumObjectBase::CanBeHurtBy(argDamageType);
}

// A neighbouring match takes off its own colour; other hits pick one of the remaining colours at
// random. With one colour per hit point, colours {0, 2, 4} hit by a match of colour 2 become {0,
// 4}. The destroying hit leaves the list alone, though _colorOfLastDamage is still set.
void LumObjectObstacle::TakeColorOfHit(const ApplyDamageData& argDamageData) {
    const bool isHitColored =
        argDamageData.sourceObject && argDamageData.damageType == LumObjectDamageType::NeighborMatch;
    _colorOfLastDamage = isHitColored ? argDamageData.sourceObject->_definition->colorIndex
                                      : ListExtensions::SelectRandom(_colorConstraints.get());
    if (_definition->containsColorsEqualToHp && !IsDestroyed()) {
        Edit(_colorConstraints,
             [this](std::vector<int>& argColors) { ListExtensions::Remove(argColors, _colorOfLastDamage); });
    }
}

// Fills in just what is undecided, so colours and keys already set survive another call. Drawn
// colours may repeat, as each draw is independent.
void LumObjectObstacle::AssignDynamicData(const LumLevelState& argLevelState) {
    NoteChanged();
    if (!AreAllColorsAssigned()) {
        Edit(_colorConstraints, [&](std::vector<int>& argColors) {
            while (std::ssize(argColors) < GetNumColorsNeededAt(_hp)) {
                argColors.push_back(DrawColor(argLevelState));
            }
        });
    }
    // A negative key means that no replacement has been chosen yet; the spawn key below works the
    // same way.
    if (_definition->onDestroyedReplaceWithNewObject && _onDestroyedReplacementObjectUniqueKey < 0) {
        Change(_onDestroyedReplacementObjectUniqueKey, _definition->GetRandomReplaceObjectIDOnDestroy(argLevelState));
    }
    if (_definition->onClearSpawnObjects && _onClearReplacementObjectUniqueKey < 0) {
        Change(_onClearReplacementObjectUniqueKey, _definition->GetRandomSpawnObjectIDOnClear());
    }
}

// With its colours gone, an obstacle that needs some counts as unassigned again, and
// AssignDynamicData will draw new ones.
void LumObjectObstacle::Reset() {
    LumObjectBase::Reset();
    Change(_colorConstraints, std::vector<int>());
    Change(_damagedPositions, std::vector<Vector2Int>());
}

void LumObjectObstacle::SaveData(Json& argDict) const {
    LumObjectBase::SaveData(argDict);
    if (IsColorAssigned()) {
        argDict[COLOR_CONSTRAINTS_KEY] = Json::ArrayOf(_colorConstraints.get());
    }
    if (!_damagedPositions->empty()) {
        JsonArray cells;
        for (const Vector2Int& cell : _damagedPositions.get()) {
            cells.push_back(ILumSerializableExtensions::SaveData(cell));
        }
        argDict[DAMAGED_POSITIONS_KEY] = std::move(cells);
    }
}

// An absent key leaves its list untouched here. Both lists are read into a local first, so an
// exception halfway through does not leave a member partly filled.
void LumObjectObstacle::LoadData(const Json& argDict) {
    LumObjectBase::LoadData(argDict);
    if (const Json* colors = argDict.Find(COLOR_CONSTRAINTS_KEY)) {
        std::vector<int> read = LumEngineExtensions::ConvertToIntList(*colors);
        for (int& color : read) {
            color =
                Ranges::KeepInRange(COLOR_CONSTRAINTS_KEY, color, 0, LumEngineConstants::DEFAULT_NUM_GEM_COLORS - 1);
        }
        Change(_colorConstraints, std::move(read));
    }
    if (const Json* cells = argDict.Find(DAMAGED_POSITIONS_KEY)) {
        std::vector<Vector2Int> read;
        for (const Json& cell : cells->AsArray()) {
            // An entry that is not a list of two becomes cell {0, 0} instead of being dropped.
            read.push_back(ILumSerializableExtensions::LoadData(cell, {0, 0}));
        }
        Change(_damagedPositions, std::move(read));
    }
}

}  // namespace Lumara
