#pragma once

#include <array>
#include <set>

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "events/daily/WBNDailyChallengeArchives.h"
#include "events/daily/WBNDailyChallengeAudioHooks.h"
#include "events/daily/WBNDailyChallengeConfigs.h"
#include "events/daily/WBNDailyChallengePrompts.h"

class KRTITimeProvider;

/// The daily challenge: a game for each calendar day, a crown for each one solved and a trophy for a month's crowns.
/// A game derives from it to say what is played; see docs/events.md.
class WBNDailyChallengeManager : public KRTSingletonManagerBehaviour<WBNDailyChallengeManager> {
public:
    using Status = WBNDailyChallengeDayStatus;
    using Trophy = WBNDailyChallengeTrophyType;

    static constexpr int NUM_CROWNS_FOR_BRONZE_TROPHY = 10;
    static constexpr int NUM_CROWNS_FOR_SILVER_TROPHY = 20;
    static constexpr int numMaxMonthsPlayableInPast = 1;
    static constexpr int numViewableMonths = 2;
    /// The reminders fire this many days after they were scheduled.
    static constexpr std::array NOTIFICATION_DAYS{1, 2, 3, 7, 30};
    static constexpr int DEFAULT_NOTIFICATION_HOUR = 20;
    static constexpr int DEFAULT_NOTIFICATION_MIN = 0;
    static constexpr const char* NOTIFICATION_CHANNEL_ID = "DailyNotificationChannelID";
    static constexpr const char* NOTIFICATION_FLAG = "isDailyChallengeReminder";
    /// The setting that holds the salt.
    static constexpr const char* CROWN_RESTORE_MD5_SALT = "restore.crownSalt";

    /// Whether there is a manager and its first update has run.
    static bool IsInitialized() { return instance() && instance()->hasBeenInitialized; }
    static std::string FormatDailyChallengeDateRegionAware(DateTime argDate);

    void Fields(FieldVisitor& argField) override;
    /// Comes before any rule that needs the clock, which must outlive the manager.
    void Init(const KRTITimeProvider& argTimeProvider);
    void DoFirstUpdate() override;
    void OnAppResume() { VerifyNotificationsEligibility(); }
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    // What the game supplies.
    virtual void PlayDailyChallengeGame(DateTime argDateToPlay) = 0;
    virtual void DealNextBestDailyChallengeGame() = 0;
    virtual bool IsDailyChallengeInProgress(DateTime argDateToCheck) = 0;
    virtual std::string jeweledCrownMessageBoxIcon() const { return "img_messagebox_daily_challenges"; }
    virtual std::string jeweledCrownReminderMessageBoxBodyText() const;

    // The playable days: from the first of last month to today, or a few days further.
    bool IsDateAvailableForPlay(DateTime argDate) const;
    bool IsDateInPlayableFutureRange(DateTime argDateToCheck) const;
    bool IsDatePremiumDay(DateTime argDateToCheck) const { return IsDateInPlayableFutureRange(argDateToCheck.date()); }
    bool DoesSupportPremiumFutureDays() const { return doesSupportPremiumFutureDays; }
    DateTime GetFurthestPlayableDateInThePast() const { return GetFurthestPlayableDateInThePast(now()); }
    DateTime GetFurthestPlayableDateInThePast(DateTime argCurrentDate) const;
    DateTime GetFurthestPlayableDateInTheFuture() const { return GetFurthestPlayableDateInTheFuture(now()); }
    DateTime GetFurthestPlayableDateInTheFuture(DateTime argCurrentDate) const;
    bool CanViewMonth(DateTime argMonthDate) const;

    // Choosing a day.
    /// The month's newest unsolved day up to today; the first day of a month to come.
    DateTime GetBestAvailableDailyChallengeDateInMonth(DateTime argMonthDate) const;
    /// `argFromDate` itself when everything is solved.
    DateTime GetNextBestAvailableDailyChallengeDate(DateTime argFromDate) const;
    /// One date at most.
    std::vector<DateTime> GetOrderedUncompletedDailyChallengesInRange(DateTime argFromDate) const;
    /// Forward from `argFromDate`, then backward from it.
    std::vector<DateTime> GetOrderedUncompletedDailyChallengesInRange(
        DateTime argCurrentDate, DateTime argFromDate, DateTime argMaxPastDate, DateTime argMaxFutureDate,
        int argNumMaxDatesToGather, const std::set<DateTime>& argDatesToSkip = {}) const;

    // Progress.
    WBNDailyChallengeArchives& archives() const;
    void HandleDailyChallengeGameDealt(DateTime argDate);
    void MarkChallengeAsViewed(DateTime argChallengeDate);
    void MarkChallengeAsAttempted(DateTime argChallengeDate);
    /// Whether the day's status rose. It is on time if the game was dealt no later than its day.
    bool MarkChallengeAsCompleted(DateTime argChallengeDate);
    bool HasChallengeBeenCompleted(DateTime argChallengeDate) const {
        return archives().HasChallengeBeenCompleted(argChallengeDate);
    }

