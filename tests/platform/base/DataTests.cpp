/*
 * Checks JSON, ciphers and encodings, random numbers, file access and the log against real files,
 * links, FIFOs and processes in temporary folders. Much of the state behind these tests belongs to
 * the whole process: the data folder, the change hook, the seeds and the record of which write
 * failures have been said. A test that sets a hook therefore clears it before it ends, and one
 * that moves the data folder to another path puts it back before going on. The fsync and syncfs
 * defined here stand before the system's and note each call in a list while a test provides one.
 * The tests that drop privileges themselves do so in a forked child, which reports through its
 * exit status.
 */
#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "platform/base/Crypto.h"
#include "platform/base/EnumNames.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/Random.h"
#include "platform/base/Regex.h"
#include "support/FifoWatchdog.h"
#include "support/LogWatcher.h"
#include "support/TemporaryDataDirectory.h"
#include "support/Unprivileged.h"

/// Every sync that this program asks of the disk, as the disk would keep it: what it covers, a file or a folder by
/// itself, or the whole file system that holds it.
struct DiskSync {
    // True for syncfs, where only the device is worth comparing, since the inode is just that of
    // whatever descriptor was passed. False for fsync, where device and inode together name the
    // one file or folder covered.
    bool wholeFileSystem;
    dev_t device;
    ino_t inode;
};
// Null until a test points it at a list of its own, and while it is null nothing is recorded. The
// list has no lock, so it suits a test that syncs from one thread.
std::vector<DiskSync>* diskSyncs = nullptr;

namespace {

// Finds device and inode from the descriptor, as no path is known here. It runs before the real
// call, so an entry says that a sync was asked for, not that it succeeded. A descriptor that fstat
// refuses leaves no entry.
void NoteSync(int argDescriptor, bool argWhole) {
    struct stat status {};
    if (diskSyncs && fstat(argDescriptor, &status) == 0) {
        diskSyncs->push_back({argWhole, status.st_dev, status.st_ino});
    }
}

// Finds the next definition of a function after this program's own in the loader's search order.
// Calling fsync by its plain name from the replacement would only call the replacement again,
// without end.
template <typename Call>
Call Real(const char* argName) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, argName));
}

}  // namespace

// In place of the system's, for a test to see what reached the disk; each then does what the system's does.
extern "C" int fsync(int argDescriptor) {
    // Looked up on the first call and kept. The initialisation of a local static is guarded by the
    // language, so two threads may make that first call together.
    static const auto real = Real<int (*)(int)>("fsync");
    NoteSync(argDescriptor, false);
    return real(argDescriptor);
}

// The C library declares syncfs as not throwing but fsync without that promise, being a point
// where a thread may be cancelled, so only this replacement carries noexcept.
extern "C" int syncfs(int argDescriptor) noexcept {
    static const auto real = Real<int (*)(int)>("syncfs");
    NoteSync(argDescriptor, true);
    return real(argDescriptor);
}

namespace platform {
namespace {

TEST(Json, KeepsOrderKindsAndShortestNumbers) {
    // Written without spaces and with its members out of alphabetical order, so the comparison
    // with ToString below is byte for byte and fails if members are sorted. The long number is the
    // smallest a signed 64-bit integer holds.
    const std::string text = R"({"z":1,"a":[4.5,-9223372036854775808,true,null,{},[]],"é":"q\"\\\n\u0001"})";
    const Json json = Json::Parse(text);
    EXPECT_EQ(json.ToString(), text);
    EXPECT_EQ(Json::Parse(json.ToPrettyString()), json);
    EXPECT_TRUE(json.Get("z").isInteger());
    // A number's kind comes from its spelling as well as its size: 1.0 is whole but stays real,
    // and 9223372036854775808 is one more than a signed 64-bit integer holds, so it becomes real
    // too.
    EXPECT_TRUE(Json::Parse("1.0").isReal());
    EXPECT_TRUE(Json::Parse("9223372036854775808").isReal());
    // The float 0.1f must print as 0.1, not as the 0.10000000149011612 it becomes when widened to
    // a double. Infinity has no form in JSON and turns into null, and a byte that is not UTF-8
    // becomes the replacement character.
    EXPECT_EQ(Json(JsonArray{0.1f, 5.f, 0.1, INFINITY, "\xFF"}).ToString(), "[0.1,5,0.1,null,\"\uFFFD\"]");
    // ToString writes 5.f as 5, which would be read back as an integer. ToTypedString writes 5.0,
    // so the kind survives the round trip that the next lines make.
    const Json typed = Json(JsonArray{5.f, 5, 1e300, 0.25, INFINITY});
    EXPECT_EQ(typed.ToTypedString(), "[5.0,5,1e+300,0.25,null]");
    EXPECT_TRUE(Json::Parse(typed.ToTypedString()).AsArray()[0].isReal());
    // Asking a number for a member gives a value that falls back to the default, so a chain of Get
    // calls needs no check at each step. The As methods are the strict ones and throw on the wrong
    // kind.
    EXPECT_EQ(json.Get("z").Get("nothing").IntOr(7), 7);
    EXPECT_THROW(json.Get("a").AsInt(), JsonError);
}

// A number too large for a double is still a number of its sign, as large as a double holds, and reading it leaves
// texts that look like numbers as they were.
TEST(Json, ANumberPastADoubleReadsAsTheLargestOfItsSign) {
    // The largest double is about 1.8e308, so 1e400 and -2E+999 are past it, while 1e-400 is too
    // small and becomes zero. The text member holds the same characters around an escaped quote,
    // to catch a search for numbers that loses track of where a string ends.
    const Json json = Json::Parse(R"({"up":1e400,"down":[-2E+999,1e-400],"text":"1e400 \" 1e400","then":7})");
    EXPECT_EQ(json.Get("up").AsDouble(), DBL_MAX);
    EXPECT_EQ(json.Get("down").AsArray()[0].AsDouble(), -DBL_MAX);
    EXPECT_EQ(json.Get("down").AsArray()[1].AsDouble(), 0);
    EXPECT_EQ(json.Get("text").AsString(), "1e400 \" 1e400");
    EXPECT_EQ(json.Get("then").AsInt(), 7);
    // Tolerating the large number must not make the parser tolerate the unfinished array around
    // it.
    EXPECT_FALSE(Json::TryParse("[1e400,"));
}

