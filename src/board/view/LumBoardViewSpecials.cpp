/*
 * Creates the effects that play when a special or a booster goes off on the board, and starts them
 * with their damage parameters. Where a special object exists, its firing type picks the prefab
 * and the damage is stamped with that object and its position. Combinations and boosters known
 * only by a cell name their prefab directly and pass the caller's damage on as given. In both
 * cases the effect is created at a world position, gets its options, and is then started with a
 * callback that destroys it. Options have to be set before PlayEffect, since that call begins the
 * effect.
 */
#include "board/LumBoardSupport.h"
#include "board/effects/LumArrowSpecialTriggerEffect.h"
#include "board/effects/LumBombSpecialTriggerEffect.h"
#include "board/effects/LumFlyerSpecialTriggerEffect.h"
#include "board/effects/LumHammerBoosterTriggerEffect.h"
#include "board/effects/LumRainbowSpecialTriggerEffect.h"
#include "board/view/LumBoardView.h"
#include "core/logging/KRTLogger.h"
#include "game/logic/LumGameLogic.h"

namespace Lumara {

namespace {

// Maps a firing type to its prefab. Invalid and any type without a case give an empty template,
// which GetTriggerEffectForSpecial tests before it creates anything, so a new special type needs a
// case here to show an effect.
Template<LumSpecialTriggerEffect> GetTriggerEffectPrefab(LumSpecialType argType) {
    const LumAnimationParameters& params = animParams();
    switch (argType) {
        case LumSpecialType::Flyer:
            return params.flyerEffectPrefab;
        case LumSpecialType::Arrow_Horiz:
            return params.arrowHorizontalEffectPrefab;
        case LumSpecialType::Arrow_Vert:
            return params.arrowVerticalEffectPrefab;
        case LumSpecialType::Bomb:
            return params.bombEffectPrefab;
        case LumSpecialType::Rainbow:
            return params.rainbowEffectPrefab;
        default:
            return {};
    }
}

/// At the special's cell. Empty, after a logged error, when the object has no effect of that class.
template <typename Effect>
Ref<Effect> CreateEffectOf(const LumObjectPtr& argSpecial, std::string_view argOperation) {
    // The effect is created before its class is known, because the firing type and not the
    // template argument picks the prefab. A bomb passed in where a flyer is expected therefore
    // yields a live bomb effect first, and the cast then comes back empty.
    const auto any = LumBoardView::GetTriggerEffectForSpecial(argSpecial);
    const auto effect = any.As<Effect>();
    if (!effect) {
        // The effect of the wrong class is already on the board and nobody will play it, so the
        // callback that normally ends an effect is called at once.
        Destroying(any)();
        KRTLogger::LogErrorFormat(
            "LumBoardViewAnimations {0}() - Attempting to trigger an effect on an invalid special.",
            std::string(argOperation));
    }
    // Callers test this result before use, so a failed cast ends in a logged error and no effect.
    return effect;
}

// Takes the parameters by value, so the caller's copy stays as it was. Source and position are
// overwritten whatever they held, while the other fields, such as the damage type, pass through.
// The source must not be null.
DamageParamsInfo From(const LumObjectPtr& argSource, DamageParamsInfo argParams) {
    argParams.sourceObject = argSource;
    argParams.position = argSource->position();
    return argParams;
}

// For effects tied to a cell and not to an object. The parameters go through unchanged, without
// the source and position that From would fill in, so the caller has to have set what the damage
// needs.
void PlayAt(const Template<LumSpecialTriggerEffect>& argPrefab, const DamageParamsInfo& argParams, Vector2Int argCell,
            bool argShouldPlaySounds = true) {
    const auto effect =
        LumBoardView::instance()->CreateEffect(argPrefab, LumBoardView::GetWorldPositionForGridPosition(argCell));
    // Set before PlayEffect so that the effect already knows it when it starts. Callers pass false
    // where the effect's own sounds should stay off.
    effect->shouldPlaySounds = argShouldPlaySounds;
    effect->PlayEffect(argParams, argCell, Destroying(effect), true);
}

}  // namespace

// Returns null for a null object, for an object that is no special, and for a special whose firing
// type has no prefab. The caller owns the ending of the effect: it has to play it with a
// destroying callback or destroy it itself.
Ref<LumSpecialTriggerEffect> LumBoardView::GetTriggerEffectForSpecial(const LumObjectPtr& argSpecial) {
    const LumSpecialPtr special = argSpecial ? argSpecial->AsSpecial() : nullptr;
    // A missing special is turned into Invalid, which has no prefab. That is why the next line may
    // dereference the special without a test of its own: it does so only when a prefab was found,
    // and that needs a special.
    const auto prefab = GetTriggerEffectPrefab(special ? special->GetFiringType() : LumSpecialType::Invalid);
    return prefab ? instance()->CreateEffect(prefab, GetWorldPositionForGridPosition(special->position())) : nullptr;
}

void LumBoardView::PlayTriggerEffectForSpecial(const LumObjectPtr& argSpecial, bool argDamageOrigin,
                                               bool argShouldPlaySounds) {
    // With the base class as the template argument the cast accepts every trigger effect, so the
    // error here means that no effect could be created at all.
    if (const auto effect = CreateEffectOf<LumSpecialTriggerEffect>(argSpecial, "PlayTriggerEffectForSpecial")) {
        DamageParamsInfo params;
        params.damageType = LumObjectDamageType::Special;
        effect->shouldPlaySounds = argShouldPlaySounds;
        effect->PlayEffect(From(argSpecial, params), argSpecial->position(), Destroying(effect), argDamageOrigin);
    }
}

// Delays the effect of a special by running a timer as a cascade process. The process is fully set
// up before it is started at the end, so the game logic never sees it without its suspended cell
// or its completion handler.
void LumBoardView::PlayTriggerEffectForSpawnedSpecial(float argDelay, const LumSpecialPtr& argSpecial) {
    const auto process = std::make_shared<LumCascadeTimerProcess>(argDelay);
    process->blockMatches = false;
    // The cell is the one the special occupies now. The effect reads the position again when it
    // plays.
    process->SuspendPosition(argSpecial->position());
    // The lambda copies the special's pointer as well as the process, since the reference
    // parameter is gone by the time the delay ends.
    process->onComplete += Bind(this, [=, this] {
        // The cell is released before the effect plays, so the effect does not start on a position
        // that its own timer still holds.
        process->ClearAllSuspendedPositions();
        PlayTriggerEffectForSpecial(argSpecial, true, true);
    });
    LumGameLogic::instance()->StartCascadeProcess(process);
}

// Combinations

void LumBoardView::PlayDoubleBombSuperSpecial(const DamageParamsInfo& argParams, Vector2Int argCell) {
    PlayAt(animParams().superBombBombSpawnEffectPrefab, argParams, argCell);
}

void LumBoardView::PlayArrowArrowSuperSpecialTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell) {
    // One launch sound stands for the pair. Both arrow effects below are played with their own
    // sounds off, so they do not add two more on top of it.
    LumAudioHooks::instance().doubleRocketLaunch.Play();
    PlayHorizArrowTriggerEffect(argParams, argCell);
    PlayVertArrowTriggerEffect(argParams, argCell);
}

