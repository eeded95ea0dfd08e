/*
 * Collects named facts about the device and app, hands them to the support SDK with each page it
 * opens, and spreads the unread message counts that come back. Facts are stored as getters, so
 * they are read when a page or mail is prepared and not when they are registered. Startup
 * registers the built-in facts and then creates the SDK, which stays empty without a full
 * configuration; the pages and the count requests check for that. Events from the SDK are moved to
 * the main thread before they reach the waiting callbacks and the event handler.
 */
#include "services/support/KRTCustomerServiceManager.h"

#include "core/app/KRTAppSessionInfo.h"
#include "core/app/KRTThreadManager.h"
#include "core/device/KRTUserDeviceInfo.h"
#include "core/device/KRTUtilDevice.h"
#include "core/logging/KRTLogger.h"
#include "core/screen/KRTScreen.h"
#include "platform/base/Parse.h"
#include "platform/base/Settings.h"
#include "platform/base/Strings.h"
#include "services/analytics/KRTAnalyticsEvents.h"
#include "services/notifications/KRTNotification.h"

REGISTER_COMPONENT(KRTCustomerServiceManager);

namespace {

constexpr double NEW_USER_DAYS = 7;
// Android's baseline density, at which one density-independent pixel is one pixel: a screen of 320
// dpi has the density 2.00.
constexpr float STANDARD_DPI = 160;

// Turns a throwing getter into an empty result, so that one fact that can't be read doesn't cost
// the caller all the others.
std::optional<Json> TryRead(const KRTMetaDataEntry& argEntry) {
    try {
        return argEntry.value();
    } catch (const std::exception& exception) {
        KRTLogger::LogException(exception);
        return {};
    }
}

}  // namespace

void KRTHelpshiftConfig::Fields(FieldVisitor& argField) {
    argField("apiKey", apiKey, Optional);
    argField("domainName", domainName, Optional);
    argField("appID", appID, Optional);
    argField("appIconName", appIconName);
}

void KRTCustomerServiceManager::Fields(FieldVisitor& argField) {
    argField("config", config, Optional);
}

void KRTCustomerServiceManager::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    RegisterFrameworkMetaData();
    InstallSdk();
}

void KRTCustomerServiceManager::RegisterFrameworkMetaData() {
    // The getters run again on each read, so values that change, such as the orientation or the
    // time, are current. The tags entry captures this manager and goes through the virtual
    // TagInformation, so a subclass can change the tags without registering them again.
    RegisterMetaData({
        {"Device Orientation", [] { return EnumName(Screen::orientation()); }},
        {"Screen Resolution", [] { return Format("{0} x {1}", Screen::width(), Screen::height()); }},
        {"CPU Architecture", &KRTUtil::GetCPUArchitecture},
        {"Screen DPI", [] { return ToText(KRTUtil::GetScreenDPI(), "N2"); }},
        {"Density", [] { return ToText(KRTUtil::GetScreenDPI() / STANDARD_DPI, "N2"); }},
        {"Screen Size (Inches)", [] { return ToText(KRTUtil::GetScreenDiagonal(), "N2"); }},
        {"System Language", [] { return EnumName(Device::systemLanguage()); }},
        {"System Time", [] { return ToText(KRTDateTime::Now()); }},
        {"Country Code", [] { return KRTUtil::GetCountryCode(false); }},
        {"Device Model", &KRTUtil::GetEngineDeviceModel},
        {"Brand", [] { return Device::facts().brand; }},
        {"Device", [] { return Device::facts().deviceName; }},
        {"Android Version", [] { return Device::facts().operatingSystem; }},
        {"Android SDK", &KRTUtil::GetAndroidSDKVersion},
        {"Don't Keep Activities", [] { return KRTUtil::IsDontKeepActivitiesEnabled() ? "Yes" : "No"; }},
        {"GAID", [] { return KRTUserDeviceInfo::adInfoReady() ? KRTUserDeviceInfo::deviceAdvertisingId() : ""; }},
        {"GID", &KRTUserDeviceInfo::GetAndroidID},
        {"Manufacturer", [] { return Device::facts().manufacturer; }},
        {"App Version Full", &KRTUtil::versionFull},
        {"App Identifier", &Application::identifier},
        {"Engine Version", &Application::engineVersion},
        {"Install Date", [] { return ToText(KRTAppSessionInfo::freshInstallDateTime()); }},
        {"Game Last Ran Date", [] { return ToText(KRTAppSessionInfo::gameLastRanDateTime()); }},
        {"Store", [] { return "Google"; }},
        {HELPSHIFT_TAGS_KEY, [this] { return Strings::Join(TagInformation(), ","); }},
    });
}

