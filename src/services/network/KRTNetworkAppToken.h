#pragma once

#include "core/config/KRTPlatformStrings.h"
#include "platform/base/DateTime.h"
#include "services/KRTPendingCallbacks.h"
#include "services/network/KRTRESTTypes.h"

/// What the app identifies itself with to the token service.
class KRTNetworkAppTokenAppIdentityIDs : public DataAsset {
public:
    /// Authored as the group of build settings that holds its values, so that no key sits in an asset.
    struct KRTIdentityIDs {
        static KRTIdentityIDs FromSettings(const std::string& argGroup);

        std::string gameID;
        std::string appID;
        std::string appName;
        std::string appVersionID;
        std::string appSharedKey;
        std::string semanticVersion;
        /// The key's text as UTF-16LE.
        std::string secretKeyArray;
    };

    void Fields(FieldVisitor& argField) override;
    void OnLoaded() override;

    /// Only the free edition is built.
    const KRTIdentityIDs& GetIdentityForApp() const { return freeIdentifiers; }
    std::string secretKey() const;

    KRTIdentityIDs freeIdentifiers;
    KRTIdentityIDs paidIdentifiers;

private:
    std::string freeSettings;
    std::string paidSettings;
};

/// The token that the studio's services ask for. It is kept in memory until a minute before it expires, and all who ask
/// while it is being refreshed share that one refresh.
class KRTNetworkAppToken : public DataAsset {
public:
    using TokenCallback = Callback<void(const std::string&)>;

    /// HMAC-SHA256 over the UTF-16LE of the comma-joined content, in Base64.
    static std::string GenerateIdentitySignature(const std::string& argHashKey,
                                                 const std::vector<std::string>& argContent);

    /// After a failed refresh the callback gets what is left: nothing, or the expired token.
    void GetTokenAsync(DateTime argNow, TokenCallback argCallback);
    bool IsTokenValid(DateTime argNow) const { return !currentToken.empty() && argNow < tokenExpiration; }
    void ClearToken() { currentToken.clear(); }
    void HandleTokenRefreshResonse(const KRTRESTResponse& argResponse);
    /// A reply that cannot be read clears the token.
    void InitializeFromJson(const std::string& argJson);

    void Fields(FieldVisitor& argField) override;

private:
    std::shared_ptr<KRTNetworkAppTokenAppIdentityIDs> identityIDs;
    std::shared_ptr<KRTPlatformStrings> appIdentityBaseUrl;
    std::shared_ptr<KRTPlatformStrings> appIdentityAppTokenRequest;

    std::string currentToken;
    DateTime tokenExpiration;
    KRTPendingCallbacks<const std::string&> pendingRefreshCallbacks;
    std::optional<KRTRESTRequest> pendingRefreshRequest;
};
