/*
 * Runs the leagues: it scores finished games, ranks the roster, picks the opponents for the next
 * game and moves the player up through the tiers. A result first stores the old points and ranks
 * as the previous ones, then adds the new points and sorts again, so the hub can show the
 * difference. After a game new opponents are drawn at once, unless the player is due for
 * promotion; in that case the promotion does it once the new tier's roster exists. Restore links,
 * sounds and analytics events are handled here too.
 */
#include "events/leagues/WBNLeaguesManager.h"

#include <numeric>

#include "core/collections/ListExtensions.h"
#include "core/logging/KRTLogger.h"
#include "events/WBNRestoreLink.h"
#include "events/leagues/WBNLeaguesAnalyticsEvents.h"
#include "events/leagues/WBNLeaguesPrefabDefinitions.h"
#include "events/leagues/WBNLeaguesUIManager.h"
#include "platform/base/Parse.h"
#include "services/analytics/KRTAnalyticsManager.h"

namespace {

using Manager = WBNLeaguesManager;

// Tiers count from 0, so tiers 0 to 3 prefer opponents near the player's rank, and from tier 4 on
// every bot is equally suitable.
constexpr int LAST_TIER_WITH_IDEAL_RANKS = 3;

// Holds a restore link that arrives before the manager is initialized. A later link replaces an
// earlier one.
Static<std::optional<WBNRestoreLink>> pendingRestore;

}  // namespace

Manager::WBNLeaguesManager() : uiManager(std::make_shared<WBNLeaguesUIManager>(*this)) {}

void Manager::Fields(FieldVisitor& argField) {
    argField("leaguesConfiguration", leaguesConfiguration);
    // Audio hooks are optional, so they are fetched through GetAudioHooks, which logs their
    // absence.
    argField("leaguesAudioHooks", leaguesAudioHooks, Optional);
    argField("leaguesPrefabDefs", leaguesPrefabDefs, Optional);
    argField("shouldAutoShowLeaguesInfoPopup", shouldAutoShowLeaguesInfoPopup);
}

// When leagues are disabled this returns early and the manager stays uninitialized, so a restore
// link remains parked.
void Manager::DoFirstUpdate() {
    if (!IsLeaguesEnabled()) {
        return;
    }
    // Comes before the restore, because a restore that reaches the top tier refreshes the hub.
    uiManager->InitUI();
    // The exchange empties the parked link as it is read, so it is applied once only.
    if (const auto link = std::exchange(*pendingRestore, std::nullopt)) {
        AttemptLeaguesRestoreFromUrl(link->code, link->hash);
    }
    hasBeenInitialized = true;
}

Manager::Participants Manager::GetActiveOpponentParticipants() const {
    Participants opponents = activeLeaguesPlayers;
    // Works on a copy and removes the player by pointer, leaving the active list untouched.
    std::erase(opponents, humanPlayerParticipantData);
    return opponents;
}

// Seat i in argPlayers and entry i of the active participants are the same player, so it sorts the
// indices and then maps them to participants. Using the shorter length keeps every index valid in
// both lists.
Manager::Participants Manager::GetRankedLeaguesPlayersByTotalScores(Players argPlayers) const {
    std::vector<size_t> order(std::min(argPlayers.size(), activeLeaguesPlayers.size()));
    std::iota(order.begin(), order.end(), 0);
    const int64_t direction = leaguesConfiguration->doesLowestScoreWin ? 1 : -1;
    std::ranges::stable_sort(order, {}, [&](size_t argIndex) {
        // Sorts by score in the winning direction, and on equal scores puts the human first, since
        // false sorts before true. If the highest wins and the seats score 90 (human), 120 and 90,
        // the order is seat 1, 0, 2. Bots that tie keep their seat order.
        return std::pair(direction * argPlayers[argIndex]->GetTotalScore(), !argPlayers[argIndex]->IsHumanPlayer());
    });
    Participants ranked;
    for (const size_t index : order) {
        ranked.push_back(activeLeaguesPlayers[index]);
    }
    return ranked;
}

int Manager::GetPlacementByPlayerFromRankedLeaguesPlayers(const Participant& argPlayer,
                                                          const Participants& argRanked) const {
    return ListExtensions::IndexOf(argRanked, argPlayer);
}

