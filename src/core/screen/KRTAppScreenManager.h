/*
 * Holds the last recorded screen state, from which the orientation queries are answered, so they
 * agree with the latest events rather than with the live screen. The safe area is the exception
 * and is read afresh on each call.
 */
#pragma once

#include <optional>
#include <string>

#include "core/events/KRTEvent.h"
#include "core/screen/KRTScreen.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"

/// Watches the screen's size and orientation and announces changes. It also locks the orientation and
/// switches full-screen mode.
class KRTAppScreenManager : public KRTSingletonManagerBehaviour<KRTAppScreenManager> {
public:
    enum class ScreenOrientationLock { Portrait, Landscape, Auto };

    static constexpr int MIN_ANDROID_SDK_LEVEL_FOR_IMMERSIVE_MODE = 19;

    // The longer side over the shorter, so turning the device does not change it.
    static float GetTargetScreenSizeFactor() { return KRTUtil::GetScreenAspectRatio(); }
    static Vector2 GetScreenDimensionsInInches();

    void OnCreate() override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    ScreenOrientation currentOrientation() const { return lastScreenOrientation; }
    /// A square screen is neither, and so is any before the first update.
    bool isPortrait() const { return lastScreenWidth < lastScreenHeight; }
    bool isLandscape() const { return lastScreenHeight < lastScreenWidth; }
    /// Decided once a run.
    bool isTablet() const;

    // Records the screen again and raises the size event even if nothing has changed.
    void TriggerScreenChangeEvents();
    // What is remembered decides which way up a later lock turns the screen.
    void RememberScreenOrientationAndUnlock();
    void LockScreenOrientation(ScreenOrientationLock argLockOption);
    void SetApplicationFullscreen(bool argNewFullscreen);
    bool ShouldShowAndroidFullscreenSetting() const;
    Rect GetSafeAreaRect() const { return Screen::safeArea(); }
    bool DeviceHasSafeArea() const;
    void AndroidWindowInsetsChanged(const std::string& argWindowInsets);

    KRTEvent<int, int> onScreenSizeChanged;
    KRTEvent<ScreenOrientation> onOrientationChanged;
    KRTEvent<bool> onFullscreenChanged;

private:
    void RecordScreen();

    // Both sizes start out equal, so neither `isPortrait` nor `isLandscape` holds until
    // `RecordScreen` has run.
    int lastScreenWidth = -1;
    int lastScreenHeight = -1;
    Rect lastSafeArea;
    ScreenOrientation lastScreenOrientation = ScreenOrientation::Unknown;
    // Replaced in `OnCreate` by the orientation at that time.
    ScreenOrientation rememberedScreenOrientation = ScreenOrientation::Portrait;
    // Empty until first asked for; mutable so that the const getter can fill it.
    mutable std::optional<bool> _isTablet;
    std::string androidWindowInsets;
};
