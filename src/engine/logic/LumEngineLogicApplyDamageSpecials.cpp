/*
 * Fires triggered specials in rounds and turns their patterns into hits on cells. A round first
 * switches the triggered specials to active and lists them in the step, then fires from that list;
 * the hits may trigger more specials, which the next round picks up. The public pattern methods
 * move the centre to the source's cell and hand over to helpers that work from the position alone,
 * which lets a rainbow combination fire arrows, bombs and flyers from each of its targets. Without
 * immediate damage a pattern ends after the hit on its own cell.
 */
#include "engine/LumEngineHooks.h"
#include "engine/level/LumDebugCheck.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "engine/logic/LumEngineLogicFlyerTargeting.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"

namespace Lumara::LumEngineLogicApplyDamage {
namespace {

// The patterns in this namespace are centred on the position, whatever the source, so that a combination can fire
// them anywhere.

DamageParamsInfo AtSource(const DamageParamsInfo& argParams) {
    // The copy keeps the damage context, so what was hit before aiming stays protected.
    return argParams.sourceObject ? argParams.At(argParams.sourceObject->position()) : argParams;
}

// The argument is a private copy whose position is overwritten for each cell, while the set of hit
// objects is shared. An object that spans four of the cells is therefore hit once, not four times.
template <class Cells>
void DamageCells(DamageParamsInfo argParams, const Cells& argCells) {
    for (const Vector2Int& cell : argCells) {
        argParams.position = cell;
        ApplyDamageToPosition(argParams);
    }
}

void FireArea(const DamageParamsInfo& argParams, LumSpecialType argType, int argBombRadius = BOMB_RADIUS) {
    if (argParams.applyDamageImmediately) {
        // The area contains the centre, so the special's own cell is hit as part of the pattern
        // and needs no hit of its own.
        DamageCells(argParams, GetAreaOfSpecial(argParams.levelState(), argType, argParams.position, argBombRadius));
    } else {
        ApplyDamageToPosition(argParams);
    }
}

// The order matters: its own cell, the four neighbours while attached, then the target in flight,
// and for a combination the area around the target once it is attached again.
void FireFlyer(const DamageParamsInfo& argParams, LumSuperSpecialType argSuperSpecialType) {
    ApplyDamageToPosition(argParams);
    if (!argParams.applyDamageImmediately) {
        return;
    }
    // Only a flyer in flight sets off a rainbow: it takes off after it has hit its neighbours.
    const auto setInFlight = [&argParams](bool argInFlight) {
        if (argParams.sourceObject) {
            argParams.sourceObject->SetDetachedFromGrid(argInFlight);
        }
    };
    setInFlight(false);
    DamageCells(argParams, GetOrthogonalNeighborsOf(argParams.position));
    setInFlight(true);

    // The target is chosen after the neighbours have been hit, from the board as those hits left
    // it. With no target the rest happens at the starting cell, where objects already hit in this
    // context are not hurt again.
    const LumObjectPtr target = LumEngineLogicFlyerTargeting::GetFlyerTarget(argParams.levelState());
    const DamageParamsInfo atTarget = target ? argParams.At(target->position()) : argParams;
    if (argSuperSpecialType == LumSuperSpecialType::Invalid) {
        ApplyDamageToPosition(atTarget);
        return;
    }
    // A combination hits its target separately only if that is a rainbow, since that takes a flyer
    // in flight. Any other target is hit by the area fired below, which includes its cell.
    if (target && target->IsSpecialOfType(LumSpecialType::Rainbow)) {
        ApplyDamageToPosition(atTarget);
    }
    setInFlight(false);
    if (argSuperSpecialType == LumSuperSpecialType::FlyerArrow) {
        // The carried arrow decides the direction; without a source it is horizontal.
        const bool isVertical =
            argParams.sourceObject && argParams.sourceObject->IsSpecialOfType(LumSpecialType::Arrow_Vert);
        FireArea(atTarget, isVertical ? LumSpecialType::Arrow_Vert : LumSpecialType::Arrow_Horiz);
    } else if (argSuperSpecialType == LumSuperSpecialType::BombFlyer) {
        FireArea(atTarget, LumSpecialType::Bomb);
    }
}

/// A lone rainbow acts on each target as a match of one gem would.
void MatchRainbowTarget(DamageParamsInfo argParams, const LumObjectBase& argTarget) {
    // An obstacle that holds colours reacts to matches beside it, so it gets the neighbour hit on
    // its own cell and its surroundings get nothing.
    if (argTarget.GetCurrentHPTier().containsColors()) {
        argParams.damageType = LumObjectDamageType::NeighborMatch;
        ApplyDamageToPosition(argParams);
        return;
    }
    argParams.damageType = LumObjectDamageType::Match;
    ApplyDamageToPosition(argParams);
    // All targets of one rainbow share a damage context. A box between two targeted gems thus
    // loses one hit to the whole rainbow, not one for each gem.
    argParams.damageType = LumObjectDamageType::NeighborMatch;
    DamageCells(argParams, GetOrthogonalNeighborsOf(argParams.position));
}

void FireAtRainbowTarget(const DamageParamsInfo& argParams, const LumObjectBase& argTarget,
                         LumSuperSpecialType argSuperSpecialType) {
    switch (argSuperSpecialType) {
        case LumSuperSpecialType::Invalid:
            MatchRainbowTarget(argParams, argTarget);
            break;
        case LumSuperSpecialType::FlyerRainbow:
            // Each target launches a flyer that looks for its own target on the board as the
            // earlier ones left it.
            FireFlyer(argParams, LumSuperSpecialType::Invalid);
            break;
        case LumSuperSpecialType::ArrowRainbow:
            // Next(2) gives 0 or 1, and 1 means horizontal. The draw is made anew for each target
            // from the engine's generator, so a seeded run repeats the same directions.
            FireArea(argParams, LumEngineLogic::randomInstance().Next(2) != 0 ? LumSpecialType::Arrow_Horiz
                                                                              : LumSpecialType::Arrow_Vert);
            break;
        case LumSuperSpecialType::BombRainbow:
            FireArea(argParams, LumSpecialType::Bomb);
            break;
        default:
            break;
    }
}

}  // namespace

LumCellRange GetAreaOfSpecial(const LumLevelState& argLevelState, LumSpecialType argType, Vector2Int argCenter,
                              int argBombRadius) {
    constexpr auto ORDER = LumCellRange::Order::ByColumns;
    switch (argType) {
        case LumSpecialType::Arrow_Horiz:
            // An arrow covers its full row whatever its column: at (3, 5) on a board 9 wide, the
            // cells run from (0, 5) to (8, 5).
            return {SetX(argCenter, 0), argLevelState.width(), 1, ORDER};
        case LumSpecialType::Arrow_Vert:
            return {SetY(argCenter, 0), 1, argLevelState.height(), ORDER};
        case LumSpecialType::Bomb:
            // With radius 2 around (4, 4) the range starts at (2, 2) and is 5 by 5, so it ends at
            // (6, 6). Around (1, 0) it starts at (-1, -2), since nothing is clipped here.
            return {argCenter - argBombRadius, 2 * argBombRadius + 1, 2 * argBombRadius + 1, ORDER};
        default:
            return {argCenter, 0, 0, ORDER};
    }
}

void ActivateAndApplySpecialDamageCascadeStep(const LumCascadeInfoPtr& argCascadeInfo, bool argApplyDamageImmediately) {
    // The limit is tested first, so once it is reached no further special is switched to active.
    // Normally the chain ends sooner, when a scan finds nothing triggered. The round number, from
    // 0, becomes the depth in the damage records.
    for (int round = 0; round < MAX_SPECIAL_CHAIN_ROUNDS && ActivateAllTriggeredSpecials(*argCascadeInfo); ++round) {
        ApplyDamageForAllActivatedSpecials({.cascadeInfo = argCascadeInfo,
                                            .damageType = LumObjectDamageType::Special,
                                            .damageDepth = round,
                                            .applyDamageImmediately = argApplyDamageImmediately});
    }
}

bool ActivateAllTriggeredSpecials(LumEngineCascadeInfo& argCascadeInfo) {
    bool activatedAny = false;
    const LumLevelState& level = *argCascadeInfo.levelState;
    LUM_DEBUG_CHECK(level.ContainsAnySpecials() == std::ranges::any_of(level.levelObjects(), &LumObjectBase::IsSpecial),
                    "a board lost count of its specials");
    // Only a special is ever set off.
    if (level.ContainsAnySpecials()) {
        for (const LumObjectPtr& object : level.levelObjects()) {
            // The compound assignment calls the method for every object even after one has
            // answered true. All specials triggered by now are thus active before any of this
            // round fires.
            activatedAny |= TryActivateTriggeredSpecial(*object, argCascadeInfo);
        }
    }
    // A spawned special may be on the board as well. It is activated only once, because the first
    // visit leaves it in the Active state.
    for (const LumSpawnInfoPtr& spawn : argCascadeInfo.allSpawnedObjectsInfo) {
        activatedAny |= TryActivateTriggeredSpecial(*spawn->spawnedObject, argCascadeInfo);
    }
    return activatedAny;
}

bool TryActivateTriggeredSpecial(LumObjectBase& argObject, LumEngineCascadeInfo& argCascadeInfo) {
    // Read in place: sharing each special of the board only to read its state would touch its count at every scan.
    if (!argObject.IsSpecial() ||
        static_cast<const LumObjectSpecial&>(argObject).state() != LumSpecialState::Triggered) {
        return false;
    }
    // The step's list shares ownership, so the special can still be fired from if it leaves the
    // board. Changing the state here is what lets the scans come to an end.
    argCascadeInfo.specialsActivated.emplace_back(argObject.AsSpecial())->SetState(LumSpecialState::Active);
    argCascadeInfo.levelState->AddActionToHistory(LumActionType::SpecialActivated, &argObject);
    return true;
}

void ApplyDamageForAllActivatedSpecials(DamageParamsInfo argParams) {
    for (const LumSpecialPtr& special : argParams.cascadeInfo->specialsActivated) {
        // In a live game a special fires only while it is itself the Base object on its cell;
        // another object that has taken over the cell does not count. Elsewhere this is not asked.
        if (!LumEngineHooks::IsGameLive() ||
            argParams.levelState().PeekBaseObjectAt(special->position()) == special.get()) {
            argParams.sourceObject = special;
            ApplyDamageForSpecial(argParams);
        }
    }
}

void ApplyDamageForSpecial(DamageParamsInfo argParams) {
    // The caller passes one record for all specials, so without a fresh set an obstacle within
    // reach of two bombs would lose a hit to the first and ignore the second. The argument is a
    // copy, so the caller's set is untouched.
    argParams.StartNewDamageContext();
    switch (argParams.sourceObject->AsSpecial()->GetFiringType()) {
        case LumSpecialType::Flyer:
            ApplySpecialDamageFlyer(argParams, LumSuperSpecialType::Invalid);
            break;
        case LumSpecialType::Arrow_Horiz:
            ApplySpecialDamageHorizArrow(argParams);
            break;
        case LumSpecialType::Arrow_Vert:
            ApplySpecialDamageVertArrow(argParams);
            break;
        case LumSpecialType::Bomb:
            ApplySpecialDamageBomb(argParams, BOMB_RADIUS);
            break;
        case LumSpecialType::Rainbow:
            ApplySpecialDamageRainbow(argParams, LumSuperSpecialType::Invalid);
            break;
        case LumSpecialType::Invalid:
            break;
    }
}

void ApplySpecialDamageHorizArrow(const DamageParamsInfo& argParams) {
    FireArea(AtSource(argParams), LumSpecialType::Arrow_Horiz);
}

void ApplySpecialDamageVertArrow(const DamageParamsInfo& argParams) {
    FireArea(AtSource(argParams), LumSpecialType::Arrow_Vert);
}

void ApplySpecialDamageBomb(const DamageParamsInfo& argParams, int argRadius) {
    // The radius is the only difference between a single and a double bomb: 2 gives 5 by 5 cells,
    // 4 gives 9 by 9.
    FireArea(AtSource(argParams), LumSpecialType::Bomb, argRadius);
}

void ApplySpecialDamageFlyer(const DamageParamsInfo& argParams, LumSuperSpecialType argSuperSpecialType) {
    FireFlyer(AtSource(argParams), argSuperSpecialType);
}

void ApplySpecialDamageRainbow(const DamageParamsInfo& argParams, LumSuperSpecialType argSuperSpecialType) {
    // The rainbow's own cell is hit before the targets are looked up, with or without immediate
    // damage.
    ApplyDamageToPosition(AtSource(argParams));
    if (!argParams.applyDamageImmediately) {
        return;
    }
    const LumLevelState& level = argParams.levelState();
    // The colour swapped with the rainbow comes first. A negative answer, or no source at all,
    // leaves the choice to the board.
    int color = argParams.sourceObject ? level.GetColorIndexSwappedWithTriggeredSpecial(*argParams.sourceObject) : -1;
    if (color < 0) {
        color = GetRainbowTargetColorIndexForLevelState(level);
    }
    const bool isCombined = argSuperSpecialType != LumSuperSpecialType::Invalid;
    // The targets are collected once, before the first is fired at. The hits go to cells, so a
    // target that an earlier one has already cleared still has its pattern fired where it stood.
    for (const LumObjectPtr& target : GetTargetsForRainbow(level, color, isCombined)) {
        FireAtRainbowTarget(argParams.At(target->position()), *target, argSuperSpecialType);
    }
}

int GetRainbowTargetColorIndexForLevelState(const LumLevelState& argLevelState) {
    std::array<int, LumEngineConstants::DEFAULT_NUM_GEM_COLORS> counts{};
    const auto isCountedGem = [&counts](const LumObjectDefinition& argDefinition) {
        // The range check protects the array index, so gems without a colour, or with one beyond
        // the default set, are not counted.
        return argDefinition.category == LumObjectCategory::Gem && argDefinition.colorIndex >= 0 &&
               argDefinition.colorIndex < std::ssize(counts);
    };
    // Colour 0 is the answer for a board without counted gems. On a tie the colour that reached
    // the number first wins: gems met in the order 2, 3, 3, 2 give colour 3, as the last gem only
    // draws level.
    int mostFrequent = 0;
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        const int color = object->definition()->colorIndex;
        if (isCountedGem(*object->definition()) && ++counts[color] > counts[mostFrequent]) {
            mostFrequent = color;
        }
    }
    // This runs after the count is finished, because a goal's colour is used only if the board
    // holds a gem of it. Such a goal beats a more frequent colour.
    for (const LumLevelGoal& goal : argLevelState.levelGoals) {
        const LumObjectData* wanted = goal.GetObjectToClearData();
        if (wanted && isCountedGem(wanted->definition) && counts[wanted->definition.colorIndex] > 0) {
            return wanted->definition.colorIndex;
        }
    }
    return mostFrequent;
}

