/*
 * Builds the standard HUD and screens from the templates that prefabDefs() names, then keeps them
 * in step with the view stack. DoFirstUpdate runs paired steps: one instantiates a piece into its
 * field, the next initialises it for the current layout. A piece without a template leaves its
 * field empty, and later calls test the field before they use it. Pushes, dismissals and layout
 * changes from the base class lead to the banner ad check, so the banner follows the view on top.
 * Hiding the HUD slides pieces out first and deactivates them in the completion callbacks.
 */
#include "metaui/manager/WBNStandardUIManager.h"

#include "ads/banner/KRTIBannerAdDisplayer.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "events/weekly/WBNWeeklyEventsPlayfieldButton.h"
#include "metaui/app/WBNLoadingScreenController.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "metaui/header/WBNHeaderController.h"
#include "metaui/hints/WBNHintsBannerController.h"
#include "metaui/playmenu/WBNPlayMenuController.h"
#include "metaui/results/WBNResultsController.h"
#include "metaui/toasts/WBNToastSystem.h"
#include "metaui/toolbar/WBNToolbarController.h"
#include "metaui/victory/WBNVictoryAnimation.h"
#include "ui/widgets/KRTBadge.h"
#include "ui/widgets/KRTLoadingIndicator.h"

namespace {

// These are positions among the UI root's children. The playfield button is created after the
// toolbar and asks for the same index, 1, so it goes in before the toolbar.
constexpr int TOOLBAR_SIBLING_INDEX = 1;
constexpr int HEADER_SIBLING_INDEX = 2;
constexpr int PLAYFIELD_BUTTON_SIBLING_INDEX = 1;

// Without an ad manager no ad counts as showing, so toasts are not held back.
bool IsAdShowing() {
    const auto ads = KRTAdManager::instance();
    return ads && ads->isShowingAd();
}

}  // namespace

// Only what is set on the manager itself is visited here. The other standard pieces are found
// through prefabDefs() instead.
void WBNStandardUIManager::Fields(FieldVisitor& argField) {
    KRTUIManager::Fields(argField);
    argField("loadingIndicator", loadingIndicator);
    argField("youWinStandardFontSize", youWinStandardFontSize);
    argField("youWinSmallerFontSize", youWinSmallerFontSize);
}

// Each creation step must run before its set-up step, which reads the field that the first one
// filled. Both are virtual, so a game can replace one and keep the other.
void WBNStandardUIManager::DoFirstUpdate() {
    KRTUIManager::DoFirstUpdate();
    CreateToolbar();
    SetUpToolbar();
    CreateHeader();
    SetUpHeader();
    CreatePlayMenu();
    SetUpPlayMenu();
    // Created active, since it is not shown through the view stack. DoUpdate drives it from here
    // on.
    toastSystem = CreatePiece<WBNToastSystem>(prefabDefs().toastSystem, true);
    if (toastSystem) {
        SetupToastSystem();
    }
    CreateResultsScreen();
    InitializeResultsScreen();
    CreateSettingsMenu();
    SetUpSettingsMenu();
    CreateBasicVictoryUI();
    InitializeBasicVictoryAnimation();
    CreateExperienceAnimationUI();
    InitializeExperienceAnimation();
    CreateHintTextBanner();
    InitializeHintTextBanner();
    PrecacheProgressionUI();
    // With no badge template, badgePrefab stays empty.
    if (const auto badge = prefabDefs().badgePath.LoadFromResources<Template<KRTBadge>>()) {
        badgePrefab = *badge;
    }
    // The indicator is a field of the manager, not a piece made by CreatePiece, and is used here
    // without a test, so it must be set. It asks for its own showing and hiding through this
    // delegate.
    loadingIndicator->setVisibilityDelegate = Bind(this, &WBNStandardUIManager::SetLoadingIndicatorVisibility);
}

// The toast system and the playfield button get their updates from here. The button is tested each
// time because it is created by a separate call, possibly long after the first update.
void WBNStandardUIManager::DoUpdate(KRTTimeVals argTimeVals) {
    KRTUIManager::DoUpdate(argTimeVals);
    UpdateProgressionUI(argTimeVals);
    if (toastSystem) {
        toastSystem->DoUpdate(argTimeVals);
    }
    if (weeklyEventsPlayfieldButton) {
        weeklyEventsPlayfieldButton->DoUpdate(argTimeVals);
    }
}

