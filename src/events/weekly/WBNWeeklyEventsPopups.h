#pragma once

#include <string>

#include "core/Prelude.h"

class WBNMessageBoxController;

/// The message boxes of the weekly events. They need the events' manager and the standard UI manager.
namespace WBNWeeklyEventsPopups {

/// Shows a new player when the first event begins.
Ref<WBNMessageBoxController> CreateWeeklyEventsComingSoonPopUp();
Ref<WBNMessageBoxController> ShowWeeklyEventDealObjectiveFailedPopup();
/// Offers an undo or a new try, once the objective is out of reach.
void ShowWeeklyEventSoftFailPopup();
/// The caller shows it.
Ref<WBNMessageBoxController> CreateWeeklyEventSoftFailPopup(const std::string& argAnalyticsPopupName);

}  // namespace WBNWeeklyEventsPopups
