/*
 * Builds the consent popups of one legal flow, GDPR or CCPA, and moves the player between them
 * until one acceptance is given. Init fixes the flow and the kind of device, builds that flow's
 * two popups hidden and shows the first. The show and hide methods work on sets of portrait,
 * landscape and tablet instances in which null marks one that was not built, so phones and tablets
 * share their code. Three flags record what is open, and the back key and orientation changes act
 * on them. Both flows end in ConsentApproved, which stores the consent and runs the owner's
 * action.
 */
#include "services/datarights/consent/WBNUserDataRightsConsentHandler.h"

#include "core/screen/KRTScreen.h"
#include "metaui/help/WBNTextPageController.h"
#include "platform/assets/Texture.h"
#include "platform/host/Input.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/consent/WBNUserDataRightsPopups.h"
#include "ui/assets/KRTResourcesAssetLoader.h"
#include "ui/views/KRTOrientationAnchors.h"

REGISTER_COMPONENT(WBNUserDataRightsConsentHandler);

namespace {

using Handler = WBNUserDataRightsConsentHandler;

KRTUserDataRightsFlagHandler& Flags() {
    return *KRTUserDataRightsFlagHandler::instance();
}

// Gives the popups of different types one base pointer, so that the same code can show and hide
// them. The pointer is borrowed: the handler's own reference keeps the popup.
template <typename Popup>
WBNUserDataRightsPopup* Get(const Ref<Popup>& argPopup) {
    return argPopup ? argPopup.get() : nullptr;
}

}  // namespace

void Handler::Fields(FieldVisitor& argField) {
    // All twelve are required although one run uses few of them: a phone builds four, two popups
    // in two orientations, and a tablet two. Which ones are needed is not known before Init.
    argField("gdprConsentPhonePortraitPrefab", gdprConsentPhonePortraitPrefab, Required);
    argField("gdprConsentPhoneLandscapePrefab", gdprConsentPhoneLandscapePrefab, Required);
    argField("gdprConsentTabletPrefab", gdprConsentTabletPrefab, Required);
    argField("ccpaConsentPhonePortraitPrefab", ccpaConsentPhonePortraitPrefab, Required);
    argField("ccpaConsentPhoneLandscapePrefab", ccpaConsentPhoneLandscapePrefab, Required);
    argField("ccpaConsentTabletPrefab", ccpaConsentTabletPrefab, Required);
    argField("gdprConsentRevokedPortraitPrefab", gdprConsentRevokedPortraitPrefab, Required);
    argField("gdprConsentRevokedLandscapePrefab", gdprConsentRevokedLandscapePrefab, Required);
    argField("gdprConsentRevokedTabletPrefab", gdprConsentRevokedTabletPrefab, Required);
    argField("ccpaConsentOptOutPortraitPrefab", ccpaConsentOptOutPortraitPrefab, Required);
    argField("ccpaConsentOptOutLandscapePrefab", ccpaConsentOptOutLandscapePrefab, Required);
    argField("ccpaConsentOptOutTabletPrefab", ccpaConsentOptOutTabletPrefab, Required);
    // Has to be set before Init, which subscribes to it, and IsPortrait reads it whenever a phone
    // shows a popup.
    argField("orientationReference", orientationReference);
    argField("ccpaBackgroundTextureName", ccpaBackgroundTextureName, Optional);
}

void Handler::OnFrame() {
    if (!Input::GetKeyDown(KeyCode::Escape)) {
        return;
    }
    // One press closes one thing, the legal page first. With a page open over the refusal, the
    // first press closes the page and the second the refusal.
    if (const auto page = GetComponentInChildren<WBNTextPageController>()) {
        page->Close();
    } else if (_isShowingRevokedPopup) {
        HideRevokedPopup();
    } else if (_isShowingCCPAOptOutPopup) {
        CCPA_HideOptOutPopup();
    }
}

