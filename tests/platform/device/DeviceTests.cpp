#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/device/DirectoryLock.h"
#include "support/IsolatedTest.h"
#include "support/Unprivileged.h"

namespace platform {
namespace {

using DeviceTest = IsolatedTest;

TEST_F(DeviceTest, LanguageAndCountryFollowTheLocale) {
    const std::tuple<const char*, SystemLanguage, const char*> cases[] = {
        {"de_AT.UTF-8@euro", SystemLanguage::German, "AT"},
        {"pt-br", SystemLanguage::Portuguese, "BR"},
        {"zh_TW", SystemLanguage::ChineseTraditional, "TW"},
        {"ZH-HANS", SystemLanguage::ChineseSimplified, ""},
        {"fi_FI", SystemLanguage::Unknown, "FI"},
    };
    for (const auto& [locale, language, country] : cases) {
        Device::facts().locale = locale;
        EXPECT_EQ(Device::systemLanguage(), language) << locale;
        EXPECT_EQ(Device::countryCode(), country) << locale;
    }
}

TEST_F(DeviceTest, PreferencesAndTheDeviceIdSurviveARestart) {
    const std::string id = Device::deviceId();
    Preferences::Main().SetInt("number", 3);
    Preferences::Main().SetFloat("whole", 2);
    Preferences::Main().SetString("text", "é\n");
    Preferences::Shared("../other").SetInt("number", 4);
    Scene::Reset();

    EXPECT_EQ(Device::deviceId(), id);
    EXPECT_EQ(Preferences::Main().GetInt("number", 0, 0, 9), 3);
    EXPECT_EQ(Preferences::Main().GetFloat("whole", 0, 0, 9), 2);
    EXPECT_EQ(Preferences::Main().GetString("text"), "é\n");
    EXPECT_EQ(Preferences::Main().GetInt("text", -1, -1, 9), -1);
    EXPECT_EQ(Preferences::Shared("../other").GetInt("number", 0, 0, 9), 4);
    EXPECT_EQ(Files::List(data.path()),
              (std::vector{data.Path("preferences.json"), data.Path("preferences.json.spare")}));
}

// A number of the preferences is read in the range its reader gives, whatever the file holds: a whole number past
// what an int holds, a real past what a float holds, a text or a flag. Each is told once under its key.
TEST_F(DeviceTest, APreferenceIsReadInItsRangeAndWhatIsNotIsToldOnce) {
    struct Case {
        std::string stored;
        int asInt;
        bool toldAsInt;
        float asFloat;
        bool toldAsFloat;
    };
    const Case cases[] = {
        {"3", 3, false, 3, false},
        {"0.5", 5, true, 0.5f, false},
        {"-1", 0, true, 0, true},
        {"2147483647", 9, true, 9, true},
        {"9223372036854775807", 9, true, 9, true},
        {"-9223372036854775808", 0, true, 0, true},
        {"1e300", 9, true, 9, true},
        {"-1e300", 0, true, 0, true},
        {R"("x")", 5, true, 1, true},
        {"true", 5, true, 1, true},
    };
    for (const Case& entry : cases) {
        Preferences::CloseAll();
        Files::Write(data.Path("preferences.json"), R"({"number":)" + entry.stored + "}");
        EXPECT_EQ(Preferences::Main().GetInt("number", 5, 0, 9), entry.asInt) << entry.stored;
        EXPECT_EQ(Preferences::Main().GetInt("number", 5, 0, 9), entry.asInt) << entry.stored;
        EXPECT_EQ(log.TakeWarnings().size(), entry.toldAsInt ? 1U : 0U) << entry.stored;
        Preferences::CloseAll();
        EXPECT_EQ(Preferences::Main().GetFloat("number", 1, 0, 9), entry.asFloat) << entry.stored;
        const std::vector<std::string> warnings = log.TakeWarnings();
        EXPECT_EQ(warnings.size(), entry.toldAsFloat ? 1U : 0U) << entry.stored;
        if (!warnings.empty()) {
            EXPECT_TRUE(warnings[0].starts_with("The preferences' number of ")) << warnings[0];
        }
    }
}

// A flag is stored as 1 or 0; any other value, of any kind or size, reads as the fallback, told once.
TEST_F(DeviceTest, APreferenceFlagIsOneOrZeroAndAnythingElseIsItsFallback) {
    const std::tuple<std::string, bool, bool> cases[] = {
        {"1", true, false},  {"0", false, false},        {"2", true, true},
        {"-1", true, true},  {"4294967297", true, true}, {"1e300", true, true},
        {"0.5", true, true}, {"true", true, true},       {R"("1")", true, true},
    };
    for (const auto& [stored, read, told] : cases) {
        Preferences::CloseAll();
        Files::Write(data.Path("preferences.json"), R"({"flag":)" + stored + "}");
        EXPECT_EQ(Preferences::Main().GetFlag("flag", true), read) << stored;
        EXPECT_EQ(Preferences::Main().GetFlag("flag", true), read) << stored;
        EXPECT_EQ(log.TakeWarnings().size(), told ? 1U : 0U) << stored;
        Preferences::CloseAll();
        EXPECT_EQ(Preferences::Main().GetFlag("flag", false), told ? false : read) << stored;
        log.TakeWarnings();
    }
    EXPECT_FALSE(Preferences::Main().GetFlag("missing", false));
}

TEST_F(DeviceTest, DamagedPreferencesAreSetAside) {
    Files::Write(data.Path("preferences.json"), "{\"LANG\": \"D");
    EXPECT_FALSE(Preferences::Main().HasKey("LANG"));
    Preferences::Main().SetString("LANG", "FR");
    RunFrames();
    EXPECT_EQ(Preferences(data.Path("preferences.json")).GetString("LANG"), "FR");
    EXPECT_EQ(Files::Read(data.Path("preferences.json.damaged")), "{\"LANG\": \"D");
}

TEST_F(DeviceTest, DamagedPreferencesAreKeptApartAsTheSavesAreAndAWipeRemovesThem) {
    const std::string path = data.Path("preferences.json");
    // Each start after the first finds the language again in the spare.
    bool first = true;
    const auto start = [&](const std::function<void()>& argDamage) {
        Preferences::CloseAll();
        argDamage();
        EXPECT_EQ(Preferences::Main().GetString("LANG"), std::exchange(first, false) ? "" : "FR");
        Preferences::Main().SetString("LANG", "FR");
        Preferences::CloseAll();
        EXPECT_EQ(Preferences(path).GetString("LANG"), "FR");
    };
    // Damage of one kind and then another: a FIFO is moved aside unread, and goes over no earlier copy.
    start([&] { Files::Write(path, "{\"LANG\": \"D"); });
    start([&] {
        Files::Delete(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    });
    // The same bytes as a copy already holds are not kept twice.
    start([&] { Files::Write(path, "{\"LANG\": \"D"); });
    EXPECT_EQ(Files::Read(path + ".damaged"), "{\"LANG\": \"D");
    EXPECT_EQ(Files::KindOf(path + ".2.damaged"), Files::Kind::Fifo);
    EXPECT_EQ(Files::KindOf(path + ".3.damaged"), Files::Kind::Missing);

    // Past the limit the oldest goes, and only it.
    for (int i = 3; i <= 5; ++i) {
        start([&] { Files::Write(path, "damaged " + std::to_string(i)); });
    }
    EXPECT_EQ(Files::KindOf(path + ".damaged"), Files::Kind::Missing);
    EXPECT_EQ(Files::KindOf(path + ".2.damaged"), Files::Kind::Fifo);
    for (int i = 3; i <= 5; ++i) {
        EXPECT_EQ(Files::TryRead(path + "." + std::to_string(i) + ".damaged"), "damaged " + std::to_string(i));
    }

    Preferences::Main().DeleteAll();
    Preferences::CloseAll();
    EXPECT_EQ(Files::List(data.path()), (std::vector{path, path + ".spare"}));
    EXPECT_EQ(Preferences(path).GetString("LANG"), "");
    EXPECT_EQ(Files::KindOf(path + ".2.damaged"), Files::Kind::Missing);
    log.TakeWarnings();
}

// Preferences that fail are read back from the newest good copy: the spare, else the copy set aside last that passes
// today (as one that could not be read for a while). A file read without a spare, as an older build leaves it, gets
// one.
TEST_F(DeviceTest, FailedPreferencesAreReadBackFromTheNewestGoodCopy) {
    const std::string path = data.Path("preferences.json");
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::string language;
    };
    const Case cases[] = {
        {{{".spare", R"({"LANG": "FR"})"}, {".damaged", R"({"LANG": "DE"})"}}, "FR"},
        {{{".damaged", R"({"LANG": "DE"})"}, {".2.damaged", R"({"LANG": "JA"})"}}, "JA"},
        {{{".spare", "{"}, {".damaged", R"({"LANG": "DE"})"}, {".2.damaged", "[]"}}, "DE"},
        {{{".spare", "{"}, {".damaged", "[]"}}, ""},
        // A copy past the size limit is passed over unread, with no warning of its own.
        {{{".spare", R"({"LANG": "FR"})"}, {".damaged", "too large"}}, "FR"},
    };
    for (const Case& test : cases) {
        Preferences::CloseAll();
        for (const std::string& file : Files::List(data.path())) {
            Files::Delete(file);
        }
        Files::Write(path, "junk");
        for (const auto& [suffix, text] : test.files) {
            Files::Write(path + suffix, text);
            if (text == "too large") {
                ASSERT_EQ(truncate((path + suffix).c_str(), Files::MAX_DATA_FILE_BYTES + 1), 0);
            }
        }
        EXPECT_EQ(Preferences::Main().GetString("LANG"), test.language) << test.language;
        EXPECT_EQ(log.TakeWarnings().size(), 1u) << test.language;
        // Written back at once, so that it is there at the next start however this one ends.
        RunFrames();
        EXPECT_EQ(Preferences(path).GetString("LANG"), test.language) << test.language;
        EXPECT_EQ(Files::TryRead(path + ".spare"), Files::TryRead(path)) << test.language;
    }

    Preferences::CloseAll();
    Files::Delete(path + ".spare");
    Files::Write(path, R"({"LANG": "FR"})");
    EXPECT_EQ(Preferences::Main().GetString("LANG"), "FR");
    RunFrames();
    EXPECT_EQ(Files::TryRead(path + ".spare"), Files::TryRead(path));
}

// Preferences that their player may not read (as after a change of the file's mode) are said once to be unreadable and
// are read as the defaults, or back from the spare; the next write goes beside them, never over them, and a copy kept
// before that cannot be read either is no reason to remove them.
TEST_F(DeviceTest, PreferencesThatMayNotBeReadAreToldOnceAndOutlastTheNextWrite) {
    const std::string path = data.Path("preferences.json");
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::string language;
        std::string keptAs;
    };
    const Case cases[] = {
        {{}, "", ".damaged"},
        {{{".spare", R"({"LANG": "FR"})"}}, "FR", ".damaged"},
        {{{".damaged", R"({"LANG": "DE"})"}}, "", ".2.damaged"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.keptAs + " " + test.language);
        Preferences::CloseAll();
        for (const std::string& file : Files::List(data.path())) {
            Files::Delete(file);
        }
        const std::string unreadable = R"({"LANG": "JA"})";
        for (const auto& [suffix, text] : test.files) {
            Files::Write(path + suffix, text);
        }
        Files::Write(path, unreadable);
        // The file, and a copy kept before, may not be read; the spare may.
        for (const std::string& file : Files::List(data.path())) {
            if (!file.ends_with(".spare")) {
                ASSERT_EQ(chmod(file.c_str(), 0), 0);
            }
        }
        const std::string said = AsPlayer(data.path(), [&] {
            std::string said = "LANG=" + Preferences::Main().GetString("LANG") + "\n";
            for (const std::string& warning : log.TakeWarnings()) {
                said += "warning: " + warning + "\n";
            }
            Preferences::Main().SetString("LANG", "EN");
            Preferences::CloseAll();
            for (const std::string& error : log.TakeErrors()) {
                said += "error: " + error + "\n";
            }
            return said;
        });
        const std::string told = "warning: The preferences cannot be read, set aside as preferences.json" + test.keptAs;
        EXPECT_THAT(said, testing::StartsWith("LANG=" + test.language + "\n" + told));
        EXPECT_THAT(said, testing::EndsWith(": " + path + "\n"));
        EXPECT_EQ(std::ranges::count(said, '\n'), 2) << said;

        for (const std::string& file : Files::List(data.path())) {
            ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        }
        EXPECT_EQ(Files::TryRead(path + test.keptAs), unreadable) << "the unreadable preferences were lost";
        EXPECT_EQ(Preferences(path).GetString("LANG"), "EN") << "the write did not reach the file";
        for (const auto& [suffix, text] : test.files) {
            if (suffix != ".spare") {
                EXPECT_EQ(Files::TryRead(path + suffix), text) << "a copy kept before was lost";
            }
        }
    }
}

TEST_F(DeviceTest, DraftsOfEndedProcessesAreRemovedWhenThePreferencesAreRead) {
    // A child that has ended stands for a process killed while it wrote; this one and its parent still run.
    const pid_t ended = fork();
    if (ended == 0) {
        std::_Exit(0);
    }
    waitpid(ended, nullptr, 0);
    const std::string path = data.Path("preferences.json");
    for (const pid_t pid : {ended, getpid(), getppid()}) {
        Files::Write(path + "." + std::to_string(pid) + ".tmp", "{");
    }
    Files::Write(path + ".notes.tmp", "kept");
    Files::Write(path, "{\"LANG\": \"FR\"}");
    EXPECT_EQ(Preferences::Main().GetString("LANG"), "FR");
    const std::vector<std::string> left = Files::List(data.path(), ".tmp");
    EXPECT_EQ(std::set(left.begin(), left.end()),
              (std::set{path + "." + std::to_string(getppid()) + ".tmp", path + "." + std::to_string(getpid()) + ".tmp",
                        path + ".notes.tmp"}));
}

TEST_F(DeviceTest, PreferencesThatCannotBeWrittenComplainOnceAndLeaveNoDraft) {
    // A folder there when they are read is set aside; one that comes afterwards stops every write.
    Preferences::Main().SetInt("number", 1);
    Files::CreateDirectory(data.Path("preferences.json"));
    RunFrames(3);
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    EXPECT_THROW(Preferences::Main().Save(), FileError);
    EXPECT_TRUE(Files::List(data.path()).empty());
}

TEST_F(DeviceTest, SettingsOfTheDataDirectoryAndOverridesTakePrecedence) {
    Files::Write(data.Path("settings.yaml"), "app: {version: 9.9, versionCode: 99}");
    Settings::Reload();
    Settings::Override("app.versionCode", "100");
    EXPECT_EQ(Application::productName(), "Lumara");
    EXPECT_EQ(Application::version(), "9.9");
    EXPECT_EQ(Application::versionCode(), 100);

    Files::Write(data.Path("settings.yaml"), "app:\n  name: ]");
    Settings::Reload();
    EXPECT_EQ(Application::productName(), "Lumara");
    log.ExpectError("settings.yaml:2");
}

TEST_F(DeviceTest, SettingsPastTheSizeLimitOrBehindALinkAreNotRead) {
    const std::string path = data.Path("settings.yaml");
    const std::string theirs = data.path() + "-settings.yaml";
    Files::Write(theirs, "app: {version: 9.9}");
    ASSERT_EQ(symlink(theirs.c_str(), path.c_str()), 0);
    Settings::Reload();
    EXPECT_NE(Application::version(), "9.9");
    EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre(testing::HasSubstr("settings.yaml is a link")));
    Files::Delete(path);
    Files::Delete(theirs);

