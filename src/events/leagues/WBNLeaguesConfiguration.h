#pragma once

#include "core/Prelude.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/DataAsset.h"
#include "ui/assets/KRTStringBackedAsset.h"
#include "ui/text/LocString.h"

/// Whatever the game's opponents need to know about how to play. The leagues only pass it on.
class WBNILeaguesBotParameters {
public:
    virtual ~WBNILeaguesBotParameters() = default;
};

using WBNLeaguesBotParameterList = std::vector<std::shared_ptr<WBNILeaguesBotParameters>>;

class WBNILeaguesBotDefinition {
public:
    virtual ~WBNILeaguesBotDefinition() = default;
    virtual int GetUniqueId() const = 0;
    virtual std::shared_ptr<Sprite> GetAvatar() const = 0;
    virtual std::shared_ptr<WBNILeaguesBotParameters> GetBotParameters() const = 0;
};

/// The game's own player object, in a league game.
class WBNILeaguesPlayer {
public:
    virtual ~WBNILeaguesPlayer() = default;
    virtual int GetTotalScore() const = 0;
    virtual bool IsHumanPlayer() const = 0;
};

class WBNLeaguesBotDefinitionAsset : public DataAsset {
public:
    virtual std::shared_ptr<WBNILeaguesBotDefinition> GetBotDefinition() const = 0;
};

class WBNLeaguesBotParametersAsset : public DataAsset {
public:
    virtual std::shared_ptr<WBNILeaguesBotParameters> GetBotParameters() const = 0;
};

/// Who a bot is. Saves know it by its id, which is unique and never the player's.
struct WBNLeaguesParticipantDefinition {
    void Fields(FieldVisitor& argField);

    LocString name;
    int uniqueId = 0;
    std::shared_ptr<Sprite> avatar;
};

/// One rung of the ladder.
struct WBNLeaguesTierDefinition {
    void Fields(FieldVisitor& argField);
    /// Every set is used once before any is used again.
    WBNLeaguesBotParameterList GetRandomBotParameters(int argNum) const;
    /// The base, then the prize and the laurel if the tier has them.
    std::vector<std::shared_ptr<Sprite>> GetBadgeSprites() const;

    LocString tierTitle;
    /// Counted from the foot of the ladder, so also where the next tier starts.
    int pointsToCompleteTier = 0;
    /// Bot games a day for each game of the player's. Only its whole part counts.
    float botDailyProgressionGamesModifier = 0;
    int botDailyProgressionGamesMax = 0;
    std::vector<std::shared_ptr<WBNLeaguesBotParametersAsset>> botsParameters;
    std::shared_ptr<Sprite> baseSprite, prizeSprite, laurelSprite, pointsBadgeSprite;
    /// In every new roster of this tier.
    std::vector<WBNLeaguesParticipantDefinition> specialBotDefinitions;
};

/// A game's ladder, bots and texts.
class WBNLeaguesConfiguration : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    std::vector<WBNLeaguesParticipantDefinition> participantDefinitions;
    /// Lowest first.
    std::vector<WBNLeaguesTierDefinition> tierDefinitions;
    /// The player included.
    int numPlayersPerLeagueGame = 2;
    /// The winner's first. They may be negative.
    std::vector<int> pointsForGamePlacement;
    bool doesLowestScoreWin = false;
    KRTStringBackedTextureAsset ftueImageDefault, ftueImageLandscape;
    LocString nextGameWaitingStatusText, nextGameReadyStatusText, nextGameResumeStatusText, nextGameResumeButtonText;
    LocString hubNextTierFinalTierText, hubNextTierRequiredPointsText, reachedNewTierText, howToPlayPopupBodyText;
};
