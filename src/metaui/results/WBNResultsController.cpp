/*
 * Runs the results screen over all its layouts and fits it around the promotion tray. Texts, table
 * data and icons are passed to every layout, so a change of layout finds them filled in, while the
 * button actions are stored once here and shared. Init chooses the prefabs, then wires up the
 * layouts. After that the view callbacks go in pairs: showing adds the frame rate blocker and
 * attaches the tray, and dismissal detaches the tray and then removes the blocker.
 */
#include "metaui/results/WBNResultsController.h"

#include "ads/crosspromo/WBNCrossPromoManager.h"
#include "ads/crosspromo/WBNCrossPromoResultScreenTray.h"
#include "core/app/KRTAppManager.h"
#include "core/screen/KRTScreen.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "platform/host/Screen.h"
#include "ui/widgets/KRTButton.h"

REGISTER_COMPONENT(WBNResultsController);

void WBNResultsController::Fields(FieldVisitor& argField) {
    KRTDimmableMultiLayoutUI::Fields(argField);
    argField("alternatePrefabsForCrossPromoTraySupport", alternatePrefabsForCrossPromoTraySupport);
}

void WBNResultsController::OnDestroy() {
    // Covers a screen that is destroyed without having been dismissed. The app manager may be gone
    // by this time, hence the test.
    if (const auto app = KRTAppManager::instance()) {
        app->frameRateLimiter().RemoveFrameRateLimiterBlocker(
            Bind(this, &WBNResultsController::ResultsFrameRateBlocker));
    }
    KRTDimmableMultiLayoutUI::OnDestroy();
}

Ref<WBNCrossPromoResultScreenTray> WBNResultsController::resultsScreenCrossPromoTray() {
    const auto manager = WBNStandardUIManager::wbnInstance();
    return manager ? manager->resultsScreenCrossPromoTray : nullptr;
}

void WBNResultsController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    // The prefab list is settled before the base Init, so that the base works from the swapped
    // list; the layouts are touched only after it.
    usingAlternatePrefabs = false;
    if (ShouldUseAlternateResultsForCrossPromoTray()) {
        UseAlternatePrefabs();
    }
    KRTDimmableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([this](WBNResultsElements& argLayout) {
        argLayout.Init();
        // The buttons of every layout lead to the same two methods, so a press runs the same
        // stored action whichever layout is on display.
        argLayout.GetButtonOne()->onClick += Bind(this, &WBNResultsController::OnButtonOnePressed);
        argLayout.GetButtonTwo()->onClick += Bind(this, &WBNResultsController::OnButtonTwoPressed);
    });
    currentlyDisplayedElement()->PositionLeaderboardButton();
}

void WBNResultsController::UseAlternatePrefabs() {
    std::vector<Template<>>& prefabs = layoutPrefabList();
    for (const Template<WBNResultsElements>& alternate : alternatePrefabsForCrossPromoTraySupport) {
        const KRTLayout& wanted = alternate->layoutType();
        // The loop variable is a reference into the base's own list, so the assignment below
        // really swaps the prefab. Only device and orientation are compared, and the search goes
        // on after a match: all matching prefabs are replaced, an alternate that matches none is
        // ignored, and of two alternates for the same pair the later one wins.
        for (Template<>& prefab : prefabs) {
            const auto element = prefab->GetComponent<KRTIMultiLayoutElement>();
            if (element && element->layoutType().device == wanted.device &&
                element->layoutType().orientation == wanted.orientation) {
                prefab = alternate;
                usingAlternatePrefabs = true;
            }
        }
    }
}

bool WBNResultsController::ShouldUseAlternateResultsForCrossPromoTray() const {
    const auto promotions = WBNCrossPromoManager::instance();
    const auto tray = resultsScreenCrossPromoTray();
    // The pointers are tested ahead of the calls made through them. The aspect ratio matters for
    // phones alone: there 1.6 rules the alternates out and 2.0 lets them in, while other devices
    // skip the test.
    return promotions && promotions->useAlternateResultScreenUIForCrossPromoTray &&
           !alternatePrefabsForCrossPromoTraySupport.empty() && tray && tray->IsResultScreenTrayReady() &&
           (KRTUIManager::currentLayout().device != LayoutDevices::Phone ||
            KRTUtil::GetScreenAspectRatio() >= GAME_RESULTS_TRAY_SMALL_PHONE_CUTOFF);
}

bool WBNResultsController::CurrentLayoutSupportsCrossPromoTray(const KRTLayout& argLayout) const {
    if (argLayout.device == LayoutDevices::Tablet) {
        return true;
    }
    // On a phone that is not in portrait, the tray fits only if Init really swapped in an
    // alternate prefab.
    if (argLayout.orientation != LayoutOrientations::Portrait) {
        return usingAlternatePrefabs;
    }
    // The casts matter because whole-number division would turn 1920 by 1080 into 1. As floats it
    // is about 1.78, which passes the cutoff of 1.75, while 1280 by 800 gives 1.6 and fails.
    return static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()) >=
           GAME_RESULTS_TRAY_SMALL_PHONE_CUTOFF;
}

void WBNResultsController::LiftContentsForTray(WBNCrossPromoResultScreenTray& argTray) {
    // Half the tray's height becomes the new vertical position, so a height of 200 puts the
    // contents at 100. The position is set and not added to, so repeated calls do not push the
    // contents ever higher.
    currentlyDisplayedElement()->AdjustResultsScreenPositionForCrossPromoTray(argTray.GetResultsTrayHeight(true) *
                                                                              0.5f);
}

