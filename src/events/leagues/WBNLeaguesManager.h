#pragma once

#include <span>

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "events/leagues/WBNLeaguesAudioHooks.h"
#include "events/leagues/WBNLeaguesParticipantData.h"
#include "platform/base/DateTime.h"
#include "platform/base/Json.h"

class WBNLeaguesPrefabDefinitions;
class WBNLeaguesUIManager;

/// A ladder of tiers that the player climbs against bots. Points add up over the whole ladder, and nobody is ever
/// relegated. A game derives from it to say what a league game is; see docs/events.md.
class WBNLeaguesManager : public KRTSingletonManagerBehaviour<WBNLeaguesManager> {
public:
    using Participant = std::shared_ptr<WBNLeaguesParticipantData>;
    using Participants = std::vector<Participant>;
    using Definitions = std::vector<const WBNLeaguesParticipantDefinition*>;
    /// In the order of `GetActiveParticipants`.
    using Players = std::span<const WBNILeaguesPlayer* const>;
    using Tier = WBNLeaguesTierDefinition;

    // In the low tiers, the preferred opponents by their rank minus the player's.
    static constexpr int IDEAL_RANK_ABOVE_MIN = -5;
    static constexpr int IDEAL_RANK_ABOVE_MAX = -3;
    static constexpr int IDEAL_RANK_BELOW_MIN = 1;
    static constexpr int IDEAL_RANK_BELOW_MAX = 5;
    static constexpr float POINTS_VARIANCE_RATIO = 0.5f;
    /// The setting that holds the salt.
    static constexpr const char* LEAGUES_RESTORE_MD5_SALT = "restore.leagueSalt";

    static bool IsLeaguesEnabled() { return instance() && instance()->IsLeaguesAvailable(); }

    WBNLeaguesManager();
    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    /// Also repairs a damaged roster, and lets the bots play their games of the day.
    void LoadMyData(KRTIStorageReader& argReader) override;

    // What the game supplies.
    virtual bool IsLeaguesAvailable() const { return true; }
    virtual bool CanForfeitLeaguesGame() const { return false; }
    virtual void ForfeitLeaguesGame() {}
    virtual void DealNextLeaguesGame() = 0;
    virtual void ResumeGame() {}
    virtual bool IsLeaguesGameActive() const = 0;
    virtual bool IsCurrentDealLeaguesGame() const = 0;
    virtual void ShowAvatarSelectorView() = 0;
    virtual std::string GetUsersCurrentName() const = 0;
    virtual std::shared_ptr<Sprite> GetUsersCurrAvatar() const = 0;
    virtual std::shared_ptr<Sprite> GetAvatarForUniqueBotId(int argBotId) const = 0;

    // A league game, in the order of the calls.
    /// False once after a restore.
    bool ShouldShowAdForDeal() { return !std::exchange(willDisableNextAdDueToRestore, false); }
    Participants GetActiveOpponentParticipants() const;
    WBNLeaguesBotParameterList GetBotsForNewGame() { return GetRandomBotParameters(numPlayersPerGame() - 1); }
    /// What that player would get if the game ended now.
    int GetPointsForPlayer(const WBNILeaguesPlayer& argPlayer, Players argPlayers) const;
    void UpdateLeaguesPointsForGameResult(Players argPlayers);
    void OnLeaguesGameCompleted();
    /// Once the game's own end-of-game screens are done: the hub shows what the game changed.
    void OnEndGameFlowFinishedForLeaguesDeal();
    /// Moves the player up and readies the next game. Due once the player's record `ShouldPromote`.
    void UpdateLeaguesPromotionParticipantLogic();
    /// The same, followed by the popup that announces the new tier.
    void UpdateLeaguesPromotionDataAndDisplayPopup();
    /// For a hub opened without the end of a game: a promotion that was due and never shown.
    void CheckForMissedPromotionFlow();
    /// The rules explain themselves once.
    void ShowLeaguesInfoPopupIfNeeded();
    /// -1 if it is not among them.
    static int GetPlayerIndex(const WBNILeaguesPlayer& argPlayer, Players argPlayers);

