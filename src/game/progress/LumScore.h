#pragma once

#include <array>

#include "core/storage/KRTISaveable.h"
#include "engine/records/LumScoreCounters.h"
#include "platform/scene/DataAsset.h"

namespace Lumara {

/// What things are worth, and what share of a level's average score earns each star.
class LumScoringParameters : public DataAsset, public LumPointValues {
public:
    static constexpr const char* ASSET_NAME = "tuning/scoring";
    /// What the stars of one prize box may be tuned to.
    static constexpr int FEWEST_STARS_PER_PRIZE_BOX = 3;
    static constexpr int MOST_STARS_PER_PRIZE_BOX = 1000;
    static constexpr const char* GEM_CLEARED_VALUE_TUNING_DATA_KEY = "gem_cleared_value";
    static constexpr const char* OBSTACLE_CLEARED_VALUE_TUNING_DATA_KEY = "obstacle_cleared_value";
    static constexpr const char* SPECIAL_CLEARED_VALUE_TUNING_DATA_KEY = "special_cleared_value";
    /// {0} is the star, from 1.
    static constexpr const char* STAR_SCORE_MULTIPLIER_TUNING_DATA_KEY_FORMAT = "star_{0}_score_multiplier";
    static constexpr const char* CHALLENGE_STAR_SCORE_MULTIPLIER_TUNING_DATA_KEY_FORMAT =
        "challenge_star_{0}_score_multiplier";
    static constexpr const char* STAR_COUNT_PER_PRIZE_BOX_TUNING_DATA_KEY = "star_count_per_prize_box";

    /// The game logic's, or without one the shipped tuning.
    static Ref<LumScoringParameters> Instance();

    void Fields(FieldVisitor& argField) override;
    void LoadFirebaseRemoteConfigData();

    std::array<float, 3> starScoreMultipliers{0.5f, 0.75f, 1.05f};
    std::array<float, 3> challengeStarScoreMultipliers{0.4f, 0.6f, 0.8f};
    int starCountPerPrizeBox = 40;
};

/// A level's score: the engine's counters, priced on demand. A plain value.
class LumScore : public LumScoreCounters, public KRTISaveable {
public:
    static constexpr int ROUND_STAR_THRESHOLDS_TO = 100;
    static constexpr const char* GEMS_CLEARED_KEY = "GEMS_CLEARED";
    static constexpr const char* OBSTACLES_CLEARED_KEY = "OBSTACLES_CLEARED";
    static constexpr const char* SPECIALS_CLEARED_KEY = "SPECIALS_CLEARED";
    static constexpr const char* ADDITIONAL_SCORE_KEY = "ADDITIONAL_SCORE";

    using StarThresholds = std::array<int, 3>;

    LumScore(const LumScoreCounters& argCounters = {}) : LumScoreCounters(argCounters) {}

    static StarThresholds GetStarThresholds(int argAverageScore, bool argIsChallengeLevel,
                                            const LumScoringParameters& argParameters);
    // These two are for the current level.
    static StarThresholds GetStarThresholds();
    static int GetStarCountForScore(int argScore);

    static Ref<LumScoringParameters> scoringParams() { return LumScoringParameters::Instance(); }
    int currentTotalScore() const { return GetTotalScore(*scoringParams()); }
    int GetCurrentStarCount() const { return GetStarCountForScore(currentTotalScore()); }

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;
};

}  // namespace Lumara
