/*
 * Keeps one shared language state and answers questions about texts, culture and language from it.
 * The first call of `state()` loads English and then runs `SetLanguage` with the stored mode.
 * `SetLanguage` resolves a mode to a language code, loads that asset and sets fonts, locale and
 * culture, all between the two change events. A text lookup tries the current asset, then the
 * English one, and ends at a marked key name. The `LANGUAGES` table decides which codes can be
 * loaded, what the menu lists and how device languages are mapped.
 */
#include "ui/text/KRTLocalization.h"

#include "core/device/KRTUtilDevice.h"
#include "core/logging/KRTLogger.h"
#include "core/util/KRTILocalizer.h"
#include "platform/assets/Resources.h"
#include "platform/base/Range.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "platform/text/Font.h"
#include "ui/text/LocalizationLanguageAsset.h"

namespace KRTLocalization {
namespace {

using LanguageAsset = std::shared_ptr<LocalizationLanguageAsset>;

constexpr std::string_view KEY_NOT_FOUND_WRAPPER = "$$$";

struct Language {
    std::string_view code;
    std::string_view name;
    SystemLanguage deviceLanguage;
};

// Codes must be in upper case, because `FindLanguageAsset` converts its input to upper case before
// comparing. A new row makes its code loadable, adds a menu entry and maps a device language; the
// asset is looked up under the lower-case code, so "ZH-HANS" is "texts/zh-hans".
constexpr Language LANGUAGES[] = {
    {ENGLISH_LANGUAGE_CODE, "English", SystemLanguage::English},
    {GERMAN_LANGUAGE_CODE, "German", SystemLanguage::German},
    {SPANISH_LANGUAGE_CODE, "Spanish", SystemLanguage::Spanish},
    {FRENCH_LANGUAGE_CODE, "French", SystemLanguage::French},
    {ITALIAN_LANGUAGE_CODE, "Italian", SystemLanguage::Italian},
    {PORTUGUESE_LANGUAGE_CODE, "Portuguese", SystemLanguage::Portuguese},
    {RUSSIAN_LANGUAGE_CODE, "Russian", SystemLanguage::Russian},
    {KOREAN_LANGUAGE_CODE, "Korean", SystemLanguage::Korean},
    {JAPANESE_LANGUAGE_CODE, "Japanese", SystemLanguage::Japanese},
    {CHINESE_SIMPLIFIED_LANGUAGE_CODE, "Chinese Simplified", SystemLanguage::ChineseSimplified},
    {CHINESE_TRADITIONAL_LANGUAGE_CODE, "Chinese Traditional", SystemLanguage::ChineseTraditional},
};

// Two parallel lists: one index gives a name and its code. The member initializers run before the
// constructor body, so the two modes come first and "English (EN)" lands at index 2.
struct LanguageMenu {
    LanguageMenu() {
        for (const Language& language : LANGUAGES) {
            supportedLanguageNames.push_back(Format("{0} ({1})", language.name, language.code));
            supportedLanguageCodes.emplace_back(language.code);
        }
    }

    std::vector<std::string> supportedLanguageNames{"Use System Language", "DEBUG - Longest Language"};
    std::vector<std::string> supportedLanguageCodes{std::string(SYSTEM_LANGUAGE_CODE), std::string(DEBUG_LONGEST_CODE)};
};

const LanguageMenu MENU;

struct State {
    State() { languageWillChange.logMultipleSubscribes = languageChanged.logMultipleSubscribes = false; }