// Placements count from 0 for the winner. One outside the configured list is logged and earns
// nothing, so a table shorter than the game doesn't cause a bad read.
int Manager::GetPointsForGameResultPlacement(int argPlacement) const {
    const std::vector<int>& points = leaguesConfiguration->pointsForGamePlacement;
    if (argPlacement < 0 || argPlacement >= std::ssize(points)) {
        KRTLogger::LogError(
            "Placement exceeds number of placements set by game points. It is likely that you need to override the "
            "placement settings.");
        return 0;
    }
    return points[argPlacement];
}

int Manager::GetPlayerIndex(const WBNILeaguesPlayer& argPlayer, Players argPlayers) {
    // Compares addresses, so the player must be the very object in the list and not a copy.
    return ListExtensions::IndexOf(argPlayers, &argPlayer);
}

// Finds the points a result is worth without awarding them: from player to seat, from seat to
// participant, and from placement to points.
int Manager::GetPointsForPlayer(const WBNILeaguesPlayer& argPlayer, Players argPlayers) const {
    const Participant participant = GetActiveLeaguesPlayer(GetPlayerIndex(argPlayer, argPlayers));
    return GetPointsForGameResultPlacement(
        GetPlacementByPlayerFromRankedLeaguesPlayers(participant, GetRankedLeaguesPlayersByTotalScores(argPlayers)));
}

void Manager::AssignPointsToRankedParticipants(const Participants& argRanked) {
    for (const Participant& participant : argRanked) {
        const int points =
            GetPointsForGameResultPlacement(GetPlacementByPlayerFromRankedLeaguesPlayers(participant, argRanked));
        // The total can't fall below zero, but the points received are stored in full: with 10
        // points and a result of -25 the total is 0 and the row still shows -25.
        participant->currentPoints = std::max(0, participant->currentPoints + points);
        participant->pointsReceivedInLastGame = points;
        if (participant->isHumanPlayer) {
            // Must follow the new total, from which the highest rating is taken.
            UpdateHumanPlayerHighestRatingIfNeeded();
        }
    }
}

void Manager::UpdateLeaguesPointsForGameResult(Players argPlayers) {
    // Has to come before the points are assigned, or the old totals would be lost. It also resets
    // the points received, so participants who sat out the game show none.
    RefreshPointsAndRanks();
    AssignPointsToRankedParticipants(GetRankedLeaguesPlayersByTotalScores(argPlayers));
    UpdateRanking();
}

void Manager::OnLeaguesGameCompleted() {
    // A default date means no daily bot update has been recorded yet; the first completed game
    // then counts as today's.
    if (lastDailyBotProgressDateTime == DateTime()) {
        MarkBotUpdateAsHavingHappenedToday();
    }
    // A player due for promotion is about to leave this roster, so bots and opponents are left to
    // UpdateLeaguesPromotionParticipantLogic.
    if (!ShouldPromoteParticipant(*humanPlayerParticipantData)) {
        PromoteBots();
        SetActivePlayers(GetNewActiveLeaguesPlayers());
    }
    ++numGamesPlayedSinceLastDailyBotProgression;
}

void Manager::OnEndGameFlowFinishedForLeaguesDeal() {
    uiManager->ShowLeaguesHubUI(true);
    uiManager->SetupLeaguesHubUIAnimation();
    PlayAudio(LeaguesAudioType::NextButtonPressed);
}

void Manager::ShowLeaguesInfoPopupIfNeeded() {
    // Clears the flag while reading it, so later calls don't show the popup again.
    if (std::exchange(autoShowLeaguesInfoPopup, false)) {
        uiManager->ShowLeaguesInfoPopup();
    }
}

bool Manager::IsIdealPlayerForNextGame(const WBNLeaguesParticipantData& argBot) const {
    // Negative for a bot ranked better than the player: a bot at 3 and a player at 5 give -2. Both
    // ends of each band count as ideal.
    const int distance = argBot.currentRankInTier - humanPlayerParticipantData->currentRankInTier;
    return humanPlayerCurrentLeagueTier > LAST_TIER_WITH_IDEAL_RANKS ||
           (distance >= IDEAL_RANK_ABOVE_MIN && distance <= IDEAL_RANK_ABOVE_MAX) ||
           (distance >= IDEAL_RANK_BELOW_MIN && distance <= IDEAL_RANK_BELOW_MAX);
}

