#pragma once

#include "platform/base/Math.h"

namespace platform {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The device's screen, which on a desktop is the window. Lengths are in pixels, from the bottom left.
namespace Screen {

/// What the host measures. Until one does, the screen is a phone of 540 by 960.
struct Metrics {
    int width = 540;
    int height = 960;
    float dpi = 200;
    /// What notches and system bars cover: left, bottom, right, top.
    Vector4 insets{0};
};

/// The sides that the game lets the device turn to.
struct AutoRotation {
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
};

int width();
int height();
float dpi();
Rect safeArea();

/// Follows the screen's shape. Never AutoRotation.
ScreenOrientation orientation();
/// A window cannot be turned, so this only chooses between the two orientations of each shape.
void setOrientation(ScreenOrientation orientation);
AutoRotation& autoRotation();

/// Whether the game asks for the system bars to be hidden. A window has none, so its size stays.
bool fullScreen();
void setFullScreen(bool fullScreen);

/// For hosts and tests. The metrics belong to the device, so they outlast a restart of the game.
const Metrics& metrics();
void setMetrics(const Metrics& metrics);

}  // namespace Screen
}  // namespace platform
