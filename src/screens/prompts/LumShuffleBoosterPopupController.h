#pragma once

#include "screens/popups/LumPopup.h"

namespace Lumara {

/// The shuffle popup's two buttons; a layout may go without either.
class LumShuffleBoosterPopupElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    // Where the layout has the button.
    void SetExitButtonCallback(const Action& argAction);
    void SetShuffleButtonCallback(const Action& argAction);

private:
    Ref<Button> exitButton;
    Ref<Button> shuffleButton;
};

/// Asks before a shuffle booster is spent. The back key and a tap beside it cancel, as the close button does.
class LumShuffleBoosterPopupController : public LumPopup<LumShuffleBoosterPopupElements> {
public:
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "ShuffleBooster";

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void SetupButtonActions(Action argOnExit, Action argOnShuffle);

    void ViewWillBeShown() override;
    bool HandleBackButtonPressed() override;
    bool clickingDimmerDismissesView() const override { return true; }
    void ViewDismissedByClickingDimmer() override { OnExitButtonPressed(); }

private:
    void OnExitButtonPressed() { Answer(delOnExitButtonPressed, "Close"); }
    void OnShuffleButtonPressed() { Answer(delOnShuffleButtonPressed, "Shuffle"); }
    void Answer(const Action& argAction, const std::string& argOption);

    Action delOnExitButtonPressed;
    Action delOnShuffleButtonPressed;
};

}  // namespace Lumara
