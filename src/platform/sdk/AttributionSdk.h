#pragma once

#include <string>
#include <vector>

#include "platform/sdk/TelemetryLog.h"

/// Stands in for the install-attribution SDK. It records from `Start` until `Stop`.
namespace platform::AttributionSdk {

inline constexpr TelemetryLog LOG{"attribution"};

void Initialize(const std::string& apiKey, const std::string& storeId);
/// The partners that get no data; "all" names every one.
void SetSharingFilterForPartners(const std::vector<std::string>& partners);
void SetCustomerUserId(const std::string& id);
void SetMinTimeBetweenSessions(int seconds);

/// Does nothing without an API key, or once stopped.
void Start();
/// Final for this run.
void Stop();
bool isStopped();

void SendEvent(const std::string& name, const TextParams& params);
void WriteLog(const std::string& tag, const std::string& text);
std::string deviceId();

}  // namespace platform::AttributionSdk
