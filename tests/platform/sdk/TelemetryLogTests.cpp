/*
 * Puts each telemetry log in front of files it must not trust or cannot use, and checks both what
 * it returns and what it says. A shared table pairs each log with its file stem, so a test can
 * build the path of the current file (.jsonl) or the rotated one (.1.jsonl), plant an obstacle
 * there, and then drive the log through Append, Read and Erase. Refused writes are simulated with
 * a change hook in Files that throws, while a log watcher collects the warnings and errors, which
 * each Take call is expected to hand over once. The logs are shared by the tests, so each works in
 * a temporary data directory of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/sdk/AnalyticsSuite.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/EventTableSdk.h"
#include "platform/sdk/QNEventService.h"
#include "platform/sdk/SessionAnalyticsSdk.h"
#include "platform/sdk/SupportDesk.h"
#include "platform/sdk/ads/EnginePivora.h"
#include "support/FifoWatchdog.h"
#include "support/LogWatcher.h"
#include "support/TemporaryDataDirectory.h"

namespace platform {
namespace {

// Ties a log to the stem of its file name. The log is held by reference, so an entry speaks for
// the same object that the SDK classes write to.
struct Telemetry {
    const TelemetryLog& log;
    const char* name;
};

// The order counts: the refusal test picks entries by index, and its hook fails the paths of
// event-table (4) and attribution (3). A new log goes at the end, or those indexes have to move
// with it.
const Telemetry LOGS[] = {{SessionAnalyticsSdk::LOG, "session-analytics"},
                          {CrashReporter::LOG, "crash-reports"},
                          {AnalyticsSuite::LOG, "analytics-suite"},
                          {AttributionSdk::LOG, "attribution"},
                          {EventTableSdk::LOG, "event-table"},
                          {QNEventService::LOG, "event-service"},
                          {SupportDesk::LOG, "support"},
                          {EnginePivora::LOG, "ads"}};

TEST(TelemetryLog, EachLogPassesOverAFifoOrALinkOutOfTheDataFolderWithoutWaiting) {
    const TemporaryDataDirectory outside;
    const std::string theirs = outside.Path("theirs.jsonl");
    Files::Write(theirs, "theirs\n");
    const TemporaryDataDirectory data;
    ASSERT_TRUE(TelemetryLog::Prepare());
    for (const auto& [log, name] : LOGS) {
        for (const char* suffix : {".jsonl", ".1.jsonl"}) {
            const std::string path = data.Path(std::string("telemetry/") + name + suffix);
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
            // Opening a FIFO for one direction normally blocks until the other end is opened, so a
            // log that opened it plainly would hang the test here; the watchdog bounds that wait.
            WithinFiveSeconds(path, [&] {
                log.Append("call");
                log.Read("call");
            });
            // Erase has to remove the FIFO itself, since symlink fails on a path that is still
            // taken.
            log.Erase();
            ASSERT_EQ(symlink(theirs.c_str(), path.c_str()), 0) << path;
            log.Append("call");
            // A link in place of the current file leaves nowhere to append, so nothing is read
            // back. A link in place of the rotated file spoils only that half: the line goes to
            // the current file, and one is read.
            EXPECT_THAT(log.Read("call"), testing::SizeIs(suffix == std::string(".jsonl") ? 0 : 1)) << path;
            log.Erase();
        }
    }
    // Neither the appends nor the erasing may have reached through the links.
    EXPECT_EQ(Files::Read(theirs), "theirs\n");
}

// A row with a record id that the table holds is taken as held, and not stored again, also once its log has been
// rotated; rows without one, or with another, are rows of their own whatever their columns. A row that the log lost
// is not held, and is stored again.
TEST(TelemetryLog, TheTableStoresEachRecordOnce) {
    const TemporaryDataDirectory data;
    EventTableSdk table("key");
    // The same columns go in every time, so only the record id can tell one row from another.
    const JsonObject row{{"td_session_event", "LevelWon"}, {"parameter_score", 100}};
    const auto rows = [] { return EventTableSdk::LOG.Read("event").size(); };
    struct Case {
        const char* recordId;
        size_t rowsAfter;
    };
    // The number is the total of rows after the call: the second win-1 leaves it at 1, win-2 makes
    // it 2, and the two rows without an id make it 3 and 4.
    for (const auto& [recordId, rowsAfter] :
         {Case{"win-1", 1}, Case{"win-1", 1}, Case{"win-2", 2}, Case{"", 3}, Case{"", 4}}) {
        // A row already held also answers true, so a caller cannot take false to mean a duplicate.
        EXPECT_TRUE(table.AddEvent("db", "events", row, {}, {}, Files::Durability::Synced, recordId)) << recordId;
        EXPECT_EQ(rows(), rowsAfter) << recordId;
    }
    // Rotates the log by hand. The count stays at 4 only if both the search for win-2 and the
    // reading go through the rotated file.
    Files::Rename(data.Path("telemetry/event-table.jsonl"), data.Path("telemetry/event-table.1.jsonl"));
    EXPECT_TRUE(table.AddEvent("db", "events", row, {}, {}, Files::Durability::Synced, "win-2"));
    EXPECT_EQ(rows(), 4);

    EventTableSdk::LOG.Erase();
    // The same table object stored win-1 before, so what it remembers of an id must not outlast
    // the row in the log.
    EXPECT_TRUE(table.AddEvent("db", "events", row, {}, {}, Files::Durability::Synced, "win-1"));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(EventTableSdk::LOG.Read("event")[0].Get("recordId"), Json("win-1"));
}

TEST(TelemetryLog, ALogThatRefusesLinesSaysSoOnceAndNotForEachLine) {
    const TemporaryDataDirectory outside;
    const TemporaryDataDirectory data;
    LogWatcher watcher;
    ASSERT_TRUE(TelemetryLog::Prepare());
    const std::string full = data.Path("telemetry/event-table.jsonl");
    const std::string alsoFull = data.Path("telemetry/attribution.jsonl");
    // The hook captures local paths by reference, so it is taken out again before the test ends.
    Files::SetChangeHook([&](Files::Change, const std::string& argPath, size_t&) {
        if (argPath == full || argPath == alsoFull) {
            throw FileError(FileError::Step::Transfer, std::make_error_code(std::errc::no_space_on_device), argPath);
        }
    });
    const std::pair<const Telemetry&, std::string> refusals[] = {
        {LOGS[0], "it is a FIFO"}, {LOGS[1], "it is a link"}, {LOGS[4], "No space left on device"}};
    for (const auto& [telemetry, reason] : refusals) {
        const std::string path = data.Path(std::string("telemetry/") + telemetry.name + ".jsonl");
        if (reason.ends_with("FIFO")) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else if (reason.ends_with("link")) {
            ASSERT_EQ(symlink(outside.Path("theirs").c_str(), path.c_str()), 0);
        }
        // Five refused lines for one warning: each Append still answers false, though only the
        // first is told.
        for (int line = 0; line < 5; ++line) {
            EXPECT_FALSE(telemetry.log.Append("call")) << path;
        }
        if (reason.starts_with("No space")) {
            // A full disk is the data folder's, which the door says once, and no log says again.
            EXPECT_THAT(watcher.TakeWarnings(), testing::IsEmpty()) << path;
            EXPECT_THAT(watcher.TakeErrors(), testing::ElementsAre(testing::StartsWith(data.path() + ": " + reason)));
            continue;
        }
        EXPECT_THAT(watcher.TakeWarnings(),
                    testing::ElementsAre(testing::AllOf(testing::HasSubstr(path + " takes no lines (" + reason + ")"))))
            << path;
    }
    // A full disk refuses every log alike: it has been said.
    EXPECT_FALSE(LOGS[3].log.Append("call"));
    EXPECT_THAT(watcher.TakeWarnings(), testing::IsEmpty());
    Files::SetChangeHook({});
    // Each log speaks for itself: one that still takes lines says nothing.
    EXPECT_TRUE(LOGS[2].log.Append("call"));
    EXPECT_THAT(watcher.TakeWarnings(), testing::IsEmpty());
}

// A reason that a log has said, as a failing disk, is not said again by a save that meets it next: one line in all.
TEST(TelemetryLog, AReasonThatALogHasSaidIsNotSaidAgainByTheSaveThatMeetsItNext) {
    const TemporaryDataDirectory data;
    LogWatcher watcher;
    ASSERT_TRUE(TelemetryLog::Prepare());
    // Fails every write whatever its path, so the log and the save below meet the same error.
    Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
        if (argChange == Files::Change::Write) {
            throw FileError(FileError::Step::Transfer, std::make_error_code(std::errc::io_error), argPath);
        }
    });
    EXPECT_FALSE(LOGS[0].log.Append("call"));
    EXPECT_THAT(watcher.TakeWarnings(), testing::ElementsAre(testing::HasSubstr("Input/output error")));
    try {
        Files::WriteAtomically(data.Path("files/KRTPlayerPrefsA.txt"), "save");
        ADD_FAILURE() << "the save was written";
    } catch (const FileError& failure) {
        // The flag travels on the exception, and tells whoever catches it that the reason is
        // already in the log.
        EXPECT_TRUE(failure.said) << "said again by the save";
    }
    Files::SetChangeHook({});
}

TEST(TelemetryLog, ALogPastTheSizeLimitIsSetAsideUnread) {
    const TemporaryDataDirectory data;
    LogWatcher watcher;
    ASSERT_TRUE(TelemetryLog::Prepare());
    for (const auto& [log, name] : LOGS) {
        const std::string path = data.Path(std::string("telemetry/") + name + ".jsonl");
        Files::Write(path, "");
        // Stretches the empty file to one byte past the limit without writing its contents.
        ASSERT_EQ(truncate(path.c_str(), Files::MAX_DATA_FILE_BYTES + 1), 0);
        EXPECT_TRUE(log.Append("call")) << name;
        // Only the new line comes back: the oversized file has become the rotated one, which
        // Append and Read together mention once.
        EXPECT_THAT(log.Read("call"), testing::SizeIs(1)) << name;
        EXPECT_THAT(watcher.TakeWarnings(), testing::ElementsAre(testing::HasSubstr(".1.jsonl is not read"))) << name;
        log.Erase();
    }
}

TEST(TelemetryLog, ALineAsLongAsAWholeLogKeepsOnlyTheStartOfItsValues) {
    const TemporaryDataDirectory data;
    const TelemetryLog& log = CrashReporter::LOG;
    const std::string value(3 * TelemetryLog::MAX_FILE_BYTES, 'v');
    // An oversized line is shortened, not refused. The value is three times MAX_FILE_BYTES, and
    // the 3145728 expected below is its full length before the cut.
    ASSERT_TRUE(log.Append("log", {{"message", value}, {"count", 7}}));
    ASSERT_TRUE(log.Append("log", {{"message", "short"}}));
    const std::string path = data.Path("telemetry/crash-reports.jsonl");
    EXPECT_LE(Files::Read(path).size(), TelemetryLog::MAX_LINE_BYTES);
    const std::vector<Json> lines = log.Read("log");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_THAT(lines[0].Get("message").StringOr(), testing::EndsWith("... (3145728 bytes)"));
    // Shortening the message leaves the line valid JSON, with its number whole and the next line
    // readable.
    EXPECT_EQ(lines[0].Get("count"), 7);
    EXPECT_EQ(lines[1].Get("message"), "short");
}

}  // namespace
}  // namespace platform
