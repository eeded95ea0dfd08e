/*
 * Runs the HUD around the game board and decides which of the stacked views and the banner ad can
 * be seen. Its overrides let the base class act first and then adjust the result, working on the
 * base's lists of displayed, dismissing and persistent views. Pushing or popping a view leads to
 * hiding the popups beneath the top one, and a pop also tries the banner again. Level state flows
 * one way, from the game logic through small forwarding methods to the header. Layout values
 * arrive from the screen controller, which is in turn told whenever the banner appears, goes or
 * changes size.
 */
#include "screens/LumUIManager.h"

#include <algorithm>
#include <ranges>

#include "ads/KRTAdManager.h"
#include "ads/crosspromo/WBNCrossPromoResultScreenTray.h"
#include "ads/crosspromo/WBNCrossPromoTrayController.h"
#include "game/logic/LumGameLogic.h"
#include "metaui/app/WBNLoadingScreenController.h"
#include "metaui/victory/WBNVictoryAnimationSequence.h"
#include "platform/base/Format.h"
#include "platform/canvas/Canvas.h"
#include "platform/text/Text.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIAnimationParameters.h"
#include "screens/hud/LumBannerAdController.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/hud/LumGameScreenHeaderController.h"
#include "screens/hud/LumHudUtil.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "screens/popups/LumCoinRefillPopupController.h"
#include "screens/popups/LumHeartRefillPopupController.h"
#include "screens/popups/LumLazyLoadingDefinitions.h"
#include "screens/popups/LumWinStreakMeterController.h"
#include "screens/world/LumGameplayScreen.h"
#include "ui/views/KRTBackgroundDimmer.h"
#include "ui/widgets/KRTLongPressButton.h"

