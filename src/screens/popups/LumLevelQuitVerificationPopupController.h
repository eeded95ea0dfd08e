/*
 * Declares the quit question as a set of widgets per layout, each with small setters, and a
 * controller that applies them to all layouts. SetUpPopup has to run before a press, since it
 * supplies what the two press handlers run. The public meter setters can adjust the streak display
 * afterwards.
 */
#pragma once

#include "screens/popups/LumPopup.h"
#include "screens/popups/LumWinStreakMeterController.h"

namespace Lumara {

/// The quit popup's widgets for one layout.
class LumLevelQuitVerificationPopupElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    // A missing action adds no listener.
    void SetExitButtonCallBack(const Action& argAction);
    void SetQuitButtonCallBack(const Action& argAction);
    void SetHeaderText(const std::string& argText);
    void SetBodyText(const std::string& argText);
    void SetQuitButtonText(const std::string& argText);
    // Independent of the meter's visibility; it is SetUpPopup that shows one and hides the other.
    void SetImageContainerVisible(bool argVisible);
    void SetWinStreakMeterVisible(bool argVisible);
    void SetWinStreakMeterProgress(int argStreak);

private:
    Ref<KRTButton> exitButton;
    Ref<KRTTMPButton> quitButton;
    Ref<Text> headerText;
    Ref<Text> bodyText;
    Ref<Text> quitButtonText;
    Ref<RectTransform> imageContainer;
    Ref<LumWinStreakMeterElements> winStreakMeter;
};

/// Asks before the player leaves a level, and shows the win streak that would be lost. Its actions dismiss it.
class LumLevelQuitVerificationPopupController : public LumPopup<LumLevelQuitVerificationPopupElements> {
public:
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "LevelQuitVerification";

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    bool HandleBackButtonPressed() override;

    // argWillLoseWinStreak decides only what is displayed. The length of the streak is not passed
    // in but read from the game logic.
    void SetUpPopup(const std::string& argHeaderText, const std::string& argBodyText,
                    const std::string& argQuitButtonText, bool argWillLoseWinStreak, Action argOnExitButtonPressed,
                    Action argOnQuitButtonPressed);
    // Replaces the value that SetUpPopup took from the game logic, until SetUpPopup runs again.
    void SetWinStreakMeterProgress(int argStreak);
    void SetWinStreakMeterVisible(bool argVisible);

    void OnExitButtonPressed() { HandlePress(onExitButtonPressed, "Close"); }
    void OnQuitButtonPressed() { HandlePress(onQuitButtonPressed, "QuitLevel"); }

private:
    // Static, so it has no access to members once the action has dismissed the popup.
    static void HandlePress(const Action& argAction, const std::string& argOption);

    Action onExitButtonPressed;
    Action onQuitButtonPressed;
};

}  // namespace Lumara
