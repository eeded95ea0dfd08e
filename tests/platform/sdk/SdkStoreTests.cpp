#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Files.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/SdkStore.h"
#include "support/LogWatcher.h"
#include "support/TemporaryDataDirectory.h"
#include "support/Unprivileged.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(SdkStore, WhatStandsInPlaceOfAFileIsPassedOverAndSaidOnceAndAFolderIsSetAside) {
    const struct {
        const char* what;
        void (*put)(const std::string& path);
        const char* warning;
    } cases[] = {
        {"a folder", [](const std::string& path) { Files::CreateDirectory(path); },
         "is a folder, set aside as identifiers.json.damaged"},
        {"a file past the size limit",
         [](const std::string& path) { Files::Write(path, std::string(Files::MAX_DATA_FILE_BYTES + 1, ' ')); },
         "is a file past the size limit, and passed over"},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "is a FIFO, and passed over"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        LogWatcher log;
        const TemporaryDataDirectory data;
        const std::string path = data.Path("sdk/identifiers.json");
        Files::CreateDirectory(data.Path("sdk"));
        entry.put(path);

        // Read again and again, as the stand-ins do at a start, it is said once.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(SdkStore::Read("sdk/identifiers.json"), std::nullopt);
        }
        EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr(path + " " + entry.warning)));

        // The identifier is stored and lasts.
        const std::string id = SdkStore::Identifier("installation");
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(SdkStore::Identifier("installation"), id);
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    }

    // A folder found again, after one set aside before, is kept apart from it: what was set aside is never gone over.
    {
        LogWatcher log;
        const TemporaryDataDirectory data;
        const std::string path = data.Path("sdk/identifiers.json");
        Files::CreateDirectory(path + ".damaged");
        Files::Write(path + ".damaged/kept", "set aside before");
        Files::CreateDirectory(path);
        EXPECT_EQ(SdkStore::Read("sdk/identifiers.json"), std::nullopt);
        EXPECT_THAT(log.TakeWarnings(),
                    ElementsAre(HasSubstr(path + " is a folder, set aside as identifiers.json.2.damaged")));
        EXPECT_EQ(Files::Read(path + ".damaged/kept"), "set aside before");
        EXPECT_EQ(Files::KindOf(path + ".2.damaged"), Files::Kind::Directory);
    }

    // Behind a folder that leads out of the data directory nothing is read or written, which the door says once: the
    // store says nothing more, and an identifier that cannot be stored lasts while the game runs.
    LogWatcher log;
    const TemporaryDataDirectory outside;
    Files::Write(outside.Path("identifiers.json"), R"({"installation":"theirs"})");
    const TemporaryDataDirectory data;
    ASSERT_EQ(symlink(outside.path().c_str(), data.Path("sdk").c_str()), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SdkStore::Read("sdk/identifiers.json"), std::nullopt);
    }
    const std::string id = SdkStore::Identifier("installation");
    EXPECT_FALSE(id.empty());
    EXPECT_NE(id, "theirs");
    EXPECT_EQ(SdkStore::Identifier("installation"), id);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr(data.Path("sdk") + " is a link, not a folder")));
    EXPECT_EQ(Files::Read(outside.Path("identifiers.json")), R"({"installation":"theirs"})");
}

// A file its player may not read is passed over with one warning, as the saves pass such a file over, and nothing is
// written over it: an identifier asked for meanwhile lasts while the game runs, and what the file holds is there once
// it may be read again.
TEST(SdkStore, AFileThatMayNotBeReadIsPassedOverAndKept) {
    const TemporaryDataDirectory data;
    const std::string path = data.Path("sdk/identifiers.json");
    const std::string theirs = R"({"installation":"theirs","crossApp":"also theirs"})";
    Files::CreateDirectory(data.Path("sdk"));
    Files::Write(path, theirs);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const std::string said = AsPlayer(data.path(), [&] {
        LogWatcher log;
        std::string said;
        for (int i = 0; i < 3; ++i) {
            said += SdkStore::Read("sdk/identifiers.json") ? "read\n" : "";
        }
        const std::string id = SdkStore::Identifier("installation");
        said += id.empty() || id == "theirs" ? "identifier: " + id + "\n" : "";
        said += SdkStore::Identifier("installation") != id ? "the identifier did not last\n" : "";
        said += SdkStore::Write("sdk/identifiers.json", {}) ? "written over\n" : "";
        SdkStore::ForgetIdentifier("crossApp");
        for (const std::string& line : log.TakeWarnings()) {
            said += "warning: " + line + "\n";
        }
        for (const std::string& line : log.TakeErrors()) {
            said += "error: " + line + "\n";
        }
        return said;
    });
    EXPECT_EQ(said, "warning: " + path + " cannot be read (Permission denied): passed over and kept\n");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(Files::Read(path), theirs);
}

// A reminder's codes are read in what an int holds: one past it is its nearer end, never its low bits, told once.
TEST(SdkStore, AReminderCodePastAnIntIsItsNearerEnd) {
    LogWatcher log;
    const TemporaryDataDirectory data;
    Files::CreateDirectory(data.Path("sdk"));
    Files::Write(data.Path("sdk/reminders.json"),
                 R"({"7": {"requestCode": 4294967303, "notificationId": -4294967295, "title": "t"}})");
    const std::vector<LocalNotifications::Reminder> reminders = LocalNotifications::pending();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].requestCode, INT32_MAX);
    EXPECT_EQ(reminders[0].notificationId, INT32_MIN);
    EXPECT_THAT(log.TakeWarnings(),
                ElementsAre(HasSubstr("The reminders' requestCode of 4294967303 is out of range"),
                            HasSubstr("The reminders' notificationId of -4294967295 is out of range")));
}

}  // namespace
}  // namespace platform
