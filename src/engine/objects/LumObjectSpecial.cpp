/*
 * Handles the specials on the board: making one by type, deciding how one sets off another, and
 * saving its state. SetOffBy passes the special to the level state, then may turn an arrow, which
 * GetFiringType takes into account from then on.
 */
#include "engine/LumSpecialCombinations.h"
#include "engine/level/LumLevelState.h"
#include "engine/objects/LumObjectBase.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "engine/records/LumEngineExtensions.h"

namespace Lumara {
namespace {

constexpr auto SPECIAL_STATE_KEY = "SPECIAL_STATE";

}  // namespace

// Null when the library has no definition for the type. Shared ownership matters, as SetOffBy
// calls shared_from_this.
LumSpecialPtr LumObjectSpecial::Create(LumSpecialType argType, Vector2Int argPosition) {
    const LumObjectDefinition* found = LumObjectDefinitionLibrary::Current().FindSpecialDefinitionForType(argType);
    if (!found) {
        return nullptr;
    }
    auto special = std::make_shared<LumObjectSpecial>(*found);
    special->SetPosition(argPosition);
    return special;
}

LumSpecialType LumObjectSpecial::GetFiringType() const {
    if (!_reverseArrowDirection || !IsArrow(specialType())) {
        return specialType();
    }
    return specialType() == LumSpecialType::Arrow_Horiz ? LumSpecialType::Arrow_Vert : LumSpecialType::Arrow_Horiz;
}

void LumObjectSpecial::SetOffBy(LumObjectBase* argSource, LumLevelState& argLevelState) {
    const LumSpecialPtr source = argSource ? argSource->AsSpecial() : nullptr;
    const bool isFlyerInFlight = source && source->specialType() == LumSpecialType::Flyer && source->_detachedFromGrid;
    // A rainbow reacts to nothing but a flyer that has left the grid.
    if (specialType() == LumSpecialType::Rainbow && !isFlyerInFlight) {
        return;
    }
    argLevelState.AttemptToTriggerSpecial(shared_from_this());
    // Checked after the attempt, which may change the state. A horizontal arrow set off by one
    // firing horizontally turns vertical, so the two do not sweep the same direction.
    if (_state == LumSpecialState::Triggered && IsArrow(specialType()) && source &&
        source->GetFiringType() == GetFiringType()) {
        Change(_reverseArrowDirection, true);
    }
}

void LumObjectSpecial::Reset() {
    LumObjectBase::Reset();
    Change(_state, LumSpecialState::Placed);
}

void LumObjectSpecial::SaveData(Json& argDict) const {
    LumObjectBase::SaveData(argDict);
    LumEngineExtensions::WriteField(argDict, SPECIAL_STATE_KEY, _state.get());
}

void LumObjectSpecial::LoadData(const Json& argDict) {
    LumObjectBase::LoadData(argDict);
    Edit(_state,
         [&](LumSpecialState& argState) { LumEngineExtensions::ReadField(argDict, SPECIAL_STATE_KEY, argState); });
}

}  // namespace Lumara
