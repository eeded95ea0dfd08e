#pragma once

#include <string>

#include "core/Prelude.h"
#include "ui/assets/KRTAsset.h"
#include "ui/assets/KRTStringBackedAsset.h"

class KRTOrientationChangeEvent;
class WBNUserDataRightsGDPRConsentPopup;
class WBNUserDataRightsCCPAConsentPopup;
class WBNUserDataRightsConsentRevokedPopup;
class WBNUserDataRightsOptOutPopup;
class WBNUserDataRightsPopup;
namespace platform {
class Texture;
}

/// Asks for consent before the main scene loads. There is no way past it without accepting. The template
/// "services/consent_handler" is one; put it under the boot scene's canvas, above the loading screen.
///
/// A phone gets each popup once for each orientation and shows the one that fits; a tablet gets each once.
class WBNUserDataRightsConsentHandler : public Component {
public:
    static bool ShouldShowUserDataRightsConsent();

    /// Shows the flow of the designation that was set, and calls back once the player has accepted.
    void Init(const std::string& argAppName, Action argConsentConfirmedAction);
    void SetPortraitOrientation();
    void SetLandscapeOrientation();

    void ShowConsentPopup();
    void HideConsentPopup();
    void ShowRevokedPopup();
    void HideRevokedPopup();
    void CCPA_ShowOptOutPopup();
    void CCPA_HideOptOutPopup();

    bool isShowingConsentPopup() const { return _isShowingConsentPopup; }
    bool isShowingRevokedPopup() const { return _isShowingRevokedPopup; }
    bool isShowingCCPAOptOutPopup() const { return _isShowingCCPAOptOutPopup; }

    void Fields(FieldVisitor& argField) override;
    /// The back key closes a legal page, and leads back from the refusal and the opt-out. The first popup waits for
    /// an answer, so there it does nothing.
    void OnFrame() override;

private:
    template <typename Popup, typename... Args>
    void Build(Ref<Popup>& argPortrait, Ref<Popup>& argLandscape, Ref<Popup>& argTablet,
               const KRTStringBackedGameObjectAsset& argPortraitPrefab,
               const KRTStringBackedGameObjectAsset& argLandscapePrefab,
               const KRTStringBackedGameObjectAsset& argTabletPrefab, const Args&... argInitArguments);
    template <typename Popup>
    Ref<Popup> Instantiate(const KRTStringBackedGameObjectAsset& argPrefab);
    /// The instances of one popup; those that were not made are null.
    struct Instances {
        WBNUserDataRightsPopup* portrait;
        WBNUserDataRightsPopup* landscape;
        WBNUserDataRightsPopup* tablet;
    };
    Instances ConsentPopups() const;
    Instances RevokedPopups() const;
    Instances OptOutPopups() const;
    /// On a tablet its single instance; on a phone the one of the current orientation, the other one hidden.
    void ShowByOrientation(const Instances& argPopup);
    static void HideAll(const Instances& argPopup);
    bool IsPortrait() const;
    void SwitchShowingPopupsToOrientation();

    void ConsentApproved();
    void ConsentRevoked();
    void CCPA_ConsentAndOptIn();
    void CCPA_ConsentAndOptOut();
    void ReleaseBackgroundTexture();

    KRTStringBackedGameObjectAsset gdprConsentPhonePortraitPrefab;
    KRTStringBackedGameObjectAsset gdprConsentPhoneLandscapePrefab;
    KRTStringBackedGameObjectAsset gdprConsentTabletPrefab;
    KRTStringBackedGameObjectAsset ccpaConsentPhonePortraitPrefab;
    KRTStringBackedGameObjectAsset ccpaConsentPhoneLandscapePrefab;
    KRTStringBackedGameObjectAsset ccpaConsentTabletPrefab;
    KRTStringBackedGameObjectAsset gdprConsentRevokedPortraitPrefab;
    KRTStringBackedGameObjectAsset gdprConsentRevokedLandscapePrefab;
    KRTStringBackedGameObjectAsset gdprConsentRevokedTabletPrefab;
    KRTStringBackedGameObjectAsset ccpaConsentOptOutPortraitPrefab;
    KRTStringBackedGameObjectAsset ccpaConsentOptOutLandscapePrefab;
    KRTStringBackedGameObjectAsset ccpaConsentOptOutTabletPrefab;
    Ref<KRTOrientationChangeEvent> orientationReference;
    std::string ccpaBackgroundTextureName = "img_bg_greenfelt";

    KRTAssetPtr<Texture> ccpaBackgroundTexture;

    Ref<WBNUserDataRightsGDPRConsentPopup> gdprConsentPopupPortrait;
    Ref<WBNUserDataRightsGDPRConsentPopup> gdprConsentPopupLandscape;
    Ref<WBNUserDataRightsGDPRConsentPopup> gdprConsentPopupTablet;
    Ref<WBNUserDataRightsCCPAConsentPopup> ccpaConsentPopupPortrait;
    Ref<WBNUserDataRightsCCPAConsentPopup> ccpaConsentPopupLandscape;
    Ref<WBNUserDataRightsCCPAConsentPopup> ccpaConsentPopupTablet;
    Ref<WBNUserDataRightsConsentRevokedPopup> gdprRevokedPopupPortrait;
    Ref<WBNUserDataRightsConsentRevokedPopup> gdprRevokedPopupLandscape;
    Ref<WBNUserDataRightsConsentRevokedPopup> gdprRevokedPopupTablet;
    Ref<WBNUserDataRightsOptOutPopup> ccpaOptOutPopupPortrait;
    Ref<WBNUserDataRightsOptOutPopup> ccpaOptOutPopupLandscape;
    Ref<WBNUserDataRightsOptOutPopup> ccpaOptOutPopupTablet;

    bool deviceIsTablet = false;
    bool useFlowForGDPR = false;
    Action consentApproveAction;
    bool _isShowingConsentPopup = false;
    bool _isShowingRevokedPopup = false;
    bool _isShowingCCPAOptOutPopup = false;
};