Manager::Participants Manager::GetNewActiveLeaguesPlayers() const {
    Participants ideal, others;
    for (const Participant& participant : roster()) {
        if (!participant->isHumanPlayer) {
            (IsIdealPlayerForNextGame(*participant) ? ideal : others).push_back(participant);
        }
    }
    Participants slots{humanPlayerParticipantData};
    // The player takes the first slot and the resize adds empty ones, which AssignLeaguesPlayers
    // recognises as free.
    slots.resize(numPlayersPerGame());
    // Bots near the player's rank come first; the others only fill slots that remain.
    AssignLeaguesPlayers(slots, {ideal, others}, {});
    return slots;
}

// Takes the lists by value, so shuffling doesn't disturb the caller's order. Each list is random
// within itself, but an earlier list is used up before a later one is tried.
void Manager::AssignLeaguesPlayers(Participants& argSlots, std::vector<Participants> argPriorityLists,
                                   const Participants& argInvalidatedPlayers) const {
    for (Participants& list : argPriorityLists) {
        ListExtensions::Shuffle(list);
        for (const Participant& candidate : list) {
            const auto slot = std::ranges::find(argSlots, Participant());
            if (slot != argSlots.end() && !ListExtensions::Contains(argInvalidatedPlayers, candidate)) {
                *slot = candidate;
            }
        }
    }
    // Slots that couldn't be filled are removed, so the game may get fewer players but no empty
    // entry.
    if (std::erase(argSlots, nullptr) > 0) {
        KRTLogger::LogError("Ran out of players while assigning the new leagues game.");
    }
}

bool Manager::ShouldPromoteParticipant(const WBNLeaguesParticipantData& argParticipant) const {
    // Reaching the requirement exactly is enough, and in the top tier nobody is promoted.
    return !IsAtMaxLeagueTier() && argParticipant.currentPoints >= GetRequiredProgressForNextTier();
}

void Manager::PromoteLeaguesTier() {
    // The requirement is tested again after each step, so enough points can carry the player up
    // several tiers. The loop ends at the top tier at the latest.
    while (ShouldPromoteParticipant(*humanPlayerParticipantData)) {
        ++humanPlayerCurrentLeagueTier;
    }
    // Comes after the loop, so a roster is generated only for the tier finally reached.
    GenerateNewActiveParticipantsForTierPromotion();
    if (IsAtMaxLeagueTier()) {
        uiManager->RefreshHubUI(false, false);
        ScheduleWeeklyGrandMasterBotReplacement();
    }
    LogPromoteLeaguesTier();
}

void Manager::UpdateLeaguesPromotionParticipantLogic() {
    // The order matters: the new tier's participants must exist before bots are promoted and
    // opponents drawn from them.
    PromoteLeaguesTier();
    PromoteBots();
    SetActivePlayers(GetNewActiveLeaguesPlayers());
}

void Manager::UpdateLeaguesPromotionDataAndDisplayPopup() {
    UpdateLeaguesPromotionParticipantLogic();
    uiManager->ShowLeaguesPromotedPopup();
    PlayAudio(LeaguesAudioType::NewTierPopupSound);
}

// Catches up on a promotion that was earned but not carried out. It waits while a league game is
// active, because promoting replaces the active players.
void Manager::CheckForMissedPromotionFlow() {
    if (humanPlayerParticipantData && humanPlayerParticipantData->ShouldPromote() && !IsLeaguesGameActive()) {
        UpdateLeaguesPromotionDataAndDisplayPopup();
    }
}

// While the promotion flag is set, this still gives the tier the player came from, so a display
// can start there. RefreshIsPromoting ends that.
const Manager::Tier& Manager::GetLastSeenLeagueTier() const {
    return humanPlayerParticipantData->isPromoting ? GetPreviousLeagueTier() : GetCurrentLeagueTier();
}

int Manager::GetPointsRequiredToReachTier(int argTier) const {
    if (argTier > numTiers()) {
        KRTLogger::LogErrorFormat("Requesting a tier that does not exist: {0}.", argTier);
    }
    // A tier is reached by completing the one before it, so tier 3 needs the completion points of
    // tier 2 and tier 0 needs none. A number above the count is logged and then treated as the
    // count.
    return argTier <= 0 ? 0 : tier(std::min(argTier, numTiers()) - 1).pointsToCompleteTier;
}

float Manager::GetPercentageProgressForNextTier() const {
    const int required = GetRequiredProgressForNextTier();
    // A fraction from 0 to 1: 150 points of 200 give 0.75, and more than 200 give 1. A requirement
    // of zero or less gives 0 and avoids the division.
    return required <= 0 ? 0 : float(std::clamp(GetPlayerCurrentPoints(), 0, required)) / float(required);
}

