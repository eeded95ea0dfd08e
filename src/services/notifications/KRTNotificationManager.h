/*
 * Joins the game's singleton manager to the device's notification service. Calls and queries pass
 * through to one service member, while icon names come from virtual getters that a game can
 * override. The first update triggers a clear.
 */
#pragma once

#include "core/app/KRTShellServices.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "services/notifications/KRTAndroidNotificationService.h"

/// The front for local notifications. Every launch starts cleared; each feature then schedules its own again.
class KRTNotificationManager : public KRTSingletonManagerBehaviour<KRTNotificationManager>,
                               public KRTINotificationService {
public:
    static constexpr const char* DefaultSmallIconName = KRTNotification::DefaultSmallIconName;

    // The service belongs to the manager, so the reference must not outlive it.
    KRTLocalNotificationServiceBase& localNotificationService() { return service; }
    bool localNotificationsEnabled() const { return service.localNotificationsEnabled(); }
    int receivedLocalNotificationCount() const { return service.receivedLocalNotificationCount(); }
    int scheduledLocalNotificationCount() const { return service.scheduledLocalNotificationCount(); }

    void RegisterNotificationChannel(const std::shared_ptr<const KRTINotificationChannel>& argChannel);
    /// Asks for permission where the device needs it, and calls back once.
    void RegisterForLocalNotifications(NotificationRequestCallback argCallback);
    void ScheduleLocalNotification(const KRTNotification& argNotification);
    void ScheduleDebugNotification();
    void CancelLocalNotifications(const std::vector<int>& argRequestCodes);
    void ClearAllLocalNotifications() override;

    /// The large icon.
    virtual std::string DefaultIconName() const { return {}; }
    // Follows DefaultIconName, so a subclass that overrides that one changes both.
    virtual std::string GetDefaultNotificationIconName() const { return DefaultIconName(); }
    virtual std::string GetDefaultSmallNotificationIconName() const { return DefaultSmallIconName; }

    // The clear takes no arguments, so it cannot spare a single channel or request code.
    void DoFirstUpdate() override { ClearAllLocalNotifications(); }

private:
    // Held by value: it is created and destroyed with the manager.
    KRTAndroidNotificationService service;
};
