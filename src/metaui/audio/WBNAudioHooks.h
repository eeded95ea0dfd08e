/*
 * Declares the table of sounds that the framework's screens play by naming a member. A screen
 * passes a pointer to one of the members to the static Play, which looks it up in the table that
 * the audio manager supplies.
 */
#pragma once

#include <vector>

#include "platform/scene/DataAsset.h"
#include "ui/media/KRTAudioHook.h"

// Adds no behaviour to its base, only a type. Play accepts pointers to members of exactly this
// type, so the flag and the lists in the table cannot be passed to it.
class WBNAudioHook : public KRTAudioHook {
public:
    using KRTAudioHook::KRTAudioHook;
};

/// The sounds of the framework's screens. The game's table derives from it.
class WBNAudioHooks : public DataAsset {
public:
    /// Plays a hook of the game's table, as in `WBNAudioHooks::Play(&WBNAudioHooks::windowInSound)`. In a game that has
    /// no table the sound counts as refused.
    static KRTAudioRequestPtr Play(WBNAudioHook WBNAudioHooks::*argHook, Action argOnPlayed = {}, float argDelay = 0,
                                   int argTimesToPlay = 1);

    // An override in a derived table has to call this one as well, or the framework's sounds are
    // not visited.
    void Fields(FieldVisitor& argField) override;

    WBNAudioHook windowInSound;
    WBNAudioHook windowOutSound;
    WBNAudioHook defaultButtonTapSound;
    WBNAudioHook defaultSettingChangedSound;
    WBNAudioHook resultsScoreCountUp;
    WBNAudioHook resultsScoreCountUpDone;
    WBNAudioHook errorSound;
    WBNAudioHook undoSound;
    WBNAudioHook hintButtonSound;
    WBNAudioHook victorySound;
    WBNAudioHook progressionBarXpAdded;
    bool shouldProgressionBarXpAddedLoop = false;
    WBNAudioHook progressionBarXpAddDone;
    WBNAudioHook progressionBarLevelUp;
    WBNAudioHook progressionTitlePickerShow;
    WBNAudioHook progressionTitlePickerHide;
    WBNAudioHook progressionTitlePickerPick;
    WBNAudioHook progressionGenderMalePicked;
    WBNAudioHook progressionGenderFemalePicked;
    WBNAudioHook progressionLevelUpPopup;
    WBNAudioHook progressionLevelUpPopupCelebration;
    WBNAudioHook bonusXPMessageSound;
    WBNAudioHook weeklyEventArrowMovesFromCheckpoint;
    WBNAudioHook weeklyEventArrowArrivesAtCheckpoint;
    WBNAudioHook weeklyEventArrowArrivesAtFinalCheckpoint;
    WBNAudioHook weeklyEventCongratulationsScreen;
    WBNAudioHook weeklyEventMileSignAppear;
    WBNAudioHook weeklyEventMilestoneBadgeAppear;
    WBNAudioHook weeklyEventCompleteBadgeAppear;
    WBNAudioHook weeklyEventBadgeMove;
    WBNAudioHook weeklyEventMilestoneBadgeLand;
    WBNAudioHook weeklyEventCompleteBadgeLand;
    WBNAudioHook weeklyEventFinalConfettiFlutter;
    // Play takes one hook, so code that uses a list has to reach the table through the manager.
    std::vector<WBNAudioHook> winningAnimationFireworksSounds;
    std::vector<WBNAudioHook> winningAnimationBigFireworksSounds;
    WBNAudioHook carouselArrowTap;
    // The avatar carousel plays this when another cell becomes the centred one.
    WBNAudioHook carouselScrollTick;
};