    // Tiers.
    bool IsTierMaxLeague(int argTier) const { return argTier + 1 == numTiers(); }
    int GetNumParticipantsInLeagueTier(int argTier) const { return IsTierMaxLeague(argTier) ? 20 : 10; }
    /// In the player's tier.
    int NUM_PARTICIPANTS_IN_LEAGUE_TIER() const { return GetNumParticipantsInLeagueTier(humanPlayerCurrentLeagueTier); }
    /// The player included.
    int NUM_PLAYERS_PER_LEAGUE_GAME() const { return leaguesConfiguration->numPlayersPerLeagueGame; }
    bool IsAtMinLeagueTier() const { return humanPlayerCurrentLeagueTier == 0; }
    bool IsAtMaxLeagueTier() const { return IsTierMaxLeague(humanPlayerCurrentLeagueTier); }
    int GetCurrentLeagueTierId() const { return humanPlayerCurrentLeagueTier; }
    const Tier& GetCurrentLeagueTier() const { return tier(humanPlayerCurrentLeagueTier); }
    std::string GetCurrentLeagueTierName() const { return GetCurrentLeagueTier().tierTitle.Get(); }
    const Tier& GetPreviousLeagueTier() const { return tier(std::max(0, humanPlayerCurrentLeagueTier - 1)); }
    /// Where the last game was played.
    const Tier& GetLastSeenLeagueTier() const;

    // Points.
    int GetPointsRequiredToReachTier(int argTier) const;
    int GetPreviousPointsToCompleteTier() const { return GetPointsRequiredToReachTier(humanPlayerCurrentLeagueTier); }
    int GetRequiredProgressForNextTier() const { return GetCurrentLeagueTier().pointsToCompleteTier; }
    float GetPercentageProgressForNextTier() const;
    std::string GetProgressForNextTierFormattedText() const;
    int GetPlayerCurrentPoints() const { return humanPlayerParticipantData->currentPoints; }
    int GetPlayersHighestEarnedRating() const { return humanPlayerHighestRatingEarned; }
    void ResetPlayersHighestEarnedRating() { humanPlayerHighestRatingEarned = 0; }
    void UpdateHumanPlayerHighestRatingIfNeeded();
    std::string GetPlayerHighestEarnedTierName() const;
    bool ShouldPromoteParticipant(const WBNLeaguesParticipantData& argParticipant) const;

    // Participants.
    /// In rank order.
    const Participants& roster() const { return sortedParticipantsInTier; }
    const Participant& GetActiveParticipant(int argPosition) const { return roster().at(argPosition - 1); }
    /// Those of the current or next game, the player first.
    const Participants& GetActiveParticipants() const { return activeLeaguesPlayers; }
    Participant GetActiveLeaguesPlayer(int argIndex) const;
    const Participant& GetHumanPlayerParticipantData() const { return humanPlayerParticipantData; }
    const std::vector<WBNLeaguesParticipantDefinition>& GetSpecialBots() const {
        return GetCurrentLeagueTier().specialBotDefinitions;
    }
    const WBNLeaguesPrefabDefinitions* GetLeaguesPrefabDefs() const { return leaguesPrefabDefs.get(); }
    const WBNLeaguesParticipantDefinition* FindParticipantDefinitionFromConfig(int argId) const;
    void UpdateRanking();
    // These make the values last shown catch up.
    void UpdatePreviousPoints();
    void UpdatePreviousRanks();
    void RefreshPointsAndRanks();
    void RefreshIsPromoting();
    void MarkBotUpdateAsHavingHappenedToday();

    // Restoring. A link that comes before the first update waits for it.
    static void AttemptRestoreFromUrl(const std::string& argLaunchUrl);
    void AttemptLeaguesRestoreFromUrl(const std::string& argTierText, const std::string& argHash);

    // Sounds.
    const WBNLeaguesAudioHooks* GetAudioHooks() const;
    void PlayAudio(LeaguesAudioType argType) const;
    void PlayAudioIndex(LeaguesAudioType argType, int argIndex, bool argRepeatLastElement) const;

    // Analytics.
    virtual void LogLeaguesHubUIShown();
    virtual void LogLeaguesFTUEShown();
    virtual void LogLeaguesPromoted();
    virtual void LogDismissLeaguesPromotedPopup();
    virtual void LogPromoteLeaguesTier();
    virtual void PopulateTreasureDataParameters(JsonObject& argParams) const;

