/*
 * Forwards the board's requests to the screen controller, the UI manager and the game header, so
 * that board code depends on one small set of functions instead of on the screens. It keeps no
 * state: the singletons are looked up again on each call. The two canvas conversions share one
 * scale, the height of the current camera's view divided by the height of the canvas. Calls that
 * go through the UI manager, the screen controller or the header dereference them at once, so
 * those must exist by then.
 */
#include "board/LumBoardStage.h"

#include "platform/canvas/Canvas.h"
#include "platform/render/Camera.h"
#include "platform/scene/Layers.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIAnimationParameters.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenHeaderController.h"
#include "screens/hud/LumGameScreenHeaderObjectiveTracker.h"
#include "screens/world/LumGameplayScreen.h"

namespace Lumara {

namespace LumBoardStage {

namespace {

// Returns a reference for the length of a call. Don't store it, since the instance is looked up
// afresh each time.
LumUIManager& ui() {
    return *LumUIManager::gameInstance();
}

LumScreenController& screens() {
    return *LumScreenController::instance();
}

LumGameScreenHeaderController& header() {
    return *ui().gameScreenHeader();
}

}  // namespace

// Tests the gameplay screen first, so this can be asked before that screen exists.
Ref<LumBoardView> boardView() {
    const auto screen = LumGameplayScreen::instance();
    return screen ? screen->lumBoardView() : nullptr;
}

int boardLayer() {
    return LayerIndex("Gameplay");
}

int foregroundLayer() {
    return LayerIndex("GameplayForeground");
}

// Anything other than the saga map gets the gameplay foreground, so a new screen with a foreground
// layer of its own needs a case here.
int currentForegroundLayer() {
    return screens().isSagaMapScreenCurrent() ? LayerIndex("SagaMapForeground") : foregroundLayer();
}

Ref<Camera> gameplayCamera() {
    return screens().gameplayScreen()->screenCamera();
}

Ref<Camera> gameplayForegroundCamera() {
    return screens().gameplayScreen()->foregroundCamera();
}

Ref<Camera> currentCamera() {
    return screens().currentScreen()->screenCamera();
}

Rect gameplayCameraRect() {
    return screens().gameScreenCameraRect();
}

Rect currentCameraRect() {
    return screens().GetCurrentScreenCameraRect();
}

// Goes to the gameplay screen even while another screen is current.
void ShakeScreen(const LumScreenShakeParameters& argShake) {
    screens().gameplayScreen()->PerformScreenShake(argShake);
}

// One ratio serves both axes, which keeps the element's proportions. With a view 10 units high and
// a canvas 2000 high, the ratio is 0.005 and an element of 200 by 100 becomes 1 by 0.5.
Vector2 GetWorldSize(const RectTransform& argCanvasElement) {
    return argCanvasElement.rect().size() * (currentCameraRect().height / ui().GetCanvasSize().y);
}

Vector3 GetOffsetFromCamera(const Transform& argCanvasElement) {
    // Brings the position into the root canvas's own space first, so the result is measured from
    // that canvas's origin. Depth is dropped here and returned as 0.
    const Vector2 onCanvas =
        ui().GetUIRootCanvas().item1->transform().InverseTransformPoint(argCanvasElement.position());
    return {onCanvas * (currentCameraRect().height / ui().GetCanvasSize().y), 0};
}

std::optional<Vector3> GetObjectiveTrackerPosition(int argObjectiveKey) {
    return header().GetObjectiveTrackerWorldSpaceTargetPosition(argObjectiveKey);
}

void OnObjectLandInObjective(int argObjectiveKey) {
    // An objective without a tracker in the header is skipped quietly.
    if (const auto tracker = header().GetObjectiveTrackerForKey(argObjectiveKey)) {
        tracker->OnObjectLandInObjective();
    }
}

Vector3 GetMovesCounterPosition() {
    const RectTransform& counter = *header().GetMoveCountRectTransform();
    // Aims at the middle of the rectangle, since the transform's own position is its pivot, which
    // can lie elsewhere.
    return LumScreenController::CanvasWorldPositionToGameScreenWorldSpacePosition(
        counter.TransformPoint({counter.rect().center(), 0}));
}

void ShowMovesCount(int argMoves) {
    ui().SetMovesCount(argMoves, false);
}

void PrepareHeaderForWinBonus() {
    ui().ResetLowMovesIndicatorAnimation();
    // Zeroed before the panel is shown, so that it doesn't open on an earlier total.
    header().SetGameWonCoinCount(0);
    header().SetCoinPanelVisible(true, true);
}

Ref<Image> GetWinBonusCoinImage() {
    return header().GetCollectCoinAnimationTargetImage();
}

void AddWinBonusCoins(int argCoins) {
    header().AddGameWonCoinCount(argCoins);
}

Ref<Image> GetStarImage(int argStarIndex) {
    return header().GetStarImageForIndex(argStarIndex);
}

Ref<RectTransform> GetStarContainer(int argStarIndex) {
    return header().GetStarContainerTransformForIndex(argStarIndex);
}

void ShowShuffleMessage(bool argShow) {
    argShow ? ui().ShowShuffleMessage() : ui().HideShuffleMessage();
}

void DimHudUnderBoard(bool argDim, bool argInstant) {
    ui().DimHUDUnderGameBoard(argDim, argInstant);
}

void DimScreen(bool argDim) {
    ui().ForceToggleSharedDimmer(argDim);
}

bool isTabletLandscapeMode() {
    return LumScreenController::isTabletLandscapeMode();
}

void HideBannerAd() {
    ui().ForceShowBannerAd(false);
}

// Not the exact reverse of HideBannerAd: hiding is forced, while this just asks.
void RestoreBannerAd() {
    ui().TryToShowBannerAd();
}

Template<LumCollectCoinEffect> collectCoinEffectPrefab() {
    return LumUIAnimationParameters::instance()->collectCoinEffectPrefab;
}

Template<LumPopupTextEffect> popupTextEffectPrefab() {
    return LumUIAnimationParameters::instance()->popupTextEffectPrefab;
}

}  // namespace LumBoardStage

}  // namespace Lumara
