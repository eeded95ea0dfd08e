/*
 * Builds the leagues hub from the state held by WBNLeaguesManager: the tier header, the
 * leaderboard and the footer with the play button. The list's Populate fills the rows first and
 * positions them afterwards, since each height depends on the number of rows shown and on the
 * ranks the rows have just stored. Rows can be placed at their final heights or at the heights
 * they had before the player moved up, which gives the rank animation its starting point. Pressing
 * play dismisses the hub, makes the current points and ranks the new baseline, clears the
 * promotion flags, and then resumes or deals a game.
 */
#include "events/leagues/WBNLeaguesHubViews.h"

#include "core/logging/KRTLogger.h"
#include "core/scene/ScrollRectExtensions.h"
#include "events/leagues/WBNLeaguesManager.h"
#include "events/leagues/WBNLeaguesViewText.h"
#include "ui/text/KRTLocalization.h"
#include "ui/tween/KRTEngineAnimationTweener.h"
#include "ui/tween/KRTTransformTweeners.h"
#include "ui/tween/KRTValueTweeners.h"
#include "ui/views/KRTUIManager.h"
#include "ui/widgets/KRTImageFlasher.h"

REGISTER_COMPONENT(WBNLeaguesBadge);
REGISTER_COMPONENT(WBNLeaguesHubAvatarView);
REGISTER_COMPONENT(WBNLeaguesHubPlayerTierView);
REGISTER_COMPONENT(WBNLeaguesHubLeaderboardLineItemView);
REGISTER_COMPONENT(WBNLeaguesHubLeaderboardListView);
REGISTER_COMPONENT(WBNLeaguesHubNextGameView);
REGISTER_COMPONENT(WBNLeaguesHub1v1NextGameView);

namespace {

// Dereferences the instance without a test, so the views may only be populated or clicked while
// the manager exists.
WBNLeaguesManager& Manager() {
    return *WBNLeaguesManager::instance();
}

constexpr float SCROLL_TO_FOOTER_DURATION = 1;
// The footer's flashing play button.
constexpr float FLASH_INTENSITY_SHOWN = 0.8f;
// Passed along with the call that turns flashing off when the view is dismissed.
constexpr float FLASH_INTENSITY_HIDDEN = 0.9f;
constexpr float FLASH_CYCLE = 1.5f;
constexpr float FLASH_PEAK = 0.2f;
// The player's row counts as hidden by the footer among the last rows.
constexpr int ROWS_UNDER_FOOTER = 3;
// The last rows, from which the list is kept scrolled to its foot.
constexpr int ROWS_AT_FOOT = 5;

}  // namespace

void WBNLeaguesBadge::Fields(FieldVisitor& argField) {
    argField("leagueTierBadgeBase", leagueTierBadgeBase);
    argField("leagueTierBadgeLaurel", leagueTierBadgeLaurel);
    argField("leagueTierBadgePrize", leagueTierBadgePrize);
}

// Leaves the badge as it is when there is no manager, no configuration or no tier to read from.
void WBNLeaguesBadge::SetUpLeagueBadgeIcon(const WBNLeaguesManager* argManager) {
    if (!argManager || !argManager->leaguesConfiguration || argManager->leaguesConfiguration->tierDefinitions.empty()) {
        return;
    }
    // The number of sprites decides which layers show. The base is required; with two sprites the
    // prize shows and the laurel is hidden, and with one both are hidden.
    const auto sprites = argManager->GetCurrentLeagueTier().GetBadgeSprites();
    leagueTierBadgeBase->setSprite(sprites.at(0));
    // With all three, the layers are shown as well, since an earlier tier may have hidden them.
    leagueTierBadgePrize->sceneObject().SetActive(sprites.size() >= 2);
    leagueTierBadgeLaurel->sceneObject().SetActive(sprites.size() >= 3);
    if (sprites.size() >= 2) {
        leagueTierBadgePrize->setSprite(sprites[1]);
    }
    if (sprites.size() >= 3) {
        leagueTierBadgeLaurel->setSprite(sprites[2]);
    }
}

