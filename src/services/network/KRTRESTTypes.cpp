#include "services/network/KRTRESTTypes.h"

#include "platform/base/EnumNames.h"
#include "platform/base/Format.h"

std::string ToString(KRTHttpStatusCode argCode) {
    switch (static_cast<int>(argCode)) {
#define KRT_NAME_CODE(name, number) \
    case number:                    \
        return #name;
        KRT_HTTP_STATUS_CODES(KRT_NAME_CODE)
#undef KRT_NAME_CODE
    }
    return std::to_string(static_cast<int>(argCode));
}

KRTRESTResponse KRTRESTResponse::FromTransfer(const HttpResponse& argTransfer,
                                              KRTRESTParameters argRequestedParameters) {
    return {.content = argTransfer.body,
            .errorMessage = argTransfer.error,
            .responseStatus = argTransfer.succeeded() ? KRTResponseStatus::Completed : KRTResponseStatus::Error,
            .statusCode = static_cast<KRTHttpStatusCode>(argTransfer.status),
            .targetUrl = argTransfer.url,
            .requestedParameters = std::move(argRequestedParameters)};
}

KRTRESTResponse KRTRESTResponse::LocalError(std::string argMessage) {
    return {.errorMessage = std::move(argMessage),
            .responseStatus = KRTResponseStatus::Error,
            .statusCode = KRTHttpStatusCode::Unauthorized};
}

std::string KRTRESTResponse::ToString() const {
    const std::string status = EnumName(responseStatus);
    const std::string code = ::ToString(statusCode);
    return errorMessage.empty() ? Format(RESPONSE_STRING_FORMAT, status, code, targetUrl, content)
                                : Format(RESPONSE_STRING_ERROR_FORMAT, status, code, targetUrl, errorMessage, content);
}
