#pragma once

#include "screens/popups/LumPopup.h"

namespace Lumara {

/// The heart refill popup's widgets for one layout.
class LumHeartRefillPopupElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Text> timerText;
    Ref<Text> headerText;
    Ref<Text> bodyText;
    Ref<Text> singleHeartButtonCostText;
    Ref<Text> fullHeartsButtonFullText;
    Ref<Text> fullHeartsButtonOfferPercentageText;
    Ref<Text> fullHeartsButtonCostText;
    Ref<KRTButton> exitButton;
    Ref<KRTTMPButton> singleHeartButton;
    Ref<KRTTMPButton> fullHeartsButton;
};

/// Sells one heart or all of them for coins, and counts down to the next free one. Its actions dismiss it.
class LumHeartRefillPopupController : public LumPopup<LumHeartRefillPopupElements> {
public:
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "HeartRefill";

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    bool HandleBackButtonPressed() override;
    bool clickingDimmerDismissesView() const override { return true; }
    void ViewDismissedByClickingDimmer() override { OnExitButtonPressed(); }

    void SetUpPopup(int argSingleHeartCost, int argFullHeartsCost, int argPercentageOff, Action argOnExit,
                    Action argOnSingleHeart, Action argOnFullHearts);
    void OnExitButtonPressed();
    void OnSingleHeartButtonPressed();
    void OnFullHeartsButtonPressed();

private:
    Action onExitButtonPressed;
    Action onSingleHeartButtonPressed;
    Action onFullHeartsButtonPressed;
};

}  // namespace Lumara
