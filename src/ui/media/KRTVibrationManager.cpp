/*
 * Turns the game's chosen duration and amplitude into one device pulse, once the vibrator, the
 * enabled setting and the callbacks have been checked in that order.
 */
#include "ui/media/KRTVibrationManager.h"

#include "core/collections/ListExtensions.h"
#include "core/logging/KRTLogger.h"
#include "platform/device/Device.h"

REGISTER_COMPONENT(KRTVibrationManager);

namespace {

// Indexed by the value of `AndroidVibrationDuration`, so both must keep the same order: `_15` is 2
// and gives 15. `AMPLITUDES` pairs with its enum in the same way.
constexpr std::array MILLISECONDS{5, 10, 15, 25, 50};
constexpr std::array AMPLITUDES{16, 32, 64, 128, 255};
constexpr int DEFAULT_AMPLITUDE = -1;
constexpr int FIRST_API_LEVEL_WITH_AMPLITUDE = 26;

}  // namespace

bool KRTVibrationManager::HasVibrationFeature() const {
    return Device::facts().hasVibrator;
}

void KRTVibrationManager::Vibrate() {
    if (!HasVibrationFeature() || !getVibrationEnabled()) {
        return;
    }
    if (const char* missing = FindMissingCallback()) {
        KRTLogger::LogError(std::string(missing) + " must be set");
        return;
    }
    const int milliseconds =
        ListExtensions::GetIndexOrDefault(MILLISECONDS, int(getAndroidVibrationDuration()), MILLISECONDS.back());
    // Below API level 26 the amplitude callback is not called at all.
    const int amplitude =
        Device::facts().apiLevel >= FIRST_API_LEVEL_WITH_AMPLITUDE
            ? ListExtensions::GetIndexOrDefault(AMPLITUDES, int(getAndroidVibrationAmplitude()), DEFAULT_AMPLITUDE)
            : DEFAULT_AMPLITUDE;
    Device::Vibrate(milliseconds, amplitude);
}

// The iOS callbacks are required as well, although `Vibrate` takes its values from the Android
// ones.
const char* KRTVibrationManager::FindMissingCallback() const {
    if (!getiOSVibrationStyle) {
        return "getiOSVibrationStyle";
    }
    if (!getiOSVibrationIntensity) {
        return "getiOSVibrationIntensity";
    }
    if (!getAndroidVibrationDuration) {
        return "getAndroidVibrationDuration()";
    }
    return getAndroidVibrationAmplitude ? nullptr : "getAndroidVibrationAmplitude()";
}
