/*
 * Declares the components that make up the leagues hub: badge, avatar, tier header, leaderboard
 * row and list, and the footer in two variants. The list owns the order and height of its rows,
 * while each row keeps its participant together with a copy of its ranks. Rows and footer offer
 * separate steps, such as alphas, positions and tweeners, so that an outside animation can drive
 * them after Populate has run. Height queries and scrolling on the list make sense only after its
 * Populate, which sets the number of rows shown.
 */
#pragma once

#include "core/Prelude.h"
#include "events/leagues/WBNLeaguesParticipantData.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/ScrollView.h"
#include "platform/scene/Animation.h"
#include "ui/tween/KRTTweenerBase.h"
#include "ui/views/KRTMultiLayoutElementBase.h"
#include "ui/widgets/KRTButton.h"

// Forward declarations are enough here because the header only holds or passes handles to these
// types; the source file includes those whose members it uses.
class KRTEngineAnimationTweener;
class KRTGenericTweener;
class KRTImageFlasher;
class WBNLeaguesManager;

/// The tier's badge: a base, and a prize and a laurel laid over it.
class WBNLeaguesBadge : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    /// Shows the player's tier.
    void SetUpLeagueBadgeIcon(const WBNLeaguesManager* argManager);

    Ref<Image> leagueTierBadgeBase, leagueTierBadgeLaurel, leagueTierBadgePrize;
};

// An avatar slot shared by the leaderboard rows and the footer. It does nothing when it has no
// icon assigned.
class WBNLeaguesHubAvatarView : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void SetAvatarSprite(const std::shared_ptr<Sprite>& argSprite);

    Ref<Image> avatarIcon;
};

/// The head of the hub: the player's tier and how far it is to the next.
class WBNLeaguesHubPlayerTierView : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void Populate();

    Ref<Text> leagueTierLabel;
    Ref<WBNLeaguesBadge> leaguesBadge;
    Ref<Text> leagueTierProgressLabel;
};

/// One row of the leaderboard.
class WBNLeaguesHubLeaderboardLineItemView : public Component {
public:
    static constexpr float POINTS_BADGE_BASE_ALPHA = 1;
    static constexpr float POINTS_RECEIVED_LABEL_BASE_ALPHA = 1;
    // The alpha setters take a factor from 0 to 1 and scale it by these bases, so a half-faded
    // movement icon has an alpha of 0.5 * 0.6 = 0.3.
    static constexpr float MOVEMENT_ICON_BASE_ALPHA = 0.6f;

    void Fields(FieldVisitor& argField) override;
    // Has to run before UpdateMovementIcon and UpdatePointsReceivedLabel, which use the stored
    // participant without testing it.
    void Populate(const WBNLeaguesTierDefinition& argTier,
                  const std::shared_ptr<WBNLeaguesParticipantData>& argParticipant);
    void UpdateMovementIcon();
    void UpdatePointsReceivedLabel();
    // Takes the number to show as an argument, so a caller can display values other than the
    // participant's current points, for instance while counting up.
    void UpdatePlayerPointsNumberLabel(int argPoints);
    void SetNickname(const std::string& argNickname) { avatarName->setText(argNickname); }
    void SetPointsBadgeActive(bool argActive) { pointsReceivedBadgeImage->sceneObject().SetActive(argActive); }
    void SetMovementIconActive(bool argActive) { movementIcon->sceneObject().SetActive(argActive); }
    // Only selects the clip; playing it is left to the caller, who can reach the component through
    // GetPointsBadgeAnimation.
    void SetPointsBadgeAnimationClip() { pointsBadgeAnimationComponent->clip = pointsBadgeLandAnimation; }
    void SetMovementIconAlpha(float argFactor) { movementIcon->SetAlpha(argFactor * MOVEMENT_ICON_BASE_ALPHA); }
    void SetPointsBadgeAlpha(float argFactor) {
        pointsReceivedBadgeImage->SetAlpha(argFactor * POINTS_BADGE_BASE_ALPHA);
    }
    void SetPointsReceivedLabelAlpha(float argFactor) {
        pointsReceivedLabel->SetAlpha(argFactor * POINTS_RECEIVED_LABEL_BASE_ALPHA);
    }
    void ResetAlphas();
    void SetItemViewPosition(float argY);
    float GetHeight() const { return rectTransform().rect().height; }
    /// A once-playing move of the row between two heights.
    std::shared_ptr<KRTTweenerBase> GetParticipantRankTransitionTweener(float argFromY, float argToY, float argDuration,
                                                                        float argDelay, TweenEasing argEasing);

