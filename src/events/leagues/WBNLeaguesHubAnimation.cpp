// The sequence that the hub plays after a league game: the points badge lands on the player's row, the points count,
// the row climbs past those it overtook, the marks of the game fade, and the next game is revealed.

#include "core/timers/KRTTimer.h"
#include "events/leagues/WBNLeaguesHubController.h"
#include "events/leagues/WBNLeaguesManager.h"
#include "events/leagues/WBNLeaguesPointsTallyBadge.h"
#include "events/leagues/WBNLeaguesUIManager.h"
#include "ui/tween/KRTEngineAnimationTweener.h"
#include "ui/tween/KRTTransformTweeners.h"
#include "ui/tween/KRTTweenSequencer.h"
#include "ui/tween/KRTValueTweeners.h"

namespace {

using Elements = WBNLeaguesHubElements;
using Badge = WBNLeaguesPointsTallyBadge;

// The moment, counted from the start of the sequence, when the travelling badge reaches the
// player's row. The points count and the badge image both use it as their delay, so a change to
// either badge time moves them along with the landing.
constexpr float POINTS_LANDING_TIME = Badge::BADGE_TRANSITION_DELAY_TIME + Badge::BADGE_TRANSITION_ANIM_TIME;

/// Ends a tween that may be running, at its end or where it stands.
void End(const std::shared_ptr<KRTTweenerBase>& argTweener, bool argAtEnd, bool argWithCompletion) {
    if (argTweener) {
        argTweener->Remove(argAtEnd, argWithCompletion);
    }
}

}  // namespace

// Sets up the whole chain and starts the parts that run on a delay: the badge's flight, the points
// count and the badge image. The rest follows by callback: the end of the badge image starts the
// climb, the climb starts the fade, and the fade leads to the promotion popup or the next game's
// reveal. The fade and the reveal are armed before the badge image starts, because the later steps
// only start what is already set up.
void Elements::HandleEndGameLeaguesHubAnimation() {
    const auto& player = WBNLeaguesManager::instance()->GetHumanPlayerParticipantData();
    SetupLeaguesPointsTallyBadgeTransitionAnimation();
    UpdateLineItemViews();
    PlayNextGameOutHoldAnimation();
    SetupNextGameAnimation();
    SetupPointsDisappearGenericTweener();
    SetupPlayersPointsNumberLabelAnimation(player->previousPoints, player->currentPoints);
    PlayPlayersPointsNumberLabelAnimation();
    // A promoting player counts as moved even if the two ranks are equal.
    SetupPointsBadgeImageAnimation(player->isPromoting || player->previousRankInTier != player->currentRankInTier);
    PlayPointsBadgeImageAnimation();
    // A smaller rank is a better one. Without a climb, as from 2 to 4, the rows go to their places
    // at once in every layout. After a climb, as from 4 to 2, they are left for
    // AnimateParticipantsNewRankPositions to move.
    if (player->currentRankInTier >= player->previousRankInTier && !HasPlayerPromoted()) {
        for (const auto& element :
             WBNLeaguesManager::instance()->uiManager->leaguesHubController->GetInstancedLayouts()) {
            element->leaderboard->PositionLeaderboardParticipants();
        }
    }
}

void Elements::SetupLeaguesPointsTallyBadgeTransitionAnimation() {
    KRTCountdownTimer::StartNew(
        Badge::BADGE_TRANSITION_DELAY_TIME, Bind(this, [this] {
            const auto manager = WBNLeaguesManager::instance();
            // The manager or the badge may be gone when the timer fires, and then nothing travels.
            // The conditional yields a temporary Ref, which the reference keeps alive through the
            // if.
            if (const auto& badge = manager ? manager->uiManager->leaguesPointsTallyBadge : Ref<Badge>()) {
                badge->SetBadgeToTravelToDestination(leaderboard->GetLeaderboardPlayer()->GetPointsBadgeImage());
            }
        }));
}

void Elements::UpdateLineItemViews() {
    for (const auto& bot : leaderboard->GetLeaderboardBots()) {
        if (bot->participant()) {
            bot->UpdateMovementIcon();
            bot->UpdatePointsReceivedLabel();
        }
    }
    leaderboard->GetLeaderboardPlayer()->UpdateMovementIcon();
    leaderboard->GetLeaderboardPlayer()->UpdatePointsReceivedLabel();
}

// Puts the footer in its waiting state and hides the close button while the sequence runs.
// OnNextGameRevealCompleted brings the button back, or CancelAllLeaderboardHubAnimations if the
// sequence is cut short.
void Elements::PlayNextGameOutHoldAnimation() {
    if (nextGame) {
        nextGame->SetIsWaiting(true);
    }
    SetCloseButtonShown(false);
    if (nextGameAnimationComponent) {
        nextGameAnimationComponent->Play(nextGameOutHoldAnimation);
    }
    if (nextGame) {
        nextGame->PlayOutHoldAnimation();
    }
}

