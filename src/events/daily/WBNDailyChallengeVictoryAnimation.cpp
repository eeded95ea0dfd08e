/*
 * Plays the banner after a completed daily challenge, in sequences that share a completion
 * callback and a list of running tweens. The plain and trophy sequences play one clip and finish
 * in the same handler. The crown sequence is a chain in which each step clears the list, starts
 * its own effects and lets one of them call the next step. The crown flies to its day in the
 * calendar, then to the trophy meter, after which the calendar is dismissed and the completion
 * runs. A cancel drops the completion instead.
 */
#include "events/daily/WBNDailyChallengeVictoryAnimation.h"

#include "core/scene/KRTUtilImage.h"
#include "core/timers/KRTTimer.h"
#include "events/daily/WBNDailyChallengeManager.h"
#include "events/daily/WBNTrophyViews.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Animation.h"
#include "services/network/KRTServerTimeManager.h"
#include "ui/text/LocString.h"
#include "ui/tween/KRTEngineAnimationTweener.h"
#include "ui/tween/KRTPropertyTweeners.h"
#include "ui/tween/KRTTransformTweeners.h"

REGISTER_COMPONENT(WBNDailyChallengeVictoryAnimation);

namespace {

using Banner = WBNDailyChallengeVictoryAnimation;
using Sequence = WBNDailyChallengeVictoryAnimationSequence;
using Crown = WBNCrownVictoryAnimationSequence;
using Status = WBNDailyChallengeDayStatus;
using Trophy = WBNDailyChallengeTrophyType;
using VictoryColor = WBNVictoryAnimation::VictoryColor;
using LocStringExtentions::Get;

WBNDailyChallengeManager& Manager() {
    return *WBNDailyChallengeManager::instance();
}

Vector3 FlatScale(Vector2 argScale) {
    return {argScale.x, argScale.y, 1};
}

}  // namespace

void Banner::Fields(FieldVisitor& argField) {
    WBNVictoryAnimation::Fields(argField);
    argField("crownImageBank", crownImageBank);
    argField("iconRoot", iconRoot);
    argField("iconView", iconView);
    argField("iconParticles", iconParticles);
    argField("trophyView", trophyView, Optional);
    argField("trophyImage", trophyImage, Optional);
    argField("ghostCrownCanvasGroup", ghostCrownCanvasGroup);
    argField("ghostCrown", ghostCrown);
    argField("calendarController", calendarController);
}

void Banner::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    WBNVictoryAnimation::Init(argCurrentLayout, argSupportedLayouts);
    calendarController->Init(argCurrentLayout, argSupportedLayouts);
    // Stays hidden until the crown sequence's OnAnimationComplete shows it.
    calendarController->sceneObject().SetActive(false);
}

void Banner::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    calendarController->HandleLayoutChanged(argCurrentLayout);
}

// Flattens the icon to nothing in x and y, so it stays unseen until something scales it up again.
void Banner::ResetScaler() {
    iconRoot->setLocalScale({0, 0, 1});
    iconRoot->setLocalPosition(Vector3(0));
}

// The trophy displays are hidden first, because a banner that showed a trophy before would
// otherwise draw it together with the crown.
void Banner::SetCrownView(CrownImages argCrown) {
    ResetScaler();
    if (trophyView) {
        trophyView->sceneObject().SetActive(false);
    }
    if (trophyImage) {
        trophyImage->sceneObject().SetActive(false);
    }
    iconView->sceneObject().SetActive(true);
    iconView->setBank(crownImageBank);
    iconView->SwapTo(argCrown);
}

// Fills whichever trophy displays the banner has, and both if both are present. The image also
// needs the manager's trophies for its material and is left as it was without them.
void Banner::SetTrophyView(int argMonthId, Trophy argTrophy) {
    ResetScaler();
    iconView->sceneObject().SetActive(false);
    if (trophyView) {
        trophyView->sceneObject().SetActive(true);
        trophyView->LoadTrophy(argMonthId, argTrophy, true);
    }
    if (trophyImage && Manager().trophies) {
        trophyImage->sceneObject().SetActive(true);
        trophyImage->setMaterial(Manager().trophies->GetMaterialForTrophyType(argTrophy));
    }
}

