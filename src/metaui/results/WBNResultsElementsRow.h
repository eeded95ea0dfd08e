#pragma once

#include <memory>

#include "metaui/results/WBNResultsData.h"
#include "platform/scene/Component.h"

namespace platform {
class Animation;
class Text;
}  // namespace platform
class KRTCountdownTimer;
class KRTIntervalTimer;
class KRTRotationTweener;
class KRTStateColors;
class KRTTweenerBase;

/// One row of the results table: a title and two cells that count up, with a star for a personal record.
class WBNResultsElementsRow : public Component {
public:
    static constexpr float VALUE_COUNT_UP_DURATION = 1.0f;
    static constexpr TweenEasing VALUE_COUNT_UP_EASING = TweenEasing::QuadOut;
    static constexpr float VALUE_COUNT_UP_END_BOUNCE_DURATION = 0.15f;
    static constexpr TweenEasing VALUE_COUNT_UP_END_BOUNCE_EASING = TweenEasing::QuadOut;
    static constexpr float VALUE_COUNT_UP_END_BOUNCE_SCALE_AMOUNT = 1.4f;
    static constexpr float SCORE_COUNT_UP_AUDIO_INTERVAL_TIME = 0.08f;

    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override;

    void SetVisible(bool argVisible) { sceneObject().SetActive(argVisible); }
    /// Only the row that is told to plays the ticks, and only if both count-up sounds have clips.
    void Configure(const WBNResultsData::WBNResultDataRow& argRowData, bool argPlayScoreAudio);
    /// Leaves the cell alone for a missing label or value, or a value of another kind.
    void SetColumnValue(const Ref<Text>& argLabel, const std::shared_ptr<WBNIResultsValue>& argValue);
    /// Plays the star's clip once, then spins it until `StopStarRotation`.
    void StartStarRotation(float argRotationDuration);
    /// Also cancels a spin that the star's clip has yet to start.
    void StopStarRotation();

    bool isStarSpinning() const { return starRotationTweener != nullptr; }

private:
    void StartScoreTicks();
    void StopScoreTicks();
    void HandleCountUpComplete(const std::shared_ptr<KRTTweenerBase>& argBounce);
    void HandleStarClipComplete(float argRotationDuration);

    Ref<Text> rowTitle;
    Ref<Text> leftColumnValue;
    Ref<Text> rightColumnValue;
    Ref<Animation> personalRecordStar;
    Ref<Text> leaderboardRanking;
    std::shared_ptr<KRTStateColors> labelColors;
    std::shared_ptr<KRTRotationTweener> starRotationTweener;
    bool shouldPlayScoreAudio = false;
    std::shared_ptr<KRTIntervalTimer> scoreCountUpAudioTimer;
    std::shared_ptr<KRTTweenerBase> starClipTweener;
    std::shared_ptr<KRTCountdownTimer> scoreCountUpDelayTimer;
};
