// Adapting the canvas to the screen.

#include "core/screen/KRTAppScreenManager.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/RectUtility.h"
#include "ui/views/KRTUIManager.h"

// Fits the UI to the screen: a resize gives the canvases a reference resolution for the
// orientation, converts the safe area from pixels to canvas units and records device, orientation
// and aspect ratio as the current layout. DoFirstUpdate subscribes HandleScreenResize and runs it
// once by hand, and a change of handedness runs it again. The size functions share one convention:
// the short side of the canvas is _targetHeight units, and the long side follows from the screen
// size factor.
REGISTER_COMPONENT(KRTCanvasScaler);

namespace {

constexpr float ASPECT_RATIO_TOLERANCE = 0.001f;
constexpr float DRAG_THRESHOLD_DPI = 240;

// Before the screen manager, as on the boot screen, the screen itself is asked.
bool IsPortrait() {
    const auto manager = KRTAppScreenManager::instance();
    return manager ? manager->isPortrait() : Screen::width() < Screen::height();
}

LayoutDevices CurrentDevice() {
    const auto manager = KRTAppScreenManager::instance();
    return (manager ? manager->isTablet() : KRTUtil::IsDeviceTablet()) ? LayoutDevices::Tablet : LayoutDevices::Phone;
}

Vector2 ScreenSize() {
    return {Screen::width(), Screen::height()};
}

template <typename Views>
void HandOnHandedness(Views argViews, KRTHandedness argHandedness) {
    for (const auto& view : argViews) {
        if (const auto handler = view.template As<KRTIHandednessChangedHandler>()) {
            handler->HandleHandednessChanged(argHandedness);
        }
    }
}

}  // namespace

Static<KRTUIManager::ScreenState> KRTUIManager::screen;

void KRTUIManager::DoFirstUpdate() {
    _supportedLayouts = {.device = CurrentDevice()};
    CheckCurrentLayout();

    // A first update that failed further on is run again.
    auto& onScreenSizeChanged = KRTAppScreenManager::instance()->onScreenSizeChanged;
    // Removing the handler before adding it keeps a repeated run from subscribing it twice.
    onScreenSizeChanged -= Bind(this, &KRTUIManager::HandleScreenResize);
    onScreenSizeChanged += Bind(this, &KRTUIManager::HandleScreenResize);
    // The subscription covers later changes, so the present size is applied by hand.
    HandleScreenResize(Screen::width(), Screen::height());
    CreateSharedSafeAreaDimmerIfNeeded();
}

void KRTUIManager::HandleScreenResize(int, int) {
    UpdateUICanvasScaler();
    UpdateSafeAreaEdgeOffsets();
    // Running view tweeners hold positions worked out from the earlier canvas size, so they are
    // ended before the displayed views are laid out again.
    HandleUIChange();
    CheckCurrentLayout();
    UpdateDisplayedUILayout(displayedViews, currentLayout());
    onLayoutChanged.Trigger(currentLayout());
    // Scaled from the default and not from the present value, so repeated resizes don't compound.
    // A default of 10 becomes 20 at 480 DPI and 5 at 120 DPI; the lower bound of 1 keeps a low DPI
    // from rounding it to 0.
    eventSystem->dragThreshold =
        std::max(1, RoundToInt(KRTUtil::GetScreenDPI() / DRAG_THRESHOLD_DPI * defaultDragThreshold));
    needsToTriggerSizeChange = true;
}

void KRTUIManager::HandleHandednessChanged(KRTHandedness argUpdatedHandedness) {
    HandleScreenResize(Screen::width(), Screen::height());
    HandOnHandedness(displayedViews, argUpdatedHandedness);
    HandOnHandedness(persistentViews, argUpdatedHandedness);
}

KRTLayout KRTUIManager::ScreenLayout() {
    // The difference is signed, so a factor below the four-three constant also counts as
    // FourThree, and any clearly longer screen as SixteenNine.
    const bool isSquarish =
        KRTAppScreenManager::GetTargetScreenSizeFactor() - FOUR_THREE_ASPECT_RATIO < ASPECT_RATIO_TOLERANCE;
    return {CurrentDevice(), IsPortrait() ? LayoutOrientations::Portrait : LayoutOrientations::Landscape,
            isSquarish ? LayoutAspectRatios::FourThree : LayoutAspectRatios::SixteenNine};
}

