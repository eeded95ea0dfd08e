/*
 * Declares a popup with nothing to choose: each way of closing it leads to OnExitButtonPressed.
 */
#pragma once

#include "screens/popups/LumPopup.h"

namespace Lumara {

/// The introduction's buttons for one layout.
class LumWinStreakFTUEElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Button> exitButton;
    Ref<KRTTMPButton> closeButton;
};

/// Explains win streaks.
class LumWinStreakFTUEController : public LumPopup<LumWinStreakFTUEElements> {
public:
    // The popup's name in the logged click; changing it splits the analytics.
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "WinStreakFTUE";

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void ViewWillBeShown() override;
    bool HandleBackButtonPressed() override;
    bool clickingDimmerDismissesView() const override { return true; }
    // Routed through the exit handler so that a tap outside is heard and logged as well.
    void ViewDismissedByClickingDimmer() override { OnExitButtonPressed(); }

    void OnExitButtonPressed();
};

}  // namespace Lumara
