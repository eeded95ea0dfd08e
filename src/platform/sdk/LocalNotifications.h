#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Callback.h"

/// Stands in for the device's notification service: a table of reminders by request code that outlasts the run.
/// The setting `notifications.allowed` plays the player's choice in the system settings.
namespace platform::LocalNotifications {

struct Reminder {
    /// Milliseconds since 1970, UTC.
    int64_t fireTimeMs = 0;
    int64_t repeatMs = 0;
    int requestCode = 0;
    int notificationId = 0;
    std::string channelId;
    std::string title;
    std::string body;
    std::string ticker;
    std::string smallIcon;
    std::string largeIcon;
    /// JSON that a tap hands back to the game, or empty.
    std::string data;
};

void CreateChannel(const std::string& id, const std::string& name, const std::string& description, int importance);
std::vector<std::string> channelIds();

bool areEnabled();
void RequestPermission(Callback<void(bool allowed)> onAnswered);

/// Replaces a reminder with the same request code.
void Schedule(const Reminder& reminder);
void Cancel(int requestCode);
/// Drops the pending reminders too.
void ClearAll();
std::vector<Reminder> pending();

}  // namespace platform::LocalNotifications