// Arms the reveal but does not start it; SetupNextGameContentAnimation does that after the fade.
// Any earlier reveal is cancelled first. The hub's buttons are disabled from here until the reveal
// completes or the animations are cancelled.
void Elements::SetupNextGameAnimation() {
    if (nextGame) {
        nextGame->CancelContentInAnimation();
    }
    End(nextGameAnimationTweener, true, false);
    nextGameAnimationTweener = nullptr;
    if (nextGameAnimationComponent) {
        nextGameAnimationTweener = KRTEngineAnimationTweener::Create(nextGameAnimationComponent, nextGameInAnimation);
    }
    SetAllButtonsInteractable(false);
    if (nextGame) {
        nextGame->SetupContentInAnimation(NEXT_GAME_OPEN_DELAY_ANIM, Bind(this, &Elements::OnNextGameRevealCompleted));
        // The hub's own clip starts from this callback, which ties it to the footer's reveal.
        nextGame->AddContentInAnimationOnBegan(Bind(this, &Elements::OnNextGameRevealBegan));
    }
}

void Elements::OnNextGameRevealBegan() {
    if (nextGame) {
        nextGame->SetIsWaiting(false);
    }
    if (nextGameAnimationTweener) {
        nextGameAnimationTweener->Start();
    }
    WBNLeaguesManager::instance()->PlayAudio(LeaguesAudioType::OpponentsReadySound);
}

void Elements::OnNextGameRevealCompleted() {
    // Checked once the reveal is over, when the footer can cover the player's row. The tweener is
    // kept in a member so that a cancel can stop the scroll.
    if (leaderboard->IsPlayerCoveredByFooterPopUp()) {
        scrollAboveFooter = leaderboard->ScrollLeaderboardToTopOfFooter();
        scrollAboveFooter->Start();
    }
    SetCloseButtonShown(true);
    SetAllButtonsInteractable(true);
    WBNLeaguesManager::instance()->ShowLeaguesInfoPopupIfNeeded();
}

// Only arms the fade. Once started it waits 1.2 seconds and runs for 0.3, so the next step comes
// 1.5 seconds after the climb ends.
void Elements::SetupPointsDisappearGenericTweener() {
    End(pointsDisappearGenericTweener, false, true);
    pointsDisappearGenericTweener = KRTGenericTweener::Create(
        Bind(this,
             [this](float argFactor) {
                 const float alpha = 1 - argFactor;
                 for (const auto& bot : leaderboard->GetLeaderboardBots()) {
                     bot->SetMovementIconAlpha(alpha);
                     bot->SetPointsBadgeAlpha(alpha);
                     bot->SetPointsReceivedLabelAlpha(alpha);
                 }
                 // The player's movement icon is left out: unlike the bots' icons, it does not
                 // fade.
                 leaderboard->GetLeaderboardPlayer()->SetPointsBadgeAlpha(alpha);
                 leaderboard->GetLeaderboardPlayer()->SetPointsReceivedLabelAlpha(alpha);
             }),
        KRTTweenTiming{.duration = POINTS_DISAPPEAR_DURATION,
                       .delay = POINTS_DISAPPEAR_DELAY_ANIM,
                       .onComplete = Bind(this, &Elements::OnPointsDisappearGenericTweenerCompleted)});
}

void Elements::SetupPlayersPointsNumberLabelAnimation(int argPreviousPoints, int argCurrentPoints) {
    pointsNumberedLabelTweenerSequence->CancelSequence(false, true);
    pointsNumberedLabelTweenerSequence = KRTTweenSequencer::Create();
    const auto& player = leaderboard->GetLeaderboardPlayer();
    player->UpdatePlayerPointsNumberLabel(argPreviousPoints);
    const Ref<RectTransform>& label = player->GetPointsLabelRect();
    // Read once before the new hops are made, so that they all share one starting place.
    const Vector2 rest = label->anchoredPosition();
    const int direction = argCurrentPoints >= argPreviousPoints ? 1 : -1;
    for (int i = 0; i < std::abs(argCurrentPoints - argPreviousPoints); ++i) {
        const auto hop = KRTAnchoredPositionTweener::Create(
            rest, rest + Vector2(0, POINTS_NUMBER_LABEL_Y_TRAVEL_DISTANCE), label,
            KRTTweenTiming{.duration = POINTS_NUMBER_LABEL_Y_TRAVEL_DURATION,
                           .delay = POINTS_LANDING_TIME + POINTS_COUNT_INTERVAL * float(i),
                           .style = PlayStyle::PingPongOnce});
        hop->onTweenBegan += Bind(this, [this, argPreviousPoints, argCurrentPoints, direction, i] {
            leaderboard->GetLeaderboardPlayer()->UpdatePlayerPointsNumberLabel(argPreviousPoints + direction * (i + 1));
            PlayPlayerPointsReceivedSound(argPreviousPoints, argCurrentPoints, i);
        });
        pointsNumberedLabelTweenerSequence->AddTweener(hop);
    }
}

