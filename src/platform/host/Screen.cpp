/*
 * Answers from two records: what the host last measured and what the game last asked for. Setters
 * only store; orientation and safe area are worked out at each call.
 */
#include "platform/host/Screen.h"

#include "platform/base/Statics.h"

namespace platform::Screen {
namespace {

struct Requests {
    bool upsideDown = false;
    bool landscapeRight = false;
    bool fullScreen = true;
    AutoRotation autoRotation;
};

Metrics measured;
Static<Requests> requests;

}  // namespace

int width() {
    return measured.width;
}

int height() {
    return measured.height;
}

float dpi() {
    return measured.dpi;
}

Rect safeArea() {
    const Vector4 insets = measured.insets;
    // The right and top insets count inward from the far edges: at 540 by 960, insets of 0, 40, 0,
    // 60 leave y from 40 to 900.
    return Rect::FromMinMax({insets.x, insets.y}, {width() - insets.z, height() - insets.w});
}

ScreenOrientation orientation() {
    using enum ScreenOrientation;
    // A square screen counts as portrait.
    if (width() > height()) {
        return requests->landscapeRight ? LandscapeRight : LandscapeLeft;
    }
    return requests->upsideDown ? PortraitUpsideDown : Portrait;
}

void setOrientation(ScreenOrientation orientation) {
    using enum ScreenOrientation;
    // Each shape keeps its own choice, so LandscapeRight asked for at 540 by 960 shows only once
    // the width exceeds the height. Unknown and AutoRotation change nothing.
    if (orientation == Portrait || orientation == PortraitUpsideDown) {
        requests->upsideDown = orientation == PortraitUpsideDown;
    } else if (orientation == LandscapeLeft || orientation == LandscapeRight) {
        requests->landscapeRight = orientation == LandscapeRight;
    }
}

AutoRotation& autoRotation() {
    return requests->autoRotation;
}

bool fullScreen() {
    return requests->fullScreen;
}

void setFullScreen(bool fullScreen) {
    requests->fullScreen = fullScreen;
}

const Metrics& metrics() {
    return measured;
}

// Replaces the whole record, so a caller that changes only the size, as the window's frame does,
// starts from a copy of metrics().
void setMetrics(const Metrics& metrics) {
    measured = metrics;
}

}  // namespace platform::Screen