Sequence::WBNDailyChallengeVictoryAnimationSequence(Ref<Banner> argUI, DateTime argCompletedDate)
    : victoryUI(std::move(argUI)), completedDate(argCompletedDate) {}

// A clip that the animation lacks counts as 0, so durations can be added up without a check.
float Sequence::ClipLength(const char* argClip) const {
    const auto clip = victoryUI->victoryAnimation()->GetClip(argClip);
    return clip ? clip->length() : 0;
}

float Sequence::GetDuration() const {
    return victoryUI->victoryAnimationClip()->length();
}

// The delay is left to the tween, which goes on the list so that CancelSequence and LongestTween
// see it. Returns null and tracks nothing when no tween was handed out.
std::shared_ptr<KRTTweenerBase> Sequence::PlayClip(const Ref<Animation>& argTarget, const char* argClip,
                                                   Action argOnComplete, float argDelay) {
    const auto tween = KRTEngineAnimationTweener::GetPooledTween(
        argTarget, argTarget->GetClip(argClip), {.delay = argDelay, .onComplete = std::move(argOnComplete)});
    if (tween) {
        Track(tween);
        tween->Start();
    }
    return tween;
}

void Sequence::Track(const std::shared_ptr<KRTTweenerBase>& argTween) {
    sequenceTweeners.push_back(argTween);
}

// Compares delay plus duration: 0.7 after a delay of 0.6 ends at 1.3 and beats 1.0 without delay.
// Returns null for an empty list; the callers track a tween first and use the result unchecked.
std::shared_ptr<KRTTweenerBase> Sequence::LongestTween() const {
    std::shared_ptr<KRTTweenerBase> longest;
    for (const auto& tween : sequenceTweeners) {
        if (!longest || tween->duration() + tween->delay() > longest->duration() + longest->delay()) {
            longest = tween;
        }
    }
    return longest;
}

void Sequence::StartSequence(Action argOnComplete) {
    onSequenceComplete = std::move(argOnComplete);
    victoryUI->iconRoot->sceneObject().SetActive(true);
    PlayClip(victoryUI->victoryAnimation(), CLIP_FULL_ANIM, Bind(this, &Sequence::OnAnimationComplete));
    victoryUI->sceneObject().SetActive(true);
}

void Sequence::OnAnimationComplete() {
    ClearStep();
    victoryUI->sceneObject().SetActive(false);
    // The callback leaves the member before it runs, so a callback that starts this sequence again
    // does not have its new completion wiped.
    if (const Action done = std::exchange(onSequenceComplete, nullptr)) {
        done();
    }
}

// Both flags are ignored. The list is swapped for an empty one first, so the loop stays valid even
// if removing a tween leads back into this object.
void Sequence::CancelSequence(bool, bool) {
    for (const auto& tween : std::exchange(sequenceTweeners, {})) {
        tween->Remove(true, false);
    }
    victoryUI->sceneObject().SetActive(false);
    onSequenceComplete = nullptr;
}

// Looked up afresh at each use, because a turn of the device can change the displayed layout
// between two steps.
Ref<WBNDailyChallengesEndGameCalendarElements> Crown::calendar() const {
    return victoryUI->calendarController->currentlyDisplayedElement();
}

void Sequence::PlaySound(WBNAudioHook WBNDailyChallengeAudioHooks::*argHook) {
    if (const auto& hooks = Manager().audioHooks) {
        ((*hooks).*argHook).Play();
    }
}

