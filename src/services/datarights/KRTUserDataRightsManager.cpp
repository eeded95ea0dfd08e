/*
 * Sends the player's consent, its revocation and data-portability requests to the data-rights
 * server, and shows the legal pages. Requests about the player go through `MakeGDPRServerAPICall`,
 * which asks the registered providers for identifiers and sends them as the body. Consent itself
 * lives in the flag handler; this class keeps the claim code of a portability request and its
 * date, which are saved and which the status look-ups build on. An answer updates that state
 * before the caller's callback runs.
 */
#include "services/datarights/KRTUserDataRightsManager.h"

#include "core/device/KRTUtilDevice.h"
#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "metaui/help/WBNTextPageController.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/network/KRTNetworkingManager.h"

REGISTER_COMPONENT(KRTUserDataRightsManager);

namespace {

using Status = KRTPortabilityRequestStatuses;

constexpr int CLAIM_CODE_LIFETIME_DAYS = 365;

// Read from the answers of two requests: making a portability request uses the claim code, asking
// after one uses the status.
struct PortabilityRequestStatusResponse {
    /// None unless the answer is a 200 with a JSON object.
    static std::optional<PortabilityRequestStatusResponse> From(const KRTRESTResponse& argResponse) {
        const auto json = argResponse.isOk() ? Json::TryParse(argResponse.content) : std::nullopt;
        if (!json || !json->isObject()) {
            return {};
        }
        return {{json->Get("claimCode").StringOr(), json->Get("requestStatus").StringOr()}};
    }

    // The match is exact, and text that is none of the three known ones reads as `Received`: "In
    // Progress" gives `InProgress`, but "in progress" gives `Received`.
    Status status() const {
        if (requestStatus == "Completed") {
            return Status::Completed;
        }
        if (requestStatus == "In Progress") {
            return Status::InProgress;
        }
        return requestStatus == "Opened" ? Status::Opened : Status::Received;
    }

    std::string claimCode;
    std::string requestStatus;
};

KRTUserDataRightsFlagHandler& Flags() {
    return *KRTUserDataRightsFlagHandler::instance();
}

const std::vector<WBNTextPageSection> PRIVACY_POLICY{
    {LocKey::PRIVACY_SHORT_HEADER, LocKey::PRIVACY_SHORT_BODY},
    {LocKey::PRIVACY_KEPT_HEADER, LocKey::PRIVACY_KEPT_BODY},
    {LocKey::PRIVACY_STATISTICS_HEADER, LocKey::PRIVACY_STATISTICS_BODY},
    {LocKey::PRIVACY_ADS_HEADER, LocKey::PRIVACY_ADS_BODY},
    {LocKey::PRIVACY_SUPPORT_HEADER, LocKey::PRIVACY_SUPPORT_BODY},
    {LocKey::PRIVACY_SERVERS_HEADER, LocKey::PRIVACY_SERVERS_BODY},
    {LocKey::PRIVACY_CHOICES_HEADER, LocKey::PRIVACY_CHOICES_BODY},
};

const std::vector<WBNTextPageSection> TERMS_OF_SERVICE{
    {LocKey::TERMS_PLAYING_HEADER, LocKey::TERMS_PLAYING_BODY},
    {LocKey::TERMS_ADS_HEADER, LocKey::TERMS_ADS_BODY},
    {LocKey::TERMS_PROGRESS_HEADER, LocKey::TERMS_PROGRESS_BODY},
    {LocKey::TERMS_WARRANTY_HEADER, LocKey::TERMS_WARRANTY_BODY},
    {LocKey::TERMS_SERVERS_HEADER, LocKey::TERMS_SERVERS_BODY},
    {LocKey::TERMS_CHANGES_HEADER, LocKey::TERMS_CHANGES_BODY},
};

}  // namespace

// The requests below dereference these without a null test, so they must be filled in before the
// first one is made.
void KRTUserDataRightsManager::Fields(FieldVisitor& argField) {
    argField("GDPRBaseURL", GDPRBaseURL);
    argField("consentURL", consentURL);
    argField("portabilityURL", portabilityURL);
    argField("portabilityStatusURL", portabilityStatusURL);
    argField("publicPortabilityStatusURL", publicPortabilityStatusURL);
    argField("revokeURL", revokeURL);
    argField("versionURL", versionURL);
}

