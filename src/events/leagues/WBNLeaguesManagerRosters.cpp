/*
 * Fills a tier's roster and moves bots between it and two pools: those the player left behind and
 * those who moved up first. A promotion builds a whole new roster, while the daily update
 * simulates bot games, after which bots that earned it leave and others enter from below. Bots are
 * told apart by the address of their definition. The roster's order is read as rank order, so the
 * ranking is refreshed before code that relies on it.
 */
#include <cmath>

#include "core/collections/ListExtensions.h"
#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "core/time/KRTUtilDates.h"
#include "events/leagues/WBNLeaguesManager.h"

namespace {

using Manager = WBNLeaguesManager;
using Definitions = Manager::Definitions;

constexpr int NUM_PROMOTED_BOTS_ADDED = 4;
constexpr int NUM_PROMOTED_BOTS_ADDED_IN_TOP_TIER = 8;
/// In the top tier the bots rest unless the player ranks this high.
constexpr int TOP_TIER_CHASED_RANK = 3;

// These remove up to so many bots from one end of a pool, and give them from the back to the front.

Definitions TakeLast(Definitions& argPool, int argCount) {
    // Turns a negative count, which means that no place is left, into zero. From A, B, C, D a
    // count of 2 gives D, C here, and B, A in TakeFirst.
    const int count = std::clamp(argCount, 0, int(argPool.size()));
    Definitions taken(argPool.rbegin(), argPool.rbegin() + count);
    argPool.erase(argPool.end() - count, argPool.end());
    return taken;
}

Definitions TakeFirst(Definitions& argPool, int argCount) {
    const int count = std::clamp(argCount, 0, int(argPool.size()));
    Definitions taken(argPool.rend() - count, argPool.rend());
    argPool.erase(argPool.begin(), argPool.begin() + count);
    return taken;
}

}  // namespace

Manager::Participant Manager::CreateBot(const WBNLeaguesParticipantDefinition& argDefinition) {
    auto bot = std::make_shared<WBNLeaguesParticipantData>();
    bot->SetParticipantDefinition(argDefinition);
    return bot;
}

bool Manager::IsInNextGame(const Participant& argParticipant) const {
    return std::ranges::count(activeLeaguesPlayers, argParticipant->uniqueId, &WBNLeaguesParticipantData::uniqueId) > 0;
}

Definitions Manager::GetUnseenBots() const {
    Definitions unseen;
    for (const auto& bot : leaguesConfiguration->participantDefinitions) {
        if (!ListExtensions::Contains(botsSeenByPlayer, &bot) &&
            !ListExtensions::Contains(botsPromotedSeenByPlayer, &bot) &&
            std::ranges::count(roster(), &bot, &WBNLeaguesParticipantData::GetParticipantDefinition) == 0) {
            unseen.push_back(&bot);
        }
    }
    ListExtensions::Shuffle(unseen);
    return unseen;
}

// Walks up from the lowest rank, so the best-ranked bots end at the back of the pool, where
// TakeLast starts. Bots moving up with the player are not left behind.
void Manager::AddSeenBots(const Participants& argRoster) {
    for (const Participant& participant : argRoster | std::views::reverse) {
        const auto* bot = participant->GetParticipantDefinition();
        if (bot && !participant->isPromoting && !ListExtensions::Contains(botsSeenByPlayer, bot)) {
            botsSeenByPlayer.push_back(bot);
        }
    }
}

void Manager::GenerateNewActiveParticipantsForTierPromotion() {
    humanPlayerParticipantData->isPromoting = !IsAtMinLeagueTier();
    // Listed before any pool is drawn on: a bot taken from a pool but not yet in the roster would
    // pass as unseen and could be placed twice.
    const Definitions unseen = GetUnseenBots();
    Participants movingUp;
    for (const Participant& participant : roster()) {
        if (!participant->isHumanPlayer) {
            participant->isPromoting = participant->currentPoints >= GetPreviousPointsToCompleteTier();
            if (participant->isPromoting) {
                movingUp.push_back(participant);
            }
        }
    }
    UpdateRanking();
    AddSeenBots(roster());

    sortedParticipantsInTier = GetNewOrderedLeaguesParticipants(movingUp, unseen);
    const std::vector<int> points = GetPointDistributionForCurrentTier();
    // The points rise with the index, so members added later tend to start higher. The player and
    // the bots moving up keep what they have earned.
    for (size_t i = 0; i < roster().size(); ++i) {
        if (!roster()[i]->isHumanPlayer && !roster()[i]->isPromoting) {
            roster()[i]->SetPoints(points[i]);
        }
    }
    UpdateRanking();
    UpdatePreviousRanks();
    activeLeaguesPlayers = GetNewActiveLeaguesPlayers();
}