// An empty result is a normal outcome and means that no template was found. InitPiece accepts it,
// so the creation steps need no test of their own.
template <typename Piece>
Ref<Piece> WBNStandardUIManager::CreatePiece(const KRTStringBackedAsset& argPath, bool argActive,
                                             std::optional<int> argSiblingIndex) {
    const auto found = argPath.LoadFromResources<Template<Piece>>();
    if (!found) {
        return nullptr;
    }
    const Ref<Piece> piece = found->Instantiate(uiRoot);
    // Piece may be a bare interface, as with the experience animation, which is held as
    // KRTIMultiLayoutUI. The scene object is therefore reached through Component.
    SceneObject& object = piece.template As<Component>()->sceneObject();
    // This tests whether an index was given, not its value, so index 0 would count as a real
    // position.
    if (argSiblingIndex) {
        object.transform().SetSiblingIndex(*argSiblingIndex);
    }
    object.SetActive(argActive);
    return piece;
}

void WBNStandardUIManager::InitPiece(const Ref<KRTIMultiLayoutUI>& argPiece) {
    if (argPiece) {
        argPiece->Init(currentLayout(), supportedLayouts());
    }
}

// Only a piece that also implements KRTIPersistentUI joins the persistent views. SetHUDVisible
// later takes the toolbar and the header out of that list and puts them back.
void WBNStandardUIManager::SetUpPersistentPiece(const Ref<KRTIMultiLayoutUI>& argPiece) {
    InitPiece(argPiece);
    if (const auto persistent = argPiece.As<KRTIPersistentUI>()) {
        AddPersistentView(persistent);
    }
}

void WBNStandardUIManager::CreateToolbar() {
    toolbar = CreatePiece<WBNToolbarController>(prefabDefs().defaultToolbarPath, true, TOOLBAR_SIBLING_INDEX);
}

void WBNStandardUIManager::SetUpToolbar() {
    SetUpPersistentPiece(toolbar);
}

void WBNStandardUIManager::CreateHeader() {
    header = CreatePiece<WBNHeaderController>(prefabDefs().headerPath, true, HEADER_SIBLING_INDEX);
}

void WBNStandardUIManager::SetUpHeader() {
    SetUpPersistentPiece(header);
}

// Starts inactive and does not become a persistent view, unlike the toolbar and the header.
void WBNStandardUIManager::CreatePlayMenu() {
    playMenu = CreatePiece<WBNPlayMenuController>(prefabDefs().defaultPlayMenuPath, false);
}

void WBNStandardUIManager::SetUpPlayMenu() {
    InitPiece(playMenu);
}

// One instance is made up front and reused for each showing, which is why ShowResultsScreen goes
// through ShowKeptView.
void WBNStandardUIManager::CreateResultsScreen() {
    resultsScreen = CreatePiece<WBNResultsController>(prefabDefs().resultsScreenPath, false);
}

void WBNStandardUIManager::InitializeResultsScreen() {
    InitPiece(resultsScreen);
}

void WBNStandardUIManager::CreateBasicVictoryUI() {
    youWinAnimUI = CreatePiece<WBNVictoryAnimation>(prefabDefs().youWinVictoryAnim, false);
}

void WBNStandardUIManager::InitializeBasicVictoryAnimation() {
    InitPiece(youWinAnimUI);
}

void WBNStandardUIManager::CreateExperienceAnimationUI() {
    experienceAnimationUI = CreatePiece<KRTIMultiLayoutUI>(prefabDefs().experienceVictoryAnim, false);
}

void WBNStandardUIManager::InitializeExperienceAnimation() {
    InitPiece(experienceAnimationUI);
}

void WBNStandardUIManager::CreateHintTextBanner() {
    hintBanner = CreatePiece<WBNHintsBannerController>(prefabDefs().hintBannerPath, false);
}

void WBNStandardUIManager::InitializeHintTextBanner() {
    InitPiece(hintBanner);
}

void WBNStandardUIManager::HandlePushedView(const View& argView) {
    KRTUIManager::HandlePushedView(argView);
    CheckIfNeedToShowBannerAd(argView);
    if (!WillAnyViewBeShowing()) {
        HandleFirstViewPushed();
    }
}

