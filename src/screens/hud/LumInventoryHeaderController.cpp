/*
 * Shows hearts, the heart timer and coins above the screens, in one set of widgets per layout. The
 * controller reads the inventory and passes each value to all layouts, so a change of layout finds
 * them up to date; only heart pulses are limited to the layout on display. Each DoUpdate
 * recalculates the timer text from a stored target date. The controller can also move within the
 * hierarchy to lie above another object, and the end of a fade-out puts it back.
 */
#include "screens/hud/LumInventoryHeaderController.h"

#include "core/time/KRTDateTime.h"
#include "core/time/KRTUtilDates.h"
#include "game/inventory/LumInventoryManager.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIAnimationParameters.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumHudUtil.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocString.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/KRTButton.h"

namespace Lumara {

using namespace LumHudUtil;
using Elements = LumInventoryHeaderElements;

namespace {

// Dereferences the instance without a check, so the inventory manager must exist before any method
// here uses it.
LumInventoryManager& inventory() {
    return *LumInventoryManager::instance();
}

}  // namespace

REGISTER_COMPONENT(LumInventoryHeaderElements);
REGISTER_COMPONENT(LumInventoryHeaderController);

void LumInventoryHeaderElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("contentContainer", contentContainer);
    argField("backgroundContainer", backgroundContainer);
    argField("heartCounterLabel", heartCounterLabel);
    argField("heartTimerLabel", heartTimerLabel);
    argField("heartCounterImage", heartCounterImage);
    argField("heartCounterDefaultSprite", heartCounterDefaultSprite);
    argField("heartCounterBrokenSprite", heartCounterBrokenSprite);
    argField("heartPlusButton", heartPlusButton, Optional);
    argField("coinCounterImage", coinCounterImage);
    argField("coinCounterLabel", coinCounterLabel);
    argField("coinPlusButton", coinPlusButton, Optional);
}

// Does nothing until the layout values exist. Only heights and vertical positions are written; the
// x parts are read back and kept.
void LumInventoryHeaderElements::UpdateLayout() {
    const auto screens = LumScreenController::instance();
    if (!screens->layoutValuesExist()) {
        return;
    }
    const float inset = KRTUIManager::safeAreaTopOffset();
    contentContainer->setSizeDelta(
        {contentContainer->sizeDelta().x, screens->layoutValues()->minInventoryHeaderHeight});
    // Negative y moves the content down by the inset, clear of the cut-off strip at the top.
    contentContainer->setAnchoredPosition({contentContainer->anchoredPosition().x, -inset});

    // The background spans inset and banner together: 40 + 60 gives a height of 100, set 50 above
    // its anchor.
    const float heightAbove = inset + LumUIManager::gameInstance()->GetCurrentBannerAdHeight();
    backgroundContainer->setSizeDelta({backgroundContainer->sizeDelta().x, heightAbove});
    backgroundContainer->setAnchoredPosition({backgroundContainer->anchoredPosition().x, heightAbove / 2});
}

// Infinite hearts override the count, so even 0 then shows the whole heart. The broken sprite
// needs a count of 0 without infinite hearts.
void LumInventoryHeaderElements::SetHeartCount(int argCount, bool argIsInfinite) {
    heartCounterLabel->setText(argIsInfinite ? "∞" : FormatCount(argCount));
    heartCounterImage->setSprite(argIsInfinite || argCount > 0 ? heartCounterDefaultSprite : heartCounterBrokenSprite);
}

void LumInventoryHeaderElements::SyncHeartCount() {
    SetHeartCount(inventory().GetCurrentHeartCount(), inventory().AreHeartsInfinite());
}

void LumInventoryHeaderElements::SetHeartTimerText(const std::string& argText) {
    heartTimerLabel->setText(argText);
}

