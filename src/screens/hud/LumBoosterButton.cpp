/*
 * Keeps a booster button's look in step with its count, lock and selection. Init must run before
 * the first SetCount, because it stores the normal text colour. SetCount writes the number and
 * works out from it whether the button is usable, offers a video or is locked, and the click
 * handler acts on that lock. ToggleSelected swaps or animates the icon and its background.
 * AnimateValueChange counts by calling SetCount for each new value, and a pre-game booster ignores
 * clicks while its number is moving.
 */
#include "screens/hud/LumBoosterButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/audio/LumAudioHooks.h"
#include "core/time/KRTDateTime.h"
#include "core/time/KRTUtilDates.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Animation.h"
#include "platform/text/Text.h"
#include "screens/LumUIAnimationParameters.h"
#include "screens/hud/LumHudUtil.h"
#include "ui/text/KRTLocalization.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

using namespace LumHudUtil;

namespace {
// In seconds: the number waits for 0.5, then counts until 1.0. AnimateValueChange gives the swell
// the same window, so a change to either value moves both together.
constexpr float COUNT_DELAY = 0.5f;
constexpr float COUNT_DURATION = 0.5f;
constexpr float COUNT_SCALE = 1.2f;
}  // namespace

REGISTER_COMPONENT(LumBoosterButton);

void LumBoosterButton::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("boosterType", _boosterType);
    argField("button", button);
    argField("boosterImage", boosterImage);
    argField("boosterImageCanvasGroup", boosterImageCanvasGroup);
    argField("selectedImage", selectedImage, Optional);
    argField("selectedEffect", selectedEffect, Optional);
    argField("unselectedBackground", unselectedBackground, Optional);
    argField("selectedBackground", selectedBackground, Optional);
    argField("animateBoosterImageWhileSelected", animateBoosterImageWhileSelected);
    argField("chargeFillImage", chargeFillImage, Optional);
    argField("outlineImage", outlineImage, Optional);
    argField("defaultOutlineColor", defaultOutlineColor);
    argField("chargeOutlineColor", chargeOutlineColor);
    argField("countText", countText);
    // These two sizes are the start and the end of GetGrowingFontSizeTween.
    argField("smallestMaxFontSize", smallestMaxFontSize);
    argField("largestMaxFontSize", largestMaxFontSize);
    argField("countTextBackgroundImage", countTextBackgroundImage);
    argField("selectedCheckmark", selectedCheckmark, Optional);
    argField("rewardedVideoImage", rewardedVideoImage, Optional);
    argField("lockedImage", lockedImage);
    argField("lockedStateAnimation", lockedStateAnimation, Optional);
    argField("fadeBoosterWhenLocked", fadeBoosterWhenLocked);
    argField("hideBoosterWhenLocked", hideBoosterWhenLocked);
    argField("lockedBoosterIconAlpha", lockedBoosterIconAlpha);
    argField("boostersFullTextColor", boostersFullTextColor);
    argField("tooManyBoostersWarningColor", tooManyBoostersWarningColor);
    argField("tooManyBoostersRotationDegrees", tooManyBoostersRotationDegrees);
    argField("textCountingParticles", textCountingParticles, Optional);
    argField("cutoutMaskImages", cutoutMaskImages);
    argField("ftuePulseEffect", ftuePulseEffect, Optional);
    argField("timerContainer", timerContainer, Optional);
    argField("timerText", timerText, Optional);
}

void LumBoosterButton::Init() {
    // A repeated call returns at once. Without this the click handler would be added twice, and
    // the stored default could be the colour that SetCount uses for a full stock.
    if (std::exchange(isInitialized, true)) {
        return;
    }
    defaultTextColor = countText->color();
    SetShown(timerContainer, false);
    button->onClick += Bind(this, &LumBoosterButton::HandleOnButtonClicked);
}

void LumBoosterButton::OnDestroy() {
    CancelTween(valueChangeTween);
    CancelAllAnimations();
}

void LumBoosterButton::DoUpdate(KRTTimeVals) {
    // Only pre-game boosters with a timer container show the time left. For the others the
    // container stays hidden, as Init left it.
    if (!timerContainer || !IsPreLevelBooster()) {
        return;
    }
    timerContainer->SetActive(IsInfinite());
    if (timerContainer->activeSelf()) {
        const DateTime end = LumInventoryManager::instance()->GetEndDateForLimitedTimeBooster(_boosterType);
        // The end can already have passed when this runs, so the time is held at 0 instead of
        // going negative. Part seconds are dropped: 3.9 seconds left shows as 3.
        const int seconds = std::max(0, static_cast<int>((end - KRTDateTime::Now()).totalSeconds()));
        timerText->setText(KRTUtil::GetUserFriendlyTimeString(seconds, KRTLocalization::currentCulture()));
    }
}

