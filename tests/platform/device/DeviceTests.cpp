#include <fcntl.h>
#include <gmock/gmock.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/base/Random.h"
#include "platform/device/DirectoryLock.h"
#include "support/ChildProcess.h"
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

/// A process of its own that tries to lock a folder, and holds what it got until it is killed. What it got: 'y' the
/// lock, 'n' none since another holds it, 'r' a refusal since the folder cannot be locked.
class LockingProcess : public AnsweringProcess {
public:
    explicit LockingProcess(const std::string& argFolder, const std::function<void()>& argFirst = {})
        : AnsweringProcess([argFolder, argFirst] {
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
    explicit LockingProcess(const std::function<char()>& argTake) : AnsweringProcess(argTake) {}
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

/// Locks the folder and holds it for the data directory, as the game does at its start.
void HoldAsTheGame(const std::string& argFolder) {
    std::optional<DirectoryLock> lock = DirectoryLock::TryTake(argFolder);
    ASSERT_TRUE(lock);
    DirectoryLock::HoldForTheDataDirectory(std::move(*lock));
}

/// A game of an older build in a process of its own, taking its steps when told. It keeps none of this process's
/// descriptors: a forked copy of one would keep this game's lock alive on its file, however this game lets go of it.
class OlderBuild {
public:
    explicit OlderBuild(const std::string& argFolder) : file(Paths::Join(argFolder, DirectoryLock::FILE_NAME)) {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        process = fork();
        if (process == 0) {
            dup2(ends[1], 3);
            close_range(4, ~0U, 0);
            Serve(3);
        }
        close(ends[1]);
        control = ends[0];
    }
    OlderBuild(const OlderBuild&) = delete;
    OlderBuild& operator=(const OlderBuild&) = delete;
    ~OlderBuild() {
        close(control);
        waitpid(process, nullptr, 0);
    }

    /// What an older build does at its start, one step at a time: 'd' deletes the lock file as a leftover, 'o' opens
    /// it (making it if it is missing), 'l' locks what it opened, 'c' ends, letting go. 'y' when the step worked.
    char Take(char argStep) {
        char answer = 0;
        EXPECT_EQ(write(control, &argStep, 1), 1);
        EXPECT_EQ(read(control, &answer, 1), 1);
        return answer;
    }

private:
    /// Only the system's own calls, as in any forked copy of a process with threads.
    [[noreturn]] void Serve(int argControl) const {
        int descriptor = -1;
        char step = 0;
        while (read(argControl, &step, 1) == 1) {
            bool worked = true;
            switch (step) {
                case 'd':
                    worked = unlink(file.c_str()) == 0;
                    break;
                case 'o':
                    descriptor = open(file.c_str(), O_RDWR | O_CREAT, 0666);
                    worked = descriptor >= 0;
                    break;
                case 'l':
                    worked = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
                    break;
                case 'c':
                    close(std::exchange(descriptor, -1));
                    break;
            }
            const char answer = worked ? 'y' : 'n';
            if (write(argControl, &answer, 1) != 1) {
                break;
            }
        }
        _exit(0);
    }

    std::string file;
    pid_t process = -1;
    int control = -1;
};

/// Bytes as they stand on the disk, read past the game's door.
std::string OnTheDisk(const std::string& argPath) {
    std::ifstream file(argPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// An older build takes the lock file alone: it deletes it as a leftover, makes it again and locks it. While it holds
// it, the game writes nothing, at any frame or between frames, however many frames pass, and says so once; once it
// has ended, the game saves again. Explored over where its steps fall between the game's frames and saves, and over
// the folder put in place of the game's before it starts.
TEST_F(DeviceTest, WhileAnOlderBuildHoldsTheLockTheGameWritesNothingAtAnyFrame) {
    const std::string base = Paths::dataDirectory();
    for (int seed = 1; seed <= 60; ++seed) {
        Random random(seed);
        const std::string folder = Paths::Join(base, std::to_string(seed));
        const std::string save = Paths::Join(folder, "files/save");
        Paths::setDataDirectory(folder);
        HoldAsTheGame(folder);
        int saves = 0;
        Files::WriteAtomically(save, std::to_string(saves));
        bool held = false;
        // The game's frames and saves, a few at a time, between the older build's steps.
        const auto play = [&](const std::string& argWhen) {
            for (int event = random.Next(3); event > 0; --event) {
                if (random.Next(2) == 0) {
                    DirectoryLock::KeepTheFileInPlace();
                    continue;
                }
                const std::string before = OnTheDisk(save);
                try {
                    Files::WriteAtomically(save, std::to_string(++saves));
                    EXPECT_FALSE(held) << "seed " << seed << ": saved beside an older build, " << argWhen;
                } catch (const FileError& failure) {
                    EXPECT_TRUE(held) << "seed " << seed << ", " << argWhen << ": " << failure.what();
                    EXPECT_TRUE(failure.said) << "seed " << seed;
                    EXPECT_EQ(OnTheDisk(save), before) << "seed " << seed;
                }
            }
        };
        for (int start = random.Next(1, 4); start > 0; --start) {
            if (random.Next(4) == 0) {
                // The folder moved away and another put in its place, where the older build starts.
                const std::string moved = folder + ".old" + std::to_string(start);
                ASSERT_EQ(rename(folder.c_str(), moved.c_str()), 0);
                ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
                play("with the folder swapped");
            }
            OlderBuild older(folder);
            if (random.Next(2) == 0) {
                older.Take('d');
                play("after the older build deleted the lock file");
            }
            ASSERT_EQ(older.Take('o'), 'y') << "seed " << seed;
            play("after the older build opened the lock file");
            held = older.Take('l') == 'y';
            for (int frames = random.Next(4); frames >= 0; --frames) {
                play(held ? "while the older build held the lock" : "after it found the lock taken");
            }
            older.Take('c');
            held = false;
            // Said once, in one line, whatever was refused.
            EXPECT_THAT(log.TakeErrors(), testing::SizeIs(testing::Le(1))) << "seed " << seed;
            EXPECT_NO_THROW(Files::WriteAtomically(save, std::to_string(++saves))) << "seed " << seed;
            EXPECT_EQ(OnTheDisk(save), std::to_string(saves)) << "seed " << seed;
        }
        Files::KeepDataDirectory({});
        if (HasFailure()) {
            break;
        }
    }
    Paths::setDataDirectory(base);
}

// An older build that opened the lock file in the moment before it was replaced, deleted or renamed locks it a moment
// later: the game, which has put a file back in its place since, at a frame or at a save, still holds the one that the
// older build opened, for a frame, so that the older build is kept out.
TEST_F(DeviceTest, AnOlderBuildThatOpenedTheLockFileJustBeforeItWasReplacedFindsItTaken) {
    const std::string folder = Paths::dataDirectory();
    const std::string lockFile = Paths::Join(folder, DirectoryLock::FILE_NAME);
    const std::string save = Paths::Join(folder, "files/save");
    HoldAsTheGame(folder);
    const std::pair<const char*, std::function<void()>> takenAway[] = {
        {"replaced", [&] { Files::WriteAtomically(lockFile, ""); }},
        {"deleted", [&] { Files::Delete(lockFile); }},
        {"renamed", [&] { Files::Rename(lockFile, lockFile + ".old"); }},
    };
    for (const bool saveFirst : {false, true}) {
        for (const auto& [how, takeAway] : takenAway) {
            const std::string what = std::string(how) + (saveFirst ? ", then a save and a frame" : ", then a frame");
            OlderBuild older(folder);
            ASSERT_EQ(older.Take('o'), 'y') << what;
            takeAway();
            if (saveFirst) {
                Files::WriteAtomically(save, what);
            }
            DirectoryLock::KeepTheFileInPlace();
            EXPECT_EQ(older.Take('l'), 'n') << "an older build took the lock file that was " << what;
            EXPECT_NO_THROW(Files::WriteAtomically(save, what)) << what;
            DirectoryLock::KeepTheFileInPlace();
            DirectoryLock::KeepTheFileInPlace();
        }
    }
    Files::KeepDataDirectory({});
}

// What cannot take the lock file's place, in a folder that refuses the file, is said once, not at every frame and
// every save that looks for the file again; and the game plays on under the folder's own lock.
TEST_F(DeviceTest, ALockFileThatCannotBePutBackIsSaidOnceNotAtEveryFrame) {
    const std::string folder = Paths::dataDirectory();
    const std::string lockFile = Paths::Join(folder, DirectoryLock::FILE_NAME);
    const std::string save = Paths::Join(folder, "files/save");
    HoldAsTheGame(folder);
    Files::SetChangeHook([&](Files::Change, const std::string& argPath, size_t&) {
        if (argPath.starts_with(lockFile)) {
            throw FileError(FileError::Step::Open, std::make_error_code(std::errc::io_error), argPath);
        }
    });
    ASSERT_EQ(unlink(lockFile.c_str()), 0);
    ASSERT_EQ(mkfifo(lockFile.c_str(), 0644), 0);
    for (int frame = 0; frame < 5; ++frame) {
        DirectoryLock::KeepTheFileInPlace();
        EXPECT_NO_THROW(Files::WriteAtomically(save, std::to_string(frame)));
    }
    EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre(testing::HasSubstr("instance.lock is a FIFO")));
    Files::SetChangeHook({});
    // Once it can, a file takes its place, and a FIFO put there again is said again.
    DirectoryLock::KeepTheFileInPlace();
    EXPECT_EQ(Files::KindOf(lockFile), Files::Kind::File);
    ASSERT_EQ(unlink(lockFile.c_str()), 0);
    ASSERT_EQ(mkfifo(lockFile.c_str(), 0644), 0);
    DirectoryLock::KeepTheFileInPlace();
    EXPECT_THAT(log.TakeWarnings(), testing::SizeIs(1));
    // A full disk that the lock file meets first, as it is put back, is said at that frame, once, of the folder: not at
    // the frames after, nor again by the save that meets it next.
    Files::SetChangeHook([](Files::Change, const std::string& argPath, size_t&) {
        throw FileError(FileError::Step::Open, std::make_error_code(std::errc::no_space_on_device), argPath);
    });
    ASSERT_EQ(unlink(lockFile.c_str()), 0);
    DirectoryLock::KeepTheFileInPlace();
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::AllOf(testing::HasSubstr("takes no writes"),
                                                                      testing::HasSubstr(DirectoryLock::FILE_NAME))));
    for (int frame = 0; frame < 3; ++frame) {
        DirectoryLock::KeepTheFileInPlace();
    }
    try {
        Files::WriteAtomically(save, "on a full disk");
        ADD_FAILURE() << "a save went onto a full disk";
    } catch (const FileError& failure) {
        EXPECT_TRUE(failure.said) << "the save would say the full disk again";
    }
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    Files::SetChangeHook({});
    DirectoryLock::KeepTheFileInPlace();
    EXPECT_EQ(Files::KindOf(lockFile), Files::Kind::File);
    Files::KeepDataDirectory({});
}

// The file in the lock file's place is asked after as itself, never through a link: a link there that leads to the
// very file the game holds, moved aside, gives way to a file as any link does, and an older build is still kept out.
TEST_F(DeviceTest, ALinkToTheHeldLockFileInItsPlaceGivesWayToAFile) {
    const std::string folder = Paths::dataDirectory();
    const std::string lockFile = Paths::Join(folder, DirectoryLock::FILE_NAME);
    HoldAsTheGame(folder);
    Files::Rename(lockFile, lockFile + ".held");
    ASSERT_EQ(symlink((std::string(DirectoryLock::FILE_NAME) + ".held").c_str(), lockFile.c_str()), 0);
    DirectoryLock::KeepTheFileInPlace();
    EXPECT_EQ(Files::KindOf(lockFile), Files::Kind::File);
    EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre(testing::HasSubstr("instance.lock is a link")));
    EXPECT_EQ(LockingProcess([&] { return LockTheFileAlone(folder); }).answer, 'n');
    Files::KeepDataDirectory({});
}

/// What a process of its own gave back, with the action's text, so that what it changes of the process stays there.
std::string InAProcessOfItsOwn(const std::function<std::string()>& argAction) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t process = fork();
    if (process == 0) {
        const std::string said = argAction();
        [[maybe_unused]] const auto written = write(ends[1], said.data(), said.size());
        _exit(0);
    }
    close(ends[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, size_t(got));
    }
    close(ends[0]);
    int status = 0;
    waitpid(process, &status, 0);
    return WIFEXITED(status) ? said : said + " (ended by a signal)";
}