// Silent by itself: a caller that wants a sound plays it, as
// PlayArrowArrowSuperSpecialTriggerEffect does.
void LumBoardView::PlayHorizArrowTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell) {
    PlayAt(animParams().arrowHorizontalEffectPrefab, argParams, argCell, false);
}

void LumBoardView::PlayVertArrowTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell) {
    PlayAt(animParams().arrowVerticalEffectPrefab, argParams, argCell, false);
}

void LumBoardView::PlayDoubleRainbowSuperSpecial(const DamageParamsInfo& argParams, Vector2Int argCell) {
    PlayAt(animParams().superRainbowRainbowEffectPrefab, argParams, argCell);
}

void LumBoardView::PlayArrowBombSuperSpecial(const DamageParamsInfo& argParams, Vector2Int argCell,
                                             LumSpecialType argArrowType) {
    // Only the two arrow types have a prefab for this combination. Any other type logs an error
    // and plays nothing, so the given damage parameters are then not used.
    if (argArrowType == LumSpecialType::Arrow_Vert) {
        PlayAt(animParams().superVertArrowBombSpawnEffectPrefab, argParams, argCell);
    } else if (argArrowType == LumSpecialType::Arrow_Horiz) {
        PlayAt(animParams().superHorizArrowBombSpawnEffectPrefab, argParams, argCell);
    } else {
        KRTLogger::LogError("PlayArrowBombSuperSpecial() Invalid LumSpecialType passed in.");
    }
}

