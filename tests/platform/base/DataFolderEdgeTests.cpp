#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/base/DamagedCopies.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Random.h"
#include "support/LogWatcher.h"
#include "support/TemporaryDataDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

/// Everything below a folder outside the data folder, as it stands: each entry's kind, bytes and time of change.
std::map<std::string, std::string> Snapshot(const std::string& argFolder) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(argFolder)) {
        struct stat status {};
        lstat(entry.path().c_str(), &status);
        std::string state =
            Format("{0} {1} {2}", int(status.st_mode), int64_t(status.st_mtim.tv_sec), int64_t(status.st_mtim.tv_nsec));
        if (S_ISREG(status.st_mode)) {
            std::ifstream file(entry.path());
            state += " " + std::string(std::istreambuf_iterator<char>(file), {});
        }
        entries[entry.path()] = state;
    }
    return entries;
}

TEST(DataFolder, NoPathShapeOpensReadsOrWritesAnythingOutside) {
    const TemporaryDataDirectory outside;
    const std::string sentinel = outside.path();
    fs::create_directories(sentinel + "/files");
    std::ofstream(sentinel + "/files/KRTPlayerPrefsA.txt") << "SENTINEL";
    std::ofstream(sentinel + "/secret") << "SENTINEL";
    std::ofstream(sentinel + "/linked") << "LINKED";
    const TemporaryDataDirectory data;
    LogWatcher log;
    const std::string root = data.path();
    // Made again before every path, since a write may put a file where a link stood.
    const auto furnish = [&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
            fs::remove_all(entry.path());
        }
        fs::create_directories(root + "/files/sub");
        for (const std::string& folder : {root, root + "/files"}) {
            std::ofstream(folder + "/KRTPlayerPrefsA.txt") << "ours";
            fs::create_directory_symlink(sentinel, folder + "/out");
            fs::create_symlink(sentinel + "/secret", folder + "/outfile");
            // Another name of a file outside, as a telemetry log may have been made.
            ASSERT_EQ(link((sentinel + "/linked").c_str(), (folder + "/hard").c_str()), 0);
        }
    };
    const auto before = Snapshot(sentinel);

    // Steps of every kind: folders, links out and a second name of a file outside, `.` and `..`, doubled slashes (an
    // empty step), and an absolute path outside put after a slash.
    const std::vector<std::string> steps = {"files", "sub", "out", "outfile",          "hard",   ".",
                                            "..",    "",    "",    sentinel.substr(1), "secret", "KRTPlayerPrefsA.txt"};
    Random random(50);
    for (int trial = 0; trial < 400; ++trial) {
        furnish();
        std::string path = root;
        for (int count = random.Next(1, 5); count > 0; --count) {
            path += "/" + steps[random.Next(int(steps.size()))];
        }
        if (random.Next(4) == 0) {
            path += random.Next(2) ? "/" : "//";
        }
        SCOPED_TRACE(path);
        const std::optional<std::string> read = Files::TryRead(path);
        EXPECT_NE(read, std::optional<std::string>("SENTINEL"));
        const auto attempt = [&](auto argChange) {
            try {
                argChange();
            } catch (const FileError&) {
            }
        };
        switch (random.Next(6)) {
            case 0:
                attempt([&] { Files::Write(path, "mine"); });
                break;
            case 1:
                attempt([&] { Files::Append(path, "mine"); });
                break;
            case 2:
                attempt([&] { Files::WriteAtomically(path, "mine"); });
                break;
            case 3:
                attempt([&] { Files::CreateDirectory(path); });
                break;
            case 4:
                attempt([&] { Files::Delete(path); });
                break;
            default:
                attempt([&] { DamagedCopies::Keep(path, DamagedCopies::Original::Goes); });
                break;
        }
        for (const std::string& listed : Files::List(Paths::DirectoryName(path))) {
            EXPECT_NE(Files::TryRead(listed), std::optional<std::string>("SENTINEL")) << listed;
        }
        ASSERT_EQ(Snapshot(sentinel), before) << "something outside changed";
    }
    log.TakeErrors();
}

