/*
 * Declares the booster refill popup: a set of widgets per layout, and one controller that holds
 * the state they share. SetUpPopup has to come before the first press, since it supplies the
 * actions and the booster type that a press uses.
 */
#pragma once

#include "screens/popups/LumPopup.h"

namespace Lumara {

class LumBoosterItemInfo;

/// The booster refill popup's widgets for one layout.
class LumBoosterRefillPopupElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    void PopulatePopupWithInfo(const LumBoosterItemInfo& argInfo);

    // Public, unlike the texts and the image, because the controller attaches its click handlers
    // to them.
    Ref<Button> exitButton;
    Ref<Button> watchAdButton;

private:
    Ref<Text> headerText;
    Ref<Text> boosterCountText;
    Ref<Text> bodyText;
    Ref<Image> boosterImage;
};

/// Offers a booster for a video. Its actions dismiss it.
class LumBoosterRefillPopupController : public LumPopup<LumBoosterRefillPopupElements> {
public:
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "BoosterRefill";

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void ViewWillBeShown() override;
    void ViewWillBeDismissed() override;
    bool HandleBackButtonPressed() override;
    bool clickingDimmerDismissesView() const override { return true; }
    // A tap outside the popup takes the same route as the exit button, so it runs the exit action
    // and is logged as "Close".
    void ViewDismissedByClickingDimmer() override { OnExitButtonPressed(); }

    void SetUpPopup(LumBoosterType argBoosterType, const LumBoosterItemInfo& argInfo, Action argOnExit,
                    Action argOnWatchAd);
    // The second argument is the option name that goes into the click log; changing it changes the
    // logged data.
    void OnExitButtonPressed() { HandlePress(delOnExitButtonPressed, "Close"); }
    void OnWatchAdButtonPressed() { HandlePress(delOnWatchAdButtonPressed, "WatchAd"); }

private:
    void HandlePress(const Action& argAction, const std::string& argOption);

    // Stays NONE until SetUpPopup names a booster.
    LumBoosterType boosterType = LumBoosterType::NONE;
    Action delOnExitButtonPressed;
    Action delOnWatchAdButtonPressed;
};

}  // namespace Lumara
