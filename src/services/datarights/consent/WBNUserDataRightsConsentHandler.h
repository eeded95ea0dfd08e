#pragma once

#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/scene/Template.h"

class KRTOrientationChangeEvent;
class WBNUserDataRightsPopup;

/// Asks for consent before the main scene loads. There is no way past it without accepting. The template
/// "services/consent_handler" is one; put it under the boot scene's canvas, above the loading screen.
class WBNUserDataRightsConsentHandler : public Component {
public:
    static bool ShouldShowUserDataRightsConsent();

    /// Shows the flow of the designation that was set, and calls back once the player has accepted.
    void Init(const std::string& argAppName, Action argConsentConfirmedAction);
    void SetPortraitOrientation() { SetOrientation(true); }
    void SetLandscapeOrientation() { SetOrientation(false); }

    void Fields(FieldVisitor& argField) override;

private:
    /// One popup in its arrangements. Where no other is given, the phone's upright one serves.
    struct Variants {
        void Fields(FieldVisitor& argField);

        Template<> phonePortrait;
        Template<> phoneLandscape;
        Template<> tablet;

        Ref<WBNUserDataRightsPopup> portraitInstance;
        Ref<WBNUserDataRightsPopup> landscapeInstance;
        bool isShowing = false;
    };

    template <typename Popup, typename... Args>
    void Build(Variants& argPopup, const Args&... argInitArguments);
    void SetShowing(Variants& argPopup, bool argShowing);
    void SetOrientation(bool argIsPortrait);

    void ConsentApproved();
    void ConsentRevoked();
    void HideRevokedPopup() { SetShowing(gdprConsentRevoked, false); }
    void CCPA_ShowOptOutPopup();
    void CCPA_HideOptOutPopup();
    void CCPA_ConsentAndOptIn();
    void CCPA_ConsentAndOptOut();

    Variants gdprConsent;
    Variants gdprConsentRevoked;
    Variants ccpaConsent;
    Variants ccpaConsentOptOut;
    Ref<KRTOrientationChangeEvent> orientationReference;

    Action consentApproveAction;
    bool isPortrait = true;
};
