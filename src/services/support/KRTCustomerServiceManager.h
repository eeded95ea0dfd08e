#pragma once

#include "core/collections/KRTDynamicKeyValuePair.h"
#include "core/config/KRTPlatformSchemeStrings.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "platform/sdk/SupportDesk.h"
#include "services/KRTPendingCallbacks.h"

/// A named fact for customer support, read afresh each time it is sent.
using KRTMetaDataEntry = KRTDynamicKeyValuePair<std::string, Json>;

/// How to reach the support service.
class KRTHelpshiftConfig : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    std::shared_ptr<KRTPlatformSchemeStrings> apiKey;
    std::shared_ptr<KRTPlatformSchemeStrings> domainName;
    std::shared_ptr<KRTPlatformSchemeStrings> appID;
    std::string appIconName;
};

class KRTICustomerServiceEventHandler {
public:
    virtual ~KRTICustomerServiceEventHandler() = default;

    virtual void HandleOnCustomerServiceResponseReceived(int argCount) = 0;
    virtual void HandleOnUnreadMessageCountFetched(int argCount) = 0;
    virtual void HandleCustomerServiceSessionBegan() = 0;
};

/// Opens the support screens with facts about the device, the app and the player, and tracks unread replies.
class KRTCustomerServiceManager : public KRTSingletonManagerBehaviour<KRTCustomerServiceManager> {
public:
    static constexpr const char* HELPSHIFT_ENABLE_CONTACT_US = "enableContactUs";
    static constexpr const char* HELPSHIFT_CONTACT_US_ALWAYS = "ALWAYS";
    static constexpr const char* HELPSHIFT_CONTACT_US_AFTER_FAQ = "AFTER_VIEWING_FAQS";
    static constexpr const char* HELPSHIFT_CONTACT_US_AFTER_MARK_ANSWER_UNHELPFUL = "AFTER_MARKING_ANSWER_UNHELPFUL";
    static constexpr const char* HELPSHIFT_CONTACT_US_NEVER = "NEVER";
    static constexpr const char* HELPSHIFT_HSCUSTOMMETADATAKEY = "customMetadata";
    static constexpr const char* HELPSHIFT_TAGS_KEY = "tags";

    void RegisterMetaData(const std::vector<KRTMetaDataEntry>& argEntries);
    /// An entry whose value has changed moves to the end; a new one is appended.
    void UpdateMetaData(const KRTMetaDataEntry& argEntry);
    void UpdateMetaData(const std::vector<KRTMetaDataEntry>& argEntries);
    /// An entry whose getter throws is logged and left out.
    JsonObject GetCurrMetaData() const;
    virtual JsonObject GetHelpshiftCustomMetaData() const;
    virtual std::vector<std::string> TagInformation() const;

    /// Whether "support.url" and "support.email" are set; without them the pages and the mail go nowhere.
    static bool HasSupportSite();
    static bool HasSupportMail();

    /// Each is whether the page opened: false too without a site.
    [[nodiscard]] bool ShowFaqs();
    [[nodiscard]] bool ShowFaqSection(const std::string& argSectionId);
    [[nodiscard]] bool ShowFaqPage(const std::string& argPublishId);
    [[nodiscard]] bool ContactUs();
    /// False when no mail program took the message.
    [[nodiscard]] bool ComposeCustomerServiceEmail();

    /// Always answered, with 0 when there is no support service.
    void GetUnreadMessagesCount(Callback<void(int)> argCallback = {});
    void IsCustomerServiceResponseWaiting(Callback<void(bool)> argCallback);
    void SetEventHandler(Ref<KRTICustomerServiceEventHandler> argHandler) { customerServiceEventHandler = argHandler; }

    // What the SDK reports.
    virtual void HandleHelpshiftEvent(const std::string& argEventName, const JsonObject& argEventData);
    virtual void AuthenticationFailedForUser(const std::string& /*argReason*/) {}
    void didReceiveInAppNotificationCount(const std::string& argCount);
    void didReceiveUnreadMessagesCount(const std::string& argCount);

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;

private:
    static JsonObject GetHelpshiftConfigurationValues();
    void RegisterFrameworkMetaData();
    void InstallSdk();
    bool ShowPage(const std::string& argPage);
    void HandleUnreadMessageCount(const JsonObject& argEventData);

    std::shared_ptr<KRTHelpshiftConfig> config;

    std::optional<SupportDesk> helpShiftSdk;
    Ref<KRTICustomerServiceEventHandler> customerServiceEventHandler;
    std::vector<KRTMetaDataEntry> metaData;
    KRTPendingCallbacks<int> onNotificationCountFetched;
    int currentMessageCount = 0;
};