// A type without a definition counts as not being a pre-game booster.
bool LumBoosterButton::IsPreLevelBooster() const {
    const LumBoosterItemInfo* info = LumInventoryItemDefinitions::instance()->GetBoosterInfoForType(_boosterType);
    return info && info->category == LumBoosterCategory::PRE_GAME;
}

bool LumBoosterButton::IsInfinite() const {
    return LumInventoryManager::instance()->IsBoosterInfinite(_boosterType);
}

Ref<RectTransform> LumBoosterButton::GetBoosterImageRectTransform() const {
    return boosterImage->rectTransform();
}

// A count of 3 shows the number and leaves the button unlocked. A count of 0 hides the number, and
// then the button either shows the video image, if the booster is on offer, or is locked. In a
// prize box even 0 is shown and never locks. An infinite booster counts as being in stock whatever
// argValue says.
void LumBoosterButton::SetCount(int argValue, bool argIsPrizeBoxInventory, bool argForceInfinite) {
    const bool isInfinite = argForceInfinite || IsInfinite();
    countText->setText(isInfinite ? "∞" : std::to_string(argValue));
    countText->setColor(argValue >= MAX_BOOSTER_COUNT_ALLOWED ? boostersFullTextColor : defaultTextColor);
    // The value -1 marks the infinity sign, so AnimateValueChange does not take it for a finite
    // count that is already on display.
    countTextValue = isInfinite ? -1 : argValue;

    const bool hasCount = argIsPrizeBoxInventory || isInfinite || argValue > 0;
    SetShown(countText, hasCount);
    SetShown(countTextBackgroundImage, hasCount);
    if (outlineImage) {
        outlineImage->setColor(hasCount ? chargeOutlineColor : defaultOutlineColor);
    }

    const bool offersVideo = LumGameLogic::instance()->IsBoosterOffered(_boosterType);
    SetButtonLocked(!hasCount && !offersVideo);
    SetShown(rewardedVideoImage, !hasCount && offersVideo);
}

// Hiding takes precedence over fading when both flags are set. With neither, the icon looks the
// same and only the lock image tells the states apart.
void LumBoosterButton::SetButtonLocked(bool argLocked) {
    isLocked = argLocked;
    SetShown(lockedImage, argLocked);
    if (hideBoosterWhenLocked) {
        SetShown(boosterImage, !argLocked);
    } else if (fadeBoosterWhenLocked) {
        boosterImageCanvasGroup->setAlpha(argLocked ? lockedBoosterIconAlpha : 1);
    }
}

void LumBoosterButton::SetCountBackgroundSprite(std::shared_ptr<Sprite> argSprite) {
    countTextBackgroundImage->setSprite(argSprite);
}

void LumBoosterButton::SetFTUEPulseEffect(bool argShow) {
    SetShown(ftuePulseEffect, argShow);
}

void LumBoosterButton::SetInteractable(bool argInteractable) {
    button->setInteractable(argInteractable);
}

void LumBoosterButton::HandleOnButtonClicked() {
    // The click is dropped altogether while the number counts, so neither the normal nor the
    // locked action runs.
    if (isAnimatingText) {
        return;
    }
    if (!isLocked) {
        onButtonClicked();
        return;
    }
    if (lockedStateAnimation) {
        lockedStateAnimation->Play();
    }
    if (onLockedButtonClicked) {
        // The handler is called through a copy, so it stays alive even if it replaces or clears
        // onLockedButtonClicked while it runs.
        const Action onLocked = onLockedButtonClicked;
        onLocked();
    }
}

