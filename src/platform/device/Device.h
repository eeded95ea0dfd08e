#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/Signal.h"

namespace platform {

enum class RuntimePlatform { Android, IPhonePlayer, Desktop };

enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Swedish,
    Turkish,
};

enum class SystemPage { AppSettings, AppNotifications, DeveloperOptions };

/// What the device says about itself. The defaults describe this desktop as an Android phone.
struct DeviceFacts {
    int apiLevel = 34;
    std::string osVersion = "14";
    /// A description for people, with the real system's name.
    std::string operatingSystem;
    std::string model = "Desktop";
    std::string brand = "Linux";
    std::string deviceName = "desktop";
    std::string manufacturer = "Generic";
    std::string processorType;
    int memoryMegabytes = 0;
    std::string graphicsDeviceType = "OpenGLES3";
    std::string userAgent;
    bool isLowMemoryEdition = false;
    bool isChromeOs = false;
    bool hasSoftNavigationBar = false;
    /// The screen is a window that the player may give any shape, so that it turns as a tablet does.
    bool isFreeWindow = false;
    bool discardsBackgroundActivities = false;
    bool hasVibrator = false;
    bool isInternetReachable = true;
    /// As the environment has it ("de_DE.UTF-8") or as a tag ("pt-BR", "zh-Hant").
    std::string locale;
    /// The link that opened the game, or that last brought it to the front.
    std::string launchUrl;
    /// What came with that launch, such as the tapped notification's values.
    std::map<std::string, std::string, std::less<>> launchExtras;
    /// A desktop has no advertising id, which is how a phone with tracking switched off looks.
    std::string advertisingId;
    bool limitsAdTracking = true;
    bool isOnScreenKeyboardVisible = false;
    /// Hands a link to whatever shows it, and says whether it took the link. Empty for the desktop's own way.
    std::function<bool(const std::string&)> openLink;
};

/// The machine around the game. It stays as it is when the game restarts.
namespace Device {

inline constexpr RuntimePlatform PLATFORM = RuntimePlatform::Android;

/// The host and tests may change them.
DeviceFacts& facts();
/// Reads the facts from the machine again.
void ResetFacts();

SystemLanguage systemLanguage();
/// The locale's region in upper case ("DE"); empty when it names none.
std::string countryCode();
/// 16 random hex digits that last as long as the data directory. It says nothing about the machine.
std::string deviceId();

/// Hands a web or mail link to the desktop, never through a shell. Other kinds of link, and every link in a host
/// without a window, go no further than onLinkOpened. False when nothing took the link, such as on a desktop without
/// a program that opens addresses: the caller then tells the player.
[[nodiscard]] bool OpenUrl(const std::string& url);
/// A desktop has no such pages, so this goes no further than onSystemPageOpened.
void OpenSystemPage(SystemPage page);
/// One pulse, at an amplitude of 1 to 255 or -1 for the default. Does nothing without a vibrator.
void Vibrate(int milliseconds, int amplitude = -1);
/// Minimises the window.
void MoveToBackground();

// What the game asked of the device. Listeners outlast a restart, so bind them to an Object.
Signal<const std::string&>& onLinkOpened();
Signal<SystemPage>& onSystemPageOpened();
/// Milliseconds and amplitude.
Signal<int, int>& onVibrated();
Signal<>& onMovedToBackground();

}  // namespace Device

/// What the build says about itself, from the "app" settings.
namespace Application {

std::string productName();
/// The package name.
std::string identifier();
std::string version();
int versionCode();
/// The version of the platform layer's window library.
std::string engineVersion();

}  // namespace Application
}  // namespace platform