void Crown::StartSequence(Action argOnComplete) {
    onSequenceComplete = std::move(argOnComplete);
    PlayCrownAppearSFX();
    auto& manager = Manager();
    const KRTITimeProvider& clock = *KRTServerTimeManager::instance();
    victoryUI->calendarController->sceneObject().SetActive(false);
    // Every layout, so that a turn of the device finds the same month.
    victoryUI->calendarController->ForEachLayout([&](WBNDailyChallengesEndGameCalendarElements& argLayout) {
        argLayout.Init(clock, manager.archives());
        argLayout.SelectDay(completedDate);
        argLayout.trophyMeter()->Init(manager.archives());
        // The meter starts at -1, and later steps bring its label and bar to 0. The new crown is
        // thus counted when it reaches the meter, not as soon as the calendar opens.
        argLayout.trophyMeter()->SetStateImmediate(completedDate, -1);
    });
    const KRTIntTuple sizes = WBNStandardUIManager::wbnInstance()->youWinStandardFontSize;
    victoryUI->SetHeaderText("", VictoryColor::Golden, sizes.item1, sizes.item2);
    victoryUI->SetSubheaderText("", VictoryColor::Golden, sizes.item1, sizes.item2);
    SetVictoryCrownIcon(manager.archives().GetRecordForDay(completedDate));
    Transform& root = *victoryUI->iconRoot;
    root.sceneObject().SetActive(true);
    // Has to follow SetVictoryCrownIcon, which goes through SetCrownView and so leaves the scale
    // at 0.
    root.setLocalScale(Vector3(1));
    root.setLocalPosition(Vector3(0));
    Transform& sparkles = victoryUI->iconParticles->transform();
    // An earlier run left the sparkles at the end of the bar.
    sparkles.setLocalPosition({0, 0, sparkles.localPosition().z});
    // An earlier run faded this image to alpha 0; without the reset the next crown would be
    // invisible.
    victoryUI->iconView->targetImage()->setColor(Color::WHITE);
    victoryUI->ghostCrownCanvasGroup->sceneObject().SetActive(false);
    PlayClip(victoryUI->victoryAnimation(), CLIP_HALF_A_ANIM, Bind(this, &Crown::OnAnimationComplete));
    victoryUI->sceneObject().SetActive(true);
}

// Only a completion on time gets the jeweled crown; any other status gets the plain one.
void Crown::SetVictoryCrownIcon(const WBNDailyChallengeDayRecord& argRecord) {
    victoryUI->SetCrownView(argRecord.status == Status::CompletedOnTime ? CrownImages::JeweledCrown
                                                                        : CrownImages::Crown);
}

void Crown::OnAnimationComplete() {
    ClearStep();
    const auto& controller = victoryUI->calendarController;
    controller->sceneObject().SetActive(true);
    const auto params = controller->GetPresentationParams();
    // The third argument is false to present the calendar here and true to dismiss it in
    // OnBarDone.
    const auto tween = KRTUIManager::instance()->CreateTweener(
        controller->GetPresentationTarget(), params ? params->presentParameters() : KRTPresentationParameter(), false,
        Bind(this, &Crown::OnCalendarDisplayed));
    Track(tween);
    tween->Start();
    victoryUI->calendarController->ForEachLayout([this](const WBNDailyChallengesEndGameCalendarElements& argLayout) {
        // The day counts as merely viewed until OnCrownMovedToCalendar calls Refresh, so it does
        // not carry its crown before the flying one lands.
        argLayout.GetDayIconForDate(completedDate)->SetData({completedDate, Status::Viewed});
    });
    dayIcon = calendar()->GetDayIconForDate(completedDate);
}

