#include "services/notifications/WBNAdParamAndroidComeBackNotificationProvider.h"

#include "ads/KRTAdManager.h"
#include "core/logging/KRTLogger.h"
#include "services/notifications/KRTNotificationManager.h"
#include "ui/text/LocString.h"

namespace {

using Provider = WBNAdParamAndroidComeBackNotificationProvider;

struct Reminder {
    const char* daysAdParam;
    int defaultDays;
    LocKey defaultMessage;
};

constexpr std::array<Reminder, 3> REMINDERS{{
    {Provider::AD_PARAMS_COME_BACK_NOTIFICATIONS_DAY_1_KEY, 14, LocKey::WBN_COME_BACK_NOTIFICATION_MESSAGE_1},
    {Provider::AD_PARAMS_COME_BACK_NOTIFICATIONS_DAY_2_KEY, 28, LocKey::WBN_COME_BACK_NOTIFICATION_MESSAGE_2},
    {Provider::AD_PARAMS_COME_BACK_NOTIFICATIONS_DAY_3_KEY, 60, LocKey::WBN_COME_BACK_NOTIFICATION_MESSAGE_3},
}};
constexpr int REMINDER_HOUR = 19;
constexpr int CHANNEL_IMPORTANCE = 2;

std::optional<DateTime> EveningAfter(int argDays) {
    try {
        return KRTDateTime::Today().AddDays(argDays).AddHours(REMINDER_HOUR);
    } catch (const std::out_of_range&) {
        return {};
    }
}

}  // namespace

Provider::WBNComeBackNotificationChannel::WBNComeBackNotificationChannel(const std::string& argAppName)
    : KRTNotificationChannel("ComeBackNotificationChannelID", Format("{0} Notifications", argAppName),
                             Format("Notifications for {0}", argAppName), CHANNEL_IMPORTANCE, {7, 8, 9}) {}

Provider::WBNAdParamAndroidComeBackNotificationProvider(std::string argAppName, Ref<KRTAdManager> argAdManager,
                                                        std::string argMessage1, std::string argMessage2,
                                                        std::string argMessage3)
    : appName(std::move(argAppName)),
      adManager(std::move(argAdManager)),
      comeBackNotificationMessages{std::move(argMessage1), std::move(argMessage2), std::move(argMessage3)},
      channel(std::make_shared<WBNComeBackNotificationChannel>(appName)) {
    if (!adManager) {
        KRTLogger::LogError(
            "KRTAdParamAndroidComeBackNotificationService has not been properly initialized. AdManager provided was "
            "null.");
        return;
    }
    KRTNotificationManager::instance()->RegisterNotificationChannel(channel);
    for (size_t i = 0; i < REMINDERS.size(); ++i) {
        if (comeBackNotificationMessages[i].empty()) {
            comeBackNotificationMessages[i] = LocStringExtentions::Get(REMINDERS[i].defaultMessage);
        }
    }
    adManager->RegisterOnAdParamsReadyCB(Bind(this, &Provider::OnAdParamsReady));
}

void Provider::OnAdParamsReady() {
    adParamsReady = true;
    RefreshComeBackNotifications();
}

void Provider::RefreshComeBackNotifications() {
    if (!adParamsReady) {
        return;
    }
    const std::vector<int> requestCodes = channel->channelRequestCodes();
    KRTNotificationManager::instance()->CancelLocalNotifications(requestCodes);
    if (!adManager->GetAdParamBool(AD_PARAMS_COME_BACK_NOTIFICATIONS_ENABLED_KEY, true)) {
        return;
    }
    for (int i = 0; i < std::ssize(REMINDERS); ++i) {
        const int days = adManager->GetAdParamInt(REMINDERS[i].daysAdParam, REMINDERS[i].defaultDays);
        ScheduleComeBackNotification(requestCodes[i], i + 1, days, comeBackNotificationMessages[i]);
    }
}

void Provider::ScheduleComeBackNotification(int argRequestCode, int argDayId, int argDay,
                                            const std::string& argMessage) {
    const auto manager = KRTNotificationManager::instance();
    if (const auto fireDate = EveningAfter(argDay)) {
        manager->ScheduleLocalNotification({.requestCode = argRequestCode,
                                            .notificationChannelID = channel->channelID(),
                                            .title = appName,
                                            .body = argMessage,
                                            .fireDate = *fireDate,
                                            .largeIconName = manager->DefaultIconName(),
                                            .badgeCount = 0,
                                            .userInfo = {{COMEBACK_NOTIFICATION_DAY_ID_FIELD, argDayId}}});
    }
}
