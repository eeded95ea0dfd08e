#include "services/network/KRTServerTimeManager.h"

#include "core/time/KRTDateTime.h"
#include "platform/base/Parse.h"
#include "services/network/KRTNetworkingManager.h"

REGISTER_COMPONENT(KRTServerTimeManager);

namespace {

/// The service wraps the Unix time in XML, of which only these two tags matter.
std::optional<DateTime> ParseServerTime(std::string_view argBody) {
    constexpr std::string_view OPEN = "<string>";
    const size_t open = argBody.find(OPEN);
    const size_t close = argBody.find("</string>");
    if (open == argBody.npos || close == argBody.npos || close < open) {
        return {};
    }
    const auto seconds = ParseLong(argBody.substr(open + OPEN.size(), close - open - OPEN.size()));
    if (!seconds) {
        return {};
    }
    try {
        return DateTime::UnixEpoch().AddSeconds(static_cast<double>(*seconds)).ToLocalTime();
    } catch (const std::out_of_range&) {
        return {};
    }
}

}  // namespace

void KRTServerTimeManager::Fields(FieldVisitor& argField) {
    argField("baseURL", baseURL);
    argField("getTimeURL", getTimeURL);
}

DateTime KRTServerTimeManager::currentTime() const {
    return hasEverReceivedServerTime() ? serverTime.AddSeconds(Clock::Seconds() - lastServerRequestTime)
                                       : KRTDateTime::Now();
}

void KRTServerTimeManager::FetchLatestTimeIfNeeded() {
    if (!succeeded) {
        FetchLatestTime();
    }
}

void KRTServerTimeManager::FetchLatestTime(TimeRequestCompleted argCallback) {
    GetCurrentTimeAsynch(Bind(this, [this, argCallback](const KRTRESTResponse& argResponse) {
        HandleTimeRequestRESTResponse(argResponse);
        argCallback(serverTime, succeeded);
    }));
}

void KRTServerTimeManager::PerformTimeDependentAction(TimeRequestCompleted argAction) {
    if (succeeded) {
        argAction(serverTime, true);
        return;
    }
    FetchLatestTime([argAction](DateTime argTime, bool argSucceeded) {
        argAction(argSucceeded ? argTime : DateTime(), argSucceeded);
    });
}

KRTRESTRequest KRTServerTimeManager::GetCurrentTimeAsynch(RESTResponseHandler argOnResponse) const {
    return KRTNetworkingManager::ExecuteAsyncRESTRequest(KRTRESTMethod::GET, baseURL->value(), getTimeURL->value(),
                                                         std::move(argOnResponse));
}

void KRTServerTimeManager::HandleTimeRequestRESTResponse(const KRTRESTResponse& argResponse) {
    const auto time = argResponse.responseStatus == KRTResponseStatus::Completed ? ParseServerTime(argResponse.content)
                                                                                 : std::nullopt;
    succeeded = time.has_value();
    if (time) {
        serverTime = *time;
        lastServerRequestTime = Clock::Seconds();
    }
}