void Crown::OnCalendarDisplayed() {
    ClearStep();
    PlayCrownDropSFX();
    const Ref<Transform> root = victoryUI->iconRoot;
    const float h = dayIcon->GetImageDimensions().y;
    const float a = KRTUtil::GetDisplayedSize(*victoryUI->iconView->targetImage()).y;
    // One factor from the heights serves both axes, so the crown keeps its proportions. A day icon
    // 30 high and a crown displayed 120 high give 0.25; a crown without height keeps 1, which
    // avoids a division by zero.
    const float scale = a > 0 ? h / a : 1;
    const KRTTweenTiming timing{.duration = CROWN_TO_CALENDAR_ANIMATION_DURATION};
    const auto move = KRTPositionTweener::GetPooledTween(root->position(), dayIcon->transform().position(), root,
                                                         KRTTweenSpace::World, timing);
    KRTTweenTiming scaleTiming = timing;
    // Both tweens last 0.5, so a callback on one is enough; a callback on each would run the next
    // step twice.
    scaleTiming.onComplete = Bind(this, &Crown::OnCrownMovedToCalendar);
    const auto grow = KRTScaleTweener::GetPooledTween(Vector3(1), {scale, scale, 1}, root, scaleTiming);
    for (const auto& tween : {std::shared_ptr<KRTTweenerBase>(move), std::shared_ptr<KRTTweenerBase>(grow)}) {
        Track(tween);
        tween->Start();
    }
}

void Crown::OnCrownMovedToCalendar() {
    ClearStep();
    victoryUI->calendarController->ForEachLayout(&WBNDailyChallengesEndGameCalendarElements::Refresh);
    PlayClip(victoryUI->iconAnimation(), CROWN_PULSE_ANIM, Bind(this, &Crown::OnCrownPulseDone));
    victoryUI->iconParticles->Play();
}

void Crown::OnCrownPulseDone() {
    ClearStep();
    const Ref<Transform> root = victoryUI->iconRoot;
    const Image& meterCrown = *calendar()->trophyMeter()->crownIcon();
    const Vector2 displayed = KRTUtil::GetDisplayedSize(*victoryUI->iconView->targetImage());
    const Vector2 target = meterCrown.rectTransform().rect().size();
    // Width and height are fitted separately here: a crown displayed at 120 by 100 and a meter
    // icon of 30 by 20 give 0.25 and 0.2.
    const Vector2 ratio(displayed.x > 0 ? target.x / displayed.x : 1, displayed.y > 0 ? target.y / displayed.y : 1);
    const KRTTweenTiming timing{.duration = CROWN_TO_TROPHY_METER_ANIMATION_DURATION,
                                .delay = CROWN_TO_TROPHY_METER_ANIMATION_DELAY,
                                .easing = TweenEasing::SineIn};
    const auto move = KRTPositionTweener::GetPooledTween(root->position(), meterCrown.transform().position(), root,
                                                         KRTTweenSpace::World, timing);
    KRTTweenTiming scaleTiming = timing;
    scaleTiming.onComplete = Bind(this, &Crown::OnCrownMovedToTrophyMeter);
    // Starts from the scale that the flight to the calendar left behind; starting from 1 would
    // make the crown jump.
    const auto shrink = KRTScaleTweener::GetPooledTween(root->localScale(), FlatScale(ratio), root, scaleTiming);
    for (const auto& tween : {std::shared_ptr<KRTTweenerBase>(move), std::shared_ptr<KRTTweenerBase>(shrink)}) {
        Track(tween);
        tween->Start();
    }
}

