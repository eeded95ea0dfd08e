/*
 * Checks the text, storage, JSON, range and build-value helpers, chiefly on input that is
 * malformed, too short or out of range. The common pattern is that a reader returns a default or
 * the nearest allowed value and tells of it in the log, which each test then takes and compares.
 * Taking the log also empties it, so where a test takes it twice, the second look sees only what
 * came after the first. Strings are UTF-8, but several helpers count in UTF-16 units, which is why
 * accents and emojis appear in the inputs.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <functional>
#include <limits>

#include "core/config/KRTPlatformSchemeStrings.h"
#include "core/config/KRTPlatformStrings.h"
#include "core/util/IntExtensions.h"
#include "core/util/JSonObjectDictionary.h"
#include "core/util/KRTUtilText.h"
#include "core/util/StreamExtensions.h"
#include "core/util/StringExtensions.h"
#include "platform/base/Range.h"
#include "support/IsolatedTest.h"

namespace {

using UtilTest = IsolatedTest;
using Ints = std::vector<int>;

TEST_F(UtilTest, DigestsAndCompressionNeverThrow) {
    EXPECT_EQ(KRTUtil::CalcMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    // Each UTF-16 unit outside ASCII is hashed as a question mark: one for the accented letter and
    // two for the emoji. Different texts can therefore share a digest.
    EXPECT_EQ(KRTUtil::CalcMD5("é😀"), KRTUtil::CalcMD5("???"));
    EXPECT_EQ(KRTUtil::CalcMD5FromFile(data.Path("missing")), "");
    EXPECT_EQ(KRTUtil::DecompressStringFromBase64String("S0xKBgA="), "abc");
    EXPECT_EQ(KRTUtil::DecompressStringFromBase64String(KRTUtil::CompressStringToBase64String("é😀")), "é😀");
    EXPECT_EQ(KRTUtil::DecompressStringFromBase64String("*"), "");
    // The missing file and the malformed Base64 text both give an empty string, but together they
    // log just one error.
    EXPECT_EQ(log.TakeErrors().size(), 1u);
}

TEST_F(UtilTest, StoredListsKeepTheirLengthDespiteBadPieces) {
    EXPECT_EQ(KRTUtil::SerializeIntArrayToString(Ints{-5, 0, 12}), "-5 0 12 ");
    // Runs of spaces are skipped, while an unreadable piece becomes 0 and keeps its place, so 9
    // stays at index 2.
    EXPECT_EQ(KRTUtil::DeserializeStringToIntArray("  7   x 9 "), (Ints{7, 0, 9}));
    // The accented letter is two bytes but one character, so it yields a single false and the list
    // keeps three items.
    EXPECT_EQ(KRTUtil::SerializeBoolArrayToString(KRTUtil::DeserializeStringToBoolArray("1é0")), "100");
    EXPECT_THAT(KRTUtil::ParseListOfLongsFromString("4294967296,a", ','), testing::ElementsAre(4294967296, 0));
    // The empty piece is dropped before grouping, which leaves four numbers for two pairs. Three
    // numbers do not divide into pairs, and then the whole list comes back empty rather than
    // losing its last number.
    EXPECT_EQ(KRTUtil::ParseListOfIntArraysFromString("1,,2,3,4", 2, ','), (std::vector<Ints>{{1, 2}, {3, 4}}));
    EXPECT_TRUE(KRTUtil::ParseListOfIntArraysFromString("1,2,3", 2, ',').empty());
    EXPECT_TRUE(KRTUtil::ParseListOfIntArraysFromString("1,2,3", 0, ',').empty());
}

TEST_F(UtilTest, TheJsonReaderGivesDefaultsOrSaysWhatIsWrong) {
    EXPECT_FALSE(KRTUtil::DeserializeJSonStringToDictionary("[1]"));
    const auto json = *KRTUtil::DeserializeJSonStringToDictionary(
        R"({"n": 4294967301, "f": 1.5, "l": [1, 2], "mixed": [1, "a"], "none": [], "d": "3/14/2024", "e": ""})");
    // 4294967301 is 2^32 + 5, and its low 32 bits are 5: a whole number too large for an int is
    // cut down, not replaced by the default. A real number such as 1.5 does give the default.
    EXPECT_EQ(json.TryGetInt("n"), 5);
    EXPECT_EQ(json.TryGetInt("f", false, 7), 7);
    EXPECT_EQ(json.TryGetListOfInt("l"), (Ints{1, 2}));
    // One wrong item rejects the whole list, so the 1 before it is not returned either.
    EXPECT_EQ(json.TryGetListOfInt("mixed", false, {9}), Ints{9});
    EXPECT_EQ(json.TryGetDate("d"), DateTime(2024, 3, 14));

    const std::pair<const char*, const char*> cases[] = {
        {"", "Null or empty key used"},
        {"x", "Key 'x' is not in dictionary"},
        {"f", "Dictionary value for 'f' is of type 'real', not of type 'array'"},
        {"mixed", "List for 'mixed' has an item of an incorrect type"},
        {"none", "List for 'none' is empty or null"},
    };
    for (const auto& entry : cases) {
        // With the flag set to true, the same reader throws instead of giving its default. An
        // empty list counts as an error here too.
        EXPECT_THAT([&] { json.TryGetListOfInt(entry.first, true); },
                    testing::ThrowsMessage<JsonError>(testing::StrEq(entry.second)));
    }
    EXPECT_THROW(json.TryGetDate("e", true), JsonError);
}

// Many pieces of a level may hold one bad value: the key is told once, with how many more, and a reader inside another
// tells into the outer one.
TEST_F(UtilTest, ARangeReportTellsEachKeyOnce) {
    {
        // The inner block matters: piece ends there and passes what it gathered to level, which
        // speaks only when it ends itself. That is why the log is still empty between the two
        // closing braces.
        Ranges::RangeReport level("The level in play");
        EXPECT_EQ(Ranges::KeepInRange("HP", 0, 1, 3), 1);
        {
            Ranges::RangeReport piece("The level", Ranges::RangeReport::Nesting::JoinsOuter);
            EXPECT_EQ(Ranges::KeepInRange("HP", 9, 1, 3), 3);
            EXPECT_EQ(Ranges::KeepInRange("COLORS", std::nanf(""), 3.f, 5.f), 3.f);
            EXPECT_EQ(Ranges::KeepInRange("MOVES", 7, 0, 99), 7);
        }
        EXPECT_TRUE(log.TakeWarnings().empty());
    }
    // HP was kept at 1 and later at 3, but only the first value is quoted and the second is the "1
    // more". MOVES was in range and goes unmentioned. A nan has no nearer end and takes the lower
    // one.
    EXPECT_THAT(log.TakeWarnings(),
                testing::ElementsAre("The level in play's HP of 0 is out of range and reads as 1, and 1 more like it",
                                     "The level in play's COLORS of nan is out of range and reads as 3"));
    {
        Ranges::RangeReport discarded("The level in play");
        Ranges::KeepInRange("HP", 0, 1, 3);
        // Dropping the report loses its HP warning but not the range check itself, so only the
        // TICKS warning is left to take below.
        discarded.Discard();
    }
    EXPECT_EQ(Ranges::KeepInRange<int64_t>("TICKS", -1, 0, 5), 0);
    // Told with no report open, it names no source rather than one it guessed.
    EXPECT_THAT(log.TakeWarnings(),
                testing::ElementsAre("A value read from outside the game: TICKS of -1 is out of range and reads as 0"));
}

// A warning gives a value as it was read, a whole number in all its digits, whichever kind it is read into.
TEST_F(UtilTest, AWarningGivesTheValueAsItWasRead) {
    // 2147483647 has no exact float and would show as 2147483648 if the warning were written after
    // conversion. The space after each number stops a longer number from matching. 0.5 read into
    // an int is inside the range but not whole, so it takes the fallback 4 and not an end.
    const std::tuple<std::function<void()>, std::string, std::string> cases[] = {
        {[] { Ranges::ReadInRange<float>("F", Json::Parse("2147483647"), 4, 3, 5); }, "2147483647 ", "5"},
        {[] { Ranges::ReadInRange<float>("F", Json::Parse("-9223372036854775808"), 4, 3, 5); }, "-9223372036854775808 ",
         "3"},
        {[] { Ranges::ReadInRange<int>("I", Json::Parse("2147483648.0"), 4, 0, 9); }, "2147483648 ", "9"},
        {[] { Ranges::ReadInRange<float>("F", Json::Parse("1e300"), 4, 0, 1e9f); }, "1e+300 ", "1000000000"},
        {[] { Ranges::KeepInRange<float>("F", 2147483648.f, 0, 5); }, "2147483648 ", "5"},
        {[] { Ranges::KeepInRange<double>("D", 0.25, 1, 2); }, "0.25 ", "1"},
        {[] { Ranges::ReadInRange<int>("I", Json::Parse("0.5"), 4, 0, 9); }, "0.5 ", "4"},
        // A field whose ends are no value it ever had reads as its fallback outside the range, on either side.
        {[] { Ranges::ReadInRange<int>("I", Json::Parse("10"), 4, 0, 9, Ranges::Outside::ReadsAsFallback); }, "10 ",
         "4"},
        {[] { Ranges::ReadInRange<int>("I", Json::Parse("-1e300"), 4, 0, 9, Ranges::Outside::ReadsAsFallback); },
         "-1e+300 ", "4"},
        {[] { Ranges::ReadInRange<float>("F", Json::Parse("-1"), 4, 3, 5, Ranges::Outside::ReadsAsFallback); }, "-1 ",
         "4"},
    };
    for (const auto& [read, value, kept] : cases) {
        read();
        const std::vector<std::string> warnings = log.TakeWarnings();
        // This must stop the test on failure, since the next lines read the first warning.
        ASSERT_EQ(warnings.size(), 1U) << value;
        EXPECT_THAT(warnings[0], testing::HasSubstr(" of " + value)) << warnings[0];
        EXPECT_TRUE(warnings[0].ends_with(" reads as " + kept)) << warnings[0];
    }
}

// In all that a float holds, a whole number reads as itself, the largest float reads back from its own saved digits
// untold, and a number past it is kept at it, told.
TEST_F(UtilTest, AFloatReadsInAllItsRange) {
    constexpr float MOST = std::numeric_limits<float>::max();
    // The fallback of 1 differs from every value expected below, so a read that fell back would
    // show.
    const auto read = [](const Json& argValue) { return Ranges::ReadInRange<float>("F", argValue, 1, -MOST, MOST); };
    EXPECT_EQ(read(Json::Parse("6")), 6.F);
    EXPECT_EQ(read(Json::Parse("-9223372036854775808")), -9223372036854775808.F);
    EXPECT_EQ(read(Json::Parse(Json(MOST).ToString())), MOST);
    EXPECT_EQ(read(Json::Parse(Json(-MOST).ToString())), -MOST);
    EXPECT_TRUE(log.TakeWarnings().empty());
    EXPECT_EQ(read(Json::Parse("1e39")), MOST);
    // This number is past even a double's range, yet it must still end at the lower limit with its
    // sign kept.
    EXPECT_EQ(read(Json::Parse("-1e400")), -MOST);
    EXPECT_EQ(log.TakeWarnings().size(), 2U);
}

// A kind read as a number is one the game knows, or else the fallback, told under its key; the sum of counts at their
// most is taken in 64 bits and kept to the most a count may be.
enum class Badge { None, Started, Complete };
/// A kind whose values lie outside -1 to 127 other than as single bits.
enum class Lesson { Below = -5, None = 0, Box = 30, Box_Tinted = 130, Far = 1 << 20 };
// The span has to reach the lowest and highest named values that are not single bits, here Below
// and Box_Tinted. Far lies beyond it and is still known, being one bit. A new plain value outside
// -5 to 130 needs a wider span.
constexpr platform::EnumValueSpan EnumValuesOf(Lesson) {
    return {.lowest = -5, .highest = 130};
}

TEST_F(UtilTest, AKindReadAsANumberIsOneTheGameKnowsAndSumsOfCountsHold) {
    EXPECT_EQ(Ranges::KnownEnum("BADGE", 2, Badge::None), Badge::Complete);
    EXPECT_TRUE(log.TakeWarnings().empty());
    // The low 32 bits of 1LL << 40 and of INT64_MIN are all zero, so narrowing before the check
    // would turn both into None. The cast gives the list one type, as int64_t is not long long on
    // every platform.
    for (const long long stored : {-1LL, 3LL, 127LL, 1LL << 40, static_cast<long long>(INT64_MIN)}) {
        EXPECT_EQ(Ranges::KnownEnum("BADGE", stored, Badge::Started), Badge::Started) << stored;
        EXPECT_THAT(
            log.TakeWarnings(),
            testing::ElementsAre(fmt::format(
                "A value read from outside the game: BADGE of {} is out of range and reads as Started", stored)));
    }
    for (const Lesson lesson : {Lesson::Below, Lesson::Box, Lesson::Box_Tinted, Lesson::Far}) {
        EXPECT_EQ(Ranges::KnownEnum("LESSON", static_cast<long long>(lesson), Lesson::None), lesson);
    }
    EXPECT_TRUE(log.TakeWarnings().empty());
    // 129 lies within Lesson's span but has no name, so being inside the span is not enough.
    EXPECT_EQ(Ranges::KnownEnum("LESSON", 129, Lesson::Box), Lesson::Box);
    EXPECT_EQ(log.TakeWarnings().size(), 1U);
    EXPECT_EQ(Ranges::SumOfCounts({INT32_MAX, INT32_MAX, INT32_MAX}), Ranges::MOST_COUNT);
    // In 32 bits this sum would wrap round to 0, which looks like a valid count.
    EXPECT_EQ(Ranges::SumOfCounts({INT32_MIN, INT32_MIN}), -Ranges::MOST_COUNT);
    EXPECT_EQ(Ranges::SumOfCounts({2, 3, -1}), 4);
}

TEST_F(UtilTest, TextsAreMeasuredInUtf16Units) {
    // The text is 8 units long, as the emoji takes two. Three are kept and the three dots fill the
    // limit of 6. The accented text below is 6 bytes but only 3 units, so it is left whole.
    EXPECT_EQ(StringExtensions::Truncate("a😀cdefg", 6, "..."), "a😀...");
    EXPECT_EQ(StringExtensions::Truncate("ééé", 3, "..."), "ééé");
    EXPECT_EQ(StringExtensions::Reverse("aéz"), "zéa");
    // The emoji fills units 0 and 1, so the first match is at 2. Matches do not overlap, or 3
    // would be listed as well.
    EXPECT_EQ(StringExtensions::AllIndicesOf("😀aaaa", "aa"), (Ints{2, 4}));
    EXPECT_EQ(StringExtensions::RemoveEmojis("a😀é©🧀∞𝄞"), "aé∞𝄞");
    // The search matches two letters from index 1, fails on the third, and must try again from 2
    // rather than go on past them.
    EXPECT_EQ(StringBuilderExtensions::IndexOf("éaaAB", "aab", 0, true), 2);
    EXPECT_EQ(StringBuilderExtensions::IndexOf("abc", "a", 1), -1);
    EXPECT_EQ(IntExtensions::ToRomanNumeral(-1994), "-MCMXCIV");
    EXPECT_EQ(IntExtensions::ToRomanNumeral(2024), "MMXXIV");
    EXPECT_EQ(IntExtensions::ToRomanNumeral(49), "XLIX");
    EXPECT_EQ(IntExtensions::ToRomanNumeral(0), "");
}

TEST_F(UtilTest, AShortStreamGivesDefaultsAndKeepsItsPlace) {
    std::string_view bytes = "\x01\x02\x03\x04\x05\x06";
    EXPECT_EQ(StreamExtensions::ReadInt32Safe(bytes, -1), 0x04030201);
    // Only two bytes are left, so the default is returned and the view does not move. The next
    // read therefore still finds 5 and 6, and fills its third place with 9.
    EXPECT_EQ(StreamExtensions::ReadInt32Safe(bytes, -1), -1);
    EXPECT_THAT(StreamExtensions::ReadBytesSafe(bytes, 3, 9), testing::ElementsAre(5, 6, 9));
}

TEST_F(UtilTest, BuildValuesTakeTheFirstMatchOrElseTheLastEntry) {
    using Entry = KRTPlatformSchemeString;
    KRTPlatformSchemeStrings strings;
    strings.platformSchemeStrings = {
        {.value = "amazon", .platformTypeAndroid = Entry::PlatformTypeAndroid::Amazon},
        {.value = "dev", .environmentType = Entry::EnvironmentType::Dev},
    };
    // The first entry asks for Amazon and is passed over here.
    EXPECT_EQ(strings.value(), "dev");
    // This entry sets no platform or environment, so it applies anywhere, and its text comes from
    // the named setting. It has to go in before "dev", since an earlier match wins.
    strings.platformSchemeStrings.insert(strings.platformSchemeStrings.begin() + 1, {.setting = "app.name"});
    EXPECT_EQ(strings.value(), "Lumara");
    // Both flags below are the outcome of this call, so they are read only after it.
    strings.Validate();
    EXPECT_TRUE(strings.lastValidationFailedWithDuplicateDevice);
    EXPECT_FALSE(strings.lastValidationFailedWithMissingDevice);

    KRTPlatformStrings byPlatform;
    byPlatform.values = {{RuntimePlatform::Android, "a"}, {RuntimePlatform::IPhonePlayer, "i"}};
    EXPECT_EQ(byPlatform.platformValue(), "a");
}

}  // namespace