Manager::Participants Manager::GetNewOrderedLeaguesParticipants(const Participants& argMovingUp,
                                                                const Definitions& argUnseen) {
    const auto& specials = GetCurrentLeagueTier().specialBotDefinitions;
    Participants members = argMovingUp;
    members.insert(members.begin(), humanPlayerParticipantData);
    const auto add = [&](const Definitions& argBots) {
        for (const auto* bot : argBots) {
            members.push_back(CreateBot(*bot));
        }
    };
    const auto room = [&] { return numParticipantsInTier() - int(members.size()) - int(specials.size()); };

    // Old rivals get a few places, and any that new faces cannot fill.
    const int placesForRivals = IsAtMaxLeagueTier() ? NUM_PROMOTED_BOTS_ADDED_IN_TOP_TIER : NUM_PROMOTED_BOTS_ADDED;
    // In a tier of 10 without specials, one bot moving up leaves room for 8. With 30 unseen bots
    // that gives max(4 - 1, 8 - 30) = 3 rivals, then 5 new faces; with 2 unseen it gives max(3, 6)
    // = 6 rivals, then 2 new faces.
    add(TakeLast(botsPromotedSeenByPlayer,
                 std::max(placesForRivals - int(argMovingUp.size()), room() - int(argUnseen.size()))));
    add(ListExtensions::GetSubRange(argUnseen, 0, room()));
    add(TakeFirst(botsSeenByPlayer, room()));
    for (const auto& special : specials) {
        members.push_back(CreateBot(special));
    }
    // Drops from the back, so special bots go first and the player stays. The caller indexes a
    // points list of exactly the tier's size, which the roster must not outgrow.
    while (std::ssize(members) > numParticipantsInTier()) {
        KRTLogger::LogError(
            "Generation of leagues participants resulted in extraneous players. Could be due to improperly calling the "
            "method.");
        members.pop_back();
    }
    return members;
}

std::vector<int> Manager::GetPointDistributionForCurrentTier() const {
    const int start = GetPreviousPointsToCompleteTier();
    // Both figures are totals over the whole ladder. From 100 to 200 with 10 places the step is 10
    // and the spread 5, so index 3 gets 125 to 135.
    const float step = float(GetRequiredProgressForNextTier() - start) / float(numParticipantsInTier());
    const float spread = std::ceil(step * POINTS_VARIANCE_RATIO);
    std::vector<int> points{start};
    for (int i = 1; i < numParticipantsInTier(); ++i) {
        points.push_back(std::max(0, int(std::floor(step * float(i) + float(start) + RandomRange(-spread, spread)))));
    }
    return points;
}

void Manager::AddBotsToLeaguesParticipantsUntilFull() {
    const auto addFromBelow = [&](const Definitions& argBots) {
        for (const auto* definition : argBots) {
            const Participant bot = CreateBot(*definition);
            // One below the last rank, such as 11 in a tier of 10, so the newcomer counts as
            // climbing in from outside.
            bot->previousRankInTier = numParticipantsInTier() + 1;
            bot->SetPoints(GetPreviousPointsToCompleteTier());
            sortedParticipantsInTier.push_back(bot);
        }
    };
    // Each call counts the free places anew, so a later source only fills what the earlier ones
    // could not. If all run out, the roster stays short.
    addFromBelow(TakeLast(botsSeenByPlayer, numFreePlaces()));
    addFromBelow(ListExtensions::GetSubRange(GetUnseenBots(), 0, numFreePlaces()));
    addFromBelow(TakeFirst(botsPromotedSeenByPlayer, numFreePlaces()));
    UpdateRanking();
}

