#pragma once

#include "metaui/victory/WBNWinningSequence.h"

/// A step for a game's winning animation, in which the header celebrates the objective.
class WBNWeeklyEventDealObjectiveAchievedSequence : public WBNWinningSequenceBase {
public:
    static constexpr float AWARD_DURATION = 1;

    bool canBeSkipped() const override { return false; }
    bool canBeAutoSkipped() const override { return false; }
    void StartSequence(Action argOnComplete) override;
    /// It always runs to its end.
    void CancelSequence(bool, bool) override {}
    float GetDuration() const override { return AWARD_DURATION; }
};