void LumBoardView::PlayFlyerCarrierSuperSpecial(DamageParamsInfo argParams, const LumObjectPtr& argFlyer,
                                                const LumObjectPtr& argCarriedSpecial) {
    // The flyer's own firing type picks the prefab, so the object passed as the flyer must fire as
    // one. Otherwise the error is logged and the carried special is left untouched.
    if (const auto effect = CreateEffectOf<LumFlyerSpecialTriggerEffect>(argFlyer, "PlayFlyerCarrierSuperSpecial")) {
        // The carried object must not be null, as it is dereferenced here. It has to be in place
        // before PlayEffect starts the flight.
        effect->carriedSpecial = argCarriedSpecial->AsSpecial();
        effect->PlayEffect(From(argFlyer, std::move(argParams)), argFlyer->position(), Destroying(effect), true);
    }
}

void LumBoardView::PlayFlyerSpecialWithRadialSpread(DamageParamsInfo argParams, const LumObjectPtr& argFlyer,
                                                    Vector3 argOffset) {
    if (const auto effect =
            CreateEffectOf<LumFlyerSpecialTriggerEffect>(argFlyer, "PlayFlyerSpecialWithRadialSpread")) {
        // Moves nothing by itself: the effect is still created and played at the flyer's cell, and
        // the offset is handed to it before it starts.
        effect->radialSpreadOffset = argOffset;
        effect->PlayEffect(From(argFlyer, std::move(argParams)), argFlyer->position(), Destroying(effect), true);
    }
}

void LumBoardView::PlayRainbowCombinationSuperSpecial(DamageParamsInfo argParams, const LumObjectPtr& argRainbow,
                                                      const LumObjectPtr& argPartner) {
    // A single partner becomes a list of one, so both overloads share the same path.
    PlayRainbowCombinationSuperSpecial(std::move(argParams), argRainbow, LumObjectList{argPartner});
}

void LumBoardView::PlayRainbowCombinationSuperSpecial(DamageParamsInfo argParams, const LumObjectPtr& argRainbow,
                                                      LumObjectList argPartners) {
    if (const auto effect =
            CreateEffectOf<LumRainbowSpecialTriggerEffect>(argRainbow, "PlayRainbowCombinationSuperSpecial")) {
        // The list is moved in, as this by-value parameter is not needed again. It is set before
        // PlayEffect so that the effect starts with its partners known.
        effect->spawnableSpecials = std::move(argPartners);
        effect->PlayEffect(From(argRainbow, std::move(argParams)), argRainbow->position(), Destroying(effect), true);
    }
}

// Boosters

void LumBoardView::PlayHorizBoosterTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell) {
    LumAudioHooks::instance().boosterRowBlastTrigger.Play();
    // Starts one cell before column 0, so for a target in row 4 the effect gets the cell {-1, 4}.
    // Only the row of the given cell counts. The trigger sound has been played above, hence the
    // false.
    PlayAt(animParams().horizontalBoosterEffectPrefab, argParams, {-1, argCell.y}, false);
}

void LumBoardView::PlayVertBoosterTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell) {
    LumAudioHooks::instance().boosterColumnBlastTrigger.Play();
    // Only the column of the given cell counts. The row is taken from the default level height
    // plus one, and not from the height of the level being played.
    PlayAt(animParams().verticalBoosterEffectPrefab, argParams,
           {argCell.x, LumEngineConstants::DEFAULT_LEVEL_HEIGHT + 1}, false);
}

void LumBoardView::PlayHammerBoosterTriggerEffect(Vector2Int argCell, Action argOnHit) {
    LumAudioHooks::instance().boosterHammerTrigger.Play();
    // Does not go through PlayAt, because this effect takes a hit callback and no damage
    // parameters. What the hit does is up to the caller.
    const auto effect = CreateEffect(animParams().hammerBoosterTriggerEffect, GetWorldPositionForGridPosition(argCell));
    effect->PlayEffect(std::move(argOnHit), Destroying(effect));
}

void LumBoardView::PlayColorMatchBoosterTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell) {
    LumAudioHooks::instance().boosterColorClearTrigger.Play();
    const auto effect = CreateEffect(animParams().colorMatchEffectPrefab, GetWorldPositionForGridPosition(argCell));
    // Tells the effect that a booster and not a special on the board set it off, which has to be
    // known before it starts. PlayAt has no place for this flag, so the effect is created here.
    effect->isBooster = true;
    effect->PlayEffect(argParams, argCell, Destroying(effect), true);
}

}  // namespace Lumara
