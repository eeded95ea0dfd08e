/*
 * Writes the leagues' state to a key-value store and rebuilds it from there. Loading reads the
 * saved tier or, if none was saved, generates a new one; both ways then pass through the same
 * repair, daily bot progress and refresh of ranks and promotion flags. Bots are stored by uniqueId
 * and looked up again in the configuration, so leaguesConfiguration has to be set before loading.
 * Active players are matched against the loaded participants, which must therefore be read first.
 */
#include "core/collections/ListExtensions.h"
#include "core/logging/KRTLogger.h"
#include "events/leagues/WBNLeaguesManager.h"

namespace {

using Manager = WBNLeaguesManager;

constexpr int HUMAN_PLAYER_ID = 1;

constexpr const char* TIER_KEY = "CurrentTierIndex";
// {0} is the participant's place in the roster. The participant's own keys, such as
// "CurrentPoints", are saved under this prefix.
constexpr const char* PARTICIPANT_KEY = "CurrentTierParticipantData_{0}";
constexpr const char* ACTIVE_PLAYER_KEY = "CurrentLeaguesGamePlayerIDs_{0}";
constexpr const char* SEEN_BOTS_KEY = "BotsSeenByPlayer";
constexpr const char* PROMOTED_BOTS_KEY = "BotsPromotedAbovePlayer";
constexpr const char* DAILY_PROGRESS_KEY = "LeaguesDailyBotProgressDate";
constexpr const char* REPLACEMENT_KEY = "LeaguesWeeklyGrandMasterReplacementDate";
constexpr const char* GAMES_PLAYED_KEY = "LeaguesGamesPlayedSinceLastDailyUpdate";
constexpr const char* HIGHEST_RATING_KEY = "LeaguesPlayerHighestRatingEarned";
constexpr const char* AUTO_SHOW_KEY = "LeaguesAutoShowLeaguesInfoPopup";

// Two seen bots give "BotsSeenByPlayerCount" = 2 and their ids under "BotsSeenByPlayerList_0" and
// "BotsSeenByPlayerList_1". LoadBots reads no further than the count, so entries left over from a
// longer list do no harm.
void SaveBots(KRTIStorageWriter& argWriter, const std::string& argKey, const Manager::Definitions& argBots) {
    argWriter.SetInt(argKey + "Count", int(argBots.size()));
    for (size_t i = 0; i < argBots.size(); ++i) {
        argWriter.SetInt(Format("{0}List_{1}", argKey, i), argBots[i]->uniqueId);
    }
}

Manager::Definitions LoadBots(KRTIStorageReader& argReader, const std::string& argKey, const Manager& argManager) {
    Manager::Definitions bots;
    // No more than the configuration has bots, each seen once.
    const int most = int(argManager.leaguesConfiguration->participantDefinitions.size());
    for (int i = 0, count = argReader.GetInt(argKey + "Count", 0, 0, most); i < count; ++i) {
        const int id = argReader.GetInt(Format("{0}List_{1}", argKey, i), 0, 0, Ranges::MOST_COUNT);
        // An id that the configuration doesn't hold is dropped and the order of the rest is kept:
        // saved ids 4, 9 and 12 without a bot 9 load as 4 and 12.
        if (const auto* bot = argManager.FindParticipantDefinitionFromConfig(id)) {
            bots.push_back(bot);
        }
    }
    return bots;
}

}  // namespace

