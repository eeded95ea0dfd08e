#include "services/datarights/KRTUserDataRightsFlagHandler.h"

#include <cstdint>
#include <string_view>

#include "core/app/KRTAppManager.h"
#include "core/device/KRTUtilDevice.h"
#include "platform/base/Log.h"
#include "platform/device/Preferences.h"

namespace {

Static<KRTUserDataRightsFlagHandler> handler;

using Flags = KRTUserDataRightsFlagHandler;

/// Whether a flag's private side is set: the sale of data opted out, an older consent revoked. For the others it is
/// unset: no consent, none acknowledged.
bool PrivateWhenSet(std::string_view argKey) {
    return argKey == Flags::USER_DATA_RIGHTS_CCPA_OPT_OUT || argKey == Flags::USER_DATA_RIGHTS_GDPR_CONSENT_REVOKED;
}

/// A flag leaves its private side only when it holds exactly the other answer, 0 or 1 as the game writes it: missing,
/// as on a first start or after preferences that could not be found again, or holding anything else, it reads as the
/// private side until the player answers, never as a choice the player did not make.
bool IsSet(const char* argKey) {
    return Preferences::Main().GetFlag(argKey, PrivateWhenSet(argKey));
}

void Set(const char* argKey, bool argValue) {
    Preferences::Main().SetInt(argKey, argValue ? 1 : 0);
}

/// A full disk must not trap the player behind the consent popup.
void Flush() {
    Log::Guarded([] { Preferences::Main().Save(); });
}

void StoreConsent(const char* argAcceptedKey, const char* argAcknowledgedKey, bool argAccepted) {
    Set(argAcceptedKey, argAccepted);
    Set(argAcknowledgedKey, false);
    Flush();
}

void WipeLocalData() {
    if (const auto app = KRTAppManager::instance()) {
        app->DeleteLocalData(false);
    }
}

}  // namespace

KRTUserDataRightsFlagHandler* KRTUserDataRightsFlagHandler::instance() {
    return &*handler;
}

bool KRTUserDataRightsFlagHandler::GDPR_HasUserConsented() const {
    return IsSet(USER_DATA_RIGHTS_GDPR_CONSENT_ACCEPTED);
}

bool KRTUserDataRightsFlagHandler::CCPA_HasUserConsented() const {
    return IsSet(USER_DATA_RIGHTS_CCPA_CONSENT_ACCEPTED);
}

bool KRTUserDataRightsFlagHandler::HasUserConsentBeenAcknowledged() const {
    return isGDPR() ? GDPR_HasUserConsentBeenAcknowledged() : CCPA_HasUserConsentBeenAcknowledged();
}

bool KRTUserDataRightsFlagHandler::GDPR_HasUserConsentBeenAcknowledged() const {
    return IsSet(USER_DATA_RIGHTS_GDPR_CONSENT_ACKNOWLEDGED);
}

bool KRTUserDataRightsFlagHandler::CCPA_HasUserConsentBeenAcknowledged() const {
    return IsSet(USER_DATA_RIGHTS_CCPA_CONSENT_ACKNOWLEDGED);
}

bool KRTUserDataRightsFlagHandler::CCPA_HasUserOptedOut() const {
    return isCCPA() && IsSet(USER_DATA_RIGHTS_CCPA_OPT_OUT);
}

void KRTUserDataRightsFlagHandler::GDPR_UserConsentApproved() {
    SetIABUSPrivacyString(false);
    StoreConsent(USER_DATA_RIGHTS_GDPR_CONSENT_ACCEPTED, USER_DATA_RIGHTS_GDPR_CONSENT_ACKNOWLEDGED, true);
}

void KRTUserDataRightsFlagHandler::CCPA_UserConsentApproved() {
    StoreConsent(USER_DATA_RIGHTS_CCPA_CONSENT_ACCEPTED, USER_DATA_RIGHTS_CCPA_CONSENT_ACKNOWLEDGED, true);
}

void KRTUserDataRightsFlagHandler::GDPR_UserConsentRevoked() {
    WipeLocalData();
    StoreConsent(USER_DATA_RIGHTS_GDPR_CONSENT_ACCEPTED, USER_DATA_RIGHTS_GDPR_CONSENT_ACKNOWLEDGED, false);
}

void KRTUserDataRightsFlagHandler::CCPA_UserConsentRevoked() {
    WipeLocalData();
    StoreConsent(USER_DATA_RIGHTS_CCPA_CONSENT_ACCEPTED, USER_DATA_RIGHTS_CCPA_CONSENT_ACKNOWLEDGED, false);
}

void KRTUserDataRightsFlagHandler::UserConsentAcknowledged() {
    Set(isGDPR() ? USER_DATA_RIGHTS_GDPR_CONSENT_ACKNOWLEDGED : USER_DATA_RIGHTS_CCPA_CONSENT_ACKNOWLEDGED, true);
    Flush();
}

void KRTUserDataRightsFlagHandler::SetOptedOut(bool argOptedOut) {
    Set(USER_DATA_RIGHTS_CCPA_OPT_OUT, argOptedOut);
    SetIABUSPrivacyString(true);
}

void KRTUserDataRightsFlagHandler::CCPA_ResetServerConsentAcknowledgement() {
    Set(USER_DATA_RIGHTS_CCPA_CONSENT_ACKNOWLEDGED, false);
    Flush();
}

void KRTUserDataRightsFlagHandler::SetIABUSPrivacyString(bool argSavePlayerPrefs) {
    const char* privacyString = !isCCPA() ? "1---" : CCPA_HasUserOptedOut() ? "1YYN" : "1YNN";
    KRTUtil::SetAndroidDefaultSharedPreferencesString(USER_DATA_RIGHTS_CCPA_IAB_US_PRIVACY_STRING, privacyString);
    if (argSavePlayerPrefs) {
        Flush();
    }
}

void KRTUserDataRightsFlagHandler::PerformGDPRConsentLogicMigration() {
    if (Preferences::Main().GetFlag(USER_DATA_RIGHTS_GDPR_CONSENT_LOGIC_MIGRATION, false)) {
        return;
    }
    Set(USER_DATA_RIGHTS_GDPR_CONSENT_ACCEPTED,
        IsSet(USER_DATA_RIGHTS_GDPR_CONSENT_EVER_ACCEPTED) && !IsSet(USER_DATA_RIGHTS_GDPR_CONSENT_REVOKED));
    Set(USER_DATA_RIGHTS_GDPR_CONSENT_LOGIC_MIGRATION, true);
    Flush();
}