void WBNLeaguesHubAvatarView::Fields(FieldVisitor& argField) {
    // The icon may be left unassigned, which is why SetAvatarSprite tests it before use.
    argField("avatarIcon", avatarIcon, Optional);
}

void WBNLeaguesHubAvatarView::SetAvatarSprite(const std::shared_ptr<Sprite>& argSprite) {
    if (avatarIcon) {
        avatarIcon->setSprite(argSprite);
    }
}

void WBNLeaguesHubPlayerTierView::Fields(FieldVisitor& argField) {
    argField("leagueTierLabel", leagueTierLabel);
    argField("leaguesBadge", leaguesBadge);
    argField("leagueTierProgressLabel", leagueTierProgressLabel);
}

// Reads everything from the manager on each call and keeps no copy, so it has to be called again
// after a change of tier for the header to follow.
void WBNLeaguesHubPlayerTierView::Populate() {
    leaguesBadge->SetUpLeagueBadgeIcon(&Manager());
    leagueTierLabel->setText(Manager().GetCurrentLeagueTierName());
    leagueTierProgressLabel->setText(Manager().GetProgressForNextTierFormattedText());
}

void WBNLeaguesHubLeaderboardLineItemView::Fields(FieldVisitor& argField) {
    argField("rankNumberLabel", rankNumberLabel);
    argField("avatarView", avatarView);
    argField("avatarName", avatarName);
    argField("editButton", editButton, Optional);
    argField("editContainer", editContainer, Optional);
    argField("pointsReceivedBadgeImage", pointsReceivedBadgeImage);
    argField("pointsReceivedLabel", pointsReceivedLabel);
    argField("pointsReceivedLabelRect", pointsReceivedLabelRect);
    argField("movementIcon", movementIcon);
    argField("movementUpSprite", movementUpSprite);
    argField("movementDownSprite", movementDownSprite);
    argField("pointsNumberLabel", pointsNumberLabel);
    argField("pointsBadgeAnimationComponent", pointsBadgeAnimationComponent);
    argField("pointsBadgeLandAnimation", pointsBadgeLandAnimation);
}

// Binds the row to a participant and resets whatever an earlier participant or animation left on
// it. The two ranks are copied into the row, so a later re-ranking doesn't affect its placement
// until the next call.
void WBNLeaguesHubLeaderboardLineItemView::Populate(const WBNLeaguesTierDefinition& argTier,
                                                    const std::shared_ptr<WBNLeaguesParticipantData>& argParticipant) {
    currentParticipant = argParticipant;
    tierRank = argParticipant->currentRankInTier;
    previousTierRank = argParticipant->previousRankInTier;
    // The badge starts hidden; UpdatePointsReceivedLabel brings it back for rows that have
    // something to show.
    SetPointsBadgeActive(false);
    // Rows are reused, so one that was faded by an animation would otherwise stay faded.
    ResetAlphas();
    if (argParticipant->isHumanPlayer) {
        if (editContainer) {
            editContainer->SetActive(true);
        }
        // The player's own row shows where it came from: it still stands at its previous place.
        SetMovementIconActive(previousTierRank != tierRank);
        // A smaller number is a better rank: going from 3 to 5 gives the down sprite, from 5 to 3
        // the up sprite. With equal ranks the icon is already hidden, so the sprite chosen doesn't
        // show.
        movementIcon->setSprite(previousTierRank < tierRank ? movementDownSprite : movementUpSprite);
        // The player's picture comes from the manager's current avatar and not from the
        // participant data, which supplies it for bots.
        avatarView->SetAvatarSprite(Manager().GetUsersCurrAvatar());
    } else {
        if (editContainer) {
            editContainer->SetActive(false);
        }
        SetMovementIconActive(false);
        avatarView->SetAvatarSprite(argParticipant->avatar);
    }
    UpdatePlayerPointsNumberLabel(argParticipant->currentPoints);
    avatarName->setText(argParticipant->name);
    rankNumberLabel->setText(Format("{0}.", tierRank));
    if (editButton) {
        // Populate runs repeatedly on the same row; without the clear, each run would add another
        // handler and one click would open the selector several times.
        editButton->onClick.Clear();
        editButton->onClick += Bind(this, &WBNLeaguesHubLeaderboardLineItemView::HandleEditClicked);
    }
    pointsReceivedBadgeImage->setSprite(argTier.pointsBadgeSprite);
}

