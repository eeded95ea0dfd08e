#pragma once

#include "core/events/KRTEvent.h"
#include "core/storage/KRTISaveable.h"

class WBNMessageBoxController;

/// Offers the reminders of new goals after a daily bonus: a few times at most, and a week apart.
class WBNDailyGoalsNotificationPrompt : public Object, public KRTISaveable {
public:
    static constexpr int MAX_NUM_TIMES_SHOWN = 3;
    static constexpr int MIN_DAYS_BETWEEN_PROMPTS = 7;

    static bool ShouldShow(int argTimesDisplayed, bool argRemindersOn, DateTime argNow, DateTime argEarliestDate,
                           DateTime argLastTime);
    bool ShouldShow() const;
    /// After false the callback never runs.
    bool AttemptToShow(Action argOnDismissed);
    void Show(Action argOnDismissed);
    void ForbidPromptUntilDate(DateTime argDate) { earliestDisplayDate = std::max(earliestDisplayDate, argDate); }

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    KRTEvent<> onPromptShown;
    KRTEvent<> onPromptAccepted;
    KRTEvent<> onPromptDeclined;

protected:
    virtual Ref<WBNMessageBoxController> CreateMessageBox(Action argOnDismissed);

private:
    void RequestReminders();

    int numTimesDisplayed = 0;
    DateTime lastTimeDisplayed;
    DateTime earliestDisplayDate;
};
