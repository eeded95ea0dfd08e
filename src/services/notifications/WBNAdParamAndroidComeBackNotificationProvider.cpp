/*
 * Schedules up to three reminders that ask an absent player to come back, each on an evening some
 * days ahead. Construction registers the channel, fills in missing messages and waits for the ad
 * parameters, whose arrival triggers a refresh. A refresh cancels the old reminders and, if the
 * remote switch is on, schedules new ones counted from today, so repeated refreshes keep moving
 * them further out.
 */
#include "services/notifications/WBNAdParamAndroidComeBackNotificationProvider.h"

#include "ads/KRTAdManager.h"
#include "core/logging/KRTLogger.h"
#include "services/notifications/KRTNotificationManager.h"
#include "ui/text/LocString.h"

namespace {

using Provider = WBNAdParamAndroidComeBackNotificationProvider;

constexpr int REMINDER_HOUR = 19;

/// A reminder comes within a year.
constexpr int MOST_DAYS = 365;

// Counts from Today, not Now, so the hour of the call does not matter: 14 days from 1 March gives
// 15 March at 19:00. A date out of range gives no value instead of an exception.
std::optional<DateTime> EveningAfter(int argDays) {
    try {
        return KRTDateTime::Today().AddDays(argDays).AddHours(REMINDER_HOUR);
    } catch (const std::out_of_range&) {
        return {};
    }
}

}  // namespace

Provider::WBNAdParamAndroidComeBackNotificationProvider(std::string argAppName, Ref<KRTAdManager> argAdManager,
                                                        std::string argMessage1, std::string argMessage2,
                                                        std::string argMessage3)
    : appName(std::move(argAppName)),
      adManager(std::move(argAdManager)),
      comeBackNotificationMessage1(std::move(argMessage1)),
      comeBackNotificationMessage2(std::move(argMessage2)),
      comeBackNotificationMessage3(std::move(argMessage3)) {
    // Without an ad manager the object stays idle: no callback is registered, so adParamsReady
    // stays false and a refresh returns before it needs the pointer.
    if (!adManager) {
        KRTLogger::LogError(
            "KRTAdParamAndroidComeBackNotificationService has not been properly initialized. AdManager provided was "
            "null.");
        return;
    }
    KRTNotificationManager::instance()->RegisterNotificationChannel(notificationChannel());
    // Each pair points at the member itself, so filling a message here changes what later
    // refreshes send.
    for (auto [message, fallback] :
         {std::pair(&comeBackNotificationMessage1, LocKey::WBN_COME_BACK_NOTIFICATION_MESSAGE_1),
          std::pair(&comeBackNotificationMessage2, LocKey::WBN_COME_BACK_NOTIFICATION_MESSAGE_2),
          std::pair(&comeBackNotificationMessage3, LocKey::WBN_COME_BACK_NOTIFICATION_MESSAGE_3)}) {
        if (message->empty()) {
            *message = LocStringExtentions::Get(fallback);
        }
    }
    // Comes last, so the channel and the messages are ready whenever the callback runs.
    adManager->RegisterOnAdParamsReadyCB(Bind(this, &Provider::OnAdParamsReady));
}

const std::shared_ptr<const KRTINotificationChannel>& Provider::notificationChannel() {
    if (!channel) {
        channel = std::make_shared<WBNComeBackNotificationChannel>(appName);
    }
    return channel;
}

bool Provider::comeBackNotificationsEnabled() const {
    // A missing parameter leaves the reminders on.
    return adManager->GetAdParamBool(AD_PARAMS_COME_BACK_NOTIFICATIONS_ENABLED_KEY, true);
}

int Provider::comeBackNotificationDay1() const {
    return adManager->GetAdParamInt(AD_PARAMS_COME_BACK_NOTIFICATIONS_DAY_1_KEY, 14, 0, MOST_DAYS);
}

int Provider::comeBackNotificationDay2() const {
    return adManager->GetAdParamInt(AD_PARAMS_COME_BACK_NOTIFICATIONS_DAY_2_KEY, 28, 0, MOST_DAYS);
}

int Provider::comeBackNotificationDay3() const {
    return adManager->GetAdParamInt(AD_PARAMS_COME_BACK_NOTIFICATIONS_DAY_3_KEY, 60, 0, MOST_DAYS);
}

void Provider::OnAdParamsReady() {
    // Set before the refresh, which returns early without it.
    adParamsReady = true;
    RefreshComeBackNotifications();
}

void Provider::RefreshComeBackNotifications() {
    if (!adParamsReady) {
        return;
    }
    // The codes are read once, since a channel may make them afresh on every read.
    const std::vector<int> requestCodes = notificationChannel()->channelRequestCodes();
    // Cancels ahead of the switch check, so that turning the switch off also removes reminders set
    // by an earlier run.
    KRTNotificationManager::instance()->CancelLocalNotifications(requestCodes);
    if (!comeBackNotificationsEnabled()) {
        return;
    }
    // Needs at least three codes from the channel. With 7, 8 and 9 and the default days, code 7 is
    // set for day 14, 8 for day 28 and 9 for day 60.
    ScheduleComeBackNotification(requestCodes[0], 1, comeBackNotificationDay1(), comeBackNotificationMessage1);
    ScheduleComeBackNotification(requestCodes[1], 2, comeBackNotificationDay2(), comeBackNotificationMessage2);
    ScheduleComeBackNotification(requestCodes[2], 3, comeBackNotificationDay3(), comeBackNotificationMessage3);
}

void Provider::ScheduleComeBackNotification(int argRequestCode, int argDayId, int argDay,
                                            const std::string& argMessage) {
    const auto manager = KRTNotificationManager::instance();
    if (const auto fireDate = EveningAfter(argDay)) {
        // The tap data carries the reminder's number, 1 to 3, and not its day count.
        manager->ScheduleLocalNotification({.requestCode = argRequestCode,
                                            .notificationChannelID = notificationChannel()->channelID(),
                                            .title = appName,
                                            .body = argMessage,
                                            .fireDate = *fireDate,
                                            .largeIconName = manager->DefaultIconName(),
                                            .badgeCount = 0,
                                            .userInfo = {{COMEBACK_NOTIFICATION_DAY_ID_FIELD, argDayId}}});
    }
}
