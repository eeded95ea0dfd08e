/*
 * Drives the first-time help popup: the elements class decides when the close button unlocks and
 * which button flashes, while the controller fades the background and tells its layouts when the
 * view has gone. In keep-open mode each navigation update restarts a countdown, and the flashing
 * starts when it runs out. The countdown and the background fade each sit in one member that is
 * emptied on release, and both are released before the base class destroys the popup.
 */
#include "metaui/help/WBNFTUEHelpController.h"

#include "core/timers/KRTTimer.h"
#include "platform/canvas/Image.h"
#include "ui/tween/KRTPropertyTweeners.h"
#include "ui/widgets/KRTButton.h"
#include "ui/widgets/KRTImageFlasher.h"

REGISTER_COMPONENT(WBNFTUEHelpElements);
REGISTER_COMPONENT(WBNFTUEHelpController);

namespace {

constexpr float FLASH_INTENSITY = 0.8f;
constexpr float STOPPED_FLASH_INTENSITY = 0.9f;
constexpr float FLASH_CYCLE = 1.5f;
constexpr float FLASH_FULL_INTENSITY_TIME = 0.2f;
constexpr float BACKGROUND_FADE_DURATION = 0.2f;

void SetFlashing(const Ref<KRTImageFlasher>& argFlasher, bool argFlashing) {
    if (argFlasher) {
        argFlasher->SetFlashing(argFlashing, argFlashing ? FLASH_INTENSITY : STOPPED_FLASH_INTENSITY, FLASH_CYCLE,
                                FLASH_FULL_INTENSITY_TIME, true);
    }
}

}  // namespace

void WBNFTUEHelpElements::Fields(FieldVisitor& argField) {
    WBNPaginatedPopupElements::Fields(argField);
    argField("keepOpenUntilEnd", keepOpenUntilEnd);
    argField("nextButtonFlasher", nextButtonFlasher, Optional);
    argField("closeButtonFlasher", closeButtonFlasher, Optional);
}

void WBNFTUEHelpElements::UpdateNavigation() {
    WBNPaginatedPopupElements::UpdateNavigation();
    // Once set, this stays set: with three pages, index 2 sets it, and paging back to index 0
    // leaves the close button usable. A single page counts as final straight away.
    _reachedFinalPage = _reachedFinalPage || GetCurrentPageIndex() + 1 == GetPageCount();
    closeButton->setInteractable(_reachedFinalPage || !keepOpenUntilEnd);
    if (keepOpenUntilEnd) {
        // The old countdown has to go before a new one starts, or it would flash too early. A page
        // turned three seconds in puts the flash off to seven seconds.
        StopFlashing();
        flashCountdownTimer = KRTCountdownTimer::StartNew(FLASH_COUNTDOWN_DURATION,
                                                          Bind(this, &WBNFTUEHelpElements::FlashAfterCountdown));
    }
}

void WBNFTUEHelpElements::FlashAfterCountdown() {
    // Checked again because `SetKeepOpenUntilEnd` only stores the flag, so the mode can be
    // switched off while a countdown is still running.
    if (keepOpenUntilEnd) {
        SetFlashing(nextButtonFlasher, !_reachedFinalPage);
        SetFlashing(closeButtonFlasher, _reachedFinalPage);
    }
}

void WBNFTUEHelpElements::StopFlashing() {
    SetFlashing(nextButtonFlasher, false);
    SetFlashing(closeButtonFlasher, false);
    // The member is emptied before `Stop` runs, so a repeated call finds no timer and does nothing
    // more.
    if (const auto timer = std::exchange(flashCountdownTimer, nullptr)) {
        timer->Stop();
    }
}

void WBNFTUEHelpElements::OnViewDismissed() {
    StopFlashing();
}

void WBNFTUEHelpController::Fields(FieldVisitor& argField) {
    WBNPaginatedPopupController::Fields(argField);
    argField("backgroundImage", backgroundImage);
}

void WBNFTUEHelpController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    WBNPaginatedPopupController::Init(argCurrentLayout, argSupportedLayouts);
    // Read here, before this class starts any fade; a colour sampled halfway through one would
    // become the target of every later fade.
    backgroundEndColor = backgroundImage->color();
}

void WBNFTUEHelpController::SetKeepOpenUntilEnd(bool argKeepOpen) {
    for (const auto& layout : GetInstancedLayouts()) {
        if (const auto help = layout.As<WBNFTUEHelpElements>()) {
            help->SetKeepOpenUntilEnd(argKeepOpen);
        }
    }
}

void WBNFTUEHelpController::ViewWillBeShown() {
    FadeBackground(BACKGROUND_START_COLOR, backgroundEndColor);
}

void WBNFTUEHelpController::ViewWillBeDismissed() {
    FadeBackground(backgroundEndColor, BACKGROUND_START_COLOR);
}

void WBNFTUEHelpController::ViewWasDismissed() {
    for (const auto& layout : GetInstancedLayouts()) {
        if (const auto help = layout.As<WBNFTUEHelpElements>()) {
            help->OnViewDismissed();
        }
    }
    // The base call below destroys the scene object, so the tweener that writes to its image is
    // let go first.
    ReleaseBackgroundTweener();
    WBNPaginatedPopupController::ViewWasDismissed();
}

void WBNFTUEHelpController::FadeBackground(Color argFrom, Color argTo) {
    // Ends any fade still running, so that two tweeners never compete for the image's colour.
    ReleaseBackgroundTweener();
    backgroundTweener =
        KRTUIGraphicColorTweener::GetPooledTween(argFrom, argTo, backgroundImage,
                                                 {BACKGROUND_FADE_DURATION, 0, TweenEasing::IOSEaseOut,
                                                  Bind(this, &WBNFTUEHelpController::ReleaseBackgroundTweener)});
    backgroundTweener->Start();
}

void WBNFTUEHelpController::ReleaseBackgroundTweener() {
    // Also runs as the fade's own completion callback. Emptying the member first means that a
    // nested call, should `Remove` cause one, finds nothing left to release.
    if (const auto tweener = std::exchange(backgroundTweener, nullptr)) {
        tweener->Remove(true, false);
    }
}
