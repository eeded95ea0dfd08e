/*
 * Sets up the gameplay screen and the map screen, picks a positioner for the current screen shape
 * and passes its values on to both screens and the UI. DoFirstUpdate has to create the positioners
 * before layout values can be read; until then the values are null and the camera rectangles
 * empty. Later changes of size go through UpdateLayout, which measures again, ends a playing
 * transition and only then hands the values out. The saved reward counters and the timer that
 * holds off the frame rate limiter are kept here too.
 */
#include "screens/LumScreenController.h"

#include "core/app/KRTAppManager.h"
#include "core/screen/KRTAppScreenManager.h"
#include "core/storage/KRTIStorageReader.h"
#include "core/storage/KRTIStorageWriter.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumUIManager.h"
#include "screens/world/LumGameplayScreen.h"
#include "screens/world/LumRenderTextureCrossFader.h"
#include "screens/world/LumSagaMapScreen.h"

namespace Lumara {

namespace {

constexpr const char* STAR_METER_TOTAL_STARS_SEEN_KEY = "STAR_METER_COUNT_SEEN";
constexpr const char* HIGHEST_PRIZE_BOX_AWARDED_LEVEL_INDEX_KEY = "HIGHEST_PRIZE_BOX_AWARDED_LEVEL_INDEX";

// An orthographic size is half the height that the camera sees, so twice that is spread over the
// canvas height. A size of 10 on a canvas 2000 units high gives 20 / 2000 = 0.01.
float WorldUnitsPerCanvasUnit(const LumScreenLayoutValues& argValues) {
    return 2 * argValues.gameplayCameraOrthographicSize / KRTUIManager::instance()->GetCanvasSize().y;
}

}  // namespace

REGISTER_COMPONENT(LumScreenController);

Ref<LumGameLogic> LumScreenController::gameLogic() {
    return LumGameLogic::instance();
}

Ref<LumUIManager> LumScreenController::uiManager() {
    return LumUIManager::gameInstance();
}

void LumScreenController::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("gameplayScreen", _gameplayScreen);
    argField("sagaMapScreen", _sagaMapScreen);
    argField("phonePortraitLayoutParameters", phonePortraitLayoutParameters);
    argField("tabletPortraitLayoutParameters", tabletPortraitLayoutParameters);
    argField("tabletLandscapeLayoutParameters", tabletLandscapeLayoutParameters);
    argField("transitionAnimationParams", _transitionAnimationParams);
    argField("cameraCrossFader", cameraCrossFader);
}

void LumScreenController::DoFirstUpdate() {
    // UpdateLayout returns without doing anything while there is no positioner, so these have to
    // exist before it is called below.
    CreatePositioners();
    InitializeScreens();
    cameraCrossFader->Initialize();
    // Bound only after both screens are initialized, since the handler lays them out.
    KRTAppScreenManager::instance()->onScreenSizeChanged += Bind(this, &LumScreenController::OnScreenSizeChanged);
    UpdateLayout();
    KRTAppManager::instance()->frameRateLimiter().AddFrameRateLimiterBlocker(
        Bind(this, &LumScreenController::ShouldBlockFrameRateLimiter));
}

void LumScreenController::CreatePositioners() {
    // A tablet's window shaped as a phone is arranged as one.
    portraitPositioner = std::make_unique<LumScreenPositionerPortrait>(phonePortraitLayoutParameters);
    if (KRTAppScreenManager::instance()->isTablet()) {
        tabletPortraitPositioner = std::make_unique<LumScreenPositionerPortrait>(tabletPortraitLayoutParameters);
        landscapePositioner = std::make_unique<LumScreenPositionerLandscape>(tabletLandscapeLayoutParameters);
        tabletPortraitPositioner->LayoutPlayfield();
        landscapePositioner->LayoutPlayfield();
    }
    // The HUD may hear of a rotation before this controller does, and must not read empty values then.
    portraitPositioner->LayoutPlayfield();
}

void LumScreenController::InitializeScreens() {
    const std::array<Ref<LumScreenBase>, 2> screens{_gameplayScreen, _sagaMapScreen};
    for (const auto& screen : screens) {
        screen->Init(this);
    }
    // Showing and hiding are separate loops so that both screens are active together when the
    // canvases are updated between them.
    for (const auto& screen : screens) {
        screen->DoFirstUpdate();
        screen->ShowImmediately();
    }
    // Lays out both HUDs while they are active.
    Canvas::ForceUpdateCanvases();
    for (const auto& screen : screens) {
        screen->HideImmediately();
    }
}

