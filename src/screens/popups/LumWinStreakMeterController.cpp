/*
 * Shows the win streak as a meter with a fixed number of steps, and animates it when the streak
 * changes. PlayMeterFillAnimation on the controller sets the old value, slides the meter in and,
 * once it has arrived, starts the fill sequence of the displayed layout, which later asks the UI
 * manager to hide the meter. Positions are computed from a resting place recorded in Init, so that
 * must run before any slide. The controller also owns the fades and the meter's place in the
 * hierarchy, which is restored when the meter is hidden.
 */
#include "screens/popups/LumWinStreakMeterController.h"

#include "board/audio/LumAudioHooks.h"
#include "board/effects/LumGrantWinStreakBonusEffect.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/logic/LumGameLogic.h"
#include "platform/render/ParticleSystem.h"
#include "screens/LumUIAnimationParameters.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumHudUtil.h"
#include "screens/popups/LumPopup.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumWinStreakMeterElements);
REGISTER_COMPONENT(LumWinStreakMeterController);

namespace {

const LumUIAnimationParameters& Tuning() {
    return *LumUIAnimationParameters::instance();
}

// A streak can outgrow the meter, so anything above NUM_STEPS counts as full and anything below 0
// as empty. The result is a count of steps, not an index.
int ClampToSteps(int argStreak) {
    return std::clamp(argStreak, 0, LumWinStreakMeterElements::NUM_STEPS);
}

// The cast comes before the division; with whole numbers every count below NUM_STEPS would give 0.
float GetFill(int argSteps) {
    return static_cast<float>(argSteps) / LumWinStreakMeterElements::NUM_STEPS;
}

void LogBoostersClaimed(int argStreak) {
    KRTAnalyticsManager::Log<LumAnalyticsEvents::UnlimitedBoosterClaimed>(
        "WinStreak", LumGrantWinStreakBonusEffect::GetWinStreakBoostersForCurrentWinStreak(argStreak),
        LumGameLogic::instance()->previousBoosterClaimLevel);
}

}  // namespace

void LumWinStreakMeterElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("meterFillImage", meterFillImage);
    argField("meterGraphicNumberText", meterGraphicNumberText);
    argField("meterGraphicParticleEffect", meterGraphicParticleEffect);
    argField("meterGraphicActiveSpecialImage", meterGraphicActiveSpecialImage);
    argField("infoButton", infoButton);
    argField("objectContainer", objectContainer, Optional);
}

// Steps are indexed from 0: a value of 2 marks steps 0 and 1 as reached and leaves the numbers
// showing on the rest.
void LumWinStreakMeterElements::SetMeterProgress(int argValue) {
    const int steps = ClampToSteps(argValue);
    meterFillImage->setFillAmount(GetFill(steps));
    for (int step = 0; step < NUM_STEPS; ++step) {
        SetStepReached(step, step < steps);
    }
}

void LumWinStreakMeterElements::SetStepReached(int argStep, bool argIsReached) {
    meterGraphicNumberText.at(argStep)->sceneObject().SetActive(!argIsReached);
    meterGraphicActiveSpecialImage.at(argStep)->sceneObject().SetActive(argIsReached);
}

// Expects values that are already clamped, with argNew at least 1, because argNew - 1 is used as
// an index. Delays count from the start of the sequence. With a fill of 1 s, a pulse of 0.5 s, a
// dismiss delay of 0.3 s and a fade of 0.2 s, the pulse begins at 1 s, hiding at 1.8 s and the
// final placement at 2 s.
void LumWinStreakMeterElements::PlayMeterFillAnimation(int argCurrent, int argNew) {
    const LumUIAnimationParameters& tuning = Tuning();
    const int step = argNew - 1;
    const float fadeTime = tuning.winStreakMeterFillDuration + tuning.winStreakMeterSpecialPulseDuration +
                           tuning.winStreakMeterDismissDelay;

    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweener(KRTFloatValueTweener::GetPooledTween(
        GetFill(argCurrent), GetFill(argNew), Bind(meterFillImage, &Image::setFillAmount),
        {tuning.winStreakMeterFillDuration, 0, tuning.winStreakMeterFillTweenEasing,
         [argNew] { LogBoostersClaimed(argNew); }}));
    sequence->AddTweener(GetStepPulseTween(step, tuning.winStreakMeterFillDuration));
    const Action fadeOut = Bind(this, [this, step] {
        LumUIManager::gameInstance()->SetWinStreakMeterVisible(false, true);
        meterGraphicParticleEffect.at(step)->sceneObject().SetActive(false);
    });
    sequence->AddTweener(KRTGenericTweener::CreateDelay(fadeTime, fadeOut));
    // Waits for the fade to end before putting the meter back in its resting place, so that no
    // jump is seen.
    sequence->AddTweener(KRTGenericTweener::CreateDelay(fadeTime + tuning.winStreakMeterFadeOutDuration,
                                                        Bind(this, [this] { PlaceMeter(1); })));
    winStreakExtendedAnimationSequence = KRTSequenceTweener::Create(sequence);
    winStreakExtendedAnimationSequence->Start();
}