void KRTCustomerServiceManager::InstallSdk() {
    // All three values are needed. If one is missing the optional stays empty, ShowPage then
    // answers false and GetUnreadMessagesCount answers 0.
    if (config && config->apiKey && config->domainName && config->appID) {
        helpShiftSdk.emplace(config->appID->value(), config->domainName->value(),
                             Bind(this, &KRTCustomerServiceManager::HandleHelpshiftEvent));
    } else {
        KRTLogger::LogError("KRTCustomerServiceManager needs app id");
    }
}

std::vector<std::string> KRTCustomerServiceManager::TagInformation() const {
    std::vector<std::string> tags{"android"};
    // The limit is inclusive: an install exactly 7 days old still gets the tag, and one of 7.5
    // days does not.
    if ((KRTDateTime::Now() - KRTAppSessionInfo::freshInstallDateTime()).totalDays() <= NEW_USER_DAYS) {
        tags.emplace_back("new user");
    }
    return tags;
}

// Appends without looking for keys that are already there. Where a key occurs twice,
// GetCurrMetaData lets the later entry win.
void KRTCustomerServiceManager::RegisterMetaData(const std::vector<KRTMetaDataEntry>& argEntries) {
    metaData.insert(metaData.end(), argEntries.begin(), argEntries.end());
}

void KRTCustomerServiceManager::UpdateMetaData(const KRTMetaDataEntry& argEntry) {
    if (const auto existing = std::ranges::find(metaData, argEntry.key, &KRTMetaDataEntry::key);
        existing != metaData.end()) {
        // Compares what both getters give now, not the getters themselves. When the values are
        // equal the old entry stays, getter and position included; two that both fail to read
        // count as equal as well.
        if (TryRead(*existing) == TryRead(argEntry)) {
            return;
        }
        // The iterator is invalid after this, and the new entry is added at the end below, the
        // same path that an unknown key takes.
        metaData.erase(existing);
    }
    metaData.push_back(argEntry);
}

// Applied one by one in the order given, so for a key that occurs twice in the list the later
// entry is compared with the earlier one.
void KRTCustomerServiceManager::UpdateMetaData(const std::vector<KRTMetaDataEntry>& argEntries) {
    for (const KRTMetaDataEntry& entry : argEntries) {
        UpdateMetaData(entry);
    }
}

JsonObject KRTCustomerServiceManager::GetCurrMetaData() const {
    JsonObject values;
    for (const KRTMetaDataEntry& entry : metaData) {
        if (auto value = TryRead(entry)) {
            values[entry.key] = std::move(*value);
        }
    }
    return values;
}

JsonObject KRTCustomerServiceManager::GetHelpshiftConfigurationValues() {
    return {{"notificationIcon", KRTNotification::DefaultSmallIconName},
            {"notificationLargeIcon", "app_icon"},
            {"enableInAppNotification", true},
            {HELPSHIFT_ENABLE_CONTACT_US, HELPSHIFT_CONTACT_US_ALWAYS}};
}

// The facts go in as one nested object under their own key, apart from the SDK's settings beside
// them.
JsonObject KRTCustomerServiceManager::GetHelpshiftCustomMetaData() const {
    JsonObject values = GetHelpshiftConfigurationValues();
    values[HELPSHIFT_HSCUSTOMMETADATAKEY] = GetCurrMetaData();
    return values;
}

bool KRTCustomerServiceManager::HasSupportSite() {
    return !Settings::GetString("support.url").empty();
}

bool KRTCustomerServiceManager::HasSupportMail() {
    return !Settings::GetString("support.email").empty();
}

bool KRTCustomerServiceManager::ShowFaqs() {
    return ShowPage("faq");
}

bool KRTCustomerServiceManager::ShowFaqSection(const std::string& argSectionId) {
    return ShowPage("faq/section/" + Strings::UrlEscape(argSectionId));
}

bool KRTCustomerServiceManager::ShowFaqPage(const std::string& argPublishId) {
    return ShowPage("faq/" + Strings::UrlEscape(argPublishId));
}

