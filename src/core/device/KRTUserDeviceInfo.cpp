/*
 * Keeps the advertising id in one shared state and delivers it to those who asked.
 * GetAdvertisingIdAsync queues a callback and posts a request unless one is already marked; the
 * posted step hands the device's facts to HandleAdvertisingIdInitiallyFetched, which stores them
 * and triggers the queue.
 */
#include "core/device/KRTUserDeviceInfo.h"

#include "core/app/KRTShellServices.h"
#include "core/logging/KRTLogger.h"
#include "platform/device/Device.h"

namespace KRTUserDeviceInfo {
namespace {

struct AdvertisingInfo {
    bool advertisingIdRequested = false;
    bool advertisingIdReceived = false;
    std::string id;
    bool limitsAdTracking = false;
    Signal<const std::string&> onAdvertisingInfoReady;
};

Static<AdvertisingInfo> info;

void RequestDeviceAdvertisingId() {
    Scene::Post([] {
        const DeviceFacts& device = Device::facts();
        HandleAdvertisingIdInitiallyFetched(
            device.advertisingId.empty() ? "00000000-0000-0000-0000-000000000000" : device.advertisingId,
            !device.limitsAdTracking, "");
    });
}

}  // namespace

bool adInfoReady() {
    return info->advertisingIdReceived;
}

std::string deviceAdvertisingId() {
    if (!adInfoReady()) {
        KRTLogger::LogError(
            "KRTUserDeviceInfo.deviceAdvertisingId - Unable to access advertising ID before it is requested! Make sure "
            "you request Async or check AdInfoReady");
        return {};
    }
    return info->id;
}

bool deviceLatEnabled() {
    if (!adInfoReady()) {
        KRTLogger::LogError(
            "KRTUserDeviceInfo.deviceLatEnabled - Unable to access deviceLatEnabled before it is requested! Make sure "
            "you request Async or check AdInfoReady");
        return false;
    }
    return info->limitsAdTracking;
}

void GetAdvertisingIdAsync(const Callback<void(const std::string&)>& argCallback) {
    if (!argCallback) {
        return;
    }
    if (adInfoReady()) {
        argCallback(info->id);
        return;
    }
    info->onAdvertisingInfoReady += argCallback;
    // Only the caller that turns the flag on posts a request; later ones just wait in the queue.
    if (!std::exchange(info->advertisingIdRequested, true)) {
        RequestDeviceAdvertisingId();
    }
}

void RefreshAdvertisingIDAsync(const Action& argCallback) {
    // Both flags must be cleared: a stale received flag would answer with the old id, and a stale
    // requested flag would post nothing.
    info->advertisingIdRequested = false;
    info->advertisingIdReceived = false;
    info->onAdvertisingInfoReady.Clear();
    GetAdvertisingIdAsync([argCallback](const std::string&) { argCallback(); });
}

void HandleAdvertisingIdInitiallyFetched(const std::string& argAdvertisingID, bool argTrackingEnabled,
                                         const std::string& argErrorMessage) {
    info->id = argAdvertisingID;
    // The caller passes the device's limit negated, so this turns it back: a limit of true arrives
    // as false and is stored as true.
    info->limitsAdTracking = !argTrackingEnabled;
    if (!argErrorMessage.empty()) {
        // An error is only logged; the id still counts as received and the callbacks still run.
        KRTLogger::LogError(argErrorMessage);
    }
    info->advertisingIdReceived = true;
    // Empties the queue before calling, so a callback that asks again is answered at once from the
    // stored id and does not alter the signal being triggered.
    std::exchange(info->onAdvertisingInfoReady, {}).Trigger(argAdvertisingID);
}

std::string GetAndroidID() {
    return Device::deviceId();
}

OrderedMap<std::string, std::string> GetDeviceIdentifiers() {
    OrderedMap<std::string, std::string> identifiers;
    const auto add = [&](const char* argKey, const std::string& argIdentifier) {
        if (!argIdentifier.empty()) {
            identifiers[argKey] = argIdentifier;
        }
    };
    const auto ads = KRTFindService<KRTIAdService>();
    // Tests readiness itself, since deviceAdvertisingId would log an error; add then drops the
    // empty text.
    add("GAID", adInfoReady() ? info->id : "");
    add("GID", GetAndroidID());
    add("qn_global_id", ads ? ads->GetQNVID() : "");
    return identifiers;
}

}  // namespace KRTUserDeviceInfo
