#pragma once

#include "engine/logic/LumEngineCascadeInfo.h"

namespace Lumara {

/// Damage on its way to a cell or an object. Copies share the set of objects already hit, so all copies of one record
/// together hit an object at most once.
struct DamageParamsInfo {
    /// The step being built; its board is the one damaged.
    LumCascadeInfoPtr cascadeInfo;
    Vector2Int position{0, 0};
    LumObjectPtr sourceObject;
    LumObjectPtr targetObject;
    LumObjectDamageType damageType = LumObjectDamageType::Match;
    std::shared_ptr<LumInstanceIDSet> objectsDamaged = std::make_shared<LumInstanceIDSet>();
    /// The round of the special chain.
    int damageDepth = 0;
    /// A special damages its whole pattern now. Otherwise it damages only its own cell and its effect does the rest.
    bool applyDamageImmediately = false;

    LumLevelState& levelState() const { return *cascadeInfo->levelState; }
    /// A copy aimed at another cell.
    DamageParamsInfo At(Vector2Int argPosition) const;
    /// From now on this record may hit again what its earlier copies have hit.
    void StartNewDamageContext() { objectsDamaged = std::make_shared<LumInstanceIDSet>(); }
};

/// The one way by which damage changes a board, and the patterns of the specials that feed it.
namespace LumEngineLogicApplyDamage {

inline constexpr int MAX_SPECIAL_CHAIN_ROUNDS = 500;
inline constexpr int BOMB_RADIUS = 2;
inline constexpr int DOUBLE_BOMB_RADIUS = 4;
/// As a seed: choose differently every time.
inline constexpr int UNSEEDED = -1;

void ApplyMatchAndNeighborMatchDamageCascadeStep(const LumCascadeInfoPtr& argCascadeInfo);
void PerformLockKeyCascadeStep(const LumCascadeInfoPtr& argCascadeInfo);

/// A Cover alone, else an Overlay alone, else the Base object and, unless that is an obstacle, the Background.
LumObjectList GetDamagedObjectsAtPositions(const LumLevelState& argLevelState, Vector2Int argPosition);
void ApplyDamageToPosition(const DamageParamsInfo& argParams);
/// Hits the target and follows up: the record, goals, removal, replacements and conditional clears. Objects spawned in
/// the same step are immune.
void ApplyDamageToObject(const DamageParamsInfo& argParams);
void CheckForMiniCardBoxCompletion(DamageParamsInfo argParams);
void CheckForSubGoalCompletion(DamageParamsInfo argParams, const LumObjectPtr& argDestroyedObject);
/// What the object spawns when cleared, on no board, choosing its key now if nothing has yet. Null when the key names
/// no definition.
LumObjectPtr CreateOnClearObject(LumObjectBase& argClearedObject);

/// The resting gems that could be swapped, and so may make way for a spawned object.
LumGemList GetListOfReplaceableGems(const LumLevelState& argLevelState, const LumInstanceIDSet& argIDsToSkip = {});
int GetNumberOfReplaceableGems(const LumLevelState& argLevelState, const LumInstanceIDSet& argIDsToSkip = {});
LumGemPtr GetRandomReplaceableGem(const LumLevelState& argLevelState, const LumInstanceIDSet& argIDsToSkip = {},
                                  int argRandomSeed = UNSEEDED);

/// Fires the triggered specials, then those that they trigger, and so on.
void ActivateAndApplySpecialDamageCascadeStep(const LumCascadeInfoPtr& argCascadeInfo, bool argApplyDamageImmediately);
bool ActivateAllTriggeredSpecials(LumEngineCascadeInfo& argCascadeInfo);
bool TryActivateTriggeredSpecial(LumObjectBase& argObject, LumEngineCascadeInfo& argCascadeInfo);
void ApplyDamageForAllActivatedSpecials(DamageParamsInfo argParams);
/// Fires the pattern of the source, which must be a special, in a damage context of its own.
void ApplyDamageForSpecial(DamageParamsInfo argParams);

/// The cells that an arrow or a bomb reaches, some of them perhaps off the board; none for any other special.
LumCellRange GetAreaOfSpecial(const LumLevelState& argLevelState, LumSpecialType argType, Vector2Int argCenter,
                              int argBombRadius = BOMB_RADIUS);

// Each pattern is centred on the source's cell, or on the position when there is no source.
void ApplySpecialDamageHorizArrow(const DamageParamsInfo& argParams);
void ApplySpecialDamageVertArrow(const DamageParamsInfo& argParams);
void ApplySpecialDamageBomb(const DamageParamsInfo& argParams, int argRadius);
/// For FlyerArrow the source is the carried arrow.
void ApplySpecialDamageFlyer(const DamageParamsInfo& argParams, LumSuperSpecialType argSuperSpecialType);
void ApplySpecialDamageRainbow(const DamageParamsInfo& argParams, LumSuperSpecialType argSuperSpecialType);

/// The colour of the first gem goal that is on the board, else the most frequent one.
int GetRainbowTargetColorIndexForLevelState(const LumLevelState& argLevelState);
/// The gems of the colour under no Cover. Alone, a rainbow also hits chests that hold the colour; combined with
/// another special, it leaves out gems under an Overlay.
LumObjectList GetTargetsForRainbow(const LumLevelState& argLevelState, int argColorIndexToTarget,
                                   bool argIsCombinedSpecial);

}  // namespace LumEngineLogicApplyDamage
}  // namespace Lumara
