#include <array>

#include "platform/assets/Resources.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Regex.h"
#include "platform/base/Strings.h"
#include "platform/text/Font.h"
#include "platform/text/TextStyle.h"
#include "support/IsolatedTest.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocalizationLanguageAsset.h"

namespace {

using TranslationsTest = IsolatedTest;

constexpr std::array LANGUAGES{"de", "es", "fr", "it", "pt-br", "ru", "ko", "ja", "zh-hans", "zh-hant"};

std::multiset<std::string> PlaceholdersAndTags(const std::string& argText) {
    std::multiset<std::string> marks;
    for (const Regex::Groups& match : Regex(R"(\{[^}]*\}|<[^>]*>)").Matches(argText)) {
        marks.insert(match[0]);
    }
    return marks;
}

// A language's texts by key, read as its file is written, so that a language another test has defined in its place
// does not stand in for it.
std::map<std::string, std::string> TextsAsWritten(const std::string& argCode) {
    const std::string path = Paths::Asset("texts/" + argCode + ".yaml");
    const DataNode file = DataNode::Parse(Files::Read(path), path);
    std::map<std::string, std::string> texts;
    for (const DataNode& entry : file.At("texts").AsMap()) {
        texts[entry.key] = entry.text;
    }
    return texts;
}

// Every character must be drawn by the game's own fonts, with the language's preferred family, and never by whatever
// other font the machine happens to have.
TEST_F(TranslationsTest, KeepThePlaceholdersOfTheEnglishAndCanBeDrawnInTheGamesFonts) {
    const TextStylePtr style = TextStyle::Named("body");
    for (const std::string code : LANGUAGES) {
        const auto language = FindAsset<LocalizationLanguageAsset>("texts/" + code);
        ASSERT_TRUE(language) << code;
        EXPECT_EQ(language->language, Strings::ToUpper(code));
        std::set<char32_t> characters;
        for (const auto& [key, text] : language->translationValues) {
            EXPECT_EQ(PlaceholdersAndTags(text), PlaceholdersAndTags(KRTLocalization::GetEnglishString(key)))
                << code << " " << ToString(key);
            std::ranges::copy(Strings::ToUtf32(text), std::inserter(characters, characters.end()));
        }
        Font::SetLanguageFallbacks(language->fallbackFont.empty() ? std::vector<std::string>{}
                                                                  : std::vector{language->fallbackFont});
        for (const char32_t character : characters) {
            if (character != U'\n') {
                EXPECT_TRUE(style->font.Has(character) && style->boldFont.Has(character))
                    << code << " U+" << std::hex << std::uppercase << int(character);
            }
        }
    }
    Font::SetLanguageFallbacks({});
}

// A player never meets an English text in the middle of their own language. The files are read as they are written,
// so that a language another test has defined in their place does not hide a gap.
TEST_F(TranslationsTest, EveryLanguageHoldsEveryEnglishText) {
    const auto english = TextsAsWritten("en");
    ASSERT_GT(english.size(), 1000u);
    for (const std::string code : LANGUAGES) {
        const auto language = TextsAsWritten(code);
        for (const auto& [key, text] : english) {
            const auto found = language.find(key);
            EXPECT_TRUE(found != language.end() && !found->second.empty()) << code << " has no " << key;
        }
    }
}

// The English texts spell as American English does, as the game's own messages always have: a British spelling beside
// an American one reads as a slip.
TEST_F(TranslationsTest, TheEnglishSpellsTheAmericanWay) {
    const Regex british(R"(\b(colour\w*|neighbour\w*|favourite\w*|behaviour\w*|honour\w*|centre[ds]?|grey\w*|)"
                        R"(cancell\w*|travell\w*|(organ|real|recogn|personal|custom|apolog)is(e|ed|es|ing|ation)|)"
                        R"(analys(e|ed|es|ing)|catalogue|dialogue|licence|defence|whilst|amongst|towards)\b)",
                        Regex::Case::Ignore);
    for (const auto& [key, text] : TextsAsWritten("en")) {
        for (const Regex::Groups& match : british.Matches(text)) {
            ADD_FAILURE() << key << " spells " << match[0];
        }
    }
}

// The privacy policy tells the way to the data-rights list by the names on the buttons: the settings button's text is
// translated, while the list's entries always show in English.
TEST_F(TranslationsTest, PrivacyPolicyNamesTheWayToYourDataAsItIsShown) {
    const std::string entry = KRTLocalization::GetEnglishString(LocKey::WBN_GDPR_SETTINGS_DATA);
    for (const std::string code : LANGUAGES) {
        auto language = TextsAsWritten(code);
        const std::string& body = language["PRIVACY_CHOICES_BODY"];
        EXPECT_TRUE(Strings::Contains(body, entry)) << code << ": " << body;
        EXPECT_TRUE(Strings::Contains(body, language["WBN_GDPR_SETTINGS_LEGAL"])) << code << ": " << body;
    }
}

}  // namespace
