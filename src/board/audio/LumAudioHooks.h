/*
 * Gathers the game's sound hooks as public members, so that code with a simple event plays its
 * hook directly. The methods are for events where a choice comes first, such as plain or challenge
 * level, gem or obstacle, or how far an obstacle is damaged. Obstacle sounds come as a list of
 * keys with a sound set, which OnLoaded turns into a lookup table; damage sounds asked for before
 * then find no entry. The play methods are const, so a const reference is enough to make a sound.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "game/inventory/LumBoosterType.h"
#include "metaui/audio/WBNAudioHooks.h"

namespace Lumara {

// References and pointers are all that the signatures below need, which keeps the engine's object
// headers out of this one.
class LumObjectBase;
struct LumObjectDefinition;

/// The sounds that some obstacles make when they are hit.
struct LumObstacleDamageSoundInfo {
    void Fields(FieldVisitor& argField);

    std::string name;
    // Braces make this one element of value -1, not a size. It serves as an unfilled entry:
    // playing rejects negative keys, so it matches no obstacle.
    std::vector<int> obstacleKeys{-1};
    KRTAudioHookSet sounds;
};

/// Every sound of the game, by event: `LumAudioHooks::instance().moveSwap.Play()`.
class LumAudioHooks : public WBNAudioHooks {
public:
    /// The audio manager's table.
    static LumAudioHooks& instance();

    // Covers loading of the hooks; a hook added below needs its entry in the definition too, or no
    // visitor will reach it.
    void Fields(FieldVisitor& argField) override;
    // Has to run after the obstacle list is filled and before the first obstacle is hit.
    void OnLoaded() override;

    // From here to PlayLevelFailedWinStreakPopupAppearSound, a call plays exactly one of two
    // hooks. A challenge hook without a sound isn't replaced by the plain one, so both of a pair
    // have to be set up.
    void PlayShowStartMenuSound(bool argIsChallengeLevel) const;
    void PlayLevelStartTransitionSound(bool argIsChallengeLevel) const;
    void PlayLevelStartPopupPlayTappedSound(bool argIsChallengeLevel) const;
    void PlayLevelWonCongratsSound(bool argIsChallengeLevel) const;
    void PlayLevelOverWin(bool argIsChallengeLevel) const;
    void PlayLevelOverLose(bool argIsChallengeLevel) const;
    void PlayLevelFailedPopupAppearSound(bool argIsChallengeLevel) const;
    void PlayLevelFailedPopupDismissSound(bool argIsChallengeLevel) const;
    void PlayLevelFailedWinStreakPopupAppearSound(bool argIsChallengeLevel) const;

    /// Nothing for a missing object.
    void PlayTapBeginSound(const LumObjectBase* argObject) const;
    /// A touch also takes the gem-break scale back to its lowest note, so that each move's cascade climbs it anew.
    void PlayTapBeginSound(int argKey) const;
    // Unlike the beginning of a tap, the end leaves the gem-break sequence alone, so a cascade in
    // progress keeps its place.
    void PlayTapEndSound(int argKey) const;
    // With argBypassKeyCheck the spawn sound plays whatever the object's key is.
    void PlaySpawnEffectSound(const LumObjectDefinition& argDefinition, bool argBypassKeyCheck) const;
    // argHp selects the stage whose key is looked up; argDestroyed is passed separately and picks
    // between the card pack's damage and destroy sets.
    void PlayLumObstacleDamageSound(const LumObjectBase& argObject, int argHp, bool argDestroyed) const;
    void PlayStandardLumObstacleDamageSound(const LumObjectDefinition& argDefinition) const;
    // Restarts the sets in the obstacle list. The gem-break set has its own reset, in
    // PlayTapBeginSound.
    void ResetAllObstacleDamageSoundSequences() const;
    // Counts from 0: pass 0 for endLevelStarCollect1.
    void PlayEndLevelStarMeterCollectSound(int argStarIndex) const;
    /// Null for the pre-level boosters.
    const KRTAudioHook* GetSelectAudioHookForType(LumBoosterType argType) const;

    KRTAudioHook lockedSagaNodeTappedSound;
    // Its challenge counterpart sits in the WBNAudioHook group further down, so the pair differs
    // in type. PlayLevelStartTransitionSound hides that from callers.
    KRTAudioHook levelStartTransitionSound;
    KRTAudioHook levelStartPopupPlayTappedSound;
    KRTAudioHook levelWonCongratsSound;
    KRTAudioHook challengeLevelWonCongratsSound;
    KRTAudioHook levelWonSagaMapPathFillSound;
    KRTAudioHook levelWonSagaMapPathFillFinishedSound;
    KRTAudioHook levelObjectiveComplete;
    KRTAudioHook levelOverLosePopup;
    KRTAudioHook levelOverWinPopup;
    KRTAudioHook challengeLevelOverLosePopup;
    KRTAudioHook challengeLevelOverWinPopup;
    KRTAudioHook singleHeartAddedFromPurchase;
    KRTAudioHook fullHeartsAddedFromPurchase;
    KRTAudioHook moveSwap;
    KRTAudioHook moveInvalid;
    KRTAudioHook rocketLaunch;
    KRTAudioHook doubleRocketLaunch;
    KRTAudioHook comboRocketBombLaunch;
    KRTAudioHook rainbowTrigger;
    KRTAudioHook doubleRainbowTrigger;
    KRTAudioHook rainbowLaunch;
    KRTAudioHook rainbowLandNormal;
    KRTAudioHook rainbowAnyComboTrigger;
    KRTAudioHook createSpecial;
    KRTAudioHook specialCreateRegular;
    KRTAudioHook specialCreateRainbow;
    KRTAudioHook specialCombineRegular;
    KRTAudioHook specialCombineRainbow;
    // The select hooks are handed out by address through GetSelectAudioHookForType, while the
    // matching trigger hooks are separate members for when the booster is used.
    KRTAudioHook boosterSelectHammer;
    KRTAudioHook boosterHammerTrigger;
    KRTAudioHook boosterHammerLand;
    KRTAudioHook boosterSelectRowBlast;
    KRTAudioHook boosterRowBlastTrigger;
    KRTAudioHook boosterSelectColumnBlast;
    KRTAudioHook boosterColumnBlastTrigger;
    KRTAudioHook boosterSelectColorClear;
    KRTAudioHook boosterColorClearTrigger;
    KRTAudioHook boosterSelectShuffle;
    KRTAudioHook boosterShuffleTrigger;
    // Returned for LumBoosterType::NONE, so that clearing a selection is heard as well.
    KRTAudioHook boosterDeselect;
    KRTAudioHook earnFirstStar;
    KRTAudioHook moveFirstStar;
    KRTAudioHook earnSecondStar;
    KRTAudioHook moveSecondStar;
    KRTAudioHook earnThirdStar;
    KRTAudioHook moveThirdStar;
    KRTAudioHook endLevelStarAppearOnTallyWin;
    KRTAudioHook endLevelStarMoveToPrize;
    // These three are matched to star indices 0, 1 and 2 in PlayEndLevelStarMeterCollectSound. A
    // fourth star would need both a hook here and a place in that array.
    KRTAudioHook endLevelStarCollect1;
    KRTAudioHook endLevelStarCollect2;
    KRTAudioHook endLevelStarCollect3;
    KRTAudioHook endLevelStarOnLevelBubble1;
    KRTAudioHook endLevelStarOnLevelBubble2;
    KRTAudioHook endLevelStarOnLevelBubble3;
    KRTAudioHook winStreakFTUEPopup;
    KRTAudioHook winStreakEndGameWarningPopup;
    KRTAudioHook challengeLevelWinStreakEndGameWarningPopup;
    KRTAudioHook winStreakChestOpen;
    KRTAudioHook defaultCollectCoinsLoop;
    KRTAudioHook defaultCollectCoinsCap;
    KRTAudioHook prizeBoxDoubledCollectCoinsLoop;
    KRTAudioHook prizeBoxDoubledCollectCoinsCap;
    KRTAudioHook prizeBoxShakesBreaks;
    KRTAudioHook prizeBoxWindowAppears;
    KRTAudioHook prizeBoxClaimButton;
    KRTAudioHook prizeBoxVideoRewardButton;

    KRTAudioHookSet showStartMenuSound;
    KRTAudioHookSet showChallengeStartMenuSound;
    KRTAudioHookSet challengeLevelStartPopupWindowOutSounds;
    KRTAudioHookSet starFallSounds;
    KRTAudioHookSet starLandSounds;
    KRTAudioHookSet challengeStarLandSounds;
    KRTAudioHookSet levelWonSpawnerLaunchSounds;
    KRTAudioHookSet levelWonSpawnerLandSounds;
    KRTAudioHookSet defaultLevelFailedPopupAppearSounds;
    KRTAudioHookSet defaultLevelFailedPopupDismissSounds;
    KRTAudioHookSet challengeLevelFailedPopupAppearSounds;
    KRTAudioHookSet challengeLevelFailedPopupDismissSounds;
    KRTAudioHookSet moreMovesIncrementCountSounds;
    // Keeps a place in its sequence between plays. Touching an object resets it, so code that
    // plays it without a touch carries on from the last note.
    KRTAudioHookSet gemBreakSounds;
    // Gem drags use this set and the next, for keys 0 to 5. Any other key gets the defaultObstacle
    // sets below.
    KRTAudioHookSet gemDragBegin;
    KRTAudioHookSet gemDragEnd;
    KRTAudioHookSet defaultObstacleInvalidDrag;
    KRTAudioHookSet defaultObstacleInvalidSwap;
    KRTAudioHookSet defaultObstacleDragBegin;
    KRTAudioHookSet defaultObstacleDragEnd;
    // Mind the order: this one plays when two positions are damaged, the next when one is.
    KRTAudioHookSet doubleLockSecondKey;
    KRTAudioHookSet doubleLockFirstKey;
    // Chosen by key in PlayLumObstacleDamageSound, ahead of the table, along with
    // cardPackDestroySounds.
    KRTAudioHookSet cardPackDamageSounds;
    KRTAudioHookSet cardPackCardMoveSounds;
    KRTAudioHookSet cardPackDestroySounds;
    KRTAudioHookSet castleGateDamageSounds;
    KRTAudioHookSet butterflyTriggers;
    KRTAudioHookSet butterflyLand;
    KRTAudioHookSet doubleButterflyTriggers;
    KRTAudioHookSet comboButterflyBombLaunch;
    KRTAudioHookSet comboButterflyBombLand;
    KRTAudioHookSet comboButterflyRocketLaunch;
    KRTAudioHookSet comboButterflyRocketLand;
    KRTAudioHookSet bombExplode;
    KRTAudioHookSet doubleBombExplode;
    KRTAudioHookSet rainbowLandSpecial;
    // Plays for objects whose 1 HP key is in stoneAmberSpawnerKeys, or on request through the
    // bypass flag.
    KRTAudioHookSet stoneAmberSmallSpawn;
    KRTAudioHookSet coinSpawn;
    KRTAudioHookSet preLevelBoosterSelected;
    KRTAudioHookSet preLevelBoosterFlyIn;
    KRTAudioHookSet winStreakMeterFill;
    KRTAudioHookSet gameWonCollectCoins;
    KRTAudioHookSet prizeBoxDoubleBooster;
    KRTAudioHookSet prizeBoxPrizeHits;
    KRTAudioHookSet prizeBoxUnlimitedBoosterHits;
    KRTAudioHookSet prizeBoxUnlimitedDoubledBoosterHits;
    KRTAudioHookSet prizeBoxUnlimitedHeartHits;
    KRTAudioHookSet prizeBoxUnlimitedDoubledHeartHits;

    WBNAudioHook challengeLevelFireLoop;
    // Has a plain counterpart of type KRTAudioHook above, as does the next hook. Code that treats
    // such a pair alike has to be a template or go through the Play methods.
    WBNAudioHook challengeLevelStartTransitionSound;
    WBNAudioHook challengeLevelStartPopupPlayTappedSound;
    WBNAudioHook levelStartHUDAppearSound;
    WBNAudioHook levelStartBoardAppearSound;
    WBNAudioHook buttonShortTapSound;
    WBNAudioHook playButtonSound;
    WBNAudioHook boosterRewardedVideoWindowAppear;
    WBNAudioHook boosterRewardedVideoWindowClaimButton;

    bool shouldPlayAllStarSounds = false;
    float tallyWinStarDelayForFirstSound = 0;
    // With the first delay at 0, a gap of 0.5 s puts three stars at 0, 0.5 and 1 s.
    float tallyWinStarDelayBetweenSounds = 0.5f;

private:
    void InitializeLumObstacleDamageSounds();

    // Owns the sound sets that damageSoundsTable points to. Once the table is built, adding or
    // removing entries can leave its pointers dangling. A copy of the whole object would carry
    // pointers to the sets of the original.
    std::vector<LumObstacleDamageSoundInfo> lumObstacleDamageSounds;
    // Holds keys of 1 HP definitions, since that is the stage that PlaySpawnEffectSound compares.
    // The key of a higher stage would not match.
    std::vector<int> stoneAmberSpawnerKeys;
    // Maps an obstacle key to its set without owning it. Several keys can share one set, and with
    // it one place in the sequence, so hits on different obstacles of a group advance the same
    // series.
    std::unordered_map<int, const KRTAudioHookSet*> damageSoundsTable;
};

}  // namespace Lumara