// Writes each of the keys 0 to 99 twice: "0" gets 0 and then 100, "99" gets 99 and then 199. Only
// the second value may remain, and the size shows that no key is held twice.
TEST(Json, TheLaterOfTwoMembersWinsInSmallAndLargeObjects) {
    std::string text = "{";
    for (int i = 0; i < 200; ++i) {
        text += "\"" + std::to_string(i % 100) + "\":" + std::to_string(i) + (i < 199 ? "," : "}");
    }
    const Json json = Json::Parse(text);
    EXPECT_EQ(json.AsObject().size(), 100u);
    EXPECT_EQ(json.Get("0").AsInt(), 100);
    EXPECT_EQ(json.Get("99").AsInt(), 199);
}

TEST(Json, RejectsBrokenAndHostileText) {
    // The brackets balance, so this text is refused for its depth alone. A parser that called
    // itself for each level without a limit could run out of stack on it.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    for (const std::string& text : std::vector<std::string>{"", "{\"a\":", "[1,]", "{} x", deep}) {
        // Only the start of the text goes into the message, as the deep one is 200,000 characters
        // long.
        EXPECT_FALSE(Json::TryParse(text)) << text.substr(0, 20);
    }
}

// In both assignments the right side lives inside the value being replaced, so freeing the old
// content first would destroy what is about to be taken. The string is long enough to be held on
// the heap, where such a mistake is more likely to show.
TEST(Json, CanBeAssignedAPartOfItself) {
    Json json = Json::Parse(R"({"inner":{"list":["a text too long for the small buffer"]}})");
    json = json.Get("inner");
    json = std::move(json["list"]);
    EXPECT_EQ(json.ToString(), R"(["a text too long for the small buffer"])");
}