    Files::Write(path, "app: {version: 9.9}\n");
    ASSERT_EQ(truncate(path.c_str(), Files::MAX_DATA_FILE_BYTES + 1), 0);
    Settings::Reload();
    EXPECT_NE(Application::version(), "9.9");
    EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre(testing::HasSubstr("settings.yaml is not read")));
}

/// A process of its own that tries to lock a folder, and holds what it got until it is killed.
class LockingProcess {
public:
    /// What it got: 'y' the lock, 'n' none since another holds it, 'r' a refusal since the folder cannot be locked.
    char answer = 0;

    explicit LockingProcess(const std::string& argFolder, const std::function<void()>& argFirst = {})
        : LockingProcess([argFolder, argFirst] {
              if (argFirst) {
                  argFirst();
              }
              // Held until the process ends.
              static std::optional<DirectoryLock> lock;
              try {
                  lock = DirectoryLock::TryTake(argFolder);
                  return lock ? 'y' : 'n';
              } catch (const FileError&) {
                  return 'r';
              }
          }) {}

    /// One that locks as `argTake` does, and says what it got.
    explicit LockingProcess(const std::function<char()>& argTake) {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        process = fork();
        if (process == 0) {
            const char got = argTake();
            [[maybe_unused]] const auto written = write(ends[1], &got, 1);
            pause();
            _exit(0);
        }
        EXPECT_EQ(read(ends[0], &answer, 1), 1);
        close(ends[0]);
        close(ends[1]);
    }
    LockingProcess(const LockingProcess&) = delete;
    LockingProcess& operator=(const LockingProcess&) = delete;