// Sets the given state rather than flipping the current one, so repeating a call with the same
// value is allowed.
void LumBoosterButton::ToggleSelected(bool argSelected) {
    _selected = argSelected;
    ShowSelectedIcon();
    ShowSelectedBackground();
    // The tick takes the place of the number, so the swap is skipped when both are the same
    // object, which would otherwise be shown and hidden in turn. A pre-game booster that is
    // infinite keeps its infinity sign and gets no tick.
    if (selectedCheckmark && selectedCheckmark != &countText->sceneObject()) {
        const bool showsTick = argSelected && !(IsPreLevelBooster() && IsInfinite());
        selectedCheckmark->SetActive(showsTick);
        SetShown(countText, !showsTick);
    }
    SetShown(selectedEffect, argSelected);
    if (chargeFillImage) {
        chargeFillImage->setColor(argSelected ? button->colors().pressedColor : button->colors().normalColor);
        // This comes after ShowSelectedBackground, so on a button with a charge fill this target
        // graphic replaces the one chosen there.
        button->setTargetGraphic(argSelected ? selectedImage : chargeFillImage);
    }
    for (const auto& image : cutoutMaskImages) {
        SetShown(image, argSelected);
    }
}

// A separate selected image is simply swapped with the normal one. Without one, and if the flag
// allows it, the icon pulses while selected and shrinks back afterwards. Both animations write the
// same scale, so each is stopped before the other starts.
void LumBoosterButton::ShowSelectedIcon() {
    if (selectedImage && selectedImage != boosterImage) {
        SetShown(boosterImage, !_selected);
        SetShown(selectedImage, _selected);
    } else if (animateBoosterImageWhileSelected && _selected) {
        StopDeselectedShrinkAnimation();
        StartSelectedPulseAnimation();
    } else if (animateBoosterImageWhileSelected) {
        StopSelectedPulseAnimation();
        StartDeselectedShrinkAnimation();
    }
}

void LumBoosterButton::ShowSelectedBackground() {
    // If both fields held the same object, the second call would undo the first, so the swap needs
    // two different ones.
    if (selectedBackground && unselectedBackground && selectedBackground != unselectedBackground) {
        selectedBackground->SetActive(_selected);
        unselectedBackground->SetActive(!_selected);
        button->setTargetGraphic((_selected ? selectedBackground : unselectedBackground)->GetComponent<Graphic>());
    }
}

void LumBoosterButton::StartSelectedPulseAnimation() {
    // Selecting again leaves a running pulse alone instead of restarting it. This depends on the
    // pointer being empty after a stop, or a later selection would not pulse.
    if (selectedPulseTweener) {
        return;
    }
    const auto tuning = LumUIAnimationParameters::instance();
    const auto pulse = [this, peak = tuning->prelevelBoosterSelectedPulseMaxScale](float argFactor) {
        // With a peak of 1.2, a factor of 0.5 gives a scale of 1.1. The ping-pong style then takes
        // the factor back down, so the icon returns to 1 without a jump.
        boosterImage->transform().setLocalScale(Vector3(Lerp(1.f, peak, argFactor)));
    };
    selectedPulseTweener =
        KRTGenericTweener::Create(Bind(this, pulse), {.duration = tuning->prelevelBoosterSelectedPulseDuration,
                                                      .easing = tuning->prelevelBoosterSelectedPulseEasing,
                                                      .style = PlayStyle::PingPong});
    selectedPulseTweener->Start();
}

void LumBoosterButton::StopSelectedPulseAnimation() {
    CancelTween(selectedPulseTweener);
}

void LumBoosterButton::StartDeselectedShrinkAnimation() {
    StopDeselectedShrinkAnimation();
    Transform& icon = boosterImage->transform();
    // The shrink starts from the scale at which the pulse was stopped, for instance 1.1, so the
    // icon does not jump. Reading x is enough because the pulse scales all axes alike.
    deselectedShrinkTweener =
        KRTScaleTweener::Create(Vector3(icon.localScale().x), Vector3(1), icon,
                                {LumUIAnimationParameters::instance()->prelevelBoosterDeselectedShrinkDuration});
    deselectedShrinkTweener->Start();
}

void LumBoosterButton::StopDeselectedShrinkAnimation() {
    CancelTween(deselectedShrinkTweener);
}

void LumBoosterButton::CancelAllAnimations() {
    StopSelectedPulseAnimation();
    StopDeselectedShrinkAnimation();
}

