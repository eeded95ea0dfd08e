/*
 * Keeps the scheduled local notifications in step with `notificationsEnabled`. Switching that flag
 * on or off leads to `RefreshNotifications`, which cancels the old reminders and, if the flag is
 * on, schedules a new set and stores the day it was counted from. Later questions about a day's
 * reminder are answered from that stored day and the fixed offsets. The remaining methods show the
 * jewel explanation and pass the prompts' analytics on to the manager's public events.
 */
#include "core/time/KRTDateTime.h"
#include "events/daily/WBNDailyChallengeManager.h"
#include "services/notifications/KRTNotificationManager.h"
#include "ui/text/LocString.h"
#include "ui/views/KRTMessageBoxConfig.h"
#include "ui/views/KRTUIManager.h"

using LocStringExtentions::Get;
using Manager = WBNDailyChallengeManager;

void Manager::RegisterNotificationChannel() {
    constexpr int IMPORTANCE = 2;
    if (const auto notifications = KRTNotificationManager::instance()) {
        notifications->RegisterNotificationChannel(std::make_shared<KRTNotificationChannel>(
            NOTIFICATION_CHANNEL_ID, Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_TITLE),
            Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_BODY), IMPORTANCE, GetNotificationRequestCodes()));
    }
}

void Manager::EnableNotifications(Callback<void(bool)> argNotificationOsCallback,
                                  const std::string& argAnalyticEnableSource, bool argAskOsForNotificationPermission) {
    // The caller hears the answer in each case, but the event and the rescheduling happen only
    // when the flag goes from off to on.
    const Callback<void(bool)> onAnswer = Bind(this, [=, this](bool argIsGranted) {
        if (argIsGranted && !notificationsEnabled) {
            notificationsEnabled = true;
            if (!argAnalyticEnableSource.empty()) {
                onEnabledLocalNotifications.Trigger(argAnalyticEnableSource);
            }
            // The flag must already be set here, since scheduling returns early while it is off.
            RefreshNotifications();
        }
        argNotificationOsCallback(argIsGranted);
    });
    if (argAskOsForNotificationPermission) {
        KRTNotificationManager::instance()->RegisterForLocalNotifications(onAnswer);
    } else {
        onAnswer(true);
    }
}

void Manager::DisableNotifications() {
    // Clears the flag and tests its old value, so a repeated call does nothing. The refresh then
    // cancels the reminders and schedules none.
    if (std::exchange(notificationsEnabled, false)) {
        RefreshNotifications();
    }
}

void Manager::RefreshNotifications() {
    if (const auto notifications = KRTNotificationManager::instance()) {
        notifications->CancelLocalNotifications(GetNotificationRequestCodes());
        ScheduleLocalNotificationsIfNeeded();
    }
}

void Manager::VerifyNotificationsEligibility() {
    const auto notifications = KRTNotificationManager::instance();
    // Catches a permission withdrawn outside the game. The flag is off before the event fires, so
    // listeners see the new state.
    if (notificationsEnabled && notifications && !notifications->localNotificationsEnabled()) {
        DisableNotifications();
        onNotificationsDisabledExternally.Trigger();
    }
}

void Manager::ScheduleLocalNotificationsIfNeeded() {
    const std::vector<int> codes = GetNotificationRequestCodes();
    // Codes and days are paired by index, so a list of another length schedules nothing.
    if (!notificationsEnabled || codes.size() != NOTIFICATION_DAYS.size()) {
        return;
    }
    // With the default time, a refresh on 10 March at any hour gives reminders at 20:00 on 11, 12,
    // 13 and 17 March and 9 April.
    const DateTime base = GetNotificationTimeForDate(KRTDateTime::Now());
    for (size_t i = 0; i < codes.size(); ++i) {
        ScheduleNotification(base.AddDays(NOTIFICATION_DAYS[i]), codes[i]);
    }
    notificationsScheduledDate = KRTDateTime::Today();
}

// Needs a notification manager; `RefreshNotifications` checks for one first.
void Manager::ScheduleNotification(DateTime argFireTime, int argRequestCode) {
    KRTNotificationManager::instance()->ScheduleLocalNotification(
        {.requestCode = argRequestCode,
         .notificationChannelID = NOTIFICATION_CHANNEL_ID,
         .title = Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_TITLE),
         .body = Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_BODY),
         .fireDate = argFireTime,
         .largeIconName = GetLargeNotificationIcon(),
         .actionTitle = Get(LocKey::WBN_DAILY_CHALLENGE_NOTIFICATION_ACTION),
         .userInfo = {{NOTIFICATION_FLAG, true}}});
}

// Works from the stored day without asking the platform. After scheduling on 10 March, 13 March
// gives true and 14 March false.
bool Manager::IsNotificationScheduledForDate(DateTime argDate) const {
    return notificationsEnabled && std::ranges::any_of(NOTIFICATION_DAYS, [&](int argDays) {
               return notificationsScheduledDate.AddDays(argDays) == argDate.date();
           });
}

// Drops the time of day from `argDate` and sets the reminder time as local time. Scheduling and
// the in-game reminder share it, so both mean the same moment.
DateTime Manager::GetNotificationTimeForDate(DateTime argDate) const {
    return argDate.date().WithKind(DateTimeKind::Local) + TimeSpan(notificationHour, notificationMinute, 0);
}

std::string Manager::jeweledCrownReminderMessageBoxBodyText() const {
    return Get(LocKey::WBN_DAILY_CHALLENGE_IN_GAME_REMINDER_TEXT);
}

bool Manager::DisplayNonJeweledPromptIfNeeded() {
    if (!needsToSeeNonJeweledPrompt || !archives().HasAnyChallengeWithStatus(Status::CompletedLate, false)) {
        return false;
    }
    needsToSeeNonJeweledPrompt = false;
    ShowNonJeweledPrompt();
    // Keeps the notification prompt from following this box on the same day.
    notificationPrompt.ForbidPromptUntilDate(KRTDateTime::Today().AddDays(1));
    return true;
}

// An override only has to show its box; the caller keeps the once-only flag.
void Manager::ShowNonJeweledPrompt() {
    KRTUIManager::instance()->ShowMessageBox({.headerText = Get(LocKey::WBN_JEWELED_CROWN_PROMPT_TITLE),
                                              .bodyText = Get(LocKey::WBN_JEWELED_CROWN_PROMPT_TEXT),
                                              .iconResourceName = jeweledCrownMessageBoxIcon(),
                                              .button1Text = Get(LocKey::WBN_JEWELED_CROWN_PROMPT_DISMISS_BUTTON),
                                              .button1Color = KRTMessageBoxConfig::BLUE});
}

void Manager::HandleIntroPromptAnalytic(WBNDailyChallengesIntroPrompter::IntroAnalytic argType) {
    // Indexed by `IntroAnalytic`, so the order must match that enum: shown, play, dismissed.
    const std::array events{&onIntroPromptShown, &onIntroPromptPlay, &onIntroPromptDismiss};
    events.at(size_t(argType))->Trigger();
}

void Manager::HandleNotificationPromptAnalytic(WBNDailyChallengeNotificationPrompt::AnalyticType argType) {
    // Must follow the order of `AnalyticType`: three showings, then three acceptances.
    const std::array events{&onNotificationPrompt1,    &onNotificationPrompt2,    &onNotificationPrompt3,
                            &onNotificationPromptYes1, &onNotificationPromptYes2, &onNotificationPromptYes3};
    events.at(size_t(argType))->Trigger();
}
