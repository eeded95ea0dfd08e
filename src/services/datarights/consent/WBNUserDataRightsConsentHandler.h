#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/scene/Component.h"

/// Asks for consent before the main scene loads. There is no way past it without accepting. The template
/// "services/consent_handler" is one; put it under the boot scene's canvas, above the loading screen.
class WBNUserDataRightsConsentHandler : public Component {
public:
    static bool ShouldShowUserDataRightsConsent();

    /// Shows the flow of the designation that was set, and calls back once the player has accepted.
    void Init(const std::string& argAppName, Action argConsentConfirmedAction);
    void SetPortraitOrientation();
    void SetLandscapeOrientation();
};