void Elements::PlayPlayersPointsNumberLabelAnimation() {
    pointsNumberedLabelTweenerSequence->StartSequence();
}

void Elements::PlayPlayerPointsReceivedSound(int argPreviousPoints, int argCurrentPoints, int argIndex) {
    WBNLeaguesManager::instance()->PlayAudioIndex(
        argCurrentPoints > argPreviousPoints ? LeaguesAudioType::GainPointsSounds : LeaguesAudioType::LosePointsSounds,
        argIndex, false);
}

// Hides the player's badge and movement icon until the travelling badge is due to land, then shows
// the badge, and the icon only if argHasMoved.
void Elements::SetupPointsBadgeImageAnimation(bool argHasMoved) {
    End(pointsBadgeAnimationTweener, true, false);
    const auto& player = leaderboard->GetLeaderboardPlayer();
    player->SetPointsBadgeAnimationClip();
    player->SetPointsBadgeActive(false);
    player->SetMovementIconActive(false);
    pointsBadgeAnimationTweener = KRTEngineAnimationTweener::Create(player->GetPointsBadgeAnimation(), nullptr,
                                                                    KRTTweenTiming{.delay = POINTS_LANDING_TIME});
    pointsBadgeAnimationTweener->onTweenBegan += Bind(this, [this, argHasMoved] {
        const auto& row = leaderboard->GetLeaderboardPlayer();
        row->SetPointsBadgeActive(true);
        row->SetMovementIconActive(argHasMoved);
    });
    // For a player who has promoted, the end of the badge image does not lead to the climb.
    // TriggerAnimateParticipantsNewRankPositions or SetupCurrentLayoutNextGameAnimation on the
    // controller can take the chain up again.
    if (!player->HasPromoted()) {
        pointsBadgeAnimationTweener->onTweenCompleted += Bind(this, &Elements::OnPointsBadgeImageAnimationComplete);
    }
}

void Elements::PlayPointsBadgeImageAnimation() {
    pointsBadgeAnimationTweener->Start();
}

// Slides the player's row up past the bots it overtook. From rank 5 to 2 the player moves for 3 *
// 0.4 = 1.2 seconds, while the bots now at 5, 4 and 3 each drop one place in 0.4 seconds, starting
// at 0, 0.4 and 0.8. Without a climb, or after a promotion, the rows jump to their places and the
// fade starts.
void Elements::AnimateParticipantsNewRankPositions() {
    if (!WBNLeaguesManager::instance()) {
        return;
    }
    const auto& player = leaderboard->GetLeaderboardPlayer();
    const int rank = player->GetRank();
    const int previous = player->GetPreviousRank();
    if (rank >= previous || player->HasPromoted()) {
        OnAnimateParticipantsNewRankPositionCompleted();
        ForceUpdateParticipantsNewRankPosition();
        return;
    }
    const float duration = float(previous - rank) * OUTRANK_PARTICIPANT_ANIM_DURATION;
    playerRankPositionTweenerSequence->CancelSequence(false, true);
    playerRankPositionTweenerSequence = KRTTweenSequencer::Create();
    playerRankPositionTweenerSequence->AddTweener(player->GetParticipantRankTransitionTweener(
        leaderboard->GetLeaderboardPlayerParticipantHeight(previous),
        leaderboard->GetLeaderboardPlayerParticipantHeight(rank), duration, 0, TweenEasing::IOSEaseInOut));
    player->transform().SetAsLastSibling();

    std::vector<Ref<WBNLeaguesHubLeaderboardLineItemView>> passed;
    for (const auto& bot : leaderboard->GetLeaderboardBots()) {
        if (bot->participant() && bot->sceneObject().activeSelf() && bot->ParticipantOutRanked(*player)) {
            passed.push_back(bot);
        }
    }
    // The player comes from below, so the bot with the largest rank is passed first.
    std::ranges::stable_sort(passed, std::greater(), &WBNLeaguesHubLeaderboardLineItemView::GetRank);
    for (size_t k = 0; k < passed.size(); ++k) {
        const int botRank = passed[k]->GetRank();
        // A bot now at rank 4 stood at 3 before it was passed, hence the start at botRank - 1. The
        // division by the size is reached only when passed has an entry.
        const auto move = passed[k]->GetParticipantRankTransitionTweener(
            leaderboard->GetLeaderboardPlayerParticipantHeight(botRank - 1),
            leaderboard->GetLeaderboardPlayerParticipantHeight(botRank), OUTRANK_PARTICIPANT_ANIM_DURATION,
            duration / float(passed.size()) * float(k), TweenEasing::Linear);
        move->onTweenBegan += Bind(this, [this, k] { PlayPlayerPassBotsSound(int(k)); });
        playerRankPositionTweenerSequence->AddTweener(move);
    }
    playerRankPositionTweenerSequence->onSequenceCompleted +=
        Bind(this, [this](bool, bool) { OnAnimateParticipantsNewRankPositionCompleted(); });
    playerRankPositionTweenerSequence->StartSequence();
}

