/*
 * Fills, wires and shows the consent popups. Init hands the caller's actions to the buttons and,
 * except in the opt-out popup, sets the texts; ShowPopup then switches the popup on. A tap on the
 * legal text goes through OnPointerClick, which finds the link under it and passes the link's id
 * to the virtual OpenLink, where a popup can add links of its own. The buttons run just the action
 * they are given and no popup here hides itself, so closing one is up to the caller.
 */
#include "services/datarights/consent/WBNUserDataRightsPopups.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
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

void WBNUserDataRightsPopup::ShowPopup() {
    sceneObject().SetActive(true);
    // Popups that do not register a scroll view leave this empty, as the revoked popup does. For
    // the others, 1 is the top, which undoes the scrolling of an earlier showing.
    if (legalInfo) {
        legalInfo->setVerticalNormalizedPosition(1);
    }
}

void WBNUserDataRightsPopup::Wire(Button& argButton, const Action& argAction) {
    // Without the clear, a second Init would add a second handler and one press would run both.
    argButton.onClick.Clear();
    argButton.onClick += argAction;
}

void WBNUserDataRightsPopup::SetBackground(const Ref<RawImage>& argBackground,
                                           const std::shared_ptr<Texture>& argTexture) {
    // If either is missing, the image keeps the texture it already has.
    if (argBackground && argTexture) {
        argBackground->setTexture(argTexture);
    }
}

void WBNUserDataRightsPopup::OnPointerClick(const PointerEvent& argEvent) {
    // The position is converted first because the rectangle is in the viewport's own space.
    // FindLinkAt below gets the unconverted position.
    if (scrollViewportArea &&
        !scrollViewportArea->rect().Contains(argEvent.ToLocal(*scrollViewportArea, argEvent.position))) {
        return;
    }
    if (const auto link = linkedText->FindLinkAt(argEvent.position)) {
        OpenLink(*link);
    }
}

void WBNUserDataRightsPopup::OpenLink(const std::string& argLinkId) {
    using Page = KRTUserDataRightsManager::LegalPage;
    // An id that is neither of these two is ignored. The page is given the popup's parent, not the
    // popup itself.
    if (argLinkId == TEXT_LINK_TOS) {
        KRTUserDataRightsManager::ShowLegalPage(Page::TermsOfService, transform().parent());
    } else if (argLinkId == TEXT_LINK_PP) {
        KRTUserDataRightsManager::ShowLegalPage(Page::PrivacyPolicy, transform().parent());
    }
}

// The quoted name need not match the member: "gdprBody" fills the shared linkedText. Each popup
// registers the base class's members itself, under its own names, and one that it leaves out stays
// empty. OnPointerClick uses linkedText without a check, so a new popup must register that one.
void WBNUserDataRightsGDPRConsentPopup::Fields(FieldVisitor& argField) {
    argField("popupHeader", popupHeader);
    argField("gdprBody", linkedText);
    argField("gdprScrollRectLegalInfo", legalInfo);
    argField("scrollViewportArea", scrollViewportArea);
    argField("consentApprovedButton", consentApprovedButton);
    argField("consentRevokedButton", consentRevokedButton);
}

void WBNUserDataRightsGDPRConsentPopup::Init(const std::string& argAppName, const Action& argOnApproved,
                                             const Action& argOnRevoked) {
    Wire(*consentApprovedButton, argOnApproved);
    Wire(*consentRevokedButton, argOnRevoked);
    popupHeader->setText(GetEnglish(LocKey::WBN_GDPR_CONSENT_TITLE));
    linkedText->setText(Format(GetEnglish(LocKey::WBN_GDPR_CONSENT_BODY), argAppName));
    legalInfo->sceneObject().SetActive(true);
}

void WBNUserDataRightsConsentRevokedPopup::Fields(FieldVisitor& argField) {
    argField("headerText", headerText);
    argField("bodyText", linkedText);
    argField("goBackButton", goBackButton);
}

