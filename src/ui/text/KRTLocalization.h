#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/KRTEvent.h"
#include "platform/device/Device.h"
#include "ui/text/LocString.h"

class LocalizationLanguageAsset;

/// The language being shown and its texts. It starts itself on first use, in the stored language or else the device's.
/// No lookup fails: a text that the language lacks is English, and one that English lacks is its marked key name.
namespace KRTLocalization {

inline constexpr std::string_view LANGUAGE_SAVE_KEY = "LANG";
inline constexpr std::string_view SUPPORTS_LOCALIZATION_KEY = "SupportsLocalization";

/// The mode that follows the device's language.
inline constexpr std::string_view SYSTEM_LANGUAGE_CODE = "SYSTEM";
/// A debug mode, treated as `SYSTEM_LANGUAGE_CODE`.
inline constexpr std::string_view DEBUG_LONGEST_CODE = "LONGEST";
inline constexpr std::string_view ENGLISH_LANGUAGE_CODE = "EN";
inline constexpr std::string_view GERMAN_LANGUAGE_CODE = "DE";
inline constexpr std::string_view SPANISH_LANGUAGE_CODE = "ES";
inline constexpr std::string_view FRENCH_LANGUAGE_CODE = "FR";
inline constexpr std::string_view ITALIAN_LANGUAGE_CODE = "IT";
inline constexpr std::string_view PORTUGUESE_LANGUAGE_CODE = "PT-BR";
inline constexpr std::string_view RUSSIAN_LANGUAGE_CODE = "RU";
inline constexpr std::string_view KOREAN_LANGUAGE_CODE = "KO";
inline constexpr std::string_view JAPANESE_LANGUAGE_CODE = "JA";
inline constexpr std::string_view CHINESE_SIMPLIFIED_LANGUAGE_CODE = "ZH-HANS";
inline constexpr std::string_view CHINESE_TRADITIONAL_LANGUAGE_CODE = "ZH-HANT";

// Texts.

std::string GetTranslatedValue(LocKey argKey);
std::string GetEnglishString(LocKey argKey);
inline std::string GetFallbackStringForEnvironment(LocKey argKey) {
    return GetEnglishString(argKey);
}
/// What stands in for a text that cannot be shown: nothing, in this build.
inline std::string GetBadStringForEnvironment(std::string_view) {
    return {};
}

// The language.

/// Takes a language code or mode, and stores it for later runs.
void SetLanguage(std::string_view argCode);
void SetLanguage(SystemLanguage argLanguage);
std::string ConvertEngineLocaleToLocalization(SystemLanguage argLanguage);
/// What was last set: "SYSTEM" or a language code.
const std::string& currentLanguageMode();
/// The code of the texts in use, which is "EN" when the wanted ones are missing.
const std::string& currentLoadedLanguage();
bool IsLanguageEnglish();
/// For numbers, dates and letter case in the language being shown.
const Culture& currentCulture();
std::shared_ptr<LocalizationLanguageAsset> englishStrings();

/// Raised before and after each change of language.
KRTEvent<>& LanguageWillChange();
KRTEvent<>& LanguageChanged();

/// The names for a language menu, and the code of each.
std::span<const std::string> GetSupportedLanguageStrings();
std::span<const std::string> GetSupportedLanguageCodes();
bool IsLocalizationSupported();
/// Switching it off makes the game English from its next start.
void SetLocalizationSupported(bool argSupported);
/// English if there is no such language, and none if there is no English either.
std::shared_ptr<LocalizationLanguageAsset> LoadLocalizationAsset(std::string_view argCode, bool argSetFallbackFlag);
/// The files of the texts that a start in the device's language reads, English first, for a worker to parse before
/// they are wanted. A language that the player chose in the settings is read where it is wanted.
std::vector<std::string> TextFilesOfTheDeviceLanguage();

// Dates, times and numbers. Months run from 1 to 12; any other throws `std::invalid_argument`.

LocKey GetMonthLocKey(int argMonth);
LocKey GetMonthAbbrevLocKey(int argMonth);
std::string GetMonthName(int argMonth, bool argTitleCase);
std::string GetMonthAbbreviation(int argMonth);
std::string FormatDateToMoreFriendlyDisplay(DateTime argDate);

/// A word for 0 to 20, digits otherwise.
std::string GetWrittenOutFormForInt(int argNumber, bool argToLowerCase);
/// "25.6%" for 0.256 with one digit.
std::string ToPercent(float argValue, int argDecimalDigits);
/// Minutes and seconds as the language writes them.
std::string ToTimeString(int argSeconds);

// These write into the caller's string, so that a ticking clock allocates nothing. A negative part is written as 0.

/// Replaces the text by "2:05".
void ToTimeString(int argSeconds, std::string& argBuilder);
/// Appends "01:02:05".
void AppendTimeStringHours(int argSeconds, std::string& argBuilder);
void NonAllocNumberString(int argNumber, std::string& argBuilder);
/// "0" for anything but 1 to 9.
std::string_view GetStringForDigit(int argDigit);

}  // namespace KRTLocalization

/// A value and its format, put together only when it is shown, in the language of that moment.
struct KRTLocalizationFormatPair {
    std::string ToString() const { return Format(KRTLocalization::currentCulture(), formatString, targetObject); }

    FormatArg targetObject;
    std::string formatString;
};
