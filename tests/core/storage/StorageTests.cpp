/*
 * Checks the key-value store and its save files on a real data folder: typed reads, the text form
 * and its cipher, the two files that saves alternate between, and the preferences that take a save
 * when neither file can. Most tests arrange damage on the disk, close the preferences and load
 * with a new KRTPlayerPrefs, as a restarted game would. They then take warnings and failures, so
 * that the next round starts from none. Disk faults come from a change hook that throws at a
 * chosen step and is replaced by an empty one afterwards.
 */
#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "core/logging/KRTLogger.h"
#include "core/storage/KRTFileSaveLoad.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "core/util/KRTUtilText.h"
#include "platform/base/Crypto.h"
#include "platform/base/Json.h"
#include "platform/device/Device.h"
#include "platform/device/DirectoryLock.h"
#include "support/FifoWatchdog.h"
#include "support/IsolatedTest.h"
#include "support/Unprivileged.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// As the game's level records do: of two damaged saves, one whose records parse is kept.
const KRTPlayerPrefs::RecordCheck RECORDS{"LEVEL_SAGA_DATA",
                                          [](std::string_view argText) { return Json::TryParse(argText).has_value(); }};

// The stores' own hook, which reads past every range, cannot be called from outside.
template <class Reader>
concept ReadsThroughTheHook = requires(Reader& argReader) {
    // A member that cannot be reached makes this requirement false instead of stopping the build,
    // so the asserts below fail as soon as one of the classes opens the hook to its callers.
    argReader.ReadIntUnranged("k", 0);
};
static_assert(!ReadsThroughTheHook<KRTIStorageReader>);
static_assert(!ReadsThroughTheHook<KRTDictionaryStorage>);
static_assert(!ReadsThroughTheHook<KRTPlayerPrefs>);

// Writes its number under the bare key k and, if it has an inner object, lets the writer put that
// under Q., so that prefixes stack. inner is not owned, and null ends the nesting. A load reads
// back k alone.
struct Nested : KRTISaveable {
    void SaveMyData(KRTIStorageWriter& argWriter) override {
        argWriter.SetInt("k", value);
        if (inner) {
            argWriter.SaveMyDataWithPrefix(*inner, "Q.");
        }
    }
    void LoadMyData(KRTIStorageReader& argReader) override { value = argReader.GetInt("k", -1, INT32_MIN, INT32_MAX); }

    int value = 1;
    Nested* inner = nullptr;
};

// Gives each test one store on the save folder, the paths of its two files, and lists that collect
// reported failures and crash reports. The listeners set up in the constructor capture this, so
// they may run only while the fixture lives.
class StorageTest : public IsolatedTest {
protected:
    StorageTest() {
        KRTPlayerPrefs::onSaveLoadFailure() +=
            [this](const std::string& argType, const std::string&) { failures.push_back(argType); };
        KRTLogger::onExceptionLogged() +=
            [this](const std::exception& argFailure) { crashReports.push_back(argFailure.what()); };
    }

    /// The failures reported since the last call. A fault of the game's is also logged and reported as a crash; damage
    /// to what was read is neither.
    std::vector<std::string> TakeFailures() {
        // The log's errors are thrown away here as well, so a test that wants to look at them has
        // to take them before it calls this.
        log.TakeErrors();
        crashReports.clear();
        return std::exchange(failures, {});
    }

    void SaveLevel(int argLevel) {
        // Without this, keys of an earlier step would stay in the store and go into the save too.
        // The padding makes even the smallest save far longer than the 16 bytes that the full-disk
        // test allows.
        prefs.DeleteAll();
        prefs.SetInt("level", argLevel);
        prefs.SetString("padding", std::string(100, 'x'));
        prefs.SavePrefs();
    }

    /// What a new run of the game would find.
    int LoadLevel(const std::string& argDirectory = Paths::persistentDataPath()) {
        // Closing writes what is pending and makes the next use read the preferences from the disk
        // again. Without it the new store would see what this process still remembers.
        Preferences::CloseAll();
        KRTPlayerPrefs fresh(argDirectory);
        fresh.LoadPrefs();
        // 0 stands for nothing loaded, which is why the tests save levels from 1 up.
        return fresh.GetInt("level", 0, INT32_MIN, INT32_MAX);
    }

    // Read anew on each call, so Sealed and Enciphered use whatever key is in force at that
    // moment, an overridden one included.
    static std::string Key() { return Settings::GetString("storage.key"); }

    /// A save's clear text closed by its number and its digest, enciphered, as the game writes it.
    static std::string Sealed(const std::string& argEntries, uint64_t argCount) {
        // The digest covers the entries and the number, but not the separator that follows them.
        // The checksum has to come last, because the game takes anything after it for damage.
        const std::string text = argEntries + " ; KRT_SaveCount : " + std::to_string(argCount) + " : System.UInt64";
        return Enciphered(text + " ; KRT_SaveChecksum : " + Crypto::ToHex(Crypto::Md5(text)) + " : System.String");
    }
    // Enciphers any text as it stands, so that a test can leave out the closing entries, falsify
    // them or add to them.
    static std::string Enciphered(const std::string& argClearText) {
        return KRTUtil::DESEncryptToBase64(argClearText, Key());
    }

    /// The newest file, as the preferences record it.
    static void Record(const std::string& argPath) {
        Preferences::Main().SetString(KRTFileSaveLoad::LAST_SAVE_FILE_KEY, argPath);
        Preferences::Main().Save();
    }

    // Members are initialised in the order they are declared: both file paths and the store are
    // made from this one, so it has to stay first.
    const std::string directory = Paths::persistentDataPath();
    const std::string fileA = KRTFileSaveLoad::GetFilePathA(directory);
    const std::string fileB = KRTFileSaveLoad::GetFilePathB(directory);
    KRTPlayerPrefs prefs{directory};
    std::vector<std::string> failures;
    std::vector<std::string> crashReports;
};

TEST_F(StorageTest, ReadsAreStrictAndOnlyDatesStoreTheirDefault) {
    EXPECT_EQ(prefs.GetInt("n", 5, INT32_MIN, INT32_MAX), 5);
    EXPECT_FALSE(prefs.HasKey("n"));
    prefs.SetInt("n", 1);
    // The number would fit, but a value is read back only as the kind it was written as; anything
    // else throws and is logged with its key.
    EXPECT_THROW(prefs.GetLong("n", 0, INT64_MIN, INT64_MAX), std::runtime_error);
    log.ExpectError("Exception while getting key=[n]");

    const DateTime date(2020, 1, 2);
    EXPECT_EQ(prefs.GetDateTime("d", date), date);
    // The read before has stored its default, in a form that can be read back as a long. The int
    // read above left no key behind.
    EXPECT_EQ(prefs.GetLong("d", 0, INT64_MIN, INT64_MAX), date.ToBinary());
    // One tick past the last date is no date, so the read falls back to its default instead of
    // throwing.
    prefs.SetLong("d", DateTime::MAX_TICKS + 1);
    EXPECT_EQ(prefs.GetDateTime("d", date), date);

    prefs.SetString("s", "x");
    // No value means no write: the entry is neither replaced nor removed.
    prefs.SetOptionalString("s", std::nullopt);
    EXPECT_EQ(prefs.GetString("s", ""), "x");
}

TEST_F(StorageTest, TheReadsWithADefaultTakeAllTheirTypeHolds) {
    constexpr float MOST_FLOAT = std::numeric_limits<float>::max();
    EXPECT_EQ(prefs.GetInt("i", 5), 5);
    EXPECT_EQ(prefs.GetUInt("u", 5), 5u);
    EXPECT_EQ(prefs.GetLong("l", 5), 5);
    EXPECT_EQ(prefs.GetULong("ul", 5), 5u);
    EXPECT_EQ(prefs.GetFloat("f", 5), 5.f);
    // Five reads have given their defaults, and none of them has left an entry.
    EXPECT_TRUE(prefs.entries().empty());

    for (const int value : {INT32_MIN, -1, 0, INT32_MAX}) {
        prefs.SetInt("i", value);
        EXPECT_EQ(prefs.GetInt("i", 5), value);
    }
    for (const uint32_t value : {0u, UINT32_MAX}) {
        prefs.SetUInt("u", value);
        EXPECT_EQ(prefs.GetUInt("u", 5), value);
    }
    for (const int64_t value : {INT64_MIN, INT64_MAX}) {
        prefs.SetLong("l", value);
        EXPECT_EQ(prefs.GetLong("l", 5), value);
    }
    for (const uint64_t value : {uint64_t{0}, uint64_t{1} << 63, UINT64_MAX}) {
        prefs.SetULong("ul", value);
        EXPECT_EQ(prefs.GetULong("ul", 5), value);
    }
    constexpr float INFINITE = std::numeric_limits<float>::infinity();
    // Both infinities and the smallest float above zero have to come back exactly, without a
    // warning.
    for (const float value : {-INFINITE, -MOST_FLOAT, std::numeric_limits<float>::denorm_min(), MOST_FLOAT, INFINITE}) {
        prefs.SetFloat("f", value);
        EXPECT_EQ(prefs.GetFloat("f", 5), value);
    }
    EXPECT_THAT(log.TakeWarnings(), IsEmpty());
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // A NaN lies in no range, so it is treated as out of range and reads as the low end, with a
    // warning, rather than as the default 5.
    EXPECT_EQ(prefs.GetFloat("nan", 5), -INFINITE);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("nan of nan is out of range")));

    // Through a save and back, the edges hold, and what a save held as no number of its type reads as the default.
    KRTPlayerPrefs loaded(directory);
    ASSERT_TRUE(loaded.DecryptAndDeserialize(prefs.SerializeAndEncrypt()));
    EXPECT_EQ(loaded.GetULong("ul", 5), UINT64_MAX);
    EXPECT_EQ(loaded.GetLong("l", 5), INT64_MAX);
    EXPECT_EQ(loaded.GetFloat("f", 5), INFINITE);
    // n is no number at all and will read as the default. m is one more than a UInt64 holds, so it
    // is a number out of range and reads as the largest.
    Files::Write(fileA, Sealed("n : x : System.UInt64 ; m : 18446744073709551616 : System.UInt64", 1));
    Record(fileA);
    Preferences::CloseAll();
    KRTPlayerPrefs game(directory);
    game.LoadPrefs();
    // Whatever the load itself said is dropped, so that the two warnings below must come from the
    // two reads.
    log.TakeWarnings();
    EXPECT_EQ(game.GetULong("n", 5), 5u);
    EXPECT_EQ(game.GetULong("m", 5), UINT64_MAX);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("n of x is not a number it can hold and reads as 5"),
                                                HasSubstr("m of 18446744073709551616 is out of range")));

    // Kinds still never convert.
    prefs.SetInt("n", 1);
    EXPECT_THROW(prefs.GetULong("n", 0), std::runtime_error);
    log.ExpectError("Exception while getting key=[n]");
}

