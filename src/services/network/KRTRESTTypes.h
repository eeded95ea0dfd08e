#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/net/Http.h"

enum class KRTRESTMethod { GET, POST, PUT, DELETE, HEAD };

/// A response is only ever Completed or Error; a time-out is an Error.
enum class KRTResponseStatus { None, Completed, Error, TimedOut, Aborted };

// Each status code under its usual name.
// clang-format off
#define KRT_HTTP_STATUS_CODES(CODE) \
    CODE(Continue, 100) CODE(SwitchingProtocols, 101) CODE(OK, 200) \
    CODE(Created, 201) CODE(Accepted, 202) CODE(NonAuthoritativeInformation, 203) \
    CODE(NoContent, 204) CODE(ResetContent, 205) CODE(PartialContent, 206) \
    CODE(MultipleChoices, 300) CODE(MovedPermanently, 301) CODE(Found, 302) \
    CODE(SeeOther, 303) CODE(NotModified, 304) CODE(UseProxy, 305) \
    CODE(Unused, 306) CODE(TemporaryRedirect, 307) CODE(BadRequest, 400) \
    CODE(Unauthorized, 401) CODE(PaymentRequired, 402) CODE(Forbidden, 403) \
    CODE(NotFound, 404) CODE(MethodNotAllowed, 405) CODE(NotAcceptable, 406) \
    CODE(ProxyAuthenticationRequired, 407) CODE(RequestTimeout, 408) CODE(Conflict, 409) \
    CODE(Gone, 410) CODE(LengthRequired, 411) CODE(PreconditionFailed, 412) \
    CODE(RequestEntityTooLarge, 413) CODE(RequestUriTooLong, 414) CODE(UnsupportedMediaType, 415) \
    CODE(RequestedRangeNotSatisfiable, 416) CODE(ExpectationFailed, 417) CODE(UpgradeRequired, 426) \
    CODE(InternalServerError, 500) CODE(NotImplemented, 501) CODE(BadGateway, 502) \
    CODE(ServiceUnavailable, 503) CODE(GatewayTimeout, 504) CODE(HttpVersionNotSupported, 505)
// clang-format on

/// May hold any number, and 0 when no answer came.
enum class KRTHttpStatusCode : int {
#define KRT_DECLARE_CODE(name, number) name = number,
    KRT_HTTP_STATUS_CODES(KRT_DECLARE_CODE)
#undef KRT_DECLARE_CODE
        Ambiguous = MultipleChoices,
    Moved = MovedPermanently,
    Redirect = Found,
    RedirectMethod = SeeOther,
    RedirectKeepVerb = TemporaryRedirect,
};

/// The code's name, or its number when it has none.
std::string ToString(KRTHttpStatusCode argCode);

/// A header, a query value, or the body of a POST, whose name is then its content type.
struct KRTRESTParameter {
    enum class KRTParameterType { HttpHeader, UploadData, QueryString };

    std::string name;
    std::string value;
    KRTParameterType type = KRTParameterType::QueryString;
};
using KRTRESTParameters = std::vector<KRTRESTParameter>;

/// How a request ended.
struct KRTRESTResponse {
    static constexpr const char* RESPONSE_STRING_FORMAT = "[Response]:{0}\n[Status]:{1}\n[URL]:{2}\n[Content]:{3}";
    static constexpr const char* RESPONSE_STRING_ERROR_FORMAT =
        "[Response]:{0}\n[Status]:{1}\n[URL]:{2}\n[Error]:{3}\n[Content]:{4}";

    static KRTRESTResponse FromTransfer(const HttpResponse& argTransfer, KRTRESTParameters argRequestedParameters);
    /// For a request that was never sent. Its code is Unauthorized.
    static KRTRESTResponse LocalError(std::string argMessage);

    bool isOk() const { return responseStatus == KRTResponseStatus::Completed && statusCode == KRTHttpStatusCode::OK; }
    std::string ToString() const;

    std::string content;
    /// Empty on success.
    std::string errorMessage;
    KRTResponseStatus responseStatus = KRTResponseStatus::None;
    KRTHttpStatusCode statusCode{};
    std::string targetUrl;
    KRTRESTParameters requestedParameters;
};
using RESTResponseHandler = Callback<void(const KRTRESTResponse&)>;

/// A handle on a request in flight. Dropping it does not cancel the request.
class KRTRESTRequest {
public:
    KRTRESTRequest() = default;
    explicit KRTRESTRequest(std::shared_ptr<HttpTransfer> argTransfer) : restRequest(std::move(argTransfer)) {}

    bool IsPending() const { return restRequest && restRequest->isPending(); }
    /// The handler of a cancelled request is never called.
    void Cancel() {
        if (const auto transfer = std::exchange(restRequest, nullptr)) {
            transfer->Cancel();
        }
    }

private:
    std::shared_ptr<HttpTransfer> restRequest;
};
