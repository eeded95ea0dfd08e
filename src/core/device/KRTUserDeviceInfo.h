#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/base/Ordered.h"

/// The identifiers of the device. The advertising id must be asked for, and arrives on a later frame.
namespace KRTUserDeviceInfo {

bool adInfoReady();
/// Before the id has arrived these log an error and give nothing.
std::string deviceAdvertisingId();
bool deviceLatEnabled();

/// Calls back at once if the id is there.
void GetAdvertisingIdAsync(const Callback<void(const std::string&)>& argCallback);
void RefreshAdvertisingIDAsync(const Action& argCallback);
void HandleAdvertisingIdInitiallyFetched(const std::string& argAdvertisingID, bool argTrackingEnabled,
                                         const std::string& argErrorMessage);

std::string GetAndroidID();
/// Those of "GAID", "GID" and "qn_global_id" that are known.
OrderedMap<std::string, std::string> GetDeviceIdentifiers();

template <typename Dictionary>
void AddDeviceIdentifiersToDictionary(Dictionary& argDictionary) {
    for (const auto& [key, identifier] : GetDeviceIdentifiers()) {
        argDictionary[key] = identifier;
    }
}

}  // namespace KRTUserDeviceInfo