    int GetRank() const { return tierRank; }
    int GetPreviousRank() const { return previousTierRank; }
    // Reads the participant's live flag, so it turns false once the manager clears its promotion
    // flags. It is also false before the first Populate.
    bool HasPromoted() const { return currentParticipant && currentParticipant->isPromoting; }
    /// Whether the challenger passed this row on its way up.
    bool ParticipantOutRanked(const WBNLeaguesHubLeaderboardLineItemView& argChallenger) const {
        // Both ends are included: for a challenger that went from 8 to 5, rows ranked 5 to 8 match
        // and rows 4 and 9 don't. A challenger that dropped matches no row.
        return argChallenger.previousTierRank >= tierRank && tierRank >= argChallenger.tierRank;
    }
    // Null until the row has been populated, which the list tests before positioning it.
    const std::shared_ptr<WBNLeaguesParticipantData>& participant() const { return currentParticipant; }
    const Ref<Image>& GetPointsBadgeImage() const { return pointsReceivedBadgeImage; }
    const Ref<Animation>& GetPointsBadgeAnimation() const { return pointsBadgeAnimationComponent; }
    const Ref<RectTransform>& GetPointsLabelRect() const { return pointsReceivedLabelRect; }
    const Ref<Text>& GetPointsNumberLabel() const { return pointsNumberLabel; }
    const Ref<KRTButton>& GetEditButton() const { return editButton; }

private:
    void HandleEditClicked();

    Ref<Text> rankNumberLabel;
    Ref<WBNLeaguesHubAvatarView> avatarView;
    Ref<Text> avatarName;
    Ref<KRTButton> editButton;
    Ref<SceneObject> editContainer;
    Ref<Image> pointsReceivedBadgeImage;
    Ref<Text> pointsReceivedLabel;
    Ref<RectTransform> pointsReceivedLabelRect;
    Ref<Image> movementIcon;
    std::shared_ptr<Sprite> movementUpSprite, movementDownSprite;
    Ref<Text> pointsNumberLabel;
    // Shared with the manager's roster, so changes to points or promotion are visible here without
    // another Populate.
    std::shared_ptr<WBNLeaguesParticipantData> currentParticipant;
    // Copies taken by Populate. They keep the row's place steady while the participant's own ranks
    // change.
    int tierRank = 0;
    int previousTierRank = 0;
    Ref<Animation> pointsBadgeAnimationComponent;
    std::shared_ptr<AnimationClip> pointsBadgeLandAnimation;
};

/// The roster of the player's tier, one row a participant, the last rank lowest.
class WBNLeaguesHubLeaderboardListView : public Component {
public:
    // Ranks 1 to 5 scroll the list to its top, unless one of the conditions for the foot applies
    // first.
    static constexpr int PLAYER_INDEX_AUTO_SCROLL_CUTOFF = 5;