TEST(Crypto, MatchesPublishedVectors) {
    EXPECT_EQ(Crypto::ToHex(Crypto::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Five bytes are one full group of three and two left over, which gives eight characters with
    // a single = of padding. Decoding skips the line break in the next check.
    EXPECT_EQ(Crypto::ToBase64("fooba"), "Zm9vYmE=");
    EXPECT_EQ(Crypto::FromBase64("Zm9v\nYg=="), "foob");
}

TEST(Crypto, RoundTripsAndRejectsDamage) {
    // 7 and 8 lie on either side of the edge of a DES block, where padding goes wrong most easily.
    // Zero bytes must come back as an empty string and not as an error.
    for (const size_t length : {0, 7, 8, 100'000}) {
        const std::string bytes(length, 'x');
        EXPECT_EQ(Crypto::DesDecrypt(Crypto::DesEncrypt(bytes, "12345678", "abcdefgh"), "12345678", "abcdefgh"), bytes);
        EXPECT_EQ(Crypto::Inflate(Crypto::Deflate(bytes)), bytes);
    }
    // These 19 bytes encipher to three blocks of eight. Cut to 8, the text is still a whole block,
    // but it deciphers to "more tha", whose last byte is no valid padding length. Cut to 9, it is
    // not a whole number of blocks.
    const std::string enciphered = Crypto::DesEncrypt("more than one block", "12345678", "12345678");
    EXPECT_THROW(Crypto::DesDecrypt(enciphered.substr(0, 8), "12345678", "12345678"), std::invalid_argument);
    EXPECT_THROW(Crypto::DesDecrypt(enciphered.substr(0, 9), "12345678", "12345678"), std::invalid_argument);
    // DES takes a key and a starting block of eight bytes each. Five bytes are refused, neither
    // filled up nor repeated.
    EXPECT_THROW(Crypto::DesEncrypt("a", "short", "short"), std::invalid_argument);
    EXPECT_THROW(Crypto::FromBase64("Zm9*"), std::invalid_argument);
    // After the full group of four, one character is left. It carries six bits, too few for a
    // byte, so it cannot be the end of an encoded text.
    EXPECT_THROW(Crypto::FromBase64("Zm9vY"), std::invalid_argument);
    // A stream that stops early must throw, so that a caller does not take the part that was
    // unpacked for the whole.
    EXPECT_THROW(Crypto::Inflate(Crypto::Deflate("some text to pack").substr(0, 5)), std::invalid_argument);
}

TEST(Random, NeighbouringSeedsSpreadTheirFirstPick) {
    // Ties the generator to one exact output. Another algorithm would fail here however evenly it
    // spread, and the same seeds would no longer give the same sequences.
    EXPECT_EQ(Random(0).NextBits(), 0xE220A8397B1DCDAFu);
    int counts[4] = {};
    for (int seed = 0; seed < 4000; ++seed) {
        // Takes only the first pick of each seed, since similar first picks from seeds that differ
        // by one are what is being looked for. The seeds are fixed, so the counts are the same on
        // every run.
        ++counts[Random(seed).Next(4)];
    }
    for (const int count : counts) {
        // With 4000 seeds and four outcomes each count should be near 1000. Chance alone gives a
        // spread of about 27, so 120 leaves room for it but not for a lean toward one outcome.
        EXPECT_NEAR(count, 1000, 120);
    }
}

TEST(Random, RangesKeepTheirBounds) {
    std::set<int> rising;
    std::set<int> falling;
    for (int i = 0; i < 300; ++i) {
        // The first bound is included and the second is not, in either direction: from -1 to 2
        // gives -1, 0 and 1, and from 2 to -1 gives 2, 1 and 0. With 300 draws a missing value is
        // practically impossible unless the range is wrong.
        rising.insert(RandomRange(-1, 2));
        falling.insert(RandomRange(2, -1));
    }
    EXPECT_EQ(rising, (std::set{-1, 0, 1}));
    EXPECT_EQ(falling, (std::set{0, 1, 2}));
    // Equal bounds describe an empty range, yet the answer is the bound itself and not an error. A
    // negative count given to Next does throw.
    EXPECT_EQ(RandomRange(5, 5), 5);
    EXPECT_THROW(Random(1).Next(-1), std::out_of_range);
    // The fixed 4 and the choice of 8, 9, a or b are the version and variant marks of a random
    // GUID.
    EXPECT_TRUE(Regex("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$").IsMatch(NewGuid()));
}

TEST(Random, CosmeticDrawsDoNotChangeTheSeedsThatFollow) {
    Seeds::Reset(5);
    const int first = Seeds::Next();
    // Shows that the sequence moves on at all. Without this the last check would pass even if
    // RandomValue or NewGuid had used up a seed.
    EXPECT_NE(Seeds::Next(), first);
    Seeds::Reset(5);
    RandomValue();
    NewGuid();
    EXPECT_EQ(Seeds::Next(), first);
}

TEST(Files, OnlyAFileIsReadAndNothingElseKeepsTheReaderWaiting) {
    const TemporaryDataDirectory data;
    // Opening a FIFO to read normally blocks until a writer comes, and none comes here. The reads
    // below run under a time limit for that reason.
    const std::string fifo = data.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Files::CreateDirectory(data.Path("folder"));
    Files::Write(data.Path("file"), "bytes");
    const std::pair<std::string, Files::Kind> kinds[] = {{data.Path("file"), Files::Kind::File},
                                                         {fifo, Files::Kind::Fifo},
                                                         {data.Path("folder"), Files::Kind::Directory},
                                                         {"/dev/null", Files::Kind::Device},
                                                         {data.Path("nothing"), Files::Kind::Missing}};
    for (const auto& [path, kind] : kinds) {
        EXPECT_EQ(Files::KindOf(path), kind) << path;
        // Exists answers for regular files only, so a folder, a FIFO or a device at the path
        // counts as not existing. A caller that must know whether the name is free needs KindOf.
        EXPECT_EQ(Files::Exists(path), kind == Files::Kind::File) << path;
        WithinFiveSeconds(fifo,
                          [&] { EXPECT_EQ(Files::TryRead(path).has_value(), kind == Files::Kind::File) << path; });
    }
    EXPECT_EQ(Files::Describe(Files::Kind::Fifo), "a FIFO");

    // Moving something aside works for what cannot be read as well, and keeps its kind: the FIFO
    // arrives as a FIFO, and its old name is free.
    Files::Rename(fifo, fifo + ".damaged");
    EXPECT_EQ(Files::KindOf(fifo + ".damaged"), Files::Kind::Fifo);
    EXPECT_EQ(Files::KindOf(fifo), Files::Kind::Missing);
}

// A reader learns what a failure means of its path from the failure itself. The reads run as a player, who may not open
// what its mode forbids them, and the last one with every descriptor the process may have in use.
TEST(Files, AFailedReadSaysWhatItMeansOfThePath) {
    const TemporaryDataDirectory data;
    Files::Write(data.Path("file"), "bytes");
    Files::Write(data.Path("unreadable"), "bytes");
    ASSERT_EQ(chmod(data.Path("unreadable").c_str(), 0), 0);
    Files::CreateDirectory(data.Path("folder"));
    ASSERT_EQ(mkfifo(data.Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink(data.Path("file").c_str(), data.Path("link").c_str()), 0);
    using enum FileError::Reason;
    // The order matters at the end: the last case lowers the descriptor limit, and nothing raises
    // it again inside the callback, so any case after it would fail for want of a descriptor. A
    // path below a regular file counts as missing, although the system reports it with a code of
    // its own.
    const std::pair<std::string, FileError::Reason> cases[] = {
        {data.Path("nothing"), Missing},
        {data.Path("file/below"), Missing},
        {data.Path("unreadable"), Denied},
        {data.Path("folder"), NotAFile},
        {data.path(), NotAFile},
        {data.Path("fifo"), NotAFile},
        {"/dev/null", NotAFile},
        {data.Path("link"), Link},
        {data.Path("file"), OutOfResources},
    };
    // Builds the expected and the actual lines in the same way, so that the reason and its two
    // shorthand questions are compared together. IsDenied and IsOutOfResources must be true for
    // their own reason and false for the others in the list.
    const auto describe = [](const std::string& path, FileError::Reason reason, bool denied, bool outOfResources) {
        return Format("{0}: {1}{2}{3}\n", path, EnumName(reason), denied ? ", denied" : "",
                      outOfResources ? ", out of resources" : "");
    };
    std::string expected;
    for (const auto& [path, reason] : cases) {
        expected += describe(path, reason, reason == Denied, reason == OutOfResources);
    }
    const std::string said = AsPlayer(data.path(), [&] {
        std::string said;
        for (const auto& [path, reason] : cases) {
            if (reason == OutOfResources) {
                // No descriptor is left to open: the next one would be the lowest that is free now.
                const int lowest = open("/dev/null", O_RDONLY | O_CLOEXEC);
                close(lowest);
                // The limit is one above the highest descriptor allowed. If the lowest free one is
                // 5, then 0 to 4 are in use, and a limit of 5 leaves none that could be opened.
                const rlimit limit{rlim_t(lowest), rlim_t(lowest)};
                setrlimit(RLIMIT_NOFILE, &limit);
            }
            try {
                Files::Read(path);
                // No expected line has this form, so a read that should have failed shows up in
                // the comparison under its path.
                said += path + ": read\n";
            } catch (const FileError& failure) {
                said += describe(path, failure.reason(), failure.IsDenied(), failure.IsOutOfResources());
            }
        }
        return said;
    });
    EXPECT_EQ(said, expected);

    // A code from elsewhere means what the system's number means, in either category that carries it.
    const std::pair<std::error_code, FileError::Reason> codes[] = {
        {{EDQUOT, std::system_category()}, DiskFull},
        {{EDQUOT, std::generic_category()}, DiskFull},
        {std::make_error_code(std::errc::no_space_on_device), DiskFull},
        {{EACCES, std::system_category()}, Denied},
        {{EPERM, std::generic_category()}, NotPermitted},
        {{EROFS, std::system_category()}, ReadOnlyDisk},
        {{ENAMETOOLONG, std::generic_category()}, NameTooLong},
        {{ENOENT, std::iostream_category()}, Other},
        {{}, Other},
    };
    for (const auto& [code, reason] : codes) {
        // The same number means something else in a category of another kind, so ENOENT in the
        // iostream category is Other and not Missing. An empty code is Other as well.
        EXPECT_EQ(FileError::ReasonOf(code), reason) << code.category().name() << " " << code.value();
    }
}

TEST(Files, InTheDataFolderNoLinkLeadsOutAndNoFileIsReadPastTheLimit) {
    const TemporaryDataDirectory outside;
    Files::Write(outside.Path("secret"), "theirs");
    Files::WriteAtomically(outside.Path("folder/file"), "theirs");
    const TemporaryDataDirectory data;
    LogWatcher log;
    Files::Write(data.Path("file"), "ours");
    const auto link = [&](const std::string& argTarget, const std::string& argName) {
        ASSERT_EQ(symlink(argTarget.c_str(), data.Path(argName).c_str()), 0) << argName;
    };
    // Four links to tell apart: to a file outside, to a file inside, to nothing yet, and to a
    // folder outside. The one that stays inside is refused like the rest, so the rule depends on
    // there being a link and not on where it leads.
    link(outside.Path("secret"), "out");
    link(data.Path("file"), "in");
    link(outside.Path("new"), "dangling");
    link(outside.Path("folder"), "elsewhere");
    Files::Write(data.Path("big"), "");
    // Makes the file one byte longer than the limit without writing its content, so the size alone
    // is tested.
    ASSERT_EQ(truncate(data.Path("big").c_str(), Files::MAX_DATA_FILE_BYTES + 1), 0);
    // A path that begins with the data folder's own name but leaves it through a `..` step, so
    // comparing the start of the text would wrongly take it for inside.
    const std::string upAndOut = data.Path("../" + Paths::FileName(outside.path()) + "/secret");

    const std::pair<std::string, Files::Kind> kinds[] = {{data.Path("file"), Files::Kind::File},
                                                         {data.Path("out"), Files::Kind::Link},
                                                         {data.Path("in"), Files::Kind::Link},
                                                         {data.Path("dangling"), Files::Kind::Link},
                                                         // Nothing of the data folder's lies past the link.
                                                         {data.Path("elsewhere/file"), Files::Kind::Missing},
                                                         {upAndOut, Files::Kind::Link},
                                                         {data.Path("big"), Files::Kind::TooLarge}};
    for (const auto& [path, kind] : kinds) {
        EXPECT_EQ(Files::KindOf(path), kind) << path;
        EXPECT_EQ(Files::TryRead(path), kind == Files::Kind::File ? std::optional<std::string>("ours") : std::nullopt)
            << path;
        // A link standing in the data folder is itself inside, whatever it points to. Outside are
        // the path that passes through a link on its way and the one that climbs out.
        EXPECT_EQ(Files::InsideDataDirectory(path), path != upAndOut && path != data.Path("elsewhere/file")) << path;
        // Writing through the dangling link would create the file it names outside, so a link is
        // refused for writing even where nothing stands behind it yet.
        if (kind == Files::Kind::Link || path == data.Path("elsewhere/file")) {
            EXPECT_THROW(Files::Write(path, "mine"), FileError) << path;
            EXPECT_THROW(Files::Append(path, "mine"), FileError) << path;
            EXPECT_THROW(Files::OpenToLock(path), FileError) << path;
        }
    }
    // The matcher wants exactly these three lines, though several calls were made on each path.
    // The links asked about directly give no warning; the folder that is a link gives one, however
    // often it gets in the way.
    EXPECT_THAT(
        log.TakeWarnings(),
        testing::UnorderedElementsAre(
            testing::HasSubstr(Format("big is not read: it holds {0} bytes", Files::MAX_DATA_FILE_BYTES + 1)),
            testing::StartsWith(data.Path("elsewhere") + " is a link"), testing::StartsWith(upAndOut + " is a link")));
    EXPECT_THROW(Files::WriteAtomically(data.Path("elsewhere/new"), "mine"), FileError);
    EXPECT_THROW(Files::CreateDirectory(data.Path("elsewhere/new")), FileError);
    // What lies beyond the link is none of the data folder's, so there is nothing to delete.
    EXPECT_NO_THROW(Files::Delete(data.Path("elsewhere/file")));
    EXPECT_THAT(Files::List(data.Path("elsewhere")), testing::IsEmpty());

    // Nothing outside was touched, and outside the data folder a link leads where it points, as the assets' do.
    EXPECT_EQ(Files::Read(outside.Path("secret")), "theirs");
    EXPECT_EQ(Files::Read(outside.Path("folder/file")), "theirs");
    EXPECT_EQ(Files::KindOf(outside.Path("new")), Files::Kind::Missing);
    EXPECT_EQ(Files::KindOf(outside.Path("folder/new")), Files::Kind::Missing);
    // The data folder itself may be reached through a link.
    const std::string through = outside.Path("data");
    ASSERT_EQ(symlink(data.path().c_str(), through.c_str()), 0);
    // Only links below the data folder are refused, not one on the way to it. The setting is put
    // back before the checks that follow, since they use paths made from the real folder.
    Paths::setDataDirectory(through);
    EXPECT_EQ(Files::TryRead(Paths::Join(through, "file")), "ours");
    EXPECT_EQ(Files::KindOf(Paths::Join(through, "out")), Files::Kind::Link);
    Paths::setDataDirectory(data.path());

    // Append returns the length of the whole file after the write, not the bytes added: 4 for the
    // first line and 8 for the second.
    EXPECT_EQ(Files::Append(data.Path("log"), "one\n"), 4);
    EXPECT_EQ(Files::Append(data.Path("log"), "two\n"), 8);
    EXPECT_EQ(Files::Read(data.Path("log")), "one\ntwo\n");
}

/// Puts a link to `argTarget` where the folder was, keeping the folder beside it.
void SwapForALink(const std::string& argFolder, const std::string& argTarget) {
    // Between these two calls nothing stands at the name, so someone looking at that moment finds
    // it missing, neither the folder nor the link.
    ASSERT_EQ(rename(argFolder.c_str(), (argFolder + ".old").c_str()), 0);
    ASSERT_EQ(symlink(argTarget.c_str(), argFolder.c_str()), 0);
}

void SwapBack(const std::string& argFolder) {
    // Removes the link itself and leaves its target alone. It must go first, as the system does
    // not rename a folder over a link.
    unlink(argFolder.c_str());
    rename((argFolder + ".old").c_str(), argFolder.c_str());
}

TEST(Files, AFolderSwappedForALinkWhileADoorIsAtWorkLeadsNothingOutside) {
    const TemporaryDataDirectory outside;
    const TemporaryDataDirectory data;
    const std::string theirs = outside.Path("folder");
    const std::string folder = data.Path("folder");
    // Lists each entry by its relative name, a regular file with its bytes, so comparing two lists
    // shows anything added, removed or changed. Sorting is needed because a folder's entries come
    // in no fixed order.
    const auto everythingIn = [](const std::string& argFolder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argFolder)) {
            names.push_back(entry.path().lexically_relative(argFolder).native() +
                            (entry.is_regular_file() ? "=" + Files::Read(entry.path()) : ""));
        }
        std::ranges::sort(names);
        return names;
    };
    // Each change is announced once its folder is open; the hook then swaps that folder for a link to outside.
    const std::pair<std::string_view, std::function<void()>> doors[] = {
        {"write", [&] { Files::Write(Paths::Join(folder, "file"), "mine"); }},
        {"new file", [&] { Files::Write(Paths::Join(folder, "new"), "mine"); }},
        {"append", [&] { Files::Append(Paths::Join(folder, "file"), "mine"); }},
        {"write atomically", [&] { Files::WriteAtomically(Paths::Join(folder, "file"), "mine"); }},
        {"rename", [&] { Files::Rename(Paths::Join(folder, "file"), Paths::Join(folder, "moved")); }},
        {"delete", [&] { Files::Delete(Paths::Join(folder, "file")); }},
        {"delete folder", [&] { Files::DeleteDirectory(Paths::Join(folder, "inner")); }},
        {"make folders", [&] { Files::CreateDirectory(Paths::Join(folder, "new/deeper")); }},
    };
    for (const auto& [door, use] : doors) {
        // Both sides are made afresh for each door, as the one before may have renamed or deleted
        // what the next one needs. Outside mirrors inside by name, so a call led astray would find
        // something to damage.
        Files::DeleteDirectory(theirs);
        Files::WriteAtomically(Paths::Join(theirs, "file"), "theirs");
        Files::WriteAtomically(Paths::Join(theirs, "inner/file"), "theirs");
        Files::DeleteDirectory(folder);
        Files::WriteAtomically(Paths::Join(folder, "file"), "ours");
        Files::WriteAtomically(Paths::Join(folder, "inner/file"), "ours");
        const std::vector<std::string> before = everythingIn(theirs);
        bool swapped = false;
        Files::SetChangeHook([&](Files::Change, const std::string&, size_t&) {
            // Only the first change makes the swap. One call may announce several, and a second
            // swap would fail, because the .old name is already taken.
            if (!std::exchange(swapped, true)) {
                SwapForALink(folder, theirs);
            }
        });
        try {
            use();
        } catch (const FileError&) {
            // Refusing is as good as doing it where the folder was.
        }
        // Must come before the next round's setup: that makes changes too, and the hook refers to
        // a variable that ends with this round.
        Files::SetChangeHook({});
        // If no change had been announced, nothing would have been swapped and the comparison
        // after it would prove nothing.
        EXPECT_TRUE(swapped) << door;
        EXPECT_EQ(everythingIn(theirs), before) << door << " reached outside";
        SwapBack(folder);
    }

    // A reader meets the swap at any moment while another thread makes it again and again.
    Files::DeleteDirectory(theirs);
    Files::Write(outside.Path("secret"), "theirs");
    Files::WriteAtomically(Paths::Join(theirs, "file"), "theirs");
    // A name found only outside, so a listing that went through the link can be recognised by it,
    // or by holding more than one entry.
    Files::WriteAtomically(Paths::Join(theirs, "only theirs"), "theirs");
    Files::DeleteDirectory(folder);
    Files::WriteAtomically(Paths::Join(folder, "file"), "ours");
    std::atomic<bool> done = false;
    std::thread swapper([&] {
        while (!done) {
            SwapForALink(folder, theirs);
            SwapBack(folder);
        }
    });
    std::set<std::optional<std::string>> read;
    std::set<Files::Kind> kinds;
    bool listedTheirs = false;
    // Ends at the first leak, since one is enough to fail. The sets belong to this thread alone;
    // the swapper shares only the flag with it.
    for (int i = 0; i < 20000 && !read.contains("theirs") && !listedTheirs; ++i) {
        read.insert(Files::TryRead(Paths::Join(folder, "file")));
        kinds.insert(Files::KindOf(Paths::Join(folder, "file")));
        listedTheirs = Files::List(folder).size() > 1 || std::ranges::count(Files::Names(folder), "only theirs") > 0;
    }
    // Set before the join, or the swapper would run for ever and the join would wait for it.
    done = true;
    swapper.join();
    EXPECT_FALSE(read.contains("theirs")) << "a read went out through the link";
    EXPECT_FALSE(listedTheirs) << "a listing went out through the link";
    // Guards the test itself: at least one read must have met the real folder, and at least one
    // look must have met the link or the gap, or the two threads did not really overlap.
    EXPECT_TRUE(read.contains("ours"));
    EXPECT_FALSE(kinds.contains(Files::Kind::File) && kinds.size() == 1) << "the swap was never seen";
}

TEST(Files, AReaderOnAnotherThreadMeetsTheDataFolderBeingSetAtAnyMoment) {
    const TemporaryDataDirectory assets;
    Files::Write(assets.Path("page"), "pixels");
    const TemporaryDataDirectory first;
    const TemporaryDataDirectory second;
    // As the picture decoder reads a page while a test, or the scenario runner at its end, sets another data folder.
    std::atomic<bool> done = false;
    // The counter is atomic because the main thread watches it while the reader runs. The two sets
    // need no lock: only the reader touches them until it has been joined.
    std::atomic<int> reads = 0;
    std::set<std::string> folders;
    std::set<std::optional<std::string>> read;
    std::thread reader([&] {
        while (!done) {
            folders.insert(Paths::dataDirectory());
            read.insert(Files::TryRead(assets.Path("page")));
            ++reads;
        }
    });
    // However late the reader starts, the folder changes under a good number of its reads.
    for (int i = 0; i < 20000 || reads < 100; ++i) {
        // Goes on for at least 20,000 changes and then until 100 reads have been counted, so a
        // reader that was slow to start still meets some.
        Paths::setDataDirectory(i % 2 ? first.path() : second.path());
    }
    done = true;
    reader.join();
    // Whatever the reader saw must be one of the two whole paths, not a mixture of both. A subset
    // is enough, since it may have seen only one of them.
    EXPECT_THAT(folders, testing::IsSubsetOf({first.path(), second.path()}));
    EXPECT_EQ(read, (std::set<std::optional<std::string>>{"pixels"}));
}

TEST(Files, AFolderReplacedByALinkOutIsSaidOnceAndEveryCallerIsRefusedInSilence) {
    const TemporaryDataDirectory outside;
    Files::WriteAtomically(outside.Path("files/save"), "theirs");
    const TemporaryDataDirectory data;
    ASSERT_EQ(symlink(outside.Path("files").c_str(), data.Path("files").c_str()), 0);
    LogWatcher log;
    const std::string save = data.Path("files/save");
    // Each of these passes through the link, at the last folder or further up, and each must fail
    // in the same way. A new call that opens or changes a file by its path belongs in this list.
    const std::function<void()> refused[] = {
        [&] { Files::Read(save); },
        [&] { Files::Write(save, "ours"); },
        [&] { Files::WriteAtomically(save, "ours"); },
        [&] { Files::WriteAtomically(data.Path("files/deeper/save"), "ours"); },
        [&] { Files::Append(save, "ours"); },
        [&] { Files::CreateDirectory(data.Path("files/deeper")); },
        [&] { Files::Rename(save, data.Path("files/moved")); },
    };
    for (size_t index = 0; index < std::size(refused); ++index) {
        try {
            refused[index]();
            ADD_FAILURE() << "call " << index << " went through the link";
        } catch (const FileError& failure) {
            // The mark tells whoever catches the failure that the log already has it.
            // Log::Exception honours it, which is why the single warning expected further down is
            // the only one.
            EXPECT_TRUE(failure.said) << index;
            EXPECT_EQ(failure.code(), std::errc::too_many_symbolic_link_levels) << index;
            // Whoever logs it says nothing more.
            Log::Exception(failure);
        }
    }
    // Nothing of the data folder lies beyond it: there is nothing to list or to delete.
    EXPECT_NO_THROW(Files::Delete(save));
    EXPECT_NO_THROW(Files::DeleteDirectory(data.Path("files/deeper")));
    EXPECT_THAT(Files::List(data.Path("files")), testing::IsEmpty());
    // The link is a step above the file, so the answer is Missing. Link is the answer only when
    // the path itself ends at one.
    EXPECT_EQ(Files::KindOf(save), Files::Kind::Missing) << "asked what stands there, it is nothing of ours";
    EXPECT_EQ(Files::TryRead(save), std::nullopt);
    EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre(testing::StartsWith(data.Path("files") + " is a link")));
    EXPECT_EQ(Files::Read(outside.Path("files/save")), "theirs");
    EXPECT_THAT(Files::Names(outside.Path("files")), testing::ElementsAre("save"));
}

// The folders of the saves and of the cache are made like any other folder of the data folder: a link or a FIFO in
// their place stays as it is and keeps no one waiting, and a data folder that another game has taken gets nothing.
TEST(Files, TheFoldersOfTheSavesAndTheCacheAreMadeThroughTheDoor) {
    const TemporaryDataDirectory outside;
    const std::pair<std::string_view, std::string (*)()> folders[] = {{"files", &Paths::persistentDataPath},
                                                                      {"cache", &Paths::temporaryCachePath}};
    for (const auto& [name, make] : folders) {
        for (const bool isLink : {true, false}) {
            const TemporaryDataDirectory data;
            LogWatcher log;
            const std::string place = data.Path(name);
            ASSERT_EQ(isLink ? symlink(outside.Path("new").c_str(), place.c_str()) : mkfifo(place.c_str(), 0600), 0);
            // Asking for the folder does not fail even though it cannot be made: the caller gets
            // the path, and the refusal comes with the first write into it, as checked below.
            WithinFiveSeconds(place, [&] { EXPECT_EQ(make(), place); });
            EXPECT_EQ(Files::KindOf(place), isLink ? Files::Kind::Link : Files::Kind::Fifo) << place;
            EXPECT_EQ(Files::KindOf(outside.Path("new")), Files::Kind::Missing) << place;
            EXPECT_THROW(Files::WriteAtomically(Paths::Join(place, "file"), "ours"), FileError) << place;
            log.TakeWarnings();
        }

        const TemporaryDataDirectory data;
        // This callback stands for another game's hold on the folder and refuses by throwing.
        // Asking for the folder still returns its path, but must create nothing in the new one.
        Files::KeepDataDirectory([] { throw FileError(FileError::Step::Open, {}, "taken by another game"); });
        // The folder is moved away and another made in its place.
        const std::string movedAway = outside.Path("moved away");
        ASSERT_EQ(rename(data.path().c_str(), movedAway.c_str()), 0);
        ASSERT_EQ(mkdir(data.path().c_str(), 0700), 0);
        EXPECT_EQ(make(), data.Path(name));
        Files::KeepDataDirectory({});
        EXPECT_EQ(Files::KindOf(data.Path(name)), Files::Kind::Missing) << "made in another game's folder";
        // The next folder name in the loop moves its data folder to this same place, and a rename
        // onto a folder that is not empty would fail.
        Files::DeleteDirectory(movedAway);
    }
}

// A folder that its user may search and write into, but not list, cannot be opened to be synced itself: a save there
// is still whole, and after a power cut the last one comes back, not the one before, since its file system is synced
// as a whole once the new file has taken the old one's name. The system's administrator may read anything, so the
// writer runs as nobody.
TEST(Files, AFolderThatMayBeWrittenButNotReadTakesWholeFilesThatOutlastAPowerCut) {
    const TemporaryDataDirectory data;
    const std::string folder = data.Path("unreadable");
    const std::string file = Paths::Join(folder, "file");
    Files::CreateDirectory(folder);
    struct stat place {};
    // Taken before the fork, so the child inherits the device and inode by which it recognises a
    // sync of this folder.
    ASSERT_EQ(stat(folder.c_str(), &place), 0);
    // Lets other users pass through the data folder to the one below it, which in turn gives them
    // writing and searching but no listing.
    ASSERT_EQ(chmod(data.path().c_str(), 0711), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0333), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        if (!DropPrivileges()) {
            _exit(2);
        }
        std::vector<DiskSync> syncs;
        std::optional<size_t> renamed;
        try {
            // Puts a first version in place before recording starts, so the write that is watched
            // replaces an older file, the one that could come back after a power cut.
            Files::WriteAtomically(file, "ours");
            diskSyncs = &syncs;
            Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
                if (argChange == Files::Change::Rename && argPath == file) {
                    // The hook is told of a change before it is made, so this is the number of
                    // syncs asked for before the rename. If one came before, the value is 1, and
                    // only entries from index 1 on can have covered the new name.
                    renamed = syncs.size();
                }
            });
            Files::WriteAtomically(file, "ours again");
        } catch (const FileError& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
            _exit(1);
        }
        // The rename is on the disk once a sync after it has covered the folder.
        const bool kept =
            renamed && std::any_of(syncs.begin() + long(*renamed), syncs.end(), [&](const DiskSync& sync) {
                // A sync of the folder must match both device and inode, while one of the whole
                // file system covers the folder when the device matches.
                return sync.device == place.st_dev && (sync.wholeFileSystem || sync.inode == place.st_ino);
            });
        // The statuses are 0 when the rename was synced, 1 when a write threw, 2 when privileges
        // could not be dropped and 3 when no later sync covered the folder. _exit ends the child
        // without running destructors, so the objects it shares with the parent's test are not
        // torn down twice.
        _exit(kept ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "a write into the folder failed";
    EXPECT_NE(WEXITSTATUS(status), 3) << "after a power cut the save before the last would come back";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(Files::TryRead(file), "ours again");
}