    /// A process that is killed has no chance to let go: the system does it for it.
    ~LockingProcess() {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }

private:
    pid_t process = -1;
};

TEST_F(DeviceTest, OneProcessAtATimeHoldsADataFolderUntilItEnds) {
    const std::string folder = Paths::dataDirectory();
    {
        const LockingProcess holder(folder);
        EXPECT_EQ(holder.answer, 'y');
        EXPECT_FALSE(DirectoryLock::TryTake(folder)) << "a second process took the folder";
        EXPECT_TRUE(DirectoryLock::TryTake(Paths::Join(folder, "other"))) << "another folder is free";
    }
    auto mine = DirectoryLock::TryTake(folder);
    ASSERT_TRUE(mine);
    // A second lock on the same folder fails within one process too. Moving a lock keeps it; only its end lets go.
    std::optional<DirectoryLock> moved = std::move(*mine);
    mine.reset();
    EXPECT_FALSE(DirectoryLock::TryTake(folder));
    moved.reset();
    EXPECT_TRUE(DirectoryLock::TryTake(folder));
}

/// As a game of an older build locks its folder: by the lock file alone, through whatever links lead from its place, or
/// the folder where that cannot be opened.
char LockTheFileAlone(const std::string& argFolder) {
    const std::string file = Paths::Join(argFolder, DirectoryLock::FILE_NAME);
    int descriptor = open(file.c_str(), O_RDWR | O_CREAT, 0666);
    if (descriptor < 0) {
        descriptor = open(file.c_str(), O_RDONLY);
    }
    if (descriptor < 0) {
        descriptor = open(argFolder.c_str(), O_RDONLY | O_DIRECTORY);
    }
    return descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
}

