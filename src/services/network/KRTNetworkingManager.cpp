#include "services/network/KRTNetworkingManager.h"

#include "core/device/KRTUtilDevice.h"
#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "core/util/KRTUtilText.h"
#include "platform/assets/Texture.h"
#include "platform/base/Log.h"
#include "platform/base/Range.h"
#include "platform/base/Regex.h"
#include "platform/base/Settings.h"
#include "platform/base/Strings.h"
#include "services/analytics/KRTAnalyticsEvents.h"
#include "services/network/KRTNetworkAppToken.h"
#include "services/network/KRTServerTimeManager.h"

REGISTER_COMPONENT(KRTNetworkingManager);

namespace {

using ParameterType = KRTRESTParameter::KRTParameterType;

constexpr const char* TOKEN_HEADER = "ApplicationToken";

/// Empty for a service that has no address.
std::string JoinUrl(std::string argBaseURL, std::string_view argRequest) {
    if (argBaseURL.empty()) {
        return {};
    }
    if (argBaseURL.ends_with('/') && argRequest.starts_with('/')) {
        argRequest.remove_prefix(1);
    } else if (!argRequest.empty() && !argBaseURL.ends_with('/') && !argRequest.starts_with('/')) {
        argBaseURL += '/';
    }
    return argBaseURL.append(argRequest);
}

std::string VerbOf(KRTRESTMethod argMethod) {
    if (argMethod < KRTRESTMethod::GET || argMethod > KRTRESTMethod::HEAD) {
        KRTLogger::LogErrorFormat("KRTNetworkingManager - Unable to convert verb: {0}", argMethod);
        return {};
    }
    return EnumName(argMethod);
}

void AddParameters(HttpRequest& argRequest, const KRTRESTParameters& argParameters) {
    // Only a POST has a body, and the last one given is it. Its content type then overrides any such header.
    const KRTRESTParameter* upload = nullptr;
    for (const KRTRESTParameter& parameter : argParameters) {
        switch (parameter.type) {
            case ParameterType::HttpHeader:
                argRequest.SetHeader(parameter.name, parameter.value);
                break;
            case ParameterType::QueryString:
                argRequest.url += Strings::Contains(argRequest.url, "?") ? '&' : '?';
                argRequest.url += Strings::UrlEscape(parameter.name) + '=' + Strings::UrlEscape(parameter.value);
                break;
            case ParameterType::UploadData:
                upload = argRequest.method == "POST" ? &parameter : upload;
                break;
        }
    }
    if (upload && !upload->name.empty()) {
        argRequest.SetHeader("Content-Type", upload->name);
        argRequest.body = upload->value;
    }
}

/// Plain HTTP is for a server on this machine only, where nobody can listen in.
bool MayCarryToken(const std::string& argUrl) {
    static const Regex TRUSTED(R"(^(https://|http://(localhost|127\.0\.0\.1|\[::1\])(:\d+)?([/?#]|\z)))",
                               Regex::Case::Ignore);
    return TRUSTED.IsMatch(argUrl);
}

}  // namespace

void KRTNetworkingManager::Fields(FieldVisitor& argField) {
    argField("quarnelNetworkAppToken", quarnelNetworkAppToken, Optional);
}

int KRTNetworkingManager::DefaultTimeOutSeconds() {
    // At 0 a request would never time out, and past an hour its caller would wait as good as for ever.
    return Settings::GetInt("network.timeOutSeconds", DEFAULT_TIME_OUT_SECONDS, 1, 60 * 60);
}

KRTRESTRequest KRTNetworkingManager::ExecuteAsyncRESTRequest(KRTRESTMethod argMethod, const std::string& argBaseURL,
                                                             const std::string& argRequest,
                                                             RESTResponseHandler argOnResponse,
                                                             KRTRESTParameters argParameters, int argTimeOutSeconds) {
    HttpRequest request{
        .url = JoinUrl(argBaseURL, argRequest), .method = VerbOf(argMethod), .timeoutSeconds = argTimeOutSeconds};
    if (const std::string userAgent = KRTUtil::GetUserAgentString(); !userAgent.empty()) {
        request.SetHeader("user-agent", userAgent);
    }
    AddParameters(request, argParameters);
    request.followsRedirects = !request.FindHeader(TOKEN_HEADER);
    return KRTRESTRequest(
        Http::Send(std::move(request), [argOnResponse, argParameters](const HttpResponse& argTransfer) {
            argOnResponse(KRTRESTResponse::FromTransfer(argTransfer, argParameters));
        }));
}