TEST_F(StorageTest, PrefixesNestAndDoNotOutlastAFailure) {
    Nested outer, inner;
    outer.inner = &inner;
    // outer writes P.k and then hands over inner, whose k becomes P.Q.k. That is the last key
    // written.
    prefs.SaveMyDataWithPrefix(outer, "P.");
    EXPECT_EQ(prefs.lastKeyWrittenTo(), "P.Q.k");

    // A flag where LoadMyData expects an int makes it throw while the prefix P. is in force.
    prefs.SetBool("P.k", true);
    EXPECT_THROW(prefs.LoadMyDataWithPrefix(outer, "P."), std::runtime_error);
    log.ExpectError("key=[k]");
    // The full key is found only if the prefix was taken off again in spite of the exception;
    // otherwise the store would look for P.P.Q.k.
    EXPECT_TRUE(prefs.HasKey("P.Q.k"));
}

TEST_F(StorageTest, TheFileIsTheExactTextUnderAnIndependentCipher) {
    // Colon, semicolon and backslash separate or escape fields, so each of them gets a backslash
    // in front, in keys as well as in values.
    prefs.SetString("a:b", "x;y\\z é");
    prefs.SetString("empty", "");
    prefs.SetBool("b", true);
    prefs.SetFloat("f", 0.1f);
    prefs.SetInt("i", -1);
    prefs.SetUInt("u", UINT32_MAX);
    prefs.SetLong("l", INT64_MIN);
    prefs.SetULong("ul", UINT64_MAX);
    prefs.SavePrefs();

    const std::string hex = Crypto::ToHex(Key());
    // An independent program undoes the cipher: DES in CBC mode, with the key also used as the
    // initial vector, on base64 without line breaks. Single DES belongs to the legacy provider,
    // which has to be named together with the default one.
    const std::string command = "openssl enc -d -des-cbc -provider legacy -provider default -a -A -K " + hex + " -iv " +
                                hex + " -in '" + fileA + "' -out '" + data.Path("clear") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The save's number and the digest of all before it close the text.
    const std::string entries =
        R"(a\:b : x\;y\\z é : System.String ; empty :  : System.String ; b : True : System.Boolean ; )"
        "f : 0.1 : System.Single ; i : -1 : System.Int32 ; u : 4294967295 : System.UInt32 ; "
        "l : -9223372036854775808 : System.Int64 ; ul : 18446744073709551615 : System.UInt64 ; "
        "KRT_SaveCount : 1 : System.UInt64";
    EXPECT_EQ(Files::Read(data.Path("clear")),
              entries + " ; KRT_SaveChecksum : " + Crypto::ToHex(Crypto::Md5(entries)) + " : System.String");
}

TEST_F(StorageTest, AnyTextAndFloatSurvivesTheRoundTrip) {
    // The fixed seed makes a failure repeat with the same texts.
    Random random(1);
    for (int i = 0; i < 500; ++i) {
        std::string text;
        for (int length = random.Next(7); length > 0; --length) {
            // Nearly nothing but separators, the escape and spaces, in lengths from 0 to 6, where
            // a mistake in escaping or trimming would show. Each text serves as key and value
            // alike.
            text += " ;:\\a"[random.Next(5)];
        }
        prefs.SetString(text, text);
        // The bit patterns from 0 to 0x7F800000 are the floats from zero to infinity. The next one
        // would be a NaN, which equals nothing, itself included, and would spoil the comparison
        // below.
        prefs.SetFloat(std::to_string(i), std::bit_cast<float>(uint32_t(random.Next(0x7F800001))));
    }
    KRTPlayerPrefs loaded(directory);
    ASSERT_TRUE(loaded.DecryptAndDeserialize(prefs.SerializeAndEncrypt()));
    EXPECT_TRUE(loaded.entries() == prefs.entries());
}

TEST_F(StorageTest, OddEntriesAreSkippedButContradictionsFailTheSource) {
    // The first entry lacks its type and is skipped. The second names an unknown type: its key is
    // there, but no value can be read from it. The flag is taken in lower case too.
    prefs.Deserialize("k : 1 ; d : 1.5 : System.Double ; j : true : System.Boolean");
    EXPECT_THAT(failures, ElementsAre("DeserializeFail"));
    EXPECT_EQ(prefs.damage(), "entry 0 has 2 fields, the type of d is unknown");
    EXPECT_TRUE(prefs.GetBool("j", false));
    EXPECT_TRUE(prefs.HasKey("d"));
    EXPECT_FALSE(prefs.GetOptionalString("d"));
    // j is already in the store from the text before, and a key that comes again fails the whole
    // text, even with the same value.
    EXPECT_ANY_THROW(prefs.Deserialize("j : True : System.Boolean"));
}

TEST_F(StorageTest, ANumberItsTypeCannotHoldIsOneWarningForItsKeyAndTheRestOfTheSaveLoads) {
    constexpr float MOST_FLOAT = std::numeric_limits<float>::max();
    // entry is what follows the key n in the save. read returns a double so that one table can
    // hold ints, floats and flags; both sides are rounded alike, as with the largest int64.
    struct Case {
        std::string entry;
        std::function<double(KRTPlayerPrefs&)> read;
        double expected;
        std::string warning;
    };
    const auto readInt = [](int argLowest, int argHighest) {
        // Captured by value, because the reader is called long after the parameters are gone.
        return [=](KRTPlayerPrefs& argPrefs) { return argPrefs.GetInt("n", 5, argLowest, argHighest); };
    };
    const auto readFloat = [](float argLowest, float argHighest) {
        return [=](KRTPlayerPrefs& argPrefs) { return argPrefs.GetFloat("n", 5, argLowest, argHighest); };
    };
    // A number outside the range asked for reads as the nearer end, whether the type or the caller
    // sets the limit: 1e400 gives 100 for a read of 0 to 100. What is no number of its type reads
    // as the caller's default, 5.
    const Case cases[] = {
        {"2147483648 : System.Int32", readInt(INT32_MIN, INT32_MAX), INT32_MAX,
         "n of 2147483648 is out of range and reads as 2147483647"},
        {"-2147483649 : System.Int32", readInt(INT32_MIN, INT32_MAX), INT32_MIN,
         "n of -2147483649 is out of range and reads as -2147483648"},
        {"-1e400 : System.Int32", readInt(0, Ranges::MOST_COUNT), 0, "n of -1e400 is out of range and reads as 0"},
        {"1e400 : System.Int32", readInt(0, 100), 100, "n of 1e400 is out of range and reads as 100"},
        {"1e400 : System.Single", readFloat(0, 3600), 3600, "n of 1e400 is out of range and reads as 3600"},
        {"-1e400 : System.Single", readFloat(-MOST_FLOAT, MOST_FLOAT), -MOST_FLOAT, "n of -1e400 is out of range"},
        {"1e39 : System.Single", readFloat(-MOST_FLOAT, MOST_FLOAT), MOST_FLOAT, "n of 1e39 is out of range"},
        {"-1 : System.UInt32", [](KRTPlayerPrefs& argPrefs) { return argPrefs.GetUInt("n", 5, 0, UINT32_MAX); }, 0,
         "n of -1 is out of range and reads as 0"},
        {"9223372036854775808 : System.Int64",
         [](KRTPlayerPrefs& argPrefs) { return argPrefs.GetLong("n", 5, 0, INT64_MAX); },
         static_cast<double>(INT64_MAX), "n of 9223372036854775808 is out of range"},
        // No number of the type at all: the key is absent, and so its default.
        {"0.5 : System.Int32", readInt(0, 100), 5, "n of 0.5 is not a number it can hold and reads as 5"},
        {"lots : System.Int32", readInt(0, 100), 5, "n of lots is not a number it can hold and reads as 5"},
        // A flag neither True nor False is the same: no entry, and so the key's default.
        {"maybe : System.Boolean", [](KRTPlayerPrefs& argPrefs) { return argPrefs.GetBool("n", true); }, 1,
         "n of maybe is not a flag it can hold and reads as True"},
        {"1 : System.Boolean", [](KRTPlayerPrefs& argPrefs) { return argPrefs.GetBool("n", false); }, 0,
         "n of 1 is not a flag it can hold and reads as False"},
    };
    for (const Case& each : cases) {
        // Both files hold it, the newer with the level to load.
        Files::Write(fileA, Sealed("level : 6 : System.Int32 ; n : " + each.entry, 1));
        // Here the odd entry comes before the level, so the level is found only if the load goes
        // on after it. A load that took the entry for damage would give 6 from the other file.
        Files::Write(fileB, Sealed("n : " + each.entry + " ; level : 7 : System.Int32", 2));
        Record(fileB);
        Preferences::CloseAll();
        KRTPlayerPrefs game(directory);
        game.LoadPrefs();
        EXPECT_EQ(game.damage(), "") << each.entry;
        EXPECT_EQ(game.GetInt("level", 0, 0, 100), 7) << each.entry;
        // Loading is silent. The warning belongs to the read, because only the read knows the
        // range and the default that it has to name.
        EXPECT_THAT(log.TakeWarnings(), IsEmpty()) << each.entry;
        EXPECT_EQ(each.read(game), each.expected) << each.entry;
        EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("The save's " + each.warning))) << each.entry;
        EXPECT_THAT(log.TakeErrors(), IsEmpty()) << each.entry;
        EXPECT_THAT(TakeFailures(), IsEmpty()) << each.entry;

        // What the game sets in its place is the key's own again, and the next save holds it.
        game.SetInt("n", 3);
        EXPECT_EQ(game.GetInt("n", 0, 0, 100), 3);
        EXPECT_THAT(log.TakeWarnings(), IsEmpty()) << each.entry;
        game.SavePrefs();
        // The file written now holds 3 in place of the odd text, so a new start has nothing to
        // warn of.
        EXPECT_EQ(LoadLevel(), 7) << each.entry;
        EXPECT_THAT(log.TakeWarnings(), IsEmpty()) << each.entry;
    }
    EXPECT_FALSE(Files::Exists(fileA + ".damaged"));
}

TEST_F(StorageTest, SavesAlternateAndAnUnchangedStoreIsNotWritten) {
    EXPECT_EQ(LoadLevel(), 0);
    SaveLevel(1);
    // Nothing has changed since the save before, so this must not write the second file: fileA
    // stays the only one.
    prefs.SavePrefs();
    EXPECT_THAT(Files::List(directory), ElementsAre(fileA));
    // The first save went to A, so 2 goes to B and 3 back to A. The file written last is the one
    // the preferences name, and the other still holds the save before it.
    for (const int level : {2, 3}) {
        SaveLevel(level);
        EXPECT_EQ(KRTFileSaveLoad::GetLastFileSavedPath(), level == 2 ? fileB : fileA);
        EXPECT_EQ(LoadLevel(), level);
    }
}

