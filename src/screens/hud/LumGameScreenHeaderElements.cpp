/*
 * Drives one layout's gameplay header: moves left, goals, score meter with stars, backgrounds and
 * side bars. Values arrive through setters that write straight to the widgets, while count-ups,
 * pulses and star effects run as tweens on top of them. The count-up and the pulse each have a
 * tween member that is cancelled, with its scale put back to 1, before a new one starts. The score
 * is pulled along by repeated UpdateScoreFill calls, which move the displayed score towards a
 * target that callers set on the public field. Init has to run before the low-moves look is
 * switched, because it records the normal text colour.
 */
#include "screens/hud/LumGameScreenHeaderElements.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/audio/LumAudioHooks.h"
#include "board/effects/LumStarEarnedEffect.h"
#include "game/progress/LumScore.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/render/ParticleSystem.h"
#include "platform/text/Text.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIAnimationParameters.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenHeaderObjectiveTracker.h"
#include "screens/hud/LumHudUtil.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

using namespace LumHudUtil;

namespace {
// The swell starts at 0.3 and the settling at 0.3 + 0.75 = 1.05, so the number is enlarged for as
// long as it counts.
constexpr float COUNT_UP_DELAY = 0.3f;
constexpr float COUNT_UP_DURATION = 0.75f;
constexpr float COUNT_UP_SCALE = 1.3f;
/// How far the landscape HUD reaches below the safe area.
constexpr float LANDSCAPE_OVERHANG = 10;
}  // namespace

REGISTER_COMPONENT(LumGameScreenHeaderElements);

void LumGameScreenHeaderThemeData::Fields(FieldVisitor& argField) {
    argField("mainBackgroundSprite", mainBackgroundSprite);
    argField("secondaryBackgroundSprite", secondaryBackgroundSprite);
    argField("containerBackgroundSprite", containerBackgroundSprite);
    argField("objectiveCountBackgroundSprite", objectiveCountBackgroundSprite);
}

// Entries marked Optional may be null and are checked before use. Most of the others are
// dereferenced without a check, so a new optional widget also needs a guard wherever it is used.
void LumGameScreenHeaderElements::Fields(FieldVisitor& argField) {
    WBNHeaderElements::Fields(argField);
    argField("safeAreaContainer", safeAreaContainer);
    argField("fullAreaContainer", fullAreaContainer);
    argField("contentContainerLayoutElement", contentContainerLayoutElement);
    argField("bannerAdContainer", bannerAdContainer);
    argField("movesText", movesText);
    argField("lowMovesTextColor", lowMovesTextColor);
    argField("lowMovesBackgroundImage", lowMovesBackgroundImage);
    argField("movesTextCountUpParticles", movesTextCountUpParticles);
    argField("objectiveTrackers", objectiveTrackers);
    argField("coinIconImage", coinIconImage);
    argField("coinCountText", coinCountText);
    argField("scoreImage", scoreImage);
    argField("scoreText", scoreText);
    argField("starContainers", starContainers);
    argField("starImages", starImages);
    argField("leftBarContainer", leftBarContainer, Optional);
    argField("rightBarContainer", rightBarContainer, Optional);
    argField("mainBackgroundImage", mainBackgroundImage);
    argField("secondaryBackgroundImage", secondaryBackgroundImage, Optional);
    argField("containerBackgroundImages", containerBackgroundImages);
    argField("defaultThemeData", defaultThemeData);
    argField("challengeThemeData", challengeThemeData);
}

// Saves the text colour before SetLowMovesLook can replace it; that method returns to this saved
// value. On a tablet landscape layout the side bars stay hidden until HandleLayoutChanged has a
// matching layout to place them in.
void LumGameScreenHeaderElements::Init() {
    movesTextDefaultColor = movesText->color();
    if (IsTabletLandscape(layoutType())) {
        SetShown(leftBarContainer, false);
        SetShown(rightBarContainer, false);
    }
}

