#pragma once

#include <memory>
#include <optional>

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "screens/layout/LumScreenPositioner.h"
#include "screens/world/LumScreenTransitionAnimationParameters.h"
#include "ui/tween/KRTTweenSequencer.h"

class KRTTimerBase;

namespace platform {
class Camera;
}

namespace Lumara {

class LumGameLogic;
class LumGameplayScreen;
class LumLevelState;
class LumRenderTextureCrossFader;
class LumSagaMapScreen;
class LumScreenBase;
class LumUIManager;

/// Owns the gameplay screen and the saga map, lays them out and switches between them. On the way back to the map it
/// plays the rewards, and remembers which ones the player has seen. The game logic updates, saves and loads it.
///
/// A transition that is refused, because one is playing or its screen is current already, never calls back.
class LumScreenController : public KRTSingletonManagerBehaviour<LumScreenController> {
public:
    // Places in assets/layers.yaml.
    static constexpr int DEFAULT_LAYER_INDEX = 0;
    static constexpr int BACKGROUND_LAYER_INDEX = 9;
    static constexpr int FOREGROUND_LAYER_INDEX = 10;

    static constexpr int BACKGROUND_Z_DEPTH = 300;
    static constexpr float FRAME_RATE_LIMITER_BLOCK_TIME = 10;

    // Life cycle and layout

    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    Ref<LumGameplayScreen> gameplayScreen() const { return _gameplayScreen; }
    Ref<LumSagaMapScreen> sagaMapScreen() const { return _sagaMapScreen; }
    /// Empty until the first switch. During a transition it is the screen being left.
    Ref<LumScreenBase> currentScreen() const { return _currentScreen; }
    bool isGameplayScreenCurrent() const;
    bool isSagaMapScreenCurrent() const;
    const std::shared_ptr<LumScreenTransitionAnimationParameters>& transitionAnimationParams() const {
        return _transitionAnimationParams;
    }

    /// These two are null before the first update. Every layout replaces the values.
    LumScreenPositionerBase* positioner() const;
    const LumScreenLayoutValues* layoutValues() const;
    bool layoutValuesExist() const { return positioner() != nullptr; }
    Rect gameScreenCameraRect() const;
    Rect sagaScreenCameraRect() const;
    Rect gameBoardRect() const;
    Rect GetCurrentScreenCameraRect() const;
    /// In canvas units.
    static float bannerAdHeight();
    static bool isTabletLandscapeMode();

    /// Ends a transition that is playing, as if it had finished.
    void UpdateLayout();
    void SetupViewForLevel(const LumLevelState& argLevelState);
    /// Centres the used columns, and the board between the header and the footer.
    Vector2 GetGameScreenCameraAndBackgroundOffsetForLevel(const LumLevelState& argLevelState) const;
    static Vector3 CanvasLocalPositionToGameScreenWorldSpacePosition(Vector3 argCanvasLocalPosition);
    static Vector3 CanvasWorldPositionToGameScreenWorldSpacePosition(Vector3 argCanvasWorldPosition);

    void UpdateBannerSize(float argHeight);
    void OnShowBannerAd();
    void OnHideBannerAd();

    // Transitions

    bool isAnimatingScreenTransition() const { return transitionSequence && transitionSequence->isPlaying(); }
    void OnNewGameDealt(Action argOnDealComplete = {});
    void TransitionToGameplayScreen(bool argAnimate, Action argOnTransitionComplete = {});
    /// These two leave only the background showing, so that the next deal slides the rest in.
    void PrepareGameplayScreenForReplay();
    void PrepareGameplayScreenForReturnFromAd();
    void PerformIntroTransitionAnimation(Action argOnComplete);

    /// The panel ends at its own place: shown for `In`, hidden for `Out`.
    static KRTTweenerPtr GetUIPanelMoveTweener(Ref<RectTransform> argMovingPanel, float argOffsetDist,
                                               ScreenTransitionType argTransitionType,
                                               ScreenTransitionDirection argTransitionDirection, float argDuration,
                                               float argDelay, TweenEasing argEasingType);
    /// Moves it by its own height or width.
    static KRTTweenerPtr GetUIPanelMoveTweener(Ref<RectTransform> argMovingPanel,
                                               ScreenTransitionType argTransitionType,
                                               ScreenTransitionDirection argTransitionDirection, float argDuration,
                                               float argDelay, TweenEasing argEasingType);
    KRTTweenerPtr GetCameraSlideSwapTweener(Ref<Camera> argInCamera, Ref<Camera> argOutCamera,
                                            ScreenTransitionDirection argTransitionDirection, float argDuration,
                                            float argDelay, TweenEasing argEasingType,
                                            Vector2 argInCameraTargetOffset) const;
    static ScreenTransitionDirection GetOppositeTransitionDirection(ScreenTransitionDirection argDirection);

    // Back to the map

    /// Ends with the next level's popup.
    void PerformGameWonTransition();
    void PerformGameLostTransition(Action argOnTransitionComplete = {});
    void TransitionToSagaMapScreenWithoutAnimation(Action argOnTransitionComplete = {});
    /// Whether a return to the map still has its boxes to hand out. A lost level's return lets the map take taps
    /// meanwhile.
    bool isAwardingSagaMapRewards() const { return awardingSagaMapRewards; }

    // Rewards

