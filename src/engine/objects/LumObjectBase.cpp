#include "engine/objects/LumObjectBase.h"

#include "engine/level/LumLevelState.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "engine/records/LumEngineExtensions.h"

namespace Lumara {
namespace {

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
    return argDict.Find(argLongKey) ? argLongKey : argShortKey;
}

/// Calls the function with the object as its own class.
template <class Visit>
auto VisitAsOwnClass(const LumObjectBase& argObject, Visit argVisit) {
    if (argObject.IsGem()) {
        return argVisit(static_cast<const LumObjectGem&>(argObject));
    }
    if (argObject.IsSpecial()) {
        return argVisit(static_cast<const LumObjectSpecial&>(argObject));
    }
    return argVisit(static_cast<const LumObjectObstacle&>(argObject));
}

void ForgetWhatClonesLack(LumObjectBase& argClone) {
    if (argClone.IsObstacle()) {
        static_cast<LumObjectObstacle&>(argClone).colorOfLastDamage = 0;
    }
}

template <class Objects>
Json SaveObjects(const Objects& argObjects) {
    JsonArray list;
    list.reserve(argObjects.size());
    for (const auto& object : argObjects) {
        Json& record = list.emplace_back(ILumSerializableExtensions::SaveData(*object));
        record[OBJECT_DEFINITION_KEY] = object->definition->uniqueKey;
    }
    return list;
}

}  // namespace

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

LumObjectPtr LumObjectBase::Clone(bool argKeepSameInstanceID) const {
    LumObjectPtr clone = VisitAsOwnClass(
        *this, []<class Class>(const Class& argSelf) -> LumObjectPtr { return std::make_shared<Class>(argSelf); });
    ForgetWhatClonesLack(*clone);
    if (!argKeepSameInstanceID) {
        clone->instanceID = LumInstanceID::Generate();
    }
    return clone;
}

void LumObjectBase::CloneInto(LumObjectBase& argTarget, bool argKeepSameInstanceID) const {
    if (!TryCloneInto(argTarget, argKeepSameInstanceID)) {
        throw std::invalid_argument("An object can only be cloned into one of its own class");
    }
}

bool LumObjectBase::TryCloneInto(LumObjectBase& argTarget, bool argKeepSameInstanceID) const {
    if (argTarget.definition->category != definition->category) {
        return false;
    }
    const LumInstanceID targetID = argKeepSameInstanceID ? instanceID : argTarget.instanceID;
    VisitAsOwnClass(*this, [&]<class Class>(const Class& argSelf) { static_cast<Class&>(argTarget) = argSelf; });
    ForgetWhatClonesLack(argTarget);
    argTarget.instanceID = targetID;
    return true;
}

bool LumObjectBase::HoldsCopyOf(const LumObjectBase& argSource) const {
    // The same definition makes both of one class, whose own fields are compared last.
    if (definition != argSource.definition || instanceID != argSource.instanceID || position != argSource.position ||
        hp != argSource.hp ||
        onDestroyedReplacementObjectUniqueKey != argSource.onDestroyedReplacementObjectUniqueKey ||
        onClearReplacementObjectUniqueKey != argSource.onClearReplacementObjectUniqueKey ||
        targetObjectUniqueKey != argSource.targetObjectUniqueKey || detachedFromGrid != argSource.detachedFromGrid ||
        isFalling != argSource.isFalling || fallPath != argSource.fallPath || subGoal != argSource.subGoal) {
        return false;
    }
    if (IsSpecial()) {
        const auto& special = static_cast<const LumObjectSpecial&>(*this);
        const auto& sourceSpecial = static_cast<const LumObjectSpecial&>(argSource);
        return special.state == sourceSpecial.state &&
               special.reverseArrowDirection == sourceSpecial.reverseArrowDirection;
    }
    if (IsObstacle()) {
        const auto& obstacle = static_cast<const LumObjectObstacle&>(*this);
        const auto& sourceObstacle = static_cast<const LumObjectObstacle&>(argSource);
        return obstacle.colorOfLastDamage == 0 && obstacle.colorConstraints == sourceObstacle.colorConstraints &&
               obstacle.damagedPositions == sourceObstacle.damagedPositions;
    }
    return true;
}