std::string Manager::GetProgressForNextTierFormattedText() const {
    return IsAtMaxLeagueTier() ? leaguesConfiguration->hubNextTierFinalTierText.Get()
                               : Format(leaguesConfiguration->hubNextTierRequiredPointsText.Get(),
                                        ToText(GetRequiredProgressForNextTier(), "N0"));
}

void Manager::UpdateHumanPlayerHighestRatingIfNeeded() {
    humanPlayerHighestRatingEarned = std::max(humanPlayerHighestRatingEarned, GetPlayerCurrentPoints());
}

std::string Manager::GetPlayerHighestEarnedTierName() const {
    for (int i = 0; i < numTiers(); ++i) {
        // Takes the first tier the best rating hasn't completed. If the first tier completes at
        // 100, a rating of 99 names it and 100 names the second. The top tier matches whatever the
        // rating.
        if (IsTierMaxLeague(i) || tier(i).pointsToCompleteTier > humanPlayerHighestRatingEarned) {
            return tier(i).tierTitle.Get();
        }
    }
    KRTLogger::LogError("Unable to find tier name for this rating!");
    return {};
}

Manager::Participant Manager::GetActiveLeaguesPlayer(int argIndex) const {
    return ListExtensions::GetIndexOrDefault(activeLeaguesPlayers, argIndex);
}

// The general list is searched before the tiers' special bots, so it wins if an id is in both. The
// pointer refers into the configuration and is null when nothing matches.
const WBNLeaguesParticipantDefinition* Manager::FindParticipantDefinitionFromConfig(int argId) const {
    const auto findIn = [&](const std::vector<WBNLeaguesParticipantDefinition>& argList) {
        const auto found = std::ranges::find(argList, argId, &WBNLeaguesParticipantDefinition::uniqueId);
        return found == argList.end() ? nullptr : &*found;
    };
    const auto* definition = findIn(leaguesConfiguration->participantDefinitions);
    for (int i = 0; !definition && i < numTiers(); ++i) {
        definition = findIn(tier(i).specialBotDefinitions);
    }
    return definition;
}

void Manager::UpdateRanking() {
    // The stable sort keeps participants who compare equal in their existing order, so they don't
    // swap places between updates.
    std::ranges::stable_sort(sortedParticipantsInTier, [](const Participant& argA, const Participant& argB) {
        return WBNLeaguesParticipantData::ComparisonCurrentPoints(*argA, *argB) < 0;
    });
    for (int rank = 0; const Participant& participant : roster()) {
        // Ranks start at 1 and each participant gets a different one, even on equal points.
        participant->currentRankInTier = ++rank;
    }
}

void Manager::UpdatePreviousPoints() {
    for (const Participant& participant : roster()) {
        participant->previousPoints = participant->currentPoints;
        participant->pointsReceivedInLastGame = 0;
    }
}

void Manager::UpdatePreviousRanks() {
    for (const Participant& participant : roster()) {
        participant->previousRankInTier = participant->currentRankInTier;
    }
}

// Makes the current standings the baseline for the next comparison. Call it before points change;
// calling it afterwards would make every movement vanish.
void Manager::RefreshPointsAndRanks() {
    UpdatePreviousPoints();
    UpdatePreviousRanks();
}

void Manager::RefreshIsPromoting() {
    for (const Participant& participant : roster()) {
        participant->isPromoting = false;
    }
}

// Applies the link at once if the manager is initialized, and otherwise parks it for
// DoFirstUpdate. A URL that yields no link changes nothing.
void Manager::AttemptRestoreFromUrl(const std::string& argLaunchUrl) {
    const auto link = WBNRestoreLink::FromUrl(argLaunchUrl, "lrst", "lrsth");
    if (link && instance() && instance()->hasBeenInitialized) {
        instance()->AttemptLeaguesRestoreFromUrl(link->code, link->hash);
    } else if (link) {
        *pendingRestore = link;
    }
}

