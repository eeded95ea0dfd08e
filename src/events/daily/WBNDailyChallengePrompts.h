#pragma once

#include <algorithm>

#include "core/events/KRTEvent.h"
#include "core/storage/KRTISaveable.h"
#include "platform/base/DateTime.h"

// The message boxes that lead to the daily challenge. The manager owns and saves them; the game chooses when to offer
// each, and each has its own pacing. An `AttemptToShow` tells whether it showed.

/// Says in the game what today's notification is about to say, once a day at most.
class WBNDailyChallengeInGameReminder : public KRTISaveable {
public:
    static constexpr const char* LAST_DISPLAYED_DATE_KEY = "LastDisplayedDate";

    bool AttemptToShow();
    bool ShouldShow() const;
    void Show();

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    DateTime lastDisplayedDate;
};

/// Asks whether to switch the reminders on.
class WBNDailyChallengeNotificationPrompt : public KRTISaveable {
public:
    enum class AnalyticType {
        NotificationPrompt1,
        NotificationPrompt2,
        NotificationPrompt3,
        NotificationYes1,
        NotificationYes2,
        NotificationYes3
    };

    static constexpr int MAX_NUM_TIMES_SHOWN = 3;
    static constexpr int MIN_DAYS_BETWEEN_PROMPTS = 7;
    static constexpr const char* NUM_TIMES_DISPLAYED_KEY = "NumTimesDisplayed";
    static constexpr const char* LAST_TIME_DISPLAYED_KEY = "LastTimeDisplayed";
    static constexpr const char* EARLIEST_DISPLAY_DATE_KEY = "EarliestDisplayDate";

    static bool ShouldShow(int argNumTimesDisplayed, bool argNotificationsEnabled, DateTime argCurrTime,
                           DateTime argEarliestDisplayDate, DateTime argLastTimeDisplayed);

    bool AttemptToShow();
    bool ShouldShow() const;
    virtual void Show();
    void ForbidPromptUntilDate(DateTime argAllowedDate) {
        earliestDisplayDate = std::max(earliestDisplayDate, argAllowedDate);
    }

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    KRTEvent<AnalyticType> sendAnalytic;

private:
    void Accept();
    /// Showings count from 0; one beyond the last reports nothing.
    void ReportShowing(AnalyticType argFirst, int argShowing) const;

    int numTimesDisplayed = 0;
    DateTime lastTimeDisplayed;
    DateTime earliestDisplayDate;
};

/// Introduces the challenge to a player who has won a few games and never tried one.
class WBNDailyChallengesIntroPrompter : public KRTISaveable {
public:
    enum class IntroAnalytic { Prompted, Play, Dismissed };

    static constexpr int NORMAL_GAMES_WON_REQ = 3;
    static constexpr int DAYS_BETWEEN_PROMPTS = 7;
    static constexpr const char* NEXT_SHOW_DATE_TIME_KEY = "DailyChallengeIntro_StartDate";

    bool AttemptToShowDailyChallengeIntroPrompt(int argNumGamesWon);
    void ShowDailyChallengeIntroPrompt();
    void SetNextShowDateTime();
    void PlayDailyChallenge();

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    KRTEvent<IntroAnalytic> triggerAnalytic;

private:
    /// In UTC.
    DateTime nextShowDateTime;
};

/// Warns a regular player that last month's challenges close when the next month begins.
class WBNDailyChallengeMonthExpirationNotification : public KRTISaveable {
public:
    static constexpr int MINIMUM_COMPLETED_CHALLENGES_FOR_WARNING = 5;
    static constexpr const char* LAST_DAY_SHOWN_KEY = "DAILY_CHALLENGE_EXPIRATION_NOTIFICATION_LAST_SHOWN";

    bool AttemptToShow();
    bool AttemptToShow(DateTime argCurrentDateTime);
    bool ShouldShow(DateTime argCurrDate) const;
    void Show();
    /// In this run.
    bool hasShown() const { return wasShown; }

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    bool wasShown = false;
    DateTime lastDayShown;
};
