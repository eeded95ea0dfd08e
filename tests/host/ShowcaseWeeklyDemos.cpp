/*
 * Adds the two weekly event buttons, but only when the current weekly events manager is the
 * showcase's own; otherwise neither appears.
 */
#include "events/weekly/WBNWeeklyEventsPopups.h"
#include "host/ShowcaseUIManager.h"
#include "host/ShowcaseWeeklyEventsManager.h"

void ShowcaseUIManager::AddWeeklyDemos() {
    if (!WBNWeeklyEventsManager::instance().As<ShowcaseWeeklyEventsManager>()) {
        return;
    }
    AddDemo("Weekly", [] { WBNWeeklyEventsPopups::ShowWeeklyEventsPopup(); });
    AddDemo("Badges", [] { WBNWeeklyEventsPopups::ShowWeeklyEventsBadgeScreen(); });
}