// Scales icon and label together. The pulse settings are copied into the closure, since it goes on
// running after the caller's reference is gone.
void LumInventoryHeaderElements::PlayHeartPulse(const Pulse& argPulse) {
    const auto step = [this, argPulse, isCountDue = argPulse.changesCount](float argTime) mutable {
        const float value = LumUIAnimationParameters::GetPulseValue(argTime, argPulse.outEasing, argPulse.returnEasing);
        const Vector3 scale(Lerp(argPulse.startScale, argPulse.peakScale, value));
        heartCounterImage->transform().setLocalScale(scale);
        heartCounterLabel->transform().setLocalScale(scale);
        // The new number appears once the pulse is half over. The exchange clears the flag on
        // first use, so later frames do not sync again, and a first frame beyond 0.5 still does.
        if (argTime >= 0.5f && std::exchange(isCountDue, false)) {
            SyncHeartCount();
        }
    };
    KRTGenericTweener::Create(Bind(this, step), {LumUIAnimationParameters::instance()->heartPulseDuration})->Start();
}

void LumInventoryHeaderController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    argField("canvasGroup", _canvasGroup);
}

void LumInventoryHeaderController::OnCreate() {
    // The starting place is stored here, before MoveAboveObjectInHierarchy can change it, for
    // RestoreOriginalHierarchyPosition.
    originalParent = transform().parent();
    originalSiblingIndex = transform().siblingIndex();
    KRTDateTime::onShift() += Bind(this, &LumInventoryHeaderController::MoveTimers);
}

void LumInventoryHeaderController::OnDestroy() {
    // Pairs with the subscription in OnCreate, so that the event does not call into a destroyed
    // controller.
    KRTDateTime::onShift() -= Bind(this, &LumInventoryHeaderController::MoveTimers);
    KRTMultiLayoutUI::OnDestroy();
}

// The order matters: the base sets up first because the later steps go through instancedLayouts,
// and the target date is fetched before UpdateHeartTimer subtracts the current time from it.
void LumInventoryHeaderController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    SyncHeartTimerDateTime();
    SyncHeartCount();
    UpdateHeartTimer();
    SetUpCoinPlusButton();
    SyncCoinCount();
    SetUpHeartPlusButton();
    SetHeartPlusButtonVisible(!inventory().AreHeartsFull());
    if (inventory().AreHeartsFull()) {
        // UpdateHeartTimer writes nothing when hearts are full and not infinite, so the label
        // needs this text instead.
        SetHeartsFull();
    }
}

// Adds a handler on every call, so it belongs in Init alone; a second call would make one click
// ask for the popup twice. The same holds for the coin button.
void LumInventoryHeaderController::SetUpHeartPlusButton() {
    for (const auto& layout : instancedLayouts) {
        if (layout->heartPlusButton) {
            layout->heartPlusButton->onClick += [] { LumUIManager::gameInstance()->ShowHeartRefillPopup(); };
        }
    }
}

void LumInventoryHeaderController::SetUpCoinPlusButton() {
    for (const auto& layout : instancedLayouts) {
        if (layout->coinPlusButton) {
            layout->coinPlusButton->onClick +=
                [] { LumUIManager::gameInstance()->ShowCoinRefillPopup(CoinRefillPopupEntryPoint::CoinBalanceRefill); };
        }
    }
}

void LumInventoryHeaderController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    // A layout change that comes while there are no layouts is ignored.
    if (!instancedLayouts.empty()) {
        KRTMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
        ForEachLayout(&Elements::UpdateLayout);
    }
}

void LumInventoryHeaderController::ForceUpdateLayout() {
    HandleLayoutChanged(KRTUIManager::currentLayout());
}

void LumInventoryHeaderController::DoUpdate(KRTTimeVals) {
    UpdateHeartTimer();
}

// While hearts are infinite the layouts show the infinity sign and the given count is not seen.
void LumInventoryHeaderController::SetHeartCount(int argCount) {
    ForEachLayout(&Elements::SetHeartCount, argCount, inventory().AreHeartsInfinite());
}