void LumObjectBase::Reset() {
    NoteChanged();
    position = {NOT_ON_BOARD, NOT_ON_BOARD};
    detachedFromGrid = false;
    subGoal.reset();
    targetObjectUniqueKey = -1;
    hp = definition->startHP;
}

LumGemPtr LumObjectBase::AsGem() {
    return IsGem() ? std::static_pointer_cast<LumObjectGem>(shared_from_this()) : nullptr;
}

LumSpecialPtr LumObjectBase::AsSpecial() {
    return IsSpecial() ? std::static_pointer_cast<LumObjectSpecial>(shared_from_this()) : nullptr;
}

std::shared_ptr<LumObjectObstacle> LumObjectBase::AsObstacle() {
    return IsObstacle() ? std::static_pointer_cast<LumObjectObstacle>(shared_from_this()) : nullptr;
}

bool LumObjectBase::DoesColorIndexMatchWith(const LumObjectObstacle& argObstacle) const {
    return argObstacle.NeedsColor(definition->colorIndex);
}

bool LumObjectBase::IsHurtBy(const LumObjectDefinition& argTier, const ApplyDamageData& argDamageData) const {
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
    return !tier.onDamageReduceHP || IsTierHurtBy(tier, argDamageType, [this] { return IsObstacle(); });
}

ApplyDamageResultData LumObjectBase::ApplyDamage(LumLevelState& argLevelState, const ApplyDamageData& argDamageData) {
    if (IsDestroyed()) {
        return {};
    }
    const LumObjectDefinition& tier = GetCurrentHPTier();
    if (!tier.onDamageReduceHP) {
        const bool isCleared = argDamageData.damageType == LumObjectDamageType::ConditionClear;
        const bool isCounted = isCleared || tier.uniqueKey == LumEngineConstants::MINI_CARD_PACK_KEY;
        return {.numUnitsOfDamageTaken = isCounted ? 1 : 0, .wasObjectDestroyed = isCleared};
    }
    if (!IsHurtBy(tier, argDamageData)) {
        return {};
    }
    // Taken as itself: sharing the special only to read its state would touch its count at every hit.
    if (auto* special = IsSpecial() ? static_cast<LumObjectSpecial*>(this) : nullptr;
        special && special->state != LumSpecialState::Active) {
        special->SetOffBy(argDamageData.sourceObject.get(), argLevelState);
        return {};
    }
    --hp;
    NoteChanged();
    argLevelState.AddActionToHistory(LumAction(LumActionType::ObjectDamaged, this));
    return {.numUnitsOfDamageTaken = 1, .wasObjectDestroyed = IsDestroyed()};
}

void LumObjectBase::SetIsFalling(bool argIsFalling) {
    if (argIsFalling != isFalling) {
        isFalling = argIsFalling;
        detachedFromGrid = argIsFalling;
        NoteChanged();
    }
}

void LumObjectBase::SetFallPath(std::vector<Vector2Int> argPath) {
    if (isFalling && !argPath.empty() && argPath.front() != position) {
        argPath.insert(argPath.begin(), position);
    }
    fallPath = std::move(argPath);
    NoteChanged();
    SetIsFalling(!fallPath.empty());
}

void LumObjectBase::SetFallPath(std::span<const LumTimedPosition> argTimedPath) {
    std::vector<Vector2Int> path;
    for (const auto& [time, cell] : argTimedPath) {
        while (std::ssize(path) < time) {
            path.push_back(path.empty() ? position : path.back());
        }
        path.push_back(cell);
    }
    SetFallPath(std::move(path));
}

void LumObjectBase::ClearFallPath() {
    fallPath.clear();
    NoteChanged();
    SetIsFalling(false);
}

void LumObjectBase::HandleFallIntoNewPosition() {
    if (!isFalling) {
        return;
    }
    if (!fallPath.empty()) {
        fallPath.erase(fallPath.begin());
        NoteChanged();
    }
    SetIsFalling(!fallPath.empty());
}