TEST(Files, AWriteThatFailsAsTheLastOneDidIsSaidOnce) {
    const TemporaryDataDirectory data;
    const std::string path = data.Path("save");
    std::errc refusal = std::errc::io_error;
    bool refusing = true;
    // Refers to the two variables above instead of copying them, so the test changes the reason,
    // or lets writes through, without setting the hook again.
    Files::SetChangeHook([&](Files::Change argChange, const std::string&, size_t&) {
        if (refusing && argChange == Files::Change::Write) {
            throw FileError(FileError::Step::Transfer, std::make_error_code(refusal), path);
        }
    });
    // Three answers: nothing when the write worked, false when its failure is new, true when it
    // repeats the one before.
    const auto repeated = [&] {
        try {
            Files::WriteAtomically(path, "bytes");
        } catch (const FileError& failure) {
            return std::optional(failure.said);
        }
        return std::optional<bool>();
    };
    EXPECT_EQ(repeated(), false) << "the first failure";
    EXPECT_EQ(repeated(), true) << "the same failure again";
    refusal = std::errc::permission_denied;
    // The same file fails again, but a different reason is news and counts as not yet said.
    EXPECT_EQ(repeated(), false) << "another reason";
    EXPECT_EQ(repeated(), true);
    refusing = false;
    // A write that works clears the memory, so the failure after it is new again, even for a
    // reason already given.
    EXPECT_EQ(repeated(), std::nullopt);
    refusing = true;
    EXPECT_EQ(repeated(), false) << "a failure after a write that worked";
    {
        LogWatcher log;
        try {
            Files::WriteAtomically(path, "bytes");
        } catch (const FileError& failure) {
            Log::Exception(failure);
        }
    }
    Files::SetChangeHook({});
}

