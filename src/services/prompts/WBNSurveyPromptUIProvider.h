#pragma once

#include "services/prompts/KRTSurveyPrompter.h"

/// Shows the survey invitation as a message box.
class WBNSurveyPromptUIProvider : public KRTISurveyPromptUIProvider {
public:
    void ShowSurveyPrompt(const std::string& argSurveyURL, Callback<void(bool)> argOnDismissed) override;

    Action onSurveyPromptShown;
    Action onSurveyDismissed;
    Action onSurveyViewed;
};
