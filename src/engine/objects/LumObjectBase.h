#pragma once

#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/level/LumLevelGoal.h"
#include "engine/objects/ApplyDamageData.h"
#include "engine/objects/LumInstanceID.h"
#include "engine/objects/LumObjectDefinition.h"

namespace Lumara {

/// Where a falling object stands at one time step of a fall.
struct LumTimedPosition {
    int time = 0;
    Vector2Int position{0, 0};

    bool operator==(const LumTimedPosition&) const = default;
};

/// A field of a piece's play state. It reads as its value, and only the piece's Change and Edit write it, each of
/// which notes the change for a scratch board: no class, friend or not, can write it another way.
template <class T>
class LumRecorded {
public:
    LumRecorded() = default;
    explicit LumRecorded(T argValue) : value(std::move(argValue)) {}

    operator const T&() const { return value; }  // NOLINT(google-explicit-constructor): it reads as its value
    const T& get() const { return value; }
    /// For a pointer, the pointer itself.
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>) {
            return value;
        } else {
            return &value;
        }
    }
    bool operator==(const LumRecorded&) const = default;
    /// Compares with a value as the value itself would, operator templates such as glm's included.
    friend bool operator==(const LumRecorded& argField, const T& argValue) { return argField.value == argValue; }

private:
    friend class LumObjectBase;

    T value{};
};

/// A piece on the board: a gem, a special or an obstacle. Its definition says what it is; the object holds only what
/// changes in play. Objects always live in a shared_ptr. What changes in play is held in LumRecorded fields, which only
/// Change and Edit write, so that a scratch board knows which of its pieces to copy again. A field added to any class
/// of object is recorded so, and compared by HoldsCopyOf as well.
class LumObjectBase : public std::enable_shared_from_this<LumObjectBase> {
public:
    static constexpr int NOT_ON_BOARD = -9999;

    virtual ~LumObjectBase() = default;

    /// Null for a definition without a category.
    static LumObjectPtr CreateInstanceFromDefinition(const LumObjectDefinition& argDefinition);
    /// Null for a key that the library does not know.
    static LumObjectPtr CreateInstanceFromDefinitionKey(int argKey);

    LumObjectPtr Clone(bool argKeepSameInstanceID) const;
    /// The target must be of this object's class and on no board; throws for one of another class.
    void CloneInto(LumObjectBase& argTarget, bool argKeepSameInstanceID) const;
    /// The same, but a target of another class is left as it is and the answer is false.
    bool TryCloneInto(LumObjectBase& argTarget, bool argKeepSameInstanceID) const;
    /// Whether a copy of the source with its ID would change nothing here: every field that a copy takes is equal, and
    /// what a copy leaves out is as a copy leaves it. Checked builds ask it of every piece that a scratch board keeps.
    bool HoldsCopyOf(const LumObjectBase& argSource) const;
    virtual void Reset();

    LumObjectSize size() const { return _definition->size; }
    int width() const { return GetWidthForSize(size()); }
    int height() const { return GetHeightForSize(size()); }
    bool IsDestroyed() const { return _hp <= 0; }
    /// The definition whose rules apply at the current HP.
    const LumObjectDefinition& GetCurrentHPTier() const {
        return _definition->GetDefinitionForObjectLowerInHPTier(_hp);
    }
    /// Its kind is replaced when destroyed, and the replacement has been chosen.
    bool HasPendingReplacement() const {
        return _definition->onDestroyedReplaceWithNewObject && _onDestroyedReplacementObjectUniqueKey >= 0;
    }

    bool IsGem() const { return _definition->category == LumObjectCategory::Gem; }
    bool IsSpecial() const { return _definition->category == LumObjectCategory::Special; }
    bool IsObstacle() const { return _definition->category == LumObjectCategory::Obstacle; }
    bool IsSpecialOfType(LumSpecialType argType) const {
        return IsSpecial() && _definition->subtype == static_cast<int>(argType);
    }
    /// Null for an object of another class.
    LumGemPtr AsGem();
    LumSpecialPtr AsSpecial();
    std::shared_ptr<LumObjectObstacle> AsObstacle();