// Unlike Populate, this reads the ranks straight from the participant and works for bots too. A
// promotion counts as a rise whatever the ranks say, and a row that neither rose nor fell loses
// its icon.
void WBNLeaguesHubLeaderboardLineItemView::UpdateMovementIcon() {
    const bool rose = currentParticipant->isPromoting ||
                      currentParticipant->currentRankInTier < currentParticipant->previousRankInTier;
    const bool fell = !rose && currentParticipant->currentRankInTier > currentParticipant->previousRankInTier;
    SetMovementIconActive(rose || fell);
    movementIcon->setSprite(rose ? movementUpSprite : movementDownSprite);
}

// A bot that gained nothing keeps the badge hidden by Populate, while the player sees the badge
// even for a result of zero. The method never hides the badge itself.
void WBNLeaguesHubLeaderboardLineItemView::UpdatePointsReceivedLabel() {
    if (currentParticipant->pointsReceivedInLastGame != 0 || currentParticipant->isHumanPlayer) {
        SetPointsBadgeActive(true);
        pointsReceivedLabel->setText(WBNLeaguesViewText::SignedPoints(currentParticipant->pointsReceivedInLastGame));
    }
}

void WBNLeaguesHubLeaderboardLineItemView::UpdatePlayerPointsNumberLabel(int argPoints) {
    pointsNumberLabel->setText(ToText(argPoints, "N0", KRTLocalization::currentCulture()));
}

// Passes the factor 1, which each setter multiplies by its own base alpha, so the movement icon
// ends at 0.6 and not at 1.
void WBNLeaguesHubLeaderboardLineItemView::ResetAlphas() {
    SetMovementIconAlpha(1);
    SetPointsBadgeAlpha(1);
    SetPointsReceivedLabelAlpha(1);
}

// Only the height changes; the row keeps its horizontal place.
void WBNLeaguesHubLeaderboardLineItemView::SetItemViewPosition(float argY) {
    rectTransform().setAnchoredPosition({rectTransform().anchoredPosition().x, argY});
}

std::shared_ptr<KRTTweenerBase> WBNLeaguesHubLeaderboardLineItemView::GetParticipantRankTransitionTweener(
    float argFromY, float argToY, float argDuration, float argDelay, TweenEasing argEasing) {
    // Read once, when the tween is created, and used for both ends so that the row moves straight
    // up or down.
    const float x = rectTransform().anchoredPosition().x;
    return KRTAnchoredPositionTweener::Create(Vector2(x, argFromY), Vector2(x, argToY), transform(),
                                              KRTTweenTiming{argDuration, argDelay, argEasing});
}

void WBNLeaguesHubLeaderboardLineItemView::HandleEditClicked() {
    Manager().ShowAvatarSelectorView();
}

void WBNLeaguesHubLeaderboardListView::Fields(FieldVisitor& argField) {
    argField("spaceBetweenListItemParticipants", spaceBetweenListItemParticipants);
    argField("bots", bots);
    argField("player", player);
    argField("scrollRect", scrollRect);
}