// As a folder that the game may not write to refuses every file alike.
TEST(Files, AReasonThatALogHasSaidOfOneFileIsSaidOnceForEveryFile) {
    const TemporaryDataDirectory data;
    bool refusing = true;
    Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
        if (refusing && argChange == Files::Change::Write) {
            throw FileError(FileError::Step::Transfer, std::make_error_code(std::errc::operation_not_permitted),
                            argPath);
        }
    });
    const auto said = [&](const std::string& argName) {
        try {
            Files::WriteAtomically(data.Path(argName), "bytes");
        } catch (const FileError& failure) {
            return std::optional(failure.said);
        }
        return std::optional<bool>();
    };
    // What a read met says nothing of the writes.
    Files::Told(FileError(FileError::Step::Transfer, std::make_error_code(std::errc::operation_not_permitted), "read"));
    // Only a holder: the real failure is copied into it, because the caught one ends with its
    // catch block and is needed again for Told.
    FileError first(FileError::Step::Open, {}, "");
    try {
        Files::WriteAtomically(data.Path("a"), "bytes");
    } catch (const FileError& failure) {
        first = failure;
    }
    EXPECT_FALSE(first.said);
    // Throwing a failure does not yet count as saying it. Only after Told has been given the first
    // one do other files that fail for the same reason come back marked as said.
    EXPECT_EQ(said("b"), false) << "nobody has said it yet";
    Files::Told(first);
    EXPECT_EQ(said("c"), true);
    EXPECT_EQ(said("d"), true);
    // Once a write has worked, the next file to fail is said again.
    refusing = false;
    EXPECT_EQ(said("e"), std::nullopt);
    refusing = true;
    EXPECT_EQ(said("f"), false);
    Files::SetChangeHook({});
}