void LumScreenController::DoUpdate(KRTTimeVals argTimeVals) {
    _gameplayScreen->DoUpdate(argTimeVals);
    _sagaMapScreen->DoUpdate(argTimeVals);
}

void LumScreenController::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetInt(STAR_METER_TOTAL_STARS_SEEN_KEY, starMeterTotalStarsSeen);
    argWriter.SetInt(HIGHEST_PRIZE_BOX_AWARDED_LEVEL_INDEX_KEY, _highestPrizeBoxAwardedLevelIndex);
}

void LumScreenController::LoadMyData(KRTIStorageReader& argReader) {
    // The stars still to fly to the meter are the records' total less these, which must not overflow.
    starMeterTotalStarsSeen = argReader.GetInt(STAR_METER_TOTAL_STARS_SEEN_KEY, 0, 0, Ranges::MOST_COUNT);
    _highestPrizeBoxAwardedLevelIndex =
        argReader.GetInt(HIGHEST_PRIZE_BOX_AWARDED_LEVEL_INDEX_KEY, 0, 0, Ranges::MOST_COUNT);
}

bool LumScreenController::isGameplayScreenCurrent() const {
    return _currentScreen == _gameplayScreen;
}

bool LumScreenController::isSagaMapScreenCurrent() const {
    return _currentScreen == _sagaMapScreen;
}

// Layout

LumScreenPositionerBase* LumScreenController::positioner() const {
    // Only a tablet gets a landscape positioner. Without one this is a phone, or CreatePositioners
    // has not run yet and the portrait pointer is null as well.
    if (!landscapePositioner) {
        return portraitPositioner.get();
    }
    const KRTLayout screen = KRTUIManager::ScreenLayout();
    // Orientation is tested first, so a landscape window gets the landscape positioner whatever
    // its shape. Only the other windows are told apart by whether they are shaped as a phone.
    return (screen.orientation == LayoutOrientations::Landscape ? landscapePositioner
            : screen.isPhoneShaped()                            ? portraitPositioner
                                                                : tabletPortraitPositioner)
        .get();
}

const LumScreenLayoutValues* LumScreenController::layoutValues() const {
    // The address belongs to the positioner that fits the screen now. After a rotation another one
    // may be in charge, so callers should ask again instead of keeping the pointer.
    return layoutValuesExist() ? &positioner()->layoutValues() : nullptr;
}

Rect LumScreenController::gameScreenCameraRect() const {
    return layoutValuesExist() ? positioner()->gameScreenCameraRect() : Rect();
}

Rect LumScreenController::sagaScreenCameraRect() const {
    return layoutValuesExist() ? positioner()->sagaScreenCameraRect() : Rect();
}

Rect LumScreenController::gameBoardRect() const {
    return LumScreenPositionerBase::gameBoardRect();
}

Rect LumScreenController::GetCurrentScreenCameraRect() const {
    // Before the first switch no screen is current, and the map's rectangle is returned then too.
    return isGameplayScreenCurrent() ? gameScreenCameraRect() : sagaScreenCameraRect();
}

float LumScreenController::bannerAdHeight() {
    return LumScreenPositionerBase::GetBannerAdHeight();
}

bool LumScreenController::isTabletLandscapeMode() {
    const KRTLayout& layout = KRTUIManager::currentLayout();
    return layout.device == LayoutDevices::Tablet && layout.orientation == LayoutOrientations::Landscape;
}

void LumScreenController::OnScreenSizeChanged(int, int) {
    UpdateLayout();
    HandleAfterPrizeBoxSequenceInterrupted();
}

void LumScreenController::UpdateLayout() {
    if (!layoutValuesExist()) {
        return;
    }
    positioner()->LayoutPlayfield();
    // The transition is ended before the new values go out, so that its tweens do not go on moving
    // panels by the old layout.
    CancelCurrentTransitionAnimation();

    const LumScreenLayoutValues& values = *layoutValues();
    uiManager()->SetHeaderHeight(values.minGameplayHeaderHeight);
    uiManager()->UpdateLayout(values);
    _gameplayScreen->UpdateLayout(values);
    _sagaMapScreen->UpdateLayout(values);
    // The camera offset is worked out from the header, footer and banner heights, so a new layout
    // makes the old offset stale.
    SetupViewForLevel(*gameLogic()->currentLevelState());
}

