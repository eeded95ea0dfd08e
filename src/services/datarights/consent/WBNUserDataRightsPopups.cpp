#include "services/datarights/consent/WBNUserDataRightsPopups.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/ScrollView.h"
#include "platform/text/Text.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/KRTUserDataRightsManager.h"
#include "ui/text/LocString.h"

using LocStringExtentions::GetEnglish;

REGISTER_COMPONENT(WBNUserDataRightsGDPRConsentPopup);
REGISTER_COMPONENT(WBNUserDataRightsConsentRevokedPopup);
REGISTER_COMPONENT(WBNUserDataRightsCCPAConsentPopup);
REGISTER_COMPONENT(WBNUserDataRightsOptOutPopup);

void WBNUserDataRightsPopup::Fields(FieldVisitor& argField) {
    argField("bodyText", bodyText);
    argField("scrollRectLegalInfo", scrollRectLegalInfo);
    argField("scrollViewportArea", scrollViewportArea);
}

void WBNUserDataRightsPopup::ShowPopup() {
    sceneObject().SetActive(true);
    scrollRectLegalInfo->setVerticalNormalizedPosition(1);
}

void WBNUserDataRightsPopup::Wire(Button& argButton, const Action& argAction) {
    argButton.onClick.Clear();
    argButton.onClick += argAction;
}

void WBNUserDataRightsPopup::OnPointerClick(const PointerEvent& argEvent) {
    if (!scrollViewportArea->rect().Contains(argEvent.ToLocal(*scrollViewportArea, argEvent.position))) {
        return;
    }
    if (const auto link = bodyText->FindLinkAt(argEvent.position)) {
        OpenLink(*link);
    }
}

void WBNUserDataRightsPopup::OpenLink(const std::string& argLinkId) {
    if (argLinkId == TEXT_LINK_TOS) {
        KRTUserDataRightsManager::ShowTermsOfService();
    } else if (argLinkId == TEXT_LINK_PP) {
        KRTUserDataRightsManager::ShowPrivacyPolicy();
    }
}

void WBNUserDataRightsGDPRConsentPopup::Fields(FieldVisitor& argField) {
    WBNUserDataRightsPopup::Fields(argField);
    argField("popupHeader", popupHeader);
    argField("consentApprovedButton", consentApprovedButton);
    argField("consentRevokedButton", consentRevokedButton);
}

void WBNUserDataRightsGDPRConsentPopup::Init(const std::string& argAppName, const Action& argOnApproved,
                                             const Action& argOnRevoked) {
    popupHeader->setText(GetEnglish(LocKey::WBN_GDPR_CONSENT_TITLE));
    bodyText->setText(Format(GetEnglish(LocKey::WBN_GDPR_CONSENT_BODY), argAppName));
    Wire(*consentApprovedButton, argOnApproved);
    Wire(*consentRevokedButton, argOnRevoked);
}

void WBNUserDataRightsConsentRevokedPopup::Fields(FieldVisitor& argField) {
    WBNUserDataRightsPopup::Fields(argField);
    argField("headerText", headerText);
    argField("goBackButton", goBackButton);
}

void WBNUserDataRightsConsentRevokedPopup::Init(const Action& argOnGoBack) {
    const bool isGDPR = KRTUserDataRightsFlagHandler::instance()->isGDPR();
    headerText->setText(GetEnglish(isGDPR ? LocKey::WBN_GDPR_CONSENT_TITLE : LocKey::WBN_CCPA_CONSENT_REVOKED_TITLE));
    bodyText->setText(
        GetEnglish(isGDPR ? LocKey::WBN_GDPR_CONSENT_REVOKED_BODY : LocKey::WBN_CCPA_CONSENT_REVOKED_BODY));
    Wire(*goBackButton, argOnGoBack);
}

void WBNUserDataRightsCCPAConsentPopup::Fields(FieldVisitor& argField) {
    WBNUserDataRightsPopup::Fields(argField);
    argField("consentApprovedButton", consentApprovedButton);
}

void WBNUserDataRightsCCPAConsentPopup::Init(const std::string& argAppName, const Action& argOnApproved,
                                             const Action& argOnOptOut) {
    bodyText->setText(LocStringExtentions::Format(LocKey::WBN_CCPA_NEW_DISCLOSURE_BODY_B, argAppName));
    Wire(*consentApprovedButton, argOnApproved);
    optOutAction = argOnOptOut.Weak();
}

void WBNUserDataRightsCCPAConsentPopup::OpenLink(const std::string& argLinkId) {
    argLinkId == TEXT_LINK_CCPA ? optOutAction() : WBNUserDataRightsPopup::OpenLink(argLinkId);
}

void WBNUserDataRightsOptOutPopup::Fields(FieldVisitor& argField) {
    WBNUserDataRightsPopup::Fields(argField);
    argField("goBackButton", goBackButton);
    argField("acceptButton", acceptButton);
}

void WBNUserDataRightsOptOutPopup::Init(const Action& argOnGoBack, const Action& argOnAccept) {
    Wire(*goBackButton, argOnGoBack);
    Wire(*acceptButton, argOnAccept);
}