bool Handler::ShouldShowUserDataRightsConsent() {
    // With no designation there is nothing to ask. Being static, this can be checked before a
    // handler exists.
    return Flags().currentUserDataRightsDesignation != KRTUserDataRightsFlagHandler::UserDataRightsDesignation::None &&
           !Flags().HasUserConsented();
}

template <typename Popup>
Ref<Popup> Handler::Instantiate(const KRTStringBackedGameObjectAsset& argPrefab) {
    const auto prefab = argPrefab.LoadFromResources<Template<Popup>>();
    // A missing popup stops the start with the path of the asset, since without it the player
    // would have nothing to answer.
    if (!prefab) {
        throw std::runtime_error("The consent popup " + argPrefab.assetPath() + " is not among the assets");
    }
    // Placing the popup under this handler's transform makes it part of the same hierarchy.
    return prefab->Instantiate(transform());
}

// Fills only the references that suit the device and leaves the others as they were, null at
// first. deviceIsTablet must be set by then.
template <typename Popup, typename... Args>
void Handler::Build(Ref<Popup>& argPortrait, Ref<Popup>& argLandscape, Ref<Popup>& argTablet,
                    const KRTStringBackedGameObjectAsset& argPortraitPrefab,
                    const KRTStringBackedGameObjectAsset& argLandscapePrefab,
                    const KRTStringBackedGameObjectAsset& argTabletPrefab, const Args&... argInitArguments) {
    const auto make = [&](const KRTStringBackedGameObjectAsset& argPrefab) {
        const Ref<Popup> popup = Instantiate<Popup>(argPrefab);
        // The arguments are passed on as they are and not moved, because a phone runs this twice
        // with the same ones.
        popup->Init(argInitArguments...);
        // A popup starts hidden; otherwise both orientations, and the second popup of the flow,
        // would show at once.
        popup->HidePopup();
        return popup;
    };
    if (deviceIsTablet) {
        argTablet = make(argTabletPrefab);
    } else {
        argPortrait = make(argPortraitPrefab);
        argLandscape = make(argLandscapePrefab);
    }
}

void Handler::Init(const std::string& argAppName, Action argConsentConfirmedAction) {
    // These two come first, because the building and showing below depend on them. There is no
    // third flow: whatever is not GDPR gets the CCPA popups.
    deviceIsTablet = KRTUtil::IsDeviceTablet();
    useFlowForGDPR = Flags().isGDPR();
    // Weak, because it usually belongs to the boot screen that holds this handler.
    consentApproveAction = argConsentConfirmedAction.Weak();
    // The popups need not exist yet. Until ShowConsentPopup sets its flag, a change of orientation
    // finds nothing open and does nothing.
    orientationReference->changedToPortrait += Bind(this, &Handler::SetPortraitOrientation);
    orientationReference->changedToLandscape += Bind(this, &Handler::SetLandscapeOrientation);

    if (!ccpaBackgroundTexture) {
        // The picture is optional: without it the background stays empty.
        ccpaBackgroundTexture = KRTResourcesAssetLoader::LoadAsset<Texture>(ccpaBackgroundTextureName, true);
    }
    // Can be null, so the Init of both CCPA popups has to accept a missing picture.
    const std::shared_ptr<Texture> background = ccpaBackgroundTexture ? ccpaBackgroundTexture->asset() : nullptr;

    if (useFlowForGDPR) {
        // Accepting leads to ConsentApproved and refusing to ConsentRevoked, in that order of
        // arguments.
        Build(gdprConsentPopupPortrait, gdprConsentPopupLandscape, gdprConsentPopupTablet,
              gdprConsentPhonePortraitPrefab, gdprConsentPhoneLandscapePrefab, gdprConsentTabletPrefab, argAppName,
              Bind(this, &Handler::ConsentApproved), Bind(this, &Handler::ConsentRevoked));
        Build(gdprRevokedPopupPortrait, gdprRevokedPopupLandscape, gdprRevokedPopupTablet,
              gdprConsentRevokedPortraitPrefab, gdprConsentRevokedLandscapePrefab, gdprConsentRevokedTabletPrefab,
              Bind(this, &Handler::HideRevokedPopup));
        ShowConsentPopup();
        HideRevokedPopup();
    } else {
        Build(ccpaConsentPopupPortrait, ccpaConsentPopupLandscape, ccpaConsentPopupTablet,
              ccpaConsentPhonePortraitPrefab, ccpaConsentPhoneLandscapePrefab, ccpaConsentTabletPrefab, argAppName,
              Bind(this, &Handler::CCPA_ConsentAndOptIn), Bind(this, &Handler::CCPA_ShowOptOutPopup), background);
        // Here the way back comes first and the confirmation second, unlike the consent popup,
        // where the accepting action leads. Both are bound methods without arguments, so swapping
        // them would still compile.
        Build(ccpaOptOutPopupPortrait, ccpaOptOutPopupLandscape, ccpaOptOutPopupTablet, ccpaConsentOptOutPortraitPrefab,
              ccpaConsentOptOutLandscapePrefab, ccpaConsentOptOutTabletPrefab,
              Bind(this, &Handler::CCPA_HideOptOutPopup), Bind(this, &Handler::CCPA_ConsentAndOptOut), background);
        ShowConsentPopup();
        CCPA_HideOptOutPopup();
    }
}