void Crown::OnCrownMovedToTrophyMeter() {
    ClearStep();
    const auto meter = calendar()->trophyMeter();
    meter->UpdateCounterLabel(completedDate, 0);
    PlayNumberIncreaseSFX();
    PlayClip(victoryUI->iconAnimation(), CROWN_TROPHY_BAR_ANIM);
    const Ref<Image> crownImage = victoryUI->iconView->targetImage();
    const auto fade = KRTUIGraphicColorTweener::GetPooledTween(Color::WHITE, Color::WHITE.WithAlpha(0), crownImage,
                                                               {.duration = CROWN_FADE_OUT_ANIMATION_DURATION});
    Track(fade);
    fade->Start();

    const Vector3 from = victoryUI->iconRoot->position();
    const Vector3 barEnd = meter->GetParticleEffectTargetPosition();
    const KRTTweenTiming flight{.duration = GHOST_CROWN_POSITION_ANIMATION_DURATION,
                                .delay = GHOST_CROWN_POSITION_ANIMATION_DELAY,
                                .easing = TweenEasing::QuadIn};
    const Ref<CanvasGroup> ghostGroup = victoryUI->ghostCrownCanvasGroup;
    // The target takes x and y from the bar but z from the crown, so the ghost stays at the
    // crown's depth.
    const auto ghost = KRTPositionTweener::GetPooledTween(from, {barEnd.x, barEnd.y, from.z}, ghostGroup->transform(),
                                                          KRTTweenSpace::World, flight);
    // Runs once the delay of 0.6 is over, so the ghost stays hidden while the real crown fades out
    // in 0.2. Alpha returns to 1 because the timer below fades the group to 0 in an earlier run.
    ghost->onTweenBegan += Bind(this, [this, from, ghostGroup] {
        ghostGroup->sceneObject().SetActive(true);
        ghostGroup->transform().setPosition(from);
        ghostGroup->rectTransform().setSizeDelta(calendar()->trophyMeter()->crownIcon()->rectTransform().rect().size());
        ghostGroup->setAlpha(1);
        PlayTrophyMeterMoveSFX();
    });
    Transform& sparkles = victoryUI->iconParticles->transform();
    const Vector3 sparkleFrom = sparkles.position();
    const auto sparkleFlight = KRTPositionTweener::GetPooledTween(sparkleFrom, {barEnd.x, barEnd.y, sparkleFrom.z},
                                                                  sparkles, KRTTweenSpace::World, flight);
    for (const auto& tween : {std::shared_ptr<KRTTweenerBase>(ghost), std::shared_ptr<KRTTweenerBase>(sparkleFlight)}) {
        Track(tween);
        tween->Start();
    }
    // Fires at 0.6 + 0.7 + 0.3 = 1.6, while the flights end at 1.3, so the next step may already
    // be running. ClearStep does not touch the timer, which is held in its own member.
    sparkleEndTimer = KRTCountdownTimer::StartNew(
        GHOST_CROWN_POSITION_ANIMATION_DELAY + GHOST_CROWN_POSITION_ANIMATION_DURATION + SPARKLE_END_DELAY,
        Bind(this, [this, ghostGroup] {
            victoryUI->iconParticles->Stop();
            KRTCanvasGroupAlphaTweener::GetPooledTween(1, 0, ghostGroup,
                                                       {.duration = GHOST_CROWN_FADE_OUT_ANIMATION_DURATION})
                ->Start();
        }));
    // The clip's length is not known here, so the last to end is picked at run time. The fade ends
    // at 0.2 and both flights at 1.3; the ghost wins their tie because it was tracked first, and
    // the clip wins only if it lasts longer.
    LongestTween()->onTweenCompleted += Bind(this, &Crown::OnCrownAnimationDone);
}

void Crown::OnCrownAnimationDone() {
    ClearStep();
    const auto current = calendar();
    // Hidden layouts jump to the final state and only the displayed one animates, so OnBarDone is
    // passed to a single meter.
    victoryUI->calendarController->ForEachLayout([&](const WBNDailyChallengesEndGameCalendarElements& argLayout) {
        if (&argLayout != &*current) {
            argLayout.trophyMeter()->SetStateImmediate(completedDate, 0);
        }
    });
    current->trophyMeter()->AnimateState(completedDate, 0, Bind(this, &Crown::OnBarDone));
}

