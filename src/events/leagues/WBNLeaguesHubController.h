/*
 * Declares the leagues' hub as a controller with one set of elements for each group of layouts.
 * The controller passes data refreshes to all the layouts, but plays the sequence after a game
 * only in the displayed one. That sequence has three entry points:
 * HandleEndGameLeaguesHubAnimation runs it from the start,
 * TriggerAnimateParticipantsNewRankPositions from the climb, and
 * SetupCurrentLayoutNextGameAnimation from the next game's reveal. The last two rely on the first
 * having armed the fade and the reveal.
 */
#pragma once

#include "core/events/KRTEvent.h"
#include "events/leagues/WBNLeaguesHubViews.h"
#include "ui/views/KRTMultiLayoutUI.h"

class KRTBackgroundDimmer;
class KRTTweenSequencer;

/// The hub's widgets for some layouts, and the sequence that it plays after a league game.
class WBNLeaguesHubElements : public KRTMultiLayoutElementBase {
public:
    static constexpr float POINTS_NUMBER_LABEL_Y_TRAVEL_DISTANCE = 20;
    static constexpr float POINTS_NUMBER_LABEL_Y_TRAVEL_DURATION = 0.1f;
    static constexpr float NEXT_GAME_OPEN_DELAY_ANIM = 0.8f;
    // Counted from the end of the climb, not from the start of the sequence.
    static constexpr float POINTS_DISAPPEAR_DELAY_ANIM = 1.2f;
    static constexpr float POINTS_DISAPPEAR_DURATION = 0.3f;
    // The time for each place climbed, so three places take 1.2 seconds. Each bot that is passed
    // takes this long to drop one place.
    static constexpr float OUTRANK_PARTICIPANT_ANIM_DURATION = 0.4f;
    // The pause between the end of the fade and the promotion popup.
    static constexpr float PROMOTED_FLOW_DELAY = 0.75f;
    // The time from the start of one point's hop to the next: a gain of 5 begins its last hop 0.8
    // seconds after the first.
    static constexpr float POINTS_COUNT_INTERVAL = 0.2f;

    WBNLeaguesHubElements();
    void Fields(FieldVisitor& argField) override;

    void Init();
    // With argPositionsBeforeAnimation the rows are populated for a climb that is still to be
    // played; without it, for their final places.
    void Refresh(bool argShouldScrollToPlayer, bool argPositionsBeforeAnimation);
    void ScrollToPlayer() { leaderboard->ScrollToPlayer(false); }
    void SetAllButtonsInteractable(bool argInteractable);
    void SetLeaderboardListviewPlayerName(const std::string& argNickname);
    /// Shows the rows at their final places, without the marks of the last game.
    void ForceUpdateLeaguesHub(int argPoints);
    void OnViewShown();
    void OnViewDismissed();
    // Asks the leaderboard's player row, so the leaderboard must be set.
    bool HasPlayerPromoted() const { return leaderboard->GetLeaderboardPlayer()->HasPromoted(); }
    const Ref<WBNLeaguesHubNextGameView>& footer() const { return nextGame; }
    const Ref<WBNLeaguesHubLeaderboardListView>& GetLeaderboard() const { return leaderboard; }

    // After a league game.
    void HandleEndGameLeaguesHubAnimation();
    void AnimateParticipantsNewRankPositions();
    /// Starts the footer's reveal.
    void SetupNextGameContentAnimation();
    void CancelAllLeaderboardHubAnimations();

    // Fires after the manager's points, ranks and promotion state have been refreshed.
    KRTEvent<> onButtonCloseClicked;

private:
    void HandleCloseButtonClicked();
    void HandleHelpButtonClicked();