bool Handler::IsPortrait() const {
    switch (orientationReference->currentScreenOrientation()) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown:
            return true;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
            return false;
        // A square screen counts as landscape: 800 by 1280 gives true, 800 by 800 false.
        default:
            // No change was seen yet: the screen's shape tells.
            return KRTScreen::width() < KRTScreen::height();
    }
}

// Picks the set by flow, so that ShowConsentPopup and HideConsentPopup need not know which law
// applies. The set is gathered anew on each call and not stored.
auto Handler::ConsentPopups() const -> Instances {
    if (useFlowForGDPR) {
        return {Get(gdprConsentPopupPortrait), Get(gdprConsentPopupLandscape), Get(gdprConsentPopupTablet)};
    }
    return {Get(ccpaConsentPopupPortrait), Get(ccpaConsentPopupLandscape), Get(ccpaConsentPopupTablet)};
}

auto Handler::RevokedPopups() const -> Instances {
    return {Get(gdprRevokedPopupPortrait), Get(gdprRevokedPopupLandscape), Get(gdprRevokedPopupTablet)};
}

auto Handler::OptOutPopups() const -> Instances {
    return {Get(ccpaOptOutPopupPortrait), Get(ccpaOptOutPopupLandscape), Get(ccpaOptOutPopupTablet)};
}

void Handler::ShowByOrientation(const Instances& argPopup) {
    if (deviceIsTablet) {
        if (argPopup.tablet) {
            argPopup.tablet->ShowPopup();
        }
        return;
    }
    // The orientation is read at each call, so calling this again for an open popup is also how it
    // is turned. The unfitting instance is hidden before the other one shows, so the two do not
    // overlap.
    const bool isPortrait = IsPortrait();
    if (WBNUserDataRightsPopup* hidden = isPortrait ? argPopup.landscape : argPopup.portrait) {
        hidden->HidePopup();
    }
    if (WBNUserDataRightsPopup* shown = isPortrait ? argPopup.portrait : argPopup.landscape) {
        shown->ShowPopup();
    }
}

void Handler::HideAll(const Instances& argPopup) {
    // Hides both orientations without asking which one is up. Nulls are expected: a phone has no
    // tablet instance, and a tablet has only that one.
    for (WBNUserDataRightsPopup* popup : {argPopup.portrait, argPopup.landscape, argPopup.tablet}) {
        if (popup) {
            popup->HidePopup();
        }
    }
}

void Handler::ShowConsentPopup() {
    ShowByOrientation(ConsentPopups());
    _isShowingConsentPopup = true;
}