void Manager::UpdateShouldPromoteBots() {
    // Goes backwards so that an erase does not shift entries still to be visited, and so that the
    // best-ranked leaver ends up last in the pool.
    for (int i = int(roster().size()) - 1; i >= 0; --i) {
        if (!roster()[i]->isHumanPlayer && ShouldPromoteParticipant(*roster()[i])) {
            botsPromotedSeenByPlayer.push_back(roster()[i]->GetParticipantDefinition());
            sortedParticipantsInTier.erase(sortedParticipantsInTier.begin() + i);
        }
    }
}

void Manager::PromoteBots() {
    UpdateShouldPromoteBots();
    AddBotsToLeaguesParticipantsUntilFull();
}

void Manager::MarkBotUpdateAsHavingHappenedToday() {
    lastDailyBotProgressDateTime = KRTDateTime::Today();
}

void Manager::UpdateDailyBotProgressIfNeeded() {
    if (KRTDateTime::Today() == lastDailyBotProgressDateTime.date() || numGamesPlayedSinceLastDailyBotProgression < 1) {
        return;
    }
    const Tier& current = GetCurrentLeagueTier();
    const int earned = int(current.botDailyProgressionGamesModifier) * numGamesPlayedSinceLastDailyBotProgression;
    // With a modifier of 2, 3 games played and a maximum of 5, the bots play 5 games. A product
    // below 1 still gives one.
    const int games = earned < 1 ? 1 : std::min(earned, current.botDailyProgressionGamesMax);
    // In the top tier the bots only chase a player near the top, and rest once one of them has passed.
    const auto isChased = [&] {
        return !IsAtMaxLeagueTier() || humanPlayerParticipantData->currentRankInTier <= TOP_TIER_CHASED_RANK;
    };
    // The player's rank is tested afresh before each game, since a simulated game ends in
    // UpdateRanking by way of PromoteBots.
    for (int game = 0; game < games && isChased(); ++game) {
        SimulateDailyBotProgressGame();
    }
    UpdateRanking();
    CheckForWeeklyGrandMasterTierBotReplacement();
    MarkBotUpdateAsHavingHappenedToday();
    numGamesPlayedSinceLastDailyBotProgression = 0;
}

void Manager::SimulateDailyBotProgressGame() {
    Participants bots = roster();
    std::erase_if(bots, [&](const Participant& argOne) { return argOne->isHumanPlayer || IsInNextGame(argOne); });
    ListExtensions::Shuffle(bots);
    // The shuffled order serves as the finishing order, so the winner is random.
    AssignPointsToRankedParticipants(ListExtensions::GetSubRange(bots, 0, numPlayersPerGame()));
    PromoteBots();
}

void Manager::ScheduleWeeklyGrandMasterBotReplacement() {
    // A default date means that none is set. A pending one is kept, so repeated calls do not push
    // it back.
    if (scheduledWeeklyGrandMasterBotReplacementDateTime == DateTime()) {
        scheduledWeeklyGrandMasterBotReplacementDateTime =
            KRTUtil::FindNextDayAfterDate(KRTDateTime::Today(), DayOfWeek::Sunday);
    }
}

void Manager::CheckForWeeklyGrandMasterTierBotReplacement() {
    // Needs a roster that is not empty. If the lowest is the player or is in the next game, the
    // date stays due and a later daily update tries again.
    const Participant& lowest = roster().back();
    if (!IsAtMaxLeagueTier() || lowest->isHumanPlayer || IsInNextGame(lowest) ||
        KRTDateTime::Today() < scheduledWeeklyGrandMasterBotReplacementDateTime.date()) {
        return;
    }
    Definitions unseen = GetUnseenBots();
    for (Definitions* pool : {&unseen, &botsPromotedSeenByPlayer, &botsSeenByPlayer}) {
        if (!pool->empty()) {
            const auto* identity = ListExtensions::Pop(*pool);
            // Added only after the draw, so the bot cannot be replaced by itself. The participant
            // object stays in the roster and takes on the new definition.
            botsSeenByPlayer.insert(botsSeenByPlayer.begin(), lowest->GetParticipantDefinition());
            lowest->SetParticipantDefinition(*identity);
            scheduledWeeklyGrandMasterBotReplacementDateTime = {};
            ScheduleWeeklyGrandMasterBotReplacement();
            return;
        }
    }
}
