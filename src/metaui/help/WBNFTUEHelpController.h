#pragma once

#include "metaui/help/WBNPaginatedPopupController.h"

class KRTCountdownTimer;
class KRTImageFlasher;
class KRTUIGraphicColorTweener;

/// A layout of the help popup. In keep-open mode its close button stays off until the last page has been seen, and
/// after a while without a page change the button to press next starts to flash.
class WBNFTUEHelpElements final : public WBNPaginatedPopupElements {
public:
    static constexpr float FLASH_COUNTDOWN_DURATION = 4;

    void Fields(FieldVisitor& argField) override;
    void UpdateNavigation() override;

    void SetKeepOpenUntilEnd(bool argKeepOpen) { keepOpenUntilEnd = argKeepOpen; }
    bool reachedFinalPage() const { return _reachedFinalPage; }
    /// Stops the countdown and the flashing.
    void OnViewDismissed();

private:
    void StopFlashing();
    void FlashAfterCountdown();

    bool keepOpenUntilEnd = false;
    bool _reachedFinalPage = false;
    std::shared_ptr<KRTCountdownTimer> flashCountdownTimer;
    Ref<KRTImageFlasher> nextButtonFlasher;
    Ref<KRTImageFlasher> closeButtonFlasher;
};

/// The paged popup of first-time help. Its background fades in as it shows and out as it goes.
class WBNFTUEHelpController final : public WBNPaginatedPopupController {
public:
    static constexpr Color BACKGROUND_START_COLOR{0, 0, 0, 0};

    void Fields(FieldVisitor& argField) override;
    /// Takes the background's colour as the one to fade to.
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void ViewWillBeShown() override;
    void ViewWasShown() override { ReleaseBackgroundTweener(); }
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;

    /// Takes effect at the next page change, so set it before `ShowPage`.
    void SetKeepOpenUntilEnd(bool argKeepOpen);

private:
    void FadeBackground(Color argFrom, Color argTo);
    void ReleaseBackgroundTweener();

    Ref<Image> backgroundImage;
    Color backgroundEndColor = Color::CLEAR;
    std::shared_ptr<KRTUIGraphicColorTweener> backgroundTweener;
};
