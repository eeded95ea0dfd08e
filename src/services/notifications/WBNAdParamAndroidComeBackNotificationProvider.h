#pragma once

#include <array>
#include <memory>

#include "services/notifications/KRTNotification.h"

class KRTAdManager;

/// Keeps three reminders scheduled for a player who stops opening the game. Ad parameters set their days.
class WBNAdParamAndroidComeBackNotificationProvider : public Object {
public:
    static constexpr const char* COMEBACK_NOTIFICATION_DAY_ID_FIELD = "comeBackNotificationDay";
    static constexpr const char* AD_PARAMS_COME_BACK_NOTIFICATIONS_ENABLED_KEY = "ComeBackNotificationsEnabled";
    static constexpr const char* AD_PARAMS_COME_BACK_NOTIFICATIONS_DAY_1_KEY = "ComeBackNotificationsDay1";
    static constexpr const char* AD_PARAMS_COME_BACK_NOTIFICATIONS_DAY_2_KEY = "ComeBackNotificationsDay2";
    static constexpr const char* AD_PARAMS_COME_BACK_NOTIFICATIONS_DAY_3_KEY = "ComeBackNotificationsDay3";

    class WBNComeBackNotificationChannel : public KRTNotificationChannel {
    public:
        explicit WBNComeBackNotificationChannel(const std::string& argAppName);
    };

    /// An empty message stands for the default one.
    WBNAdParamAndroidComeBackNotificationProvider(std::string argAppName, Ref<KRTAdManager> argAdManager,
                                                  std::string argMessage1 = {}, std::string argMessage2 = {},
                                                  std::string argMessage3 = {});

    /// Schedules the reminders again, counting from today. Does nothing before the ad parameters have arrived.
    void RefreshComeBackNotifications();
    void OnAdParamsReady();

    const KRTINotificationChannel& notificationChannel() const { return *channel; }

protected:
    /// Skips a reminder whose date does not exist.
    virtual void ScheduleComeBackNotification(int argRequestCode, int argDayId, int argDay,
                                              const std::string& argMessage);

private:
    std::string appName;
    Ref<KRTAdManager> adManager;
    std::array<std::string, 3> comeBackNotificationMessages;
    std::shared_ptr<const KRTINotificationChannel> channel;
    bool adParamsReady = false;
};