// Runs for a layout even when the new orientation is not its own: heights are updated regardless,
// but the border scale and the side bars change only on a match.
void LumGameScreenHeaderElements::HandleLayoutChanged(const KRTLayout& argLayout) {
    const auto ui = LumUIManager::gameInstance();
    const bool suitsOrientation = layoutType().IsOrientationMatch(argLayout.orientation);
    ui->UpdateFullscreenRectTransformToSafeAreaSize(rectTransform());

    // Starts as the top inset alone; the banner height joins it only once the layout values exist.
    float heightAboveBody = KRTUIManager::safeAreaTopOffset();
    if (const auto screens = LumScreenController::instance(); screens->layoutValuesExist()) {
        const LumScreenLayoutValues& values = *screens->layoutValues();
        safeAreaContainer->SetSizeWithCurrentAnchors(1, values.minGameplayHeaderHeight);
        contentContainerLayoutElement->setPreferredHeight(values.minGameplayHeaderHeight);
        heightAboveBody += ui->GetCurrentBannerAdHeight();
        if (suitsOrientation) {
            // The reciprocal turns a pixels-per-unit multiplier into a scale: a multiplier of 2
            // gives borders at 0.5.
            mainBackgroundImage->setBorderScale(1 / values.headerBackgroundPixelsPerUnitMultiplier);
        }
    }
    // The offset is half the height, so with a centred pivot the lower edge stays on the anchor
    // while the area grows upwards: a height of 100 sits at 50, one of 160 at 80.
    fullAreaContainer->setSizeDelta({ui->totalScreenSpaceBorderWidth(), heightAboveBody});
    fullAreaContainer->setAnchoredPosition({0, heightAboveBody / 2});

    if (suitsOrientation && IsTabletLandscape(argLayout)) {
        SetShown(leftBarContainer, true);
        SetShown(rightBarContainer, true);
        LayoutForTabletLandscape(rectTransform());
    }
    // A pulse under way is dropped on every layout change, which also returns the low-moves
    // background to scale 1.
    CancelMoveCountPulseAnimation();
}

// Sizes the root from the difference between the safe area and its present rect, then moves it by
// the opposite of its offset from the canvas centre. That offset is read before the resize.
void LumGameScreenHeaderElements::LayoutForTabletLandscape(RectTransform& argRoot) {
    const auto ui = KRTUIManager::instance();
    const Vector2 fromCanvasCentre = ui->GetUiRoot()->InverseTransformPoint(argRoot.position());
    const float lostHeight = KRTUIManager::safeAreaBottomOffset();
    // With a bottom inset of 20 the height term is 10 - 20 = -10, and the shift below is (20 + 10)
    // / 2 = 15 downwards. For a centred pivot this lowers the bottom edge by 10, the overhang, and
    // the top edge by 20, the inset.
    argRoot.setSizeDelta(ui->GetSafeAreaInUISpace().size() - argRoot.rect().size() +
                         Vector2(0, LANDSCAPE_OVERHANG - lostHeight));
    argRoot.setAnchoredPosition(-fromCanvasCentre - Vector2(0, (lostHeight + LANDSCAPE_OVERHANG) / 2));
}

void LumGameScreenHeaderElements::SetThemeForLevel(bool argIsChallengeLevel) {
    const LumGameScreenHeaderThemeData& theme = argIsChallengeLevel ? challengeThemeData : defaultThemeData;
    mainBackgroundImage->setSprite(theme.mainBackgroundSprite);
    if (secondaryBackgroundImage) {
        secondaryBackgroundImage->setSprite(theme.secondaryBackgroundSprite);
    }
    for (const auto& image : containerBackgroundImages) {
        image->setSprite(theme.containerBackgroundSprite);
    }
    // Trackers without a goal are themed too, so one that is made visible later already has the
    // right background.
    for (const auto& tracker : objectiveTrackers) {
        tracker->SetObjectiveCountBackgroundSprite(theme.objectiveCountBackgroundSprite);
    }
}

void LumGameScreenHeaderElements::UpdateBannerSize(float argHeight) {
    bannerAdContainer->setMinHeight(argHeight);
}

// Negative counts are ignored. So is a repeat of the number a running count-up is heading for,
// since restarting would cut the animation short; any other number ends the count-up first.
void LumGameScreenHeaderElements::SetMovesText(int argMoves, bool argAnimate) {
    if (argMoves < 0 || (countUpTweener && argMoves == countUpTarget)) {
        return;
    }
    // A count-up that outlived a move would end on a stale number.
    EndCountUp();
    // A header that is not active jumps straight to the number, so it is correct when its layout
    // comes on show.
    if (argAnimate && sceneObject().activeInHierarchy()) {
        CountMovesUpTo(argMoves);
    } else {
        ShowMoves(argMoves);
    }
}

// Stores the number along with the text, because the next count-up starts from displayedMoves.
void LumGameScreenHeaderElements::ShowMoves(int argMoves) {
    displayedMoves = argMoves;
    movesText->setText(FormatCount(argMoves));
}

