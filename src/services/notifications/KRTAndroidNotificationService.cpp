#include "services/notifications/KRTAndroidNotificationService.h"

#include "core/time/DateTimeExtensions.h"
#include "platform/device/Device.h"
#include "platform/sdk/LocalNotifications.h"

void KRTAndroidNotificationService::CreateNotificationChannel(
    const std::shared_ptr<const KRTINotificationChannel>& argChannel) {
    if (Device::facts().apiLevel < MIN_ANDROID_SDK_LEVEL_NOTIFICATION_CHANNELS ||
        std::ranges::count(openChannels, argChannel) > 0) {
        return;
    }
    openChannels.push_back(argChannel);
    LocalNotifications::CreateChannel(argChannel->channelID(), argChannel->channelName(),
                                      argChannel->channelDescription(), argChannel->channelImportance());
}

bool KRTAndroidNotificationService::localNotificationsEnabled() const {
    return LocalNotifications::areEnabled();
}

void KRTAndroidNotificationService::ScheduleLocalNotification(const KRTNotification& argNotification) {
    LocalNotifications::Schedule(
        {.fireTimeMs = DateTimeExtensions::MillisecondsSinceEpoch(argNotification.fireDate.ToUniversalTime()),
         .repeatMs = argNotification.RepeatIntervalToMilliseconds(),
         .requestCode = argNotification.requestCode,
         .notificationId = argNotification.notificationID,
         .channelId = argNotification.notificationChannelID,
         .title = argNotification.title,
         .body = argNotification.body,
         .ticker = argNotification.body,
         .smallIcon = argNotification.iconName,
         .largeIcon = argNotification.largeIconName,
         .data = argNotification.userInfo.empty() ? "" : Json(argNotification.userInfo).ToString()});
}

void KRTAndroidNotificationService::CancelLocalNotifications(const std::vector<int>& argRequestCodes) {
    std::ranges::for_each(argRequestCodes, LocalNotifications::Cancel);
}

void KRTAndroidNotificationService::CancelAllLocalNotifications() {
    for (const auto& channel : openChannels) {
        CancelLocalNotifications(channel->channelRequestCodes());
    }
}

void KRTAndroidNotificationService::ClearAllLocalNotifications() {
    LocalNotifications::ClearAll();
}

void KRTAndroidNotificationService::RegisterForLocalNotifications(NotificationRequestCallback argCallback) {
    if (Device::facts().apiLevel >= MIN_ANDROID_SDK_LEVEL_NOTIFICATION_PERMISSION_REQUIRED) {
        LocalNotifications::RequestPermission(std::move(argCallback));
    } else {
        KRTLocalNotificationServiceBase::RegisterForLocalNotifications(std::move(argCallback));
    }
}