    // Crowns and trophies.
    static int GetMaxNumCrownsInMonth(DateTime argMonthToCheck);
    static int GetNumCrownsNeededForTrophyType(Trophy argTrophyType, DateTime argMonthToCheck);
    /// The best trophy that so many crowns would earn.
    static Trophy GetTrophyTypeForCrowns(int argCrowns, DateTime argMonthToCheck);
    int GetNumCrownsEarnedInMonth(DateTime argMonthToCheck) const;
    Trophy GetTrophyTypeEarnedInMonth(DateTime argMonthToCheck) const;
    int GetNumTrophiesOfTypeEarned(Trophy argTrophyTypeToSearch, bool argOrHigher) const;
    int GetTotalNumberOfChallengesWithStatus(Status argStatusToCheckFor, bool argOrHigherStatus) const {
        return archives().GetTotalNumberOfChallengesWithStatus(argStatusToCheckFor, argOrHigherStatus);
    }

    // Restoring. A link that comes before the first update waits for it.
    static void AttemptRestoreFromUrl(const std::string& argAppLaunchUrl);
    void AttemptCrownRestore(const std::string& argRestoreCode, const std::string& argRestoreHash);
    static void RestoreCrownsBetweenDates(WBNDailyChallengeArchives& argArchives, DateTime argStartDate,
                                          DateTime argEndDate);
    static int RightShiftAndMaskBits(int64_t argValue, int argRightShift, int argNumBits) {
        return int((argValue >> argRightShift) & ((int64_t{1} << argNumBits) - 1));
    }

    // Reminders.
    void EnableNotifications(Callback<void(bool)> argNotificationOsCallback, const std::string& argAnalyticEnableSource,
                             bool argAskOsForNotificationPermission);
    void DisableNotifications();
    void RefreshNotifications();
    void VerifyNotificationsEligibility();
    void ScheduleLocalNotificationsIfNeeded();
    void ScheduleNotification(DateTime argFireTime, int argRequestCode);
    bool IsNotificationScheduledForDate(DateTime argDate) const;
    DateTime GetNotificationTimeForDate(DateTime argDate) const;

    // Screens and prompts.
    void OnUIShown();
    bool AttemptDisplayDailyChallengeMonthExpirationPopup() { return monthExpirationNotification.AttemptToShow(); }
    /// Explains the jewels once, after the first day solved late.
    bool DisplayNonJeweledPromptIfNeeded();

    std::shared_ptr<WBNDailyChallengeAudioHooks> audioHooks;
    std::shared_ptr<WBNDailyChallengeThemeConfig> themes;
    std::shared_ptr<WBNTrophyMonthConfig> trophies;
    std::shared_ptr<WBNDailyChallengeImagesConfig> uiImages;
    bool doesSupportPremiumFutureDays = false;
    int numPremiumFeatureDays = 7;

    bool hasViewedDailyChallengeMenu = false;
    bool hasViewedFirstTrophy = false;
    DateTime uiLastShown;
    DateTime lastTimeDailyChallengePlayed;
    bool needsToSeeNonJeweledPrompt = true;
    bool notificationsEnabled = false;
    int notificationHour = DEFAULT_NOTIFICATION_HOUR;
    int notificationMinute = DEFAULT_NOTIFICATION_MIN;

    WBNDailyChallengeMonthExpirationNotification monthExpirationNotification;
    WBNDailyChallengeInGameReminder inGameReminder;
    WBNDailyChallengeNotificationPrompt notificationPrompt;
    WBNDailyChallengesIntroPrompter introPrompt;

    // For the game's analytics.
    KRTEvent<> onNotificationsDisabledExternally, onFTUEDaily, onCalendarUiShown;
    KRTEvent<DateTime> onDailyChallengeDealt;
    /// With the source: "Intro" or "Clicks".
    KRTEvent<const std::string&> onEnabledLocalNotifications;
    KRTEvent<> onNotificationPrompt1, onNotificationPrompt2, onNotificationPrompt3;
    KRTEvent<> onNotificationPromptYes1, onNotificationPromptYes2, onNotificationPromptYes3;
    KRTEvent<> onIntroPromptShown, onIntroPromptDismiss, onIntroPromptPlay;

protected:
    virtual std::unique_ptr<WBNDailyChallengeArchives> CreateArchives() const {
        return std::make_unique<WBNDailyChallengeArchives>();
    }
    /// One for each of `NOTIFICATION_DAYS`.
    virtual std::vector<int> GetNotificationRequestCodes() const = 0;
    virtual std::string GetLargeNotificationIcon() const = 0;
    virtual void ShowNonJeweledPrompt();

private:
    DateTime now() const;
    void RegisterNotificationChannel();
    void HandleIntroPromptAnalytic(WBNDailyChallengesIntroPrompter::IntroAnalytic argType);
    void HandleNotificationPromptAnalytic(WBNDailyChallengeNotificationPrompt::AnalyticType argType);
    std::array<std::pair<const char*, KRTISaveable*>, 4> promptsByKeyPrefix();

    mutable std::unique_ptr<WBNDailyChallengeArchives> dailyChallengeArchives;
    const KRTITimeProvider* timeProvider = nullptr;
    DateTime notificationsScheduledDate;
    bool hasBeenInitialized = false;
};