/// An account that the system does not know, as a process started under a number of its own has.
uid_t UnknownAccount() {
    uid_t account = 40000;
    while (getpwuid(account)) {
        ++account;
    }
    return account;
}

// A session with neither HOME nor the XDG folders set, as a service's, keeps the progress in the account's home; one
// with no home known at all has no folder, rather than the one it was started from, even one deleted since.
TEST_F(DeviceTest, TheDataFolderIsInTheAccountsHomeWhenTheEnvironmentNamesNone) {
    const passwd* account = getpwuid(getuid());
    ASSERT_TRUE(account && account->pw_dir);
    const std::string accounts = Paths::Join(account->pw_dir, ".local/share/lumara");
    const struct {
        const char* home;
        const char* dataHome;
        std::string expected;
    } cases[] = {
        {"/h", nullptr, "/h/.local/share/lumara"},
        {"/h", "/x", "/x/lumara"},
        {"/h", "x", "/h/.local/share/lumara"},
        {nullptr, nullptr, accounts},
        {"", "", accounts},
        {"h", nullptr, accounts},
    };
    const auto set = [](const char* argName, const char* argValue) {
        if (argValue) {
            setenv(argName, argValue, 1);
        } else {
            unsetenv(argName);
        }
    };
    for (const auto& [home, dataHome, expected] : cases) {
        const std::string said = InAProcessOfItsOwn([&] {
            set("HOME", home);
            set("XDG_DATA_HOME", dataHome);
            return Paths::defaultDataDirectory();
        });
        EXPECT_EQ(said, expected) << (home ? home : "no HOME") << ", " << (dataHome ? dataHome : "no XDG_DATA_HOME");
    }
    const uid_t unknown = UnknownAccount();
    const std::string started = Paths::Join(Paths::dataDirectory(), "started-here");
    EXPECT_EQ(InAProcessOfItsOwn([&] {
                  unsetenv("HOME");
                  unsetenv("XDG_DATA_HOME");
                  if (mkdir(started.c_str(), 0777) != 0 || chdir(started.c_str()) != 0 || rmdir(started.c_str()) != 0 ||
                      (geteuid() == 0 && setresuid(unknown, unknown, unknown) != 0)) {
                      return std::string("cannot start there");
                  }
                  return "[" + Paths::defaultDataDirectory() + "]";
              }),
              "[]");
}