void KRTNetworkingManager::ExecuteAsyncQuarnelRESTRequest(KRTRESTMethod argMethod, const std::string& argBaseURL,
                                                          const std::string& argRequest,
                                                          RESTResponseHandler argOnResponse,
                                                          KRTRESTParameters argParameters, int argTimeOutSeconds) {
    const auto manager = instance();
    if (!manager || !manager->quarnelNetworkAppToken) {
        argOnResponse(KRTRESTResponse::LocalError("KRTNetworkingManager is not initialized"));
        return;
    }
    if (!MayCarryToken(JoinUrl(argBaseURL, argRequest))) {
        argOnResponse(KRTRESTResponse::LocalError("Quarnel AppToken is only sent over HTTPS"));
        return;
    }
    // A refresh may take long or never end, so the wait for it holds the handler weakly, as any wait for an answer
    // does: a screen that closes meanwhile is let go of and never called. Its request is sent all the same, as it would
    // have been with a token at hand, and once on its way it holds a live handler as every request does.
    const auto send = [=, onResponse = argOnResponse.Weak()](const std::string& argToken) {
        const RESTResponseHandler handler = onResponse.isExpired() ? nullptr : onResponse.Strong();
        if (argToken.empty()) {
            // Every request that waited for this refresh is answered now, so one handler that throws must not cost
            // the others theirs.
            Log::Guarded(
                [&] { handler(KRTRESTResponse::LocalError("Quarnel AppToken is invalid and cannot be refreshed")); });
            return;
        }
        KRTRESTParameters parameters{{TOKEN_HEADER, argToken, ParameterType::HttpHeader}};
        parameters.insert(parameters.end(), argParameters.begin(), argParameters.end());
        ExecuteAsyncRESTRequest(argMethod, argBaseURL, argRequest, handler, parameters, argTimeOutSeconds);
    };
    const auto serverClock = KRTServerTimeManager::instance();
    manager->quarnelNetworkAppToken->GetTokenAsync(serverClock ? serverClock->currentTime() : KRTDateTime::Now(), send);
}

KRTRESTParameters KRTNetworkingManager::ToQueryParameters(const JsonObject& argDictionary) {
    KRTRESTParameters parameters;
    for (const auto& [key, value] : argDictionary) {
        parameters.push_back({key, KRTParamToText(value)});
    }
    return parameters;
}

void KRTNetworkingManager::DownloadImageUrlToTexture(const std::string& argUrl, bool argReadWrite,
                                                     Callback<void(std::shared_ptr<Texture>)> argCallback) {
    Http::Send({.url = argUrl, .timeoutSeconds = DefaultTimeOutSeconds()}, [=](const HttpResponse& argTransfer) {
        auto picture = argTransfer.succeeded() ? Bitmap::Decode(argTransfer.body) : std::nullopt;
        const auto texture = picture ? std::make_shared<Texture>(std::move(*picture)) : nullptr;
        if (texture && !argReadWrite) {
            texture->MakeReadOnly();
        }
        argCallback(texture);
    });
}

void KRTNetworkingManager::DownloadImageUrlToFile(const std::string& argUrl, const std::string& argFilepath,
                                                  Callback<void(bool)> argCallback) {
    Http::Send({.url = argUrl, .timeoutSeconds = DefaultTimeOutSeconds(), .downloadPath = argFilepath},
               [argCallback](const HttpResponse& argTransfer) { argCallback(argTransfer.succeeded()); });
}

std::string KRTNetworkingManager::UrlEncode(std::string_view argText) {
    return Strings::UrlEscape(argText);
}

bool KRTNetworkingManager::IsWebUrl(std::string_view argUrl) {
    static const Regex WEB("^https?://", Regex::Case::Ignore);
    return WEB.IsMatch(argUrl);
}

std::string KRTNetworkingManager::CalcServerSignatureFromDictionary(const JsonObject& argDictionary,
                                                                    bool argIncludeEncodedValues,
                                                                    const std::string& argSalt) {
    std::vector<JsonMember> entries(argDictionary.begin(), argDictionary.end());
    std::ranges::stable_sort(entries, {}, &JsonMember::key);
    std::vector<std::string> pieces;
    for (const auto& [key, value] : entries) {
        if (!value.isNull()) {
            pieces.push_back((argIncludeEncodedValues ? key + "=" : "") + UrlEncode(KRTParamToText(value)));
        } else if (argIncludeEncodedValues) {
            KRTLogger::LogErrorFormat(
                "The following dictionary value for the Server Signature is null and cannot be encoded: {0}", key);
        }
    }
    return KRTUtil::CalcMD5(Strings::Join(pieces, argIncludeEncodedValues ? "&" : "") + argSalt);
}