void Manager::AttemptLeaguesRestoreFromUrl(const std::string& argTierText, const std::string& argHash) {
    // Text that isn't a number becomes -1, which the range check further down rejects.
    const int restoredTier = ParseInt(argTierText).value_or(-1);
    if (!WBNRestoreLink{argTierText, argHash}.IsSignedWith(LEAGUES_RESTORE_MD5_SALT)) {
        KRTLogger::LogErrorFormat(
            "Leagues restore hash code does not match. Leagues restore tier = {0}, restore hash = {1}.", argTierText,
            argHash);
    } else if (!IsLeaguesAvailable()) {
        KRTLogger::LogError("Leagues is not available.");
    } else if (IsAtMaxLeagueTier()) {
        KRTLogger::LogError("Skipping Leagues Restore: user is already at the max league tier.");
    } else if (restoredTier < 0 || restoredTier >= numTiers()) {
        KRTLogger::LogErrorFormat("Skipping Leagues Restore: Tier restore index invalid. Restore tier = {0}.",
                                  restoredTier);
    } else if (restoredTier > humanPlayerCurrentLeagueTier) {
        // Empties the old tier's roster and the lists of bots seen, so the restored tier starts
        // afresh. The player's own data is held separately and survives.
        sortedParticipantsInTier.clear();
        botsSeenByPlayer.clear();
        botsPromotedSeenByPlayer.clear();
        // Gives the points needed to enter the restored tier, and the promotion loop then climbs
        // to it from the current one.
        humanPlayerParticipantData->SetPoints(GetPointsRequiredToReachTier(restoredTier));
        PromoteLeaguesTier();
        UpdateRanking();
        // Run after the ranking so that previous and current ranks agree and the restore doesn't
        // appear as movement on the leaderboard.
        RefreshPointsAndRanks();
        RefreshIsPromoting();
        autoShowLeaguesInfoPopup = false;
        willDisableNextAdDueToRestore = true;
    }
}

const WBNLeaguesAudioHooks* Manager::GetAudioHooks() const {
    if (!leaguesAudioHooks) {
        KRTLogger::LogError("Leagues | Audio hooks are not defined.");
    }
    return leaguesAudioHooks.get();
}

void Manager::PlayAudio(LeaguesAudioType argType) const {
    if (!GetAudioHooks()) {
        return;
    }
    if (const auto* hook = leaguesAudioHooks->GetHook(argType)) {
        hook->Play();
    } else {
        KRTLogger::LogError("Leagues | Audio hook undefined.");
    }
}

// An index beyond the array plays nothing, or the last sound if asked to repeat it: with three
// hooks, index 5 then plays the third. This suits a rising series of sounds longer than the array.
void Manager::PlayAudioIndex(LeaguesAudioType argType, int argIndex, bool argRepeatLastElement) const {
    if (argIndex < 0 || !GetAudioHooks()) {
        return;
    }
    const auto* hooks = leaguesAudioHooks->GetHookArray(argType);
    if (!hooks) {
        KRTLogger::LogError("Leagues | Audio hook array undefined.");
    } else if (argIndex < std::ssize(*hooks)) {
        (*hooks)[argIndex].Play();
    } else if (argRepeatLastElement && !hooks->empty()) {
        hooks->back().Play();
    }
}

void Manager::PopulateTreasureDataParameters(JsonObject& argParams) const {
    // The keys are sent exactly as spelled here, so changing one changes the name under which the
    // value is reported.
    argParams["parameter_leaguetier"] = humanPlayerCurrentLeagueTier;
    argParams["parameter_competetivepoints"] = GetPlayerCurrentPoints();
    argParams["parameter_leagueposition"] = humanPlayerParticipantData->currentRankInTier;
}

// Like the four methods after it, this sends one event type and passes no values of its own.
void Manager::LogLeaguesHubUIShown() {
    KRTAnalyticsManager::Log<WBNLeaguesAnalyticsEvents::WBNLeaguesHubShowEvent>();
}

void Manager::LogLeaguesFTUEShown() {
    KRTAnalyticsManager::Log<WBNLeaguesAnalyticsEvents::WBNLeaguesFTUEShowEvent>();
}

void Manager::LogLeaguesPromoted() {
    KRTAnalyticsManager::Log<WBNLeaguesAnalyticsEvents::WBNLeaguesLevelUpShownEvent>();
}

void Manager::LogDismissLeaguesPromotedPopup() {
    KRTAnalyticsManager::Log<WBNLeaguesAnalyticsEvents::WBNLeaguesLevelUpClickEvent>();
}

// PromoteLeaguesTier calls this at its end, so the event is sent after the tier has changed, and
// once even when several tiers were climbed.
void Manager::LogPromoteLeaguesTier() {
    KRTAnalyticsManager::Log<WBNLeaguesAnalyticsEvents::WBNLeaguesAdvanceEvent>();
}
