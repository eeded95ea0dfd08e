#include "services/datarights/consent/WBNUserDataRightsConsentHandler.h"

#include "core/screen/KRTScreen.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/consent/WBNUserDataRightsPopups.h"
#include "ui/views/KRTOrientationAnchors.h"

REGISTER_COMPONENT(WBNUserDataRightsConsentHandler);

namespace {

using Handler = WBNUserDataRightsConsentHandler;

KRTUserDataRightsFlagHandler& Flags() {
    return *KRTUserDataRightsFlagHandler::instance();
}

}  // namespace

void Handler::Variants::Fields(FieldVisitor& argField) {
    argField("phonePortrait", phonePortrait);
    argField("phoneLandscape", phoneLandscape, Optional);
    argField("tablet", tablet, Optional);
}

void Handler::Fields(FieldVisitor& argField) {
    argField("gdprConsent", gdprConsent, Required);
    argField("gdprConsentRevoked", gdprConsentRevoked, Required);
    argField("ccpaConsent", ccpaConsent, Required);
    argField("ccpaConsentOptOut", ccpaConsentOptOut, Required);
    argField("orientationReference", orientationReference);
}

bool Handler::ShouldShowUserDataRightsConsent() {
    return (Flags().isGDPR() || Flags().isCCPA()) && !Flags().HasUserConsented();
}

template <typename Popup, typename... Args>
void Handler::Build(Variants& argPopup, const Args&... argInitArguments) {
    const auto make = [&](const Template<>& argTemplate) {
        const Ref<Popup> popup = Template<Popup>(argTemplate.name()).Instantiate(transform());
        popup->Init(argInitArguments...);
        popup->HidePopup();
        return popup;
    };
    const bool isTablet = KRTUtil::IsDeviceTablet();
    argPopup.portraitInstance = make(isTablet && argPopup.tablet ? argPopup.tablet : argPopup.phonePortrait);
    argPopup.landscapeInstance = argPopup.portraitInstance;
    if (!isTablet && argPopup.phoneLandscape) {
        argPopup.landscapeInstance = make(argPopup.phoneLandscape);
    }
}

void Handler::Init(const std::string& argAppName, Action argConsentConfirmedAction) {
    // Weak, because it usually belongs to the boot screen that holds this handler.
    consentApproveAction = argConsentConfirmedAction.Weak();
    isPortrait = KRTScreen::width() < KRTScreen::height();
    orientationReference->changedToPortrait += Bind(this, &Handler::SetPortraitOrientation);
    orientationReference->changedToLandscape += Bind(this, &Handler::SetLandscapeOrientation);

    if (Flags().isGDPR()) {
        Build<WBNUserDataRightsGDPRConsentPopup>(gdprConsent, argAppName, Bind(this, &Handler::ConsentApproved),
                                                 Bind(this, &Handler::ConsentRevoked));
        Build<WBNUserDataRightsConsentRevokedPopup>(gdprConsentRevoked, Bind(this, &Handler::HideRevokedPopup));
        SetShowing(gdprConsent, true);
    } else {
        Build<WBNUserDataRightsCCPAConsentPopup>(ccpaConsent, argAppName, Bind(this, &Handler::CCPA_ConsentAndOptIn),
                                                 Bind(this, &Handler::CCPA_ShowOptOutPopup));
        Build<WBNUserDataRightsOptOutPopup>(ccpaConsentOptOut, Bind(this, &Handler::CCPA_HideOptOutPopup),
                                            Bind(this, &Handler::CCPA_ConsentAndOptOut));
        SetShowing(ccpaConsent, true);
    }
}

void Handler::SetShowing(Variants& argPopup, bool argShowing) {
    argPopup.isShowing = argShowing;
    const auto wanted = isPortrait ? argPopup.portraitInstance : argPopup.landscapeInstance;
    for (const auto& instance : {argPopup.portraitInstance, argPopup.landscapeInstance}) {
        if (instance && argShowing && instance == wanted) {
            instance->ShowPopup();
        } else if (instance) {
            instance->HidePopup();
        }
    }
}

void Handler::SetOrientation(bool argIsPortrait) {
    if (std::exchange(isPortrait, argIsPortrait) != argIsPortrait) {
        for (Variants* popup : {&gdprConsent, &gdprConsentRevoked, &ccpaConsent, &ccpaConsentOptOut}) {
            SetShowing(*popup, popup->isShowing);
        }
    }
}

void Handler::ConsentApproved() {
    Flags().UserConsentApproved();
    for (Variants* popup : {&gdprConsent, &ccpaConsent, &ccpaConsentOptOut}) {
        SetShowing(*popup, false);
    }
    std::exchange(consentApproveAction, {})();
}

void Handler::ConsentRevoked() {
    Flags().UserConsentRevoked();
    Flags().didDenyConsentOnInitialPopup = true;
    SetShowing(gdprConsentRevoked, true);
}

void Handler::CCPA_ShowOptOutPopup() {
    SetShowing(ccpaConsentOptOut, true);
    SetShowing(ccpaConsent, false);
}

void Handler::CCPA_HideOptOutPopup() {
    SetShowing(ccpaConsentOptOut, false);
    SetShowing(ccpaConsent, true);
}

void Handler::CCPA_ConsentAndOptIn() {
    Flags().CCPA_UserOptIn();
    ConsentApproved();
}

void Handler::CCPA_ConsentAndOptOut() {
    Flags().CCPA_UserOptOut();
    ConsentApproved();
}