TEST_F(DeviceTest, AGameOfAnOlderBuildThatLocksTheFileAloneAndThisOneKeepEachOtherOut) {
    const std::string folder = Paths::dataDirectory();
    {
        const LockingProcess older([&] { return LockTheFileAlone(folder); });
        ASSERT_EQ(older.answer, 'y');
        EXPECT_FALSE(DirectoryLock::TryTake(folder)) << "this build took a folder that an older one runs on";
    }
    const LockingProcess game(folder);
    ASSERT_EQ(game.answer, 'y');
    EXPECT_EQ(LockingProcess([&] { return LockTheFileAlone(folder); }).answer, 'n')
        << "an older build took a folder that this one runs on";
}

TEST_F(DeviceTest, NothingDoneToTheLockFileLetsASecondProcessInOrMakesAFileOutside) {
    const std::string folder = Paths::dataDirectory();
    const std::string lockFile = Paths::Join(folder, DirectoryLock::FILE_NAME);
    const std::string outside = folder + "-outside";
    ASSERT_EQ(symlink(outside.c_str(), lockFile.c_str()), 0);
    const LockingProcess holder(folder);
    EXPECT_EQ(holder.answer, 'y');
    EXPECT_EQ(Files::KindOf(outside), Files::Kind::Missing) << "the link's target was made";
    // An older build would follow the link, make its target and lock that: a locked file has taken the link's place.
    EXPECT_EQ(LockingProcess([&] { return LockTheFileAlone(folder); }).answer, 'n');
    EXPECT_EQ(Files::KindOf(outside), Files::Kind::Missing) << "an older build made the link's target";
    // As a player might who takes it for a leftover.
    Files::Delete(lockFile);
    EXPECT_FALSE(DirectoryLock::TryTake(folder)) << "a second process took the folder once its lock file was gone";
    Files::Delete(outside);
}