namespace Lumara {

namespace {

// Looks the state up afresh on each call and dereferences it unchecked, so a level state has to
// exist before any method that reads it is called.
const LumLevelState& currentLevel() {
    return *LumGameLogic::instance()->currentLevelState();
}

/// A view that dims what lies below it.
bool IsPopup(const KRTUIManager::View& argView) {
    return argView.As<KRTIDimmableView>() != nullptr;
}

}  // namespace

REGISTER_COMPONENT(LumUIManager);

Ref<LumScreenController> LumUIManager::lumScreenController() {
    return LumScreenController::instance();
}

// Swaps each name in braces for a sprite icon and copies the rest as it is. In "Get {coin}!" the
// braces are at 4 and 9, so "Get " is copied, "coin" is formatted and the search resumes at 10.
std::string LumUIManager::FormatSpriteAssetIcons(const std::string& argText) {
    std::string result;
    size_t rest = 0;
    for (size_t open, close; (open = argText.find('{', rest)) != std::string::npos &&
                             (close = argText.find('}', open)) != std::string::npos;
         rest = close + 1) {
        result += argText.substr(rest, open - rest);
        result += Format(TEXT_SPRITE_ICON_NAME_FORMAT_KEY, argText.substr(open + 1, close - open - 1));
    }
    // Whatever follows the last complete pair is added here, including an opening brace that is
    // never closed. Text without braces comes back unchanged.
    return result + argText.substr(rest);
}

void LumUIManager::Fields(FieldVisitor& argField) {
    WBNStandardUIManager::Fields(argField);
    argField("prefabDefs", _prefabDefs);
    argField("uiAnimationParams", _uiAnimationParams);
    argField("gameAreaContainer", _gameAreaContainer);
    argField("leftBorderContainer", leftBorderContainer);
    argField("rightBorderContainer", rightBorderContainer);
    argField("headerContainer", _headerContainer);
    argField("headerSafeAreaContainer", headerSafeAreaContainer);
    argField("gameScreenHeader", _gameScreenHeader);
    argField("debugFPSLabel", debugFPSLabel, Optional);
    // May be absent, which is why the banner methods test this controller for null before they use
    // it.
    argField("bannerAdController", _bannerAdController, Optional);
    argField("inventoryHeaderController", _inventoryHeaderController);
    argField("backgroundCanvasDimmer", backgroundCanvasDimmer);
    argField("uiForegroundCamera", _uiForegroundCamera);
    argField("winStreakMeterController", _winStreakMeterController);
    // The key lacks the member's "Prefab" ending, so the two names cannot be swapped for one
    // another.
    argField("resultsScreenCrossPromoTray", resultsScreenCrossPromoTrayPrefab);
    argField("costOfSingleHeart", costOfSingleHeart);
    argField("costOfFullHearts", costOfFullHearts);
}

void LumUIManager::OnCreate() {
    WBNStandardUIManager::OnCreate();
    // Has to be read before the HUD is first moved to the background canvas, because
    // SetHUDBackgrounded() uses it to restore the HUD's place among its siblings.
    originalHUDSiblingIndex = _gameAreaContainer->siblingIndex();
}

void LumUIManager::DoFirstUpdate() {
    WBNStandardUIManager::DoFirstUpdate();
    LumHudUtil::SetShown(debugFPSLabel, false);
    // Does nothing if the loading screen is still up or a view is displayed. HandlePoppedView()
    // tries again later.
    TryToShowBannerAd();
    CreateCrossPromoTray();
    CreateResultsScreenCrossPromoTray();
    // Read ahead, so that the first tap on the map does not stutter.
    LoadPrototype(_prefabDefs->levelStartMenuController.GetFixedPath());
    CheckForCustomerServiceReplies();
}

// The tray and the two refill popups are ticked by hand from here, each for as long as its
// reference is set, and with the same time values as the base class.
void LumUIManager::DoUpdate(KRTTimeVals argTimeVals) {
    WBNStandardUIManager::DoUpdate(argTimeVals);
    if (crossPromoTray) {
        crossPromoTray->DoUpdate(argTimeVals);
    }
    if (heartRefillPopupController) {
        heartRefillPopupController->DoUpdate(argTimeVals);
    }
    if (coinRefillPopupController) {
        coinRefillPopupController->DoUpdate(argTimeVals);
    }
    UpdateSaveNotices();
}

const WBNStandardLazyLoadingDefinitions& LumUIManager::prefabDefs() const {
    return *_prefabDefs;
}

Ref<LumGameScreenFooterController> LumUIManager::gameScreenFooter() const {
    return lumScreenController()->gameplayScreen()->footerController();
}

// The gameplay screen sets up its header and footer first, since the loop below walks the footer's
// layouts. Every instanced layout gets the pause handler, not just the one in use, so the button
// still works after a change of layout.
void LumUIManager::SetUpHeader() {
    lumScreenController()->gameplayScreen()->SetUpHeaderAndFooter();
    for (const auto& layout : gameScreenFooter()->GetInstancedLayouts()) {
        // A pause button of another type fails the cast and gets no handler here.
        if (const auto pauseButton = layout->pauseButton().As<KRTLongPressButton>()) {
            pauseButton->onClick += Bind(this, &LumUIManager::TryShowGameplaySettingsMenu);
        }
    }
    SetupInventoryHeader();
    SetupWinStreakMeter();
}

void LumUIManager::SetupInventoryHeader() {
    _inventoryHeaderController->sceneObject().SetActive(false);
}

// Init comes before the meter is hidden. It starts outside the persistent views and without a
// fade.
void LumUIManager::SetupWinStreakMeter() {
    _winStreakMeterController->Init(currentLayout(), supportedLayouts());
    SetWinStreakMeterVisible(false, false);
}

Ref<KRTIBannerAdDisplayer> LumUIManager::BannerAdDisplayerFor(const View& argView) const {
    // The banner lies under the popups and their dimmer, so a popup that brings none of its own leaves it where it is
    // rather than an empty strip. A view that covers the screen decides alone, and a banner that the game has put away
    // stays away.
    const auto own = WBNStandardUIManager::BannerAdDisplayerFor(argView);
    // A view's own displayer wins only when it wants a banner now. One that declines is passed
    // over for the HUD's banner if the last line allows it.
    if (own && own->ShouldShowBannerAd()) {
        return own;
    }
    const auto cover = argView.As<KRTIFullScreenCover>();
    // A full-screen cover that reports it is not covering is treated like a popup. In the
    // remaining cases the base class's answer is returned, even when it is null.
    return isBannerOut() && !(cover && cover->IsCovering()) ? _bannerAdController.As<KRTIBannerAdDisplayer>() : own;
}

void LumUIManager::HandlePushedView(const View& argView) {
    WBNStandardUIManager::HandlePushedView(argView);
    // It joins the stack only after this.
    if (IsPopup(argView)) {
        // The current size is the index the new view is about to take. With two views on the stack
        // this passes 2, so both are considered.
        PutAwayPopupsBelow(std::ssize(displayedViews));
    }
}

// The order matters: visibility is settled first, and then the banner and the tray are tried
// against the stack that remains.
void LumUIManager::HandlePoppedView(const View& argView) {
    WBNStandardUIManager::HandlePoppedView(argView);
    // The popup it kept out of sight comes back only now that it has gone.
    CheckForUIVisibility();
    TryToShowBannerAd();
    ShowCrossPromoTrayIfAble();
}

// The popup pass runs after the base class's, so its hiding has the last word. The base class's
// result is returned untouched.
bool LumUIManager::CheckForUIVisibility(int argStartingIndex) {
    const bool visible = WBNStandardUIManager::CheckForUIVisibility(argStartingIndex);
    ShowOnlyTheTopPopup();
    return visible;
}

void LumUIManager::ShowOnlyTheTopPopup() {
    const auto top = std::ranges::find_if(displayedViews | std::views::reverse, IsPopup);
    // Turns the reverse iterator into an index from the bottom. With three views and a popup on
    // top, the distance is 3 and the index 2, so views 0 and 1 are considered. With no popup the
    // result is -1, which PutAwayPopupsBelow() treats as nothing to do.
    PutAwayPopupsBelow(std::distance(top, displayedViews.rend()) - 1);
}

// Only ever hides. Bringing a popup back is left to the visibility check that follows a pop.
void LumUIManager::PutAwayPopupsBelow(std::ptrdiff_t argIndex) {
    // One popup is seen at a time: one that opens over another puts it out of sight under the shared dimmer until
    // it has gone, leaving as it goes too. One that is already leaving plays its own way out.
    for (const View& view : displayedViews | std::views::take(std::max<std::ptrdiff_t>(argIndex, 0))) {
        const auto component = view.As<Component>();
        if (component && IsPopup(view) && std::ranges::find(dismissingViews, view) == dismissingViews.end()) {
            component->sceneObject().SetActive(false);
        }
    }
}

bool LumUIManager::IsScreenPointBlockedByHeader(Vector2 argScreenPosition) const {
    return IsPointInRectTransform(argScreenPosition, _gameScreenHeader->GetFullContainerArea());
}

bool LumUIManager::IsHeaderInputBlocked() {
    return IsViewDisplayed() || lumScreenController()->isAnimatingScreenTransition();
}

void LumUIManager::UpdateUICanvasScaler() {
    WBNStandardUIManager::UpdateUICanvasScaler();
    // Copied after the base class has run, so that the foreground camera follows whatever size
    // that leaves on the UI camera.
    _uiForegroundCamera->orthographicSize = uiCamera->orthographicSize;
}

void LumUIManager::UpdateLayout(const LumScreenLayoutValues& argLayoutValues) {
    // An orthographic size is half the view's height, so doubling it gives the full height and the
    // ratio turns that into the widest board. A ratio of 0.5 and a size of 8 allow a board 8 units
    // wide.
    UpdateLetterBoxSize(argLayoutValues.maxGameplayLetterboxRatio * argLayoutValues.gameplayCameraOrthographicSize * 2,
                        lumScreenController()->gameScreenCameraRect().width);
    UpdateBannerSize(LumScreenController::bannerAdHeight());
}

// Converts the width the board leaves free from world units to UI units and splits it between the
// two borders. A board of 8 in a camera width of 10 on a root 1000 wide leaves 2, which is 200 in
// the UI: each border gets 100 and the game area loses 200.
void LumUIManager::UpdateLetterBoxSize(float argBoardWidth, float argCameraWidthWorldSpace) {
    const float spareWidth = std::max(argCameraWidthWorldSpace - argBoardWidth, 0.f);
    // When the board is as wide as the camera or wider, the division is skipped, the borders are
    // switched off and the game area gets its full width back.
    _totalScreenSpaceBorderWidth = spareWidth > 0 ? spareWidth * uiRoot->rect().width / argCameraWidthWorldSpace : 0;
    for (const auto& border : {leftBorderContainer, rightBorderContainer}) {
        border->sceneObject().SetActive(spareWidth > 0);
        border->setSizeDelta({_totalScreenSpaceBorderWidth / 2, 0});
    }
    _gameAreaContainer->setSizeDelta({-_totalScreenSpaceBorderWidth, 0});
}

void LumUIManager::UpdateBannerSize(float argHeight) {
    if (_bannerAdController) {
        _bannerAdController->UpdateBannerSize(argHeight);
        // Uses the height that counts at present, not argHeight, so the header moves to the top
        // when no banner is due even if a banner height was passed in.
        _headerContainer->setAnchoredPosition({0, -GetCurrentBannerAdHeight()});
        lumScreenController()->UpdateBannerSize(argHeight);
    }
}

// The total includes the safe area at the top. With a total of 200 and an offset of 50, the inner
// container starts 50 down and is 150 high.
void LumUIManager::SetHeaderHeight(float argTotalHeaderHeight) {
    _headerContainer->setSizeDelta({0, argTotalHeaderHeight});
    headerSafeAreaContainer->setAnchoredPosition({0, -safeAreaTopOffset()});
    headerSafeAreaContainer->setSizeDelta({0, argTotalHeaderHeight - safeAreaTopOffset()});
}

bool LumUIManager::ShouldShowBannerAd() const {
    return KRTAdManager::instance()->AreAdsEnabled() && LumGameLogic::instance()->CanShowBannerAds();
}

// When blocked it leaves the banner exactly as it is, neither showing nor hiding it.
void LumUIManager::TryToShowBannerAd() {
    if (!WBNLoadingScreenController::isLoadingScreenVisible() && !IsHeaderInputBlocked()) {
        ShowBannerAd(ShouldShowBannerAd());
    }
}

void LumUIManager::ShowBannerAd(bool argShow) {
    if (!_bannerAdController) {
        return;
    }
    // Read before the object is switched, so that the layout is redone only on a real change. A
    // repeated call with the same value still goes through the show or hide steps.
    const bool wasShown = _bannerAdController->sceneObject().activeSelf();
    _bannerAdController->sceneObject().SetActive(argShow);
    if (argShow) {
        const auto ads = KRTAdManager::instance();
        ads->ShowBannerAd(_bannerAdController->GetBannerAdPosition());
        _bannerAdController->ShowBannerAd(ads->internalBannerAdDefinition());
        lumScreenController()->OnShowBannerAd();
    } else {
        _bannerAdController->HideBannerAd();
        lumScreenController()->OnHideBannerAd();
    }
    if (wasShown != argShow) {
        lumScreenController()->UpdateLayout();
    }
}

// Tells whether the banner object is switched on, whereas ShouldShowBannerAd() tells whether one
// is due. The two can differ while TryToShowBannerAd() is blocked.
bool LumUIManager::isBannerOut() const {
    return _bannerAdController && _bannerAdController->sceneObject().activeSelf();
}

// Needs both: the banner object must be on and a banner must be due, otherwise the height is 0.
float LumUIManager::heightKeptAtTop() const {
    return isBannerOut() ? GetCurrentBannerAdHeight() : 0;
}

float LumUIManager::GetCurrentBannerAdHeight() const {
    return ShouldShowBannerAd() ? LumScreenController::bannerAdHeight() : 0;
}

void LumUIManager::SetupForNewGameDealt() {
    lumScreenController()->gameplayScreen()->SetTheme(currentLevel().isChallengeLevel);
}

void LumUIManager::UpdateGameScreenHeader() {
    _gameScreenHeader->ForceUpdateLayout();
}

void LumUIManager::UpdateMovesCount(bool argAnimate) {
    SetMovesCount(currentLevel().movesRemainingCount, argAnimate);
}

void LumUIManager::SetMovesCount(int argCount, bool argAnimate) {
    _gameScreenHeader->SetMoves(argCount, argAnimate);
}

// Reads the count at the moment of the call, so the move has to be taken off first for the pulse
// to match it. A count equal to the limit already pulses, and so does each later move below it.
void LumUIManager::OnMoveMade() {
    if (currentLevel().movesRemainingCount <= LumGameLogic::LOW_MOVES_COUNT) {
        _gameScreenHeader->PerformMoveCountPulseAnimation();
    }
}

void LumUIManager::SetObjectiveCount() {
    // Clears the old objectives before the new ones go in. SyncObjectiveProgress() passes the same
    // goals without this reset.
    _gameScreenHeader->ResetObjectiveStats();
    _gameScreenHeader->SetObjectives(currentLevel().levelGoals);
}

void LumUIManager::SyncObjectiveProgress() {
    _gameScreenHeader->SyncObjectiveProgress(currentLevel().levelGoals);
}

void LumUIManager::DecrementObjectiveCountForKey(int argKey) {
    _gameScreenHeader->DecrementObjectiveForKey(argKey);
}

void LumUIManager::SetMeterMaxScore(int argMaxScore) {
    _gameScreenHeader->SetMeterMaxScore(argMaxScore);
}

void LumUIManager::SyncScoreMeter() {
    _gameScreenHeader->SyncScoreMeter();
}

void LumUIManager::SyncScoreMeterFillTarget() {
    _gameScreenHeader->SyncScoreMeterFillTarget();
}

void LumUIManager::ResetLowMovesIndicatorAnimation() {
    _gameScreenHeader->ResetLowMovesIndicatorAnimation();
}

void LumUIManager::StartLowMovesIndicatorAnimation() {
    _gameScreenHeader->StartLowMovesIndicatorAnimation();
}

void LumUIManager::SetWinStreakMeterVisible(bool argVisible, bool argAnimate) {
    if (argVisible) {
        AddPersistentView(_winStreakMeterController);
    } else {
        // The meter leaves the persistent views at once, even if it then fades out. Erasing one
        // that is not in the list does nothing, so hiding it twice is harmless.
        std::erase(persistentViews, _winStreakMeterController);
    }
    if (!argAnimate) {
        _winStreakMeterController->SetVisibleImmediately(argVisible);
    } else if (argVisible) {
        _winStreakMeterController->FadeIn();
    } else {
        _winStreakMeterController->FadeOut();
    }
}

void LumUIManager::ShowWinStreakMeterAboveDimmer() {
    _winStreakMeterController->MoveObjectInHierarchy(sharedBackgroundDimmer->transform());
}

// The two directions are not mirror images. Dimming moves the HUD to the background canvas
// straight away, while clearing moves it back only on completion, so that it does not jump forward
// in mid-fade.
void LumUIManager::DimHUDUnderGameBoard(bool argDim, bool argInstant) {
    if (argDim) {
        DimBackgroundCanvas(true, argInstant);
        SetHUDBackgrounded(true);
    } else {
        DimBackgroundCanvas(false, argInstant, Bind(this, [this] { SetHUDBackgrounded(false); }));
    }
}

void LumUIManager::SetHUDBackgrounded(bool argBackground) {
    _gameAreaContainer->SetParent(argBackground ? backgroundCanvas()->transform() : *uiRoot, false);
    // Set after the parent, since the index counts among the new parent's children. Index 0 places
    // the HUD behind everything else on the background canvas.
    _gameAreaContainer->SetSiblingIndex(argBackground ? 0 : originalHUDSiblingIndex);
}

void LumUIManager::DimBackgroundCanvas(bool argDim, bool argInstant, Action argOnComplete) {
    if (argDim) {
        backgroundCanvasDimmer->Dim(argInstant, std::move(argOnComplete));
    } else {
        backgroundCanvasDimmer->Clear(argInstant, std::move(argOnComplete));
    }
}

void LumUIManager::ForceToggleSharedDimmer(bool argShow) {
    // A dimmer that still has users is left to them, so this cannot clear it from under an open
    // view.
    if (sharedBackgroundDimmer->HasUsers()) {
        return;
    }
    if (argShow) {
        sharedBackgroundDimmer->Dim(true);
    } else {
        sharedBackgroundDimmer->Clear(true);
    }
}

// Builds a new sequence on each call and hands it to the caller without keeping a reference here.
// The texts and the record flag come from the caller, the animation UI and font sizes from this
// manager.
std::shared_ptr<WBNVictoryAnimationSequence> LumUIManager::CreateVictorySequence(const std::string& argHeaderText,
                                                                                 const std::string& argSubheaderText,
                                                                                 bool argGotNewRecord) {
    return std::make_shared<WBNVictoryAnimationSequence>(youWinAnimUI, argHeaderText, argSubheaderText, argGotNewRecord,
                                                         false, youWinStandardFontSize, youWinSmallerFontSize);
}

}  // namespace Lumara