void Manager::SaveMyData(KRTIStorageWriter& argWriter) {
    // This key also tells LoadMyData that a save exists, so it has to be written with every save.
    argWriter.SetInt(TIER_KEY, humanPlayerCurrentLeagueTier);
    for (size_t i = 0; i < roster().size(); ++i) {
        argWriter.SaveMyDataWithPrefix(*roster()[i], Format(PARTICIPANT_KEY, i));
    }
    for (size_t i = 0; i < activeLeaguesPlayers.size(); ++i) {
        // Just the id is stored, because the participant's data is already saved with the roster.
        // LoadActivePlayers finds the shared object again by this id.
        argWriter.SetInt(Format(ACTIVE_PLAYER_KEY, i), activeLeaguesPlayers[i]->uniqueId);
    }
    SaveBots(argWriter, SEEN_BOTS_KEY, botsSeenByPlayer);
    SaveBots(argWriter, PROMOTED_BOTS_KEY, botsPromotedSeenByPlayer);
    argWriter.SetDateTime(DAILY_PROGRESS_KEY, lastDailyBotProgressDateTime);
    argWriter.SetDateTime(REPLACEMENT_KEY, scheduledWeeklyGrandMasterBotReplacementDateTime);
    argWriter.SetInt(GAMES_PLAYED_KEY, numGamesPlayedSinceLastDailyBotProgression);
    argWriter.SetInt(HIGHEST_RATING_KEY, humanPlayerHighestRatingEarned);
    argWriter.SetBool(AUTO_SHOW_KEY, autoShowLeaguesInfoPopup);
}

void Manager::LoadMyData(KRTIStorageReader& argReader) {
    // With five tiers the range is 0 to 4. The outer max keeps the upper bound at 0 when there are
    // no tiers, where it would otherwise be -1.
    humanPlayerCurrentLeagueTier = argReader.GetInt(TIER_KEY, 0, 0, std::max(0, numTiers() - 1));
    // Reset first, since the load methods append to the lists and RepairRoster takes a null human
    // to mean that none was loaded.
    humanPlayerParticipantData = nullptr;
    sortedParticipantsInTier.clear();
    activeLeaguesPlayers.clear();
    botsSeenByPlayer = LoadBots(argReader, SEEN_BOTS_KEY, *this);
    botsPromotedSeenByPlayer = LoadBots(argReader, PROMOTED_BOTS_KEY, *this);
    if (argReader.HasKey(TIER_KEY)) {
        LoadAllParticipantData(argReader);
        LoadActivePlayers(argReader);
    } else {
        // This creates the human but doesn't put it in the roster. If the next call doesn't
        // either, RepairRoster does.
        GenerateHumanParticipant();
        GenerateNewActiveParticipantsForTierPromotion();
    }
    lastDailyBotProgressDateTime = argReader.GetDateTime(DAILY_PROGRESS_KEY, {});
    scheduledWeeklyGrandMasterBotReplacementDateTime = argReader.GetDateTime(REPLACEMENT_KEY, {});
    numGamesPlayedSinceLastDailyBotProgression = argReader.GetInt(GAMES_PLAYED_KEY, 0, 0, Ranges::MOST_COUNT);
    humanPlayerHighestRatingEarned = argReader.GetInt(HIGHEST_RATING_KEY, 0, 0, Ranges::MOST_COUNT);
    // Without a saved value the setting falls back to shouldAutoShowLeaguesInfoPopup, not to a
    // fixed default.
    autoShowLeaguesInfoPopup = argReader.GetBool(AUTO_SHOW_KEY, shouldAutoShowLeaguesInfoPopup);

    // The roster is made complete before the other steps work on it. Ranks are refreshed after the
    // daily progress, so that they follow from the points as it leaves them.
    RepairRoster();
    UpdateDailyBotProgressIfNeeded();
    RefreshPointsAndRanks();
    RefreshIsPromoting();
}

// Runs to numParticipantsInTier() and not to a saved count. A place without saved data loads as id
// 0 and not human; if the configuration has no bot 0, it gets no definition and is skipped.
// RepairRoster fills the gaps.
void Manager::LoadAllParticipantData(KRTIStorageReader& argReader) {
    for (int i = 0; i < numParticipantsInTier(); ++i) {
        const auto participant = std::make_shared<WBNLeaguesParticipantData>();
        argReader.LoadMyDataWithPrefix(*participant, Format(PARTICIPANT_KEY, i));
        if (participant->isHumanPlayer) {
            humanPlayerParticipantData = participant;
        } else if (!participant->GetParticipantDefinition()) {
            KRTLogger::LogError("Participant was unusable. Unable to add to sorted participants in tier.");
            continue;
        }
        sortedParticipantsInTier.push_back(participant);
    }
}

