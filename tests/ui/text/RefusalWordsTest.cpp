/*
 * Checks the text a player is shown when the game refuses to run. Each case sets the device's
 * locale, asks RefusalWordsInDeviceLanguage for the words and hands them to
 * platform::RefusalBoxText, which puts the English below them. The locale has to be set before the
 * words are asked for, since it decides their language.
 */
#include <gmock/gmock.h>

#include "platform/device/Device.h"
#include "support/IsolatedTest.h"
#include "ui/text/RefusalWords.h"

namespace {

using platform::Refusal;
using RefusalWordsTest = IsolatedTest;

// A game that cannot lock its folder said so in English alone, whatever the player's language.
TEST_F(RefusalWordsTest, EachRefusalIsInThePlayersLanguageAboveTheEnglishWithItsReason) {
    struct Case {
        const char* locale;
        Refusal refusal;
        const char* words;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", Refusal::CannotLock, "Lumara ne peut pas verrouiller son dossier de données"},
        {"ja_JP.UTF-8", Refusal::CannotLock, "Lumaraはデータフォルダーをロックできません。"},
        {"it_IT.UTF-8", Refusal::AlreadyRunning, "Lumara è già in esecuzione con questa cartella dei dati."},
        {"ru_RU.UTF-8", Refusal::AlreadyRunning, "Lumara уже запущена с этой папкой данных."},
    };
    for (const auto& [locale, refusal, words] : cases) {
        platform::Device::facts().locale = locale;
        const std::string said = RefusalWordsInDeviceLanguage(refusal);
        EXPECT_THAT(said, testing::StartsWith(words)) << locale;
        // "Permission denied" is passed in for both refusals, but the ending is checked for it
        // just with CannotLock. For AlreadyRunning the expected ending is the full stop alone.
        const std::string reason = refusal == Refusal::CannotLock ? " (Permission denied)" : "";
        const platform::RefusalBox box = platform::RefusalBoxText(refusal, said, "Permission denied");
        // A blank line parts the two languages, with the player's own on top.
        EXPECT_EQ(box.both, said + "\n\n" + box.english) << locale;
        EXPECT_THAT(box.english, testing::EndsWith(reason + ".")) << locale;
    }

    // In English the one text says it all, with the reason after its first words.
    platform::Device::facts().locale = "en_US.UTF-8";
    const platform::RefusalBox english = platform::RefusalBoxText(
        Refusal::CannotLock, RefusalWordsInDeviceLanguage(Refusal::CannotLock), "Permission denied");
    EXPECT_EQ(english.both, english.english);
    EXPECT_THAT(english.both, testing::StartsWith("Lumara cannot lock its data folder (Permission denied). Check that "
                                                  "the folder"));
}

}  // namespace
