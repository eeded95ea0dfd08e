/*
 * Answers questions about the device and the app, reads and clears stored preferences, and carries
 * out requests such as opening a system page or quitting. Most calls read one field of
 * Device::facts() or pass straight on to a platform service, and no state is kept here. Refused
 * permissions and installed apps come from comma-separated settings, both read through one helper.
 * An orderly exit goes through Scene::RequestQuit, directly or posted with a delay, while the
 * deliberate crash aborts.
 */
#include "core/device/KRTUtilDevice.h"

#include <cstdlib>

#include "core/app/KRTShellServices.h"
#include "core/logging/KRTLogger.h"
#include "platform/base/Crypto.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Regex.h"
#include "platform/base/Settings.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "platform/host/Screen.h"

namespace KRTUtil {
namespace {

// Wider than the EU itself: it also holds GB, NO, IS and LI and a number of overseas territories.
// The list is searched as text, and the commas keep the end of one code and the start of the next
// from reading as a third.
constexpr std::string_view EU_COUNTRIES =
    "AT,BE,BG,HR,CY,CZ,DK,EE,FI,FR,DE,GR,HU,IE,IT,LV,LT,LU,MT,NL,PL,PT,RO,SK,SI,ES,SE,GB,IC,GF,PF,GP,MF,MQ,RE,YT,NC,"
    "WF,PM,BL,FO,GL,AX,BQ,AW,SX,CW,IM,JE,GG,AI,BM,IO,VG,KY,FK,GI,MS,PN,SH,GS,TC,IS,LI,NO,AC,TA,SJ,BV";

// Splits the setting afresh on each call. Items are trimmed before they are compared, so "a, b"
// lists "b", but argItem is taken as it is. An empty argItem is never listed, whatever the split
// yields.
bool SettingLists(std::string_view argSetting, std::string_view argItem) {
    const std::vector<std::string> items = Strings::Split(Settings::GetString(argSetting), ',');
    return !argItem.empty() && std::ranges::count(items, argItem, Strings::Trim) != 0;
}

// Does nothing when no analytics service is found, so the debug calls work without one.
void LeaveBreadcrumb(const std::string& argMessage) {
    if (const auto analytics = KRTFindService<KRTIAnalyticsService>()) {
        analytics->LeaveCrashBreadcrumb(argMessage);
    }
}

}  // namespace

std::string versionFull() {
    const std::string version = Application::version();
    return version == "0" ? "0.0.0" : version;
}

int AndroidGetVersionCode() {
    return Application::versionCode();
}

std::string GetAndroidSDKVersion() {
    return std::to_string(Device::facts().apiLevel);
}

std::string GetAndroidOSVersionString() {
    return Device::facts().osVersion;
}

std::string GetAndroidDeviceModel() {
    return Device::facts().model;
}

std::string GetAndroidDeviceType() {
    return Format("{0} {1}", Device::facts().brand, Device::facts().deviceName);
}

std::string GetEngineDeviceModel() {
    return Device::facts().model;
}

std::string GetCPUArchitecture() {
    return Device::facts().processorType;
}

int GetDeviceRAMSize() {
    return Device::facts().memoryMegabytes;
}

std::string GetGraphicsDeviceType() {
    return Device::facts().graphicsDeviceType;
}

std::string GetUserAgentString() {
    return Device::facts().userAgent;
}

std::string GetAndroidWindowInsets() {
    const Vector4 insets = Screen::metrics().insets;
    return Format("{0} {1} {2} {3}", insets.x, insets.y, insets.z, insets.w);
}

bool IsAndroidSoftNavigationBar() {
    return Device::facts().hasSoftNavigationBar;
}

bool IsDontKeepActivitiesEnabled() {
    return Device::facts().discardsBackgroundActivities;
}

bool IsAndroidGoDevice() {
    return Device::facts().isLowMemoryEdition;
}

bool IsRunningOnChromeOS() {
    return Device::facts().isChromeOs;
}

bool IsInternetAvailable() {
    return Device::facts().isInternetReachable;
}

// An empty name counts as granted, because SettingLists never finds it.
bool HasAndroidPermission(std::string_view argPermission) {
    return !SettingLists("device.deniedPermissions", argPermission);
}

bool ShouldAskForAndroidPermission(std::string_view argPermission) {
    return !HasAndroidPermission(argPermission);
}

std::string GetCountryCode(bool) {
    return Device::countryCode();
}

// The part before a dash is looked up in capitals, so "gb-eng" is tested as "GB" and gives true,
// while "US" gives false. argDefaultReturn is the answer when the country code is empty.
// argUseLocaleOnly changes nothing, as GetCountryCode ignores it.
bool IsCountryInEU(bool argUseLocaleOnly, bool argDefaultReturn) {
    const std::string code = GetCountryCode(argUseLocaleOnly);
    return code.empty() ? argDefaultReturn
                        : Strings::Contains(EU_COUNTRIES, Strings::ToUpper(code.substr(0, code.find('-'))));
}

std::string GetAndroidFilesDir() {
    return Paths::persistentDataPath();
}

std::string GetPersistentDataPath() {
    return GetAndroidFilesDir();
}

Preferences& GetAndroidSharedPreferences(std::string_view argPreferencesName) {
    return Preferences::Shared(argPreferencesName);
}

std::string GetAndroidSharedPreferencesStringSanitized(std::string_view argPreferencesName, std::string_view argKeyName,
                                                       std::string_view argDefaultValue) {
    return Preferences::Shared(argPreferencesName).GetString(argKeyName, argDefaultValue);
}

void ClearAndroidSharedPreferences(std::string_view argPreferencesName) {
    Preferences::Shared(argPreferencesName).DeleteAll();
}

void SetAndroidDefaultSharedPreferencesString(std::string_view argKeyName, std::string_view argKeyValue) {
    Preferences::Shared().SetString(argKeyName, argKeyValue);
}

void ClearAndroidDefaultSharedPreferences() {
    Preferences::Shared().DeleteAll();
}

std::string EncodeStringForAndroidJava(std::string_view argText) {
    return Crypto::ToBase64(argText);
}

// A std::exception from the decoder ends here as an empty optional, so callers test the result
// instead of catching. The log line holds the whole input text.
std::optional<std::string> DecodeStringFromAndroidJava(std::string_view argText) {
    try {
        return Crypto::FromBase64(argText);
    } catch (const std::exception& failure) {
        KRTLogger::LogError("Exception while attempting to decode string: " + std::string(argText) + "\n" +
                            KRTLogger::Describe(failure));
        return std::nullopt;
    }
}

std::string GetLaunchUrl() {
    return Device::facts().launchUrl;
}

std::optional<std::string> GetUrlParamByName(std::string_view argParamName, std::string_view argUrl) {
    // The leading [?&] stops "id" from matching inside "uid=". For "?id=7&x=1" and the name "ID",
    // group 1 is "7". An empty value, as in "?id=&x=1", gives an empty string and not nullopt.
    const Regex pattern(Format(R"([?&]{0}=([^&#]*)(?:&|\/?$))", argParamName), Regex::Case::Ignore);
    const std::optional<Regex::Groups> match = pattern.Match(argUrl);
    return match ? std::optional(match->at(1)) : std::nullopt;
}

void OpenAppSettingsPage() {
    Device::OpenSystemPage(SystemPage::AppSettings);
}

void OpenAppNotificationsPage() {
    Device::OpenSystemPage(SystemPage::AppNotifications);
    OpenAppSettingsPage();
}

void OpenAndroidDeveloperOptionsScreen() {
    Device::OpenSystemPage(SystemPage::DeveloperOptions);
}

void AndroidMoveTaskToBack() {
    Device::MoveToBackground();
}

void QuitApplication() {
    Scene::RequestQuit();
}

bool ApplicationInstalled(std::string_view argGameIdentifier) {
    return SettingLists("device.installedApps", argGameIdentifier);
}

// The list is checked first, so an app missing from it is never handed to OpenUrl.
bool LaunchAndroidAppFromBundleId(std::string_view argBundleId) {
    return ApplicationInstalled(argBundleId) && Device::OpenUrl("android-app://" + std::string(argBundleId));
}

std::string GetAppStoreLaunchUrlFormatString() {
    return "market://details?id={0}";
}

bool LaunchAppStorePage(std::string_view argAppStoreID) {
    return Device::OpenUrl(Format(GetAppStoreLaunchUrlFormatString(), argAppStoreID));
}

void AndroidCreateProcessKiller(int argTimeInSeconds, bool argEnableLogging) {
    if (argEnableLogging) {
        Log::Info(Format("Quitting in {0} s", argTimeInSeconds));
    }
    // The quit is posted with the delay instead of being waited for here.
    Scene::Post(&Scene::RequestQuit, static_cast<float>(argTimeInSeconds));
}

void DebugCrashApp() {
    LeaveBreadcrumb("[Debug]: KRTUtil DebugCrashApp() called.");
    // abort ends the process without unwinding or running destructors, so the breadcrumb has to be
    // left before it.
    std::abort();
}

// Unlike DebugCrashApp this can return to its caller, since it requests a quit and does not abort.
void DebugKillApplication() {
    LeaveBreadcrumb("[Debug]: KRTUtil DebugKillApplication() called.");
    Scene::RequestQuit();
}

}  // namespace KRTUtil
