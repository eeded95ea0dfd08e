#include "platform/assets/Resources.h"
#include "platform/base/Regex.h"
#include "platform/base/Strings.h"
#include "platform/text/FontFace.h"
#include "support/IsolatedTest.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocalizationLanguageAsset.h"

namespace {

using TranslationsTest = IsolatedTest;

std::multiset<std::string> PlaceholdersAndTags(const std::string& argText) {
    std::multiset<std::string> marks;
    for (const Regex::Groups& match : Regex(R"(\{[^}]*\}|<[^>]*>)").Matches(argText)) {
        marks.insert(match[0]);
    }
    return marks;
}

TEST_F(TranslationsTest, KeepThePlaceholdersOfTheEnglishAndCanBeDrawn) {
    for (const std::string code : {"de", "es", "fr", "it", "pt-br", "ru", "ko", "ja", "zh-hans", "zh-hant"}) {
        const auto language = FindAsset<LocalizationLanguageAsset>("texts/" + code);
        ASSERT_TRUE(language) << code;
        EXPECT_EQ(language->language, Strings::ToUpper(code));
        std::set<char32_t> characters;
        for (const auto& [key, text] : language->translationValues) {
            EXPECT_EQ(PlaceholdersAndTags(text), PlaceholdersAndTags(KRTLocalization::GetEnglishString(key)))
                << code << " " << ToString(key);
            std::ranges::copy(Strings::ToUtf32(text), std::inserter(characters, characters.end()));
        }
        for (const char32_t character : characters) {
            EXPECT_TRUE(character == U'\n' || FontFace::Covering(character)) << code << " " << int(character);
        }
    }
}

}  // namespace
