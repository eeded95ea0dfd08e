#pragma once

#include "services/prompts/KRTAppRater.h"

/// Asks for a rating in a message box.
class WBNStandardAppRaterUIProvider : public KRTIAppRaterUIProvider {
public:
    void ShowInGameAppRaterPrompt(Callback<void(bool argRated, bool argDontShowAgain)> argOnPromptDismissed) override;
};