void LumInventoryHeaderController::SyncHeartCount() {
    ForEachLayout(&Elements::SyncHeartCount);
}

// The one date serves two countdowns: the end of infinite hearts while they last, otherwise the
// arrival of the next heart. It is a copy, so it must be synced again after the inventory's dates
// change.
void LumInventoryHeaderController::SyncHeartTimerDateTime() {
    currentDisplayedHeartTimerDateTime = inventory().AreHeartsInfinite()
                                             ? inventory().GetEndDateForLimitedTimeInfiniteHearts()
                                             : inventory().nextTimeToGenerateHeart;
}

void LumInventoryHeaderController::UpdateHeartTimer() {
    // Full hearts have nothing to count down to, unless they are infinite; then the label shows
    // the time that period has left.
    if (!instancedLayouts.empty() && (!inventory().AreHeartsFull() || inventory().AreHeartsInfinite())) {
        // The cast drops fractions, so 59.9 seconds count as 59.
        ShowTimeLeft(static_cast<int>((currentDisplayedHeartTimerDateTime - KRTDateTime::Now()).totalSeconds()));
    }
}

void LumInventoryHeaderController::ShowTimeLeft(int argSeconds) {
    ForEachLayout(&Elements::SetHeartTimerText,
                  KRTUtil::GetUserFriendlyTimeString(argSeconds, KRTLocalization::currentCulture()));
}

void LumInventoryHeaderController::SetHeartsFull() {
    ForEachLayout(&Elements::SetHeartTimerText,
                  KRTLocalization::currentCulture().ToUpper(LocStringExtentions::Get(LocKey::FULL)));
}

// During an infinite period the displayed end moves back: with 20 minutes left, another 30 make
// the next timer update show 50. Otherwise the full length is shown directly, 30 minutes being
// passed on as 1800 seconds.
void LumInventoryHeaderController::SetHeartsInfinite(int argMinutes) {
    if (inventory().AreHeartsInfinite()) {
        currentDisplayedHeartTimerDateTime =
            currentDisplayedHeartTimerDateTime.AddClamped(TimeSpan::FromMinutes(argMinutes));
    } else {
        ShowTimeLeft(argMinutes * 60);
        // The 0 never reaches the screen, because the true flag selects the infinity sign.
        ForEachLayout(&Elements::SetHeartCount, 0, true);
    }
}

void LumInventoryHeaderController::SetHeartPlusButtonVisible(bool argVisible) {
    // The button is optional per layout; SetShown skips those that have none.
    ForEachLayout([=](Elements& argLayout) { SetShown(argLayout.heartPlusButton, argVisible); });
}

void LumInventoryHeaderController::PlayHeartGainedPulse() {
    const auto tuning = LumUIAnimationParameters::instance();
    PlayHeartPulse({tuning->heartGainedPulseStartScale, tuning->heartGainedPulsePeakScale,
                    tuning->heartGainedPulseOutTweenEasing, tuning->heartGainedPulseReturnTweenEasing, true});
}

void LumInventoryHeaderController::PlayHeartLostPulse() {
    const auto tuning = LumUIAnimationParameters::instance();
    PlayHeartPulse({tuning->heartLostPulseStartScale, tuning->heartLostPulsePeakScale,
                    tuning->heartLostPulseOutTweenEasing, tuning->heartLostPulseReturnTweenEasing, true});
}

// Passes false for changesCount, so this pulse only scales the heart and leaves the label's text
// alone.
void LumInventoryHeaderController::PlayInfiniteHeartsAwardedPulse() {
    const auto tuning = LumUIAnimationParameters::instance();
    PlayHeartPulse({tuning->infiniteHeartsAwardedPulseStartScale, tuning->infiniteHeartsAwardedPulsePeakScale,
                    tuning->infiniteHeartsAwardedPulseOutTweenEasing,
                    tuning->infiniteHeartsAwardedPulseReturnTweenEasing, false});
}

