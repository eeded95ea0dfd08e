#pragma once

#include <optional>
#include <vector>

#include "metaui/header/WBNHeaderController.h"
#include "screens/hud/LumGameScreenHeaderElements.h"

namespace Lumara {

/// The strip above the board: the moves left, the score meter with its stars, the goals, and the coins of a win.
class LumGameScreenHeaderController : public WBNHeaderController {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    Ref<CanvasGroup> canvasGroup() const { return _canvasGroup; }
    Ref<RectTransform> GetFullContainerArea() const { return shownLayout().fullAreaContainer; }
    void ForceUpdateLayout();
    void SetThemeForLevel(bool argIsChallengeLevel);
    void UpdateBannerSize(float argHeight);

    void SetMoves(int argMoves, bool argAnimate = false);
    void StartLowMovesIndicatorAnimation();
    void ResetLowMovesIndicatorAnimation();
    void PerformMoveCountPulseAnimation() { shownLayout().PerformMoveCountPulseAnimation(); }
    Ref<RectTransform> GetMoveCountRectTransform() const;

    void SetObjectives(const std::vector<LumLevelGoal>& argGoals);
    void ResetObjectiveStats();
    void DecrementObjectiveForKey(int argKey);
    void DecrementObjective(const LumLevelGoal& argGoal);
    void SyncObjectiveProgress(const std::vector<LumLevelGoal>& argGoals);
    Ref<LumGameScreenHeaderObjectiveTracker> GetObjectiveTrackerForKey(int argKey) const;
    /// Where the gameplay camera sees that tracker's icon.
    std::optional<Vector3> GetObjectiveTrackerWorldSpaceTargetPosition(int argKey) const;

    void SetMeterMaxScore(int argMaxScore);
    /// Jumps to the current score.
    void SyncScoreMeter();
    /// Fills towards it.
    void SyncScoreMeterFillTarget();
    void SetScoreMeterNumStars(int argCount);
    void ResetScoreMeterStarContainers();
    Ref<RectTransform> GetStarContainerTransformForIndex(int argIndex) const;
    Ref<Image> GetStarImageForIndex(int argIndex) const;

    void SetGameWonCoinCount(int argCount);
    void AddGameWonCoinCount(int argCoins) { SetGameWonCoinCount(displayedGameWonCoinCount + argCoins); }
    Ref<Image> GetCollectCoinAnimationTargetImage() const { return shownLayout().coinIconImage; }
    /// The coin panel keeps the visibility that its template gives it.
    void SetCoinPanelVisible(bool /*argVisible*/, bool /*argAnimate*/) {}

private:
    using Elements = LumGameScreenHeaderElements;

    Elements& shownLayout() const { return *displayedElement.As<Elements>(); }
    /// `ForEachLayout`, for this header's class of elements.
    template <typename Function, typename... Args>
    void ForEachHeader(const Function& argAction, const Args&... argValues) const {
        for (const auto& layout : instancedLayouts) {
            std::invoke(argAction, *layout.template As<Elements>(), argValues...);
        }
    }

    Ref<CanvasGroup> _canvasGroup;
    Vector3 defaultLocalPosition{0};
    int displayedGameWonCoinCount = 0;
};

}  // namespace Lumara
