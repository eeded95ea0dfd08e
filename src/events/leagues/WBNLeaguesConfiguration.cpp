/*
 * Lists the fields of the leagues' configuration for the asset system and derives two things from
 * a tier: the parameters for a game's bots and the sprites of its badge. The participant and tier
 * structs are not assets themselves; their Fields describe entries in the lists of
 * WBNLeaguesConfiguration.
 */
#include "events/leagues/WBNLeaguesConfiguration.h"

#include "core/collections/ListExtensions.h"
#include "core/logging/KRTLogger.h"

REGISTER_ASSET(WBNLeaguesConfiguration);

void WBNLeaguesParticipantDefinition::Fields(FieldVisitor& argField) {
    argField("name", name);
    argField("uniqueId", uniqueId, Required);
    argField("avatar", avatar, Optional);
}

void WBNLeaguesTierDefinition::Fields(FieldVisitor& argField) {
    argField("tierTitle", tierTitle);
    argField("pointsToCompleteTier", pointsToCompleteTier, Required);
    argField("botDailyProgressionGamesModifier", botDailyProgressionGamesModifier);
    argField("botDailyProgressionGamesMax", botDailyProgressionGamesMax);
    argField("botsParameters", botsParameters);
    argField("baseSprite", baseSprite, Required);
    argField("prizeSprite", prizeSprite, Optional);
    argField("laurelSprite", laurelSprite, Optional);
    argField("pointsBadgeSprite", pointsBadgeSprite, Optional);
    argField("specialBotDefinitions", specialBotDefinitions);
}

WBNLeaguesBotParameterList WBNLeaguesTierDefinition::GetRandomBotParameters(int argNum) const {
    // The list starts as argNum null pointers, and argNum must not be negative, since it becomes
    // an unsigned size.
    WBNLeaguesBotParameterList parameters(argNum);
    if (botsParameters.empty()) {
        KRTLogger::LogError("Leagues: No bot parameters to pull from, unable to build game.");
        // With nothing to draw from, the caller gets argNum nulls, not an empty list.
        return parameters;
    }
    // A copy is shuffled, so the tier keeps its own order.
    auto assets = botsParameters;
    ListExtensions::Shuffle(assets);
    for (size_t i = 0; i < parameters.size(); ++i) {
        // The remainder wraps around the shuffled list: with 3 sets and 5 bots the picks are 0, 1,
        // 2, 0, 1.
        parameters[i] = assets[i % assets.size()]->GetBotParameters();
    }
    return parameters;
}

std::vector<std::shared_ptr<Sprite>> WBNLeaguesTierDefinition::GetBadgeSprites() const {
    std::vector sprites{baseSprite, prizeSprite, laurelSprite};
    // Closes the gaps, so a position does not tell which sprite it holds: without a prize, the
    // laurel is at index 1.
    std::erase(sprites, nullptr);
    return sprites;
}

void WBNLeaguesConfiguration::Fields(FieldVisitor& argField) {
    argField("participantDefinitions", participantDefinitions);
    argField("tierDefinitions", tierDefinitions, Required);
    argField("numPlayersPerLeagueGame", numPlayersPerLeagueGame);
    argField("pointsForGamePlacement", pointsForGamePlacement);
    argField("doesLowestScoreWin", doesLowestScoreWin);
    argField("ftueImageDefault", ftueImageDefault);
    argField("ftueImageLandscape", ftueImageLandscape);
    argField("nextGameWaitingStatusText", nextGameWaitingStatusText);
    argField("nextGameReadyStatusText", nextGameReadyStatusText);
    argField("nextGameResumeStatusText", nextGameResumeStatusText);
    argField("nextGameResumeButtonText", nextGameResumeButtonText);
    argField("hubNextTierFinalTierText", hubNextTierFinalTierText);
    argField("hubNextTierRequiredPointsText", hubNextTierRequiredPointsText);
    argField("reachedNewTierText", reachedNewTierText);
    argField("howToPlayPopupBodyText", howToPlayPopupBodyText);
}
