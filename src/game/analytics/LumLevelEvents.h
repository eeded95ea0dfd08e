#pragma once

#include <optional>

#include "engine/LumEngineTypes.h"
#include "game/analytics/LumEventBases.h"

namespace Lumara {
class LumScore;
}

namespace Lumara::LumAnalyticsEvents {

/// Reports how the current level stands: earlier plays, difficulty and the statistics of this attempt.
class LevelEvent : public KRTFlurryTdEventBase {
public:
    explicit LevelEvent(const std::string& argName) : KRTFlurryTdEventBase(argName) {}

    void FillTreasureDataParams(KRTTypedParams& argParams) const override;
    /// The columns of the level alone, without the common ones that every event has.
    void FillLevelColumns(KRTTypedParams& argParams) const;

protected:
    /// The saga data's, unless set.
    std::optional<int> previousStarCount;
    /// The live score, unless above 0.
    int score = -1;
    bool reportsUnlimitedBoosters = true;
    KRTTypedParams lastColumns;
};

class LevelStart : public Named<"LevelStart", LevelEvent> {
public:
    void FillFlurryParameters(KRTTextParams& argParams) const override;
};

using LevelFirstMove = Named<"LevelFirstMove", LevelEvent>;
using LevelFailed = Named<"LevelFailed", LevelEvent>;
using LevelContinued = Named<"LevelContinued", LevelEvent>;

class LevelQuit : public Named<"LevelQuit", LevelEvent> {
public:
    explicit LevelQuit(const std::string& argQuitType) { lastColumns["parameter_quittype"] = argQuitType; }
};

class LevelWon : public Named<"LevelWon", LevelEvent> {
public:
    LevelWon(const LumScore& argScore, int argPreviousStarCount);
    /// The save that follows it drops the win's kept event.
    bool mustReachTheDisk() const override { return true; }
};

/// A level's event with its parameters as they were when it was made, to be sent later: a win keeps its event with
/// the save until the services have taken it, so that a game ended before then still reports it, once, at its next
/// start, with the columns of the moment it was won.
class KeptLevelEvent : public KRTFlurryTdEventBase {
public:
    /// Takes all of the event's columns now, the common ones too. The identity tells it from another event with the
    /// same columns, as the same level won twice with the same score.
    KeptLevelEvent(const LevelEvent& argEvent, std::string argIdentity);
    /// None for a value that `ToJson` did not write.
    static std::optional<KeptLevelEvent> FromJson(const Json& argKept);
    Json ToJson() const;

    void FillTreasureDataParams(KRTTypedParams& argParams) const override;
    void FillFlurryParameters(KRTTextParams& argParams) const override;
    /// Its sending is noted, and once noted it is never sent again.
    bool mustReachTheDisk() const override { return true; }
    /// Empty for one kept by a build that gave it none.
    std::string identity() const override { return identity_; }

private:
    KeptLevelEvent(const std::string& argName, KRTTypedParams argTableParams, KRTTextParams argFlurryParams,
                   std::string argIdentity);

    KRTTypedParams tableParams;
    KRTTextParams flurryParams;
    std::string identity_;
};

/// The score once the bonus cascade is over.
class FinalScoreTally : public Named<"FinalScoreTally", LevelEvent> {
public:
    FinalScoreTally(const LumScore& argScore, int argPreviousStarCount);

    void FillFlurryParameters(KRTTextParams& argParams) const override;
};

class LevelMoreMovesPopupShown : public Named<"LevelMoreMovesPopupShown", LevelEvent> {
public:
    explicit LevelMoreMovesPopupShown(const std::string& argPopupName);
};

class LevelMoreMovesPopupClicked : public Named<"LevelMoreMovesPopupClicked", LevelEvent> {
public:
    LevelMoreMovesPopupClicked(const std::string& argPopupName, const std::string& argOption);
};

/// Something on the board, with the progress towards the goal.
class BoardEvent : public KRTFlurryTdEventBase {
public:
    explicit BoardEvent(const std::string& argName) : KRTFlurryTdEventBase(argName) {}

    void FillTreasureDataParams(KRTTypedParams& argParams) const override;
    void FillFlurryParameters(KRTTextParams& argParams) const override;
};

using BoardShuffle = Named<"BoardShuffle", BoardEvent>;

class SuperSpecialUsed : public Named<"SuperSpecialUsed", BoardEvent> {
public:
    SuperSpecialUsed(LumSpecialType argFirst, LumSpecialType argSecond) : first(argFirst), second(argSecond) {}

    void FillTreasureDataParams(KRTTypedParams& argParams) const override;

private:
    LumSpecialType first;
    LumSpecialType second;
};

/// Named after the level it completes, such as "CompletedLevel50".
class MilestoneLevelComplete : public KRTFlurryTdEventBase {
public:
    static constexpr const char* EVENT_NAME = "CompletedLevel";

    explicit MilestoneLevelComplete(int argLevelNumber)
        : KRTFlurryTdEventBase(EVENT_NAME + std::to_string(argLevelNumber)) {}
};

class InitialScene : public Named<"initial_scene", MirroredEvent> {
public:
    explicit InitialScene(bool argOnGameplayScreen) {
        columns["parameter_initial_scene"] = argOnGameplayScreen ? "Game" : "Saga Map";
    }
};

using MapScrolledAhead = Named<"map_scrolled_ahead">;
using MapScrolledBack = Named<"map_scrolled_back">;

}  // namespace Lumara::LumAnalyticsEvents
