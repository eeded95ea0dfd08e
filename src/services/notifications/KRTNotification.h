#pragma once

#include <string>
#include <vector>

#include "core/time/KRTDateTime.h"
#include "platform/base/Json.h"

/// A reminder that the device shows while the game is not running. Fill it with designated initialisers.
struct KRTNotification {
    enum class RepeatInterval { NoRepeat = 0, Day = 16, Hour = 32, Minute = 64, Second = 128, Week = 256 };

    static constexpr const char* DefaultSmallIconName = "ic_stat_onesignal_default";

    TimeSpan GetRepeatIntervalAsTimeSpan() const;
    int64_t RepeatIntervalToMilliseconds() const;

    /// What it is scheduled and cancelled under.
    int requestCode = -1;
    int notificationID = -1;
    std::string notificationChannelID;
    std::string title;
    std::string body;
    /// Local time.
    DateTime fireDate = KRTDateTime::Now();
    std::string iconName = DefaultSmallIconName;
    std::string largeIconName;
    std::string actionTitle;
    int badgeCount = 1;
    RepeatInterval interval = RepeatInterval::NoRepeat;
    /// Comes back, as JSON in the launch extra "data", when the notification is tapped.
    JsonObject userInfo;
};

/// A group of notifications that the player can silence, and the request codes it uses.
class KRTINotificationChannel {
public:
    virtual ~KRTINotificationChannel() = default;

    virtual std::string channelName() const = 0;
    virtual std::string channelID() const = 0;
    virtual std::string channelDescription() const = 0;
    virtual int channelImportance() const = 0;
    virtual std::vector<int> channelRequestCodes() const = 0;
};

class KRTNotificationChannel : public KRTINotificationChannel {
public:
    KRTNotificationChannel(std::string argID, std::string argName, std::string argDescription, int argImportance,
                           std::vector<int> argRequestCodes)
        : id(std::move(argID)),
          name(std::move(argName)),
          description(std::move(argDescription)),
          importance(argImportance),
          requestCodes(std::move(argRequestCodes)) {}

    std::string channelName() const override { return name; }
    std::string channelID() const override { return id; }
    std::string channelDescription() const override { return description; }
    int channelImportance() const override { return importance; }
    std::vector<int> channelRequestCodes() const override { return requestCodes; }

private:
    std::string id;
    std::string name;
    std::string description;
    int importance;
    std::vector<int> requestCodes;
};