TEST_F(StorageTest, ADamagedNewestFileGivesThePreviousSave) {
    SaveLevel(1);
    SaveLevel(2);
    const std::string good = Files::Read(fileB);
    // Each shorter piece of the file, from nothing to all but the last character, has to be
    // refused as a whole and give way to save 1 in the other file.
    for (size_t length = 0; length < good.size(); ++length) {
        Files::Write(fileB, good.substr(0, length));
        ASSERT_EQ(LoadLevel(), 1) << "cut to " << length;
        ASSERT_THAT(TakeFailures(), ElementsAre("FileDecryptionFail"));
    }
    // The first two texts do not decipher. The others do, but hold a value that its type cannot
    // take, and are reported as an exception instead. They lack number and checksum, so such a
    // value counts as damage; in a whole, sealed save it would load and merely read as the
    // default.
    const std::pair<std::string, const char*> garbled[] = {
        {"not a save at all!", "FileDecryptionFail"},
        {std::string(good.rbegin(), good.rend()), "FileDecryptionFail"},
        {KRTUtil::DESEncryptToBase64("level : 2 : System.Int32 ; n : x : System.Int32", Key()),
         "FileDecryptionException"},
        {KRTUtil::DESEncryptToBase64("level : 2 : System.Int32 ; b : maybe : System.Boolean", Key()),
         "FileDecryptionException"},
    };
    for (const auto& [bytes, failure] : garbled) {
        Files::Write(fileB, bytes);
        EXPECT_EQ(LoadLevel(), 1);
        EXPECT_THAT(TakeFailures(), ElementsAre(failure));
    }
}

/// What a new run finds, without the record of the file it came from.
OrderedMap<std::string, KRTPlayerPrefs::Value> Loaded() {
    Preferences::CloseAll();
    KRTPlayerPrefs fresh(Paths::persistentDataPath());
    fresh.LoadPrefs();
    // A loaded store can hold this record, which the entries returned by saveWith do not have.
    // Left in, it would make equal saves look different.
    fresh.DeleteKey(KRTFileSaveLoad::LAST_SAVE_FILE_KEY);
    return fresh.entries();
}

TEST_F(StorageTest, AnyChangedCharacterOfTheNewestSaveGivesOneOfTheTwoSavesWhole) {
    // The records are JSON inside a text value, where a garbled block used to read as no records.
    const auto saveWith = [&](int argLevel, const char* argRecords) {
        prefs.DeleteAll();
        prefs.SetInt("level", argLevel);
        prefs.SetBool("vibration", true);
        prefs.SetString("LEVEL_SAGA_DATA", argRecords);
        prefs.SetFloat("volume", 0.5f);
        prefs.SavePrefs();
        return prefs.entries();
    };
    const auto older = saveWith(10, R"({"1":"{\"STARS_EARNED\":3}","10":"{\"STARS_EARNED\":2}"})");
    const auto newest = saveWith(11, R"({"1":"{\"STARS_EARNED\":3}","10":"{\"STARS_EARNED\":3}"})");
    const std::string good = Files::Read(fileB);
    const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    int fellBack = 0;
    for (size_t position = 0; position < good.size(); ++position) {
        std::string damaged = good;
        // The shift is 1 to 63 places in an alphabet of 64, so the new character always differs:
        // at position 0 an A becomes B. For the padding sign find gives npos, adding 1 wraps round
        // to 0, and the sign becomes a letter or digit.
        damaged[position] = alphabet[(alphabet.find(good[position]) + 1 + position % 63) % alphabet.size()];
        Files::Write(fileB, damaged);
        const auto loaded = Loaded();
        // Which of the two saves comes back is free, but it has to be one of them in full. A
        // mixture, or a level with its records gone, fails.
        ASSERT_TRUE(loaded == older || loaded == newest) << "changed at " << position;
        fellBack += loaded == older;
        log.TakeErrors();
        failures.clear();
    }
    // Only the padding bits of the last characters may change without changing the text.
    EXPECT_GE(fellBack, int(good.size()) - 3);

    // A text changed and enciphered again is what only the checksum tells.
    std::string clear = KRTUtil::DESDecryptFromBase64(good, Key());
    // The new text is as well formed as the old one, so neither the cipher nor the parser can
    // object to it.
    clear.replace(clear.find("level : 11"), 10, "level : 12");
    Files::Write(fileB, KRTUtil::DESEncryptToBase64(clear, Key()));
    EXPECT_TRUE(Loaded() == older);

    for (const std::string& cut : {good.substr(0, good.size() / 2), std::string()}) {
        Files::Write(fileB, cut);
        EXPECT_TRUE(Loaded() == older);
    }
    Files::Delete(fileB);
    EXPECT_TRUE(Loaded() == older);
    EXPECT_THAT(log.TakeWarnings(), testing::Contains(testing::HasSubstr(
                                        "from KRTPlayerPrefsA.txt; passed over KRTPlayerPrefsB.txt: it is missing")));
    log.TakeErrors();
    failures.clear();
}

TEST_F(StorageTest, AfterADamagedNewestTheNextSaveGoesOverItAndOverTheGoodCopyOnlyWhenThatFails) {
    SaveLevel(1);
    SaveLevel(2);
    const std::string good = Files::Read(fileA);
    Files::Write(fileB, Files::Read(fileB).substr(0, 40));
    Preferences::CloseAll();
    KRTPlayerPrefs game(directory);
    game.LoadPrefs();
    ASSERT_EQ(game.GetInt("level", 0, INT32_MIN, INT32_MAX), 1);
    TakeFailures();

    // The disk fills, or the game is stopped, as it writes: the damaged file is written first, and only then the
    // good copy.
    std::vector<std::string> opened;
    Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
        if (argChange == Files::Change::Open) {
            opened.push_back(argPath);
        }
        // The new text is written to a draft beside the target, whose name begins with the
        // target's. Comparing the beginning catches the draft as well.
        if (argChange == Files::Change::Write && argPath.starts_with(fileB)) {
            throw FileError(FileError::Step::Transfer, std::make_error_code(std::errc::no_space_on_device), argPath);
        }
    });
    game.DeleteAll();
    game.SetInt("level", 3);
    game.SavePrefs();
    // The hook refers to local variables and would refuse the later saves to this file too, so it
    // goes as soon as the save is over.
    Files::SetChangeHook({});
    ASSERT_FALSE(opened.empty());
    // The damaged file has to be tried first: while it is being written, the good copy is still
    // whole.
    EXPECT_TRUE(opened.front().starts_with(fileB)) << opened.front();
    EXPECT_EQ(Files::Read(fileA) == good, false) << "the other file takes the save that did not fit";
    EXPECT_EQ(LoadLevel(), 3);
    TakeFailures();

    // Without the failure the save lands on the damaged file and the good copy stays as it was.
    SaveLevel(1);
    SaveLevel(2);
    const std::string older = Files::Read(fileA);
    Files::Write(fileB, "damaged");
    KRTPlayerPrefs again(directory);
    Preferences::CloseAll();
    again.LoadPrefs();
    again.SetInt("level", 5);
    again.SavePrefs();
    // Save 1 lies in A, untouched, because the save after the load went over the damaged B.
    EXPECT_EQ(Files::Read(fileA), older);
    EXPECT_EQ(LoadLevel(), 5);
    TakeFailures();
}

TEST_F(StorageTest, TheNewestSaveIsToldByItsNumberWhateverThePreferencesSay) {
    // The saves alternate, so A ends with save 3 and B with save 4.
    for (const int level : {1, 2, 3, 4}) {
        SaveLevel(level);
    }
    const auto damageRecord = [&](int argCase) {
        Preferences::CloseAll();
        // The spare too, or it would give the record back.
        const std::string path = data.Path("preferences.json");
        // Three ways to lose the record: the preferences are gone, they are cut off in the middle,
        // or they name the older file. In all three the numbers inside the saves have to lead to
        // save 4.
        if (argCase == 0) {
            Files::Delete(path);
            Files::Delete(path + ".spare");
        } else if (argCase == 1) {
            Files::Write(path, "{\"KRT_LastSaveFile\": ");
            Files::Write(path + ".spare", "{\"KRT_LastSaveFile\": ");
        } else {
            Preferences::Main().SetString(KRTFileSaveLoad::LAST_SAVE_FILE_KEY, fileA);
            Preferences::Main().Save();
        }
    };
    for (const int damage : {0, 1, 2}) {
        damageRecord(damage);
        EXPECT_EQ(LoadLevel(), 4) << damage;
        EXPECT_THAT(log.TakeWarnings(), testing::Contains(testing::HasSubstr(
                                            "Loaded save 4 from KRTPlayerPrefsB.txt; passed over KRTPlayerPrefsA.txt: "
                                            "it holds the older save 3")))
            << damage;
    }

    // Saves from before numbering go by the record alone.
    for (const auto& [path, level] : {std::pair{fileA, 7}, std::pair{fileB, 8}}) {
        // These texts have no number and no checksum, so nothing in them tells which is newer.
        // Naming each file in turn has to load that one.
        Files::Write(path, KRTUtil::DESEncryptToBase64("level : " + std::to_string(level) + " : System.Int32", Key()));
    }
    for (const auto& [recorded, level] : {std::pair{fileA, 7}, std::pair{fileB, 8}}) {
        Preferences::Main().SetString(KRTFileSaveLoad::LAST_SAVE_FILE_KEY, recorded);
        Preferences::Main().Save();
        EXPECT_EQ(LoadLevel(), level);
    }
}