void Elements::PlayPlayerPassBotsSound(int argIndex) {
    WBNLeaguesManager::instance()->PlayAudioIndex(LeaguesAudioType::PlayerPassSounds, argIndex, true);
}

void Elements::OnAnimateParticipantsNewRankPositionCompleted() {
    // Reached with or without a climb. The checks keep a fade that is running or done from being
    // started again.
    if (pointsDisappearGenericTweener && !pointsDisappearGenericTweener->tweenRunning() &&
        !pointsDisappearGenericTweener->tweenCompleted()) {
        pointsDisappearGenericTweener->Start();
    }
}

void Elements::ForceUpdateParticipantsNewRankPosition() {
    leaderboard->PositionLeaderboardParticipants();
}

void Elements::OnPointsDisappearGenericTweenerCompleted() {
    const auto manager = WBNLeaguesManager::instance();
    if (!manager) {
        return;
    }
    // The chain forks here. A player due for promotion gets the popup after another 0.75 seconds,
    // and the next game is not revealed from this point; otherwise the reveal starts now.
    if (manager->GetHumanPlayerParticipantData()->ShouldPromote()) {
        KRTCountdownTimer::StartNew(PROMOTED_FLOW_DELAY, Bind(this, [] {
                                        if (const auto leagues = WBNLeaguesManager::instance()) {
                                            leagues->UpdateLeaguesPromotionDataAndDisplayPopup();
                                        }
                                    }));
    } else {
        SetupNextGameContentAnimation();
    }
}

void Elements::SetupNextGameContentAnimation() {
    if (nextGame) {
        nextGame->StartContentInAnimation();
    }
}

void Elements::SetCloseButtonShown(bool argShown) {
    buttonClose->sceneObject().SetActive(argShown);
}

// Stops the chain wherever it stands and undoes its locks, since the callbacks that would have
// returned the buttons and ended the waiting state may no longer come. It does not place the rows;
// HandleLayoutChanged does that afterwards.
void Elements::CancelAllLeaderboardHubAnimations() {
    CancelAllSequences();
    CancelAllTweeners();
    SetCloseButtonShown(true);
    SetAllButtonsInteractable(true);
    if (nextGame) {
        nextGame->SetIsWaiting(false);
    }
}

void Elements::CancelAllSequences() {
    CancelPointsNumberedLabelTweenerSequence();
    CancelPointsDisappearGenericTweener();
    CancelPlayerRankPositionTweenerSequence();
}

void Elements::CancelAllTweeners() {
    CancelPointsBadgeAnimationTweener();
    CancelNextGameAnimationTweener();
    if (nextGame) {
        nextGame->CancelContentInAnimation();
    }
    CancelScrollAboveFooterGenericTweener();
}

void Elements::CancelPointsNumberedLabelTweenerSequence() {
    // Needs no null check: the constructor creates this sequence, and it is only replaced by a new
    // one.
    pointsNumberedLabelTweenerSequence->CancelSequence(false, true);
}

void Elements::CancelPointsBadgeAnimationTweener() {
    // Goes to the end but asks for no completion, so that a cancel does not set off the climb.
    End(pointsBadgeAnimationTweener, true, false);
}

void Elements::CancelNextGameAnimationTweener() {
    End(nextGameAnimationTweener, true, false);
}

void Elements::CancelPointsDisappearGenericTweener() {
    End(pointsDisappearGenericTweener, false, true);
}

void Elements::CancelPlayerRankPositionTweenerSequence() {
    playerRankPositionTweenerSequence->CancelSequence(false, true);
}

void Elements::CancelScrollAboveFooterGenericTweener() {
    End(scrollAboveFooter, false, true);
}
