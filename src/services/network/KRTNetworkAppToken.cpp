/*
 * Obtains the app token, keeps it and shares it among those who ask. GetTokenAsync answers from
 * memory while the token is valid; otherwise it queues the callback and sends one signed request
 * for the whole queue. The response handler stores the new token and then answers the queue. The
 * identity that is sent and signed is read from build settings when its asset loads.
 */
#include "services/network/KRTNetworkAppToken.h"

#include "platform/base/Crypto.h"
#include "platform/base/Random.h"
#include "platform/base/Settings.h"
#include "platform/base/Strings.h"
#include "services/network/KRTNetworkingManager.h"

using KRTIdentityIDs = KRTNetworkAppTokenAppIdentityIDs::KRTIdentityIDs;

KRTIdentityIDs KRTIdentityIDs::FromSettings(const std::string& argGroup) {
    // With a group named "g" this reads "g.gameID" and so on. The ids and the shared key are
    // lowercased, so their case in the settings does not matter, while the name and the semantic
    // version keep theirs.
    const auto read = [&](const char* argName) { return Settings::GetString(argGroup + "." + argName); };
    return {.gameID = Strings::ToLower(read("gameID")),
            .appID = Strings::ToLower(read("appID")),
            .appName = read("appName"),
            .appVersionID = Strings::ToLower(read("appVersionID")),
            .appSharedKey = Strings::ToLower(read("appSharedKey")),
            .semanticVersion = read("semanticVersion"),
            .secretKeyArray = Strings::ToUtf16Bytes(read("secretKey"))};
}

void KRTNetworkAppTokenAppIdentityIDs::Fields(FieldVisitor& argField) {
    argField("freeIdentifiers", freeSettings, Required);
    argField("paidIdentifiers", paidSettings);
}

void KRTNetworkAppTokenAppIdentityIDs::OnLoaded() {
    freeIdentifiers = KRTIdentityIDs::FromSettings(freeSettings);
    paidIdentifiers = KRTIdentityIDs::FromSettings(paidSettings);
}

std::string KRTNetworkAppTokenAppIdentityIDs::secretKey() const {
    // The key is turned back into text before it is lowercased. It comes from the free identity,
    // the same one that GetIdentityForApp returns, so the key and the signed ids belong together.
    return Strings::ToLower(Strings::FromUtf16Bytes(freeIdentifiers.secretKeyArray));
}

void KRTNetworkAppToken::Fields(FieldVisitor& argField) {
    argField("identityIDs", identityIDs);
    argField("appIdentityBaseUrl", appIdentityBaseUrl);
    argField("appIdentityAppTokenRequest", appIdentityAppTokenRequest);
}

std::string KRTNetworkAppToken::GenerateIdentitySignature(const std::string& argHashKey,
                                                          const std::vector<std::string>& argContent) {
    return Crypto::ToBase64(
        Crypto::HmacSha256(Strings::ToUtf16Bytes(argHashKey), Strings::ToUtf16Bytes(Strings::Join(argContent, ","))));
}

void KRTNetworkAppToken::GetTokenAsync(DateTime argNow, TokenCallback argCallback) {
    if (!argCallback) {
        return;
    }
    if (IsTokenValid(argNow)) {
        // Here the callback runs before GetTokenAsync returns, so a caller must be ready for that.
        argCallback(currentToken);
        return;
    }
    // Queued before the check for a running request, so that a later caller is answered by that
    // request too.
    pendingRefreshCallbacks.Add(std::move(argCallback));
    if (pendingRefreshRequest) {
        return;
    }
    const KRTIdentityIDs& app = identityIDs->GetIdentityForApp();
    const std::string nonce = NewGuid();
    const std::string signature =
        GenerateIdentitySignature(identityIDs->secretKey(), {app.appID, app.semanticVersion, app.appSharedKey, nonce});
    pendingRefreshRequest = KRTNetworkingManager::ExecuteAsyncRESTRequest(
        KRTRESTMethod::GET, appIdentityBaseUrl->platformValue(), appIdentityAppTokenRequest->platformValue(),
        Bind(this, &KRTNetworkAppToken::HandleTokenRefreshResonse),
        {{"applicationId", app.appID},
         {"semanticVersion", app.semanticVersion},
         {"sharedKey", app.appSharedKey},
         {"nonce", nonce},
         {"signature", signature}});
}

void KRTNetworkAppToken::HandleTokenRefreshResonse(const KRTRESTResponse& argResponse) {
    if (argResponse.isOk()) {
        InitializeFromJson(argResponse.content);
    }
    // Reset before the answers, so that a callback that asks again can start a new request instead
    // of waiting for the finished one.
    pendingRefreshRequest.reset();
    // The copy keeps the text stable for the whole queue, even if one of the callbacks clears or
    // replaces the token.
    pendingRefreshCallbacks.Answer(std::string(currentToken));
}

void KRTNetworkAppToken::InitializeFromJson(const std::string& argJson) {
    constexpr TimeSpan SAFETY_MARGIN(0, 1, 0);
    const Json reply = Json::TryParse(argJson).value_or(Json());
    const auto expiry = DateTime::Parse(reply.Get("expiresAt").StringOr());
    // The comparison keeps the subtraction below from going under zero ticks. An expiry of 12:00
    // is stored as 11:59, and from that moment on IsTokenValid is false.
    if (expiry && expiry->ticks() >= SAFETY_MARGIN.ticks()) {
        currentToken = reply.Get("token").StringOr();
        tokenExpiration = *expiry - SAFETY_MARGIN;
    } else {
        ClearToken();
    }
}