void KRTUserDataRightsManager::ShowLegalPage(LegalPage argPage, const Ref<Transform>& argParentWithoutViews) {
    const bool isPrivacy = argPage == LegalPage::PrivacyPolicy;
    const std::string site = Settings::GetString("links.website");
    const LocKey title = isPrivacy ? LocKey::WBN_PRIVACY_POLICY : LocKey::WBN_TERMS_OF_SERVICE;
    const auto& sections = isPrivacy ? PRIVACY_POLICY : TERMS_OF_SERVICE;
    // The page that comes with the game stands in for the site's.
    if (site.empty()) {
        WBNTextPageController::Show(title, sections, argParentWithoutViews);
    } else if (!Device::OpenUrl(Paths::Join(site, isPrivacy ? "privacy" : "terms-and-service"))) {
        // The site's page could not be opened, so the player gets the built-in text along with a
        // notice saying so.
        WBNTextPageController::ShowInPlaceOfPage(LocKey::LEGAL_LINK_NOT_OPENED_BODY, title, sections,
                                                 argParentWithoutViews);
    }
}

// Sends again a consent that was given but never confirmed, for instance because the server could
// not be reached. In all other cases nothing is sent and `argCallback` is not called, so a caller
// must not wait for it.
void KRTUserDataRightsManager::Initialize(ResultCallback argCallback) {
    if (Flags().HasUserConsented() && !Flags().HasUserConsentBeenAcknowledged()) {
        DoGrantConsent(std::move(argCallback));
    }
}

void KRTUserDataRightsManager::RegisterUserDataIdentifierProvider(const IdentifierProvider& argProvider) {
    // A provider equal to a registered one is ignored, so that it is not asked twice for the same
    // request.
    if (std::ranges::count(userDataIdentifierProviders, argProvider) == 0) {
        userDataIdentifierProviders.push_back(argProvider.Weak());
    }
}

void KRTUserDataRightsManager::DoGrantConsent(ResultCallback argCallback) {
    const auto onResponse = [this, argCallback](const KRTRESTResponse& argResponse) {
        // Tested again when the answer arrives: if two grants were under way, only the first
        // answer raises the signal. A failed answer leaves the consent unacknowledged, so
        // `Initialize` sends it again.
        if (argResponse.isOk() && !Flags().HasUserConsentBeenAcknowledged()) {
            onConsentAcknowledged.Trigger(Flags().didDenyConsentOnInitialPopup);
            Flags().UserConsentAcknowledged();
        }
        argCallback(argResponse.isOk());
    };
    // The handler uses this object and is therefore bound to it; handlers that capture only the
    // callback are passed as they are. The last argument asks for the opt-out choice to be sent
    // along.
    MakeGDPRServerAPICall(KRTRESTMethod::POST, consentURL->platformValue(), Bind(this, onResponse), true);
}

void KRTUserDataRightsManager::DoMakePortabilityRequest(PortabilityCallback argCallback) {
    const auto onResponse = [this, argCallback](const KRTRESTResponse& argResponse) {
        const auto answer = PortabilityRequestStatusResponse::From(argResponse);
        // A good answer with an empty claim code counts as a failure. The code and date of an
        // earlier request then stay as they were.
        const bool succeeded = answer && !answer->claimCode.empty();
        if (succeeded) {
            portabilityRequestClaimCode = answer->claimCode;
            portabilityRequestDateTime = KRTDateTime::Now();
        }
        // The status is `Unknown` even on success; `DoFetchUsersPortabilityStatus` is the call
        // that reports one.
        argCallback(succeeded, Status::Unknown);
    };
    MakeGDPRServerAPICall(KRTRESTMethod::POST, portabilityURL->platformValue(), Bind(this, onResponse));
}

void KRTUserDataRightsManager::DoFetchUsersPortabilityStatus(PortabilityCallback argCallback) {
    MakeGDPRServerAPICall(KRTRESTMethod::GET, WithClaimCode(*portabilityStatusURL),
                          [argCallback](const KRTRESTResponse& argResponse) {
                              const auto answer = PortabilityRequestStatusResponse::From(argResponse);
                              // Any readable answer is a success, whatever its status: "Completed"
                              // gives true and `Completed`, a failed request gives false and
                              // `Unknown`.
                              argCallback(answer.has_value(), answer ? answer->status() : Status::Unknown);
                          });
}

void KRTUserDataRightsManager::DoRevokeUserConsent(ResultCallback argCallback) {
    MakeGDPRServerAPICall(KRTRESTMethod::POST, revokeURL->platformValue(),
                          [argCallback](const KRTRESTResponse& argResponse) {
                              if (argResponse.isOk()) {
                                  // Done only once the server has agreed, since it can wipe the
                                  // local data. After a failure the consent and the data are
                                  // untouched, and the player can try again.
                                  Flags().UserConsentRevoked();
                              }
                              argCallback(argResponse.isOk());
                          });
}

