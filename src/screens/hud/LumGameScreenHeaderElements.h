/*
 * Declares the header for one layout, with the widgets it fills and the little state its
 * animations need. Public widget references and score fields are open to other code, whereas the
 * moves count and its tweens are private and change only through the methods. The theme struct
 * bundles the sprites that are swapped together for a level.
 */
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/level/LumLevelGoal.h"
#include "metaui/header/WBNHeaderElements.h"
#include "platform/assets/Sprite.h"
#include "ui/tween/KRTTweenerBase.h"

namespace platform {
class CanvasGroup;
class Image;
class LayoutElement;
class ParticleSystem;
class Text;
}  // namespace platform

namespace Lumara {

class LumGameScreenHeaderObjectiveTracker;

// Held twice by the header, once for ordinary levels and once for challenge levels.
struct LumGameScreenHeaderThemeData {
    void Fields(FieldVisitor& argField);

    std::shared_ptr<Sprite> mainBackgroundSprite;
    std::shared_ptr<Sprite> secondaryBackgroundSprite;
    std::shared_ptr<Sprite> containerBackgroundSprite;
    std::shared_ptr<Sprite> objectiveCountBackgroundSprite;
};

/// The gameplay header for one layout. Every layout takes the values; only the one on show plays effects.
class LumGameScreenHeaderElements : public WBNHeaderElements {
public:
    // Fixes the size of the tracker array, and thereby how many goals a header can display.
    static constexpr int MAX_OBJECTIVES = 4;
    static constexpr int STAR_COUNT = 3;

    /// Spreads a root over the safe area, whatever its parent, so that its side bars flank the board.
    static void LayoutForTabletLandscape(RectTransform& argRoot);

    void Fields(FieldVisitor& argField) override;
    void HandleLayoutChanged(const KRTLayout& argLayout) override;
    void Init();
    void SetThemeForLevel(bool argIsChallengeLevel);
    void UpdateBannerSize(float argHeight);

    void SetMovesText(int argMoves, bool argAnimate);
    void SetLowMovesLook(bool argIsLow);
    void PerformMoveCountPulseAnimation();

    void SetObjectives(const std::vector<LumLevelGoal>& argGoals);
    void ResetObjectiveStats();
    /// Lowers the count by one, but never below what the goal really lacks; the tick takes the place of 0.
    void DecrementObjective(const LumLevelGoal& argGoal);
    void SyncObjectiveProgress(const std::vector<LumLevelGoal>& argGoals);
    Ref<LumGameScreenHeaderObjectiveTracker> GetObjectiveTrackerForKey(int argKey) const;

    void SetDisplayedScore(int argScore);
    void UpdateScoreFill(float argDelta);
    void SetScoreMeterNumStars(int argCount);

    Ref<RectTransform> fullAreaContainer;
    Ref<Text> movesText;
    Ref<Image> coinIconImage;
    Ref<Text> coinCountText;
    std::array<Ref<RectTransform>, STAR_COUNT> starContainers;
    std::array<Ref<Image>, STAR_COUNT> starImages;

    // The score on show, which may trail currentFillTargetScore while the meter fills. Write it
    // through SetDisplayedScore, or the text and the fill will not follow.
    int currentDisplayedScore = 0;
    // Set from outside; UpdateScoreFill reads it on each call, so it can change in the middle of a
    // fill.
    int currentFillTargetScore = 0;
    // The score that fills the meter. It also scales the fill speed, so set it before the score is
    // displayed; a later change shows only at the next SetDisplayedScore.
    int meterMaxScore = 0;

private:
    void ShowMoves(int argMoves);
    void CountMovesUpTo(int argMoves);
    void EndCountUp();
    void CancelMoveCountPulseAnimation();

    Ref<RectTransform> safeAreaContainer;
    Ref<LayoutElement> contentContainerLayoutElement;
    Ref<LayoutElement> bannerAdContainer;
    Color lowMovesTextColor{1, 0, 0, 1};
    Ref<Image> lowMovesBackgroundImage;
    Ref<ParticleSystem> movesTextCountUpParticles;
    std::array<Ref<LumGameScreenHeaderObjectiveTracker>, MAX_OBJECTIVES> objectiveTrackers;
    Ref<Image> scoreImage;
    Ref<Text> scoreText;
    Ref<RectTransform> leftBarContainer;
    Ref<RectTransform> rightBarContainer;
    Ref<Image> mainBackgroundImage;
    Ref<Image> secondaryBackgroundImage;
    std::vector<Ref<Image>> containerBackgroundImages;
    LumGameScreenHeaderThemeData defaultThemeData;
    LumGameScreenHeaderThemeData challengeThemeData;

    // White until Init copies the colour of movesText.
    Color movesTextDefaultColor = Color::WHITE;
    // The number on screen, which during a count-up lies between the old and the new count.
    int displayedMoves = 0;
    // Meaningful only while countUpTweener is set; afterwards it keeps an old value.
    int countUpTarget = 0;
    KRTTweenerPtr pulseTweener;
    // Null when no count-up is running, which SetMovesText relies on.
    KRTTweenerPtr countUpTweener;
};

}  // namespace Lumara