// Interpolates from the number on show to the new one and acts only when the whole number changes.
// The closure is mutable because it carries its own step index, which picks the next sound.
void LumGameScreenHeaderElements::CountMovesUpTo(int argMoves) {
    const auto count = [this, from = displayedMoves, argMoves, step = 0](float argFactor) mutable {
        // The cast truncates: from 5 to 10, a factor of 0.5 gives 7.5 and shows 7. A slow frame
        // may skip numbers, and then one step sound covers the whole jump.
        const int value = static_cast<int>(Lerp(static_cast<float>(from), static_cast<float>(argMoves), argFactor));
        if (value != displayedMoves) {
            PlayCountStep(LumAudioHooks::instance().moreMovesIncrementCountSounds, step++);
            if (value == 1) {
                PlayParticles(movesTextCountUpParticles);
            }
            ShowMoves(value);
        }
    };
    const auto sequence = KRTTweenSequencer::Create();
    AddCountSwell(*sequence, movesText->transform(), COUNT_UP_SCALE, COUNT_UP_DELAY,
                  COUNT_UP_DELAY + COUNT_UP_DURATION);
    sequence->AddTweener(KRTGenericTweener::Create(Bind(this, count), {COUNT_UP_DURATION, COUNT_UP_DELAY}));
    // The target is recorded together with the tween, as SetMovesText compares against it only
    // while countUpTweener is set.
    countUpTarget = argMoves;
    countUpTweener = KRTSequenceTweener::Create(sequence);
    // Completion goes through the same clean-up as a cancel, which empties countUpTweener and so
    // lets the same number be set again.
    countUpTweener->onTweenCompleted += Bind(this, &LumGameScreenHeaderElements::EndCountUp);
    countUpTweener->Start();
}

// Leaves the number where the count stopped; the caller writes the final one. The scale needs
// resetting because a cancel in mid-swell would leave the text as large as 1.3.
void LumGameScreenHeaderElements::EndCountUp() {
    CancelTween(countUpTweener);
    movesText->transform().setLocalScale(Vector3(1));
    SetShown(movesTextCountUpParticles, false);
}

void LumGameScreenHeaderElements::SetLowMovesLook(bool argIsLow) {
    movesText->setColor(argIsLow ? lowMovesTextColor : movesTextDefaultColor);
    SetShown(lowMovesBackgroundImage, argIsLow);
}

// Restarts the pulse from its beginning if one is already running.
void LumGameScreenHeaderElements::PerformMoveCountPulseAnimation() {
    CancelMoveCountPulseAnimation();
    const auto tuning = LumUIAnimationParameters::instance();
    const auto pulse = [this, tuning](float argFactor) {
        constexpr float PI = std::numbers::pi_v<float>;
        const float wave = std::sin(argFactor * PI * tuning->lowMovesPulseFrequency);
        // Squeezes the sine wave into the range between 0 and 1. At an intensity of 1, a wave of 1
        // gives atan(1) / PI + 0.5 = 0.75, a wave of -1 gives 0.25, and a wave of 0 gives 0.5.
        // Higher intensities flatten the peaks, and the pulse begins midway between start and peak
        // scale.
        const float value = std::atan(wave * tuning->lowMovesPulseIntensity) / PI + 0.5f;
        lowMovesBackgroundImage->transform().setLocalScale(
            Vector3(Lerp(tuning->lowMovesPulseStartScale, tuning->lowMovesPulsePeakScale, value)));
    };
    pulseTweener = KRTGenericTweener::Create(
        Bind(this, pulse), {.duration = tuning->lowMovesPulseDuration,
                            .onComplete = Bind(this, &LumGameScreenHeaderElements::CancelMoveCountPulseAnimation)});
    pulseTweener->Start();
}

// Serves both as the cancel and as the tween's own completion callback, so the scale ends at 1
// either way.
void LumGameScreenHeaderElements::CancelMoveCountPulseAnimation() {
    CancelTween(pulseTweener);
    lowMovesBackgroundImage->transform().setLocalScale(Vector3(1));
}

// Pairs goals with trackers by index. Goals beyond the last tracker are dropped, and trackers
// beyond the last goal keep what they had, so ResetObjectiveStats should come first when the new
// level has fewer goals.
void LumGameScreenHeaderElements::SetObjectives(const std::vector<LumLevelGoal>& argGoals) {
    for (size_t i = 0; i < std::min(argGoals.size(), objectiveTrackers.size()); ++i) {
        objectiveTrackers[i]->SetObjectiveData(argGoals[i]);
        objectiveTrackers[i]->SetVisible(true);
    }
}

