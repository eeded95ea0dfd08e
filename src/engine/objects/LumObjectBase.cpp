/*
 * Makes, copies, hurts, moves and saves the pieces on the board. A definition's category picks a
 * piece's class, and the copying and As... methods cast on the strength of that category, so the
 * two must agree for the piece's whole life. Writes to the play state go through Change or Edit,
 * which mark the piece as changed for scratch boards. Falling is driven by a path: SetFallPath
 * stores it, HandleFallIntoNewPosition takes one cell off it at each step, and an empty path ends
 * the fall. For loading, the object is made from its definition key first and then filled by
 * LoadData, whose limits come from that definition.
 */
#include "engine/objects/LumObjectBase.h"

#include "engine/level/LumLevelState.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "engine/records/LumEngineExtensions.h"

namespace Lumara {
namespace {

// SaveData writes these long names and LoadData looks them up again, so renaming one leaves the
// field unread in records already saved.
constexpr auto INSTANCE_ID_KEY = "INSTANCE_ID";
constexpr auto POSITION_KEY = "POSITION";
constexpr auto DETACHED_FROM_GRID_KEY = "DETACHED_FROM_GRID";
constexpr auto OBJECT_DEFINITION_KEY = "OBJECT_DEFINITION_KEY";
constexpr auto HP_KEY = "HP";
constexpr auto ON_DESTROYED_KEY = "ON_DESTROYED_REPLACE_WITH_OBJECT_UNIQUE_KEY";
constexpr auto ON_CLEAR_KEY = "ON_CLEAR_REPLACE_WITH_OBJECT_UNIQUE_KEY";
constexpr auto TARGET_OBJECT_KEY = "TARGET_OBJECT_UNIQUE_KEY";
constexpr auto SUB_GOAL_KEY = "SUB_GOAL_KEY";

/// Level files may shorten the four keys that every object has.
const char* LongOrShort(const Json& argDict, const char* argLongKey, const char* argShortKey) {
    // The long key wins when a record has both. The short one is also the answer when neither is
    // there, so the caller's lookup decides what an absent field means.
    return argDict.Find(argLongKey) ? argLongKey : argShortKey;
}

/// Calls the function with the object as its own class.
template <class Visit>
auto VisitAsOwnClass(const LumObjectBase& argObject, Visit argVisit) {
    // The casts are unchecked and rest on the category alone; whatever is neither gem nor special
    // is taken for an obstacle.
    if (argObject.IsGem()) {
        return argVisit(static_cast<const LumObjectGem&>(argObject));
    }
    if (argObject.IsSpecial()) {
        return argVisit(static_cast<const LumObjectSpecial&>(argObject));
    }
    return argVisit(static_cast<const LumObjectObstacle&>(argObject));
}

template <class Objects>
Json SaveObjects(const Objects& argObjects) {
    JsonArray list;
    list.reserve(argObjects.size());
    for (const auto& object : argObjects) {
        // The object's own record does not get its definition's key from LumObjectBase::SaveData.
        // It is added here because LoadListData needs it to choose the class before it can load
        // the rest.
        Json& record = list.emplace_back(ILumSerializableExtensions::SaveData(*object));
        record[OBJECT_DEFINITION_KEY] = object->definition()->uniqueKey;
    }
    return list;
}

}  // namespace

// The piece keeps the definition's address, so the definition must outlive it.
LumObjectPtr LumObjectBase::CreateInstanceFromDefinition(const LumObjectDefinition& argDefinition) {
    switch (argDefinition.category) {
        case LumObjectCategory::Gem:
            return std::make_shared<LumObjectGem>(argDefinition);
        case LumObjectCategory::Special:
            return std::make_shared<LumObjectSpecial>(argDefinition);
        case LumObjectCategory::Obstacle:
            return std::make_shared<LumObjectObstacle>(argDefinition);
        default:
            return nullptr;
    }
}

LumObjectPtr LumObjectBase::CreateInstanceFromDefinitionKey(int argKey) {
    const LumObjectDefinition* found = LumObjectDefinitionLibrary::Current().FindDefinitionForKey(argKey);
    return found ? CreateInstanceFromDefinition(*found) : nullptr;
}

// Copying through the object's own class brings along the fields that the base does not have. The
// copy gets its own shared ownership, and takes over the source's ID unless a new one is drawn
// below.
LumObjectPtr LumObjectBase::Clone(bool argKeepSameInstanceID) const {
    LumObjectPtr clone = VisitAsOwnClass(
        *this, []<class Class>(const Class& argSelf) -> LumObjectPtr { return std::make_shared<Class>(argSelf); });
    clone->ForgetWhatClonesLack();
    if (!argKeepSameInstanceID) {
        clone->Change(clone->_instanceID, LumInstanceID::Generate());
    }
    return clone;
}

void LumObjectBase::CloneInto(LumObjectBase& argTarget, bool argKeepSameInstanceID) const {
    if (!TryCloneInto(argTarget, argKeepSameInstanceID)) {
        throw std::invalid_argument("An object can only be cloned into one of its own class");
    }
}

bool LumObjectBase::TryCloneInto(LumObjectBase& argTarget, bool argKeepSameInstanceID) const {
    // Equal categories mean equal classes, which is what makes the cast in CloneIntoInternal
    // valid.
    if (argTarget._definition->category != _definition->category) {
        return false;
    }
    // The ID has to be picked before the copy, which overwrites the target's. With source "a" and
    // target "b", the target ends as "a" when the ID is kept and as "b" otherwise. Writing it back
    // also leaves the target marked as changed, whatever mark came over from the source.
    const LumInstanceID targetID = argKeepSameInstanceID ? _instanceID : argTarget._instanceID;
    CloneIntoInternal(argTarget);
    argTarget.Change(argTarget._instanceID, targetID);
    return true;
}

void LumObjectBase::CloneIntoInternal(LumObjectBase& argTarget) const {
    // The assignment takes the definition too, so a gem can change colour here. Existing shared
    // pointers to the target stay valid, since assignment leaves its ownership alone.
    VisitAsOwnClass(*this, [&]<class Class>(const Class& argSelf) { static_cast<Class&>(argTarget) = argSelf; });
    argTarget.ForgetWhatClonesLack();
}

bool LumObjectBase::HoldsCopyOf(const LumObjectBase& argSource) const {
    // The same definition makes both of one class, whose own fields are compared last.
    if (_definition != argSource._definition || _instanceID != argSource._instanceID ||
        _position != argSource._position || _hp != argSource._hp ||
        _onDestroyedReplacementObjectUniqueKey != argSource._onDestroyedReplacementObjectUniqueKey ||
        _onClearReplacementObjectUniqueKey != argSource._onClearReplacementObjectUniqueKey ||
        _targetObjectUniqueKey != argSource._targetObjectUniqueKey ||
        _detachedFromGrid != argSource._detachedFromGrid || _isFalling != argSource._isFalling ||
        _fallPath != argSource._fallPath || _subGoal != argSource._subGoal) {
        return false;
    }
    if (IsSpecial()) {
        const auto& special = static_cast<const LumObjectSpecial&>(*this);
        const auto& sourceSpecial = static_cast<const LumObjectSpecial&>(argSource);
        return special._state == sourceSpecial._state &&
               special._reverseArrowDirection == sourceSpecial._reverseArrowDirection;
    }
    if (IsObstacle()) {
        const auto& obstacle = static_cast<const LumObjectObstacle&>(*this);
        const auto& sourceObstacle = static_cast<const LumObjectObstacle&>(argSource);
        // The last damage colour is compared with 0 and not with the source's, because a copy
        // always drops it: a source that holds 3 is still matched by a copy that holds 0.
        return obstacle._colorOfLastDamage == 0 && obstacle._colorConstraints == sourceObstacle._colorConstraints &&
               obstacle._damagedPositions == sourceObstacle._damagedPositions;
    }
    return true;
}

void LumObjectBase::ForgetWhatClonesLack() {
    if (IsObstacle()) {
        // This field is not a LumRecorded one, so it is written directly and marks nothing as
        // changed.
        static_cast<LumObjectObstacle&>(*this)._colorOfLastDamage = 0;
    }
}

// The ID and the definition stay, so it is the same piece of the same kind, back at its starting
// HP and off the board.
void LumObjectBase::Reset() {
    NoteChanged();
    Change(_position, Vector2Int{NOT_ON_BOARD, NOT_ON_BOARD});
    Change(_detachedFromGrid, false);
    Change(_subGoal, std::nullopt);
    Change(_targetObjectUniqueKey, -1);
    Change(_hp, _definition->startHP);
}

// The draw is stored, so later calls give the same answer. If the draw itself is negative, the
// choice stays open and the next call draws again.
int LumObjectBase::ChooseOnClearReplacement() {
    if (_onClearReplacementObjectUniqueKey < 0) {
        Change(_onClearReplacementObjectUniqueKey, _definition->GetRandomSpawnObjectIDOnClear());
    }
    return _onClearReplacementObjectUniqueKey;
}

void LumObjectBase::CountSubGoalClear() {
    // The test guards the access inside the edit, and keeps a piece without a goal from being
    // marked as changed.
    if (_subGoal.get()) {
        Edit(_subGoal, [](std::optional<LumLevelGoal>& argGoal) { ++argGoal->numClearsCount; });
    }
}

void LumObjectGem::SetGemDefinition(const LumObjectDefinition& argGemDefinition) {
    // Another category would break the match between class and category that the casts rely on, so
    // it is refused before anything is written.
    if (argGemDefinition.category != LumObjectCategory::Gem) {
        throw std::invalid_argument("A gem can only take the definition of another gem");
    }
    Change(_definition, &argGemDefinition);
}

LumGemPtr LumObjectBase::AsGem() {
    // Shares ownership with the existing pointers instead of starting a second count, which is why
    // the piece must already live in a shared_ptr.
    return IsGem() ? std::static_pointer_cast<LumObjectGem>(shared_from_this()) : nullptr;
}

LumSpecialPtr LumObjectBase::AsSpecial() {
    return IsSpecial() ? std::static_pointer_cast<LumObjectSpecial>(shared_from_this()) : nullptr;
}

std::shared_ptr<LumObjectObstacle> LumObjectBase::AsObstacle() {
    return IsObstacle() ? std::static_pointer_cast<LumObjectObstacle>(shared_from_this()) : nullptr;
}

// Asked of the source of a hit, with the obstacle as its target.
bool LumObjectBase::DoesColorIndexMatchWith(const LumObjectObstacle& argObstacle) const {
    return argObstacle.NeedsColor(_definition->colorIndex);
}

bool LumObjectBase::IsHurtBy(const LumObjectDefinition& argTier, const ApplyDamageData& argDamageData) const {
    // The colour test is passed as a function, so it runs only when the tier asks for a colour. A
    // hit without a source then fails it, and so does one on a gem or a special.
    return IsTierHurtBy(argTier, argDamageData.damageType, [&] {
        return IsObstacle() && argDamageData.sourceObject &&
               argDamageData.sourceObject->DoesColorIndexMatchWith(static_cast<const LumObjectObstacle&>(*this));
    });
}

bool LumObjectBase::CanBeHurtBy(LumObjectDamageType argDamageType) const {
    // ApplyDamage's own early exits, with any source taken to have a colour that the object needs.
    if (IsDestroyed()) {
        return false;
    }
    const LumObjectDefinition& tier = GetCurrentHPTier();
    // True means only that a hit may do something. A tier that does not lose HP passes for each
    // kind of damage, because ApplyDamage may still report a result for it.
    return !tier.onDamageReduceHP || IsTierHurtBy(tier, argDamageType, [this] { return IsObstacle(); });
}

// The order of the exits matters: a destroyed piece reports nothing, so a further hit is not
// counted again. For a piece with 2 HP that is hurt at both tiers, the first hit leaves 1 and
// reports damage, the second leaves 0 and reports destruction, and a third reports nothing.
ApplyDamageResultData LumObjectBase::ApplyDamage(LumLevelState& argLevelState, const ApplyDamageData& argDamageData) {
    if (IsDestroyed()) {
        return {};
    }
    const LumObjectDefinition& tier = GetCurrentHPTier();
    if (!tier.onDamageReduceHP) {
        // The HP is untouched on this path, so IsDestroyed() stays false even when the result says
        // destroyed; the caller must go by the result. A condition clear gives 1 and true, another
        // hit on a mini card pack 1 and false, and the rest 0 and false.
        const bool isCleared = argDamageData.damageType == LumObjectDamageType::ConditionClear;
        const bool isCounted = isCleared || tier.uniqueKey == LumEngineConstants::MINI_CARD_PACK_KEY;
        return {.numUnitsOfDamageTaken = isCounted ? 1 : 0, .wasObjectDestroyed = isCleared};
    }
    if (!IsHurtBy(tier, argDamageData)) {
        return {};
    }
    // Taken as itself: sharing the special only to read its state would touch its count at every hit.
    if (auto* special = IsSpecial() ? static_cast<LumObjectSpecial*>(this) : nullptr;
        special && special->_state.get() != LumSpecialState::Active) {
        // The special keeps its HP here; only hits that find it Active go on to take any. The
        // source may be null.
        special->SetOffBy(argDamageData.sourceObject.get(), argLevelState);
        return {};
    }
    Change(_hp, _hp - 1);
    // Added after the loss, so the piece handed to the history already has its lowered HP.
    argLevelState.AddActionToHistory(LumActionType::ObjectDamaged, this);
    return {.numUnitsOfDamageTaken = 1, .wasObjectDestroyed = IsDestroyed()};
}

void LumObjectBase::SetIsFalling(bool argIsFalling) {
    // Only a real switch touches the detached flag. A piece detached by other means while not
    // falling therefore stays detached when its path is cleared.
    if (argIsFalling != _isFalling) {
        Change(_isFalling, argIsFalling);
        Change(_detachedFromGrid, argIsFalling);
    }
}

void LumObjectBase::SetFallPath(std::vector<Vector2Int> argPath) {
    // A falling piece at (2,5) given (2,6), (2,7) gets (2,5), (2,6), (2,7). Nothing is added when
    // the path already starts at its own cell, and the check for an empty path must come before
    // front().
    if (_isFalling && !argPath.empty() && argPath.front() != _position) {
        argPath.insert(argPath.begin(), _position);
    }
    Change(_fallPath, std::move(argPath));
    SetIsFalling(!_fallPath->empty());
}

void LumObjectBase::SetFallPath(std::span<const LumTimedPosition> argTimedPath) {
    std::vector<Vector2Int> path;
    for (const auto& [time, cell] : argTimedPath) {
        // Fills the gap so that the cell for time t lands at index t, provided that the times
        // rise. From (3,0), the entries 2:(3,1) and 3:(3,2) give (3,0), (3,0), (3,1), (3,2).
        while (std::ssize(path) < time) {
            path.push_back(path.empty() ? _position.get() : path.back());
        }
        path.push_back(cell);
    }
    SetFallPath(std::move(path));
}

void LumObjectBase::ClearFallPath() {
    Change(_fallPath, std::vector<Vector2Int>());
    SetIsFalling(false);
}

void LumObjectBase::HandleFallIntoNewPosition() {
    if (!_isFalling) {
        return;
    }
    if (!_fallPath->empty()) {
        // Only the path is shortened; the position is not set here. Taking off the last cell ends
        // the fall and attaches the piece to the grid again.
        Edit(_fallPath, [](std::vector<Vector2Int>& argPath) { argPath.erase(argPath.begin()); });
    }
    SetIsFalling(!_fallPath->empty());
}

Vector2Int LumObjectBase::GetNextFallingPos() const {
    // This can be the piece's own cell when the next step is a wait.
    return _isFalling && !_fallPath->empty() ? _fallPath->front() : _position.get();
}

Vector2Int LumObjectBase::GetNextNewFallingPos() const {
    const std::vector<Vector2Int>& path = _fallPath;
    // Skips the waiting steps: at (3,0) with the path (3,0), (3,0), (3,1) the answer is (3,1),
    // where GetNextFallingPos gives (3,0).
    const auto next = std::ranges::find_if(path, [this](Vector2Int argCell) { return argCell != _position; });
    return _isFalling && next != path.end() ? *next : _position.get();
}

bool LumObjectBase::EqualsCompareSerialization(const LumObjectBase& argOther) const {
    Json otherRecord = ILumSerializableExtensions::SaveData(argOther);
    // Giving the other record this object's ID cancels the one difference that should not count.
    otherRecord[INSTANCE_ID_KEY] = _instanceID->ToString();
    return ILumSerializableExtensions::SaveData(*this) == otherRecord;
}

// The fall path and the falling flag are not written, so a fall under way does not survive saving.
void LumObjectBase::SaveData(Json& argDict) const {
    argDict[INSTANCE_ID_KEY] = _instanceID->ToString();
    argDict[POSITION_KEY] = ILumSerializableExtensions::SaveData(_position.get());
    argDict[DETACHED_FROM_GRID_KEY] = _detachedFromGrid.get();
    argDict[HP_KEY] = _hp.get();
    argDict[ON_DESTROYED_KEY] = _onDestroyedReplacementObjectUniqueKey.get();
    argDict[ON_CLEAR_KEY] = _onClearReplacementObjectUniqueKey.get();
    argDict[TARGET_OBJECT_KEY] = _targetObjectUniqueKey.get();
    if (const std::optional<LumLevelGoal>& goal = _subGoal; goal) {
        argDict[SUB_GOAL_KEY] = ILumSerializableExtensions::SaveData(*goal);
    }
}

void LumObjectBase::LoadData(const Json& argDict) {
    using LumEngineExtensions::GetStringValue;
    using LumEngineExtensions::ReadField;
    NoteChanged();
    // An ID that names no object is ignored, and the piece keeps the one it was made with.
    if (const LumInstanceID id(GetStringValue(argDict, LongOrShort(argDict, INSTANCE_ID_KEY, "$1"))); id) {
        Change(_instanceID, id);
    }
    const Json& cell = argDict.AsObject().at(LongOrShort(argDict, POSITION_KEY, "$3"));
    // Far off the board is as good as any further, and keeps the arithmetic on cells from overflowing.
    Change(_position,
           glm::clamp(ILumSerializableExtensions::LoadData(cell, _position.get()), NOT_ON_BOARD, -NOT_ON_BOARD));
    Edit(_detachedFromGrid, [&](bool& argDetached) {
        ReadField(argDict, LongOrShort(argDict, DETACHED_FROM_GRID_KEY, "$2"), argDetached);
    });
    // None left is a piece destroyed in a cascade, which a level in play leaves out; more than its kind starts with has
    // no tier to show.
    Edit(_hp, [&](int& argHP) {
        // The upper limit is the definition's, so a kind that starts with 3 HP allows 0 to 3. The
        // max keeps the range from turning inside out for a negative start.
        LumEngineExtensions::ReadInRange(argDict, HP_KEY, argHP, 0, std::max(_definition->startHP, 0));
    });
    using Library = LumObjectDefinitionLibrary;
    Change(_onDestroyedReplacementObjectUniqueKey,
           Library::ReadDefinitionKey(argDict, ON_DESTROYED_KEY, _onDestroyedReplacementObjectUniqueKey));
    Change(_onClearReplacementObjectUniqueKey,
           Library::ReadDefinitionKey(argDict, ON_CLEAR_KEY, _onClearReplacementObjectUniqueKey));
    Change(_targetObjectUniqueKey, Library::ReadDefinitionKey(argDict, TARGET_OBJECT_KEY, _targetObjectUniqueKey));
    // Without this key a goal that the piece already has is left in place.
    if (const Json* goal = argDict.Find(SUB_GOAL_KEY)) {
        Change(_subGoal, ILumSerializableExtensions::LoadRecord<LumLevelGoal>(*goal));
    }
}

Json LumObjectBase::SaveListData(const LumObjectList& argObjects) {
    return SaveObjects(argObjects);
}

Json LumObjectBase::SaveListData(const LumGemList& argGems) {
    return SaveObjects(argGems);
}

int LumObjectBase::GetObjectDefinitionKeyFromDictionary(const Json& argDict) {
    // A key that names no definition throws where the piece is made from it.
    return LumEngineExtensions::GetIntValue(argDict, LongOrShort(argDict, OBJECT_DEFINITION_KEY, "$4"), -1, -1,
                                            std::numeric_limits<int>::max());
}

void LumObjectBase::LoadListData(const Json& argRawList, LumObjectList& argObjects) {
    if (!argRawList.isArray()) {
        return;
    }
    // Cleared only once the value is known to be a list. A throw further down leaves the objects
    // loaded up to then.
    argObjects.clear();
    for (const Json& record : argRawList.AsArray()) {
        const int key = GetObjectDefinitionKeyFromDictionary(record);
        // A record with a negative key is passed over quietly, whereas a key that yields no object
        // throws.
        if (key < 0) {
            continue;
        }
        const LumObjectPtr object = CreateInstanceFromDefinitionKey(key);
        if (!object) {
            throw std::out_of_range("No object has the key " + std::to_string(key));
        }
        object->LoadData(record);
        argObjects.push_back(object);
    }
}

void LumObjectBase::LoadListData(const Json& argRawList, LumGemList& argGems) {
    // Starting from the present gems means that a value that is no list brings the same gems back
    // through the loop below.
    LumObjectList objects(argGems.begin(), argGems.end());
    LoadListData(argRawList, objects);
    argGems.clear();
    for (const LumObjectPtr& object : objects) {
        if (LumGemPtr gem = object->AsGem()) {
            argGems.push_back(std::move(gem));
        }
    }
}

}  // namespace Lumara
