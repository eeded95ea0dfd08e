/*
 * Gives the game one interface for local notifications, with a base that does nothing and an
 * Android class that overrides the calls which act on the device. Callers can hold a base
 * reference and need not know which they have: on the base, scheduling and cancelling are silent
 * no-ops and notifications count as disabled.
 */
#pragma once

#include <memory>

#include "services/notifications/KRTNotification.h"

using NotificationRequestCallback = Callback<void(bool argNotificationsEnabled)>;

/// The notification service of a platform that has none.
class KRTLocalNotificationServiceBase {
public:
    virtual ~KRTLocalNotificationServiceBase() = default;

    virtual int receivedLocalNotificationCount() const { return 0; }
    virtual int scheduledLocalNotificationCount() const { return 0; }
    virtual bool localNotificationsEnabled() const { return false; }
    virtual void ScheduleLocalNotification(const KRTNotification&) {}
    virtual void CancelLocalNotifications(const std::vector<int>& /*argRequestCodes*/) {}
    virtual void CancelAllLocalNotifications() {}
    virtual void ClearAllLocalNotifications() {}
    // Answers at once, inside the call, and goes through the virtual localNotificationsEnabled, so
    // the base itself reports false.
    virtual void RegisterForLocalNotifications(NotificationRequestCallback argCallback) {
        argCallback(localNotificationsEnabled());
    }
};

/// Drives the device's notification service.
class KRTAndroidNotificationService : public KRTLocalNotificationServiceBase {
public:
    static constexpr int MIN_ANDROID_SDK_LEVEL_NOTIFICATION_CHANNELS = 26;
    static constexpr int MIN_ANDROID_SDK_LEVEL_NOTIFICATION_PERMISSION_REQUIRED = 33;

    /// The same object is created once.
    void CreateNotificationChannel(const std::shared_ptr<const KRTINotificationChannel>& argChannel);

    bool localNotificationsEnabled() const override;
    void ScheduleLocalNotification(const KRTNotification& argNotification) override;
    void CancelLocalNotifications(const std::vector<int>& argRequestCodes) override;
    void CancelAllLocalNotifications() override;
    void ClearAllLocalNotifications() override;
    void RegisterForLocalNotifications(NotificationRequestCallback argCallback) override;

private:
    // Shared ownership keeps a listed channel alive after the feature that made it lets go.
    std::vector<std::shared_ptr<const KRTINotificationChannel>> openChannels;
};