    /// Never null, and owned by the definition library.
    const LumObjectDefinition* definition() const { return _definition; }
    LumInstanceID instanceID() const { return _instanceID; }
    /// The top-left cell of its footprint. An object on a board moves only through its level state.
    Vector2Int position() const { return _position; }
    /// The cells still to be visited while falling, the next one first.
    const std::vector<Vector2Int>& fallPath() const { return _fallPath; }
    int hp() const { return _hp; }
    /// What replaces it when destroyed, and what it spawns when cleared; -1 until AssignDynamicData chooses.
    int onDestroyedReplacementObjectUniqueKey() const { return _onDestroyedReplacementObjectUniqueKey; }
    int onClearReplacementObjectUniqueKey() const { return _onClearReplacementObjectUniqueKey; }
    /// What a spawning machine makes.
    int targetObjectUniqueKey() const { return _targetObjectUniqueKey; }
    /// Clears of another kind of object that clear this one.
    const std::optional<LumLevelGoal>& subGoal() const { return _subGoal; }
    /// Falling or in flight, and so not held by its cell.
    bool detachedFromGrid() const { return _detachedFromGrid; }
    bool isFalling() const { return _isFalling; }

    /// For an object on no board; one on a board moves through its level state.
    void SetPosition(Vector2Int argPosition) { Change(_position, argPosition); }
    void SetDetachedFromGrid(bool argDetached) { Change(_detachedFromGrid, argDetached); }
    void SetHP(int argHP) { Change(_hp, argHP); }
    void SetOnDestroyedReplacementObjectUniqueKey(int argKey) {
        Change(_onDestroyedReplacementObjectUniqueKey, argKey);
    }
    void SetOnClearReplacementObjectUniqueKey(int argKey) { Change(_onClearReplacementObjectUniqueKey, argKey); }
    void SetTargetObjectUniqueKey(int argKey) { Change(_targetObjectUniqueKey, argKey); }
    void SetSubGoal(std::optional<LumLevelGoal> argSubGoal) { Change(_subGoal, std::move(argSubGoal)); }
    /// What it spawns when cleared, drawn now when it is still open.
    int ChooseOnClearReplacement();
    /// Counts one more clear towards its own goal, if it has one.
    void CountSubGoalClear();

    /// The object's own rule for a hit. A special that is not yet active is set off instead and reports no damage.
    virtual ApplyDamageResultData ApplyDamage(LumLevelState& argLevelState, const ApplyDamageData& argDamageData);
    /// False when no hit of the kind, from any source, can do anything to the object, so that ApplyDamage would
    /// return at once: hits that most pieces ignore end before a record of them is made.
    virtual bool CanBeHurtBy(LumObjectDamageType argDamageType) const;
    /// Draws whatever the level left to chance, when the object enters a level. Only obstacles have any.
    virtual void AssignDynamicData(const LumLevelState&) {}
    bool DoesColorIndexMatchWith(const LumObjectObstacle& argObstacle) const;

    void SetIsFalling(bool argIsFalling);
    /// An object that is already falling first finishes the move into its own cell.
    void SetFallPath(std::vector<Vector2Int> argPath);
    /// Spreads a timed path over one cell a time step; a waiting object repeats its last cell.
    void SetFallPath(std::span<const LumTimedPosition> argTimedPath);
    void ClearFallPath();
    void HandleFallIntoNewPosition();
    Vector2Int GetNextFallingPos() const;
    /// The first cell of the path other than its own.
    Vector2Int GetNextNewFallingPos() const;

    std::string ToString() const { return _definition->description; }
    /// Whether the two have the same record apart from their IDs.
    bool EqualsCompareSerialization(const LumObjectBase& argOther) const;
    virtual void SaveData(Json& argDict) const;
    virtual void LoadData(const Json& argDict);

    /// Records that carry their definition's key.
    static Json SaveListData(const LumObjectList& argObjects);
    static Json SaveListData(const LumGemList& argGems);
    /// Replaces the objects when the value is a list. Throws for a key that the library does not know.
    static void LoadListData(const Json& argRawList, LumObjectList& argObjects);
    /// Leaves out the records that are not gems.
    static void LoadListData(const Json& argRawList, LumGemList& argGems);
    static int GetObjectDefinitionKeyFromDictionary(const Json& argDict);

