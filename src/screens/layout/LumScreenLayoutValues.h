#pragma once

namespace Lumara {

/// What the screens and the HUD lay themselves out by. Camera sizes are in world units, other lengths in canvas units.
struct LumScreenLayoutValues {
    /// The screen's long side over its short one.
    float aspectRatio = 0;
    float gameplayCameraOrthographicSize = 0;
    float sagaCameraOrthographicSize = 0;
    float minGameplayHeaderHeight = 0;
    float minGameplayFooterHeight = 0;
    float minSagaMapHeaderHeight = 0;
    float minSagaMapFooterHeight = 0;
    float minInventoryHeaderHeight = 0;
    /// The board's width over the least height that the camera shows.
    float maxGameplayLetterboxRatio = 0;
    float maxSagaLetterboxRatio = 0;
    float gameplayHeaderOffscreenOffset = 0;
    float headerBackgroundPixelsPerUnitMultiplier = 0;
};

}  // namespace Lumara
