#pragma once

#include "core/Prelude.h"
#include "platform/host/Screen.h"

/// The screen's current size in pixels.
namespace KRTScreen {

using Screen::height;
using Screen::width;

}  // namespace KRTScreen

/// The screen's physical measures.
namespace KRTUtil {

float GetScreenDPI();
/// For the models that report a wrong density; -1 for the others.
float GetOverrideScreenDPI();
float GetScreenVectorLengthInches(float argScreenX, float argScreenY);
/// In inches.
float GetScreenDiagonal();
/// The longer side over the shorter.
float GetScreenAspectRatio();
/// A tablet by its size and density; a window on a desktop, which may take any shape, is always one.
bool IsDeviceTablet();

inline bool Approximately(float argNumA, float argNumB, float argEpsilon) {
    return std::abs(argNumA - argNumB) < argEpsilon;
}

}  // namespace KRTUtil