TEST_F(StorageTest, OnlyFilesAreReadAndWhatElseStandsAtASavePathIsKeptAside) {
    const std::string preferences = data.Path("preferences.json");
    // Outside the data folder, where nothing may be read or written.
    const std::string theirs = data.path() + "-theirs";
    Files::Write(theirs, "theirs");
    enum class What { Fifo, Folder, TooLarge, LinkOut };
    struct Case {
        std::string path;
        What what;
        int level;
        const char* said;
        Files::Kind kept;
    };
    // Save 2 lies in B, so an odd thing in its place leaves level 1 from A. Where A or the
    // preferences are replaced, save 2 is still found, by its number if not by the record.
    for (const auto& [path, what, level, said, kept] :
         {Case{fileB, What::Fifo, 1, "passed over KRTPlayerPrefsB.txt: it is a FIFO, not a file", Files::Kind::Fifo},
          Case{fileA, What::Fifo, 2, "passed over KRTPlayerPrefsA.txt: it is a FIFO, not a file", Files::Kind::Fifo},
          Case{fileB, What::Folder, 1, "passed over KRTPlayerPrefsB.txt: it is a folder, not a file",
               Files::Kind::Directory},
          Case{fileB, What::TooLarge, 1, "passed over KRTPlayerPrefsB.txt: it is a file past the size limit",
               Files::Kind::TooLarge},
          Case{fileB, What::LinkOut, 1, "passed over KRTPlayerPrefsB.txt: it is a link, not a file", Files::Kind::Link},
          Case{preferences, What::Fifo, 2,
               "The preferences are a FIFO, not a file, set aside as preferences.json.damaged", Files::Kind::Fifo},
          Case{preferences, What::TooLarge, 2,
               "The preferences are past the size limit, set aside as preferences.json.damaged", Files::Kind::TooLarge},
          Case{preferences, What::LinkOut, 2,
               "The preferences are a link, not a file, set aside as preferences.json.damaged", Files::Kind::Link}}) {
        // Each case starts from no save files and a new store, so that save 1 goes to A and save 2
        // to B again.
        KRTFileSaveLoad::DeleteAllFilesOnDisk(directory);
        Files::DeleteDirectory(path + ".damaged");
        prefs = KRTPlayerPrefs(directory);
        SaveLevel(1);
        SaveLevel(2);
        Preferences::CloseAll();
        Files::Delete(path);
        if (what == What::Folder) {
            Files::CreateDirectory(Paths::Join(path, "inside"));
        } else if (what == What::Fifo) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
        } else if (what == What::TooLarge) {
            Files::Write(path, "");
            // Sets the length without writing data, one byte past the limit, so the case needs
            // next to no disk space.
            ASSERT_EQ(truncate(path.c_str(), Files::MAX_DATA_FILE_BYTES + 1), 0) << path;
        } else {
            ASSERT_EQ(symlink(theirs.c_str(), path.c_str()), 0) << path;
        }
        KRTPlayerPrefs game(directory);
        // Opening a FIFO to read waits until somebody writes to it. The watchdog bounds that wait,
        // so a load that opens one fails instead of hanging the run.
        WithinFiveSeconds(path, [&] { game.LoadPrefs(); });
        EXPECT_EQ(game.GetInt("level", 0, INT32_MIN, INT32_MAX), level) << said;
        EXPECT_THAT(log.TakeWarnings(), Contains(HasSubstr(said)));
        TakeFailures();

        // The save goes where the odd thing stood, once it is out of the way.
        for (const int next : {3, 4}) {
            // Two saves reach both files, so one of them has to take the place of the odd thing.
            game.DeleteAll();
            game.SetInt("level", next);
            game.SavePrefs();
        }
        // What stood there has been moved as it was, not read, copied or deleted: a FIFO is still
        // a FIFO and a link still a link.
        EXPECT_EQ(Files::KindOf(path + ".damaged"), kept) << said;
        EXPECT_EQ(LoadLevel(), 4) << said;
        EXPECT_THAT(failures, IsEmpty()) << said;
        Files::DeleteDirectory(path + ".damaged");
        log.TakeWarnings();
    }
    EXPECT_EQ(Files::Read(theirs), "theirs") << "the file outside was written";
    Files::Delete(theirs);
}

TEST_F(StorageTest, WhenNoFileIsWholeBothOriginalsOutlastTheNextSaves) {
    // Escaped as in the file: the text of {"1":"{\"STARS_EARNED\":3}"}.
    const std::string records = R"({"1"\:"{\\"STARS_EARNED\\"\:3}"})";
    // Puts the two texts in place with B named as the newest, loads, and then saves three times.
    // Both originals must be found unchanged under their names with .damaged, and the last save
    // must load. The copies are deleted at the end, so that the next call starts clear.
    const auto keepsBoth = [&](const std::string& argA, const std::string& argB, int argLevel, const char* argCase) {
        Files::Write(fileA, argA);
        Files::Write(fileB, argB);
        Record(fileB);
        Preferences::CloseAll();
        KRTPlayerPrefs game(directory);
        game.LoadPrefs();
        EXPECT_EQ(game.GetInt("level", 0, INT32_MIN, INT32_MAX), argLevel) << argCase;
        // Each is kept once: the third save goes over a good copy.
        for (const int level : {7, 8, 9}) {
            game.DeleteAll();
            game.SetInt("level", level);
            game.SavePrefs();
        }
        EXPECT_EQ(Files::TryRead(fileA + ".damaged"), argA) << argCase;
        EXPECT_EQ(Files::TryRead(fileB + ".damaged"), argB) << argCase;
        EXPECT_EQ(LoadLevel(), 9) << argCase;
        log.TakeErrors();
        failures.clear();
        Files::Delete(fileA + ".damaged");
        Files::Delete(fileB + ".damaged");
    };
    const std::string good = Sealed("level : 2 : System.Int32 ; LEVEL_SAGA_DATA : " + records + " : System.String", 2);
    keepsBoth(good.substr(0, 30), std::string("\x01\x02\x03 binary \x7f"), 0, "neither loads");
    EXPECT_THAT(log.TakeWarnings(),
                Contains(HasSubstr("No save file loads; passed over KRTPlayerPrefsB.txt: it does not decipher with "
                                   "today's key; passed over KRTPlayerPrefsA.txt: it does not")));
    // It has a number but no checksum, so it counts as damaged, yet its entries can be read.
    const std::string loads =
        Enciphered("level : 3 : System.Int32 ; n : 1 : System.Int32 ; KRT_SaveCount : 3 : System.UInt64");
    // B is loaded because nothing better is there. It still counts as damaged, so it is kept aside
    // like A before a save goes over it.
    keepsBoth(good.substr(0, 30), loads, 3, "one loads");

    // The preferences name the file whose records a garbled block broke; the other's checksum alone is wrong.
    const std::string broken = Enciphered(R"(level : 3 : System.Int32 ; LEVEL_SAGA_DATA : {"1"\:"{\\"ST>#x : )"
                                          "System.String ; KRT_SaveCount : 3 : System.UInt64");
    std::string clear = KRTUtil::DESDecryptFromBase64(good, Key());
    // Changed after it was sealed, so the checksum no longer fits although the records still
    // parse. That is enough to prefer it to save 3, whose records do not: the number and the
    // preferences' record count for less than readable records.
    clear.replace(clear.find("level : 2"), 9, "level : 4");
    keepsBoth(Enciphered(clear), broken, 4, "records");
    EXPECT_THAT(log.TakeWarnings(),
                Contains(HasSubstr("Loaded save 2 from KRTPlayerPrefsA.txt although its checksum does not match; "
                                   "passed over KRTPlayerPrefsB.txt: its checksum is missing, and its records do not "
                                   "parse")));

    // Where it is all there is, the damaged file stays in its place until a save has taken it.
    Files::Write(fileA, loads);
    Files::Delete(fileB);
    Record(fileA);
    Preferences::CloseAll();
    KRTPlayerPrefs game(directory);
    game.LoadPrefs();
    Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
        // A rename is reported under its target's name. This refuses to let a new text take the
        // place of either save file, but would not refuse moving a file aside to a .damaged name.
        if (argChange == Files::Change::Rename && (argPath == fileA || argPath == fileB)) {
            throw FileError(FileError::Step::Open, std::make_error_code(std::errc::no_space_on_device), argPath);
        }
    });
    game.SetInt("level", 4);
    game.SavePrefs();
    Files::SetChangeHook({});
    // No save has taken the file's place, so it must still be there and not only under another
    // name.
    EXPECT_EQ(Files::TryRead(fileA), loads);
    EXPECT_EQ(LoadLevel(), 4) << "from the preferences";
    TakeFailures();
    log.TakeWarnings();
}