// The displayed layout changes its number in the middle of the pulse. The others have no animation
// to wait for and take it at once, so that switching layouts never reveals an old count.
void LumInventoryHeaderController::PlayHeartPulse(const Elements::Pulse& argPulse) {
    for (const auto& layout : instancedLayouts) {
        if (layout == displayedElement) {
            layout->PlayHeartPulse(argPulse);
        } else if (argPulse.changesCount) {
            layout->SyncHeartCount();
        }
    }
}

// Null while no layout is displayed, so callers have to check before aiming an animation at it.
Ref<Image> LumInventoryHeaderController::GetCollectHeartAnimationTargetImage() const {
    return displayedElement ? currentlyDisplayedElement()->heartCounterImage : nullptr;
}

Ref<Image> LumInventoryHeaderController::GetCollectCoinAnimationTargetImage() const {
    return displayedElement ? currentlyDisplayedElement()->coinCounterImage : nullptr;
}

void LumInventoryHeaderController::SetCoinCount(int argCount) {
    currentDisplayedCoinCount = argCount;
    ForEachLayout([=](Elements& argLayout) { argLayout.coinCounterLabel->setText(FormatCount(argCount)); });
}

void LumInventoryHeaderController::SyncCoinCount() {
    SetCoinCount(inventory().GetCurrentCoinCount());
}

// Becomes the next sibling after the target, which a canvas draws on top of it: a target at index
// 2 puts this at 3. The parent is changed first, because a sibling index counts within the current
// parent.
void LumInventoryHeaderController::MoveAboveObjectInHierarchy(const Transform& argTarget) {
    transform().SetParent(argTarget.parent());
    transform().SetSiblingIndex(argTarget.siblingIndex() + 1);
}

void LumInventoryHeaderController::RestoreOriginalHierarchyPosition() {
    transform().SetParent(originalParent);
    transform().SetSiblingIndex(originalSiblingIndex);
}

// The cancel has to come first. It runs the callback of an unfinished fade-out, which deactivates
// the object, and SetActive then has the last word.
void LumInventoryHeaderController::SetVisibleImmediately(bool argVisible) {
    CancelCurrentFadeAnimation();
    sceneObject().SetActive(argVisible);
}

void LumInventoryHeaderController::CancelCurrentFadeAnimation() {
    // Passing true runs the completion callback, so an interrupted fade-out still restores the
    // hierarchy position.
    CancelTween(fadeTweener, true);
}

// Interrupting a fade-out also undoes an earlier MoveAboveObjectInHierarchy, so make that move
// after this call.
void LumInventoryHeaderController::FadeIn() {
    // Read before SetVisibleImmediately, whose cancel may deactivate the object. A fade-out
    // stopped at 0.4 therefore fades in from 0.4, while a hidden header starts at 0.
    const float from = sceneObject().activeSelf() ? _canvasGroup->alpha() : 0;
    SetVisibleImmediately(true);
    const auto tuning = LumUIAnimationParameters::instance();
    fadeTweener = KRTCanvasGroupAlphaTweener::Create(
        from, 1, _canvasGroup, {tuning->inventoryHeaderFadeInDuration, 0, tuning->inventoryHeaderFadeInEasing});
    fadeTweener->Start();
}

void LumInventoryHeaderController::FadeOut() {
    CancelCurrentFadeAnimation();
    // Runs when the fade ends or is cancelled. The object is switched off before it returns to its
    // old place, so it is not drawn there.
    const auto hide = [this] {
        sceneObject().SetActive(false);
        RestoreOriginalHierarchyPosition();
    };
    const auto tuning = LumUIAnimationParameters::instance();
    fadeTweener = KRTCanvasGroupAlphaTweener::Create(
        _canvasGroup->alpha(), 0, _canvasGroup,
        {tuning->inventoryHeaderFadeOutDuration, 0, tuning->inventoryHeaderFadeOutEasing, Bind(this, hide)});
    fadeTweener->Start();
}

}  // namespace Lumara