void Crown::OnBarDone() {
    ClearStep();
    const auto& controller = victoryUI->calendarController;
    const auto params = controller->GetPresentationParams();
    const auto dismiss = KRTUIManager::instance()->CreateTweener(
        controller->GetPresentationTarget(), params ? params->dismissParameters() : KRTPresentationParameter(), true);
    dismiss->setDelay(DISMISS_PAUSE_DURATION);
    dismiss->onTweenBegan += Bind(this, [this] { victoryUI->iconRoot->sceneObject().SetActive(false); });
    Track(dismiss);
    dismiss->Start();
    PlayClip(victoryUI->victoryAnimation(), CLIP_HALF_B_ANIM, {}, DISMISS_PAUSE_DURATION);
    // Dismissal and clip start together but may differ in length: 0.4 and 1.0 after the pause of
    // 1.5 end at 1.9 and 2.5. The banner must not be switched off before the later one.
    LongestTween()->onTweenCompleted += Bind(this, &Crown::OnCalendarDismissed);
}

// The completion runs last, so the callback finds banner and calendar already hidden.
void Crown::OnCalendarDismissed() {
    ClearStep();
    victoryUI->sceneObject().SetActive(false);
    victoryUI->calendarController->sceneObject().SetActive(false);
    victoryUI->calendarController->ViewWasDismissed();
    if (const Action done = std::exchange(onSequenceComplete, nullptr)) {
        done();
    }
}

void Crown::CancelSequence(bool argPerformCallback, bool argImmediate) {
    // The timer is not in the tween list, so the base cannot stop it. Left running, it would stop
    // the particles and fade the ghost after the cancel, perhaps in the middle of a new run.
    if (const auto timer = std::exchange(sparkleEndTimer, nullptr)) {
        timer->Stop();
    }
    victoryUI->calendarController->sceneObject().SetActive(false);
    Sequence::CancelSequence(argPerformCallback, argImmediate);
}

float Crown::GetDuration() const {
    const auto params = victoryUI->calendarController->GetPresentationParams();
    const float dismiss = params ? params->dismissParameters().GetDuration() : 0;
    // The second clip and the dismissal run side by side, so only the longer counts: halves of 1.5
    // and 1.0 with a dismissal of 0.4 give 1.5 + 2 + 1.0 = 4.5.
    return ClipLength(CLIP_HALF_A_ANIM) + 2 + std::max(dismiss, ClipLength(CLIP_HALF_B_ANIM));
}

void WBNTrophyVictoryAnimationSequence::StartSequence(Action argOnComplete) {
    onSequenceComplete = std::move(argOnComplete);
    victoryUI->iconRoot->sceneObject().SetActive(true);
    victoryUI->sceneObject().SetActive(true);
    const auto& ui = *WBNStandardUIManager::wbnInstance();
    const KRTIntTuple big = ui.youWinStandardFontSize;
    victoryUI->SetHeaderText(Get(LocKey::WBN_TROPHY_EARNED_TOP), VictoryColor::Golden, big.item1, big.item2);
    Trophy trophy = Manager().GetTrophyTypeEarnedInMonth(completedDate);
    LocKey subheader = LocKey::WBN_TROPHY_EARNED_BOTTOM_BRONZE;
    if (trophy == Trophy::Silver) {
        subheader = LocKey::WBN_TROPHY_EARNED_BOTTOM_SILVER;
    } else if (trophy == Trophy::Gold) {
        subheader = LocKey::WBN_TROPHY_EARNED_BOTTOM_GOLD;
    } else {
        // Any result other than silver or gold, including none, becomes bronze, so that subheader,
        // trophy view and clip agree.
        trophy = Trophy::Bronze;
    }
    victoryUI->SetTrophyView(completedDate.month(), trophy);
    PlayClip(victoryUI->victoryAnimation(), trophy == Trophy::Gold ? CLIP_FULL_GOLD_TROPHY_ANIM : CLIP_FULL_ANIM,
             Bind(this, &Sequence::OnAnimationComplete));
    victoryUI->SetSubheaderText(Get(subheader), VictoryColor::Golden, big.item1, big.item2);
    PlayTrophyAppearSFX();
}
