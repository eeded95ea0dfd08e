/*
 * Builds and shows the weekly events' views: the hub, the prompt for a new event and the message
 * boxes. Requests for the hub go through one helper, which turns to the coming-soon box while the
 * events are delayed; the path after a won deal skips that check. The buttons of the failure boxes
 * run a step of the manager and then log the click, and those boxes log their own showing before
 * they reach ShowView. No state is kept here: the manager is asked afresh on each call.
 */
#include "events/weekly/WBNWeeklyEventsPopups.h"

#include "events/weekly/WBNWeeklyEventsAnalyticsEvents.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "events/weekly/WBNWeeklyEventsNewEventPrompt.h"
#include "events/weekly/WBNWeeklyEventsPopupController.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "metaui/messagebox/WBNMessageBoxController.h"
#include "metaui/playmenu/WBNPlayMenuController.h"
#include "services/analytics/KRTAnalyticsManager.h"

namespace WBNWeeklyEventsPopups {

namespace {

namespace Events = WBNWeeklyEventsAnalyticsEvents;
using LocStringExtentions::Get;
using Manager = WBNWeeklyEventsManager;
using enum WBNMessageBoxButtonColor;

// Makes a button's handler from a pointer to a manager method. The popup name is captured as a
// copy, so the caller's string may go away. The option is copied as a bare pointer and must point
// at text that outlives the box, as the event constants do. The manager is looked up at the click,
// not when the box is built.
Action Choice(void (Manager::*argStep)(), const std::string& argPopupName, const char* argOption) {
    return [=] {
        (*Manager::instance().*argStep)();
        KRTAnalyticsManager::Log<Events::WBNWeeklyEventsPopupClicked>(argPopupName, argOption);
    };
}

// Asks the manager each time. The failed popup reads the same answer for its body text and its
// logged option, so nothing may change the manager between those reads, or label and text would
// disagree.
std::string RetryLabel() {
    return Get(Manager::instance()->WillNextDealEase() ? LocKey::WBN_NEW_DEAL : LocKey::WBN_RETRY);
}

// Returns null in two cases: the events are delayed, and the coming-soon box was shown instead, or
// the hub could not be created.
Ref<WBNWeeklyEventsPopupController> ShowHub(bool argOnBadges) {
    if (Manager::instance()->ShouldWeeklyEventsBeDelayed()) {
        CreateWeeklyEventsComingSoonPopUp();
        return nullptr;
    }
    const auto hub = CreateWeeklyEventsPopup();
    if (hub) {
        hub->SetupPlayMenuPopup();
        // The page is switched after the play menu setup and before ShowView, so the hub is handed
        // over already on its badges.
        if (argOnBadges) {
            hub->ToggleToBadgePage();
        }
        KRTUIManager::instance()->ShowView(hub);
    }
    return hub;
}

}  // namespace

Ref<WBNWeeklyEventsPopupController> CreateWeeklyEventsPopup() {
    const auto ui = WBNStandardUIManager::wbnInstance();
    return ui->InstantiateMultiLayoutUI<WBNWeeklyEventsPopupController>(ui->prefabDefs().weeklyEventsUIPath);
}

void ShowWeeklyEventsPopup() {
    ShowHub(false);
}

void ShowWeeklyEventsBadgeScreen() {
    ShowHub(true);
}

// The two callbacks take different ways: the close action goes to the hub, the shown action to
// ShowView. If no hub can be created, both are dropped without being run, so a caller waiting for
// either must check for null.
Ref<WBNWeeklyEventsPopupController> ShowWeeklyEventsGameWonPopup(Action argOnShown, Action argOnCloseButtonClicked) {
    const auto hub = CreateWeeklyEventsPopup();
    if (hub) {
        hub->SetupGameWonPopup(std::move(argOnCloseButtonClicked));
        KRTUIManager::instance()->ShowView(hub, nullptr, std::move(argOnShown));
    }
    return hub;
}

// Does nothing when no hub is showing.
void DismissWeeklyEventsPopup() {
    const auto ui = KRTUIManager::instance();
    if (const auto hub = ui->GetShowingUI<WBNWeeklyEventsPopupController>()) {
        ui->DismissView(hub);
    }
}

void ShowWeeklyEventsNewEventPrompt() {
    const auto ui = WBNStandardUIManager::wbnInstance();
    const auto prompt = ui->InstantiateMultiLayoutUI<WBNWeeklyEventsNewEventPromptController>(
        ui->prefabDefs().weeklyEventNewEventPromptPath);
    if (!prompt) {
        return;
    }
    prompt->SetOnPlayButtonPressed(Bind(prompt, [prompt] {
        Manager& manager = *Manager::instance();
        // With a deal in progress the button just closes the prompt, and the play menu stays as it
        // is.
        if (!manager.IsWeeklyEventsDealInProgress()) {
            if (const auto ui = WBNStandardUIManager::wbnInstance(); ui && ui->playMenu) {
                ui->DismissView(ui->playMenu);
            }
            // A completed event still closes the play menu, but deals nothing.
            if (!manager.eventCompleted()) {
                manager.DealWeeklyEventGame();
            }
        }
        KRTUIManager::instance()->DismissView(prompt);
    }));
    ui->ShowView(prompt);
}

// Shows the box as well as creating it, unlike CreateWeeklyEventSoftFailPopup.
Ref<WBNMessageBoxController> CreateWeeklyEventsComingSoonPopUp() {
    const DateTime start = Manager::instance()->delayedStartDate;
    // May be null when no event is defined for the start date. The box then opens without a badge
    // image and with an empty location.
    const auto* event = Manager::instance()->GetEventDefinitionByDate(start);
    const auto box = WBNStandardUIManager::wbnInstance()->CreateMessageBox();
    box->SetTitle(Get(LocKey::WBN_DEAL_OBJECTIVE_COMING_SOON_POPUP_HEADER))
        .SetButton2Active(false)
        .SetImage(event ? event->badgeTexture() : nullptr)
        .SetMainText(LocStringExtentions::Format(LocKey::WBN_DEAL_OBJECTIVE_COMING_SOON_POPUP_BODY,
                                                 event ? event->GetEventLocationName() : "", ToText(start, "M/d/yy")))
        .SetButton1(Get(LocKey::WBN_AWESOME), {}, Green);
    KRTUIManager::instance()->ShowView(box);
    return box;
}

Ref<WBNMessageBoxController> ShowWeeklyEventDealObjectiveFailedPopup() {
    const bool willEase = Manager::instance()->WillNextDealEase();
    const char* option =
        willEase ? Events::WEEKLY_EVENT_OBJECTIVE_FAILED_NEW_DEAL : Events::WEEKLY_EVENT_OBJECTIVE_FAILED_RETRY;
    const auto box = WBNStandardUIManager::wbnInstance()->CreateMessageBox();
    box->SetTitle(Get(LocKey::WBN_DEAL_OBJECTIVE_FAIL_POPUP_HEADER))
        .SetButton2Active(false)
        .SetImage("img_messagebox_cry")
        .SetMainText(
            Format("{0}\n{1} {2}", Manager::instance()->GetDealObjectiveText(),
                   Get(LocKey::WBN_DEAL_OBJECTIVE_FAIL_POPUP_BODY),
                   Get(willEase ? LocKey::WBN_DEAL_OBJECTIVE_DIFFERENT_DEAL : LocKey::WBN_DEAL_OBJECTIVE_TRY_AGAIN)))
        .SetButton1(RetryLabel(), Choice(&Manager::ReplayOrEaseDealObjective, Events::WEEKLY_EVENT_FAILED, option),
                    Green);
    KRTAnalyticsManager::Log<Events::WBNWeeklyEventsPopupShown>(Events::WEEKLY_EVENT_FAILED);
    KRTUIManager::instance()->ShowView(box);
    return box;
}

void ShowWeeklyEventSoftFailPopup() {
    // Creating the box has already logged it as shown, so it must not be logged again here.
    const auto box = CreateWeeklyEventSoftFailPopup(Events::WEEKLY_EVENT_TRY_AGAIN_NO_MOVES);
    WBNAudioHooks::Play(&WBNAudioHooks::windowInSound);
    KRTUIManager::instance()->ShowView(box);
}

// Logs the popup as shown although the caller still has to show it, so build one just before
// showing it. The green button's label follows WillNextDealEase, while its logged option is the
// same in both cases.
Ref<WBNMessageBoxController> CreateWeeklyEventSoftFailPopup(const std::string& argAnalyticsPopupName) {
    const auto box = WBNStandardUIManager::wbnInstance()->CreateMessageBox();
    box->SetTitle(Get(LocKey::WBN_DEAL_OBJECTIVE_OUT_OF_MOVES_POPUP_HEADER))
        .SetMainText(Manager::instance()->GetDealObjectiveSoftFailPopupBodyText())
        .SetImage("img_messagebox_replay_winning_deal")
        .SetButton1(Get(LocKey::WBN_GAME_OVER_NO),
                    Choice(&Manager::AttemptToUndoGame, argAnalyticsPopupName, Events::WEEKLY_EVENT_GO_BACK), Grey)
        .SetButton2(
            RetryLabel(),
            Choice(&Manager::ReplayOrEaseDealObjective, argAnalyticsPopupName, Events::WEEKLY_EVENT_OBJECTIVE_RETRY),
            Green);
    KRTAnalyticsManager::Log<Events::WBNWeeklyEventsPopupShown>(argAnalyticsPopupName);
    return box;
}

}  // namespace WBNWeeklyEventsPopups