Vector2Int LumObjectBase::GetNextFallingPos() const {
    return isFalling && !fallPath.empty() ? fallPath.front() : position;
}

Vector2Int LumObjectBase::GetNextNewFallingPos() const {
    const auto next = std::ranges::find_if(fallPath, [this](Vector2Int argCell) { return argCell != position; });
    return isFalling && next != fallPath.end() ? *next : position;
}

bool LumObjectBase::EqualsCompareSerialization(const LumObjectBase& argOther) const {
    Json otherRecord = ILumSerializableExtensions::SaveData(argOther);
    otherRecord[INSTANCE_ID_KEY] = instanceID.ToString();
    return ILumSerializableExtensions::SaveData(*this) == otherRecord;
}

void LumObjectBase::SaveData(Json& argDict) const {
    argDict[INSTANCE_ID_KEY] = instanceID.ToString();
    argDict[POSITION_KEY] = ILumSerializableExtensions::SaveData(position);
    argDict[DETACHED_FROM_GRID_KEY] = detachedFromGrid;
    argDict[HP_KEY] = hp;
    argDict[ON_DESTROYED_KEY] = onDestroyedReplacementObjectUniqueKey;
    argDict[ON_CLEAR_KEY] = onClearReplacementObjectUniqueKey;
    argDict[TARGET_OBJECT_KEY] = targetObjectUniqueKey;
    if (subGoal) {
        argDict[SUB_GOAL_KEY] = ILumSerializableExtensions::SaveData(*subGoal);
    }
}

void LumObjectBase::LoadData(const Json& argDict) {
    using LumEngineExtensions::GetStringValue;
    using LumEngineExtensions::ReadField;
    NoteChanged();
    if (const LumInstanceID id(GetStringValue(argDict, LongOrShort(argDict, INSTANCE_ID_KEY, "$1"))); id) {
        instanceID = id;
    }
    const Json& cell = argDict.AsObject().at(LongOrShort(argDict, POSITION_KEY, "$3"));
    // Far off the board is as good as any further, and keeps the arithmetic on cells from overflowing.
    position = glm::clamp(ILumSerializableExtensions::LoadData(cell, position), NOT_ON_BOARD, -NOT_ON_BOARD);
    ReadField(argDict, LongOrShort(argDict, DETACHED_FROM_GRID_KEY, "$2"), detachedFromGrid);
    // None left is a piece destroyed in a cascade, which a level in play leaves out; more than its kind starts with has
    // no tier to show.
    LumEngineExtensions::ReadInRange(argDict, HP_KEY, hp, 0, std::max(definition->startHP, 0));
    ReadField(argDict, ON_DESTROYED_KEY, onDestroyedReplacementObjectUniqueKey);
    ReadField(argDict, ON_CLEAR_KEY, onClearReplacementObjectUniqueKey);
    ReadField(argDict, TARGET_OBJECT_KEY, targetObjectUniqueKey);
    if (const Json* goal = argDict.Find(SUB_GOAL_KEY)) {
        subGoal = ILumSerializableExtensions::LoadRecord<LumLevelGoal>(*goal);
    }
}

Json LumObjectBase::SaveListData(const LumObjectList& argObjects) {
    return SaveObjects(argObjects);
}

Json LumObjectBase::SaveListData(const LumGemList& argGems) {
    return SaveObjects(argGems);
}

int LumObjectBase::GetObjectDefinitionKeyFromDictionary(const Json& argDict) {
    return LumEngineExtensions::GetIntValue(argDict, LongOrShort(argDict, OBJECT_DEFINITION_KEY, "$4"), -1);
}

void LumObjectBase::LoadListData(const Json& argRawList, LumObjectList& argObjects) {
    if (!argRawList.isArray()) {
        return;
    }
    argObjects.clear();
    for (const Json& record : argRawList.AsArray()) {
        const int key = GetObjectDefinitionKeyFromDictionary(record);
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