void KRTUIManager::CheckCurrentLayout() {
    screen->layout = ScreenLayout();
}

std::string KRTUIManager::GetCurrentDeviceAndOrientationString() const {
    return std::string(currentLayout().device == LayoutDevices::Tablet ? "pad" : "phone") +
           (currentLayout().orientation == LayoutOrientations::Landscape ? "Landscape" : "Portrait");
}

void KRTUIManager::UpdateUICanvasScaler() {
    // Portrait matches the width and landscape the height, and in both cases that side of the
    // reference is _targetHeight. Rotating the device therefore keeps the size of a unit.
    const auto matchShortSide = [this, isPortrait = IsPortrait()](KRTCanvasScaler& argScaler) {
        argScaler.setReferenceResolution(isPortrait ? Vector2(_targetHeight, _targetWidth)
                                                    : Vector2(_targetWidth, _targetHeight));
        argScaler.setMatchWidthOrHeight(isPortrait ? 0 : 1);
        argScaler.ForceUpdate();
    };
    matchShortSide(*uiRootCanvas.item2);
    for (const KRTCanvasPair& canvas : secondaryCanvases) {
        matchShortSide(*canvas.item2);
    }
    uiRootCanvas.item2->ForceUpdate();
}

Vector2 KRTUIManager::GetCanvasSize() const {
    return GetCanvasSizeForOrientation(IsPortrait());
}

Vector2 KRTUIManager::GetCanvasSizeForOrientation(bool argIsPortrait) const {
    // With a _targetHeight of 600 and a factor of 1.5 the canvas is 900 by 600 in landscape and
    // 600 by 900 in portrait.
    const float longSide = _targetHeight * KRTAppScreenManager::GetTargetScreenSizeFactor();
    return argIsPortrait ? Vector2(_targetHeight, longSide) : Vector2(longSide, _targetHeight);
}

Vector2 KRTUIManager::GetCanvasScaleFactor() const {
    return ScreenSize() / GetCanvasSize();
}

void KRTUIManager::UpdateSafeAreaEdgeOffsets() {
    const Vector2 canvas = KRTUIManager::GetCanvasSizeForOrientation(IsPortrait());
    const Rect safeArea = KRTAppScreenManager::instance()->GetSafeAreaRect();
    // Both insets are distances from the screen's edges in canvas units. On a screen 2400 pixels
    // wide with a canvas of 1200, a safe area from 100 to 2300 gives 50 on the left and 50 on the
    // right.
    screen->unsafeLowerLeft = canvas * safeArea.min() / ScreenSize();
    screen->unsafeUpperRight = canvas * (ScreenSize() - safeArea.max()) / ScreenSize();
}

Rect KRTUIManager::GetSafeAreaInUISpace() const {
    const Rect pixels = KRTAppScreenManager::instance()->GetSafeAreaRect();
    const Vector2 scale = GetCanvasScaleFactor();
    return {pixels.x / scale.x, pixels.y / scale.y, pixels.width / scale.x, pixels.height / scale.y};
}

void KRTUIManager::UpdateFullscreenRectTransformToSafeAreaSize(const Ref<RectTransform>& argRectTransform) const {
    const Rect safeArea = GetSafeAreaInUISpace();
    // The upper offset is counted from the canvas's upper right corner, so it is zero or negative:
    // a safe area ending at 1150 on a canvas of 1200 gives -50. This holds for a transform whose
    // anchors span the full canvas.
    argRectTransform->SetOffsets(safeArea.min(), safeArea.max() - GetCanvasSize());
}

Vector2 KRTUIManager::WorldToUISpace(Vector3 argWorldPoint, const Ref<Camera>& argCamera) const {
    // Viewport coordinates run from 0 to 1 from the lower left; taking off a half moves the origin
    // to the canvas's centre, so (0.5, 0.5) becomes (0, 0).
    return GetCanvasSize() * (Vector2(argCamera->WorldToViewportPoint(argWorldPoint)) - 0.5f);
}

bool KRTUIManager::IsPointInRectTransform(Vector2 argScreenPointInPixels,
                                          const Ref<RectTransform>& argRectTransform) const {
    return RectUtility::ContainsScreenPoint(*argRectTransform, argScreenPointInPixels, *uiCamera);
}