LumObjectList GetTargetsForRainbow(const LumLevelState& argLevelState, int argColorIndexToTarget,
                                   bool argIsCombinedSpecial) {
    const auto isTarget = [&](const LumObjectPtr& argObject) {
        if (argObject->IsGem()) {
            // A lone rainbow accepts a gem under an Overlay, but its hit then lands on the
            // Overlay, which is all that such a cell exposes.
            const bool isShielded = argIsCombinedSpecial
                                        ? argLevelState.HasOverlayOrCoverAt(argObject->position())
                                        : argLevelState.HasObjectOnLayerAt(argObject->position(), LumLevelLayer::Cover);
            return argObject->definition()->colorIndex == argColorIndexToTarget && !isShielded;
        }
        // An obstacle qualifies only through its current HP tier, so one whose present tier holds
        // no colours is passed over.
        return !argIsCombinedSpecial && argObject->IsObstacle() && argObject->GetCurrentHPTier().containsColors() &&
               argObject->AsObstacle()->NeedsColor(argColorIndexToTarget);
    };
    LumObjectList targets;
    // The result is a separate list in the board's order, so callers can go through it while their
    // hits add and remove objects.
    std::ranges::copy_if(argLevelState.levelObjects(), std::back_inserter(targets), isTarget);
    return targets;
}

}  // namespace Lumara::LumEngineLogicApplyDamage
