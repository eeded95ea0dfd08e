#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/canvas/PointerEvent.h"

namespace platform {
class Button;
class ScrollView;
class Text;
}  // namespace platform

/// A legal text with links, shown at boot. There is no view stack yet, so it simply switches itself on and off.
class WBNUserDataRightsPopup : public Component, public PressHandler {
public:
    static constexpr const char* TEXT_LINK_TOS = "TOS";
    static constexpr const char* TEXT_LINK_PP = "PP";
    static constexpr const char* TEXT_LINK_CCPA = "CCPA";

    /// With the text scrolled back to its top.
    void ShowPopup();
    void HidePopup() { sceneObject().SetActive(false); }

    void Fields(FieldVisitor& argField) override;
    void OnPointerClick(const PointerEvent& argEvent) override;

protected:
    /// The button then runs only this action, which does not keep its owner alive.
    static void Wire(Button& argButton, const Action& argAction);
    virtual void OpenLink(const std::string& argLinkId);

    Ref<Text> bodyText;

private:
    Ref<ScrollView> scrollRectLegalInfo;
    /// A link that is scrolled out of it cannot be tapped.
    Ref<RectTransform> scrollViewportArea;
};

/// Accept or decline. Its texts are English in every language.
class WBNUserDataRightsGDPRConsentPopup : public WBNUserDataRightsPopup {
public:
    void Init(const std::string& argAppName, const Action& argOnApproved, const Action& argOnRevoked);
    void Fields(FieldVisitor& argField) override;

private:
    Ref<Text> popupHeader;
    Ref<Button> consentApprovedButton;
    Ref<Button> consentRevokedButton;
};

/// Says that the game cannot start without consent, and only leads back.
class WBNUserDataRightsConsentRevokedPopup : public WBNUserDataRightsPopup {
public:
    void Init(const Action& argOnGoBack);
    void Fields(FieldVisitor& argField) override;

private:
    Ref<Text> headerText;
    Ref<Button> goBackButton;
};

/// The California notice: accept, or follow its link to opt out.
class WBNUserDataRightsCCPAConsentPopup : public WBNUserDataRightsPopup {
public:
    void Init(const std::string& argAppName, const Action& argOnApproved, const Action& argOnOptOut);
    void Fields(FieldVisitor& argField) override;

protected:
    void OpenLink(const std::string& argLinkId) override;

private:
    Ref<Button> consentApprovedButton;
    Action optOutAction;
};

/// Accept with the opt-out, or go back to the notice.
class WBNUserDataRightsOptOutPopup : public WBNUserDataRightsPopup {
public:
    void Init(const Action& argOnGoBack, const Action& argOnAccept);
    void Fields(FieldVisitor& argField) override;

private:
    Ref<Button> goBackButton;
    Ref<Button> acceptButton;
};
