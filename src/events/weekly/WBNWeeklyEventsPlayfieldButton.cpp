/*
 * Runs the button over the play area that shows the current or coming event's badge and opens the
 * weekly-events popup. The controller passes each change on to all layouts, and each layout places
 * its own button, by handedness sideways and by the toolbar in height. Init places the layouts,
 * connects the press, fills the badge, listens to the promotion tray and sets the visibility last.
 * After that, updates refresh the timer text, while toolbar, tray and handedness changes arrive as
 * separate calls.
 */
#include "events/weekly/WBNWeeklyEventsPlayfieldButton.h"

#include "ads/crosspromo/WBNCrossPromoTrayController.h"
#include "events/weekly/WBNEventBadgeWidget.h"
#include "events/weekly/WBNWeeklyEventsAnalyticsEvents.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "events/weekly/WBNWeeklyEventsPopupController.h"
#include "events/weekly/WBNWeeklyEventsPopups.h"
#include "metaui/app/WBNStandardAppManager.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "metaui/toolbar/WBNToolbarController.h"
#include "services/analytics/KRTAnalyticsManager.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/KRTButton.h"

REGISTER_COMPONENT(WBNWeeklyEventsPlayfieldButtonElements);
REGISTER_COMPONENT(WBNWeeklyEventsPlayfieldButtonController);

namespace {

using Elements = WBNWeeklyEventsPlayfieldButtonElements;
using Controller = WBNWeeklyEventsPlayfieldButtonController;
using Manager = WBNWeeklyEventsManager;

// The feature test comes first, so the manager instance isn't asked here when the feature is off.
bool IsAllowed() {
    return Manager::IsFeatureAvailable() && Manager::instance()->ShouldShowPlayfieldButton();
}

}  // namespace

void Elements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("buttonRoot", buttonRoot);
    argField("groupContainer", groupContainer);
    argField("heightReference", heightReference);
    argField("leftButtonContainer", leftButtonContainer);
    argField("rightButtonContainer", rightButtonContainer);
    argField("badgeWidget", badgeWidget);
    argField("playfieldButton", playfieldButton);
    argField("matchToolBarOnLandscape", matchToolBarOnLandscape);
}

// Places the button without animation. Just portrait takes its height from the toolbar here; the
// side is chosen in both orientations.
void Elements::UpdateLayout() {
    if (isPortrait()) {
        const auto ui = WBNStandardUIManager::wbnInstance();
        groupContainer->setAnchoredPosition(
            {0, GetTargetPortraitHeight(ui && ui->toolbar && ui->toolbar->IsToolbarShowing())});
    }
    const auto app = WBNStandardAppManager::wbnInstance();
    // A right-handed player gets the left container, and so does a game without an app manager.
    currentButtonContainer = !app || app->IsRightHandedMode() ? leftButtonContainer : rightButtonContainer;
    buttonRoot->SetParent(currentButtonContainer, false);
    buttonRoot->setAnchoredPosition({0, 0});
}

void Elements::SetOnEventButtonPressedCallback(const Action& argAction) {
    // Adds to the press without clearing, so each call adds another action; Init makes one call
    // per layout.
    playfieldButton->onClick += argAction;
}

void Elements::UpdateEventBadge(const WBNWeeklyEventDefinition* argDefinition) {
    badgeWidget->SetEvent(argDefinition);
    const Manager& manager = *Manager::instance();
    // With 7 deals in the event, the button may show at 6 completed and hides at 7.
    SetButtonVisible(manager.dealsCompleted < manager.dealsInCurrentEvent);
}

void Elements::SetBadgeTimerText(const std::string& argText) {
    badgeWidget->SetTimerText(argText);
    // The end of the event is recognised by its text: the container hides when the manager's
    // string equals this localized one, so the two must keep using the same key.
    badgeWidget->DisplayTimerContainer(argText != LocStringExtentions::Get(LocKey::WBN_EVENT_TIMER_OUT_OF_TIME));
}

void Elements::SetButtonVisible(bool argVisible) {
    // IsAllowed has a veto: a caller can hide the button at will but can't show it against the
    // manager.
    buttonRoot->sceneObject().SetActive(argVisible && IsAllowed());
}

void Elements::SetButtonInteractable(bool argInteractable) {
    playfieldButton->setInteractable(argInteractable);
}

void Elements::OnToolbarToggled(bool argIsToolbarShowing) {
    if (isPortrait() || matchToolBarOnLandscape) {
        AnimateToolbarToggled(argIsToolbarShowing);
    }
}