void WBNUserDataRightsConsentRevokedPopup::Init(const Action& argOnGoBack) {
    Wire(*goBackButton, argOnGoBack);
    // The region is read once, here, so the texts follow a later change of it only after another
    // Init. GDPR reuses the title of its consent popup, while California has a title of its own.
    const bool isGDPR = KRTUserDataRightsFlagHandler::instance()->isGDPR();
    headerText->setText(GetEnglish(isGDPR ? LocKey::WBN_GDPR_CONSENT_TITLE : LocKey::WBN_CCPA_CONSENT_REVOKED_TITLE));
    linkedText->setText(
        GetEnglish(isGDPR ? LocKey::WBN_GDPR_CONSENT_REVOKED_BODY : LocKey::WBN_CCPA_CONSENT_REVOKED_BODY));
}

void WBNUserDataRightsCCPAConsentPopup::Fields(FieldVisitor& argField) {
    argField("ccpaScrollViewText", linkedText);
    argField("ccpaScrollRectLegalInfo", legalInfo);
    argField("scrollViewportArea", scrollViewportArea);
    argField("ccpaSimpleBodyTextContainer", ccpaSimpleBodyTextContainer);
    argField("ccpaBackground", ccpaBackground);
    argField("termsOfServiceButton", termsOfServiceButton);
    argField("privacyPolicyButton", privacyPolicyButton);
    argField("consentApprovedButton", consentApprovedButton);
}

void WBNUserDataRightsCCPAConsentPopup::Init(const std::string& argAppName, const Action& argOnApproved,
                                             const Action& argOnOptOut, const std::shared_ptr<Texture>& argBackground) {
    Wire(*consentApprovedButton, argOnApproved);
    // This action is held by the popup itself and not by a button, so the weak form is asked for
    // explicitly.
    optOutAction = argOnOptOut.Weak();
    SetBackground(ccpaBackground, argBackground);
    // Both buttons take the same path as the links in the text, so a page opens the same way from
    // either. They are wired although they are hidden below.
    Wire(*termsOfServiceButton, Bind(this, [this] { OpenLink(TEXT_LINK_TOS); }));
    Wire(*privacyPolicyButton, Bind(this, [this] { OpenLink(TEXT_LINK_PP); }));
    termsOfServiceButton->sceneObject().SetActive(false);
    privacyPolicyButton->sceneObject().SetActive(false);
    ccpaSimpleBodyTextContainer->sceneObject().SetActive(false);
    legalInfo->sceneObject().SetActive(true);
    linkedText->setText(LocStringExtentions::Format(LocKey::WBN_CCPA_NEW_DISCLOSURE_BODY_B, argAppName));
}

void WBNUserDataRightsCCPAConsentPopup::OpenLink(const std::string& argLinkId) {
    // The opt-out link is caught here and the rest goes to the base: "CCPA" runs optOutAction,
    // "PP" opens the privacy policy. The action is set in Init, which therefore has to run before
    // the link can be tapped.
    argLinkId == TEXT_LINK_CCPA ? optOutAction() : WBNUserDataRightsPopup::OpenLink(argLinkId);
}

void WBNUserDataRightsOptOutPopup::Fields(FieldVisitor& argField) {
    argField("ccpaBody", linkedText);
    argField("scrollRectLegalInfo", legalInfo);
    argField("scrollViewportArea", scrollViewportArea);
    argField("ccpaBackground", ccpaBackground);
    argField("goBackButton", goBackButton);
    argField("acceptButton", acceptButton);
}

// Sets no text, so the body shows what it was authored with. Accepting records nothing here; that
// is left to argOnAccept.
void WBNUserDataRightsOptOutPopup::Init(const Action& argOnGoBack, const Action& argOnAccept,
                                        const std::shared_ptr<Texture>& argBackground) {
    Wire(*goBackButton, argOnGoBack);
    Wire(*acceptButton, argOnAccept);
    SetBackground(ccpaBackground, argBackground);
}