// Null before the first fill, hence the first test. The slide-in that precedes a fill does not
// count as animating.
bool LumWinStreakMeterElements::IsAnimatingMeterFill() const {
    return winStreakExtendedAnimationSequence && winStreakExtendedAnimationSequence->tweenRunning();
}

// The badge grows from its normal scale towards the peak and back, as the pulse value rises from 0
// and falls again. The step is marked as reached when the tween begins, not when it is created, so
// the number stays visible during argDelay.
KRTTweenerPtr LumWinStreakMeterElements::GetStepPulseTween(int argStep, float argDelay) {
    const Callback<void(float)> scaleBadge = Bind(this, [this, argStep](float argTime) {
        const LumUIAnimationParameters& tuning = Tuning();
        const float pulse = LumUIAnimationParameters::GetPulseValue(
            argTime, tuning.winStreakMeterSpecialPulseOutTweenEasing, tuning.winStreakMeterSpecialPulseInTweenEasing);
        meterGraphicActiveSpecialImage.at(argStep)->transform().setLocalScale(
            Vector3(Lerp(1.f, tuning.winStreakMeterSpecialPulsePeakScale, pulse)));
    });
    const KRTTweenerPtr tween =
        KRTGenericTweener::Create(scaleBadge, {Tuning().winStreakMeterSpecialPulseDuration, argDelay});
    tween->onTweenBegan += Bind(this, [this, argStep] {
        SetStepReached(argStep, true);
        LumHudUtil::PlayParticles(meterGraphicParticleEffect.at(argStep));
        LumAudioHooks::instance().winStreakMeterFill[argStep].Play();
    });
    return tween;
}

// All moves go through this, so a layout without a separate container is moved as a whole.
RectTransform& LumWinStreakMeterElements::container() const {
    return objectContainer ? *objectContainer : rectTransform();
}

// Must run while the meter is at rest. Recorded in the middle of a slide, the wrong position would
// become the base for all later ones.
void LumWinStreakMeterElements::SetMeterDefaultLocalPosition() {
    defaultLocalPosition = container().anchoredPosition();
}

Vector2 LumWinStreakMeterElements::GetWinStreakMeterHiddenLocalPosition() const {
    return defaultLocalPosition - Vector2(0, LumPopupUtil::GetDistanceOffScreen(container()));
}

// 0 is the hidden place below the resting one, 1 the resting place itself.
void LumWinStreakMeterElements::PlaceMeter(float argShown) {
    container().setAnchoredPosition(Lerp(GetWinStreakMeterHiddenLocalPosition(), defaultLocalPosition, argShown));
}

KRTTweenerPtr LumWinStreakMeterElements::GetWinStreakMeterSlideInTween(float argDelay) {
    return KRTFloatValueTweener::GetPooledTween(
        0, 1, Bind(this, &LumWinStreakMeterElements::PlaceMeter),
        {Tuning().winStreakMeterGameWonSlideInDuration, argDelay, Tuning().winStreakMeterGameWonSlideInTweenEasing});
}

void LumWinStreakMeterController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    argField("canvasGroup", canvasGroup);
}

void LumWinStreakMeterController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    // Remembered before anything can move the meter to another parent;
    // RestoreOriginalHierarchyPosition depends on both values.
    originalParent = transform().parent();
    originalSiblingIndex = transform().siblingIndex();
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout(&LumWinStreakMeterElements::SetMeterDefaultLocalPosition);
    ForEachLayout(&LumWinStreakMeterElements::SetMeterProgress, LumGameLogic::instance()->currentWinStreak());
}