    /// Map prize boxes up to this level are not awarded again.
    int highestPrizeBoxAwardedLevelIndex() const { return _highestPrizeBoxAwardedLevelIndex; }
    bool sagaMapPrizeBoxRecentlyAwarded() const { return _sagaMapPrizeBoxRecentlyAwarded; }
    void SyncHighestPrizeBoxAwardedLevelIndex();
    void SetStarMeterTotalStarsSeen(int argTotalStarsSeen) { starMeterTotalStarsSeen = argTotalStarsSeen; }
    /// Flies the stars that the meter has not shown yet. Those that overflow it wait until its box has been claimed.
    KRTTweenerPtr GetGameWonAwardStarsSequence(int argCompletedLevelIndex, float argDelay,
                                               bool argIsGeneratingStarsAfterPrizeBoxInterruption = false);
    /// Flies the coins of the win bonus from the level's node into the inventory header.
    void PerformSagaMapGameWonCollectCoinsAnimation(int argCompletedLevelIndex, Action argOnCompleted);

private:
    using Sequence = std::shared_ptr<KRTTweenSequencer>;

    static Ref<LumGameLogic> gameLogic();
    static Ref<LumUIManager> uiManager();
    const LumScreenTransitionAnimationParameters& timing() const { return *_transitionAnimationParams; }

    // Life cycle and layout
    void CreatePositioners();
    void InitializeScreens();
    void OnScreenSizeChanged(int argWidth, int argHeight);
    void StartBlockFrameRateLimiterBlocker(float argTime);
    bool ShouldBlockFrameRateLimiter() const;

    // Transitions
    void ShowGameplayScreenImmediately();
    void ShowSagaMapScreenImmediately();
    void SetGameplayContentActive(bool argIsActive);
    void SetSagaMapInputBlocked(bool argIsBlocked);
    void HideGameplayCoinPanel();
    void OnScreenTransitionStarted();
    void OnScreenTransitionStateChanged(bool argIsPlaying);
    void StartTransitionSequence();
    void CancelCurrentTransitionAnimation();
    void PerformTransitionToGameplayScreen(Action argOnTransitionComplete);
    void PerformStartGameFromGameplayScreenTransition(Action argOnTransitionComplete);
    void SetGameplayHudAlpha(float argAlpha);
    void SetSagaMapHudAlpha(float argAlpha);
    KRTTweenerPtr GetGameplayUISlideToTransitionSequence(float argStartDelay);
    void AddHudSlideIn(KRTTweenSequencer& argSequence);
    void AddBoardSlideIn(KRTTweenSequencer& argSequence);

    // Back to the map
    bool BeginReturnToSagaMap(int argLevelIndexToShow);
    void SetupSharedTransitionToSagaMapScreenSequence(float argStartDelay, Action argOnTransitionComplete);
    void AddHudSwapToSagaMap(float argFooterFadeDuration);
    void AddWonLevelRewards(int argCompletedLevelIndex);
    void PresentWonLevelRewards(int argNextLevelIndex);
    void OnTransitionToSagaMapComplete(int argLevelIndex);
    void OnGameWonTransitionCompleted();

    // Rewards
    bool hasUnseenStars() const;
    void SettleStarMeter(Action argOnCompleted);
    void AttemptToAwardPrizeBoxForStarMeter(Action argOnCompleted);
    void PerformAwardPrizeBoxFromStarMeterAnimation(Action argOnCompleted);
    void DrainStarMeter(Action argOnCompleted);
    void RebuildStarsAfterPrizeBox();
    void AwardStarsAfterPrizeBox(Action argOnCompleted);
    void HandleAfterPrizeBoxSequenceInterrupted();
    bool IsNewlyUnlocked(int argLevelIndex) const;
    void PerformSagaMapProgressAnimation(int argNextLevelIndex, Action argOnCompleted);
    void PerformPathFillSequence(int argNextLevelIndex, float argDelay, Action argOnCompleted);
    KRTTweenerPtr GetPathFillSequenceTween(int argNextLevelIndex, float argDelay);
    void PrepareScreenForPathFillSequenceTween(int argNextLevelIndex);
    void AttemptToAwardPrizeBoxForSagaMapProgress(int argLevelIndex, Action argOnCompleted);
    void PerformAwardPrizeBoxFromSagaMapNodeAnimation(int argLevelIndex, Action argOnCompleted);

    Ref<LumGameplayScreen> _gameplayScreen;
    Ref<LumSagaMapScreen> _sagaMapScreen;
    std::shared_ptr<LumScreenLayoutParametersPortrait> phonePortraitLayoutParameters;
    std::shared_ptr<LumScreenLayoutParametersPortrait> tabletPortraitLayoutParameters;
    std::shared_ptr<LumScreenLayoutParametersLandscape> tabletLandscapeLayoutParameters;
    std::shared_ptr<LumScreenTransitionAnimationParameters> _transitionAnimationParams;
    Ref<LumRenderTextureCrossFader> cameraCrossFader;

    std::unique_ptr<LumScreenPositionerBase> portraitPositioner;
    /// A tablet's, for its portrait screens that are not shaped as a phone.
    std::unique_ptr<LumScreenPositionerBase> tabletPortraitPositioner;
    std::unique_ptr<LumScreenPositionerBase> landscapePositioner;
    Ref<LumScreenBase> _currentScreen;
    std::shared_ptr<KRTTimerBase> frameRateLimiterBlockerTimer;
    Sequence transitionSequence;
    Sequence awardStarsAfterPrizeBoxTweenSequence;

    /// The newly opened level whose path has yet to fill.
    std::optional<int> levelIndexAwaitingPathFill;

    int starMeterTotalStarsSeen = 0;
    int _highestPrizeBoxAwardedLevelIndex = 0;
    bool _sagaMapPrizeBoxRecentlyAwarded = false;
    bool awardingSagaMapRewards = false;
};

}  // namespace Lumara
