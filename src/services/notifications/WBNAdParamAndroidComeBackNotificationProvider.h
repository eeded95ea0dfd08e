#pragma once

#include <memory>

#include "platform/base/Format.h"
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

    /// The reminders' channel, named after the game.
    class WBNComeBackNotificationChannel : public KRTINotificationChannel {
    public:
        explicit WBNComeBackNotificationChannel(std::string argAppName) : appName(std::move(argAppName)) {}

        std::string channelName() const override { return ComeBackChannelName(); }
        std::string channelID() const override { return ComeBackChannelID(); }
        std::string channelDescription() const override { return ComeBackChannelDescription(); }
        int channelImportance() const override { return ComeBackChannelImportance(); }
        std::vector<int> channelRequestCodes() const override { return ComeBackChannelRequestCodes(); }

        virtual std::string ComeBackChannelID() const { return "ComeBackNotificationChannelID"; }
        virtual std::string ComeBackChannelName() const { return Format("{0} Notifications", appName); }
        virtual std::string ComeBackChannelDescription() const { return Format("Notifications for {0}", appName); }
        virtual std::vector<int> ComeBackChannelRequestCodes() const { return {7, 8, 9}; }
        virtual int ComeBackChannelImportance() const { return 2; }

    private:
        std::string appName;
    };

    /// An empty message stands for the default one.
    WBNAdParamAndroidComeBackNotificationProvider(std::string argAppName, Ref<KRTAdManager> argAdManager,
                                                  std::string argMessage1 = {}, std::string argMessage2 = {},
                                                  std::string argMessage3 = {});

    /// Schedules the reminders again, counting from today. Does nothing before the ad parameters have arrived.
    void RefreshComeBackNotifications();
    void OnAdParamsReady();

    /// Made on first use.
    virtual const std::shared_ptr<const KRTINotificationChannel>& notificationChannel();

    // The remote switches, read afresh at each refresh.
    bool comeBackNotificationsEnabled() const;
    int comeBackNotificationDay1() const;
    int comeBackNotificationDay2() const;
    int comeBackNotificationDay3() const;

protected:
    /// Skips a reminder whose date does not exist.
    virtual void ScheduleComeBackNotification(int argRequestCode, int argDayId, int argDay,
                                              const std::string& argMessage);

private:
    std::string appName;
    Ref<KRTAdManager> adManager;
    std::string comeBackNotificationMessage1;
    std::string comeBackNotificationMessage2;
    std::string comeBackNotificationMessage3;
    std::shared_ptr<const KRTINotificationChannel> channel;
    bool adParamsReady = false;
};
