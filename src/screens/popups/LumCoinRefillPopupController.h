/*
 * Declares the coin refill popup, whose single controller drives the widgets of its layouts. The
 * timed-out flag and the entry point together decide what is shown and the name under which clicks
 * are logged.
 */
#pragma once

#include "screens/popups/LumPopup.h"

namespace Lumara {

/// The coin refill popup's widgets for one layout.
class LumCoinRefillPopupElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<KRTTMPButton> watchAdButton;
    Ref<KRTTMPButton> doneButton;
    // Switched on and off as a whole, while the text inside it is rewritten by DoUpdate.
    Ref<Transform> timerContainer;
    Ref<Text> timerText;
    Ref<KRTButton> exitButton;
};

/// Offers coins for a video or, past the hourly cap, counts down to the next offer. Its actions dismiss it.
class LumCoinRefillPopupController : public LumPopup<LumCoinRefillPopupElements> {
public:
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    bool HandleBackButtonPressed() override;
    bool clickingDimmerDismissesView() const override { return true; }
    // Tapping the dimmer, like the back key, counts as the exit button and is logged as "Close".
    void ViewDismissedByClickingDimmer() override { OnExitButtonPressed(); }

    // Call this before the popup can be pressed: it sets the three actions, and it alone chooses
    // between the offer and the countdown.
    void SetUpPopup(bool argIsTimedOut, CoinRefillPopupEntryPoint argEntryPoint, Action argOnWatchAd, Action argOnDone,
                    Action argOnExit);
    std::string GetAnalyticsName() const;

    void OnWatchAdButtonPressed() { HandlePress(onWatchAdButtonPressed, "WatchAd"); }
    void OnDoneButtonPressed() { HandlePress(onDoneButtonPressed, "Done"); }
    void OnExitButtonPressed() { HandlePress(onExitButtonPressed, "Close"); }

private:
    void HandlePress(const Action& argAction, const std::string& argOption);

    bool isTimedOut = false;
    // Together with the flag above, this makes GetAnalyticsName return "V4VCHeartRefill" until
    // SetUpPopup has run.
    CoinRefillPopupEntryPoint entryPoint = CoinRefillPopupEntryPoint::HeartRefill;
    Action onWatchAdButtonPressed;
    Action onDoneButtonPressed;
    Action onExitButtonPressed;
};

}  // namespace Lumara