// After the game boots again in the same process, of two damaged saves the one whose level records parse is still the
// one kept: the records that do not parse are not loaded whole.
TEST_F(StorageTest, ABootInTheSameProcessStillPassesOverASaveWhoseRecordsDoNotParse) {
    const std::string records = R"({"1"\:"{\\"STARS_EARNED\\"\:3}"})";
    // Sealed with level 2 and then changed to 4, so its checksum is wrong. Both files are damaged,
    // and the records alone decide between them.
    std::string parses = KRTUtil::DESDecryptFromBase64(
        Sealed("level : 2 : System.Int32 ; LEVEL_SAGA_DATA : " + records + " : System.String", 2), Key());
    parses.replace(parses.find("level : 2"), 9, "level : 4");
    const std::string broken = Enciphered(R"(level : 3 : System.Int32 ; LEVEL_SAGA_DATA : {"1"\:"{\\"ST>#x : )"
                                          "System.String ; KRT_SaveCount : 3 : System.UInt64");
    // RECORDS is constructed once for the process and is not made again by Scene::Reset. The
    // second and third round therefore load correctly only if what it set up outlasts a reset.
    for (const char* boot : {"the first boot", "a boot after a restart", "a boot after two"}) {
        Files::Write(fileA, Enciphered(parses));
        Files::Write(fileB, broken);
        Record(fileB);
        // B is the named file and has the higher number, 3 against 2. Without the check of the
        // records it would win and give 3.
        EXPECT_EQ(LoadLevel(), 4) << boot;
        log.TakeWarnings();
        log.TakeErrors();
        // What a restart of the game in the same process does.
        Scene::Reset();
    }
}

TEST_F(StorageTest, ASessionUnderAnotherKeyLosesNeitherKeysProgress) {
    const std::string key = Key();
    // A whole session under each key: a load, and saves that reach both files.
    const auto session = [&](const std::string& argKey, std::vector<int> argLevels) {
        Settings::Override("storage.key", argKey);
        Preferences::CloseAll();
        KRTPlayerPrefs game(directory);
        game.LoadPrefs();
        const int loaded = game.GetInt("level", 0, INT32_MIN, INT32_MAX);
        for (const int level : argLevels) {
            game.DeleteAll();
            game.SetInt("level", level);
            game.SavePrefs();
        }
        log.TakeErrors();
        log.TakeWarnings();
        failures.clear();
        return loaded;
    };
    SaveLevel(6);
    SaveLevel(7);
    // The first other key deciphers neither file and so starts at 0. Its saves go over both files,
    // which are first kept as copies, and the next key does the same to them. Going back to the
    // first key must find 7 among those copies.
    EXPECT_EQ(session("12345678", {1, 2}), 0);
    EXPECT_EQ(session("abcdefgh", {21, 22}), 0);
    EXPECT_EQ(session(key, {8}), 7) << "the old key finds the old progress, after two others";
    EXPECT_EQ(session("12345678", {3, 4}), 2) << "and the other keys their own";
    EXPECT_EQ(session("abcdefgh", {}), 22);
    EXPECT_EQ(session(key, {9, 10}), 8);
    EXPECT_EQ(session("12345678", {}), 4);
    Settings::Override("storage.key", key);
    // The copies of the other key's saves are read at every start without an error.
    EXPECT_EQ(LoadLevel(), 10);

    // When the player's data is deleted, the copies go with the files.
    KRTFileSaveLoad::DeleteAllFilesOnDiskInKnownDirectories(directory);
    // Nothing at all may be left in the folder. A copy that stayed would bring the deleted
    // progress back at the next start.
    EXPECT_THAT(Files::List(directory), IsEmpty());
    EXPECT_EQ(session("12345678", {}), 0);
}

// A player's settings (which hold the key of the saves) and preferences that they may not read for a session cost no
// progress: the session starts afresh under the built-in key, and once the files can be read again, they and the
// progress saved under their key are found as they were.
TEST_F(StorageTest, SettingsAndPreferencesThatMayNotBeReadForASessionCostNoProgress) {
    const std::string settings = data.Path("settings.yaml");
    const std::string preferences = data.Path("preferences.json");
    const std::string theirs = "storage:\n  key: \"12345678\"\n";
    // The key is given by the file and not by an override, so a session that cannot read the file
    // does not know it.
    Files::Write(settings, theirs);
    Settings::Reload();
    SaveLevel(6);
    SaveLevel(7);
    Preferences::CloseAll();
    const std::string recorded = Files::Read(preferences);
    // Permissions do not hold back root, so the session below has to run as a player without
    // privileges for this to have an effect.
    ASSERT_EQ(chmod(settings.c_str(), 0), 0);
    ASSERT_EQ(chmod(preferences.c_str(), 0), 0);
    const std::string said = AsPlayer(data.path(), [&] {
        // A session of its own: a start that loads, then saves that reach both files.
        Settings::Reload();
        Preferences::CloseAll();
        KRTPlayerPrefs game(directory);
        game.LoadPrefs();
        const int loaded = game.GetInt("level", 0, INT32_MIN, INT32_MAX);
        for (const int level : {2, 3}) {
            game.DeleteAll();
            game.SetInt("level", level);
            game.SavePrefs();
        }
        std::string said = "loaded " + std::to_string(loaded) + ", then " + std::to_string(LoadLevel()) + "\n";
        for (const std::string& error : log.TakeErrors()) {
            said += "error: " + error + "\n";
        }
        return said;
    });
    // Without the settings the built-in key is used, which deciphers neither save: 0 is loaded.
    // The two new saves still work, and no error line follows.
    EXPECT_EQ(said, "loaded 0, then 3\n");

    for (const std::string& file : Files::ListRecursively(data.path())) {
        // Access is given back before the checks, which have to read the files that were closed
        // off.
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    }
    EXPECT_EQ(Files::Read(settings), theirs);
    EXPECT_EQ(Files::TryRead(preferences + ".damaged"), recorded);
    Settings::Reload();
    // The two saves of the session have gone over both files, so level 7 can come only from a copy
    // kept aside.
    EXPECT_EQ(LoadLevel(), 7) << "the progress under the settings' key was lost";
    TakeFailures();
    log.TakeWarnings();
}

// A save file that its player may not read is passed over as one that cannot be opened, as a FIFO in its place is:
// the other file loads, the saves go on, nothing is reported as a fault of the game, and its bytes are kept.
TEST_F(StorageTest, ASaveFileThatMayNotBeReadIsPassedOverAndKept) {
    SaveLevel(6);
    SaveLevel(7);
    Preferences::CloseAll();
    // The front of the list is the file that loads first, so the one made unreadable is the older
    // save. Level 7 must load all the same.
    const std::string newer = KRTFileSaveLoad::GetPossibleFilePaths(directory, true).front();
    const std::string unreadable = newer == fileA ? fileB : fileA;
    const std::string bytes = Files::Read(unreadable);
    ASSERT_EQ(chmod(unreadable.c_str(), 0), 0);
    const std::string said = AsPlayer(data.path(), [&] {
        Preferences::CloseAll();
        KRTPlayerPrefs game(directory);
        game.LoadPrefs();
        std::string said = "loaded " + std::to_string(game.GetInt("level", 0, INT32_MIN, INT32_MAX));
        for (const int level : {8, 9}) {
            game.DeleteAll();
            game.SetInt("level", level);
            game.SavePrefs();
        }
        // The second save has to deal with the place of the unreadable file. The lines added below
        // would show any error or reported failure in the compared text.
        said += ", then " + std::to_string(LoadLevel()) + "\n";
        for (const std::string& error : log.TakeErrors()) {
            said += "error: " + error + "\n";
        }
        for (const std::string& failure : failures) {
            said += "reported: " + failure + "\n";
        }
        return said;
    });
    EXPECT_EQ(said, "loaded 7, then 9\n");
    bool kept = false;
    for (const std::string& file : Files::ListRecursively(data.path())) {
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        // Looked for by its bytes in the whole data folder, because the name under which it was
        // kept does not matter here.
        kept = kept || Files::Read(file) == bytes;
    }
    EXPECT_TRUE(kept) << "the unreadable save was lost";
    TakeFailures();
    log.TakeWarnings();
}

TEST_F(StorageTest, AKeyTheCipherCannotTakeIsRefusedOnceAndTheSavesKeepTheBuiltInOne) {
    const std::string builtIn = Key();
    SaveLevel(7);
    // DES takes a key of exactly 8 bytes. A text of another length or a list cannot serve, so the
    // built-in key stays in use.
    for (const std::string text : {"key: \"\"", "key: short", "key: \"123456789\"", "key: [1, 2]"}) {
        SCOPED_TRACE(text);
        Files::Write(data.Path("settings.yaml"), "storage:\n  " + text + "\n");
        Settings::Reload();
        EXPECT_EQ(LoadLevel(), 7) << "the progress loads";
        SaveLevel(8);
        EXPECT_EQ(LoadLevel(), 8) << "and a save reaches the disk";
        EXPECT_EQ(KRTUtil::DESDecryptFromBase64(Files::Read(fileA), builtIn).empty(), false);
        // One line, although two loads and a save have used the setting since it was read again.
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("The setting storage.key holds")));
        EXPECT_THAT(TakeFailures(), IsEmpty());
        // The next round expects to find level 7, whichever file this lands in.
        SaveLevel(7);
    }
    Files::Delete(data.Path("settings.yaml"));
    Settings::Reload();
    EXPECT_EQ(LoadLevel(), 7) << "the built-in key reads what was saved meanwhile";
}

TEST_F(StorageTest, WhatDoesNotDecipherWithTodaysKeyIsOneWarningThatNamesItAndNoCrash) {
    const std::string key = Key();
    // Runs argWrite while another key is in force, then restores the usual one. SaveLevel and
    // Sealed ask for the key when they run, so what they write belongs to argKey.
    const auto underKey = [&](const std::string& argKey, const std::function<void()>& argWrite) {
        Settings::Override("storage.key", argKey);
        argWrite();
        Settings::Override("storage.key", key);
        Preferences::CloseAll();
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int level;
        const char* warning;
    };
    const Case cases[] = {
        {"both files under another key",
         [&] {
             underKey("12345678", [&] {
                 SaveLevel(1);
                 SaveLevel(2);
             });
         },
         0,
         "No save file loads; passed over KRTPlayerPrefsB.txt: it does not decipher with today's key; passed over "
         "KRTPlayerPrefsA.txt: it does not decipher with today's key"},
        {"the newest under another key",
         [&] {
             Files::Write(fileA, Sealed("level : 1 : System.Int32", 1));
             // fileA is sealed outside underKey and so with today's key; only the newer B is
             // closed to this start.
             underKey("12345678", [&] { Files::Write(fileB, Sealed("level : 2 : System.Int32", 2)); });
         },
         1, "passed over KRTPlayerPrefsB.txt: it does not decipher with today's key"},
        // One in some 256 texts under another key ends as padding does, and deciphers to bytes that are no save.
        {"a whole cipher of no save",
         [&] {
             Files::Write(fileA, Sealed("level : 1 : System.Int32", 1));
             Files::Write(fileB, Enciphered("\xff\xfe\x80 no entries here"));
         },
         1, "passed over KRTPlayerPrefsB.txt: entry 0 has 1 fields, its text is not UTF-8"},
        {"a value that does not parse",
         [&] {
             Files::Write(fileA, Sealed("level : 1 : System.Int32", 1));
             Files::Write(fileB, Enciphered("level : 2 : System.Int32 ; n : x : System.Int32"));
         },
         1, "passed over KRTPlayerPrefsB.txt: it does not load (\"x\" is not a System.Int32)"},
        {"the preferences' copy under another key",
         [&] {
             underKey("12345678", [&] {
                 Preferences::Main().SetString(KRTPlayerPrefsSaveLoad::PLAYER_PREFS_SAVE_KEY,
                                               Sealed("level : 2 : System.Int32", 2));
                 // This tells the load that the last save went into the preferences. There are no
                 // save files in this case, so that copy is all there is to try.
                 Preferences::Main().SetString(KRTPlayerPrefs::LAST_SAVE_METHOD_KEY,
                                               KRTPlayerPrefsSaveLoad::PLAYER_PREFS_METHOD_VALUE);
             });
         },
         0, "Passed over the save kept in preferences.json: it does not decipher with today's key"},
    };
    for (const Case& each : cases) {
        // Saves, copies and preferences all go, or what one case left behind would be found, and
        // warned of, by the next.
        KRTFileSaveLoad::DeleteAllFilesOnDiskInKnownDirectories(directory);
        Preferences::Main().DeleteAll();
        Preferences::CloseAll();
        each.arrange();
        // Failures reported while the case was being set up are dropped; what is checked below
        // must come from the load and the save after it.
        TakeFailures();
        log.TakeWarnings();
        Preferences::CloseAll();
        KRTPlayerPrefs game(directory);
        game.LoadPrefs();
        EXPECT_EQ(game.GetInt("level", 0, INT32_MIN, INT32_MAX), each.level) << each.name;
        // The next save keeps what it goes over as a copy without a second word.
        game.SetInt("level", 9);
        game.SavePrefs();
        // A file under another key is not a fault of the game, so neither an error line nor a
        // crash report may come of it, just the one warning.
        EXPECT_THAT(log.TakeErrors(), IsEmpty()) << each.name;
        EXPECT_THAT(crashReports, IsEmpty()) << each.name;
        EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr(each.warning))) << each.name;
        // Still counted among the failures that telemetry is told of.
        EXPECT_THAT(failures, Not(IsEmpty())) << each.name;
        failures.clear();
    }

    // A key that cannot serve is the game's fault, not the file's, and is still reported as one; the save is read
    // with the built-in key.
    SaveLevel(3);
    Settings::Override("storage.key", "short");
    Preferences::CloseAll();
    KRTPlayerPrefs game(directory);
    game.LoadPrefs();
    Settings::Override("storage.key", key);
    EXPECT_EQ(game.GetInt("level", 0, INT32_MIN, INT32_MAX), 3);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("The setting storage.key holds 5 bytes")));
    log.TakeWarnings();
    failures.clear();
}

