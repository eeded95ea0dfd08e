#pragma once

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "platform/base/Json.h"
#include "services/network/KRTRESTTypes.h"

class KRTNetworkAppToken;
namespace platform {
class Texture;
}

/// The one way to talk to web services. Handlers run on the main thread, at most once, and nothing is retried. Only the
/// token path needs an instance.
class KRTNetworkingManager : public KRTSingletonManagerBehaviour<KRTNetworkingManager> {
public:
    static constexpr int DEFAULT_TIME_OUT_SECONDS = 60;
    static constexpr int INFINITE_TIME_OUT = -1;
    /// The setting "network.timeOutSeconds", or the above.
    static int DefaultTimeOutSeconds();

    static KRTRESTRequest ExecuteAsyncRESTRequest(KRTRESTMethod argMethod, const std::string& argBaseURL,
                                                  const std::string& argRequest, RESTResponseHandler argOnResponse,
                                                  KRTRESTParameters argParameters = {},
                                                  int argTimeOutSeconds = DefaultTimeOutSeconds());
    /// The same with the application token, for the studio's own services. The address must be HTTPS, or this machine.
    /// A request that cannot be sent may be answered before this returns. While the token is being fetched the handler
    /// does not keep its owner alive, and an owner that is gone by then is not called.
    static void ExecuteAsyncQuarnelRESTRequest(KRTRESTMethod argMethod, const std::string& argBaseURL,
                                               const std::string& argRequest, RESTResponseHandler argOnResponse,
                                               KRTRESTParameters argParameters = {},
                                               int argTimeOutSeconds = DefaultTimeOutSeconds());
    /// Each entry as a query value.
    static KRTRESTParameters ToQueryParameters(const JsonObject& argDictionary);

    /// Answers with null on failure.
    static void DownloadImageUrlToTexture(const std::string& argUrl, bool argReadWrite,
                                          Callback<void(std::shared_ptr<Texture>)> argCallback);
    static void DownloadImageUrlToFile(const std::string& argUrl, const std::string& argFilepath,
                                       Callback<void(bool)> argCallback);

    static std::string UrlEncode(std::string_view argText);
    /// Whether it is an http or https address.
    static bool IsWebUrl(std::string_view argUrl);
    /// The MD5 of the encoded values in the order of their keys, and the salt.
    static std::string CalcServerSignatureFromDictionary(const JsonObject& argDictionary, bool argIncludeEncodedValues,
                                                         const std::string& argSalt);

    void Fields(FieldVisitor& argField) override;

private:
    std::shared_ptr<KRTNetworkAppToken> quarnelNetworkAppToken;
};