TEST(DataFolder, AFileWithAnotherNameIsNeverChangedInPlace) {
    const TemporaryDataDirectory outside;
    std::ofstream(outside.Path("log")) << "theirs\n";
    const TemporaryDataDirectory data;
    const std::string log = data.Path("log");
    const struct {
        const char* what;
        void (*change)(const std::string&);
        const char* after;
    } cases[] = {
        {"an append", [](const std::string& path) { Files::Append(path, "mine\n"); }, "theirs\nmine\n"},
        {"a synced append", [](const std::string& path) { Files::Append(path, "mine\n", Files::Durability::Synced); },
         "theirs\nmine\n"},
        {"a write", [](const std::string& path) { Files::Write(path, "mine\n"); }, "mine\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_EQ(link(outside.Path("log").c_str(), log.c_str()), 0);
        test.change(log);
        EXPECT_EQ(Files::Read(log), test.after);
        std::ifstream theirs(outside.Path("log"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(theirs), {}), "theirs\n");
        // The file now has a name of its own, and takes the next change in place.
        struct stat status {};
        ASSERT_EQ(stat(log.c_str(), &status), 0);
        EXPECT_EQ(status.st_nlink, 1u);
        Files::Delete(log);
    }
}

/// The bytes of each copy kept of the path, the oldest first; a folder reads as "folder".
std::vector<std::string> KeptBytes(const std::string& argPath) {
    std::vector<std::string> kept;
    for (const DamagedCopies::Copy& copy : DamagedCopies::Of(argPath)) {
        kept.push_back(Files::KindOf(copy.path) == Files::Kind::Directory ? "folder" : Files::Read(copy.path));
    }
    return kept;
}

TEST(DamagedCopies, TheOldestGoesOnlyOnceTheNewOneIsOnTheDisk) {
    // Stopped at every change the keeping makes, by a full disk or by the end of the game, the copies kept before are
    // all there until the new one is.
    const TemporaryDataDirectory data;
    LogWatcher log;
    const std::string path = data.Path("files/save.txt");
    for (int stopAt = 0;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        Files::DeleteDirectory(data.Path("files"));
        Files::CreateDirectory(data.Path("files"));
        std::vector<std::string> old;
        for (size_t copy = 0; copy < DamagedCopies::MOST_KEPT; ++copy) {
            Files::Write(path, old.emplace_back("damaged " + std::to_string(copy)));
            DamagedCopies::Keep(path, DamagedCopies::Original::Goes);
        }
        ASSERT_EQ(KeptBytes(path), old);
        Files::Write(path, "damaged again");
        int changes = 0;
        Files::SetChangeHook([&](Files::Change, const std::string& argPath, size_t&) {
            if (changes++ == stopAt) {
                throw FileError(FileError::Step::Transfer, std::make_error_code(std::errc::no_space_on_device),
                                argPath);
            }
        });
        bool stopped = false;
        try {
            DamagedCopies::Keep(path, stopAt % 2 ? DamagedCopies::Original::Stays : DamagedCopies::Original::Goes);
        } catch (const FileError&) {
            stopped = true;
        }
        Files::SetChangeHook({});
        const std::vector<std::string> kept = KeptBytes(path);
        if (std::ranges::find(kept, "damaged again") == kept.end()) {
            EXPECT_TRUE(stopped);
            EXPECT_EQ(kept, old);
            EXPECT_EQ(Files::TryRead(path), "damaged again");
        } else {
            EXPECT_THAT(kept, testing::IsSupersetOf({old[1], old[2], old[3], std::string("damaged again")}));
        }
        if (!stopped) {
            EXPECT_EQ(kept, (std::vector<std::string>{old[1], old[2], old[3], "damaged again"}));
            break;
        }
    }
    // The full disk is said, of the folder.
    log.TakeErrors();
}

TEST(DamagedCopies, NoByteIsCopiedAndTheNumbersNeverWrap) {
    const TemporaryDataDirectory data;
    LogWatcher log;
    const std::string path = data.Path("save.txt");
    // The last number a copy can have, held by a file and by a folder; and names that only look like copies'.
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "a file");
        const std::string last = Format("{0}.{1}.damaged", path, UINT64_MAX);
        if (folder) {
            Files::CreateDirectory(last + "/inside");
        } else {
            Files::Write(last, "the last");
        }
        Files::Write(path + ".5.damaged", "the one before");
        Files::Write(path + ".007.damaged", "not a copy");
        Files::Write(path + ".18446744073709551616.damaged", "not a copy");
        for (int round = 0; round < 3; ++round) {
            Files::Write(path, "damaged " + std::to_string(round));
            const std::optional<std::string> copy = DamagedCopies::Keep(path, DamagedCopies::Original::Stays);
            ASSERT_TRUE(copy);
            // The very file, under a second name.
            struct stat kept {
            }, original{};
            ASSERT_EQ(stat(copy->c_str(), &kept), 0);
            ASSERT_EQ(stat(path.c_str(), &original), 0);
            EXPECT_EQ(kept.st_ino, original.st_ino);
            EXPECT_EQ(Files::Read(path), "damaged " + std::to_string(round));
        }
        // Nothing kept was lost or went over another, and the newest is still the highest number.
        EXPECT_EQ(KeptBytes(path),
                  (std::vector<std::string>{folder ? "folder" : "the last", "damaged 0", "damaged 1", "damaged 2"}));
        EXPECT_EQ(Files::Read(path + ".007.damaged"), "not a copy");
        DamagedCopies::DeleteAll(path);
        Files::Delete(path + ".007.damaged");
        Files::Delete(path + ".18446744073709551616.damaged");
    }
    log.TakeWarnings();
}