TEST_F(StorageTest, CopiesOfDamagedFilesAreKeptApartAndOnlyPastTheirLimitDoesTheOldestGo) {
    SaveLevel(1);
    SaveLevel(2);
    std::vector<std::string> damagedTexts;
    // The first two rounds write the same text, so there is one text fewer than rounds: one more
    // than may be kept. Exactly the first one has to go.
    for (size_t i = 0; i < KRTFileSaveLoad::KEPT_DAMAGED_COPIES + 2; ++i) {
        // Damaged the same way twice running, it is kept once.
        const std::string text = "damaged " + std::to_string(i == 1 ? 0 : i);
        // The round before has saved to this file. Damaging it again makes the next load fall back
        // and the next save go over it once more.
        Files::Write(fileB, text);
        if (damagedTexts.empty() || damagedTexts.back() != text) {
            damagedTexts.push_back(text);
        }
        Preferences::CloseAll();
        KRTPlayerPrefs game(directory);
        game.LoadPrefs();
        game.SetInt("level", int(i) + 3);
        game.SavePrefs();
        EXPECT_EQ(LoadLevel(), int(i) + 3);
        log.TakeErrors();
        log.TakeWarnings();
        failures.clear();
    }
    // Each under a name of its own, NAME.damaged, NAME.2.damaged and on, and the oldest went first.
    std::vector<std::string> kept;
    for (const std::string& path : Files::List(directory, ".damaged")) {
        kept.push_back(Files::Read(path));
    }
    ASSERT_EQ(damagedTexts.size(), KRTFileSaveLoad::KEPT_DAMAGED_COPIES + 1);
    EXPECT_THAT(kept, testing::UnorderedElementsAreArray(damagedTexts.begin() + 1, damagedTexts.end()));
    // The newest copy gets the next number and not the name that the oldest has freed.
    EXPECT_EQ(Files::TryRead(fileB + ".5.damaged"), damagedTexts.back());
}

TEST_F(StorageTest, AStoreThatSavesBeforeItHasLoadedKeepsTheDamagedFilesItGoesOver) {
    SaveLevel(1);
    SaveLevel(2);
    // The newest deciphers, but its checksum no longer matches; the other is a FIFO, which is never read.
    std::string clear = KRTUtil::DESDecryptFromBase64(Files::Read(fileB), Key());
    clear.replace(clear.find("level : 2"), 9, "level : 9");
    const std::string changed = Enciphered(clear);
    Files::Write(fileB, changed);
    Files::Delete(fileA);
    ASSERT_EQ(mkfifo(fileA.c_str(), 0600), 0);
    // LoadPrefs is never called on this store, so it has not learned from a load that the files
    // are damaged. It has to look at them itself before it writes.
    KRTPlayerPrefs fresh(directory);
    WithinFiveSeconds(fileA, [&] {
        // Two saves, so that both the changed file and the FIFO are in the way once.
        for (const int level : {3, 4}) {
            fresh.DeleteAll();
            fresh.SetInt("level", level);
            fresh.SavePrefs();
        }
    });
    EXPECT_EQ(Files::TryRead(fileB + ".damaged"), changed);
    EXPECT_EQ(Files::KindOf(fileA + ".damaged"), Files::Kind::Fifo);
    EXPECT_EQ(LoadLevel(), 4);
    log.TakeWarnings();
}

TEST_F(StorageTest, AnEntryAfterTheChecksumIsDamage) {
    SaveLevel(4);
    SaveLevel(5);
    const std::string clear = KRTUtil::DESDecryptFromBase64(Files::Read(fileB), Key());
    // The text up to the checksum is unchanged, so its digest would still fit. The entry added
    // behind it is what makes the save damaged; otherwise anybody could append coins to a whole
    // save.
    Files::Write(fileB, Enciphered(clear + " ; coins : 99999 : System.Int32"));
    Preferences::CloseAll();
    KRTPlayerPrefs game(directory);
    game.LoadPrefs();
    EXPECT_EQ(game.GetInt("level", 0, INT32_MIN, INT32_MAX), 4);
    EXPECT_FALSE(game.HasKey("coins"));
    EXPECT_THAT(log.TakeWarnings(),
                Contains(HasSubstr("passed over KRTPlayerPrefsB.txt: its checksum does not match")));
}

TEST_F(StorageTest, ASaveWithOnlyHalfItsSealIsDamaged) {
    const std::string entries = "level : 2 : System.Int32";
    const std::string counted = entries + " ; KRT_SaveCount : 9 : System.UInt64";
    // A save has both its number and its checksum, or neither if it is from before numbering. One
    // without the other means that part was lost, so the file is passed over although the
    // preferences name it.
    const std::pair<std::string, const char*> halves[] = {
        {counted, "its checksum is missing"},
        {entries + " ; KRT_SaveChecksum : " + Crypto::ToHex(Crypto::Md5(entries)) + " : System.String",
         "its number is missing"},
    };
    for (const auto& [text, said] : halves) {
        // Beside a whole save from before saves were numbered, which the preferences do not name.
        Files::Write(fileA, Enciphered("level : 1 : System.Int32"));
        Files::Write(fileB, Enciphered(text));
        Record(fileB);
        EXPECT_EQ(LoadLevel(), 1) << said;
        EXPECT_THAT(log.TakeWarnings(), Contains(HasSubstr("passed over KRTPlayerPrefsB.txt: " + std::string(said))));
    }
}

TEST_F(StorageTest, TheNextNumberGoesPastTheHighestOnDiskAndNeverWraps) {
    for (const int level : {1, 2, 3}) {
        SaveLevel(level);
    }
    // A store that was not loaded reads the numbers of every file; the one read last holds save 2.
    KRTPlayerPrefs fresh(directory);
    fresh.SetInt("level", 4);
    fresh.SavePrefs();
    // Saves 1 to 3 leave 3 in A and 2 in B. The next number has to be 3 + 1 = 4; counting on from
    // the wrong file would give a second save 3.
    EXPECT_EQ(fresh.saveCount(), 4u);

    KRTFileSaveLoad::DeleteAllFilesOnDisk(directory);
    // The highest number there is. One more would wrap to 0 and make the next save look like the
    // oldest of all.
    Files::Write(fileA, Sealed("level : 5 : System.Int32", UINT64_MAX));
    Record(fileA);
    Preferences::CloseAll();
    KRTPlayerPrefs game(directory);
    game.LoadPrefs();
    ASSERT_EQ(game.GetInt("level", 0, INT32_MIN, INT32_MAX), 5);
    game.DeleteAll();
    game.SetInt("level", 6);
    game.SavePrefs();
    // The number stays at the highest, so both files now carry the same one. The record in the
    // preferences then has to decide, and it names the file with level 6.
    EXPECT_EQ(game.saveCount(), UINT64_MAX);
    EXPECT_EQ(LoadLevel(), 6);
    log.TakeWarnings();
}

TEST_F(StorageTest, TwoFilesOfOneNumberWithOtherContentsAreAWarningTheNamedOneWinsAndTheOtherIsKept) {
    for (const bool same : {false, true}) {
        // In the second round both files are the same byte for byte. Then nothing would be lost by
        // writing over one, so there is neither a warning nor a copy.
        const std::string other = Sealed(same ? "level : 6 : System.Int32" : "level : 5 : System.Int32", 5);
        Files::Write(fileA, other);
        Files::Write(fileB, Sealed("level : 6 : System.Int32", 5));
        Record(fileB);
        Preferences::CloseAll();
        KRTPlayerPrefs game(directory);
        game.LoadPrefs();
        EXPECT_EQ(game.GetInt("level", 0, INT32_MIN, INT32_MAX), 6);
        const auto warned = Contains(HasSubstr(
            "Loaded save 5 from KRTPlayerPrefsB.txt; passed over KRTPlayerPrefsA.txt: it holds another save 5, with "
            "other contents"));
        if (same) {
            EXPECT_THAT(log.TakeWarnings(), testing::Not(warned));
        } else {
            EXPECT_THAT(log.TakeWarnings(), warned);
        }
        game.SetInt("level", 7);
        game.SavePrefs();
        // The new save goes to A, the file that was not loaded. Its other contents exist nowhere
        // else and therefore have to be kept first.
        EXPECT_EQ(Files::TryRead(fileA + ".damaged"), same ? std::nullopt : std::optional(other));
        Files::Delete(fileA + ".damaged");
        log.TakeWarnings();
    }
}

TEST_F(StorageTest, AValueOfAnotherKindInALoadedSaveIsReportedOnceAndReadsAsItsDefault) {
    // An unknown type name is what one changed character in a type makes of it; alone it is all there is to load.
    Files::Write(fileA, KRTUtil::DESEncryptToBase64("level : 6 : System.Int32 ; vibration : True : Systen.Boolean "
                                                    "; sound : 2 : System.Int32",
                                                    Key()));
    Preferences::CloseAll();
    KRTPlayerPrefs game(directory);
    game.LoadPrefs();
    EXPECT_EQ(game.GetInt("level", 0, INT32_MIN, INT32_MAX), 6);
    // Asked with true and with false, the flag gives back whatever default it is offered, so the
    // stored text plays no part.
    EXPECT_TRUE(game.GetBool("vibration", true));
    EXPECT_FALSE(game.GetBool("vibration", false));
    EXPECT_FALSE(game.GetBool("sound", false));
    // vibration was read twice but is reported once. sound holds an int and is the second line.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("vibration"), testing::HasSubstr("sound")));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("although the type of vibration is unknown")));

    // Beside an older file without damage, the older one is the one loaded.
    Files::Write(fileB, KRTUtil::DESEncryptToBase64("level : 5 : System.Int32", Key()));
    // The unknown type makes fileA damaged, so a whole file is preferred even with the lower
    // level.
    EXPECT_EQ(LoadLevel(), 5);
}

TEST_F(StorageTest, AnUnwritableDirectoryHandsOverToThePreferencesAndBack) {
    // Permissions would not stop root; a file in the directory's place stops anybody.
    Files::DeleteDirectory(directory);
    Files::Write(directory, "");
    SaveLevel(1);
    // One failure for each file, and none for the preferences, which took the save.
    EXPECT_THAT(TakeFailures(),
                ElementsAre("FileSaveDirectoryNotFoundException", "FileSaveDirectoryNotFoundException"));
    EXPECT_EQ(LoadLevel(), 1);

    Files::Delete(directory);
    Files::CreateDirectory(directory);
    // With the folder back, the save goes to a file again. The older copy in the preferences must
    // not be taken for the newest after that.
    SaveLevel(2);
    EXPECT_EQ(LoadLevel(), 2);
}

TEST_F(StorageTest, AFileThatFailsAtAnyStepKeepsItsOldTextAndTheOtherIsWritten) {
    struct Case {
        Files::Change change;
        FileError::Step step;
        std::errc error;
        const char* failure;
    };
    // Each case fails one step of writing a file: opening the draft, writing it, flushing it to
    // the disk, closing it and renaming it over the old file. The type reported tells which step
    // it was.
    for (const auto& [change, step, error, failure] :
         {Case{Files::Change::Open, FileError::Step::Open, std::errc::too_many_files_open, "FileSaveOpeningException"},
          Case{Files::Change::Write, FileError::Step::Transfer, std::errc::file_too_large, "FileSaveWriteException"},
          Case{Files::Change::Flush, FileError::Step::Sync, std::errc::io_error, "FileSaveFlushException"},
          Case{Files::Change::Flush, FileError::Step::Close, std::errc::io_error, "FileSaveFlushException"},
          Case{Files::Change::Rename, FileError::Step::Open, std::errc::permission_denied,
               "FileSaveUnauthorizedAccessException"}}) {
        KRTFileSaveLoad::DeleteAllFilesOnDisk(directory);
        prefs = KRTPlayerPrefs(directory);
        // Three saves leave save 2 in B and save 3 in A, so the fourth is due in B, the one that
        // the hook refuses.
        for (const int level : {1, 2, 3}) {
            SaveLevel(level);
        }
        const std::string second = Files::Read(fileB);
        Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
            if (argChange == change && argPath.starts_with(fileB)) {
                throw FileError(step, std::make_error_code(error), argPath);
            }
        });
        SaveLevel(4);
        Files::SetChangeHook({});
        EXPECT_THAT(TakeFailures(), ElementsAre(failure));
        // The draft failed before it could replace the file, so the old text is still complete.
        // The save has gone to A instead, which is now the newest.
        EXPECT_EQ(Files::Read(fileB), second) << failure;
        EXPECT_EQ(KRTFileSaveLoad::GetLastFileSavedPath(), fileA) << failure;
        EXPECT_THAT(Files::List(directory), ElementsAre(fileA, fileB)) << "a draft is left: " << failure;
        EXPECT_EQ(LoadLevel(), 4) << failure;
    }
}

