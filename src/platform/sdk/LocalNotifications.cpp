/*
 * Keeps reminders and channels as two JSON tables in the SDK store, with no copy in memory. Each
 * call on a table reads it whole, and a change writes it back whole, so the file is the only
 * state. Nothing here shows a notification or watches the clock.
 */
#include "platform/sdk/LocalNotifications.h"

#include "platform/base/Range.h"
#include "platform/base/Settings.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/SdkStore.h"

namespace platform::LocalNotifications {
namespace {

constexpr std::string_view REMINDERS_FILE = "sdk/reminders.json";
constexpr std::string_view CHANNELS_FILE = "sdk/notification-channels.json";

// A file that is missing, unreadable or not a JSON object reads as an empty table.
JsonObject ReadTable(std::string_view file) {
    return SdkStore::Read(file).value_or(JsonObject());
}

void Put(std::string_view file, const std::string& key, const Json& row) {
    JsonObject table = ReadTable(file);
    // Putting an equal row again, such as the same reminder at every start, costs no disk write.
    if (table[key] != row) {
        table[key] = row;
        SdkStore::Write(file, table);
    }
}

}  // namespace

void CreateChannel(const std::string& id, const std::string& name, const std::string& description, int importance) {
    Put(CHANNELS_FILE, id, JsonObject{{"name", name}, {"description", description}, {"importance", importance}});
}

std::vector<std::string> channelIds() {
    std::vector<std::string> ids;
    for (const JsonMember& channel : ReadTable(CHANNELS_FILE)) {
        ids.push_back(channel.key);
    }
    return ids;
}

bool areEnabled() {
    return Settings::GetBool("notifications.allowed", true);
}

void RequestPermission(Callback<void(bool)> onAnswered) {
    // The setting is read when the posted call runs, so a change made after the request still
    // shows in the answer.
    Scene::Post([onAnswered] { onAnswered(areEnabled()); });
}

void Schedule(const Reminder& reminder) {
    // The request code is the key: code 7 is stored under "7", whatever its notificationId.
    // pending() reads these member names back, so both lists must change together.
    Put(REMINDERS_FILE, std::to_string(reminder.requestCode),
        JsonObject{{"fireTimeMs", reminder.fireTimeMs},
                   {"repeatMs", reminder.repeatMs},
                   {"requestCode", reminder.requestCode},
                   {"notificationId", reminder.notificationId},
                   {"channelId", reminder.channelId},
                   {"title", reminder.title},
                   {"body", reminder.body},
                   {"ticker", reminder.ticker},
                   {"smallIcon", reminder.smallIcon},
                   {"largeIcon", reminder.largeIcon},
                   {"data", reminder.data}});
}

void Cancel(int requestCode) {
    // An unknown code erases nothing, and the file is left alone.
    if (JsonObject table = ReadTable(REMINDERS_FILE); table.erase(std::to_string(requestCode))) {
        SdkStore::Write(REMINDERS_FILE, table);
    }
}

void ClearAll() {
    if (!ReadTable(REMINDERS_FILE).empty()) {
        SdkStore::Write(REMINDERS_FILE, {});
    }
}

// Only Cancel and ClearAll remove rows, so a reminder whose fireTimeMs has passed is still listed.
std::vector<Reminder> pending() {
    std::vector<Reminder> reminders;
    Ranges::RangeReport report("The reminders");
    // A JSON number can be wider than int, so the codes are range-checked.
    const auto readInt = [](const Json& argRow, std::string_view argKey) {
        return Ranges::ReadInRange<int>(argKey, argRow.Get(argKey), 0, INT32_MIN, INT32_MAX);
    };
    for (const auto& [code, row] : ReadTable(REMINDERS_FILE)) {
        reminders.push_back({.fireTimeMs = row.Get("fireTimeMs").LongOr(0),
                             .repeatMs = row.Get("repeatMs").LongOr(0),
                             .requestCode = readInt(row, "requestCode"),
                             .notificationId = readInt(row, "notificationId"),
                             .channelId = row.Get("channelId").StringOr(),
                             .title = row.Get("title").StringOr(),
                             .body = row.Get("body").StringOr(),
                             .ticker = row.Get("ticker").StringOr(),
                             .smallIcon = row.Get("smallIcon").StringOr(),
                             .largeIcon = row.Get("largeIcon").StringOr(),
                             .data = row.Get("data").StringOr()});
    }
    return reminders;
}

}  // namespace platform::LocalNotifications
