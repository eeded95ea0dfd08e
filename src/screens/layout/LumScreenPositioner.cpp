/*
 * Turns the tuning for the current screen into HUD heights, then derives from those how much of
 * the world the gameplay and saga cameras show. LayoutPlayfield has to run before the values or
 * the camera rectangles are read, and again when the screen or the banner changes, since nothing
 * here recomputes them on reading.
 */
#include "screens/layout/LumScreenPositioner.h"

#include "ads/banner/KRTBannerAd.h"
#include "core/screen/KRTAppScreenManager.h"
#include "engine/LumEngineConstants.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumBannerAdController.h"

namespace Lumara {

float LumScreenPositionerBase::GetBannerAdHeight() {
    return KRTBannerAd::GetUIAdjustedHeight();
}

// The order matters: the camera sizes are worked out from screenAspect and from the heights that
// LayoutForOrientation has just written.
void LumScreenPositionerBase::LayoutPlayfield() {
    screenAspect = float(KRTScreen::width()) / KRTScreen::height();
    LayoutForOrientation(_layoutValues);
    _layoutValues.gameplayCameraOrthographicSize =
        CalculateCameraOrthographicSize(_layoutValues.maxGameplayLetterboxRatio);
    _layoutValues.sagaCameraOrthographicSize = CalculateCameraOrthographicSize(_layoutValues.maxSagaLetterboxRatio);
}

void LumScreenPositionerBase::LayoutForOrientation(LumScreenLayoutValues& argLayoutValues) const {
    const LumScreenLayoutParametersBase& tuning = *playfieldParameters;
    const float ratio = KRTAppScreenManager::GetTargetScreenSizeFactor();
    // Assigning a whole new struct puts the two camera sizes back to 0, so they have to be filled
    // in after this call.
    argLayoutValues = {
        .aspectRatio = ratio,
        .minGameplayHeaderHeight = tuning.minGameplayHeaderHeight.GetValue(ratio),
        .minGameplayFooterHeight = tuning.minGameplayFooterHeight.GetValue(ratio),
        .minSagaMapHeaderHeight = tuning.minSagaMapHeaderHeight.GetValue(ratio),
        .minSagaMapFooterHeight = tuning.minSagaMapFooterHeight.GetValue(ratio),
        .minInventoryHeaderHeight = tuning.minInventoryHeaderHeight.GetValue(ratio),
        .maxGameplayLetterboxRatio = tuning.maxGameplayLetterboxRaio,
        .maxSagaLetterboxRatio = tuning.maxSagaLetterboxRaio,
        .gameplayHeaderOffscreenOffset = tuning.gameplayHeaderOffscreenOffset,
        .headerBackgroundPixelsPerUnitMultiplier = tuning.headerBackgroundPixelsPerUnitMultiplier.GetValue(ratio),
    };
}

Rect LumScreenPositionerBase::CalcGameBoardRect() {
    const Vector2 cells(LumEngineConstants::DEFAULT_LEVEL_WIDTH, LumEngineConstants::DEFAULT_LEVEL_HEIGHT);
    // The border is added on both sides: a board 9 cells wide would measure 9 + 2 * 0.15 = 9.3.
    return Rect::FromCenter(Vector2(0), cells + 2 * GEM_BOARD_BORDER_THICKNESS);
}

float LumScreenPositionerBase::CalculateCameraOrthographicSize(float argMaxLetterboxRatio) const {
    const auto ui = LumUIManager::gameInstance();
    const auto banner = ui->bannerAdController();
    const float coveredHeight = _layoutValues.minGameplayFooterHeight + _layoutValues.minGameplayHeaderHeight +
                                KRTUIManager::safeAreaBottomOffset() + KRTUIManager::safeAreaTopOffset() +
                                (banner && banner->ShouldShowBannerAd() ? GetBannerAdHeight() : 0);
    const Rect board = CalcGameBoardRect();
    const float toFitWidth = board.width / screenAspect;
    // The board must fit into the share of the canvas that stays uncovered: with 480 of 1920 units
    // covered, a board 9.3 high needs 9.3 / 0.75 = 12.4 of camera height. The covered height has
    // to stay below the canvas height.
    const float toFitHeight = board.height / (1 - coveredHeight / ui->GetCanvasSize().y);
    // The largest of the three heights meets all the limits at once. It is halved because an
    // orthographic size is half the visible height.
    return std::max({toFitWidth, toFitHeight, board.width / argMaxLetterboxRatio}) / 2;
}

Rect LumScreenPositionerBase::CalcCameraRect(float argOrthoSize) const {
    return Rect::FromCenter(Vector2(0), Vector2(screenAspect, 1) * (2 * argOrthoSize));
}

}  // namespace Lumara
