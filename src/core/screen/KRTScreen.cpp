/*
 * Works out the screen's physical size from its pixels and density, and from that whether the
 * device is a tablet.
 */
#include "core/screen/KRTScreen.h"

#include "core/device/KRTUtilDevice.h"

namespace KRTUtil {

float GetScreenDPI() {
    constexpr float FALLBACK_DPI = 240;
    const float known = GetOverrideScreenDPI();
    // A listed model wins over the density that the system reports. The result is always above
    // zero, so callers can divide by it.
    return known > 0 ? known : Screen::dpi() > 0 ? Screen::dpi() : FALLBACK_DPI;
}

float GetOverrideScreenDPI() {
    static constexpr std::pair<std::string_view, float> KNOWN_MODELS[] = {
        {"iPhone12,1", 326}, {"iPhone12,3", 458}, {"iPhone12,5", 458}};
    for (const auto& [model, dpi] : KNOWN_MODELS) {
        if (model == GetEngineDeviceModel()) {
            return dpi;
        }
    }
    return -1;
}

float GetScreenVectorLengthInches(float argScreenX, float argScreenY) {
    return glm::length(Vector2(argScreenX, argScreenY)) / GetScreenDPI();
}

float GetScreenDiagonal() {
    return GetScreenVectorLengthInches(KRTScreen::width(), KRTScreen::height());
}

float GetScreenAspectRatio() {
    const Vector2 size(KRTScreen::width(), KRTScreen::height());
    return std::max(size.x, size.y) / std::min(size.x, size.y);
}

bool IsDeviceTablet() {
    // A phone's layouts are portrait only, so a window that may turn takes the tablet's, which have both.
    if (Device::facts().isFreeWindow) {
        return true;
    }
    // Squarer screens count from 5 inches, longer ones from 7. A 1080 by 2400 screen at 400 DPI
    // has a ratio of 2.22 and measures 6.6 inches, so it is a phone.
    return GetScreenDiagonal() >= (GetScreenAspectRatio() < 1.4f ? 5 : 7);
}

}  // namespace KRTUtil