// Turns the saved ids back into players of the next game. A missing id reads as -1 and voids the
// whole list, after which RepairRoster sees the wrong size and picks new players.
void Manager::LoadActivePlayers(KRTIStorageReader& argReader) {
    for (int i = 0; i < numPlayersPerGame(); ++i) {
        const int id = argReader.GetInt(Format(ACTIVE_PLAYER_KEY, i), -1, -1, Ranges::MOST_COUNT);
        if (id == -1) {
            KRTLogger::LogError("Loaded Active Player was invalid (-1)");
            activeLeaguesPlayers.clear();
            return;
        }
        const auto found = std::ranges::find(roster(), id, &WBNLeaguesParticipantData::uniqueId);
        if (found != roster().end()) {
            activeLeaguesPlayers.push_back(*found);
            continue;
        }
        KRTLogger::LogErrorFormat("Loaded Active Player wasn't in current tier data: playerID={0}", id);
        // A bot that has left the tier but is still configured is created anew, for the game's
        // list and not for the roster. An id unknown to both is left out, which makes the list too
        // short and leads to a new choice in RepairRoster.
        if (const auto* definition = FindParticipantDefinitionFromConfig(id)) {
            activeLeaguesPlayers.push_back(CreateBot(*definition));
        }
    }
}

void Manager::GenerateHumanParticipant() {
    const auto human = humanPlayerParticipantData = std::make_shared<WBNLeaguesParticipantData>();
    human->name = LocStringExtentions::Get(LocKey::WBN_LEAGUES_PARTICIPANT_NAME_YOU);
    human->uniqueId = HUMAN_PLAYER_ID;
    human->avatar = GetUsersCurrAvatar();
    human->isHumanPlayer = true;
    // Has to come after isHumanPlayer and humanPlayerParticipantData are set: SetPoints updates
    // the player's highest rating for the human alone.
    human->SetPoints(GetPreviousPointsToCompleteTier());
}

// Makes loaded or generated data playable in four steps, each building on the one before: a human
// exists, the human is in the roster, the roster has the right size, and the next game has its
// players. Data that passes all four tests is left as it is.
void Manager::RepairRoster() {
    Participants& members = sortedParticipantsInTier;
    if (!humanPlayerParticipantData) {
        KRTLogger::LogError("Leagues data was unplayable. Generating new human player.");
        GenerateHumanParticipant();
    }
    if (!ListExtensions::Contains(members, humanPlayerParticipantData)) {
        KRTLogger::LogError("Leagues data was unplayable. Adding human player to sorted participants in tier.");
        members.insert(members.begin(), humanPlayerParticipantData);
    }
    if (numFreePlaces() != 0) {
        KRTLogger::LogError("Leagues data was unplayable. Generating new participants for tier and next game.");
        // The human goes to the front so that the cut below can't remove it, while the bots keep
        // their order. With 10 places, 10 bots and a human just inserted, the 11 members are cut
        // to 10 and the last bot goes.
        std::ranges::stable_partition(members, &WBNLeaguesParticipantData::isHumanPlayer);
        // The min lets resize shrink the list but not grow it, as growing would append null
        // participants. Free places are filled by the next call.
        members.resize(std::min<size_t>(members.size(), numParticipantsInTier()));
        AddBotsToLeaguesParticipantsUntilFull();
    }
    // Also true for the empty list that LoadActivePlayers leaves after an invalid id.
    if (std::ssize(activeLeaguesPlayers) != numPlayersPerGame()) {
        activeLeaguesPlayers = GetNewActiveLeaguesPlayers();
    }
}
