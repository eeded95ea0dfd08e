/*
 * Answers questions about the machine and the build, and passes on what the game asks of the
 * device as signals. The facts are read at first use into one record that callers may change.
 * Language and country are worked out from its locale at each call, so a changed locale counts at
 * once. The record and the signals are never destroyed, so they can still be used while the
 * program shuts down.
 */
#include "platform/device/Device.h"

#include <sys/utsname.h>
#include <unicode/locid.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/base/Crypto.h"
#include "platform/base/Random.h"
#include "platform/base/Range.h"
#include "platform/base/Settings.h"
#include "platform/device/Preferences.h"

namespace platform {
namespace {

// Matched by the language code alone. Chinese is absent because it also needs the script or the
// region, which ChineseVariant looks at.
constexpr std::pair<std::string_view, SystemLanguage> LANGUAGES[] = {
    {"ar", SystemLanguage::Arabic},   {"de", SystemLanguage::German},     {"en", SystemLanguage::English},
    {"es", SystemLanguage::Spanish},  {"fr", SystemLanguage::French},     {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},     {"nl", SystemLanguage::Dutch},
    {"pl", SystemLanguage::Polish},   {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
    {"sv", SystemLanguage::Swedish},  {"tr", SystemLanguage::Turkish},
};

std::string EnvironmentLocale() {
    // The first variable that is set and not empty decides, in the order that POSIX gives them.
    // With LC_ALL as "C.UTF-8" the result is "en_US", whatever LANG says.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            // These mean that nobody chose a language.
            const std::string_view name = value;
            return name == "C" || name.starts_with("C.") || name == "POSIX" ? "en_US" : value;
        }
    }
    return "en_US";
}

DeviceFacts ReadFacts() {
    DeviceFacts facts;
    utsname system{};
    uname(&system);
    facts.operatingSystem = std::string(system.sysname) + " " + system.release;
    facts.processorType = system.machine;
    // Widened to 64 bits before multiplying, as the bytes would overflow an int. The shift applies
    // to the product: 2097152 pages of 4096 bytes give 8192 megabytes.
    facts.memoryMegabytes = int(int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE) >> 20);
    // Takes the name and version from the settings as they are at this moment; later changes there
    // reach the user agent only through ResetFacts.
    facts.userAgent = Application::productName() + "/" + Application::version() + " (" + system.sysname + ")";
    facts.locale = EnvironmentLocale();
    return facts;
}

icu::Locale CurrentLocale() {
    const std::string& name = Device::facts().locale;
    // ICU gets the name without encoding or modifier: "de_DE.UTF-8" becomes "de_DE". A name with
    // neither is kept whole, as find_first_of then returns npos.
    return icu::Locale(name.substr(0, name.find_first_of(".@")).c_str());
}

SystemLanguage ChineseVariant(icu::Locale locale) {
    // Must be asked before the likely subtags are added, since they would give a bare "zh" a
    // script too. With a region they settle the script: "zh_TW" becomes Hant and so traditional,
    // "zh_CN" becomes Hans and so simplified.
    if (!*locale.getScript() && !*locale.getCountry()) {
        return SystemLanguage::Chinese;
    }
    UErrorCode status = U_ZERO_ERROR;
    locale.addLikelySubtags(status);
    return std::string_view(locale.getScript()) == "Hant" ? SystemLanguage::ChineseTraditional
                                                          : SystemLanguage::ChineseSimplified;
}

struct Requests {
    Signal<const std::string&> linkOpened;
    Signal<SystemPage> systemPageOpened;
    Signal<int, int> vibrated;
    Signal<> movedToBackground;
};

Requests& requests() {
    static auto* signals = new Requests;
    return *signals;
}

}  // namespace

namespace Device {

DeviceFacts& facts() {
    static auto* current = new DeviceFacts(ReadFacts());
    return *current;
}

void ResetFacts() {
    // Assigns into the same record, so references to it stay good. Whatever a host or a test had
    // set, openLink and hasVibrator included, goes back to its default.
    facts() = ReadFacts();
}

SystemLanguage systemLanguage() {
    const icu::Locale locale = CurrentLocale();
    const std::string_view code = locale.getLanguage();
    if (code == "zh") {
        return ChineseVariant(locale);
    }
    const auto* found = std::ranges::find(LANGUAGES, code, &std::pair<std::string_view, SystemLanguage>::first);
    return found == std::end(LANGUAGES) ? SystemLanguage::Unknown : found->second;
}

std::string countryCode() {
    return CurrentLocale().getCountry();
}

std::string deviceId() {
    Preferences& store = Preferences::Shared("device");
    if (!store.HasKey("id")) {
        // Made on the first call and stored, so later calls read the same id. MD5 gives 32 hex
        // digits, of which the first half is kept.
        store.SetString("id", Crypto::ToHex(Crypto::Md5(NewGuid())).substr(0, 16));
    }
    return store.GetString("id");
}

void OpenSystemPage(SystemPage page) {
    onSystemPageOpened().Trigger(page);
}

void Vibrate(int milliseconds, int amplitude) {
    // The fact is false by default, so onVibrated stays silent until a host or a test sets it.
    if (facts().hasVibrator) {
        onVibrated().Trigger(milliseconds, amplitude);
    }
}

void MoveToBackground() {
    // Only tells the listeners; the window changes if one of them sees to it.
    onMovedToBackground().Trigger();
}

Signal<const std::string&>& onLinkOpened() {
    return requests().linkOpened;
}

Signal<SystemPage>& onSystemPageOpened() {
    return requests().systemPageOpened;
}

Signal<int, int>& onVibrated() {
    return requests().vibrated;
}

Signal<>& onMovedToBackground() {
    return requests().movedToBackground;
}

}  // namespace Device

namespace Application {

std::string productName() {
    return Settings::GetString("app.name");
}

std::string identifier() {
    return Settings::GetString("app.identifier");
}

std::string version() {
    return Settings::GetString("app.version", "0");
}

int versionCode() {
    return Settings::GetInt("app.versionCode", 0, 0, Ranges::MOST_COUNT);
}

}  // namespace Application
}  // namespace platform