    template <class Object>
    static std::shared_ptr<Object> FindObjectInstanceWithID(const std::vector<std::shared_ptr<Object>>& argObjects,
                                                            LumInstanceID argID) {
        const auto found = std::ranges::find_if(
            argObjects, [argID](const auto& argObject) { return argObject && argObject->instanceID() == argID; });
        return found == argObjects.end() ? nullptr : *found;
    }

protected:
    explicit LumObjectBase(const LumObjectDefinition& argDefinition)
        : _definition(&argDefinition), _hp(argDefinition.startHP) {}
    LumObjectBase(const LumObjectBase&) = default;
    LumObjectBase& operator=(const LumObjectBase&) = default;

private:
    friend class LumLevelState;
    friend class LumScratchBoard;
    friend class LumObjectGem;
    friend class LumObjectSpecial;
    friend class LumObjectObstacle;

    /// A scratch board copies back from its source only the pieces that changed since it last did, so every method
    /// that changes the object says so here.
    void NoteChanged() { changedSinceCopied = true; }
    /// Writes one field of the play state and says so: what every setter does.
    template <class T, class Value>
    void Change(LumRecorded<T>& argField, Value&& argValue) {
        argField.value = std::forward<Value>(argValue);
        NoteChanged();
    }
    /// Changes one field of the play state in place and says so.
    template <class T, class Editing>
    void Edit(LumRecorded<T>& argField, Editing&& argEdit) {
        std::forward<Editing>(argEdit)(argField.value);
        NoteChanged();
    }
    void ForgetWhatClonesLack();
    /// Copies every field, those of the object's own class too, into a target of that class, all but what a clone
    /// lacks; the caller sees to the ID.
    void CloneIntoInternal(LumObjectBase& argTarget) const;

    LumRecorded<const LumObjectDefinition*> _definition;
    LumRecorded<LumInstanceID> _instanceID{LumInstanceID::Generate()};
    LumRecorded<Vector2Int> _position{Vector2Int{NOT_ON_BOARD, NOT_ON_BOARD}};
    LumRecorded<std::vector<Vector2Int>> _fallPath;
    LumRecorded<int> _hp;
    LumRecorded<int> _onDestroyedReplacementObjectUniqueKey{-1};
    LumRecorded<int> _onClearReplacementObjectUniqueKey{-1};
    LumRecorded<int> _targetObjectUniqueKey{-1};
    LumRecorded<std::optional<LumLevelGoal>> _subGoal;
    LumRecorded<bool> _detachedFromGrid{false};
    LumRecorded<bool> _isFalling{false};

    bool IsHurtBy(const LumObjectDefinition& argTier, const ApplyDamageData& argDamageData) const;
    /// Whether a hit of the kind hurts the object at the tier, given whether the hit's source has a colour it needs.
    template <class HasMyColor>
    bool IsTierHurtBy(const LumObjectDefinition& argTier, LumObjectDamageType argDamageType,
                      HasMyColor argHasMyColor) const {
        switch (argDamageType) {
            case LumObjectDamageType::Match:
                return argTier.damagedByTileMatchWithColor ? argHasMyColor() : argTier.damagedByTileMatchAnyColor;
            case LumObjectDamageType::NeighborMatch:
                return IsObstacle() &&
                       (argTier.damagedByNeighborWithColor ? argHasMyColor() : argTier.damagedByNeighborAnyColor);
            case LumObjectDamageType::Special:
                return argTier.damagedBySpecials;
            case LumObjectDamageType::Booster:
                return argTier.destructible();
            case LumObjectDamageType::LockKey:
            case LumObjectDamageType::ConditionClear:
                break;
        }
        return true;
    }

    /// Where the object stood in its board's list when it was last put there. Removals of earlier objects move it
    /// towards the front, so a search from here towards the front finds it soonest. Checked before it is trusted.
    std::uint32_t listIndexHint = 0;
    /// Set by every change since a scratch board last made the object a copy of its source.
    bool changedSinceCopied = false;
};

/// A gem. Its colour is its definition's.
class LumObjectGem final : public LumObjectBase {
public:
    explicit LumObjectGem(const LumObjectDefinition& argDefinition) : LumObjectBase(argDefinition) {}