bool KRTCustomerServiceManager::ContactUs() {
    return ShowPage("contact");
}

bool KRTCustomerServiceManager::ShowPage(const std::string& argPage) {
    // The test comes first, so without an SDK no getter is run and the answer is false.
    return helpShiftSdk && helpShiftSdk->Show(argPage, GetHelpshiftCustomMetaData());
}

bool KRTCustomerServiceManager::ComposeCustomerServiceEmail() {
    // This reorders the member list itself, not a copy. The sort has to be stable: entries with
    // equal keys keep their order, so the later one still wins in GetCurrMetaData.
    std::ranges::stable_sort(metaData, {}, &KRTMetaDataEntry::key);
    std::string body;
    for (const auto& [key, value] : GetCurrMetaData()) {
        body += Format("{0} : {1}\n", key, KRTParamToText(value));
    }
    // Subject and body are escaped because spaces, line breaks and ampersands in them would
    // otherwise break the mailto address.
    return Device::OpenUrl(Format("mailto:{0}?subject={1}&body={2}", Settings::GetString("support.email"),
                                  Strings::UrlEscape(Format("{0} Support", Application::productName())),
                                  Strings::UrlEscape(body)));
}

void KRTCustomerServiceManager::GetUnreadMessagesCount(Callback<void(int)> argCallback) {
    if (!helpShiftSdk) {
        argCallback(0);
        return;
    }
    // Queued before the request is sent, so that an answer that comes back at once finds the
    // callback waiting.
    onNotificationCountFetched.Add(std::move(argCallback));
    helpShiftSdk->RequestUnreadMessageCount();
}

void KRTCustomerServiceManager::IsCustomerServiceResponseWaiting(Callback<void(bool)> argCallback) {
    // The wrapper has no owner, so it holds the caller's callback as weakly as the waiting list would.
    GetUnreadMessagesCount([waiter = argCallback.Weak()](int argCount) { waiter(argCount > 0); });
}

void KRTCustomerServiceManager::HandleHelpshiftEvent(const std::string& argEventName, const JsonObject& argEventData) {
    // The work may run after this call has returned, so the lambda copies the name and the data
    // instead of keeping the references.
    KRTThreadManager::ExecuteOnMainThread(Bind(this, [=, this] {
        if (argEventName == SupportDesk::UNREAD_COUNT_EVENT) {
            HandleUnreadMessageCount(argEventData);
        } else if (argEventName == SupportDesk::SESSION_STARTED_EVENT && customerServiceEventHandler) {
            customerServiceEventHandler->HandleCustomerServiceSessionBegan();
        }
    }));
}

void KRTCustomerServiceManager::HandleUnreadMessageCount(const JsonObject& argEventData) {
    // Three cases: an event without data means 0, a readable count is taken as it is, and an
    // unreadable one leaves the optional empty.
    const auto count = argEventData.empty() ? 0 : ParseInt(KRTParamToText(Json(argEventData).Get("count")));
    // The waiting callers are answered in each case, with 0 for an unreadable count, so none is
    // left hanging.
    onNotificationCountFetched.Answer(count.value_or(0));
    // The handler hears only of a changed count above 0. The exchange comes before the test for
    // above 0, so a drop to 0 is remembered: the counts 2, 2, 0, 2 tell the handler at the first
    // and the last. An unreadable count leaves the remembered one alone.
    if (count && std::exchange(currentMessageCount, *count) != *count && *count > 0 && customerServiceEventHandler) {
        customerServiceEventHandler->HandleOnCustomerServiceResponseReceived(*count);
    }
}

void KRTCustomerServiceManager::didReceiveInAppNotificationCount(const std::string& argCount) {
    // Passes on any readable count, even 0 or a repeated one, and neither reads nor changes the
    // remembered count.
    if (const auto count = ParseInt(argCount); count && customerServiceEventHandler) {
        customerServiceEventHandler->HandleOnCustomerServiceResponseReceived(*count);
    }
}

// Unlike the path through HandleUnreadMessageCount, this reports each fetch to the handler,
// including 0 and counts that could not be read.
void KRTCustomerServiceManager::didReceiveUnreadMessagesCount(const std::string& argCount) {
    const int count = ParseInt(argCount).value_or(0);
    onNotificationCountFetched.Answer(count);
    if (customerServiceEventHandler) {
        customerServiceEventHandler->HandleOnUnreadMessageCountFetched(count);
    }
}
