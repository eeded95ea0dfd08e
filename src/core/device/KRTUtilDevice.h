#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Prelude.h"
#include "platform/device/Device.h"

namespace platform {
class Preferences;
}

/// What the framework asks of the device.
namespace KRTUtil {

/// The app's version; "0" reads as "0.0.0".
std::string versionFull();
int AndroidGetVersionCode();
inline RuntimePlatform GetCompiledPlatform() {
    return Device::PLATFORM;
}

/// The API level, as decimal text.
std::string GetAndroidSDKVersion();
std::string GetAndroidOSVersionString();
std::string GetAndroidDeviceModel();
/// The brand and the device's name.
std::string GetAndroidDeviceType();
std::string GetEngineDeviceModel();
std::string GetCPUArchitecture();
/// In megabytes.
int GetDeviceRAMSize();
std::string GetGraphicsDeviceType();
std::string GetUserAgentString();
/// A text that is only good for comparing.
std::string GetAndroidWindowInsets();
bool IsAndroidSoftNavigationBar();
bool IsDontKeepActivitiesEnabled();
bool IsAndroidGoDevice();
bool IsRunningOnChromeOS();
bool IsInternetAvailable();

/// A desktop grants every permission but those in the setting "device.deniedPermissions".
bool HasAndroidPermission(std::string_view argPermission);
bool ShouldAskForAndroidPermission(std::string_view argPermission);

/// A desktop has no mobile network to ask, so the country is always the locale's.
std::string GetCountryCode(bool argUseLocaleOnly);
bool IsCountryInEU(bool argUseLocaleOnly, bool argDefaultReturn);

std::string GetAndroidFilesDir();
/// Where the save files go.
std::string GetPersistentDataPath();

Preferences& GetAndroidSharedPreferences(std::string_view argPreferencesName);
std::string GetAndroidSharedPreferencesStringSanitized(std::string_view argPreferencesName, std::string_view argKeyName,
                                                       std::string_view argDefaultValue);
void ClearAndroidSharedPreferences(std::string_view argPreferencesName);
void SetAndroidDefaultSharedPreferencesString(std::string_view argKeyName, std::string_view argKeyValue);
void ClearAndroidDefaultSharedPreferences();

std::string EncodeStringForAndroidJava(std::string_view argText);
/// Logs an error and gives none for a text that is not Base64.
std::optional<std::string> DecodeStringFromAndroidJava(std::string_view argText);

std::string GetLaunchUrl();
/// Android does not tell.
inline std::string GetLaunchSource() {
    return {};
}
/// The value of a query parameter, whatever the case of its name. It must end the URL or be followed by "&".
std::optional<std::string> GetUrlParamByName(std::string_view argParamName, std::string_view argUrl);

void OpenAppSettingsPage();
void OpenAppNotificationsPage();
void OpenAndroidDeveloperOptionsScreen();
void AndroidMoveTaskToBack();
/// Leaves the game as closing its window does: it saves, then ends at the end of the frame.
void QuitApplication();

/// A desktop has only the apps in the setting "device.installedApps".
bool ApplicationInstalled(std::string_view argGameIdentifier);
/// Each is whether the app, or its store page, opened.
[[nodiscard]] bool LaunchAndroidAppFromBundleId(std::string_view argBundleId);
std::string GetAppStoreLaunchUrlFormatString();
[[nodiscard]] bool LaunchAppStorePage(std::string_view argAppStoreID);
// Android has no store page inside the app.
inline void OpenStoreProductPage(int64_t, std::string_view) {}
inline bool IsStoreProductPageOpen() {
    return false;
}

/// Quits after that long.
void AndroidCreateProcessKiller(int argTimeInSeconds, bool argEnableLogging);
[[noreturn]] void DebugCrashApp();
void DebugKillApplication();

}  // namespace KRTUtil