void LumGameScreenHeaderElements::ResetObjectiveStats() {
    for (const auto& tracker : objectiveTrackers) {
        tracker->ResetTracker();
    }
}

// With 5 shown and 3 really left, two calls lower the number to 4 and then 3, and further calls
// change nothing until more is cleared. A goal without a tracker is ignored.
void LumGameScreenHeaderElements::DecrementObjective(const LumLevelGoal& argGoal) {
    const auto tracker = GetObjectiveTrackerForKey(argGoal.objectToClearDefinitionKey);
    if (!tracker) {
        return;
    }
    const int shown = tracker->displayedCount();
    if (shown > 1) {
        if (argGoal.remainingClears() < shown) {
            tracker->SetCount(shown - 1);
            tracker->OnObjectiveCountUpdated();
        }
    } else if (argGoal.isComplete() && !tracker->hasCompletedObjective()) {
        // From 1 the count waits for the goal to be complete, then turns into the tick. The
        // completed flag keeps the effect from playing a second time.
        tracker->SetComplete(true);
        tracker->OnObjectiveCompleted();
    }
}

// Jumps to the true progress with no bounce, sound or particles. Matching is by index, so the
// goals must be in the order given to SetObjectives.
void LumGameScreenHeaderElements::SyncObjectiveProgress(const std::vector<LumLevelGoal>& argGoals) {
    for (size_t i = 0; i < std::min(argGoals.size(), objectiveTrackers.size()); ++i) {
        if (argGoals[i].isComplete()) {
            objectiveTrackers[i]->SetComplete(true);
        } else {
            objectiveTrackers[i]->SetCount(argGoals[i].remainingClears());
        }
    }
}

// Returns null when no tracker has the key, and the first one when several do. Idle trackers hold
// -1, so that value would find one of them.
Ref<LumGameScreenHeaderObjectiveTracker> LumGameScreenHeaderElements::GetObjectiveTrackerForKey(int argKey) const {
    const auto found =
        std::ranges::find(objectiveTrackers, argKey, [](const auto& argTracker) { return argTracker->objectiveKey(); });
    return found != objectiveTrackers.end() ? *found : nullptr;
}

void LumGameScreenHeaderElements::SetDisplayedScore(int argScore) {
    currentDisplayedScore = argScore;
    scoreText->setText(FormatCount(argScore));
    // A maximum of 0 gives an empty meter instead of a division by zero; 1500 of 6000 fills 0.25.
    scoreImage->setFillAmount(meterMaxScore > 0 ? static_cast<float>(argScore) / meterMaxScore : 0);
}

// Moves the score one step nearer its target, up or down, and does nothing once they are equal.
void LumGameScreenHeaderElements::UpdateScoreFill(float argDelta) {
    if (currentDisplayedScore == currentFillTargetScore) {
        return;
    }
    const auto tuning = LumUIAnimationParameters::instance();
    // The step is a share of the whole meter: a delta of 0.125, a speed of 0.5 and a maximum of
    // 800 give 50. At least 1 is taken, or short frames would truncate to 0 and the meter would
    // never arrive.
    const int step = std::max(1, static_cast<int>(argDelta * tuning->scoreMeterPercentFillSpeed * meterMaxScore));
    // The clamp prevents overshoot: at 100 with a target of 120 and a step of 50, the score lands
    // on 120.
    const int score = currentDisplayedScore + std::clamp(currentFillTargetScore - currentDisplayedScore, -step, step);

    if (sceneObject().activeInHierarchy()) {
        const int stars = LumScore::GetStarCountForScore(score);
        // The old star count comes from currentDisplayedScore, so this has to precede
        // SetDisplayedScore. If one step passes two thresholds, only the higher star's effect
        // plays.
        if (stars > LumScore::GetStarCountForScore(currentDisplayedScore)) {
            tuning->starEarnedEffectPrefab.at(stars - 1).Instantiate()->GetStarEarnedTween(stars - 1)->Start();
        }
    }
    SetDisplayedScore(score);
}

void LumGameScreenHeaderElements::SetScoreMeterNumStars(int argCount) {
    // A count of 2 shows images 0 and 1 and hides 2; counts above STAR_COUNT simply show them all.
    for (int i = 0; i < STAR_COUNT; ++i) {
        SetShown(starImages[i], i < argCount);
    }
}

}  // namespace Lumara
