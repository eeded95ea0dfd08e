#include "platform/host/DisplayBoxLocale.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "support/VirtualDisplay.h"

namespace platform {
namespace {

constexpr std::array<const char*, 4> VARIABLES{"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"};

/// Sets the locale variables for a test, and puts back those of the process after it.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (size_t i = 0; i < VARIABLES.size(); ++i) {
            if (const char* value = std::getenv(VARIABLES[i])) {
                saved[i] = value;
            }
            unsetenv(VARIABLES[i]);
        }
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < VARIABLES.size(); ++i) {
            saved[i] ? setenv(VARIABLES[i], saved[i]->c_str(), 1) : unsetenv(VARIABLES[i]);
        }
    }

private:
    std::array<std::optional<std::string>, VARIABLES.size()> saved;
};

/// The codeset of the locale that a box which reads the environment gets, or empty where it gets none.
std::string CodesetFromEnvironment() {
    const locale_t locale = newlocale(LC_ALL_MASK, "", locale_t{});
    if (locale == locale_t{}) {
        return "";
    }
    const std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

// The display's box cut Spanish at "á" and Japanese after "Lumara" where the player's locale was missing from the
// machine, or was not UTF-8, since the C library then falls back on plain ASCII.
TEST(DisplayBoxLocaleTest, TheBoxGetsALocaleThatEncodesEveryLanguage) {
    struct Case {
        const char* variable;
        const char* value;
    };
    for (const auto& [variable, value] :
         {Case{"LANG", "es_ES.UTF-8"}, Case{"LANG", "ja_JP.UTF-8"}, Case{"LANG", "C"}, Case{"LC_ALL", "POSIX"},
          Case{"LC_MESSAGES", "es_MX.UTF-8"}, Case{"LANG", "C.UTF-8"}}) {
        const LocaleEnvironment environment;
        setenv(variable, value, 1);
        EXPECT_TRUE(ChooseDisplayBoxLocale()) << variable << "=" << value;
        EXPECT_EQ(CodesetFromEnvironment(), "UTF-8") << variable << "=" << value;
    }
}

TEST(DisplayBoxLocaleTest, WithoutAUtf8LocaleTheBoxKeepsToPlainAscii) {
    const LocaleEnvironment environment;
    setenv("LANG", "C", 1);
    EXPECT_FALSE(ChooseDisplayBoxLocale("xx_XX.UTF-8"));
    EXPECT_EQ(std::getenv("LC_ALL"), nullptr);
}

// A Japanese refusal of 80 characters on one line ran off both edges of a 1280-pixel screen.
TEST(DisplayBoxLocaleTest, EachSentenceOfABoxHasALineOfItsOwn) {
    const std::pair<std::string, std::string> cases[] = {
        {"データをロックできません。別のゲームが使っています。確認してください。\n\nLumara cannot lock it (No such "
         "file or directory).",
         "データをロックできません。\n別のゲームが使っています。\n確認してください。\n\nLumara cannot lock it (No "
         "such file or directory)."},
        {"Lumara ne peut pas verrouiller son dossier : un autre jeu l'utilise peut-être. Vérifie le dossier, puis "
         "relance le jeu.",
         "Lumara ne peut pas verrouiller son dossier : un autre jeu l'utilise peut-être.\nVérifie le dossier, puis "
         "relance le jeu."},
        {"One line.", "One line."},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(OneSentenceALine(text), lines);
    }
}

// In Traditional Chinese the box drew 啟 as an empty square, since no font of the display's has it: the words that
// the fonts cannot draw whole must be known, so that the box shows the English instead.
TEST(DisplayBoxLocaleTest, TheDisplaysFontsTellWhichWordsTheBoxDrawsWhole) {
    const LocaleEnvironment environment;
    setenv("LC_ALL", "C.UTF-8", 1);
    const VirtualDisplay display;
    if (display.name.empty()) {
        GTEST_SKIP() << "no virtual display here";
    }
    const DisplayBoxFonts fonts(display.name);
    struct Case {
        std::string_view words;
        bool drawn;
    };
    for (const auto& [words, drawn] : {
             Case{"Lumara is already running with this data folder.", true},
             Case{"Lumara ya se está ejecutando. Schließe dieses Spiel.", true},
             Case{"Lumara уже запущена с этой папкой данных.", true},
             Case{"Lumaraはこのデータフォルダーですでに起動しています。", true},
             Case{"Lumara가 이미 이 데이터 폴더로 실행 중이에요.", true},
             Case{"Lumara 已在使用这个数据文件夹运行。请先关闭那个游戏，再启动新的。", true},
             Case{"Lumara 已在使用這個資料資料夾執行。請先關閉那個遊戲，再啟動新的。", false},
             Case{"\xE5\x95", false},
         }) {
        EXPECT_EQ(fonts.DrawsAll(words), drawn) << words;
    }
    EXPECT_FALSE(DisplayBoxFonts(display.name + "9").DrawsAll("Lumara")) << "a display that is not there draws nothing";
}

}  // namespace
}  // namespace platform