    void SetupLeaguesPointsTallyBadgeTransitionAnimation();
    void UpdateLineItemViews();
    void PlayNextGameOutHoldAnimation();
    void SetupNextGameAnimation();
    void OnNextGameRevealBegan();
    void OnNextGameRevealCompleted();
    void SetupPointsDisappearGenericTweener();
    void SetupPlayersPointsNumberLabelAnimation(int argPreviousPoints, int argCurrentPoints);
    void PlayPlayersPointsNumberLabelAnimation();
    void SetupPointsBadgeImageAnimation(bool argHasMoved);
    void PlayPointsBadgeImageAnimation();
    void OnPointsBadgeImageAnimationComplete() { AnimateParticipantsNewRankPositions(); }
    void OnAnimateParticipantsNewRankPositionCompleted();
    void ForceUpdateParticipantsNewRankPosition();
    void OnPointsDisappearGenericTweenerCompleted();
    void PlayPlayerPointsReceivedSound(int argPreviousPoints, int argCurrentPoints, int argIndex);
    void PlayPlayerPassBotsSound(int argIndex);
    void SetCloseButtonShown(bool argShown);

    void CancelAllSequences();
    void CancelAllTweeners();
    void CancelPointsNumberedLabelTweenerSequence();
    void CancelPointsBadgeAnimationTweener();
    void CancelNextGameAnimationTweener();
    void CancelPointsDisappearGenericTweener();
    void CancelPlayerRankPositionTweenerSequence();
    void CancelScrollAboveFooterGenericTweener();

    Ref<KRTButton> buttonClose;
    Ref<KRTButton> buttonHelp;
    Ref<WBNLeaguesHubPlayerTierView> playerTier;
    Ref<Transform> nextGameFooterContainer;
    // Created in Init from the prefab for this layout, and null if there is none.
    Ref<WBNLeaguesHubNextGameView> nextGame;
    Ref<WBNLeaguesHubLeaderboardListView> leaderboard;
    Ref<Animation> nextGameAnimationComponent;
    std::shared_ptr<AnimationClip> nextGameInAnimation, nextGameOutHoldAnimation;
    // Never null, as the constructor fills both. A sequence is cancelled and replaced for each new
    // run.
    std::shared_ptr<KRTTweenSequencer> pointsNumberedLabelTweenerSequence, playerRankPositionTweenerSequence;
    // These tweeners are null until their step is first set up, so they are ended through a helper
    // that checks for null.
    std::shared_ptr<KRTTweenerBase> pointsBadgeAnimationTweener, nextGameAnimationTweener;
    std::shared_ptr<KRTTweenerBase> pointsDisappearGenericTweener, scrollAboveFooter;
};

/// The leagues' main screen: the player's tier, the leaderboard of its roster, and the next game.
class WBNLeaguesHubController : public KRTDimmableMultiLayoutUI<WBNLeaguesHubElements>, public KRTIPopup {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;

    // Pass true for argNeedsToPlayRankAnimation when the climb is to follow; otherwise the rows
    // would already stand at its end.
    void RefreshHub(bool argShouldScrollToPlayer, bool argNeedsToPlayRankAnimation) {
        ForEachLayout(&WBNLeaguesHubElements::Refresh, argShouldScrollToPlayer, argNeedsToPlayRankAnimation);
    }
    void UpdatePlayersNicknameInHubs(const std::string& argNickname) {
        ForEachLayout(&WBNLeaguesHubElements::SetLeaderboardListviewPlayerName, argNickname);
    }
    // Plays in the displayed layout alone. The others get their rows placed by it only when the
    // player has neither climbed nor promoted.
    void HandleEndGameLeaguesHubAnimation() { currentlyDisplayedElement()->HandleEndGameLeaguesHubAnimation(); }
    void SetupCurrentLayoutNextGameAnimation() { currentlyDisplayedElement()->SetupNextGameContentAnimation(); }
    void TriggerAnimateParticipantsNewRankPositions() {
        currentlyDisplayedElement()->AnimateParticipantsNewRankPositions();
    }

    void ViewWillBeShown() override;
    void ViewWasShown() override;
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;
    /// The hub stays open: only its close button closes it.
    bool HandleBackButtonPressed() override { return true; }
    bool onlyDimTablet() const override { return _onlyDimTablet; }
    bool clickingDimmerDismissesView() const override { return _clickingDimmerDismissesView; }
    void ViewDismissedByClickingDimmer() override {}

private:
    void HandleCloseButtonClicked();

    Ref<KRTBackgroundDimmer> _dimmer;
    // False until every layout has had its Init; while it is false, a change of layout goes no
    // further than the base class.
    bool isInitialized = false;
    bool _onlyDimTablet = false;
    bool _clickingDimmerDismissesView = false;
};
