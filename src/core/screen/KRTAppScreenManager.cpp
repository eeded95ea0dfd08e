/*
 * Compares the screen with the last recorded state on each update and raises events when it
 * differs. A change of window insets arrives by another path: a frame hook notices it and calls
 * `AndroidWindowInsetsChanged`, which raises the same events if the safe area has moved. Both
 * paths record the new state before any event, so listeners that ask the manager get current
 * values.
 */
#include "core/screen/KRTAppScreenManager.h"

#include "core/app/KRTShellServices.h"
#include "core/device/KRTUtilDevice.h"

REGISTER_COMPONENT(KRTAppScreenManager);

namespace {

bool SupportsImmersiveMode() {
    return Device::facts().apiLevel >= KRTAppScreenManager::MIN_ANDROID_SDK_LEVEL_FOR_IMMERSIVE_MODE;
}

// Acts only on devices that have a soft navigation bar but lack immersive mode.
void LeaveFullScreenIfUnsupported() {
    if (!SupportsImmersiveMode() && KRTUtil::IsAndroidSoftNavigationBar()) {
        Screen::setFullScreen(false);
    }
}

void ReportChangedInsets() {
    static Static<std::optional<Vector4>> lastInsets;
    const Vector4 insets = Screen::metrics().insets;
    // The first call has no earlier value and compares the insets with themselves, so it reports
    // nothing. The new value is stored even while there is no manager.
    if (std::exchange(*lastInsets, insets).value_or(insets) != insets && KRTAppScreenManager::instance()) {
        KRTAppScreenManager::instance()->AndroidWindowInsetsChanged(KRTUtil::GetAndroidWindowInsets());
    }
}

const FrameHook INSETS_REPORT{FramePhase::Poll, &ReportChangedInsets};

}  // namespace

Vector2 KRTAppScreenManager::GetScreenDimensionsInInches() {
    return Vector2(KRTScreen::width(), KRTScreen::height()) / KRTUtil::GetScreenDPI();
}

void KRTAppScreenManager::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    rememberedScreenOrientation = Screen::orientation();
}

void KRTAppScreenManager::DoFirstUpdate() {
    LeaveFullScreenIfUnsupported();
    RecordScreen();
    // Both events fire here without a comparison, so that listeners get starting values.
    onScreenSizeChanged.Trigger(lastScreenWidth, lastScreenHeight);
    onOrientationChanged.Trigger(lastScreenOrientation);
}

void KRTAppScreenManager::DoUpdate(KRTTimeVals) {
    // The safe area is not compared here; a change in it alone comes through the insets.
    if (Screen::orientation() != lastScreenOrientation || KRTScreen::width() != lastScreenWidth ||
        KRTScreen::height() != lastScreenHeight) {
        TriggerScreenChangeEvents();
    }
}

bool KRTAppScreenManager::isTablet() const {
    if (!_isTablet) {
        _isTablet = KRTUtil::IsDeviceTablet();
    }
    return *_isTablet;
}

void KRTAppScreenManager::RecordScreen() {
    lastScreenWidth = KRTScreen::width();
    lastScreenHeight = KRTScreen::height();
    lastScreenOrientation = Screen::orientation();
    lastSafeArea = GetSafeAreaRect();
}

void KRTAppScreenManager::TriggerScreenChangeEvents() {
    // Kept because `RecordScreen` overwrites it. The size event fires on every call, the
    // orientation event only after a real change.
    const ScreenOrientation previous = lastScreenOrientation;
    RecordScreen();
    onScreenSizeChanged.Trigger(lastScreenWidth, lastScreenHeight);
    if (lastScreenOrientation != previous) {
        onOrientationChanged.Trigger(lastScreenOrientation);
    }
}

void KRTAppScreenManager::RememberScreenOrientationAndUnlock() {
    rememberedScreenOrientation = lastScreenOrientation;
    LockScreenOrientation(ScreenOrientationLock::Auto);
}

void KRTAppScreenManager::LockScreenOrientation(ScreenOrientationLock argLockOption) {
    using enum ScreenOrientation;
    // `Auto` passes both tests and so allows all four orientations.
    const bool portrait = argLockOption != ScreenOrientationLock::Landscape;
    const bool landscape = argLockOption != ScreenOrientationLock::Portrait;
    Screen::autoRotation() = {portrait, portrait, landscape, landscape};

    const ScreenOrientation usual = portrait ? Portrait : LandscapeLeft;
    const ScreenOrientation flipped = portrait ? PortraitUpsideDown : LandscapeRight;
    // Turns the screen at once instead of waiting for the device to move. Locking to landscape
    // from portrait gives `LandscapeRight` if that was remembered, and otherwise `LandscapeLeft`.
    if (argLockOption != ScreenOrientationLock::Auto && lastScreenOrientation != usual) {
        Screen::setOrientation(rememberedScreenOrientation == flipped ? flipped : usual);
    }
    // Automatic rotation stays on even when locked, so the screen can still flip between the two
    // orientations allowed above.
    Screen::setOrientation(AutoRotation);
}

void KRTAppScreenManager::SetApplicationFullscreen(bool argNewFullscreen) {
    LeaveFullScreenIfUnsupported();
    Screen::setFullScreen(argNewFullscreen);
}

bool KRTAppScreenManager::ShouldShowAndroidFullscreenSetting() const {
    return SupportsImmersiveMode() && KRTUtil::IsAndroidSoftNavigationBar();
}

bool KRTAppScreenManager::DeviceHasSafeArea() const {
    const auto same = [](float argA, float argB) { return KRTUtil::Approximately(argA, argB, 0.0001f); };
    const Rect area = GetSafeAreaRect();
    // A safe area that covers the whole screen, within 0.0001, counts as having none.
    return !(same(area.x, 0) && same(area.y, 0) && same(area.width, KRTScreen::width()) &&
             same(area.height, KRTScreen::height()));
}

void KRTAppScreenManager::AndroidWindowInsetsChanged(const std::string& argWindowInsets) {
    const auto ads = KRTFindService<KRTIAdService>();
    // Insets that arrive during an ad are dropped before they are stored, so the same string still
    // counts as new afterwards.
    if ((ads && ads->isShowingAd()) || argWindowInsets == androidWindowInsets) {
        return;
    }
    androidWindowInsets = argWindowInsets;
    // The string can change while the safe area stays the same, and then no event is due.
    if (GetSafeAreaRect() != lastSafeArea) {
        TriggerScreenChangeEvents();
    }
}