void WBNStandardUIManager::HandleViewPushAnimationStarted(bool argPlayDefaultSound) {
    if (argPlayDefaultSound) {
        WBNAudioHooks::Play(&WBNAudioHooks::windowInSound);
    }
}

// The banner is decided by the view that is now on top, not by the one leaving. That view may be
// empty, which counts as having no displayer, so the banner goes away.
void WBNStandardUIManager::HandleViewThatWillBeDismissed(const View& argView) {
    KRTUIManager::HandleViewThatWillBeDismissed(argView);
    CheckIfNeedToShowBannerAd(GetTopDisplayedView());
}

void WBNStandardUIManager::HandleViewPopAnimationStarted(bool argPlayDefaultSound) {
    if (argPlayDefaultSound) {
        WBNAudioHooks::Play(&WBNAudioHooks::windowOutSound);
    }
}

void WBNStandardUIManager::HandlePoppedView(const View& argView) {
    KRTUIManager::HandlePoppedView(argView);
    if (!WillAnyViewBeShowing()) {
        onLastViewPopped.Trigger();
    }
}

// The last item is taken as the view on top. An empty list leaves the banner as it is.
void WBNStandardUIManager::UpdateDisplayedUILayout(const std::vector<View>& argUIItems,
                                                   const KRTLayout& argCurrLayout) {
    KRTUIManager::UpdateDisplayedUILayout(argUIItems, argCurrLayout);
    if (!argUIItems.empty()) {
        CheckIfNeedToShowBannerAd(argUIItems.back());
    }
}

void WBNStandardUIManager::CheckIfNeedToShowBannerAd() {
    if (IsViewDisplayed()) {
        CheckIfNeedToShowBannerAd(GetTopDisplayedView());
    }
}

// Without an ad manager, or on a platform the game excludes, nothing is touched, not even a
// displayer. Otherwise the banner shows only if ads are enabled and the view has a displayer that
// wants it. In the remaining cases the ad is dismissed, and a displayer, if there is one, is told
// to hide its part.
void WBNStandardUIManager::CheckIfNeedToShowBannerAd(const View& argView) {
    const auto ads = KRTAdManager::instance();
    if (!ads || !DoesGameSupportBannerAdsForDevicePlatform()) {
        return;
    }
    const auto displayer = BannerAdDisplayerFor(argView);
    if (ads->AreAdsEnabled() && displayer && displayer->ShouldShowBannerAd()) {
        ads->ShowBannerAd(displayer->GetBannerAdPosition());
        displayer->ShowBannerAd(ads->internalBannerAdDefinition());
        return;
    }
    ads->DismissBannerAd();
    if (displayer) {
        displayer->HideBannerAd();
    }
}

Ref<KRTIBannerAdDisplayer> WBNStandardUIManager::BannerAdDisplayerFor(const View& argView) const {
    return argView.As<KRTIBannerAdDisplayer>();
}

// Answers only what the topmost UI wants. Whether ads are enabled or supported on the platform
// does not enter into it.
bool WBNStandardUIManager::ShouldBannerAdBeShowing() const {
    const auto displayer = GetTopmostUI().As<KRTIBannerAdDisplayer>();
    return displayer && displayer->ShouldShowBannerAd();
}

// A toast waits for an empty view stack, for the loading screen to go and for any ad to end. Once
// it is up, only an ad keeps it from being dismissed.
bool WBNStandardUIManager::CanDisplayToast() {
    return !IsViewDisplayed() && !WBNLoadingScreenController::isLoadingScreenVisible() && !IsAdShowing();
}

bool WBNStandardUIManager::PerUpdateCanDismissToast() {
    return !IsAdShowing();
}

void WBNStandardUIManager::DequeueNextToast() {
    if (toastSystem) {
        toastSystem->DequeueNextToast();
    }
}

// Without a results screen the callback does not run, so a caller that waits for it must check the
// returned reference.
Ref<WBNResultsController> WBNStandardUIManager::ShowResultsScreen(Action argOnTweenInComplete) {
    if (resultsScreen) {
        ShowKeptView(resultsScreen, std::move(argOnTweenInComplete));
    }
    return resultsScreen;
}