    int colorIndex() const { return _definition->colorIndex; }
    /// Takes another gem's definition, and so its colour. Throws for a definition that is not a gem's.
    void SetGemDefinition(const LumObjectDefinition& argGemDefinition);
};

/// A flyer, an arrow, a bomb or a rainbow.
class LumObjectSpecial final : public LumObjectBase {
public:
    explicit LumObjectSpecial(const LumObjectDefinition& argDefinition) : LumObjectBase(argDefinition) {}
    /// A new special of the library's definition for the type, on no board; null when the library has none.
    static LumSpecialPtr Create(LumSpecialType argType, Vector2Int argPosition = {NOT_ON_BOARD, NOT_ON_BOARD});

    LumSpecialType specialType() const { return static_cast<LumSpecialType>(_definition->subtype); }
    LumSpecialState state() const { return _state; }
    void SetState(LumSpecialState argState) { Change(_state, argState); }
    /// An arrow set off by an arrow that fires along the same line turns by a right angle.
    bool reverseArrowDirection() const { return _reverseArrowDirection; }
    void SetReverseArrowDirection(bool argReversed) { Change(_reverseArrowDirection, argReversed); }
    /// The type whose pattern it fires, which for a reversed arrow is the other arrow.
    LumSpecialType GetFiringType() const;
    /// What a hit does to a special that is not yet active.
    void SetOffBy(LumObjectBase* argSource, LumLevelState& argLevelState);

    void Reset() override;
    void SaveData(Json& argDict) const override;
    void LoadData(const Json& argDict) override;

private:
    friend class LumObjectBase;

    LumRecorded<LumSpecialState> _state{LumSpecialState::Placed};
    LumRecorded<bool> _reverseArrowDirection{false};
};

/// Anything on the board that is neither a gem nor a special.
class LumObjectObstacle final : public LumObjectBase {
public:
    static constexpr auto COLOR_CONSTRAINTS_KEY = "COLOR_CONSTRAINTS";

    explicit LumObjectObstacle(const LumObjectDefinition& argDefinition) : LumObjectBase(argDefinition) {}

    /// The colours that can damage a tinted tier.
    const std::vector<int>& colorConstraints() const { return _colorConstraints; }
    /// The cells of a lock of several cells that keys have hit, in order.
    const std::vector<Vector2Int>& damagedPositions() const { return _damagedPositions; }
    /// For the views; neither saved nor cloned.
    int colorOfLastDamage() const { return _colorOfLastDamage; }

    /// Logs and changes nothing when the obstacle needs no colours, or fewer.
    void SetColorConstraints(std::vector<int> argColors);
    /// Takes the colours as they are given, such as those of the obstacle that it replaces, unchecked.
    void TakeColorConstraints(std::vector<int> argColors);
    bool AreAllColorsAssigned() const;
    /// Starts afresh when all colours are already assigned.
    void AssignColor(int argColorIndex);
    bool IsColorAssigned() const { return !_colorConstraints->empty(); }
    bool NeedsColor(int argColorIndex) const;

    int numPositionsDamaged() const { return static_cast<int>(_damagedPositions->size()); }
    bool IsDamagedAtPosition(Vector2Int argPosition) const;
    Vector2Int GetLastDamagedPosition() const {
        return _damagedPositions->empty() ? _position.get() : _damagedPositions->back();
    }

    ApplyDamageResultData ApplyDamage(LumLevelState& argLevelState, const ApplyDamageData& argDamageData) override;
    bool CanBeHurtBy(LumObjectDamageType argDamageType) const override;
    void AssignDynamicData(const LumLevelState& argLevelState) override;
    void Reset() override;
    void SaveData(Json& argDict) const override;
    void LoadData(const Json& argDict) override;

private:
    friend class LumObjectBase;

    int GetNumColorsNeededAt(int argHP) const { return _definition->containsColorsEqualToHp ? argHP : 1; }
    void TakeColorOfHit(const ApplyDamageData& argDamageData);

    LumRecorded<std::vector<int>> _colorConstraints;
    LumRecorded<std::vector<Vector2Int>> _damagedPositions;
    /// For the views only, and so not recorded.
    int _colorOfLastDamage = 0;
};

}  // namespace Lumara
