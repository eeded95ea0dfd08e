/*
 * Plays a sound from the running game's table, and describes that table's fields to a visitor.
 * Play finds the table through the audio manager, so callers need neither the manager nor the
 * game's own class of table. The sounds themselves come from the data that Fields connects to the
 * members.
 */
#include "metaui/audio/WBNAudioHooks.h"

#include "metaui/audio/WBNAudioManager.h"

REGISTER_ASSET(WBNAudioHooks);

KRTAudioRequestPtr WBNAudioHooks::Play(WBNAudioHook WBNAudioHooks::*argHook, Action argOnPlayed, float argDelay,
                                       int argTimesToPlay) {
    if (const auto manager = WBNAudioManager::wbnInstance()) {
        // argHook names a member, not a sound. It is applied to the table of the manager that
        // exists at the moment of the call, so one and the same pointer gives each game its own
        // sound.
        return (manager->wbnAudioHooks().*argHook).Play(std::move(argOnPlayed), argDelay, argTimesToPlay);
    }
    // Without a manager of this class the callback runs at once, before Play returns, so a caller
    // that continues from it is not left waiting. The delay and the number of times are ignored,
    // and there is no request to hold on to.
    argOnPlayed();
    return nullptr;
}

// Each entry pairs a member with a key of the same name. A hook added to the header needs an entry
// here too, or the visitor does not meet it and the member keeps its default.
void WBNAudioHooks::Fields(FieldVisitor& argField) {
    argField("windowInSound", windowInSound, Required);
    argField("windowOutSound", windowOutSound, Required);
    argField("defaultButtonTapSound", defaultButtonTapSound, Required);
    argField("defaultSettingChangedSound", defaultSettingChangedSound, Required);
    argField("resultsScoreCountUp", resultsScoreCountUp, Required);
    argField("resultsScoreCountUpDone", resultsScoreCountUpDone, Required);
    argField("errorSound", errorSound, Required);
    argField("undoSound", undoSound, Required);
    argField("hintButtonSound", hintButtonSound, Required);
    argField("victorySound", victorySound, Required);
    argField("progressionBarXpAdded", progressionBarXpAdded, Required);
    argField("shouldProgressionBarXpAddedLoop", shouldProgressionBarXpAddedLoop, Required);
    argField("progressionBarXpAddDone", progressionBarXpAddDone, Required);
    argField("progressionBarLevelUp", progressionBarLevelUp, Required);
    argField("progressionTitlePickerShow", progressionTitlePickerShow, Required);
    argField("progressionTitlePickerHide", progressionTitlePickerHide, Required);
    argField("progressionTitlePickerPick", progressionTitlePickerPick, Required);
    argField("progressionGenderMalePicked", progressionGenderMalePicked, Required);
    argField("progressionGenderFemalePicked", progressionGenderFemalePicked, Required);
    argField("progressionLevelUpPopup", progressionLevelUpPopup, Required);
    argField("progressionLevelUpPopupCelebration", progressionLevelUpPopupCelebration, Required);
    argField("bonusXPMessageSound", bonusXPMessageSound, Required);
    argField("weeklyEventArrowMovesFromCheckpoint", weeklyEventArrowMovesFromCheckpoint, Required);
    argField("weeklyEventArrowArrivesAtCheckpoint", weeklyEventArrowArrivesAtCheckpoint, Required);
    argField("weeklyEventArrowArrivesAtFinalCheckpoint", weeklyEventArrowArrivesAtFinalCheckpoint, Required);
    argField("weeklyEventCongratulationsScreen", weeklyEventCongratulationsScreen, Required);
    argField("weeklyEventMileSignAppear", weeklyEventMileSignAppear, Required);
    argField("weeklyEventMilestoneBadgeAppear", weeklyEventMilestoneBadgeAppear, Required);
    argField("weeklyEventCompleteBadgeAppear", weeklyEventCompleteBadgeAppear, Required);
    argField("weeklyEventBadgeMove", weeklyEventBadgeMove, Required);
    argField("weeklyEventMilestoneBadgeLand", weeklyEventMilestoneBadgeLand, Required);
    argField("weeklyEventCompleteBadgeLand", weeklyEventCompleteBadgeLand, Required);
    argField("weeklyEventFinalConfettiFlutter", weeklyEventFinalConfettiFlutter, Required);
    // A list is visited as a single field, so the number of its sounds is up to the data.
    argField("winningAnimationFireworksSounds", winningAnimationFireworksSounds, Required);
    argField("winningAnimationBigFireworksSounds", winningAnimationBigFireworksSounds, Required);
    argField("carouselArrowTap", carouselArrowTap, Required);
    argField("carouselScrollTick", carouselScrollTick, Required);
}