    void Fields(FieldVisitor& argField) override;
    // Pass true when a rank animation follows, so the rows begin at their old heights; false puts
    // them straight at their final ones.
    void Populate(bool argPositionsBeforeAnimation);
    void PositionLeaderboardParticipants();
    /// Where the rows stood before the last game.
    void PositionLeaderboardParticipantsBeforeAnimation();
    // Depends only on the rank and the row count. The bot version adds the player's extra height
    // where the player stands below.
    float GetLeaderboardPlayerParticipantHeight(int argRank) const;
    float GetLeaderboardParticipantHeight(int argBotRank, int argPlayerRank, bool argPlayerBelow) const;
    void ScrollToPlayer(bool argForceScrollBottom);
    void SetAllButtonsInteractable(bool argInteractable);
    /// Whether the footer, which rises over the list's foot, hides the player's row.
    bool IsPlayerCoveredByFooterPopUp() const;
    /// Not started.
    std::shared_ptr<KRTGenericTweener> ScrollLeaderboardToTopOfFooter();
    const Ref<WBNLeaguesHubLeaderboardLineItemView>& GetLeaderboardPlayer() const { return player; }
    const std::vector<Ref<WBNLeaguesHubLeaderboardLineItemView>>& GetLeaderboardBots() const { return bots; }

private:
    /// The participants shown, which a small pool of bots may leave below the tier's size.
    int numShown() const { return shownCount; }

    // A default that the serialized field can replace; it also serves as the margin below the last
    // row.
    float spaceBetweenListItemParticipants = 30;
    // Must hold at least one row, which is both the template for clones and the measure of a bot
    // row's height. Populate adds rows and hides spare ones, but doesn't remove them.
    std::vector<Ref<WBNLeaguesHubLeaderboardLineItemView>> bots;
    Ref<WBNLeaguesHubLeaderboardLineItemView> player;
    Ref<ScrollView> scrollRect;
    // Zero until Populate has run.
    int shownCount = 0;
};

/// The hub's footer: the next league game, its opponents and the button that starts it.
class WBNLeaguesHubNextGameView : public Component, public KRTIMultiLayoutElement {
public:
    void Fields(FieldVisitor& argField) override;
    // Tells the multi-layout element interface which layout this footer is meant for.
    const KRTLayout& layoutType() const override { return _layoutType; }
    // Virtual so that Populate also refreshes the avatars a derived footer adds.
    virtual void UpdateAvatars();

    void Populate();
    void SetIsWaiting(bool argWaiting);
    void SetNextGameLabel(const std::string& argText) { leagueGameStatusLabel->setText(argText); }
    void SetAllButtonsInteractable(bool argInteractable) { buttonPlay->setInteractable(argInteractable); }
    void OnViewShown();
    void OnViewDismissed();

    // The reveal of the next game.
    void PlayOutHoldAnimation();
    void SetupContentInAnimation(float argDelay, Action argOnComplete);
    void AddContentInAnimationOnBegan(Action argAction);
    void StartContentInAnimation();
    void CancelContentInAnimation();

    // Set by whoever owns the view, before the play button can be pressed; the click runs it
    // before the game is resumed or dealt.
    Action dismissRootViewAction;

protected:
    std::vector<Ref<WBNLeaguesHubAvatarView>> leagueOpponents;

private:
    KRTLayout _layoutType;
    Ref<SceneObject> leagueGameStatusContainer;
    Ref<Text> leagueGameStatusLabel;
    Ref<KRTTMPButton> buttonPlay;
    Ref<KRTImageFlasher> nextDealFlasher;
    Ref<Animation> contentAnimationComponent;
    std::shared_ptr<AnimationClip> contentInAnimation, contentOutHoldAnimation;
    // Empty until SetupContentInAnimation, and still held after a cancel.
    std::shared_ptr<KRTEngineAnimationTweener> contentInAnimationTweener;
};

/// A footer that also shows the player's side.
class WBNLeaguesHub1v1NextGameView : public WBNLeaguesHubNextGameView {
public:
    void Fields(FieldVisitor& argField) override;
    // Fills the player's side and then calls the base method for the opponents.
    void UpdateAvatars() override;

private:
    std::vector<Ref<WBNLeaguesHubAvatarView>> playerTeamAvatars;
};