    /// Made with the manager.
    std::shared_ptr<WBNLeaguesUIManager> uiManager;
    std::shared_ptr<WBNLeaguesConfiguration> leaguesConfiguration;
    std::shared_ptr<WBNLeaguesAudioHooks> leaguesAudioHooks;
    std::shared_ptr<WBNLeaguesPrefabDefinitions> leaguesPrefabDefs;
    bool shouldAutoShowLeaguesInfoPopup = true;
    /// The rules have yet to be explained.
    bool autoShowLeaguesInfoPopup = true;

protected:
    /// Fills the empty slots from the lists in turn, each shuffled, and drops those that stay empty.
    virtual void AssignLeaguesPlayers(Participants& argSlots, std::vector<Participants> argPriorityLists,
                                      const Participants& argInvalidatedPlayers) const;
    virtual WBNLeaguesBotParameterList GetRandomBotParameters(int argNum) {
        return GetCurrentLeagueTier().GetRandomBotParameters(argNum);
    }
    virtual int GetPlacementByPlayerFromRankedLeaguesPlayers(const Participant& argPlayer,
                                                             const Participants& argRanked) const;
    /// The winner first. The player wins a tie.
    virtual Participants GetRankedLeaguesPlayersByTotalScores(Players argPlayers) const;
    virtual void PromoteLeaguesTier();

private:
    const Tier& tier(int argIndex) const { return leaguesConfiguration->tierDefinitions.at(argIndex); }
    int numTiers() const { return int(leaguesConfiguration->tierDefinitions.size()); }
    int numPlayersPerGame() const { return NUM_PLAYERS_PER_LEAGUE_GAME(); }
    int numParticipantsInTier() const { return NUM_PARTICIPANTS_IN_LEAGUE_TIER(); }
    int numFreePlaces() const { return numParticipantsInTier() - int(roster().size()); }
    bool IsInNextGame(const Participant& argParticipant) const;
    void SetActivePlayers(const Participants& argPlayers) { activeLeaguesPlayers = argPlayers; }

    int GetPointsForGameResultPlacement(int argPlacement) const;
    void AssignPointsToRankedParticipants(const Participants& argRanked);
    bool IsIdealPlayerForNextGame(const WBNLeaguesParticipantData& argBot) const;
    Participants GetNewActiveLeaguesPlayers() const;

    // Loading.
    void LoadAllParticipantData(KRTIStorageReader& argReader);
    void LoadActivePlayers(KRTIStorageReader& argReader);
    void GenerateHumanParticipant();
    void RepairRoster();

    // Rosters and the bots' progress.
    static Participant CreateBot(const WBNLeaguesParticipantDefinition& argDefinition);
    /// Shuffled.
    Definitions GetUnseenBots() const;
    void AddSeenBots(const Participants& argRoster);
    void GenerateNewActiveParticipantsForTierPromotion();
    Participants GetNewOrderedLeaguesParticipants(const Participants& argMovingUp, const Definitions& argUnseen);
    std::vector<int> GetPointDistributionForCurrentTier() const;
    void AddBotsToLeaguesParticipantsUntilFull();
    void UpdateShouldPromoteBots();
    void PromoteBots();
    void UpdateDailyBotProgressIfNeeded();
    void SimulateDailyBotProgressGame();
    void ScheduleWeeklyGrandMasterBotReplacement();
    void CheckForWeeklyGrandMasterTierBotReplacement();

    int humanPlayerCurrentLeagueTier = 0;
    DateTime lastDailyBotProgressDateTime;
    DateTime scheduledWeeklyGrandMasterBotReplacementDateTime;
    int numGamesPlayedSinceLastDailyBotProgression = 0;
    int humanPlayerHighestRatingEarned = 0;
    Participants sortedParticipantsInTier;
    /// Those whom the player left behind, and those who moved up first; the latest last.
    Definitions botsSeenByPlayer;
    Definitions botsPromotedSeenByPlayer;
    Participant humanPlayerParticipantData;
    Participants activeLeaguesPlayers;
    bool hasBeenInitialized = false;
    bool willDisableNextAdDueToRestore = false;
};