// A full disk or a read-only folder refuses every file alike, and what the player loses is the folder's: the one line
// named whichever file met it first, a cache's or a log's, and a log warned beside the save's error.
TEST(Files, AReasonOfTheDiskIsSaidOnceOfTheDataFolderWhicheverFileMeetsItFirst) {
    // The standard names no error condition for an exceeded quota, so its number is converted by
    // hand.
    const std::errc reasons[] = {std::errc::no_space_on_device, std::errc::read_only_file_system, std::errc(EDQUOT)};
    const std::function<void(const std::string&)> firsts[] = {
        [](const std::string& argPath) { Files::WriteAtomically(argPath, "bytes"); },
        [](const std::string& argPath) { Files::Append(argPath, "line\n"); },
        [](const std::string& argPath) { Files::Delete(argPath); },
        [](const std::string& argPath) { Files::CreateDirectory(argPath); },
    };
    for (const std::errc reason : reasons) {
        for (size_t first = 0; first < std::size(firsts); ++first) {
            const TemporaryDataDirectory data;
            const std::string cache = data.Path("cache/kept.json");
            // A write that works: what was said before is said again.
            Files::WriteAtomically(cache, "{}");
            LogWatcher log;
            bool refusing = true;
            Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
                // Refuses everything but the sync of a folder, so each of the four kinds of change
                // meets the reason at the change itself.
                if (refusing && argChange != Files::Change::SyncDirectory) {
                    throw FileError(FileError::Step::Open, std::make_error_code(reason), argPath);
                }
            });
            const auto said = [&](const std::function<void(const std::string&)>& argChange,
                                  const std::string& argPath) {
                try {
                    argChange(argPath);
                } catch (const FileError& failure) {
                    return std::optional(failure.said);
                }
                return std::optional<bool>();
            };
            const std::string what =
                std::make_error_code(reason).message() + ", first at change " + std::to_string(first);
            // The very first failure already comes back as said, since the door logs the line for
            // the folder itself. Making a folder needs a name that is still free, hence the
            // different path for the last kind.
            EXPECT_EQ(said(firsts[first], first == 3 ? data.Path("cache/new") : cache), true) << what;
            EXPECT_THAT(log.TakeErrors(),
                        testing::ElementsAre(testing::AllOf(
                            testing::StartsWith(data.path() + ": " + std::make_error_code(reason).message()),
                            testing::HasSubstr("progress is not saved"))))
                << what;
            // Other files, and another way of writing, fail for the same reason without a second
            // line: what has been said covers the data folder and not one path.
            EXPECT_EQ(said(firsts[0], data.Path("files/save")), true) << what;
            EXPECT_EQ(said(firsts[1], data.Path("telemetry.jsonl")), true) << what;
            EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()) << what;
            // Once a write has worked, it is said again.
            refusing = false;
            EXPECT_EQ(said(firsts[0], data.Path("files/save")), std::nullopt);
            refusing = true;
            EXPECT_EQ(said(firsts[1], data.Path("another.jsonl")), true) << what;
            EXPECT_THAT(log.TakeErrors(), testing::SizeIs(1)) << what;
            // Cleared before the next round, whose first step is a write that has to work.
            Files::SetChangeHook({});
        }
    }
    // Elsewhere than in the data folder, and for a reason of one file, the door says nothing itself.
    const TemporaryDataDirectory data;
    Files::SetChangeHook([&](Files::Change, const std::string& argPath, size_t&) {
        // Splits the two cases to be left to the caller: a denied file inside the data folder, and
        // a full disk outside it. Neither may be marked as said or bring a line into the log.
        const bool ours = argPath.starts_with(data.path() + "/");
        throw FileError(FileError::Step::Open,
                        std::make_error_code(ours ? std::errc::permission_denied : std::errc::no_space_on_device),
                        argPath);
    });
    LogWatcher log;
    for (const std::string& path : {data.Path("save"), std::string("/tmp/lumara-elsewhere-save")}) {
        try {
            Files::WriteAtomically(path, "bytes");
            ADD_FAILURE() << path;
        } catch (const FileError& failure) {
            EXPECT_FALSE(failure.said) << path;
        }
    }
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    Files::SetChangeHook({});
}