void Elements::AnimateToolbarToggled(bool argIsToolbarShowing) {
    // A tween still running would pull the same container towards the old height, so it is removed
    // before the next one starts.
    if (const auto running = std::exchange(toggleAnimation, nullptr)) {
        running->Remove(false, false);
    }
    // Starts from where the container stands now, so a toggle halfway through a move turns round
    // without a jump.
    toggleAnimation = KRTAnchoredPositionTweener::GetPooledTween(
        groupContainer->anchoredPosition(), {0, GetTargetPortraitHeight(argIsToolbarShowing)}, groupContainer,
        {TOGGLE_DURATION, 0, TweenEasing::IOSEaseInOut, Bind(this, [this] { toggleAnimation = nullptr; })});
    toggleAnimation->Start();
}

float Elements::GetTargetPortraitHeight(bool argIsToolbarShowing) const {
    // Without a toolbar there is nothing to stand on.
    const auto ui = WBNStandardUIManager::wbnInstance();
    if (!argIsToolbarShowing || !ui || !ui->toolbar) {
        return 0;
    }
    // The bottom safe-area offset is taken off the toolbar's top: a top at 200 with an offset of
    // 34 gives 166.
    return ui->toolbar->GetTopPositionForLayout(KRTUIManager::currentLayout()) - KRTUIManager::safeAreaBottomOffset();
}

float Elements::GetHeightAboveToolbar() const {
    // The rect's height leaves the scale out, so it is multiplied in: 100 at a scale of 0.8 counts
    // as 80. Landscape reports 0.
    return isPortrait() ? heightReference->rect().height * heightReference->localScale().y : 0;
}

RectTransform& Elements::GetBadgeWidgetRectTransform() const {
    return badgeWidget->rectTransform();
}

bool Elements::isShowing() const {
    // Tests the whole hierarchy, so a button whose parent is hidden doesn't count as showing even
    // if its own flag is on.
    return buttonRoot->sceneObject().activeInHierarchy();
}

void Controller::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([this](Elements& argLayout) {
        argLayout.Init();
        argLayout.SetOnEventButtonPressedCallback(Bind(this, &Controller::OnEventButtonPressed));
    });
    UpdateEventBadge();
    const auto ui = WBNStandardUIManager::wbnInstance();
    if (const auto tray = ui ? ui->GetCrossPromoTray() : nullptr) {
        tray->onCrossPromoTrayToggled += Bind(this, &Controller::HandleToolbarCrossPromoTrayToggled);
    }
    // Comes after UpdateEventBadge, which sets the visibility by the deal count; this later call
    // is the one that stands when Init ends.
    SetButtonVisible(Manager::instance()->ShouldShowPlayfieldButton());
}

void Controller::DoUpdate(KRTTimeVals argTimeVals) {
    KRTMultiLayoutUI::DoUpdate(argTimeVals);
    UpdateBadgeTimerText();
}

// Runs on each update and also straight after a badge change, so a new badge doesn't wait for the
// next update to get its time.
void Controller::UpdateBadgeTimerText() {
    ForEachLayout(&Elements::SetBadgeTimerText, Manager::instance()->GetTimeLeftString(false));
}

void Controller::UpdateEventBadge() {
    ForEachLayout(&Elements::UpdateEventBadge, Manager::instance()->GetCurrentOrComingSoonEventDefinition());
    UpdateBadgeTimerText();
}

void Controller::OnEventButtonPressed() {
    // A press while the popup is already displayed would open it a second time and log another
    // press.
    if (KRTUIManager::instance()->IsViewTypeDisplayed(typeid(WBNWeeklyEventsPopupController))) {
        return;
    }
    WBNWeeklyEventsPopups::ShowWeeklyEventsPopup();
    KRTAnalyticsManager::Log<WBNWeeklyEventsAnalyticsEvents::WBNWeeklyEventsPlayfieldButtonPressed>();
}

void Controller::SetButtonVisible(bool argVisible) {
    ForEachLayout(&Elements::SetButtonVisible, argVisible);
}

void Controller::SetButtonInteractable(bool argInteractable) {
    ForEachLayout(&Elements::SetButtonInteractable, argInteractable);
}

void Controller::OnToolbarToggled(bool argIsToolbarShowing) {
    ForEachLayout(&Elements::OnToolbarToggled, argIsToolbarShowing);
}

// The flag is used directly as the visibility: true brings the button back and false hides it,
// subject to IsAllowed.
void Controller::HandleToolbarCrossPromoTrayToggled(bool argTrayWasOpen) {
    ForEachLayout(&Elements::OnToolbarCrossPromoTrayToggled, argTrayWasOpen);
}

// The argument isn't needed, because UpdateLayout reads the handedness from the app manager
// itself.
void Controller::HandleHandednessChanged(KRTHandedness) {
    ForEachLayout(&Elements::UpdateLayout);
}

float Controller::GetHeightAboveToolbar() const {
    const auto displayed = currentlyDisplayedElement();
    return displayed ? displayed->GetHeightAboveToolbar() : 0;
}
