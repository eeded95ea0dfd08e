/*
 * Presents the game's sound table to a FieldVisitor, pairing a string key with the member it
 * stands for. The visit runs from the base class's fields through a long series of sounds marked
 * Required to five closing entries without that mark. Nothing is played or chosen here:
 * LumAudioManager holds the table and hands it out through audioHooks(). The compiler does not
 * compare a key with its member, so a misspelt key still builds, and renaming a member leaves its
 * key as it was.
 */
#include "board/audio/LumAudioHooks.h"

namespace Lumara {

REGISTER_ASSET(LumAudioHooks);

// Visits a single damage sound record. Its three entries go without Required, unlike the sounds of
// the table below, and no base class is visited first.
void LumObstacleDamageSoundInfo::Fields(FieldVisitor& argField) {
    argField("name", name);
    argField("obstacleKeys", obstacleKeys);
    argField("sounds", sounds);
}

// One visitor passes through the base class and then this one, so a key added here must differ
// from the base's keys as well as from those below. A new member stays unknown to the visitor
// until it gets a call here.
void LumAudioHooks::Fields(FieldVisitor& argField) {
    WBNAudioHooks::Fields(argField);
    // Required is spelt out in the call and is not a default. A new sound added without it still
    // builds, but is then passed in the same form as the closing entries.
    argField("lockedSagaNodeTappedSound", lockedSagaNodeTappedSound, Required);
    argField("levelStartTransitionSound", levelStartTransitionSound, Required);
    argField("levelStartPopupPlayTappedSound", levelStartPopupPlayTappedSound, Required);
    argField("levelWonCongratsSound", levelWonCongratsSound, Required);
    // Challenge levels have entries of their own beside the normal ones. Nothing here falls back
    // from one to the other, so both members need their own value.
    argField("challengeLevelWonCongratsSound", challengeLevelWonCongratsSound, Required);
    argField("levelWonSagaMapPathFillSound", levelWonSagaMapPathFillSound, Required);
    argField("levelWonSagaMapPathFillFinishedSound", levelWonSagaMapPathFillFinishedSound, Required);
    // The Sound suffix stops here and comes back further down, sometimes as Sounds. Copy a key
    // exactly instead of deriving it from its neighbours.
    argField("levelObjectiveComplete", levelObjectiveComplete, Required);
    argField("levelOverLosePopup", levelOverLosePopup, Required);
    argField("levelOverWinPopup", levelOverWinPopup, Required);
    argField("challengeLevelOverLosePopup", challengeLevelOverLosePopup, Required);
    argField("challengeLevelOverWinPopup", challengeLevelOverWinPopup, Required);
    argField("singleHeartAddedFromPurchase", singleHeartAddedFromPurchase, Required);
    argField("fullHeartsAddedFromPurchase", fullHeartsAddedFromPurchase, Required);
    argField("moveSwap", moveSwap, Required);
    argField("moveInvalid", moveInvalid, Required);
    argField("rocketLaunch", rocketLaunch, Required);
    argField("doubleRocketLaunch", doubleRocketLaunch, Required);
    // Mixed pairs are filed under one of their two pieces: rocket with bomb stands here, while the
    // pairs with a butterfly stand further down under comboButterfly.
    argField("comboRocketBombLaunch", comboRocketBombLaunch, Required);
    argField("rainbowTrigger", rainbowTrigger, Required);
    argField("doubleRainbowTrigger", doubleRainbowTrigger, Required);
    argField("rainbowLaunch", rainbowLaunch, Required);
    // The counterpart for special pieces, rainbowLandSpecial, stands much further down, after the
    // bomb entries. A change meant for both landings has to be made in two places.
    argField("rainbowLandNormal", rainbowLandNormal, Required);
    argField("rainbowAnyComboTrigger", rainbowAnyComboTrigger, Required);
    argField("createSpecial", createSpecial, Required);
    argField("specialCreateRegular", specialCreateRegular, Required);
    argField("specialCreateRainbow", specialCreateRainbow, Required);
    argField("specialCombineRegular", specialCombineRegular, Required);
    argField("specialCombineRainbow", specialCombineRainbow, Required);
    // The hammer has three entries: select, trigger and land. The other four boosters have select
    // and trigger, and all five share the one boosterDeselect.
    argField("boosterSelectHammer", boosterSelectHammer, Required);
    argField("boosterHammerTrigger", boosterHammerTrigger, Required);
    argField("boosterHammerLand", boosterHammerLand, Required);
    argField("boosterSelectRowBlast", boosterSelectRowBlast, Required);
    argField("boosterRowBlastTrigger", boosterRowBlastTrigger, Required);
    argField("boosterSelectColumnBlast", boosterSelectColumnBlast, Required);
    argField("boosterColumnBlastTrigger", boosterColumnBlastTrigger, Required);
    argField("boosterSelectColorClear", boosterSelectColorClear, Required);
    argField("boosterColorClearTrigger", boosterColorClearTrigger, Required);
    argField("boosterSelectShuffle", boosterSelectShuffle, Required);
    argField("boosterShuffleTrigger", boosterShuffleTrigger, Required);
    argField("boosterDeselect", boosterDeselect, Required);
    // Stars are separate members, not a list: three stars with an earn and a move entry make six
    // calls. A fourth star would need two more members and two more calls.
    argField("earnFirstStar", earnFirstStar, Required);
    argField("moveFirstStar", moveFirstStar, Required);
    argField("earnSecondStar", earnSecondStar, Required);
    argField("moveSecondStar", moveSecondStar, Required);
    argField("earnThirdStar", earnThirdStar, Required);
    argField("moveThirdStar", moveThirdStar, Required);
    argField("endLevelStarAppearOnTallyWin", endLevelStarAppearOnTallyWin, Required);
    argField("endLevelStarMoveToPrize", endLevelStarMoveToPrize, Required);
    // The numbers in these names start at 1 and are part of the key, not an index. Code that
    // counts stars from 0 has to map 0 to endLevelStarCollect1.
    argField("endLevelStarCollect1", endLevelStarCollect1, Required);
    argField("endLevelStarCollect2", endLevelStarCollect2, Required);
    argField("endLevelStarCollect3", endLevelStarCollect3, Required);
    argField("endLevelStarOnLevelBubble1", endLevelStarOnLevelBubble1, Required);
    argField("endLevelStarOnLevelBubble2", endLevelStarOnLevelBubble2, Required);
    argField("endLevelStarOnLevelBubble3", endLevelStarOnLevelBubble3, Required);
    argField("winStreakFTUEPopup", winStreakFTUEPopup, Required);
    argField("winStreakEndGameWarningPopup", winStreakEndGameWarningPopup, Required);
    // Of the two win streak popups, this warning alone has a challenge variant; winStreakFTUEPopup
    // has a single entry.
    argField("challengeLevelWinStreakEndGameWarningPopup", challengeLevelWinStreakEndGameWarningPopup, Required);
    argField("winStreakChestOpen", winStreakChestOpen, Required);
    // Coin sounds come as a loop with its cap, once for the default and once for the doubled prize
    // box. Change them as pairs, so that a loop is not matched with the other set's cap.
    argField("defaultCollectCoinsLoop", defaultCollectCoinsLoop, Required);
    argField("defaultCollectCoinsCap", defaultCollectCoinsCap, Required);
    argField("prizeBoxDoubledCollectCoinsLoop", prizeBoxDoubledCollectCoinsLoop, Required);
    argField("prizeBoxDoubledCollectCoinsCap", prizeBoxDoubledCollectCoinsCap, Required);
    argField("prizeBoxShakesBreaks", prizeBoxShakesBreaks, Required);
    argField("prizeBoxWindowAppears", prizeBoxWindowAppears, Required);
    argField("prizeBoxClaimButton", prizeBoxClaimButton, Required);
    argField("prizeBoxVideoRewardButton", prizeBoxVideoRewardButton, Required);

    // The blank lines only group the calls for the reader. The visitor receives one unbroken
    // sequence.
    argField("showStartMenuSound", showStartMenuSound, Required);
    argField("showChallengeStartMenuSound", showChallengeStartMenuSound, Required);
    argField("challengeLevelStartPopupWindowOutSounds", challengeLevelStartPopupWindowOutSounds, Required);
    argField("starFallSounds", starFallSounds, Required);
    argField("starLandSounds", starLandSounds, Required);
    argField("challengeStarLandSounds", challengeStarLandSounds, Required);
    argField("levelWonSpawnerLaunchSounds", levelWonSpawnerLaunchSounds, Required);
    argField("levelWonSpawnerLandSounds", levelWonSpawnerLandSounds, Required);
    // Two kinds of level times two moments, appear and dismiss, give four entries.
    argField("defaultLevelFailedPopupAppearSounds", defaultLevelFailedPopupAppearSounds, Required);
    argField("defaultLevelFailedPopupDismissSounds", defaultLevelFailedPopupDismissSounds, Required);
    argField("challengeLevelFailedPopupAppearSounds", challengeLevelFailedPopupAppearSounds, Required);
    argField("challengeLevelFailedPopupDismissSounds", challengeLevelFailedPopupDismissSounds, Required);
    argField("moreMovesIncrementCountSounds", moreMovesIncrementCountSounds, Required);
    argField("gemBreakSounds", gemBreakSounds, Required);
    argField("gemDragBegin", gemDragBegin, Required);
    argField("gemDragEnd", gemDragEnd, Required);
    argField("defaultObstacleInvalidDrag", defaultObstacleInvalidDrag, Required);
    argField("defaultObstacleInvalidSwap", defaultObstacleInvalidSwap, Required);
    argField("defaultObstacleDragBegin", defaultObstacleDragBegin, Required);
    argField("defaultObstacleDragEnd", defaultObstacleDragEnd, Required);
    // The second key is listed ahead of the first. Keep string and member together when
    // reordering, because swapping just the strings would still build.
    argField("doubleLockSecondKey", doubleLockSecondKey, Required);
    argField("doubleLockFirstKey", doubleLockFirstKey, Required);
    argField("cardPackDamageSounds", cardPackDamageSounds, Required);
    argField("cardPackCardMoveSounds", cardPackCardMoveSounds, Required);
    argField("cardPackDestroySounds", cardPackDestroySounds, Required);
    argField("castleGateDamageSounds", castleGateDamageSounds, Required);
    argField("butterflyTriggers", butterflyTriggers, Required);
    argField("butterflyLand", butterflyLand, Required);
    // The double butterfly has no landing entry of its own, whereas the single one and both combos
    // do.
    argField("doubleButterflyTriggers", doubleButterflyTriggers, Required);
    argField("comboButterflyBombLaunch", comboButterflyBombLaunch, Required);
    argField("comboButterflyBombLand", comboButterflyBombLand, Required);
    argField("comboButterflyRocketLaunch", comboButterflyRocketLaunch, Required);
    argField("comboButterflyRocketLand", comboButterflyRocketLand, Required);
    argField("bombExplode", bombExplode, Required);
    argField("doubleBombExplode", doubleBombExplode, Required);
    argField("rainbowLandSpecial", rainbowLandSpecial, Required);
    argField("stoneAmberSmallSpawn", stoneAmberSmallSpawn, Required);
    argField("coinSpawn", coinSpawn, Required);
    argField("preLevelBoosterSelected", preLevelBoosterSelected, Required);
    argField("preLevelBoosterFlyIn", preLevelBoosterFlyIn, Required);
    argField("winStreakMeterFill", winStreakMeterFill, Required);
    argField("gameWonCollectCoins", gameWonCollectCoins, Required);
    argField("prizeBoxDoubleBooster", prizeBoxDoubleBooster, Required);
    argField("prizeBoxPrizeHits", prizeBoxPrizeHits, Required);
    // Boosters and hearts each have a plain and a doubled variant, which makes four entries.
    argField("prizeBoxUnlimitedBoosterHits", prizeBoxUnlimitedBoosterHits, Required);
    argField("prizeBoxUnlimitedDoubledBoosterHits", prizeBoxUnlimitedDoubledBoosterHits, Required);
    argField("prizeBoxUnlimitedHeartHits", prizeBoxUnlimitedHeartHits, Required);
    argField("prizeBoxUnlimitedDoubledHeartHits", prizeBoxUnlimitedDoubledHeartHits, Required);

    argField("challengeLevelFireLoop", challengeLevelFireLoop, Required);
    // The normal counterparts of this entry and the next open the function, so the two sets are
    // far apart.
    argField("challengeLevelStartTransitionSound", challengeLevelStartTransitionSound, Required);
    argField("challengeLevelStartPopupPlayTappedSound", challengeLevelStartPopupPlayTappedSound, Required);
    argField("levelStartHUDAppearSound", levelStartHUDAppearSound, Required);
    argField("levelStartBoardAppearSound", levelStartBoardAppearSound, Required);
    argField("buttonShortTapSound", buttonShortTapSound, Required);
    argField("playButtonSound", playButtonSound, Required);
    argField("boosterRewardedVideoWindowAppear", boosterRewardedVideoWindowAppear, Required);
    argField("boosterRewardedVideoWindowClaimButton", boosterRewardedVideoWindowClaimButton, Required);

    // From here on the entries are passed without Required, so code that reads them cannot rely on
    // that mark.
    argField("shouldPlayAllStarSounds", shouldPlayAllStarSounds);
    argField("tallyWinStarDelayForFirstSound", tallyWinStarDelayForFirstSound);
    argField("tallyWinStarDelayBetweenSounds", tallyWinStarDelayBetweenSounds);
    argField("lumObstacleDamageSounds", lumObstacleDamageSounds);
    argField("stoneAmberSpawnerKeys", stoneAmberSpawnerKeys);
}

}  // namespace Lumara
