#pragma once

#include <memory>
#include <string>

#include "core/Prelude.h"
#include "platform/canvas/PointerEvent.h"

namespace platform {
class Button;
class RawImage;
class ScrollView;
class Text;
class Texture;
}  // namespace platform

/// A legal text with links, shown at boot. There is no view stack yet, so it simply switches itself on and off.
class WBNUserDataRightsPopup : public Component, public PressHandler {
public:
    static constexpr const char* TEXT_LINK_TOS = "TOS";
    static constexpr const char* TEXT_LINK_PP = "PP";
    static constexpr const char* TEXT_LINK_CCPA = "CCPA";

    /// With its legal text, if it scrolls, back at the top.
    void ShowPopup();
    void HidePopup() { sceneObject().SetActive(false); }

    void OnPointerClick(const PointerEvent& argEvent) override;

protected:
    /// The button then runs only this action, which does not keep its owner alive.
    static void Wire(Button& argButton, const Action& argAction);
    static void SetBackground(const Ref<RawImage>& argBackground, const std::shared_ptr<Texture>& argTexture);
    virtual void OpenLink(const std::string& argLinkId);

    /// The text whose links a tap follows.
    Ref<Text> linkedText;
    /// Absent where the text does not scroll.
    Ref<ScrollView> legalInfo;
    /// A link that is scrolled out of it cannot be tapped. Absent where every link can be.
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
    void Init(const std::string& argAppName, const Action& argOnApproved, const Action& argOnOptOut,
              const std::shared_ptr<Texture>& argBackground);
    void Fields(FieldVisitor& argField) override;

protected:
    void OpenLink(const std::string& argLinkId) override;

private:
    /// The short form of the notice, which gives way to the full legal text.
    Ref<RectTransform> ccpaSimpleBodyTextContainer;
    Ref<RawImage> ccpaBackground;
    /// The full text links both pages, so these stay hidden.
    Ref<Button> termsOfServiceButton;
    Ref<Button> privacyPolicyButton;
    Ref<Button> consentApprovedButton;
    Action optOutAction;
};

/// Accept with the opt-out, or go back to the notice.
class WBNUserDataRightsOptOutPopup : public WBNUserDataRightsPopup {
public:
    void Init(const Action& argOnGoBack, const Action& argOnAccept, const std::shared_ptr<Texture>& argBackground);
    void Fields(FieldVisitor& argField) override;

private:
    Ref<RawImage> ccpaBackground;
    Ref<Button> goBackButton;
    Ref<Button> acceptButton;
};