TEST_F(StorageTest, AFullDiskDoesNotCostTheLastGoodSave) {
    SaveLevel(1);
    const std::string good = Files::Read(fileA);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, which the process may raise again by itself. With 16 bytes
    // to a file no save fits, as on a full disk.
    const rlimit tiny{16, limit.rlim_max};
    // Writing past the limit raises this signal, which would end the process. Ignored, it leaves
    // the write to fail with an error that the code can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    SaveLevel(2);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    // If the error stream goes to a file, the limit may have stopped it too. Its error mark is
    // cleared so that later output is not affected.
    std::clearerr(stderr);

    EXPECT_THAT(TakeFailures(),
                ElementsAre("FileSaveWriteException", "FileSaveWriteException", "PlayerPrefsSaveException"));
    EXPECT_EQ(Files::Read(fileA), good);
}

// A save that the next start would refuse as past the size limit, as a value from outside made too long, is not
// written: the last good save stays where it was, and the next save that fits is written as before.
TEST_F(StorageTest, ASaveTooLargeToBeReadAgainIsNotWritten) {
    SaveLevel(1);
    SaveLevel(2);
    const std::string a = Files::Read(fileA), b = Files::Read(fileB);
    prefs.SetInt("level", 3);
    // Base64 makes 4 characters of 3 bytes, so three quarters of the limit grow to the whole
    // limit, and the other entries take the file past it. The text itself is still below.
    prefs.SetString("long", std::string(Files::MAX_DATA_FILE_BYTES * 3 / 4, 'x'));
    prefs.SavePrefs();
    const std::vector<std::string> errors = log.TakeErrors();
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_THAT(errors[0], HasSubstr(Format("past the {0} that a start reads", Files::MAX_DATA_FILE_BYTES)));
    EXPECT_THAT(TakeFailures(), ElementsAre("SaveSerializationException"));
    // Lost, and told as such: the notice says why.
    EXPECT_EQ(prefs.lastSaveOutcome().destination, KRTSaveOutcome::Destination::Nowhere);
    EXPECT_EQ(FileError::ReasonOf(prefs.lastSaveOutcome().fileFailure), FileError::Reason::TooLarge);
    // The text was refused before either file was opened for it, so both saves are as they were.
    EXPECT_EQ(Files::Read(fileA), a);
    EXPECT_EQ(Files::Read(fileB), b);
    EXPECT_EQ(LoadLevel(), 2);
    SaveLevel(4);
    EXPECT_EQ(LoadLevel(), 4);
    EXPECT_EQ(prefs.lastSaveOutcome().destination, KRTSaveOutcome::Destination::File);
}

TEST_F(StorageTest, AnotherGamesFolderInsideThisOneIsNeitherReadNorWipedAsThisOnes) {
    // A phone keeps its app's files at this place, where another game may have been started on a folder of its own.
    const std::string place = data.Path(Format("data/user/0/{0}", Application::identifier()));
    const std::string theirs = Paths::Join(place, "files/KRTPlayerPrefsA.txt");
    // mark is the file that shows whose folder it is: a lock or preferences in the place itself,
    // or a lock in a folder above it. Without one, the saves there count as this game's own.
    const struct {
        std::string mark;
        bool another;
    } cases[] = {
        {"", false},
        {Paths::Join(place, DirectoryLock::FILE_NAME), true},
        {Paths::Join(place, "preferences.json"), true},
        {data.Path(Format("data/user/{0}", DirectoryLock::FILE_NAME)), true},
    };
    for (const auto& [mark, another] : cases) {
        SCOPED_TRACE(mark);
        SaveLevel(7);
        // The number 1000 is far above that of save 7, so this save would win if it were
        // considered at all.
        Files::WriteAtomically(theirs, Sealed("level : 2 : System.Int32", 1000));
        if (!mark.empty()) {
            Files::Write(mark, "");
        }
        EXPECT_EQ(LoadLevel(), another ? 7 : 2);
        // Nor when the preferences name it.
        Record(theirs);
        EXPECT_EQ(LoadLevel(), another ? 7 : 2);
        KRTFileSaveLoad::DeleteAllFilesOnDiskInKnownDirectories(directory);
        // The wipe goes by the same rule as the load: what was not read as this game's must not be
        // deleted as its either.
        EXPECT_EQ(Files::Exists(theirs), another);
        Files::DeleteDirectory(data.Path("data"));
        log.TakeWarnings();
        TakeFailures();
    }
}

/// How often files whose names end in `argSuffix` are opened in the folder while `argWork` runs.
size_t OpensWhile(const std::string& argFolder, std::string_view argSuffix, const std::function<void()>& argWork) {
    // Non-blocking, so that the read below returns once the queue is empty instead of waiting for
    // further events.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(inotify_add_watch(watch, argFolder.c_str(), IN_OPEN), 0);
    size_t opens = 0;
    const auto count = [&] {
        alignas(inotify_event) char buffer[1 << 16];
        for (ssize_t size; (size = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // The name is padded with zero bytes up to len, and the view made from the pointer
                // ends at the first of them. Events about the watched folder itself have no name
                // and a len of 0.
                opens += event->len > 0 && std::string_view(event->name).ends_with(argSuffix);
                // Events vary in size: the fixed part, then len bytes for the name. The next one
                // starts right behind.
                at += sizeof(inotify_event) + event->len;
            }
        }
    };
    argWork();
    // The kernel has queued the events while the work ran, so it is enough to collect them
    // afterwards.
    count();
    close(watch);
    return opens;
}

TEST_F(StorageTest, ManyOddCopiesCostAStartOnlyTheFewItLooksAt) {
    SaveLevel(1);
    prefs.DeleteAll();
    prefs.SetInt("level", 2);
    // About a megabyte, so that reading hundreds of such copies at a start would be felt.
    prefs.SetString("padding", std::string(1 << 20, 'x'));
    prefs.SavePrefs();
    // Hundreds of copies kept of A, all of them one whole save under names of their own.
    const std::string padded = Files::Read(fileA).size() > Files::Read(fileB).size() ? fileA : fileB;
    Files::Rename(padded, fileA + ".2.damaged");
    if (padded == fileA) {
        Files::Rename(fileB, fileA);
    }
    for (int number = 3; number < 300; ++number) {
        // Hard links give the same contents under further names without writing them again.
        ASSERT_EQ(link((fileA + ".2.damaged").c_str(), Format("{0}.{1}.damaged", fileA, number).c_str()), 0);
    }
    const size_t opens = OpensWhile(directory, ".damaged", [&] { EXPECT_EQ(LoadLevel(), 2); });
    EXPECT_GT(opens, 0u);
    EXPECT_LE(opens, KRTFileSaveLoad::KEPT_DAMAGED_COPIES);
    log.TakeWarnings();
}

TEST_F(StorageTest, WhenEverySourceIsBrokenEachSaysSoAndNothingIsLeft) {
    SaveLevel(1);
    Files::Delete(fileA);
    // The copy in the preferences deciphers, but n cannot be an int. The load must not take level
    // 2 from it, since it has no seal to show that the rest is right.
    Preferences::Main().SetString(
        "PlayerPrefsStorage", KRTUtil::DESEncryptToBase64("level : 2 : System.Int32 ; n : x : System.Int32", Key()));
    EXPECT_EQ(LoadLevel(), 0);
    EXPECT_THAT(TakeFailures(), ElementsAre("SavedFileNotFound", "PlayerPrefsLoadException", "PlayerPrefsLoadException",
                                            "FailedToLoadAll"));
}

TEST_F(StorageTest, AnotherSaveDirectoryGetsASpareCopyAndAWipeFindsBoth) {
    const std::string other = data.Path("other");
    Files::CreateDirectory(other);
    KRTPlayerPrefs elsewhere(other);
    elsewhere.SetInt("level", 4);
    elsewhere.SavePrefs();
    // A save to another folder is also written to the usual one, with the same bytes.
    EXPECT_EQ(Files::Read(KRTFileSaveLoad::GetFilePathA(other)), Files::Read(fileA));

    // Without the preferences there is no record of either file, so the wipe has to know both
    // folders by itself.
    Preferences::Main().DeleteAll();
    KRTFileSaveLoad::DeleteAllFilesOnDiskInKnownDirectories(other);
    EXPECT_THAT(Files::ListRecursively(data.path(), ".txt"), IsEmpty());
}

TEST_F(StorageTest, ACopiedDataDirectoryNeitherReadsNorWipesTheOriginal) {
    SaveLevel(1);
    // From here on the persistent data path means the one in the copy. LoadLevel's default
    // argument is worked out at each call and so follows.
    const TemporaryDataDirectory copy;
    std::filesystem::copy(data.path(), copy.path(), std::filesystem::copy_options::recursive);
    // The copied preferences may still name the original file. Level 2 there would show that the
    // load followed the record out of its own folder.
    Files::Write(fileA, KRTUtil::DESEncryptToBase64("level : 2 : System.Int32", Key()));
    EXPECT_EQ(LoadLevel(), 1);
    KRTFileSaveLoad::DeleteAllFilesOnDiskInKnownDirectories(Paths::persistentDataPath());
    EXPECT_TRUE(Files::Exists(fileA));
}