// Walks the positions from 1, giving the human participant the dedicated player row and taking bot
// rows from the pool in order. The count has to be set first because the heights computed further
// down use it.
void WBNLeaguesHubLeaderboardListView::Populate(bool argPositionsBeforeAnimation) {
    const WBNLeaguesManager& manager = Manager();
    // A small pool of bots may leave the roster short of the tier's size.
    shownCount = std::min<int>(manager.GetNumParticipantsInLeagueTier(manager.GetCurrentLeagueTierId()),
                               int(manager.roster().size()));
    size_t nextBot = 0;
    for (int position = 1; position <= shownCount; ++position) {
        const auto& participant = manager.GetActiveParticipant(position);
        Ref<WBNLeaguesHubLeaderboardLineItemView> row = player;
        if (!participant->isHumanPlayer) {
            if (nextBot == bots.size()) {
                // The pool grows by cloning its first row under the same parent, so at least one
                // bot row must be assigned beforehand.
                bots.push_back(Instantiate(bots.front(), bots.front()->transform().parent(), false));
            }
            row = bots[nextBot++];
        }
        // The row may have been switched off by an earlier call that showed fewer participants.
        row->sceneObject().SetActive(true);
        row->Populate(manager.GetCurrentLeagueTier(), participant);
        // Positions count from 1 and sibling indices from 0, so the leader becomes the first
        // child.
        row->transform().SetSiblingIndex(position - 1);
    }
    // Spare rows are hidden and kept for later. They still hold their old participant, which is
    // why the positioning methods also test whether a row is active.
    for (size_t i = nextBot; i < bots.size(); ++i) {
        bots[i]->sceneObject().SetActive(false);
    }
    // The content holds the rows shown, the player's taller one among them.
    RectTransform& content = bots.front()->transform().parent()->rectTransform();
    // Rank 0 gives the height just above the first row, and the player's extra height is added to
    // it. With 10 rows, spacing 30, bot rows of 100 and a player row of 140, that is 30 + 10 * 130
    // + 40 = 1370.
    content.SetSizeWithCurrentAnchors(
        1, GetLeaderboardPlayerParticipantHeight(0) + player->GetHeight() - bots.front()->GetHeight());
    if (argPositionsBeforeAnimation) {
        PositionLeaderboardParticipantsBeforeAnimation();
    } else {
        PositionLeaderboardParticipants();
    }
}

// Heights are counted up from the foot: the last rank lies one spacing above it and each better
// rank one step higher. With 10 rows, spacing 30 and bot rows of 100, rank 10 gives 30 and rank 8
// gives 30 + 2 * 130 = 290.
float WBNLeaguesHubLeaderboardListView::GetLeaderboardPlayerParticipantHeight(int argRank) const {
    const float step = bots.front()->GetHeight() + spaceBetweenListItemParticipants;
    return spaceBetweenListItemParticipants + float(numShown() - argRank) * step;
}

// Steps are measured in bot rows, so a bot above the taller player row must be raised by the
// difference. The caller passes argPlayerBelow when the player stands below the bot although the
// ranks given say otherwise.
float WBNLeaguesHubLeaderboardListView::GetLeaderboardParticipantHeight(int argBotRank, int argPlayerRank,
                                                                        bool argPlayerBelow) const {
    const float taller = player->GetHeight() - bots.front()->GetHeight();
    return GetLeaderboardPlayerParticipantHeight(argBotRank) +
           (argBotRank < argPlayerRank || argPlayerBelow ? taller : 0);
}

// Places the rows by their current ranks. Bots without a participant or switched off are skipped,
// as their stored rank belongs to an earlier list.
void WBNLeaguesHubLeaderboardListView::PositionLeaderboardParticipants() {
    for (const auto& bot : bots) {
        if (bot->participant() && bot->sceneObject().activeSelf()) {
            bot->SetItemViewPosition(GetLeaderboardParticipantHeight(bot->GetRank(), player->GetRank(), false));
        }
    }
    player->SetItemViewPosition(GetLeaderboardPlayerParticipantHeight(player->GetRank()));
}

void WBNLeaguesHubLeaderboardListView::PositionLeaderboardParticipantsBeforeAnimation() {
    for (const auto& bot : bots) {
        if (!bot->participant() || !bot->sceneObject().activeSelf()) {
            continue;
        }
        const int rank = bot->GetRank();
        // A bot the player has passed stood one place higher, with the player beneath it. If the
        // player rose from 8 to 5, the bots now at 6, 7 and 8 are drawn at 5, 6 and 7 and raised
        // by the player's extra height, which leaves place 8 free for the player's row.
        bot->SetItemViewPosition(bot->ParticipantOutRanked(*player)
                                     ? GetLeaderboardParticipantHeight(rank - 1, player->GetRank(), true)
                                     : GetLeaderboardParticipantHeight(rank, player->GetRank(), false));
    }
    player->SetItemViewPosition(GetLeaderboardPlayerParticipantHeight(player->GetPreviousRank()));
}