// An older build follows a link in the lock file's place, or a chain of them, makes the file it leads to and locks
// that, or the folder it leads to: one that runs so was not seen, and this game replaced the link by a file and ran
// beside it. Through a link out of the folder the game is refused, since what it leads to may as well be held by a game
// on another folder; through one to the folder itself, it is already running.
TEST_F(DeviceTest, AnOlderBuildThatRunsOnALinkInTheLockFilesPlaceIsSeenAndNothingIsMadeOrWrittenWhereTheLinkLeads) {
    const std::string folder = Paths::dataDirectory();
    const std::string lockFile = Paths::Join(folder, DirectoryLock::FILE_NAME);
    const std::string outside = folder + "-outside";
    std::filesystem::create_directory(outside);
    const std::string target = Paths::Join(outside, "lock");
    const std::string hop = Paths::Join(outside, "hop");
    ASSERT_EQ(symlink("lock", hop.c_str()), 0);
    // A link to the data folder itself leads an older build to lock the folder, as this game does.
    const std::pair<std::string, char> links[] = {
        {target, 'r'}, {"../" + Paths::FileName(outside) + "/lock", 'r'}, {hop, 'r'}, {outside, 'r'}, {".", 'n'}};
    for (const auto& [link, refused] : links) {
        ASSERT_EQ(symlink(link.c_str(), lockFile.c_str()), 0) << link;
        std::vector<std::string> left;
        {
            const LockingProcess older([&] { return LockTheFileAlone(folder); });
            ASSERT_EQ(older.answer, 'y') << link;
            EXPECT_EQ(LockingProcess(folder).answer, refused) << "this build ran beside an older one, through " << link;
            EXPECT_EQ(Files::KindOf(lockFile), Files::Kind::Link) << link;
            left = Files::Names(outside);
        }
        // Once it has ended, the link gives way to a file as before, and what it led to is as the older build left it.
        const LockingProcess game(folder);
        EXPECT_EQ(game.answer, 'y') << link;
        EXPECT_EQ(Files::KindOf(lockFile), Files::Kind::File) << link;
        EXPECT_EQ(Files::Names(outside), left) << link;
        EXPECT_EQ(Files::TryRead(target).value_or(""), "") << link;
        std::filesystem::remove(lockFile);
        std::filesystem::remove(target);
    }
    std::filesystem::remove_all(outside);
    log.TakeWarnings();
}