// The game tells the player when a save is lost: one that reached neither file nor the preferences, and why.
TEST_F(StorageTest, ASaveSaysWhereItWentAndWhyTheFilesRefusedIt) {
    using enum KRTSaveOutcome::Destination;
    // refusedBelow is where opening a file fails. Below the save folder, the preferences still
    // take the save; below the whole data folder nothing does; the last path does not match
    // anything, so the save reaches a file.
    const struct {
        std::string refusedBelow;
        std::errc reason;
        KRTSaveOutcome::Destination destination;
    } cases[] = {
        {directory, std::errc::no_space_on_device, Preferences},
        {Paths::dataDirectory(), std::errc::read_only_file_system, Nowhere},
        {Paths::dataDirectory(), std::errc::filename_too_long, Nowhere},
        {"/nowhere", std::errc::no_space_on_device, File},
    };
    for (const auto& [refusedBelow, reason, destination] : cases) {
        Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
            if (argChange == Files::Change::Open && argPath.starts_with(refusedBelow)) {
                throw FileError(FileError::Step::Open, std::make_error_code(reason), argPath);
            }
        });
        SaveLevel(int(destination) + 1);
        Files::SetChangeHook({});
        const KRTSaveOutcome outcome = prefs.lastSaveOutcome();
        EXPECT_EQ(outcome.destination, destination) << refusedBelow;
        // A save that reached a file carries no error, even if a save before it had failed.
        EXPECT_EQ(outcome.fileFailure, destination == File ? std::error_code() : std::make_error_code(reason));
        // Both files refused for one reason are one line, and so is a save that reached nothing.
        EXPECT_EQ(log.TakeErrors().size(), destination == File ? 0u : 1u) << refusedBelow;
        TakeFailures();
    }

    // Refused for one reason and then for others, the save is told by the first: a file could not be opened, and then
    // the other file and the preferences gave other reasons.
    std::vector<std::string> refused;
    // The first refusal gives one reason and the later ones another. The outcome has to keep the
    // first, which stopped the save's first choice, while the one log line names both.
    Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
        if (argChange == Files::Change::Open && argPath.starts_with(Paths::dataDirectory())) {
            refused.push_back(argPath);
            const std::errc reason =
                refused.size() == 1 ? std::errc::device_or_resource_busy : std::errc::operation_not_permitted;
            throw FileError(FileError::Step::Open, std::make_error_code(reason), argPath);
        }
    });
    SaveLevel(9);
    Files::SetChangeHook({});
    ASSERT_GE(refused.size(), 2u);
    EXPECT_EQ(prefs.lastSaveOutcome().destination, Nowhere);
    EXPECT_EQ(prefs.lastSaveOutcome().fileFailure, std::make_error_code(std::errc::device_or_resource_busy));
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::AllOf(testing::HasSubstr("Device or resource busy"),
                                                                      testing::HasSubstr("Operation not permitted"))));
    TakeFailures();
}

TEST_F(StorageTest, SavesThatFailAsTheLastOneDidSayItOnce) {
    // Not a reason of the disk, which the data folder's door says for the save.
    std::errc reason = std::errc::io_error;
    bool refusing = true;
    // The hook refers to reason and refusing, so the steps below change what fails by setting
    // them, without a new hook.
    Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
        if (refusing && argChange == Files::Change::Write && argPath.starts_with(Paths::dataDirectory())) {
            throw FileError(FileError::Step::Transfer, std::make_error_code(reason), argPath);
        }
    });
    std::vector<std::string> lines;
    const auto save = [&](int argLevel) {
        SaveLevel(argLevel);
        Preferences::CloseAll();
        // Taken before TakeFailures, which would throw the errors away.
        lines = log.TakeErrors();
        const size_t errorLines = lines.size();
        return std::pair(TakeFailures().size(), errorLines);
    };
    // One line says that the save reached nothing, and why: the other file and the preferences failed as the first did.
    const auto [failures, errors] = save(1);
    EXPECT_EQ(failures, 3u) << "each file and the preferences";
    EXPECT_EQ(errors, 1u);
    EXPECT_THAT(lines, testing::ElementsAre(testing::AllOf(testing::HasSubstr("All attempts to save have failed"),
                                                           testing::HasSubstr("KRTPlayerPrefs"),
                                                           testing::HasSubstr("Input/output error"))));
    for (const int level : {2, 3, 4}) {
        EXPECT_EQ(save(level), std::pair(size_t(0), size_t(0))) << "said again at level " << level;
    }
    // Another reason is said again, and so is the same one once a save has worked between.
    reason = std::errc::permission_denied;
    // As many failures and lines as at the first refusal, because a changed reason counts as news.
    EXPECT_EQ(save(5), std::pair(failures, errors));
    EXPECT_EQ(save(6), std::pair(size_t(0), size_t(0)));
    refusing = false;
    // A save that works makes the store forget the last failure, so the same reason is reported
    // again after it.
    EXPECT_EQ(save(7), std::pair(size_t(0), size_t(0)));
    refusing = true;
    const auto [failuresAgain, errorsAgain] = save(8);
    EXPECT_GT(failuresAgain, 0u) << "a failure after a save that worked is said";
    EXPECT_EQ(errorsAgain, 1u);
    // Said first by another writer in the folder, as the preferences written at the end of a frame, the refusal is not
    // said again by the save.
    refusing = false;
    SaveLevel(9);
    refusing = true;
    Preferences::Main().SetString("AnotherValue", "changed");
    // Closing writes the changed preferences, which fails and is logged. The save after it fails
    // for the same reason in the same folder and so has nothing new to say.
    Preferences::CloseAll();
    EXPECT_EQ(log.TakeErrors().size(), 1u) << "the preferences' own failure";
    EXPECT_EQ(save(10), std::pair(size_t(0), size_t(0)));
    Files::SetChangeHook({});
    // Save 10 reached nothing, so the last level on the disk is 9.
    EXPECT_EQ(LoadLevel(), 9);
}

// What the player loses is the progress, whichever file meets a read-only folder first: the one line named a cache.
TEST_F(StorageTest, AReadOnlyFolderThatACacheMetFirstIsSaidOnceOfTheFolderAndNotAgainByTheSave) {
    // As a cache's file that is deleted at a start, in a folder that refuses every change.
    const std::string cache = Paths::Join(directory, "cache.json");
    Files::Write(cache, "{}");
    Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
        if ((argChange == Files::Change::Open || argChange == Files::Change::Delete) &&
            argPath.starts_with(Paths::dataDirectory())) {
            throw FileError(FileError::Step::Open, std::make_error_code(std::errc::read_only_file_system), argPath);
        }
    });
    try {
        // The hook refuses deletion too, so this throws. The catch logs it in the way of code that
        // tidies up a cache.
        Files::Delete(cache);
        ADD_FAILURE() << "the folder took the change";
    } catch (const FileError& failure) {
        KRTLogger::LogException(failure);
    }
    // The line begins with the data folder and not with the cache file, and says what it means for
    // the player's progress.
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(testing::AllOf(testing::StartsWith(Paths::dataDirectory() + ": Read-only file system"),
                                           HasSubstr("progress is not saved"))));
    SaveLevel(2);
    EXPECT_EQ(prefs.lastSaveOutcome().destination, KRTSaveOutcome::Destination::Nowhere);
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()) << "said once already";
    Files::SetChangeHook({});
    TakeFailures();
}

TEST_F(StorageTest, SaveFilesBehindAFolderThatIsALinkAreSaidByTheDoorAloneAndTheSaveGoesToThePreferences) {
    SaveLevel(3);
    // The save files' folder moved out and linked back.
    const std::string outside = directory + "-outside";
    // The folder keeps its save files but is now reached through a link. The code has to refuse
    // the link itself, although the files behind it are whole.
    ASSERT_EQ(rename(directory.c_str(), outside.c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), directory.c_str()), 0);
    EXPECT_EQ(LoadLevel(), 0) << "a save was read through the link";
    SaveLevel(4);
    EXPECT_EQ(prefs.lastSaveOutcome().destination, KRTSaveOutcome::Destination::Preferences);
    EXPECT_EQ(LoadLevel(), 4);
    // Two loads and a save have met the link, and one warning is all that is said.
    EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre(testing::StartsWith(directory + " is a link")));
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    std::filesystem::remove_all(outside);
}

TEST_F(StorageTest, WhatASaveMovedAsideStaysAsideThroughAPowerCut) {
    SaveLevel(1);
    SaveLevel(2);
    Files::Delete(fileB);
    ASSERT_EQ(mkfifo(fileB.c_str(), 0600), 0);
    Preferences::CloseAll();
    KRTPlayerPrefs game(directory);
    game.LoadPrefs();
    // Neither file takes the save, so nothing else in the folder is synced after the FIFO is moved.
    std::vector<std::pair<Files::Change, std::string>> changes;
    // Writes the order of changes down and refuses texts in the save folder, while renames and
    // folder syncs go through.
    Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
        changes.emplace_back(argChange, argPath);
        if (argChange == Files::Change::Write && argPath.starts_with(directory)) {
            throw FileError(FileError::Step::Transfer, std::make_error_code(std::errc::no_space_on_device), argPath);
        }
    });
    game.SetInt("level", 3);
    game.SavePrefs();
    Files::SetChangeHook({});
    // A rename is on the disk only once its folder has been synced; a power cut would take back any other.
    const auto moved = std::ranges::find(changes, std::pair(Files::Change::Rename, fileB + ".damaged"));
    ASSERT_NE(moved, changes.end());
    // Searched from the rename on, because a sync that came before it says nothing about it.
    EXPECT_NE(std::find(moved, changes.end(), std::pair(Files::Change::SyncDirectory, directory)), changes.end());
    EXPECT_EQ(Files::KindOf(fileB + ".damaged"), Files::Kind::Fifo);
    TakeFailures();
    log.TakeWarnings();
}
}  // namespace

TEST_F(StorageTest, ARecordOfTheNewestFileNamesOnlyTheSaveFiles) {
    // The record comes from the preferences, which anyone may edit: what it names is loaded first and wiped.
    SaveLevel(1);
    const std::string outside = data.path() + "-outside.txt";
    const std::string outsideFolder = data.path() + "-outside";
    Files::CreateDirectory(outsideFolder);
    // The first path is what the preferences name, the second the file it leads to. One is inside
    // the data folder but is no save file; the others leave the folder, by going up with .. or by
    // a second path joined on after a slash.
    const std::pair<std::string, std::string> cases[] = {
        {data.Path("notes.txt"), data.Path("notes.txt")},
        {data.Path("files/../../" + Paths::FileName(outside)), outside},
        // A doubled slash, then a path outside.
        {data.path() + "//" + outsideFolder + "/KRTPlayerPrefsB.txt", outsideFolder + "/KRTPlayerPrefsB.txt"},
        {data.path() + "/./files//." + outsideFolder + "/KRTPlayerPrefsA.txt", outsideFolder + "/KRTPlayerPrefsA.txt"},
    };
    for (const auto& [recorded, victim] : cases) {
        // A whole save with a number far above save 1, so it would load if the record were
        // followed.
        Files::Write(victim, Sealed("level : 5 : System.Int32", 1000));
        Preferences::Main().SetString(KRTFileSaveLoad::LAST_SAVE_FILE_KEY, recorded);
        EXPECT_EQ(LoadLevel(), 1) << recorded;
        KRTFileSaveLoad::DeleteAllFilesOnDiskInKnownDirectories(Paths::persistentDataPath());
        // A wipe that deleted whatever the record names would remove this file.
        EXPECT_TRUE(Files::Exists(victim)) << recorded;
        Files::Delete(victim);
        // The wipe has deleted the game's own save, so the next case needs a new one.
        SaveLevel(1);
    }
    Files::DeleteDirectory(outsideFolder);
}