    bool isStarted = false;
    Culture culture;
    std::string languageMode;
    // Differs from `languageMode` when the mode is "SYSTEM" or when English stands in for a
    // missing language.
    std::string loadedLanguage;
    LanguageAsset currentLanguageStrings;
    LanguageAsset englishLanguageStrings;
    // Tells `SetLanguage` that `LoadLocalizationAsset` returned English in place of the wanted
    // language, which the returned pointer alone does not show.
    bool englishFallbackWasLoaded = false;
    KRTEvent<> languageWillChange;
    KRTEvent<> languageChanged;
    std::optional<Culture> reusedPercentageNumberInfo;
};

State& state() {
    static Static<State> shared;
    // The flag is set before the work starts, because `SetLanguage` calls `state()` again. That
    // inner call must find the state started, or it would recurse without end.
    if (!std::exchange(shared->isStarted, true)) {
        shared->currentLanguageStrings = shared->englishLanguageStrings =
            LoadLocalizationAsset(ENGLISH_LANGUAGE_CODE, false);
        SetLanguage(IsLocalizationSupported()
                        ? Preferences::Main().GetText(LANGUAGE_SAVE_KEY, Ranges::MOST_NAME_BYTES, SYSTEM_LANGUAGE_CODE)
                        : std::string(ENGLISH_LANGUAGE_CODE));
    }
    return *shared;
}

/// The code comes from a stored preference, so it is only ever matched against the known ones.
LanguageAsset FindLanguageAsset(std::string_view argCode) {
    const std::string code = Strings::ToUpper(argCode);
    const bool isKnown = std::ranges::find(LANGUAGES, code, &Language::code) != std::end(LANGUAGES);
    // The path is built only for a code found in the table. Null, for an unknown code or an asset
    // that is not found, makes `LoadLocalizationAsset` turn to English.
    return isKnown ? FindAsset<LocalizationLanguageAsset>("texts/" + Strings::ToLower(code)) : nullptr;
}

/// Replaces the fonts of the language before.
void LoadFallbackFont(const LanguageAsset& argAsset) {
    std::vector<std::string> fonts;
    if (argAsset && !argAsset->fallbackFont.empty()) {
        fonts.push_back(argAsset->fallbackFont);
    }
    // Called with an empty list too, so that a language without a font of its own clears the
    // previous one.
    Font::SetLanguageFallbacks(std::move(fonts));
}

Culture ChooseCulture(const std::string& argLoadedLanguage, bool argIsFallback) {
    if (Strings::EqualsIgnoreCase(argLoadedLanguage, CHINESE_SIMPLIFIED_LANGUAGE_CODE)) {
        return Culture::ForLanguage("zh-CN");
    }
    if (Strings::EqualsIgnoreCase(argLoadedLanguage, CHINESE_TRADITIONAL_LANGUAGE_CODE)) {
        return Culture::ForLanguage("zh-HK");
    }
    if (argIsFallback) {
        return Culture::ForLanguage("en-GB");
    }
    // With "DE" and the country code "AT" this looks for "DE-AT" and settles for the culture of
    // "DE" if there is none.
    const auto regional = Culture::Find(Format("{0}-{1}", argLoadedLanguage, KRTUtil::GetCountryCode(true)));
    return regional ? *regional : Culture::ForLanguage(argLoadedLanguage);
}

// Registers itself while statics are initialized, which does not start the localization; that
// waits until a call is passed on to `state()`.
class Localizer : public KRTILocalizer {
public:
    Localizer() { Install(*this); }

