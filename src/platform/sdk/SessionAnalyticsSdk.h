#pragma once

#include <string>

#include "platform/sdk/TelemetryLog.h"

/// Stands in for the session-based analytics SDK.
namespace platform::SessionAnalyticsSdk {

inline constexpr TelemetryLog LOG{"session-analytics"};

enum class RecordStatus { Failed, Recorded };

/// With an API key, the session becomes active on a later frame.
void BuildSession(const std::string& apiKey, bool reportLocation = true);
bool isSessionActive();
RecordStatus LogEvent(const std::string& name, const TextParams& params);
void SetDataSaleOptOut(bool optedOut);

}  // namespace platform::SessionAnalyticsSdk