void WBNLeaguesHubLeaderboardListView::ScrollToPlayer(bool argForceScrollBottom) {
    const int rank = player->GetRank();
    // Position 0 is the foot of the list and 1 its top. With 20 rows, ranks 16 to 20 go to the
    // foot, as does a player who was last before. This test comes first, so in a list of 8 a
    // player at rank 4 is also sent to the foot.
    if (argForceScrollBottom || rank > numShown() - ROWS_AT_FOOT || player->GetPreviousRank() == numShown()) {
        scrollRect->setVerticalNormalizedPosition(0);
    } else if (rank <= PLAYER_INDEX_AUTO_SCROLL_CUTOFF) {
        scrollRect->setVerticalNormalizedPosition(1);
    } else {
        // Elsewhere the list is centred on the row itself, with an offset of half its height.
        ScrollRectExtensions::AutoPositionToItem(*scrollRect, player->rectTransform(),
                                                 Vector2(0, player->GetHeight() / 2), true);
    }
}

// Only the player's row is touched, and its edit button may be missing.
void WBNLeaguesHubLeaderboardListView::SetAllButtonsInteractable(bool argInteractable) {
    if (const auto& edit = player->GetEditButton()) {
        edit->setInteractable(argInteractable);
    }
}

bool WBNLeaguesHubLeaderboardListView::IsPlayerCoveredByFooterPopUp() const {
    const KRTLayout& layout = KRTUIManager::currentLayout();
    // In landscape on anything but a tablet the footer is taken not to cover the list, whatever
    // the rank.
    if (layout.orientation == LayoutOrientations::Landscape && layout.device != LayoutDevices::Tablet) {
        return false;
    }
    // With 20 rows this holds from rank 17 downwards.
    return player->GetRank() >= numShown() - ROWS_UNDER_FOOTER;
}

std::shared_ptr<KRTGenericTweener> WBNLeaguesHubLeaderboardListView::ScrollLeaderboardToTopOfFooter() {
    return KRTGenericTweener::Create(
        Bind(this,
             [this](float argFactor) {
                 // The position is read afresh on each step and scaled down, so the steps
                 // compound: from 0.5, a factor of 0.2 gives 0.4, and a following factor of 0.5
                 // gives 0.2. A factor of 1 lands exactly on the foot, and the clamp keeps an
                 // overshooting factor from scrolling beyond it.
                 const float position = scrollRect->verticalNormalizedPosition();
                 scrollRect->setVerticalNormalizedPosition(position * (1 - std::clamp(argFactor, 0.f, 1.f)));
             }),
        KRTTweenTiming{SCROLL_TO_FOOTER_DURATION});
}

void WBNLeaguesHubNextGameView::Fields(FieldVisitor& argField) {
    argField("layoutType", _layoutType);
    argField("leagueGameStatusContainer", leagueGameStatusContainer);
    argField("leagueGameStatusLabel", leagueGameStatusLabel);
    argField("buttonPlay", buttonPlay);
    // May be left unassigned, so showing and dismissing the view both test it.
    argField("nextDealFlasher", nextDealFlasher, Optional);
    argField("leagueOpponents", leagueOpponents);
    argField("contentAnimationComponent", contentAnimationComponent);
    argField("contentInAnimation", contentInAnimation);
    argField("contentOutHoldAnimation", contentOutHoldAnimation);
}

// Sets the texts and the button for either a game in progress or a new one, then fills the avatars
// through the virtual UpdateAvatars, so a derived footer adds its own.
void WBNLeaguesHubNextGameView::Populate() {
    WBNLeaguesManager& manager = Manager();
    const WBNLeaguesConfiguration& config = *manager.leaguesConfiguration;
    const bool active = manager.IsLeaguesGameActive();
    leagueGameStatusContainer->SetActive(true);
    SetNextGameLabel(active ? config.nextGameResumeStatusText.Get() : config.nextGameReadyStatusText.Get());
    buttonPlay->label->setText(active ? config.nextGameResumeButtonText.Get()
                                      : LocStringExtentions::Get(LocKey::WBN_PLAY));
    // Keeps a repeated Populate from stacking handlers, which would start the game more than once
    // per click.
    buttonPlay->onClick.Clear();
    // Whether to resume or deal is fixed at the time of Populate and not looked up at the click,
    // so the footer must be populated again once a game has started or ended.
    buttonPlay->onClick += Bind(this, [this, active] {
        // Calling a local copy keeps the running action alive even if the member is replaced while
        // the view is being dismissed.
        const Action dismiss = dismissRootViewAction;
        dismiss();
        WBNLeaguesManager& leagues = Manager();
        // Both refreshes come before the game starts, so the next result is compared with the
        // standings as they are now and no old promotion is shown again.
        leagues.RefreshPointsAndRanks();
        leagues.RefreshIsPromoting();
        if (active) {
            leagues.ResumeGame();
        } else {
            leagues.DealNextLeaguesGame();
        }
    });
    UpdateAvatars();
}

