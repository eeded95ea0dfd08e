/*
 * Asks the player whether to take the survey in a message box with two buttons, and passes on the
 * answer. Whichever way the box is closed, one of the public actions is run first and then the
 * caller's callback, which gets true only for the button that takes the survey.
 */
#include "services/prompts/WBNSurveyPromptUIProvider.h"

#include "ui/text/LocString.h"
#include "ui/views/KRTUIManager.h"

void WBNSurveyPromptUIProvider::ShowSurveyPrompt(const std::string&, Callback<void(bool)> argOnDismissed) {
    using LocStringExtentions::Get;
    // The returned action holds its own copies of both callbacks, because the box is answered
    // after this method and its parameters are gone.
    const auto answer = [&](const Action& argReport, bool argTaken) -> Action {
        return [argReport, argOnDismissed, argTaken] {
            argReport();
            argOnDismissed(argTaken);
        };
    };
    // Cancelling the box counts as a refusal, exactly like the first button.
    KRTUIManager::instance()->ShowMessageBox({.headerText = Get(LocKey::WBN_SURVEY_PROMPT_TITLE),
                                              .bodyText = Get(LocKey::WBN_SURVEY_PROMPT_TEXT),
                                              .iconResourceName = "img_messagebox_icon_survey",
                                              .button1Text = Get(LocKey::WBN_NO_THANKS),
                                              .button1Color = KRTMessageBoxConfig::GREY,
                                              .button1Action = answer(onSurveyDismissed, false),
                                              .button2Text = Get(LocKey::WBN_TAKE_SURVEY),
                                              .button2Color = KRTMessageBoxConfig::GREEN,
                                              .button2Action = answer(onSurveyViewed, true),
                                              .cancelAction = answer(onSurveyDismissed, false)});
    onSurveyPromptShown();
}