// An older build locks the file alone, and makes it again if it is missing: a file deleted or renamed while this game
// runs is made again and locked, so that the older build is still kept out.
TEST_F(DeviceTest, ALockFileTakenAwayWhileTheGameRunsIsPutBackAndStillKeepsAnOlderBuildOut) {
    const std::string folder = Paths::dataDirectory();
    const std::string lockFile = Paths::Join(folder, DirectoryLock::FILE_NAME);
    std::optional<DirectoryLock> lock = DirectoryLock::TryTake(folder);
    ASSERT_TRUE(lock);
    DirectoryLock::HoldForTheDataDirectory(std::move(*lock));
    const std::pair<const char*, std::function<void()>> takenAway[] = {
        {"deleted", [&] { Files::Delete(lockFile); }},
        {"renamed", [&] { Files::Rename(lockFile, lockFile + ".old"); }},
        {"replaced", [&] { Files::WriteAtomically(lockFile, ""); }},
    };
    for (const auto& [how, takeAway] : takenAway) {
        takeAway();
        DirectoryLock::KeepTheFileInPlace();
        EXPECT_EQ(Files::KindOf(lockFile), Files::Kind::File) << how;
        EXPECT_EQ(LockingProcess([&] { return LockTheFileAlone(folder); }).answer, 'n')
            << "an older build took the folder once its lock file was " << how;
    }
    Files::KeepDataDirectory({});
}