void WBNLeaguesHubNextGameView::UpdateAvatars() {
    for (size_t i = 0; i < leagueOpponents.size(); ++i) {
        // Index 0 of the active players is the human, so opponent view 0 takes index 1. A view
        // without an opponent keeps the sprite it had.
        if (const auto opponent = Manager().GetActiveLeaguesPlayer(int(i) + 1)) {
            leagueOpponents[i]->SetAvatarSprite(opponent->avatar);
        }
    }
}

// Waiting disables the button through its enabled state, separately from the interactable flag
// that SetAllButtonsInteractable changes. The button's label stays as Populate left it.
void WBNLeaguesHubNextGameView::SetIsWaiting(bool argWaiting) {
    const WBNLeaguesConfiguration& config = *Manager().leaguesConfiguration;
    SetNextGameLabel(argWaiting ? config.nextGameWaitingStatusText.Get() : config.nextGameReadyStatusText.Get());
    buttonPlay->setEnabled(!argWaiting);
}

void WBNLeaguesHubNextGameView::OnViewShown() {
    if (nextDealFlasher) {
        nextDealFlasher->SetFlashing(true, FLASH_INTENSITY_SHOWN, FLASH_CYCLE, FLASH_PEAK, true);
    }
}

void WBNLeaguesHubNextGameView::OnViewDismissed() {
    if (nextDealFlasher) {
        nextDealFlasher->SetFlashing(false, FLASH_INTENSITY_HIDDEN, FLASH_CYCLE, FLASH_PEAK, true);
    }
}

void WBNLeaguesHubNextGameView::PlayOutHoldAnimation() {
    contentAnimationComponent->Play(contentOutHoldAnimation);
}

// Creates the tweener that the next three methods work on; until then they do nothing. A second
// call replaces it, and actions added to the earlier tweener aren't carried over.
void WBNLeaguesHubNextGameView::SetupContentInAnimation(float argDelay, Action argOnComplete) {
    contentInAnimationTweener = KRTEngineAnimationTweener::Create(
        contentAnimationComponent, contentInAnimation, KRTTweenTiming{.delay = argDelay, .onComplete = argOnComplete});
}

void WBNLeaguesHubNextGameView::AddContentInAnimationOnBegan(Action argAction) {
    if (contentInAnimationTweener) {
        contentInAnimationTweener->onTweenBegan += argAction;
    }
}

void WBNLeaguesHubNextGameView::StartContentInAnimation() {
    if (contentInAnimationTweener) {
        contentInAnimationTweener->Start();
    }
}

void WBNLeaguesHubNextGameView::CancelContentInAnimation() {
    if (contentInAnimationTweener) {
        contentInAnimationTweener->Remove(true, false);
    }
}

void WBNLeaguesHub1v1NextGameView::Fields(FieldVisitor& argField) {
    // Visits the base footer's fields as well; without this call they would be left out for the
    // derived view.
    WBNLeaguesHubNextGameView::Fields(argField);
    argField("playerTeamAvatars", playerTeamAvatars);
}

void WBNLeaguesHub1v1NextGameView::UpdateAvatars() {
    for (size_t i = 0; i < playerTeamAvatars.size(); ++i) {
        // Only the first view shows the player; the others are given no sprite, which clears any
        // they had.
        playerTeamAvatars[i]->SetAvatarSprite(i == 0 ? Manager().GetUsersCurrAvatar() : nullptr);
    }
    WBNLeaguesHubNextGameView::UpdateAvatars();
}
