#pragma once

/// Which privacy regime applies, and what the player has agreed to. It lives in the preference store, so the boot can
/// read it before there is a save system. Whatever is not GDPR uses the CCPA flags. Every command saves the store.
class KRTUserDataRightsFlagHandler {
public:
    enum class UserDataRightsDesignation { None, GDPR, CCPA };

    static constexpr const char* USER_DATA_RIGHTS_GDPR_CONSENT_ACCEPTED = "UserDataRightsConsentAccepted";
    static constexpr const char* USER_DATA_RIGHTS_GDPR_CONSENT_ACKNOWLEDGED = "UserDataRightsConsentAcknowledged";
    static constexpr const char* USER_DATA_RIGHTS_CCPA_CONSENT_ACCEPTED = "CCPA_UserDataRightsConsentAccepted";
    static constexpr const char* USER_DATA_RIGHTS_CCPA_CONSENT_ACKNOWLEDGED = "CCPA_UserDataRightsConsentAcknowledged";
    static constexpr const char* USER_DATA_RIGHTS_CCPA_OPT_OUT = "CCPA_UserDataRightsOptOut";
    static constexpr const char* USER_DATA_RIGHTS_GDPR_CONSENT_LOGIC_MIGRATION = "UserDataRightsConsentGDPRMigration";
    static constexpr const char* USER_DATA_RIGHTS_GDPR_CONSENT_EVER_ACCEPTED = "UserDataRightsConsentEverAccepted";
    static constexpr const char* USER_DATA_RIGHTS_GDPR_CONSENT_REVOKED = "UserDataRightsConsentRevoked";
    static constexpr const char* USER_DATA_RIGHTS_CCPA_IAB_US_PRIVACY_STRING = "IABUSPrivacy_String";

    /// Never null.
    static KRTUserDataRightsFlagHandler* instance();

    bool isGDPR() const { return currentUserDataRightsDesignation == UserDataRightsDesignation::GDPR; }
    bool isCCPA() const { return currentUserDataRightsDesignation == UserDataRightsDesignation::CCPA; }

    bool HasUserConsented() const { return isGDPR() ? GDPR_HasUserConsented() : CCPA_HasUserConsented(); }
    bool GDPR_HasUserConsented() const;
    bool CCPA_HasUserConsented() const;
    /// Whether the data-rights service has confirmed the consent.
    bool HasUserConsentBeenAcknowledged() const;
    bool GDPR_HasUserConsentBeenAcknowledged() const;
    bool CCPA_HasUserConsentBeenAcknowledged() const;
    /// Only ever true under CCPA, where a player who has not chosen counts as opted out.
    bool CCPA_HasUserOptedOut() const;

    void UserConsentApproved() { isGDPR() ? GDPR_UserConsentApproved() : CCPA_UserConsentApproved(); }
    void GDPR_UserConsentApproved();
    void CCPA_UserConsentApproved();
    /// Also wipes the local data and switches saving off, once there is an application manager.
    void UserConsentRevoked() { isGDPR() ? GDPR_UserConsentRevoked() : CCPA_UserConsentRevoked(); }
    void GDPR_UserConsentRevoked();
    void CCPA_UserConsentRevoked();
    void UserConsentAcknowledged();
    void CCPA_UserOptOut() { SetOptedOut(true); }
    void CCPA_UserOptIn() { SetOptedOut(false); }
    void CCPA_ResetServerConsentAcknowledgement();
    /// Publishes the choice to the outside SDKs.
    void SetIABUSPrivacyString(bool argSavePlayerPrefs);
    /// Carries a consent over from the keys of older versions, once.
    void PerformGDPRConsentLogicMigration();

    /// The boot screen sets it, once.
    UserDataRightsDesignation currentUserDataRightsDesignation = UserDataRightsDesignation::None;
    bool didDenyConsentOnInitialPopup = false;

private:
    void SetOptedOut(bool argOptedOut);
};