// Whatever takes the lock file's place while the game runs, and whenever another game starts, the two never both save
// in one folder: an older build that got in within the frame leaves this game refusing its folder until it ends, and a
// game on another folder whose lock file links to this one's is refused, saying why. Nothing is made where a link
// leads.
TEST_F(DeviceTest, WhateverTakesTheLockFilesPlaceTwoGamesNeverBothSaveInOneFolder) {
    const std::string folder = Paths::dataDirectory();
    const std::string lockFile = Paths::Join(folder, DirectoryLock::FILE_NAME);
    const std::string save = Paths::Join(folder, "files/save");
    const std::string outside = folder + "-outside";
    const std::string target = Paths::Join(outside, "lock");
    const std::string elsewhere = folder + "-elsewhere";
    std::filesystem::create_directory(outside);
    std::filesystem::create_directory(elsewhere);
    const auto swapFor = [&](const std::string& argLink) {
        ASSERT_EQ(symlink(argLink.c_str(), (lockFile + ".new").c_str()), 0);
        ASSERT_EQ(rename((lockFile + ".new").c_str(), lockFile.c_str()), 0);
    };
    // As an older build that followed a link a moment before it gave way: it has the file, and locks it now.
    int followed = -1;
    const auto lockTheTarget = [&] {
        const int descriptor = open(target.c_str(), O_RDWR | O_CREAT, 0644);
        return flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
    };
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        /// Whether a frame passes before the other game starts.
        bool frameFirst;
        /// Another game, and what it got.
        std::function<char()> other;
        /// Whether it runs in a process of its own that holds what it got while this game goes on. The older build
        /// that locks what it opened a moment before locks from this process: a process forked now would share the
        /// descriptors, and so the locks, that this game holds.
        bool holds;
        char answer;
        /// Whether this game then leaves its folder alone until the other has ended.
        bool refused;
    };
    const Case cases[] = {
        {"an older build started through a link put in the file's place", [&] { swapFor(target); }, false,
         [&] { return LockTheFileAlone(folder); }, true, 'y', true},
        {"an older build started as the file was gone", [&] { Files::Delete(lockFile); }, false,
         [&] { return LockTheFileAlone(folder); }, true, 'y', true},
        {"an older build that opened what a link led to before it gave way, and locks it after",
         [&] {
             Files::WriteAtomically(target, "");
             swapFor(target);
             followed = open(lockFile.c_str(), O_RDONLY);
         },
         true, [&] { return flock(followed, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n'; }, false, 'n', false},
        {"an older build that followed a link to nothing before it gave way, and made and locked it after",
         [&] { swapFor(target); }, true, lockTheTarget, true, 'y', true},
        {"a game on another folder whose lock file links to this one's",
         [&] { ASSERT_EQ(symlink(lockFile.c_str(), Paths::Join(elsewhere, DirectoryLock::FILE_NAME).c_str()), 0); },
         false, [&] { return LockingProcess(elsewhere).answer; }, false, 'r', false},
        {"a game on another folder whose lock file links to this folder",
         [&] { ASSERT_EQ(symlink(folder.c_str(), Paths::Join(elsewhere, DirectoryLock::FILE_NAME).c_str()), 0); },
         false, [&] { return LockingProcess(elsewhere).answer; }, false, 'r', false},
    };
    std::optional<DirectoryLock> lock = DirectoryLock::TryTake(folder);
    ASSERT_TRUE(lock);
    DirectoryLock::HoldForTheDataDirectory(std::move(*lock));
    for (const Case& row : cases) {
        row.meanwhile();
        if (row.frameFirst) {
            DirectoryLock::KeepTheFileInPlace();
        }
        std::vector<std::string> left;
        {
            std::optional<LockingProcess> other;
            const char answer = row.holds ? other.emplace(row.other).answer : row.other();
            EXPECT_EQ(answer, row.answer) << row.what;
            DirectoryLock::KeepTheFileInPlace();
            try {
                Files::WriteAtomically(save, row.what);
                EXPECT_FALSE(row.refused) << "saved beside " << row.what;
            } catch (const FileError& failure) {
                EXPECT_TRUE(row.refused) << row.what << ": " << failure.what();
                EXPECT_TRUE(failure.said) << row.what;
            }
            EXPECT_THAT(log.TakeErrors(), testing::SizeIs(row.refused ? 1 : 0)) << row.what;
            left = Files::Names(outside);
        }
        // Once it has ended, the game saves again, and keeps an older build out.
        DirectoryLock::KeepTheFileInPlace();
        DirectoryLock::KeepTheFileInPlace();
        EXPECT_NO_THROW(Files::WriteAtomically(save, row.what)) << row.what;
        EXPECT_EQ(Files::KindOf(lockFile), Files::Kind::File) << row.what;
        EXPECT_EQ(LockingProcess([&] { return LockTheFileAlone(folder); }).answer, 'n') << row.what;
        EXPECT_EQ(Files::Names(outside), left) << "the game made something where a link led, after " << row.what;
        EXPECT_EQ(Files::TryRead(target).value_or(""), "") << row.what;
        EXPECT_THAT(Files::Names(folder), testing::Not(testing::Contains(testing::HasSubstr("link")))) << row.what;
        if (followed >= 0) {
            close(std::exchange(followed, -1));
        }
        std::filesystem::remove(target);
        std::filesystem::remove(Paths::Join(elsewhere, DirectoryLock::FILE_NAME));
        EXPECT_TRUE(Files::Names(elsewhere).empty()) << row.what;
    }
    Files::KeepDataDirectory({});
    std::filesystem::remove_all(outside);
    std::filesystem::remove_all(elsewhere);
    log.TakeWarnings();
}

TEST_F(DeviceTest, AFolderThatCannotBeLockedIsRefused) {
    // A folder that its user may write into but not read, with a lock file that nobody may open. The system's
    // administrator may open anything, so the trial runs as nobody.
    const std::string folder = Paths::Join(Paths::dataDirectory(), "unreadable");
    Files::WriteAtomically(Paths::Join(folder, DirectoryLock::FILE_NAME), "");
    ASSERT_EQ(chmod(Paths::dataDirectory().c_str(), 0711), 0);
    ASSERT_EQ(chmod(Paths::Join(folder, DirectoryLock::FILE_NAME).c_str(), 0), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0333), 0);
    const LockingProcess game(folder, [] {
        if (!DropPrivileges()) {
            _exit(1);
        }
    });
    EXPECT_EQ(game.answer, 'r') << "a folder that cannot be locked was taken";
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
}

TEST_F(DeviceTest, TheGameWritesOnlyIntoAFolderItHoldsWhateverThePathNamesMeanwhile) {
    const std::string folder = Paths::dataDirectory();
    const std::string moved = folder + ".old";
    const std::string save = Paths::Join(folder, "files/save");
    // Another game is a process of its own, which keeps no folder yet.
    const auto another = [](const std::string& argFolder) {
        return LockingProcess(argFolder, [] { Files::KeepDataDirectory({}); }).answer;
    };
    std::optional<DirectoryLock> lock = DirectoryLock::TryTake(folder);
    ASSERT_TRUE(lock);
    DirectoryLock::HoldForTheDataDirectory(std::move(*lock));
    Files::WriteAtomically(save, "1");

    // Moved away and replaced, the folder at the path is taken by a second game: nothing is written there.
    ASSERT_EQ(rename(folder.c_str(), moved.c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    {
        const LockingProcess second(folder, [] { Files::KeepDataDirectory({}); });
        ASSERT_EQ(second.answer, 'y') << "the new folder was never the first game's";
        // Said once, in one line; every caller refused after it, whatever it asks, need say nothing.
        for (int attempt = 0; attempt < 3; ++attempt) {
            try {
                Files::WriteAtomically(Paths::Join(folder, attempt == 0 ? "files/save" : "sdk/store"), "2");
                ADD_FAILURE() << "wrote into another game's folder";
            } catch (const FileError& failure) {
                EXPECT_THAT(failure.what(), testing::HasSubstr("another game's"));
                EXPECT_TRUE(failure.said) << attempt;
                Log::Exception(failure);
            }
            EXPECT_EQ(Files::KindOf(save), Files::Kind::Missing);
        }
        EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("another game's")));
    }
    // Once it has ended, the folder is taken before it is written, and the old one is let go.
    Files::WriteAtomically(save, "3");
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(another(folder), 'n');
    EXPECT_EQ(another(moved), 'y');
    // Deleted, it is made again, with the whole save, and held.
    Files::DeleteDirectory(folder);
    Files::WriteAtomically(save, "4");
    EXPECT_EQ(Files::Read(save), "4");
    EXPECT_EQ(another(folder), 'n');
    Files::KeepDataDirectory({});
    std::filesystem::remove_all(moved);
}

}  // namespace
}  // namespace platform
