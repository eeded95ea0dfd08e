/*
 * Declares the prompt in two parts: an element class that holds one layout's widgets and turns
 * their clicks into events, and a controller that fills every layout and listens to those events.
 * The controller owns the text, the countdown state and the play action; the elements only display
 * and forward.
 */
#pragma once

#include "core/events/KRTEvent.h"
#include "ui/views/KRTMultiLayoutUI.h"
#include "ui/widgets/KRTButton.h"

class WBNEventBadgeWidget;

/// The new-event prompt's widgets for one layout.
class WBNWeeklyEventsNewEventPromptElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    void SetBadgeEvent(const std::shared_ptr<Texture>& argTexture, const std::string& argYear);
    void SetTitleText(const std::string& argText) { titleText->setText(argText); }
    void SetMainText(const std::string& argText) { mainText->setText(argText); }
    void SetTimeLeftString(const std::string& argText) { textCountdownTimer->setText(argText); }
    void SetPlayButtonText(const std::string& argText) { playButton->label->setText(argText); }
    void SetCloseButtonText(const std::string& argText) { closeButton->label->setText(argText); }
    void SetupPlayButton();
    void SetupCloseButton();

    // The controller clears and refills both events before each showing, so handlers added from
    // elsewhere don't last.
    KRTEvent<> onButtonCloseClicked;
    KRTEvent<> onButtonPlayClicked;

private:
    Ref<WBNEventBadgeWidget> badge;
    Ref<Text> titleText;
    Ref<Text> textCountdownTimer;
    Ref<Text> mainText;
    Ref<KRTTMPButton> closeButton;
    Ref<KRTTMPButton> playButton;
};

/// Announces a new week's event once, with its badge and countdown, and offers to play it now or later.
class WBNWeeklyEventsNewEventPromptController : public KRTDimmableMultiLayoutUI<WBNWeeklyEventsNewEventPromptElements> {
public:
    void SetOnPlayButtonPressed(const Action& argAction);
    void ViewWillBeShown() override;
    void ViewWasShown() override;
    // The scene object goes with the dismissal, so a prompt serves for one showing.
    void ViewWasDismissed() override { sceneObject().Destroy(); }
    bool HandleBackButtonPressed() override { return false; }
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void UpdateTimeLeftLabel();

private:
    void OnPlayButtonPressed();
    void OnCloseButtonPressed();

    // The whole second last written to the label; ViewWillBeShown resets it to force a fresh
    // write.
    int prevTimeLeftSeconds = 0;
    KRTEvent<> onPlayButtonPressedCallback;
};
