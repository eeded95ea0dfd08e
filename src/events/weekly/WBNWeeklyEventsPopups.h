#pragma once

#include <string>

#include "core/Prelude.h"

class WBNMessageBoxController;
class WBNWeeklyEventsPopupController;

/// The popups of the weekly events. They need the events' manager and the standard UI manager.
namespace WBNWeeklyEventsPopups {

/// A new hub, not shown.
Ref<WBNWeeklyEventsPopupController> CreateWeeklyEventsPopup();
/// The hub for the week's event, or the coming-soon box while a new player waits for the first.
void ShowWeeklyEventsPopup();
void ShowWeeklyEventsBadgeScreen();
/// The hub after a won deal, which the manager has counted already.
Ref<WBNWeeklyEventsPopupController> ShowWeeklyEventsGameWonPopup(Action argOnShown, Action argOnCloseButtonClicked);
void DismissWeeklyEventsPopup();
/// Its play button deals the week's next game, unless one is being played.
void ShowWeeklyEventsNewEventPrompt();

/// Shows a new player when the first event begins.
Ref<WBNMessageBoxController> CreateWeeklyEventsComingSoonPopUp();
Ref<WBNMessageBoxController> ShowWeeklyEventDealObjectiveFailedPopup();
/// Offers an undo or a new try, once the objective is out of reach.
void ShowWeeklyEventSoftFailPopup();
/// The caller shows it.
Ref<WBNMessageBoxController> CreateWeeklyEventSoftFailPopup(const std::string& argAnalyticsPopupName);

}  // namespace WBNWeeklyEventsPopups