// Offline, the callback runs before this returns. The request carries no identifiers, so it works
// before any provider is registered.
void KRTUserDataRightsManager::DoCheckForGDPRAvailability(ResultCallback argCallback) {
    if (!KRTUtil::IsInternetAvailable()) {
        argCallback(false);
        return;
    }
    KRTNetworkingManager::ExecuteAsyncRESTRequest(
        KRTRESTMethod::GET, GDPRBaseURL->platformValue(), versionURL->platformValue(),
        [argCallback](const KRTRESTResponse& argResponse) { argCallback(argResponse.isOk()); });
}

void KRTUserDataRightsManager::MakeGDPRServerAPICall(KRTRESTMethod argMethod, const std::string& argPath,
                                                     RESTResponseHandler argHandler, bool argAddOptOut) {
    UpdateCachedUserDataIdentifiers();
    // With nothing to identify the player, no request is sent and the handler gets a default
    // response at once. Callers must therefore be ready for their callback to run inside the call.
    if (cachedUserDataIdentifiers.empty()) {
        argHandler(KRTRESTResponse());
        return;
    }
    JsonArray identifiers;
    for (const auto& [type, value] : cachedUserDataIdentifiers) {
        identifiers.emplace_back(JsonObject{{"value", value}, {"type", type}});
    }
    // An identifier of type T and value V gives {"identifiers": [{"value": "V", "type": "T"}]}.
    const std::string body = Json(JsonObject{{"identifiers", std::move(identifiers)}}).ToString();
    KRTRESTParameters parameters{{"application/json", body, KRTRESTParameter::KRTParameterType::UploadData},
                                 {"c", KRTUtil::GetCountryCode(true)},
                                 {"r", Flags().isCCPA() ? "CCPA" : "GDPR"}};
    // A player who has not chosen yet is sent as opted out, "true".
    if (argAddOptOut && Flags().isCCPA()) {
        parameters.push_back({"optOut", Flags().CCPA_HasUserOptedOut() ? "true" : "false"});
    }
    KRTNetworkingManager::ExecuteAsyncQuarnelRESTRequest(argMethod, GDPRBaseURL->platformValue(), argPath,
                                                         std::move(argHandler), std::move(parameters));
}

void KRTUserDataRightsManager::UpdateCachedUserDataIdentifiers() {
    // Rebuilt for every request, so that an identifier a provider no longer gives is not sent.
    cachedUserDataIdentifiers.clear();
    for (const IdentifierProvider& provider : userDataIdentifierProviders) {
        try {
            provider(cachedUserDataIdentifiers);
        } catch (const std::exception& exception) {
            // A provider that throws does not keep the others from being asked; what it added
            // before throwing stays in the list.
            KRTLogger::LogException(exception);
        }
    }
}

// A code that is 365 days old still counts, one of 366 days does not.
bool KRTUserDataRightsManager::HasValidPortabilityRequest() const {
    return !portabilityRequestClaimCode.empty() &&
           (KRTDateTime::Now() - portabilityRequestDateTime).totalDays() <= CLAIM_CODE_LIFETIME_DAYS;
}

std::string KRTUserDataRightsManager::WithClaimCode(const KRTPlatformStrings& argFormat) const {
    // Encoded because the code comes from the server or a save, and a character such as "/" or "&"
    // would change the address.
    return Format(argFormat.platformValue(), KRTNetworkingManager::UrlEncode(portabilityRequestClaimCode));
}

// False both without a claim code, when nothing is opened, and when the device could not open the
// page. The age of the code is not tested here.
bool KRTUserDataRightsManager::GoToPortabilityResultsWebSite() const {
    return !portabilityRequestClaimCode.empty() && Device::OpenUrl(WithClaimCode(*publicPortabilityStatusURL));
}

void KRTUserDataRightsManager::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetString(PREFS_KEY_PORTABILITY_REQUEST_CLAIM_CODE, portabilityRequestClaimCode);
    argWriter.SetDateTime(PREFS_KEY_PORTABILITY_REQUEST_DATE_TIME, portabilityRequestDateTime);
}

void KRTUserDataRightsManager::LoadMyData(KRTIStorageReader& argReader) {
    // Read with a length bound, as the code goes on into addresses.
    portabilityRequestClaimCode =
        argReader.GetText(PREFS_KEY_PORTABILITY_REQUEST_CLAIM_CODE, "", Ranges::MOST_NAME_BYTES);
    portabilityRequestDateTime = argReader.GetDateTime(PREFS_KEY_PORTABILITY_REQUEST_DATE_TIME, DateTime());
}
