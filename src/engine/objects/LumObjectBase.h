#pragma once

#include <optional>
#include <span>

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

/// A piece on the board: a gem, a special or an obstacle. Its definition says what it is; the object holds only what
/// changes in play. Objects always live in a shared_ptr. Its own methods note each change that they make; code that
/// writes a field itself calls NoteChanged. A field added to any class of object is compared by HoldsCopyOf as well.
class LumObjectBase : public std::enable_shared_from_this<LumObjectBase> {
public:
    static constexpr int NOT_ON_BOARD = -9999;

    /// Never null, and owned by the definition library.
    const LumObjectDefinition* definition;
    LumInstanceID instanceID = LumInstanceID::Generate();
    /// The top-left cell of its footprint. An object on a board moves only through its level state.
    Vector2Int position{NOT_ON_BOARD, NOT_ON_BOARD};
    /// The cells still to be visited while falling, the next one first.
    std::vector<Vector2Int> fallPath;
    int hp;
    /// What replaces it when destroyed, and what it spawns when cleared; -1 until AssignDynamicData chooses.
    int onDestroyedReplacementObjectUniqueKey = -1;
    int onClearReplacementObjectUniqueKey = -1;
    /// What a spawning machine makes.
    int targetObjectUniqueKey = -1;
    /// Clears of another kind of object that clear this one.
    std::optional<LumLevelGoal> subGoal;
    /// Falling or in flight, and so not held by its cell.
    bool detachedFromGrid = false;
    bool isFalling = false;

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

    LumObjectSize size() const { return definition->size; }
    int width() const { return GetWidthForSize(size()); }
    int height() const { return GetHeightForSize(size()); }
    bool IsDestroyed() const { return hp <= 0; }
    /// The definition whose rules apply at the current HP.
    const LumObjectDefinition& GetCurrentHPTier() const { return definition->GetDefinitionForObjectLowerInHPTier(hp); }
    /// Its kind is replaced when destroyed, and the replacement has been chosen.
    bool HasPendingReplacement() const {
        return definition->onDestroyedReplaceWithNewObject && onDestroyedReplacementObjectUniqueKey >= 0;
    }

    bool IsGem() const { return definition->category == LumObjectCategory::Gem; }
    bool IsSpecial() const { return definition->category == LumObjectCategory::Special; }
    bool IsObstacle() const { return definition->category == LumObjectCategory::Obstacle; }
    bool IsSpecialOfType(LumSpecialType argType) const {
        return IsSpecial() && definition->subtype == static_cast<int>(argType);
    }
    /// Null for an object of another class.
    LumGemPtr AsGem();
    LumSpecialPtr AsSpecial();
    std::shared_ptr<LumObjectObstacle> AsObstacle();

    void SetPosition(Vector2Int argPosition) {
        position = argPosition;
        NoteChanged();
    }
    void SetDetachedFromGrid(bool argDetached) {
        detachedFromGrid = argDetached;
        NoteChanged();
    }
    /// A scratch board copies back from its source only the pieces that changed since it last did, so whatever writes
    /// a field of the object other than through its methods says so here.
    void NoteChanged() { changedSinceCopied = true; }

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

    std::string ToString() const { return definition->description; }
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
            argObjects, [argID](const auto& argObject) { return argObject && argObject->instanceID == argID; });
        return found == argObjects.end() ? nullptr : *found;
    }

protected:
    explicit LumObjectBase(const LumObjectDefinition& argDefinition)
        : definition(&argDefinition), hp(argDefinition.startHP) {}
    LumObjectBase(const LumObjectBase&) = default;
    LumObjectBase& operator=(const LumObjectBase&) = default;

private:
    friend class LumLevelState;
    friend class LumScratchBoard;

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

    int colorIndex() const { return definition->colorIndex; }
};

/// A flyer, an arrow, a bomb or a rainbow.
class LumObjectSpecial final : public LumObjectBase {
public:
    LumSpecialState state = LumSpecialState::Placed;
    /// An arrow set off by an arrow that fires along the same line turns by a right angle.
    bool reverseArrowDirection = false;

    explicit LumObjectSpecial(const LumObjectDefinition& argDefinition) : LumObjectBase(argDefinition) {}
    /// A new special of the library's definition for the type, on no board; null when the library has none.
    static LumSpecialPtr Create(LumSpecialType argType, Vector2Int argPosition = {NOT_ON_BOARD, NOT_ON_BOARD});

    LumSpecialType specialType() const { return static_cast<LumSpecialType>(definition->subtype); }
    /// The type whose pattern it fires, which for a reversed arrow is the other arrow.
    LumSpecialType GetFiringType() const;
    /// What a hit does to a special that is not yet active.
    void SetOffBy(LumObjectBase* argSource, LumLevelState& argLevelState);

    void Reset() override;
    void SaveData(Json& argDict) const override;
    void LoadData(const Json& argDict) override;
};

/// Anything on the board that is neither a gem nor a special.
class LumObjectObstacle final : public LumObjectBase {
public:
    /// The colours that can damage a tinted tier.
    std::vector<int> colorConstraints;
    /// The cells of a lock of several cells that keys have hit, in order.
    std::vector<Vector2Int> damagedPositions;
    /// For the views; neither saved nor cloned.
    int colorOfLastDamage = 0;

    explicit LumObjectObstacle(const LumObjectDefinition& argDefinition) : LumObjectBase(argDefinition) {}

    /// Logs and changes nothing when the obstacle needs no colours, or fewer.
    void SetColorConstraints(std::vector<int> argColors);
    bool AreAllColorsAssigned() const;
    /// Starts afresh when all colours are already assigned.
    void AssignColor(int argColorIndex);
    bool IsColorAssigned() const { return !colorConstraints.empty(); }
    bool NeedsColor(int argColorIndex) const;

    int numPositionsDamaged() const { return static_cast<int>(damagedPositions.size()); }
    bool IsDamagedAtPosition(Vector2Int argPosition) const;
    Vector2Int GetLastDamagedPosition() const { return damagedPositions.empty() ? position : damagedPositions.back(); }

    ApplyDamageResultData ApplyDamage(LumLevelState& argLevelState, const ApplyDamageData& argDamageData) override;
    bool CanBeHurtBy(LumObjectDamageType argDamageType) const override;
    void AssignDynamicData(const LumLevelState& argLevelState) override;
    void Reset() override;
    void SaveData(Json& argDict) const override;
    void LoadData(const Json& argDict) override;

private:
    int GetNumColorsNeededAt(int argHP) const { return definition->containsColorsEqualToHp ? argHP : 1; }
    void TakeColorOfHit(const ApplyDamageData& argDamageData);
};

}  // namespace Lumara