// A data folder that cannot be made is refused for its own reason, not as one that is missing.
TEST_F(DeviceTest, AFolderThatCannotBeMadeIsRefusedForItsReason) {
    const std::string file = Paths::Join(Paths::dataDirectory(), "a-file");
    const std::string fifo = Paths::Join(Paths::dataDirectory(), "a-fifo");
    const std::string readOnly = Paths::Join(Paths::dataDirectory(), "read-only");
    Files::WriteAtomically(file, "");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(mkdir(readOnly.c_str(), 0555), 0);
    const auto refusal = [](const std::string& argFolder) {
        try {
            return DirectoryLock::TryTake(argFolder) ? std::string("taken") : std::string("held");
        } catch (const FileError& failure) {
            return failure.code().message();
        }
    };
    const std::pair<std::string, std::string> cases[] = {
        {file, "Not a directory"},
        {fifo, "Not a directory"},
        // As an XDG_DATA_HOME that is a file.
        {Paths::Join(file, "lumara"), "Not a directory"},
    };
    for (const auto& [folder, reason] : cases) {
        EXPECT_EQ(refusal(folder), reason) << folder;
    }
    // The system's administrator may write anywhere, so the player is nobody.
    EXPECT_EQ(AsPlayer(readOnly, [&] { return refusal(Paths::Join(readOnly, ".local/share/lumara")); }),
              "Permission denied");
    ASSERT_EQ(chmod(readOnly.c_str(), 0755), 0);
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
    HoldAsTheGame(folder);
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