// Compares the clamped values, so a streak that grows beyond a full meter plays nothing, and
// neither does a reset to 0. Otherwise the old value is set first, to give the fill its starting
// point. The displayed element is looked up again after the slide, so the fill plays on the layout
// shown at that moment.
void LumWinStreakMeterController::PlayMeterFillAnimation(int argCurrent, int argNew) {
    const int from = ClampToSteps(argCurrent);
    const int to = ClampToSteps(argNew);
    if (to == 0 || to == from) {
        return;
    }
    ForEachLayout(&LumWinStreakMeterElements::SetMeterProgress, from);
    LumUIManager::gameInstance()->ShowWinStreakMeterAboveDimmer();
    SlideIn(Bind(this, [this, from, to] { currentlyDisplayedElement()->PlayMeterFillAnimation(from, to); }));
}

void LumWinStreakMeterController::SlideIn(Action argOnComplete) {
    // An earlier fade-out may have left the alpha at 0.
    canvasGroup->setAlpha(1);
    slideInTweener = currentlyDisplayedElement()->GetWinStreakMeterSlideInTween(Tuning().winStreakMeterSlideInDelay);
    slideInTweener->onTweenBegan += Bind(this, [this] { SetVisibleImmediately(true); });
    slideInTweener->onTweenCompleted += argOnComplete;
    slideInTweener->Start();
}

// Showing leaves the slide-in alone, because SlideIn calls this as its own tween begins and would
// otherwise cancel itself. Hiding stops the slide-in and returns the meter to its first parent.
void LumWinStreakMeterController::SetVisibleImmediately(bool argVisible) {
    if (!argVisible) {
        RestoreOriginalHierarchyPosition();
        CancelCurrentSlideInAnimation();
    }
    CancelCurrentFadeAnimation();
    sceneObject().SetActive(argVisible);
}

void LumWinStreakMeterController::FadeIn() {
    // Read before SetVisibleImmediately, which activates the object and cancels the running fade.
    // A meter caught fading out at 0.4 rises from 0.4, while an inactive one starts from 0
    // whatever its last alpha was.
    const float from = sceneObject().activeSelf() ? canvasGroup->alpha() : 0;
    SetVisibleImmediately(true);
    StartFade(from, 1, {Tuning().winStreakMeterFadeInDuration, 0, TweenEasing::QuadIn});
}

void LumWinStreakMeterController::FadeOut() {
    const float from = canvasGroup->alpha();
    CancelCurrentFadeAnimation();
    StartFade(from, 0, {Tuning().winStreakMeterFadeOutDuration, 0, TweenEasing::QuadOut, Bind(this, [this] {
                            SetVisibleImmediately(false);
                        })});
}

void LumWinStreakMeterController::StartFade(float argFrom, float argTo, KRTTweenTiming argTiming) {
    fadeTweener = KRTCanvasGroupAlphaTweener::GetPooledTween(argFrom, argTo, canvasGroup, std::move(argTiming));
    fadeTweener->Start();
}

void LumWinStreakMeterController::CancelCurrentSlideInAnimation() {
    LumHudUtil::CancelTween(slideInTweener);
}

void LumWinStreakMeterController::CancelCurrentFadeAnimation() {
    LumHudUtil::CancelTween(fadeTweener, true);
}

// Puts the meter directly after argTarget among its siblings: a target at index 4 under another
// parent places it at 5. The parent is set first, since the index counts within it.
void LumWinStreakMeterController::MoveObjectInHierarchy(const Transform& argTarget) {
    transform().SetParent(argTarget.parent(), false);
    transform().SetSiblingIndex(argTarget.siblingIndex() + 1);
}

void LumWinStreakMeterController::RestoreOriginalHierarchyPosition() {
    // Does nothing until Init has recorded a parent, so hiding the meter earlier leaves it where
    // it is.
    if (originalParent) {
        transform().SetParent(originalParent, false);
        transform().SetSiblingIndex(originalSiblingIndex);
    }
}

}  // namespace Lumara
