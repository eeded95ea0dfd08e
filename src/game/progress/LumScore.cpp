/*
 * Prices what a player clears, sets the scores at which stars are earned, and stores the counters
 * of a level. The shipped values can be tuned by the remote config, between limits given here.
 * Star thresholds come from the average score of a level times one multiplier for each star. Only
 * counters are saved, not a total, so the same counters give another total once the values change.
 */
#include "game/progress/LumScore.h"

#include "game/app/LumFirebaseRemoteConfig.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Format.h"
#include "platform/base/Range.h"

namespace Lumara {

REGISTER_ASSET(LumScoringParameters);

namespace {

// Saving and loading both walk this table, so a counter added here is stored and restored alike.
constexpr std::pair<std::string_view, int LumScoreCounters::*> STORED_COUNTERS[] = {
    {LumScore::GEMS_CLEARED_KEY, &LumScoreCounters::gemsCleared},
    {LumScore::OBSTACLES_CLEARED_KEY, &LumScoreCounters::obstaclesCleared},
    {LumScore::SPECIALS_CLEARED_KEY, &LumScoreCounters::specialsCleared},
    {LumScore::ADDITIONAL_SCORE_KEY, &LumScoreCounters::additionalScore}};

/// Each stays above the one before.
void TuneMultipliers(std::string_view argKeyFormat, std::array<float, 3>& argMultipliers) {
    constexpr float LEAST_STEP = 0.01f;
    float previous = 0;
    for (int star = 1; float& multiplier : argMultipliers) {
        // The lower limit moves with the star before: if star 1 ends at 0.5, the limit for star 2
        // is 0.51. Hence the stars have to be tuned from the first up.
        LumFirebaseRemoteConfig::current().Tune(Format(argKeyFormat, star++), multiplier, previous + LEAST_STEP, 100);
        previous = multiplier;
    }
}

}  // namespace

Ref<LumScoringParameters> LumScoringParameters::Instance() {
    const Ref<LumGameLogic> logic = LumGameLogic::instance();
    return (logic ? logic->lumScoringParameters : LoadAsset<LumScoringParameters>(ASSET_NAME)).get();
}

void LumScoringParameters::Fields(FieldVisitor& argField) {
    argField("gemClearedValue", gemClearedValue);
    argField("obstacleClearedValue", obstacleClearedValue);
    argField("specialClearedValue", specialClearedValue);
    argField("starScoreMultipliers", starScoreMultipliers);
    argField("challengeStarScoreMultipliers", challengeStarScoreMultipliers);
    argField("starCountPerPrizeBox", starCountPerPrizeBox);
}

void LumScoringParameters::LoadFirebaseRemoteConfigData() {
    LumFirebaseRemoteConfig& remote = LumFirebaseRemoteConfig::current();
    remote.Tune(GEM_CLEARED_VALUE_TUNING_DATA_KEY, gemClearedValue, 1, 1000);
    remote.Tune(OBSTACLE_CLEARED_VALUE_TUNING_DATA_KEY, obstacleClearedValue, 1, 10000);
    remote.Tune(SPECIAL_CLEARED_VALUE_TUNING_DATA_KEY, specialClearedValue, 1, 10000);
    TuneMultipliers(STAR_SCORE_MULTIPLIER_TUNING_DATA_KEY_FORMAT, starScoreMultipliers);
    TuneMultipliers(CHALLENGE_STAR_SCORE_MULTIPLIER_TUNING_DATA_KEY_FORMAT, challengeStarScoreMultipliers);
    remote.Tune(STAR_COUNT_PER_PRIZE_BOX_TUNING_DATA_KEY, starCountPerPrizeBox, FEWEST_STARS_PER_PRIZE_BOX,
                MOST_STARS_PER_PRIZE_BOX);
}

LumScore::StarThresholds LumScore::GetStarThresholds(int argAverageScore, bool argIsChallengeLevel,
                                                     const LumScoringParameters& argParameters) {
    StarThresholds thresholds{};
    std::ranges::transform(
        argIsChallengeLevel ? argParameters.challengeStarScoreMultipliers : argParameters.starScoreMultipliers,
        thresholds.begin(), [=](float argMultiplier) {
            // Dividing before rounding gives whole hundreds. An average of 12340 with multipliers
            // 0.5, 0.75 and 1.05 gives 61.7, 92.55 and 129.57, so the thresholds are 6200, 9300
            // and 13000.
            return RoundToInt(argMultiplier * argAverageScore / ROUND_STAR_THRESHOLDS_TO) * ROUND_STAR_THRESHOLDS_TO;
        });
    return thresholds;
}

LumScore::StarThresholds LumScore::GetStarThresholds() {
    // Needs the game logic and a current level, as neither is checked here.
    const LumLevelState& level = *LumGameLogic::instance()->currentLevelState();
    return GetStarThresholds(level.averageScore(), level.isChallengeLevel, *scoringParams());
}

int LumScore::GetStarCountForScore(int argScore) {
    const StarThresholds thresholds = GetStarThresholds();
    int stars = static_cast<int>(thresholds.size());
    // Goes down from the highest star to the first threshold that the score reaches, which relies
    // on thresholds in rising order. With 6200, 9300 and 13000, a score of 9300 earns two stars
    // and 6199 none.
    while (stars > 0 && thresholds[stars - 1] > argScore) {
        --stars;
    }
    return stars;
}

void LumScore::SaveMyData(KRTIStorageWriter& argWriter) {
    for (const auto& [key, counter] : STORED_COUNTERS) {
        argWriter.SetInt(key, this->*counter);
    }
}

void LumScore::LoadMyData(KRTIStorageReader& argReader) {
    for (const auto& [key, counter] : STORED_COUNTERS) {
        // A counter that was not stored starts from 0.
        this->*counter = argReader.GetInt(key, 0, 0, Ranges::MOST_COUNT);
    }
}

}  // namespace Lumara