void LumScreenController::SetupViewForLevel(const LumLevelState& argLevelState) {
    // The offset calculation dereferences the layout values. A level set up before they exist is
    // passed over here, and the first UpdateLayout then does it for the current level.
    if (layoutValuesExist()) {
        _gameplayScreen->SetCameraAndBackgroundOffset(GetGameScreenCameraAndBackgroundOffsetForLevel(argLevelState));
    }
}

Vector2 LumScreenController::GetGameScreenCameraAndBackgroundOffsetForLevel(const LumLevelState& argLevelState) const {
    float x = 0;
    // An even number of used columns has its middle between two columns, half a column from the
    // centre of a board of odd width. On a board 9 wide, whose centre is column 4, columns 1 to 8
    // have their middle at 4.5 and x is 0.5; columns 0 to 7 have it at 3.5 and x is -0.5.
    if (argLevelState.GetUsedWidth() % 2 == 0) {
        x = argLevelState.IsColumnPlayable(argLevelState.width() - 1) ? 0.5f : -0.5f;
    }
    const LumScreenLayoutValues& values = *layoutValues();
    const float above = (uiManager()->ShouldShowBannerAd() ? bannerAdHeight() : 0) + values.minGameplayHeaderHeight +
                        KRTUIManager::safeAreaTopOffset();
    const float below = values.minGameplayFooterHeight + KRTUIManager::safeAreaBottomOffset();
    // The offset is half the difference between the space taken above and below, turned into world
    // units. With 300 above, 100 below and 0.01 world units per canvas unit, y is 200 / 2 * 0.01 =
    // 1.
    return {x, (above - below) / 2 * WorldUnitsPerCanvasUnit(values)};
}

Vector3 LumScreenController::CanvasLocalPositionToGameScreenWorldSpacePosition(Vector3 argCanvasLocalPosition) {
    // The canvas origin falls on the camera's position, and the result starts from the camera's
    // depth as well. The layout values are dereferenced unchecked, so this must not be called
    // before the first update.
    return instance()->_gameplayScreen->screenCamera()->transform().position() +
           argCanvasLocalPosition * WorldUnitsPerCanvasUnit(*instance()->layoutValues());
}

Vector3 LumScreenController::CanvasWorldPositionToGameScreenWorldSpacePosition(Vector3 argCanvasWorldPosition) {
    // The point is first brought into the root canvas's own space, which is what the conversion
    // above expects.
    return CanvasLocalPositionToGameScreenWorldSpacePosition(
        uiManager()->GetUIRootCanvas().item1->transform().InverseTransformPoint(argCanvasWorldPosition));
}

void LumScreenController::UpdateBannerSize(float argHeight) {
    _gameplayScreen->UpdateBannerSize(argHeight);
    _sagaMapScreen->UpdateBannerSize(argHeight);
}

void LumScreenController::OnShowBannerAd() {
    _gameplayScreen->ResizeBackground();
    _sagaMapScreen->ShowBannerAd();
}

void LumScreenController::OnHideBannerAd() {
    _gameplayScreen->ResizeBackground();
    _sagaMapScreen->HideBannerAd();
}

// The frame rate

void LumScreenController::StartBlockFrameRateLimiterBlocker(float argTime) {
    // A new block replaces the running one and does not add to it. A block of 10 seconds started 4
    // seconds into another ends at second 14, and a shorter one can end sooner than the first
    // would have.
    if (frameRateLimiterBlockerTimer) {
        frameRateLimiterBlockerTimer->Stop();
    }
    frameRateLimiterBlockerTimer = KRTCountdownTimer::StartNew(argTime);
}

bool LumScreenController::ShouldBlockFrameRateLimiter() const {
    // The timer object is kept after its countdown has ended, so its state has to be checked and
    // not just the pointer.
    return frameRateLimiterBlockerTimer && frameRateLimiterBlockerTimer->currentState != KRTTimerBase::States::Stop;
}

}  // namespace Lumara