// A view that still has an index in the stack but no longer counts as displayed is on its way out.
// Only that case is cut short; a view that is absent or fully displayed goes straight to ShowView.
void WBNStandardUIManager::ShowKeptView(const View& argView, Action argOnShown) {
    // The stack ignores a view that is still on its way out, which would leave nothing on the screen and never call
    // back.
    if (GetDisplayedViewIndex(argView) >= 0 && !IsViewDisplayed(argView)) {
        DismissViewImmediately(argView, false);
    }
    ShowView(argView, nullptr, std::move(argOnShown));
}

void WBNStandardUIManager::DismissResultsScreen(Action argOnDismiss) {
    if (resultsScreen) {
        DismissView(resultsScreen, nullptr, std::move(argOnDismiss), true, true);
    }
}

// The toolbar comes first because the stats depend on its new state: they are hidden only if it
// has really flipped to hidden. The flag set with them tells SetHeaderVisible to bring them back
// later.
void WBNStandardUIManager::SetHUDVisible(bool argVisible) {
    if (toolbar) {
        SetToolbarVisible(argVisible);
        // In landscape the header's stats go with the toolbar.
        if (header && toolbar->IsToolbarShowing() == argVisible && !argVisible &&
            currentLayout().orientation == LayoutOrientations::Landscape) {
            header->SetStatsContainerVisiblity(argVisible, true);
            statsHiddenWithToolbar = true;
        }
    }
    if (header) {
        SetHeaderVisible(argVisible);
    }
    // ToggleToolbar also tells the button about the toolbar, but it is not reached when the
    // toolbar is absent or already in the wanted state. The direct calls here cover those cases.
    if (weeklyEventsPlayfieldButton && WBNWeeklyEventsManager::instance()->ShouldShowPlayfieldButton()) {
        weeklyEventsPlayfieldButton->SetButtonVisible(argVisible);
        weeklyEventsPlayfieldButton->OnToolbarToggled(argVisible);
    }
}

// This is not one of the steps of DoFirstUpdate, so the game has to call it. Each call makes a new
// button and overwrites the field, so one call is enough.
void WBNStandardUIManager::CreateWeeklyEventsPlayfieldButton() {
    if (!WBNWeeklyEventsManager::IsFeatureAvailable()) {
        return;
    }
    weeklyEventsPlayfieldButton = CreatePiece<WBNWeeklyEventsPlayfieldButtonController>(
        prefabDefs().weeklyEventPlayfieldButtonPath, true, PLAYFIELD_BUTTON_SIBLING_INDEX);
    SetUpPersistentPiece(weeklyEventsPlayfieldButton);
}

// The toolbar must exist; SetHUDVisible checks that. The early return matters because
// ToggleToolbar flips the state whatever it is, so a repeated request would undo the first.
void WBNStandardUIManager::SetToolbarVisible(bool argVisible) {
    if (toolbar->IsToolbarShowing() == argVisible) {
        return;
    }
    // Runs once the toolbar has slid out. Deactivating it earlier would cut the slide off.
    const Action putAway = Bind(this, [this] {
        std::erase(persistentViews, toolbar);
        if (toolbar) {
            toolbar->sceneObject().SetActive(false);
        }
    });
    ToggleToolbar(argVisible ? Action() : putAway);
    // Activation follows the toggle, so if a pending put-away runs during that call, its effect is
    // overridden here.
    if (argVisible) {
        toolbar->sceneObject().SetActive(true);
        AddPersistentView(toolbar);
    }
}

// The header must exist; SetHUDVisible checks that. The request is passed on even if the header is
// already in the wanted state.
void WBNStandardUIManager::SetHeaderVisible(bool argVisible) {
    const Action putAway = Bind(this, [this] {
        std::erase(persistentViews, header);
        if (header) {
            header->sceneObject().SetActive(false);
        }
    });
    // The stats that went with the toolbar come back once the header is in place, as they slide from where it is.
    const Action bringBackStats = Bind(this, [this] {
        // The exchange clears the flag, so the stats return once per hiding: hiding in landscape
        // sets it, the next showing consumes it, and another showing leaves the stats alone.
        // Orientation is not asked again, so they return even if the device has been turned
        // meanwhile.
        if (header && std::exchange(statsHiddenWithToolbar, false)) {
            header->SetStatsContainerVisiblity(true, true);
        }
    });
    // This completes a hiding that is under way, so the header is switched on only afterwards.
    header->SetVisibility(argVisible, true, argVisible ? bringBackStats : putAway);
    if (argVisible) {
        header->sceneObject().SetActive(true);
        AddPersistentView(header);
    }
}

