/*
 * Checks how the base library turns values into text and text back into values, covering formats,
 * cultures, parsing, encodings, regular expressions and XML. The tests share no state, and many
 * run a list of inputs through one call, naming the input when it fails, so that a new case is
 * often one more row. Malformed input shows in three ways: Format, Regex and XmlElement throw, the
 * parsers give an empty result, and the string conversions put U+FFFD for what they cannot read.
 */
#include <gtest/gtest.h>

#include "platform/base/Format.h"
#include "platform/base/Parse.h"
#include "platform/base/Regex.h"
#include "platform/base/Strings.h"
#include "platform/base/Xml.h"

namespace platform {
namespace {

enum class Fruit { Apple, Pear };
using Texts = std::vector<std::string>;

TEST(Format, WritesNumbersUnderEachSpecifier) {
    const struct {
        // Has to keep a float apart from a double: 0.1f is written as 0.1, while the same value
        // widened to a double would need 0.10000000149011612.
        FormatArg value;
        const char* specifier;
        const char* text;
    } cases[] = {
        {1234567, "N0", "1,234,567"},
        {-999.5, "N0", "-1,000"},
        {0, "N2", "0.00"},
        {2.675, "F2", "2.68"},
        {0.004f, "F2", "0.00"},
        {-0.004f, "F2", "0.00"},
        {0.5f, "F0", "1"},
        {0.00012, "F8", "0.00012000"},
        {0.256f, "P1", "25.6 %"},
        {-1, "D2", "-01"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {255, "X4", "00FF"},
        {0.1f, "", "0.1"},
        {100.0, "", "100"},
        {0.0001, "", "0.0001"},
        {1.5e-7f, "", "1.5E-07"},
        {3e20, "", "3E+20"},
        {1234.5678, "G6", "1234.57"},
        {NAN, "N2", "NaN"},
        {0.5f, "0.00", "0.50"},
        {1234.5, "#,##0.##", "1,234.5"},
        {7, "+#;-#;0", "+7"},
        {-7, "+#;-#;0", "-7"},
        {0, "+#;-#;0", "0"},
    };
    for (const auto& [value, specifier, text] : cases) {
        EXPECT_EQ(ToText(value, specifier), text) << specifier;
    }
}

TEST(Format, FillsHolesAndRejectsBrokenOnes) {
    // Text put into a hole is not searched for holes again, so argument 1 stays {0}. In }}} the
    // first brace closes the hole and the other two write one. A positive width pads on the left,
    // a negative one on the right, and the empty optional writes nothing.
    EXPECT_EQ(Format("{1}{{{0:N0}}}|{2,5}|{2,-5}|{3}{4}", 1000, "{0}", true, Fruit::Pear, std::optional<int>()),
              "{0}{1,000}| True|True |Pear");
    for (const char* broken : {"{1}", "{", "}", "{0", "{x}", "{}", "{0,99999999}", "{0:Q}"}) {
        EXPECT_THROW(Format(broken, 1), FormatError) << broken;
    }
}

TEST(Culture, DecidesSeparatorsDatesAndCasing) {
    const DateTime date(2024, 3, 4, 15, 6, 7);
    const auto sample = [&](const Culture& culture) { return Format(culture, "{0:N1} {1:d}", 1234567.25, date); };
    EXPECT_EQ(sample(Culture::Invariant()), "1,234,567.3 03/04/2024");
    EXPECT_EQ(sample(*Culture::Find("DE-de")), "1.234.567,3 4.3.2024");
    EXPECT_EQ(sample(*Culture::Find("en-IN")), "12,34,567.3 4/3/2024");
    EXPECT_EQ(sample(Culture::ForLanguage("FR")), "1\u00A0234\u00A0567,3 04/03/2024");
    EXPECT_EQ(Format("{0} {0:M/d/yy h:mm tt} {0:ddd MMMM 'day' d}", date),
              "03/04/2024 15:06:07 3/4/24 3:06 PM Mon March day 4");

    // An unknown combination finds nothing, rather than falling back to its language alone.
    EXPECT_FALSE(Culture::Find("JA-FR"));
    EXPECT_FALSE(Culture::Find("PT-BR-US"));
    EXPECT_EQ(Culture::Find("zh-HK")->name, "zh-HK");
    EXPECT_EQ(Culture::ForLanguage("PT-BR").name, "pt-BR");
    EXPECT_EQ(Culture::ForLanguage("RU").ToTitleCase("ЯНВАРЬ май"), "Январь Май");
    EXPECT_EQ(Culture::ForLanguage("TR").ToUpper("i"), "İ");
}

TEST(Parse, TakesWholeValuesThatFit) {
    EXPECT_EQ(ParseInt(" +42\n"), 42);
    for (const char* text : {"", "12x", "1.0", "1,000", "+-1", "2147483648", "0x10"}) {
        EXPECT_FALSE(ParseInt(text)) << text;
    }
    // Refused, where strtoul would wrap -1 round to a huge number.
    EXPECT_FALSE(ParseUInt("-1"));
    EXPECT_EQ(ParseULong("18446744073709551615"), UINT64_MAX);
    // Real numbers may group their whole part with commas, which ParseInt refuses. A comma may
    // neither come first nor follow the point.
    EXPECT_EQ(ParseDouble("-1,234.5e1"), -12345);
    EXPECT_EQ(ParseFloat("-Infinity"), -INFINITY);
    EXPECT_FALSE(ParseFloat(",1"));
    EXPECT_FALSE(ParseFloat("1.2,3"));
    EXPECT_EQ(ParseBool(" tRUE "), true);
    EXPECT_FALSE(ParseBool("1").has_value());
}

TEST(Parse, ANumberPastADoubleIsTheNearestOfItsSign) {
    constexpr double MOST = std::numeric_limits<double>::max();
    // The whole value decides, not the exponent alone: 0.01e311 is 1e309, past the largest double
    // of about 1.8e308, while 1000e-311 is 1e-308 and can still be held. The longest exponents do
    // not fit a 64-bit integer and must still end at the limit or at zero.
    const std::pair<const char*, double> cases[] = {
        {"1e400", MOST},
        {"-1e400", -MOST},
        {"1e-400", 0},
        {"-1e-400", -0.0},
        {"0.01e311", MOST},
        {"1000e-311", 1000e-311},
        {"1e99999999999999999999", MOST},
        {"1e-99999999999999999999", 0},
        {"-1,000e400", -MOST},
        {" 12.5 ", 12.5},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(ParseNumberAsDouble(text), number) << text;
    }
    for (const char* text : {"", "x", "1e", "1e400x", "--1e400"}) {
        EXPECT_FALSE(ParseNumberAsDouble(text)) << text;
    }
}

TEST(Strings, SplitsAndConvertsBetweenEncodings) {
    EXPECT_EQ(Strings::Split(",a,,b,", ','), (Texts{"", "a", "", "b", ""}));
    EXPECT_EQ(Strings::Split(",a,,b,", ',', Strings::Empties::Drop), (Texts{"a", "b"}));
    EXPECT_EQ(Strings::Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Strings::ToUtf16("aé😀"), u"aé😀");
    EXPECT_EQ(Strings::FromUtf16Bytes(Strings::ToUtf16Bytes("aé😀")), "aé😀");
    EXPECT_EQ(Strings::ToUtf32("a\xFF"), U"a\uFFFD");
    EXPECT_EQ(Strings::FromUtf16(std::u16string(1, 0xD83D)), "\uFFFD");
    EXPECT_TRUE(Strings::EqualsIgnoreCase("Élan", "éLAN"));
    EXPECT_EQ(Strings::UrlEscape("a b+é~"), "a%20b%2B%C3%A9~");
    // Hex digits of either case are taken, a plus sign stays a plus sign, and a broken or cut
    // escape is copied unchanged.
    EXPECT_EQ(Strings::UrlUnescape("%C3%a9+%zz%4"), "é+%zz%4");
}

TEST(Strings, TakesOnlyWellFormedUtf8) {
    // The bits show why a row fails: C0 AF carries 2F, which fits in one byte; ED A0 80 gives
    // U+D800, the first surrogate; F4 90 80 80 gives U+110000, one past the last code point.
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"a\x7F", true},
        {"\xC2\x80 \xDF\xBF", true},                       // the least and most of two bytes
        {"\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80", true},  // around the surrogates
        {"\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", true},       // U+10000 and U+10FFFF
        {"\xC0\xAF", false},                               // "/" in two bytes
        {"\xC1\xBF", false},                               // U+7F in two bytes
        {"\xE0\x80\xAF", false},                           // in three
        {"\xE0\x9F\xBF", false},                           // U+7FF in three
        {"\xF0\x80\x80\xAF", false},                       // in four
        {"\xF0\x8F\xBF\xBF", false},                       // U+FFFF in four
        {"\xED\xA0\x80", false},                           // a high surrogate
        {"\xED\xBF\xBF", false},                           // a low one
        {"\xED\xA0\xBD\xED\xB8\x80", false},               // a pair, as CESU writes it
        {"\xF4\x90\x80\x80", false},                       // past U+10FFFF
        {"\xF5\x80\x80\x80", false},                       // lead bytes past F4
        {"\xF8\x88\x80\x80\x80", false},                   // five bytes
        {"\xFF", false},
        {"\x80", false},       // a continuation alone
        {"\xE2\x82", false},   // cut short
        {"\xE2\x82 ", false},  // interrupted
    };
    for (const auto& [bytes, isUtf8] : cases) {
        EXPECT_EQ(Strings::IsUtf8(bytes), isUtf8) << testing::PrintToString(std::string(bytes));
    }
}

TEST(Strings, AnExcerptEndsBetweenCharacters) {
    EXPECT_EQ(Strings::Excerpt(std::string(80, 'a')), std::string(80, 'a'));
    EXPECT_EQ(Strings::Excerpt(std::string(81, 'a')), std::string(80, 'a') + "... (81 bytes)");
    // "é" takes the 80th and 81st bytes.
    EXPECT_EQ(Strings::Excerpt(std::string(79, 'a') + "é" + "b"), std::string(79, 'a') + "... (82 bytes)");
    // Continuation bytes alone offer no start of a character to step back to, so the cut stays at
    // 80 bytes.
    const std::string garbled(100, '\x80');
    EXPECT_EQ(Strings::Excerpt(garbled), garbled.substr(0, 80) + "... (100 bytes)");
}

TEST(Regex, FindsGroupsEvenInVeryLongText) {
    const Regex parameter("[?&]" + Regex::Escape("a.b") + "=([^&#]*)(x)?", Regex::Case::Ignore);
    // The escaped dot does not match the x of axb, so the first parameter is passed over. The
    // group that took no part still has its place, as an empty text.
    EXPECT_EQ(parameter.Match("u?axb=1&A.B=é"), (Texts{"&A.B=é", "é", ""}));
    EXPECT_TRUE(Regex("^[a-z].*://launch").IsMatch(std::string(500'000, 'a') + "://launch"));
    EXPECT_EQ(Regex("(\\d)(\\d)").Replace("12 345", "$2$1"), "21 435");
    EXPECT_THROW(Regex("("), std::invalid_argument);
}

TEST(Xml, ResolvesNamespacesAndRejectsMalformedText) {
    const XmlElement root = XmlElement::Parse(
        R"(<!DOCTYPE a [<!ENTITY e SYSTEM "file:///etc/passwd">]><a xmlns="u" xmlns:p="v"><p:b k="&lt;">&e;</p:b></a>)");
    EXPECT_TRUE(root.Is("u", "a"));
    EXPECT_FALSE(root.FindChild("u", "b"));
    // Ends the test on failure, since the lines below index children, which could be empty.
    ASSERT_TRUE(root.FindChild("v", "b"));
    EXPECT_EQ(root.children[0].FindAttribute("k"), "<");
    EXPECT_EQ(root.children[0].text, "&e;");
    for (const char* text : {"", "<a>", "<a></b>", "<a/><b/>"}) {
        EXPECT_THROW(XmlElement::Parse(text), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace platform
