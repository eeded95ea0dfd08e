/*
 * Covers the way from a key to the text on screen: which language is chosen, which file supplies
 * the text, what is shown when a text is missing, and how numbers and times are written into it. A
 * lookup asks the current language first, then English, and at last shows the marked name of the
 * key. The language comes from the stored setting or the device and is kept in static state along
 * with the loaded texts, so a test sets its locale or preference before the first lookup.
 */
#include "platform/base/Crypto.h"
#include "platform/device/Preferences.h"
#include "platform/text/Text.h"
#include "support/UITest.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocalizationLanguageAsset.h"
#include "ui/text/LocalizeText.h"
#include "ui/text/ParsedLocalizationInformation.h"

namespace {

using namespace KRTLocalization;

using LocalizationTest = IsolatedTest;
using LocalizeTextTest = UITest;

/// Changes English for this test alone: loaded assets go with the other statics.
void Reword(LocKey argKey, const std::string& argText) {
    // Adds the text if the key has none, and replaces it otherwise.
    englishStrings()->translationValues[argKey] = argText;
}

TEST_F(LocalizationTest, KeysAreHashesOfTheirNamesAndAllHaveEnglish) {
    for (const LocKey key : AllLocKeys().subspan(1)) {
        int32_t hash = 0;
        // The number of a key is the first four bytes of the MD5 of its name, so renaming a key
        // also changes its number and breaks data that stores the number.
        std::memcpy(&hash, Crypto::Md5(ToString(key)).data(), sizeof hash);
        EXPECT_EQ(static_cast<int32_t>(key), hash) << ToString(key);
        EXPECT_FALSE(GetEnglishString(key).starts_with("$$$")) << ToString(key);
    }
    EXPECT_EQ(LocString::IntToLocKey(12345), LocKey::INVALID_KEY);
    EXPECT_THROW(LoadValue<LocString>(DataNode::Parse("NO_SUCH_KEY", "test")), DataError);
}

TEST_F(LocalizationTest, FollowsTheDeviceAndFallsBackToEnglish) {
    // The empty text for WBN_QUIT stands for one deliberately left blank: it falls back to English
    // without an error, unlike WBN_NEXT below, which has no entry at all.
    DataNode::Define("texts/de", "{language: DE, texts: {WBN_PLAY: Spielen, WBN_QUIT: ''}}");
    Device::facts().locale = "de_AT.UTF-8";

    EXPECT_EQ(GetTranslatedValue(LocKey::WBN_PLAY), "Spielen");
    EXPECT_EQ(GetTranslatedValue(LocKey::WBN_QUIT), "Quit");
    EXPECT_EQ(currentCulture().name, "de-AT");
    EXPECT_EQ(Preferences::Main().GetString("LANG"), "SYSTEM");
    EXPECT_TRUE(log.TakeErrors().empty());

    // A text left out of German shows in English, and says so once.
    const auto missing = [](LocKey argKey, const char* argLanguage) {
        return Format("There was no translation for {0} in the {1} language. Make sure your localization is up-to-date",
                      static_cast<int>(argKey), argLanguage);
    };
    EXPECT_EQ(GetTranslatedValue(LocKey::WBN_NEXT), "Next");
    EXPECT_EQ(log.TakeErrors(), std::vector{missing(LocKey::WBN_NEXT, "DE")});
    Reword(LocKey::LEVEL_NUMBER, "{0:N0}");
    // The comma is the English way of grouping, although the current culture is de-AT: a text that
    // falls back to English has its numbers written to match.
    EXPECT_EQ(LocStringExtentions::Format(LocKey::LEVEL_NUMBER, 12345), "12,345");
    EXPECT_EQ(log.TakeErrors(), std::vector{missing(LocKey::LEVEL_NUMBER, "DE")});

    // Left out of English too, it shows its marked name after an error for each language.
    englishStrings()->translationValues.erase(LocKey::WBN_NEXT);
    EXPECT_EQ(GetTranslatedValue(LocKey::WBN_NEXT), "$$$_WBN_NEXT_$$$");
    // The German miss is logged again, although the same key was reported before, so lookups do
    // not remember what they have complained about.
    EXPECT_EQ(log.TakeErrors(), (std::vector{missing(LocKey::WBN_NEXT, "DE"), missing(LocKey::WBN_NEXT, "EN")}));
    EXPECT_EQ(GetTranslatedValue(LocKey::INVALID_KEY), "$$$_INVALID_KEY_$$$");
    EXPECT_EQ(log.TakeErrors().size(), 2u);
}

// What the start parses ahead are the files that the device's language then loads.
TEST_F(LocalizationTest, TheTextsReadAheadAreTheFilesOfTheDeviceLanguage) {
    const std::pair<const char*, std::vector<std::string>> CASES[] = {
        {"de_AT.UTF-8", {"texts/en", "texts/de"}},
        {"pt_BR", {"texts/en", "texts/pt-br"}},
        {"en_GB", {"texts/en"}},
    };
    // English comes first, being the fallback, and is not listed a second time for an English
    // locale. The region is dropped for de_AT but kept for pt_BR.
    for (const auto& [locale, files] : CASES) {
        Device::facts().locale = locale;
        EXPECT_EQ(TextFilesOfTheDeviceLanguage(), files) << locale;
        for (const std::string& file : files) {
            EXPECT_TRUE(DataNode::Exists(file)) << file;
        }
    }
}

TEST_F(LocalizationTest, AStoredLanguageThatIsMissingShowsBritishEnglish) {
    Preferences::Main().SetString("LANG", "../XX");

    EXPECT_TRUE(IsLanguageEnglish());
    EXPECT_EQ(currentCulture().name, "en-GB");
    // The unknown code stays as the reported mode; just the texts and the culture fall back.
    EXPECT_EQ(currentLanguageMode(), "../XX");
}

TEST_F(LocalizationTest, OnlyARealChangeRaisesTheEvents) {
    std::string seen;
    LanguageWillChange() += [&] { seen += currentLanguageMode() + ">"; };
    LanguageChanged() += [&] { seen += currentLanguageMode() + " "; };

    for (const char* code : {"SYSTEM", "LONGEST", "EN", "EN"}) {
        SetLanguage(code);
    }
    // Four calls raise two pairs of events. The mode is still the old one in the first event of a
    // pair and the new one in the second. Setting EN again adds nothing, and LONGEST does not show
    // up as a mode.
    EXPECT_EQ(seen, "SYSTEM>SYSTEM SYSTEM>EN ");
    EXPECT_EQ(Preferences::Main().GetString("LANG"), "EN");
}

TEST_F(LocalizationTest, WritesClocksNumbersAndMonths) {
    std::string clock = "old";
    // This call replaces the old contents, while the later ones append, each after a space that +=
    // adds first. It has no hours, so 3700 seconds become 61 minutes and 40 seconds.
    ToTimeString(3700, clock);
    AppendTimeStringHours(3725, clock += ' ');
    AppendTimeStringHours(360000, clock += ' ');
    NonAllocNumberString(-15, clock += ' ');
    // 3725 is 1 hour, 2 minutes and 5 seconds. Hours are padded to two digits but may grow to
    // three, and a negative number is written as 0.
    EXPECT_EQ(clock, "61:40 01:02:05 100:00:00 0");

    EXPECT_EQ(ToTimeString(125), "2:05");
    EXPECT_EQ(ToPercent(0.256f, 1), "25.6%");
    EXPECT_EQ(GetWrittenOutFormForInt(20, true), "twenty");
    // Words end at some point after 20: 21 comes back as digits even though words were asked for.
    EXPECT_EQ(GetWrittenOutFormForInt(21, true), "21");
    EXPECT_EQ(GetMonthAbbreviation(12), "Dec");
    EXPECT_THROW(GetMonthName(13, false), std::invalid_argument);
}

TEST_F(LocalizeTextTest, ABoundTextKeepsItsAuthoredSizesAndTakesOverrides) {
    Reword(LocKey::WBN_PLAY, "<size=40>a<size=30>b");
    Reword(LocKey::LEVEL_NUMBER, "level {0:N0}");
    const auto object =
        Spawn("components: {Text: {text: '<size=120>x'}, LocalizeText: {key: WBN_PLAY, stringMod: ToUpper}}");
    const auto text = object->GetComponent<Text>();
    // The first size in the translation gives way to the authored 120, while the later 30 stays.
    // The upper-casing also reaches the tags.
    EXPECT_EQ(text->text(), "<SIZE=120>A<SIZE=30>B");

    object->GetComponent<LocalizeText>()->SetOverrideId(LocKey::LEVEL_NUMBER, {1234});
    object->SetActive(false);
    // Switching the object off and on must not bring the authored key back while an override is
    // set.
    object->SetActive(true);
    EXPECT_EQ(text->text(), "LEVEL 1,234");

    object->GetComponent<LocalizeText>()->RevertOverride();
    // The override's text had no size tag, so the 120 must have been remembered from the start and
    // not read from the text shown last.
    EXPECT_EQ(text->text(), "<SIZE=120>A<SIZE=30>B");
}

TEST_F(LocalizationTest, ASheetRowKeepsTheFirstTextOfALanguage) {
    ParsedLocalizationInformation row("A button", 10, "WBN_PLAY");
    row.AddLanguageValue("FR", "Jouer");
    row.AddLanguageValue("FR", "Lire");

    EXPECT_EQ(row.LanguageTranslations().at("FR"), "Jouer");
    // The second French text is dropped with an error and does not replace the first.
    log.ExpectError("translation for FR to the 'WBN_PLAY' key");
}

}  // namespace