void WBNStandardUIManager::SetHeaderButtonsInteractable(bool argAllow) {
    if (header) {
        header->SetAllButtonsInteractable(argAllow);
    }
}

void WBNStandardUIManager::SetToolbarButtonsInteractable(bool argAllow) {
    if (toolbar) {
        toolbar->SetAllButtonsInteractable(argAllow);
    }
}

void WBNStandardUIManager::SetToolbarButtonInteractable(WBNToolbarButtonSlot argButtonSlot, bool argAllow) {
    if (toolbar) {
        toolbar->SetButtonInteractable(argButtonSlot, argAllow);
    }
}

// Goes through the virtual setters, so a game's override of either one takes effect here too.
void WBNStandardUIManager::SetHUDButtonsInteractable(bool argAllow) {
    SetHeaderButtonsInteractable(argAllow);
    SetToolbarButtonsInteractable(argAllow);
    if (weeklyEventsPlayfieldButton) {
        weeklyEventsPlayfieldButton->SetButtonInteractable(argAllow);
    }
}

// With a toolbar top of 120 and a button that adds 40, the result is 160. Without a toolbar the
// sum starts at 0, and the button's part still counts.
float WBNStandardUIManager::GetToolbarTop() {
    float top = toolbar ? toolbar->GetTopPosition() : 0;
    if (WBNWeeklyEventsManager::IsFeatureAvailable() && weeklyEventsPlayfieldButton &&
        WBNWeeklyEventsManager::instance()->ShouldShowPlayfieldButton()) {
        top += weeklyEventsPlayfieldButton->GetHeightAboveToolbar();
    }
    return top;
}

// Only slides the toolbar. Unlike SetToolbarVisible, it leaves the object active and among the
// persistent views.
void WBNStandardUIManager::SetToolbarShowing(bool argShow, Action argOnComplete) {
    if (toolbar && toolbar->IsToolbarShowing() != argShow) {
        ToggleToolbar(std::move(argOnComplete));
    }
}

void WBNStandardUIManager::ToggleToolbar(Action argOnCompleted) {
    if (toolbar) {
        toolbar->ToggleToolbar(std::move(argOnCompleted));
    } else if (argOnCompleted) {
        // Nothing slides, so a caller that waits for the slide goes on at once.
        argOnCompleted();
    }
    // The state is read after the toggle, so the button hears the new one. Without a toolbar it
    // hears false.
    if (weeklyEventsPlayfieldButton) {
        weeklyEventsPlayfieldButton->OnToolbarToggled(toolbar && toolbar->IsToolbarShowing());
    }
}

bool WBNStandardUIManager::IsScreenPointBlockedByUI(Vector2 argScreenPoint) {
    return (toolbar && toolbar->BlocksScreenPoint(argScreenPoint, *uiCamera)) ||
           (header && header->BlocksScreenPoint(argScreenPoint, *uiCamera));
}

// Starts an operation but does not show the view itself: the indicator does that through its
// delegate. Keep the returned id, as DismissLoadingIndicator needs it to end this operation.
unsigned WBNStandardUIManager::ShowLoadingIndicator(Action argOnCancel, float argVisualDelay, bool argAllowCancel) {
    return loadingIndicator->StartLoading(std::move(argOnCancel), argVisualDelay, argAllowCancel);
}

void WBNStandardUIManager::DismissLoadingIndicator(unsigned argLoadingOperationID) {
    loadingIndicator->StopLoading(argLoadingOperationID);
}

// Called by the indicator through the delegate set in DoFirstUpdate. Calling it directly changes
// the view without starting or stopping an operation.
void WBNStandardUIManager::SetLoadingIndicatorVisibility(bool argVisible) {
    if (argVisible) {
        ShowView(loadingIndicator);
    } else {
        DismissView(loadingIndicator);
    }
}