    // The qualified names here and below are needed: unqualified, they would find these members
    // and call themselves.
    const Culture& currentCulture() override { return KRTLocalization::currentCulture(); }
    std::string ToTimeString(int argSeconds) override { return KRTLocalization::ToTimeString(argSeconds); }
} localizer;

}  // namespace

// A missing key and an empty text are treated alike: both go on to English.
std::string GetTranslatedValue(LocKey argKey) {
    if (const LanguageAsset& strings = state().currentLanguageStrings; !strings) {
        KRTLogger::LogWarning("Current Language strings are not initialized: " + currentLanguageMode());
    } else if (std::string text = strings->GetTranslation(argKey).value_or(""); !text.empty()) {
        return text;
    }
    return GetFallbackStringForEnvironment(argKey);
}

std::string GetEnglishString(LocKey argKey) {
    // Held by reference so that a late load is kept in the state. While English is missing, each
    // call tries to load it again.
    LanguageAsset& english = state().englishLanguageStrings;
    if (!english) {
        english = LoadLocalizationAsset(ENGLISH_LANGUAGE_CODE, false);
    }
    if (!english) {
        KRTLogger::LogError("English strings are not initialized");
    } else if (std::string text = english->GetTranslation(argKey).value_or(""); !text.empty()) {
        return text;
    }
    // For `KRT_JUNE` this gives "$$$_KRT_JUNE_$$$", which makes a missing text easy to spot on
    // screen.
    return Format("{0}_{1}_{0}", KEY_NOT_FOUND_WRAPPER, LocString::GetKeyName(argKey));
}

void SetLanguage(std::string_view argCode) {
    State& current = state();
    // The first call of a run goes through because nothing is loaded yet. "LONGEST" is never kept
    // as the mode, so asking for it reloads the language each time.
    if (!current.loadedLanguage.empty() && argCode == current.languageMode) {
        return;
    }
    // This copy is taken before the state changes: `argCode` may be a view of `loadedLanguage`,
    // which is overwritten below.
    const std::string mode(argCode == DEBUG_LONGEST_CODE ? SYSTEM_LANGUAGE_CODE : argCode);
    current.languageWillChange.Trigger();

    std::string effectiveCode = mode;
    if (mode == SYSTEM_LANGUAGE_CODE) {
        effectiveCode = ConvertEngineLocaleToLocalization(Device::systemLanguage());
        KRTLogger::Log("Converted System language to " + effectiveCode);
    }
    // Must be cleared before the load, which only ever sets it; otherwise an earlier fallback
    // would mark the new language as English.
    current.englishFallbackWasLoaded = false;
    current.currentLanguageStrings = LoadLocalizationAsset(effectiveCode, true);
    LoadFallbackFont(current.currentLanguageStrings);
    // The mode keeps what was asked for even when it could not be loaded. If French is missing,
    // the mode is "FR" and the loaded language "EN".
    current.languageMode = mode;
    current.loadedLanguage = current.englishFallbackWasLoaded ? ENGLISH_LANGUAGE_CODE : effectiveCode;
    Font::SetLocale(Strings::ToLower(current.loadedLanguage));
    current.culture = ChooseCulture(current.loadedLanguage, current.englishFallbackWasLoaded);

    Preferences::Main().SetString(LANGUAGE_SAVE_KEY, mode);
    // Comes last, so that listeners find the new texts, fonts, locale and culture in place.
    current.languageChanged.Trigger();
}

// Stores a fixed code, even for the device's own language, so later runs no longer follow the
// device.
void SetLanguage(SystemLanguage argLanguage) {
    SetLanguage(ConvertEngineLocaleToLocalization(argLanguage));
}

std::string ConvertEngineLocaleToLocalization(SystemLanguage argLanguage) {
    // Plain `Chinese` has no row in the table and is taken as Simplified, giving "ZH-HANS". Any
    // other value without a row ends up as "EN".
    const SystemLanguage wanted =
        argLanguage == SystemLanguage::Chinese ? SystemLanguage::ChineseSimplified : argLanguage;
    const Language* found = std::ranges::find(LANGUAGES, wanted, &Language::deviceLanguage);
    return std::string(found == std::end(LANGUAGES) ? ENGLISH_LANGUAGE_CODE : found->code);
}

const std::string& currentLanguageMode() {
    return state().languageMode;
}

const std::string& currentLoadedLanguage() {
    return state().loadedLanguage;
}

// Also true when English stands in for a language that could not be loaded.
bool IsLanguageEnglish() {
    return currentLoadedLanguage() == ENGLISH_LANGUAGE_CODE;
}

const Culture& currentCulture() {
    return state().culture;
}

LanguageAsset englishStrings() {
    return state().englishLanguageStrings;
}

KRTEvent<>& LanguageWillChange() {
    return state().languageWillChange;
}

KRTEvent<>& LanguageChanged() {
    return state().languageChanged;
}

std::span<const std::string> GetSupportedLanguageStrings() {
    return MENU.supportedLanguageNames;
}

std::span<const std::string> GetSupportedLanguageCodes() {
    return MENU.supportedLanguageCodes;
}

bool IsLocalizationSupported() {
    return Preferences::Main().GetFlag(SUPPORTS_LOCALIZATION_KEY, true);
}

void SetLocalizationSupported(bool argSupported) {
    // Settles this run's language first, so that only the next run sees the change.
    state();
    Preferences::Main().SetInt(SUPPORTS_LOCALIZATION_KEY, argSupported ? 1 : 0);
    // Switching support on again goes back to the device's language; an earlier choice of the
    // player is not restored.
    Preferences::Main().SetString(LANGUAGE_SAVE_KEY, argSupported ? SYSTEM_LANGUAGE_CODE : ENGLISH_LANGUAGE_CODE);
}

// Gives "texts/en" and "texts/de" on a German device, and "texts/en" alone on an English or
// unlisted one. It does not go through `state()`, so calling it does not start the localization.
std::vector<std::string> TextFilesOfTheDeviceLanguage() {
    const auto fileOf = [](std::string_view argCode) { return "texts/" + Strings::ToLower(argCode); };
    std::vector<std::string> files{fileOf(ENGLISH_LANGUAGE_CODE)};
    if (const std::string device = fileOf(ConvertEngineLocaleToLocalization(Device::systemLanguage()));
        device != files.front()) {
        files.push_back(device);
    }
    return files;
}

LanguageAsset LoadLocalizationAsset(std::string_view argCode, bool argSetFallbackFlag) {
    if (LanguageAsset asset = FindLanguageAsset(argCode)) {
        return asset;
    }
    KRTLogger::LogWarning(
        Format("Found nothing when loading the localization files for {0} language! Attempting to fallback to English.",
               argCode));
    LanguageAsset english = FindLanguageAsset(ENGLISH_LANGUAGE_CODE);
    if (!english) {
        KRTLogger::LogError(
            "Was not able to find the English Localization file for English! Localization is likely not initialized");
    } else if (argSetFallbackFlag) {
        // Set only when English was really found. If that is missing too, the caller gets null and
        // the flag stays as it was.
        state().englishFallbackWasLoaded = true;
    }
    return english;
}

std::string ToPercent(float argValue, int argDecimalDigits) {
    std::optional<Culture>& format = state().reusedPercentageNumberInfo;
    if (!format) {
        format = currentCulture();
        // Replaces the culture's own way of writing percent, so the sign follows the number with
        // no space between.
        format->percentPrefix = "";
        format->percentSuffix = "%";
    }
    return ToText(argValue, Format("P{0}", argDecimalDigits), *format);
}

}  // namespace KRTLocalization