/// Makes a chain of folders `argDepth` deep below `argPath`, each named by 200 characters, as no path could name it.
void MakeDeepFolder(const std::string& argPath, int argDepth) {
    Files::CreateDirectory(argPath);
    int folder = open(argPath.c_str(), O_RDONLY | O_DIRECTORY);
    const std::string name(200, 'd');
    for (int level = 0; level < argDepth; ++level) {
        ASSERT_EQ(mkdirat(folder, name.c_str(), 0700), 0);
        const int next = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(folder);
        folder = next;
    }
    close(folder);
}

/// A line of this process's status in bytes, as "VmRSS" (its memory now) or "VmHWM" (the peak of it).
long StatusBytes(const std::string& argName) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(argName + ":")) {
            return std::stol(line.substr(argName.size() + 1)) * 1024;
        }
    }
    return 0;
}

TEST(DamagedCopies, AFolderThousandsDeepGoesWithoutCostingMemoryOrDescriptorsByItsDepth) {
    const TemporaryDataDirectory data;
    LogWatcher log;
    const std::string path = data.Path("save.txt");
    // The oldest copy goes as the next is kept, a folder that stood where the save goes.
    MakeDeepFolder(path + ".damaged", 4000);
    for (int copy = 2; copy <= int(DamagedCopies::MOST_KEPT); ++copy) {
        Files::Write(Format("{0}.{1}.damaged", path, copy), "old");
    }
    MakeDeepFolder(path, 40);
    // In a process of its own, whose peak memory is its own and which has few descriptors.
    const pid_t child = fork();
    if (child == 0) {
        const rlimit few{64, 64};
        setrlimit(RLIMIT_NOFILE, &few);
        // From here the peak counts only what this process does.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long start = StatusBytes("VmRSS");
        try {
            DamagedCopies::Keep(path, DamagedCopies::Original::Goes);
            DamagedCopies::DeleteAll(path);
        } catch (const std::exception& failure) {
            fprintf(stderr, "%s\n", failure.what());
            _exit(2);
        }
        const long grown = StatusBytes("VmHWM") - start;
        fprintf(stderr, "clearing a folder 4000 deep took %ld KB more\n", grown / 1024);
        _exit(grown < 100L << 20 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: it failed, 3: it took 100 MB or more";
    EXPECT_THAT(Files::Names(data.path()), testing::IsEmpty());
    log.TakeWarnings();
}

}  // namespace
}  // namespace platform
