/*
 * Orders a tier's participants, sets their points and saves and loads each one. A save holds the
 * id, ranks and points but neither name nor avatar; on loading, these come from the manager for
 * the human and from the configuration for a bot. The manager's instance must therefore exist
 * before any participant is loaded.
 */
#include "events/leagues/WBNLeaguesParticipantData.h"

#include "core/logging/KRTLogger.h"
#include "events/leagues/WBNLeaguesManager.h"

using Data = WBNLeaguesParticipantData;

int Data::ComparisonCurrentPoints(const Data& argA, const Data& argB) {
    if (argA.currentPoints != argB.currentPoints) {
        return argA.currentPoints > argB.currentPoints ? -1 : 1;
    }
    if (argA.isHumanPlayer != argB.isHumanPlayer) {
        // At 40 points each the human comes first, as true == true gives -1. At 0 points true ==
        // false gives 1, and the human falls behind the bots. Swapping the arguments flips the
        // sign, which sorting relies on.
        return argA.isHumanPlayer == (argA.currentPoints != 0) ? -1 : 1;
    }
    // Bots with equal points stay in the order of their previous ranks.
    return argA.previousRankInTier - argB.previousRankInTier;
}

void Data::SetParticipantDefinition(const WBNLeaguesParticipantDefinition& argDefinition) {
    // Keeps the address alone, so the definition has to outlive this participant.
    participantDefinition = &argDefinition;
    uniqueId = argDefinition.uniqueId;
    avatar = argDefinition.avatar;
    if (argDefinition.name.IsValid()) {
        name = argDefinition.name.Get();
    } else {
        KRTLogger::LogErrorFormat("Leagues participant name was not set for participant ID: {0}", uniqueId);
    }
}

void Data::SetPoints(int argPoints) {
    // Both values become equal and the last gain zero, so no change from an earlier game is left
    // to show.
    previousPoints = currentPoints = argPoints;
    pointsReceivedInLastGame = 0;
    if (isHumanPlayer) {
        WBNLeaguesManager::instance()->UpdateHumanPlayerHighestRatingIfNeeded();
    }
}

bool Data::ShouldPromote() const {
    const auto manager = WBNLeaguesManager::instance();
    return manager && manager->ShouldPromoteParticipant(*this);
}

void Data::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetBool("IsHumanPlayer", isHumanPlayer);
    argWriter.SetInt("PreviousRank", previousRankInTier);
    argWriter.SetInt("CurrentRank", currentRankInTier);
    argWriter.SetInt("PreviousPoints", previousPoints);
    argWriter.SetInt("CurrentPoints", currentPoints);
    argWriter.SetInt("ParticipantID", uniqueId);
}

void Data::LoadMyData(KRTIStorageReader& argReader) {
    isHumanPlayer = argReader.GetBool("IsHumanPlayer", false);
    previousRankInTier = argReader.GetInt("PreviousRank", 0, 0, Ranges::MOST_COUNT);
    currentRankInTier = argReader.GetInt("CurrentRank", 0, 0, Ranges::MOST_COUNT);
    previousPoints = argReader.GetInt("PreviousPoints", 0, 0, Ranges::MOST_COUNT);
    currentPoints = argReader.GetInt("CurrentPoints", 0, 0, Ranges::MOST_COUNT);
    uniqueId = argReader.GetInt("ParticipantID", 0, 0, Ranges::MOST_COUNT);

    const auto manager = WBNLeaguesManager::instance();
    if (isHumanPlayer) {
        name = manager->GetUsersCurrentName();
        avatar = manager->GetUsersCurrAvatar();
    } else if (const auto* definition = manager->FindParticipantDefinitionFromConfig(uniqueId)) {
        SetParticipantDefinition(*definition);
    } else {
        // The definition stays null, by which LoadAllParticipantData recognises the bot as
        // unusable.
        KRTLogger::LogErrorFormat("Failed to load participant definition with ID of {0}", uniqueId);
    }
}
