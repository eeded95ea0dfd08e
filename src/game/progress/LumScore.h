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
