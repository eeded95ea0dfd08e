/*
 * Hands each request straight to the service object that the manager owns, adding no checks or
 * state of its own on the way.
 */
#include "services/notifications/KRTNotificationManager.h"

REGISTER_COMPONENT(KRTNotificationManager);

void KRTNotificationManager::RegisterNotificationChannel(
    const std::shared_ptr<const KRTINotificationChannel>& argChannel) {
    service.CreateNotificationChannel(argChannel);
}

void KRTNotificationManager::RegisterForLocalNotifications(NotificationRequestCallback argCallback) {
    service.RegisterForLocalNotifications(std::move(argCallback));
}

void KRTNotificationManager::ScheduleLocalNotification(const KRTNotification& argNotification) {
    service.ScheduleLocalNotification(argNotification);
}

void KRTNotificationManager::ScheduleDebugNotification() {
    // Fields left out keep their defaults: request code -1, no repeat, and a fire date of the
    // moment this runs.
    ScheduleLocalNotification({.title = "Test", .body = "This is a test", .largeIconName = DefaultIconName()});
}

void KRTNotificationManager::CancelLocalNotifications(const std::vector<int>& argRequestCodes) {
    service.CancelLocalNotifications(argRequestCodes);
}

void KRTNotificationManager::ClearAllLocalNotifications() {
    service.ClearAllLocalNotifications();
}