void Handler::HideConsentPopup() {
    HideAll(ConsentPopups());
    _isShowingConsentPopup = false;
}

// Does nothing in the CCPA flow, which has no such popup. The consent popup stays open meanwhile,
// so hiding the refusal is enough to bring the player back to the question.
void Handler::ShowRevokedPopup() {
    if (useFlowForGDPR) {
        ShowByOrientation(RevokedPopups());
        _isShowingRevokedPopup = true;
    }
}

void Handler::HideRevokedPopup() {
    if (useFlowForGDPR) {
        HideAll(RevokedPopups());
    }
    // Cleared in either flow, so the back key cannot act on a stale flag.
    _isShowingRevokedPopup = false;
}

// Unlike the refusal, this takes the place of the consent popup, which is hidden here and shown
// again by CCPA_HideOptOutPopup.
void Handler::CCPA_ShowOptOutPopup() {
    ShowByOrientation(OptOutPopups());
    HideConsentPopup();
    _isShowingCCPAOptOutPopup = true;
}

// Also brings the consent popup back, so a caller that is finished with both has to hide that one
// afterwards, as ConsentApproved does.
void Handler::CCPA_HideOptOutPopup() {
    HideAll(OptOutPopups());
    ShowConsentPopup();
    _isShowingCCPAOptOutPopup = false;
}

void Handler::SetPortraitOrientation() {
    SwitchShowingPopupsToOrientation();
}

void Handler::SetLandscapeOrientation() {
    SwitchShowingPopupsToOrientation();
}

void Handler::SwitchShowingPopupsToOrientation() {
    // A tablet has one instance of each, which fits either way.
    if (deviceIsTablet) {
        return;
    }
    // In the GDPR flow the consent popup and the refusal can be open together, so the flags are
    // checked one by one and both popups are turned.
    if (_isShowingConsentPopup) {
        ShowConsentPopup();
    }
    if (_isShowingRevokedPopup && useFlowForGDPR) {
        ShowRevokedPopup();
    }
    if (_isShowingCCPAOptOutPopup && !useFlowForGDPR) {
        ShowByOrientation(OptOutPopups());
    }
}

void Handler::ConsentApproved() {
    // Stored before the action runs, so that whatever the action starts already finds the consent
    // given.
    Flags().UserConsentApproved();
    // The action is taken out of the member before it runs, so it cannot be run a second time from
    // there.
    std::exchange(consentApproveAction, {})();
    HideConsentPopup();
    ReleaseBackgroundTexture();
}

void Handler::ReleaseBackgroundTexture() {
    // Skips a picture that did not load or was released already, so one load is matched by one
    // unload. After the reset, Init would load it anew.
    if (ccpaBackgroundTexture) {
        KRTResourcesAssetLoader::UnloadAsset(ccpaBackgroundTextureName);
        ccpaBackgroundTexture.reset();
    }
}

void Handler::ConsentRevoked() {
    Flags().UserConsentRevoked();
    // Notes the first refusal apart from the consent itself, which the player can still give once
    // the refusal popup is closed. The owner's action is not run here, so the owner keeps waiting.
    Flags().didDenyConsentOnInitialPopup = true;
    ShowRevokedPopup();
}

void Handler::CCPA_ConsentAndOptIn() {
    // The choice is stored first, because ConsentApproved runs the owner's action, which may
    // depend on it.
    Flags().CCPA_UserOptIn();
    // Has to come before ConsentApproved: it shows the consent popup again, and ConsentApproved
    // then hides it. In the opposite order that popup would stay on the screen.
    CCPA_HideOptOutPopup();
    ConsentApproved();
}

// Opting out still counts as acceptance and lets the player go on; just the stored choice differs
// from CCPA_ConsentAndOptIn, and the same order of calls applies.
void Handler::CCPA_ConsentAndOptOut() {
    Flags().CCPA_UserOptOut();
    CCPA_HideOptOutPopup();
    ConsentApproved();
}