// Counts from argBefore to argAfter while the text swells. The step number lives in the callback
// itself, so each new animation starts its sounds from the first step again.
void LumBoosterButton::AnimateValueChange(int argBefore, int argAfter) {
    const auto count = [this, argBefore, argAfter, step = 0](float argFactor) mutable {
        // The cast drops the fraction: from 2 to 5, a factor of 0.5 gives 3.5 and shows 3, and 5
        // appears only at the very end. Many frames therefore yield the same value, and the check
        // below lets each through once, with one sound.
        const int value =
            static_cast<int>(Lerp(static_cast<float>(argBefore), static_cast<float>(argAfter), argFactor));
        if (value == countTextValue) {
            return;
        }
        // The button of a hidden layout counts in silence.
        if (sceneObject().activeInHierarchy()) {
            PlayCountStep(LumAudioHooks::instance().prizeBoxPrizeHits, step++);
        }
        // True at the first step of a rising count, so the particles start once. A falling count
        // does not reach this value.
        if (value == argBefore + 1) {
            ShowTextCountingParticles();
        }
        SetCount(value);
    };
    const auto counter = KRTGenericTweener::Create(Bind(this, count), {COUNT_DURATION, COUNT_DELAY});
    counter->onTweenBegan += Bind(this, [this] { SetIsTextAnimating(true); });
    counter->onTweenCompleted += Bind(this, [this] {
        HideTextCountingParticles();
        SetIsTextAnimating(false);
        valueChangeTween = nullptr;
    });

    const auto sequence = KRTTweenSequencer::Create();
    AddCountSwell(*sequence, countText->transform(), COUNT_SCALE, COUNT_DELAY, COUNT_DELAY + COUNT_DURATION);
    sequence->AddTweener(counter);
    // The earlier count is cancelled before the new one starts, so two tweens do not write the
    // number in turn.
    CancelTween(valueChangeTween);
    valueChangeTween = KRTSequenceTweener::Create(sequence);
    valueChangeTween->Start();
}

// The flag is raised for pre-game boosters alone, so other buttons still take clicks while their
// number counts.
void LumBoosterButton::SetIsTextAnimating(bool argAnimating) {
    isAnimatingText = argAnimating && IsPreLevelBooster();
}

void LumBoosterButton::ShowTextCountingParticles() {
    PlayParticles(textCountingParticles);
}

void LumBoosterButton::HideTextCountingParticles() {
    SetShown(textCountingParticles, false);
}

// Puts the text at the size from which GetGrowingFontSizeTween starts, so it does not jump from a
// larger size when that tween's delay is over.
void LumBoosterButton::PrepareFontForAnimation() {
    countText->setFontSizeMax(smallestMaxFontSize);
}

KRTTweenerPtr LumBoosterButton::GetGrowingFontSizeTween(float argDuration, float argDelay) {
    return KRTFloatValueTweener::Create(smallestMaxFontSize, largestMaxFontSize, Bind(countText, &Text::setFontSizeMax),
                                        {argDuration, argDelay});
}

// Builds the warning shake but does not start or store it, so the caller must do both, and
// OnDestroy does not cancel it. The resting colour is read now, not at the start, so the text
// needs its final colour before this call.
KRTTweenerPtr LumBoosterButton::GetTooManyBoostersTween(float argDuration, float argDelay, float argEndDelay,
                                                        int argShakeCount) {
    const auto shake = [this, restColor = countText->color()](float argFactor) {
        // One full sine wave: with 10 degrees the text is at 10 at a factor of 0.25, at 0 halfway,
        // at -10 at 0.75 and level again at the end, ready for the next shake.
        const float angle = std::sin(2 * std::numbers::pi_v<float> * argFactor) * tooManyBoostersRotationDegrees;
        countText->transform().setLocalEulerAngles({0, 0, angle});
        // The weight rises from 0 to 1 at the halfway point and falls back to 0, so each shake
        // begins and ends in the resting colour. At a factor of 0.25 it is 0.5.
        countText->setColor(Lerp(restColor, tooManyBoostersWarningColor, 2 * std::min(argFactor, 1 - argFactor)));
    };
    const auto sequence = KRTTweenSequencer::Create();
    for (int i = 0; i < argShakeCount; ++i) {
        // The shakes share the duration and follow one another through their delays: 1.2 seconds
        // and 3 shakes give 0.4 each, starting at 0, 0.4 and 0.8. With a count of 0 the loop does
        // not run, so nothing is divided by it.
        const float length = argDuration / argShakeCount;
        sequence->AddTweener(KRTGenericTweener::Create(Bind(this, shake), {length, i * length}));
    }
    // This empty tween runs alongside the shakes and ends argEndDelay after the last one, which
    // keeps the whole sequence going for that pause.
    sequence->AddTweener(KRTGenericTweener::CreateDelay(argDuration + argEndDelay));
    return KRTSequenceTweener::Create(sequence, argDelay);
}

}  // namespace Lumara