void WBNResultsController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTDimmableMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    // Only the displayed layout is positioned, so this is repeated each time another one takes
    // over.
    currentlyDisplayedElement()->PositionLeaderboardButton();
    const auto tray = resultsScreenCrossPromoTray();
    // While the screen is inactive the tray is left alone; ViewWillBeShown attaches it and lifts
    // the contents when the screen comes up.
    if (!tray || !tray->IsResultScreenTrayReady() || !sceneObject().activeInHierarchy()) {
        return;
    }
    const bool supported = CurrentLayoutSupportsCrossPromoTray(argCurrentLayout);
    if (supported) {
        tray->HandleTrayLayoutChanged();
        tray->UpdateTrayOpenedPosition(false);
        LiftContentsForTray(*tray);
    }
    // Runs for both outcomes, so a turn to a layout without room passes false here, and a turn
    // back shows the tray after it has been repositioned above.
    tray->UpdateCrossPromoTrayVisibility(supported);
}

void WBNResultsController::ViewWillBeShown() {
    // The blocker answers true whenever it is asked, so its effect lasts exactly as long as it is
    // registered. Removal must name the same object and method.
    KRTAppManager::instance()->frameRateLimiter().AddFrameRateLimiterBlocker(
        Bind(this, &WBNResultsController::ResultsFrameRateBlocker));
    const auto tray = resultsScreenCrossPromoTray();
    if (tray && tray->IsResultScreenTrayReady()) {
        // Attached even when the present layout has no room, so that HandleLayoutChanged can
        // reveal the tray after a later turn. The contents are lifted only if it fits now.
        tray->AttachCrossPromoTray();
        if (CurrentLayoutSupportsCrossPromoTray(KRTUIManager::currentLayout())) {
            LiftContentsForTray(*tray);
        }
    }
}

void WBNResultsController::ViewWasShown() {
    SetNextDealButtonFlashing(true);
    const auto tray = resultsScreenCrossPromoTray();
    if (tray && tray->IsResultScreenTrayReady() && CurrentLayoutSupportsCrossPromoTray(KRTUIManager::currentLayout())) {
        // The open position is brought up to date before the tray opens. The contents were already
        // lifted in ViewWillBeShown, so they do not jump at this point.
        tray->UpdateTrayOpenedPosition(false);
        tray->OpenCrossPromoTray();
    }
}

void WBNResultsController::ViewWillBeDismissed() {
    SetNextDealButtonFlashing(false);
    // Unlike attaching, detaching does not ask whether the tray is ready, so one that stopped
    // being ready while on screen is detached too.
    if (const auto tray = resultsScreenCrossPromoTray()) {
        tray->DetachCrossPromoTray();
    }
}

void WBNResultsController::ViewWasDismissed() {
    // Waits for the end of the dismissal, so the blocker also covers the time in which the screen
    // goes away.
    KRTAppManager::instance()->frameRateLimiter().RemoveFrameRateLimiterBlocker(
        Bind(this, &WBNResultsController::ResultsFrameRateBlocker));
}

bool WBNResultsController::HandleBackButtonPressed() {
    OnButtonOnePressed();
    return true;
}

void WBNResultsController::SetHeaderText(const std::string& argHeaderText) {
    ForEachLayout(&WBNResultsElements::SetHeaderText, argHeaderText);
}

void WBNResultsController::SetSubHeaderText(const std::string& argSubHeaderText, bool argNewHighScore) {
    ForEachLayout(&WBNResultsElements::SetSubHeaderText, argSubHeaderText, argNewHighScore);
}

void WBNResultsController::SetInfoText(const std::string& argInfoText) {
    ForEachLayout(&WBNResultsElements::SetInfoText, argInfoText);
}

void WBNResultsController::InsertTableEntries(const WBNResultsData& argData) {
    ForEachLayout(&WBNResultsElements::InsertTableEntries, argData);
}

void WBNResultsController::SetupButtonOne(const std::string& argButtonText, Action argOnPressed) {
    ForEachLayout(&WBNResultsElements::SetButtonOneText, argButtonText);
    // A later call replaces the action, and an empty one makes the button, and the back key with
    // it, do nothing.
    delOnButtonOnePressed = std::move(argOnPressed);
}

void WBNResultsController::SetupButtonTwo(const std::string& argButtonText, Action argOnPressed) {
    ForEachLayout(&WBNResultsElements::SetButtonTwoText, argButtonText);
    delOnButtonTwoPressed = std::move(argOnPressed);
}

void WBNResultsController::SetResultIcon(WBNResultIcons argIconToShow) {
    ForEachLayout(&WBNResultsElements::SetResultIcon, argIconToShow);
}

void WBNResultsController::SetNextDealButtonFlashing(bool argFlashing) {
    ForEachLayout(&WBNResultsElements::SetNextDealButtonFlashing, argFlashing);
}

void WBNResultsController::OnButtonOnePressed() {
    // The action is copied before it runs because it may itself call SetupButtonOne; without the
    // copy that would replace the callable in the middle of its own call.
    if (const Action action = delOnButtonOnePressed) {
        action();
    }
}

void WBNResultsController::OnButtonTwoPressed() {
    // Copied for the same reason as button one's action: it may set up the buttons again while it
    // runs.
    if (const Action action = delOnButtonTwoPressed) {
        action();
    }
}
