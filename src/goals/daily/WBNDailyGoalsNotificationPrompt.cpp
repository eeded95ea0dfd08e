/*
 * Asks the player in a message box whether to turn on reminders, and limits how often it does so.
 * AttemptToShow tests the conditions and hands over to Show, which puts up the box and records the
 * showing. The buttons lead to the accepted or declined event. The count and both dates are saved,
 * so the limits hold across restarts.
 */
#include "goals/daily/WBNDailyGoalsNotificationPrompt.h"

#include "goals/daily/WBNGoalsManager.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "metaui/messagebox/WBNMessageBoxController.h"

// Works only from its arguments, without clock or manager. A prompt last shown on the 1st at noon
// may return on the 8th at noon, unless it has used up its showings or an earliest date still lies
// ahead.
bool WBNDailyGoalsNotificationPrompt::ShouldShow(int argTimesDisplayed, bool argRemindersOn, DateTime argNow,
                                                 DateTime argEarliestDate, DateTime argLastTime) {
    return argTimesDisplayed < MAX_NUM_TIMES_SHOWN && !argRemindersOn && argNow >= argEarliestDate &&
           (argNow - argLastTime).days() >= MIN_DAYS_BETWEEN_PROMPTS;
}

bool WBNDailyGoalsNotificationPrompt::ShouldShow() const {
    // This test comes first because the next one reads the goals manager.
    return WBNGoalsManager::IsGoalsEnabled() &&
           ShouldShow(numTimesDisplayed, WBNGoalsManager::instance()->goalNotificationsEnabled(), KRTDateTime::Now(),
                      earliestDisplayDate, lastTimeDisplayed);
}

bool WBNDailyGoalsNotificationPrompt::AttemptToShow(Action argOnDismissed) {
    if (!ShouldShow()) {
        return false;
    }
    // Listeners hear of the prompt before the box is made and the showing is counted.
    onPromptShown.Trigger();
    Show(std::move(argOnDismissed));
    return true;
}

// Does not test the limits itself, so a direct call shows the box regardless of them, yet still
// counts towards them.
void WBNDailyGoalsNotificationPrompt::Show(Action argOnDismissed) {
    if (WBNGoalsManager::IsGoalsEnabled()) {
        KRTUIManager::instance()->ShowView(CreateMessageBox(std::move(argOnDismissed)));
        lastTimeDisplayed = KRTDateTime::Now();
        ++numTimesDisplayed;
    }
}

Ref<WBNMessageBoxController> WBNDailyGoalsNotificationPrompt::CreateMessageBox(Action argOnDismissed) {
    using LocStringExtentions::Get;
    // Shared by the No button and the cancel action, so closing the box that way counts as
    // declining.
    const Action decline = Bind(this, [this] { onPromptDeclined.Trigger(); });
    const auto box = WBNStandardUIManager::wbnInstance()->CreateMessageBox();
    box->SetTitle(Get(LocKey::WBN_GOAL_NOTIFICATION_PROMPT_TITLE))
        .SetMainText(Get(LocKey::WBN_GOAL_NOTIFICATION_PROMPT_TEXT))
        .SetImage("img_messagebox_thumbs_up")
        .SetButton1(Get(LocKey::WBN_GOAL_NOTIFICATION_PROMPT_NO), decline, WBNMessageBoxButtonColor::Grey)
        .SetButton2(Get(LocKey::WBN_GOAL_NOTIFICATION_PROMPT_YES),
                    Bind(this, &WBNDailyGoalsNotificationPrompt::RequestReminders), WBNMessageBoxButtonColor::Blue)
        .SetCancelAction(decline)
        .SetOnDismissedAction(std::move(argOnDismissed));
    return box;
}

void WBNDailyGoalsNotificationPrompt::RequestReminders() {
    // Yes only starts a request. If the answer is that reminders stay off, neither the accepted
    // nor the declined event is triggered.
    const auto onAnswer = Bind(this, [this](bool argEnabled) {
        if (argEnabled) {
            onPromptAccepted.Trigger();
        }
    });
    WBNGoalsManager::instance()->EnableDailyGoalNotifications(onAnswer, true);
}

void WBNDailyGoalsNotificationPrompt::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetInt("NumTimesDisplayed", numTimesDisplayed);
    argWriter.SetDateTime("LastTimeDisplayed", lastTimeDisplayed);
    argWriter.SetDateTime("EarliestDisplayDate", earliestDisplayDate);
}

void WBNDailyGoalsNotificationPrompt::LoadMyData(KRTIStorageReader& argReader) {
    numTimesDisplayed = argReader.GetInt("NumTimesDisplayed", 0, 0, Ranges::MOST_COUNT);
    // Without a stored date the default one is used.
    lastTimeDisplayed = argReader.GetDateTime("LastTimeDisplayed", {});
    earliestDisplayDate = argReader.GetDateTime("EarliestDisplayDate", {});
}
