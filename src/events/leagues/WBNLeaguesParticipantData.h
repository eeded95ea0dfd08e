#pragma once

#include "core/storage/KRTISaveable.h"
#include "events/leagues/WBNLeaguesConfiguration.h"

/// The player, or one bot of the player's tier. Ranks count from 1; the previous values are those last shown.
class WBNLeaguesParticipantData : public KRTISaveable {
public:
    /// Negative if the first ranks higher. The player wins a tie, except at no points.
    static int ComparisonCurrentPoints(const WBNLeaguesParticipantData& argA, const WBNLeaguesParticipantData& argB);

    /// The definition belongs to the configuration.
    void SetParticipantDefinition(const WBNLeaguesParticipantDefinition& argDefinition);
    /// Null for the player, and for a saved bot that no longer exists.
    const WBNLeaguesParticipantDefinition* GetParticipantDefinition() const { return participantDefinition; }
    void SetPoints(int argPoints);
    void SetRanks(int argRank) { previousRankInTier = currentRankInTier = argRank; }
    bool ShouldPromote() const;

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    std::string name;
    int uniqueId = 0;
    std::shared_ptr<Sprite> avatar;
    bool isHumanPlayer = false;
    int previousRankInTier = 0;
    int currentRankInTier = 0;
    int previousPoints = 0;
    int currentPoints = 0;
    int pointsReceivedInLastGame = 0;
    /// Moves up together with the player.
    bool isPromoting = false;

private:
    const WBNLeaguesParticipantDefinition* participantDefinition = nullptr;
};
