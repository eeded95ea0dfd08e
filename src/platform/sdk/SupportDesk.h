#pragma once

#include <string>

#include "platform/base/Callback.h"
#include "platform/sdk/TelemetryLog.h"

namespace platform {

/// Stands in for the customer-support SDK. Its screens are pages of the site in the setting `support.url`; the facts
/// that go with them stay in the local log. No replies ever arrive.
class SupportDesk {
public:
    using Listener = Callback<void(const std::string& eventName, const JsonObject& data)>;

    static constexpr TelemetryLog LOG{"support"};
    static constexpr const char* UNREAD_COUNT_EVENT = "receivedUnreadMessageCount";
    static constexpr const char* SESSION_STARTED_EVENT = "helpshiftSessionStarted";

    SupportDesk(std::string appId, std::string domain, Listener listener)
        : appId_(std::move(appId)), domain_(std::move(domain)), listener_(listener.Weak()) {}

    /// `page` is a path below the site, such as "faq/12". False when the page could not be opened, or there is no site.
    [[nodiscard]] bool Show(const std::string& page, const JsonObject& configuration) const;
    void RequestUnreadMessageCount() const;

private:
    void Report(const char* eventName, JsonObject data) const;

    std::string appId_;
    std::string domain_;
    Listener listener_;
};

}  // namespace platform
