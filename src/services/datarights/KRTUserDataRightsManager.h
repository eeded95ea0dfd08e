#pragma once

#include "core/config/KRTPlatformStrings.h"
#include "core/events/KRTEvent.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "platform/base/Ordered.h"
#include "services/network/KRTRESTTypes.h"

enum class KRTPortabilityRequestStatuses { Unknown, Received, Opened, InProgress, Completed };

/// Talks to the data-rights service. A request succeeds only on a 200, and a failed one leaves all stored state as it
/// was.
class KRTUserDataRightsManager : public KRTSingletonManagerBehaviour<KRTUserDataRightsManager> {
public:
    using ResultCallback = Callback<void(bool)>;
    using PortabilityCallback = Callback<void(bool, KRTPortabilityRequestStatuses)>;
    /// Adds identifiers by their type.
    using IdentifierProvider = Callback<void(OrderedMap<std::string, std::string>&)>;

    static constexpr const char* PREFS_KEY_PORTABILITY_REQUEST_CLAIM_CODE = "PortabilityRequestClaimCode";
    static constexpr const char* PREFS_KEY_PORTABILITY_REQUEST_DATE_TIME = "PortabilityRequestDateTime";

    enum class LegalPage { PrivacyPolicy, TermsOfService };

    /// The page of the studio's web site where "links.website" is set, else the one that comes with the game. Until
    /// there is a UI manager, that one shows below `argParentWithoutViews`.
    static void ShowLegalPage(LegalPage argPage, const Ref<Transform>& argParentWithoutViews = nullptr);
    static void ShowPrivacyPolicy() { ShowLegalPage(LegalPage::PrivacyPolicy); }
    static void ShowTermsOfService() { ShowLegalPage(LegalPage::TermsOfService); }

    /// Sends a consent that the service has not acknowledged yet. Otherwise it does nothing, and does not call back.
    void Initialize(ResultCallback argCallback);
    void RegisterUserDataIdentifierProvider(const IdentifierProvider& argProvider);

    void DoGrantConsent(ResultCallback argCallback);
    void DoMakePortabilityRequest(PortabilityCallback argCallback);
    void DoFetchUsersPortabilityStatus(PortabilityCallback argCallback);
    /// On success the local data is wiped.
    void DoRevokeUserConsent(ResultCallback argCallback);
    void DoDeleteMyData(ResultCallback argCallback) { DoRevokeUserConsent(std::move(argCallback)); }
    void DoCheckForGDPRAvailability(ResultCallback argCallback);

    /// Without the service's address, nothing is ever sent.
    bool HasServiceAddress() const { return !GDPRBaseURL->platformValue().empty(); }
    /// Whether an export was asked for within the last year.
    bool HasValidPortabilityRequest() const;
    const std::string& GetPortabilityRequestCode() const { return portabilityRequestClaimCode; }
    /// Whether the page of the export's results opened.
    [[nodiscard]] bool GoToPortabilityResultsWebSite() const;

    void Fields(FieldVisitor& argField) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    /// The service confirmed a consent for the first time; with whether the player had declined at first.
    KRTEvent<bool> onConsentAcknowledged;

private:
    void MakeGDPRServerAPICall(KRTRESTMethod argMethod, const std::string& argPath, RESTResponseHandler argHandler,
                               bool argAddOptOut = false);
    void UpdateCachedUserDataIdentifiers();
    std::string WithClaimCode(const KRTPlatformStrings& argFormat) const;

    std::shared_ptr<KRTPlatformStrings> GDPRBaseURL;
    std::shared_ptr<KRTPlatformStrings> consentURL;
    std::shared_ptr<KRTPlatformStrings> portabilityURL;
    std::shared_ptr<KRTPlatformStrings> portabilityStatusURL;
    std::shared_ptr<KRTPlatformStrings> publicPortabilityStatusURL;
    std::shared_ptr<KRTPlatformStrings> revokeURL;
    std::shared_ptr<KRTPlatformStrings> versionURL;

    std::vector<IdentifierProvider> userDataIdentifierProviders;
    OrderedMap<std::string, std::string> cachedUserDataIdentifiers;
    std::string portabilityRequestClaimCode;
    DateTime portabilityRequestDateTime;
};