// A folder that its user made read-only refuses every file as a read-only disk does; a file that alone may not be
// written is that file's to tell. The system's administrator may write anything, so the writer runs as nobody.
TEST(Files, AFolderMadeReadOnlyIsTheFoldersToTellAndAFileMadeReadOnlyIsItsOwn) {
    const TemporaryDataDirectory data;
    const std::string log = data.Path("kept.jsonl");
    Files::WriteAtomically(log, "");
    ASSERT_EQ(chmod(log.c_str(), 0444), 0);
    // Makes one append in a child without privileges and returns a number: 0 it worked, 1 another
    // error, 2 privileges could not be dropped, 3 denied and left to the caller, 4 denied and
    // already said of the folder, -1 the child did not exit by itself.
    const auto asNobody = [](const std::string& argPath) {
        const pid_t writer = fork();
        if (writer == 0) {
            if (!DropPrivileges()) {
                _exit(2);
            }
            try {
                Files::Append(argPath, "line\n");
            } catch (const FileError& failure) {
                _exit(failure.code() == std::errc::permission_denied ? (failure.said ? 4 : 3) : 1);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(writer, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // With the folder open to everyone, the file's own mode is the only thing left to refuse the
    // append.
    ASSERT_EQ(chmod(data.path().c_str(), 0777), 0);
    EXPECT_EQ(asNobody(log), 3) << "a file that may not be written was said of the folder";
    // Now the folder forbids new entries, and the file asked for does not exist yet, so the
    // refusal comes from the folder.
    ASSERT_EQ(chmod(data.path().c_str(), 0555), 0);
    EXPECT_EQ(asNobody(data.Path("new.jsonl")), 4) << "a folder that may not be written was left to a log to tell";
    ASSERT_EQ(chmod(data.path().c_str(), 0755), 0);
}

TEST(Log, ALineLongerThanTheCapKeepsItsStartAndSaysHowLongItWas) {
    LogWatcher log;
    // The prefix is 7 bytes and the rest 64 times the cap. The total of 1048583 expected below
    // therefore means 1048576 bytes of v and a cap of 16384.
    Log::Warning("value: " + std::string(Log::MAX_LINE_BYTES * 64, 'v'));
    const std::vector<std::string> lines = log.TakeWarnings();
    ASSERT_EQ(lines.size(), 1);
    // The note at the end may go beyond the cap: "... (1048583 bytes)" takes 19 bytes, within the
    // 32 allowed. The length it gives is that of the whole line, prefix included.
    EXPECT_LE(lines[0].size(), Log::MAX_LINE_BYTES + 32);
    EXPECT_THAT(lines[0], testing::AllOf(testing::StartsWith("value: vvv"), testing::EndsWith("... (1048583 bytes)")));
}

}  // namespace
}  // namespace platform
