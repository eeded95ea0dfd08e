#include "platform/base/Strings.h"
#include "platform/text/InputField.h"
#include "platform/text/Text.h"
#include "services/KRTILoadingIndicatorService.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/WBNUserDataRightsManager.h"
#include "services/datarights/consent/WBNUserDataRightsConsentHandler.h"
#include "support/ServicesTest.h"

namespace {

using Designation = KRTUserDataRightsFlagHandler::UserDataRightsDesignation;

KRTUserDataRightsFlagHandler& Flags() {
    return *KRTUserDataRightsFlagHandler::instance();
}

class ConsentTest : public ServicesTest {
protected:
    void Ask(Designation argDesignation) {
        StartUI();
        Flags().currentUserDataRightsDesignation = argDesignation;
        ASSERT_TRUE(WBNUserDataRightsConsentHandler::ShouldShowUserDataRightsConsent());
        Spawn("use: services/consent_handler")->GetComponent<WBNUserDataRightsConsentHandler>()->Init("Lumara", [this] {
            ++approvals;
        });
        RunFrames(2);
    }

    static void TapLink(std::string_view argPath, const std::string& argId) {
        const auto text = Scene::Find(argPath)->GetComponent<Text>();
        for (Vector2 point(0); point.y < Screen::height(); point.y += 12) {
            for (point.x = 0; point.x < Screen::width(); point.x += 40) {
                if (text->FindLinkAt(point) == argId) {
                    return TapAt(point);
                }
            }
        }
        FAIL() << "No link " << argId;
    }

    static std::string PrivacyString() { return Preferences::Shared().GetString("IABUSPrivacy_String"); }

    int approvals = 0;
};

TEST_F(ConsentTest, DecliningOnlyLeadsBackAndNothingIsRecordedMeanwhile) {
    Settings::Override("links.website", "https://studio.invalid");
    Ask(Designation::GDPR);
    TapLink("GDPRConsent(Clone)/LegalText", "PP");
    EXPECT_THAT(openedLinks, ElementsAre("https://studio.invalid/privacy"));
    Tap("Decline");
    EXPECT_FALSE(EventSystem::FindTapPoint(*Scene::Find("Accept")));
    Tap("GoBack");
    EXPECT_EQ(approvals, 0);
    EXPECT_FALSE(Files::DirectoryExists(data.Path("telemetry")));

    Tap("Accept");
    EXPECT_EQ(approvals, 1);
    EXPECT_TRUE(Flags().didDenyConsentOnInitialPopup);
    EXPECT_FALSE(WBNUserDataRightsConsentHandler::ShouldShowUserDataRightsConsent());
    EXPECT_EQ(PrivacyString(), "1---");
}

TEST_F(ConsentTest, TheCaliforniaNoticeOptsInAndItsLinkOptsOut) {
    for (const bool optOut : {false, true}) {
        Ask(Designation::CCPA);
        TapLink("CCPAConsent(Clone)/LegalText", "CCPA");
        if (!optOut) {
            Tap("GoBack");
        }
        Tap(optOut ? "CCPAOptOut(Clone)/Accept" : "CCPAConsent(Clone)/Accept");
        EXPECT_EQ(Flags().CCPA_HasUserOptedOut(), optOut);
        EXPECT_EQ(PrivacyString(), optOut ? "1YYN" : "1YNN");
        EXPECT_FALSE(IsShowing("CCPAConsent(Clone)") || IsShowing("CCPAOptOut(Clone)"));
        Scene::Reset();
        Preferences::Main().DeleteAll();
    }
    EXPECT_EQ(approvals, 2);
}

TEST_F(ConsentTest, AnOlderConsentIsCarriedOverOnceUnlessItWasRevoked) {
    for (const int revoked : {0, 1}) {
        Preferences::Main().DeleteAll();
        Preferences::Main().SetInt("UserDataRightsConsentEverAccepted", 1);
        Preferences::Main().SetInt("UserDataRightsConsentRevoked", revoked);
        Flags().PerformGDPRConsentLogicMigration();
        EXPECT_EQ(Flags().GDPR_HasUserConsented(), !revoked);
    }
    Flags().GDPR_UserConsentApproved();
    Flags().PerformGDPRConsentLogicMigration();
    EXPECT_TRUE(Flags().GDPR_HasUserConsented());
}

/// Notes its message boxes instead of drawing them.
class NotingUIManager : public BareUIManager, public KRTILoadingIndicatorService {
public:
    void ShowMessageBox(const KRTMessageBoxConfig& argConfig) override { box = argConfig; }
    unsigned ShowLoadingIndicator(Action, float, bool) override { return ++loadingOperations; }
    void DismissLoadingIndicator(unsigned) override { --loadingOperations; }

    KRTMessageBoxConfig box;
    unsigned loadingOperations = 0;
};
REGISTER_COMPONENT(NotingUIManager);

class DataRightsTest : public ServicesTest {
protected:
    void Launch(Designation argDesignation = Designation::GDPR) {
        Settings::Override("appIdentity.baseUrl", SITE);
        Settings::Override("dataRights.baseUrl", SITE);
        Settings::Override("dataRights.resultsPage", SITE + "/results/{0}");
        Http::SetResponder([this](const HttpRequest& argRequest) {
            const std::string target = Strings::Replace(argRequest.url, SITE, "");
            const std::string path = target.substr(0, target.find('?'));
            if (argRequest.FindHeader("ApplicationToken")) {
                requests.push_back(Strings::Trim(target + " " + argRequest.body));
            }
            return answers.try_emplace(path, HttpResponse{.status = 200}).first->second;
        });
        Flags().currentUserDataRightsDesignation = argDesignation;
        Flags().UserConsentApproved();
        uiManagerClass = "NotingUIManager";
        StartServices();
        screen = ui.As<NotingUIManager>();
        rights = WBNUserDataRightsManager::wbnInstance();
        rights->RegisterUserDataIdentifierProvider([](KRTTextParams& argIds) { argIds["GID"] = "7"; });
    }

    void Confirm(const std::string& argWord, std::string_view argButton) {
        RunSeconds(1);
        const auto input = Scene::Find("Input")->GetComponent<InputField>();
        input->setText(argWord.substr(1));
        EXPECT_FALSE(Scene::Find(argButton)->GetComponent<Selectable>()->interactable());
        input->setText(argWord);
        Tap(argButton);
        RunSeconds(1);
    }

    void Erase(void (WBNUserDataRightsManager::*argFlow)(), const std::string& argWord) {
        std::invoke(argFlow, *rights);
        RunSeconds(1);
        std::exchange(screen->box, {}).button2Action();
        Confirm(argWord, "ConfirmDelete");
    }

    bool EndedInErrorBox() {
        return std::exchange(screen->box, {}).headerText == "Request Failed" && screen->loadingOperations == 0;
    }
    static std::string TextOf(std::string_view argPath) { return Scene::Find(argPath)->GetComponent<Text>()->text(); }

    const std::string SITE = "https://rights.invalid";
    const std::string BODY = R"( {"identifiers":[{"value":"7","type":"GID"}]})";
    std::map<std::string, HttpResponse> answers{
        {"/token", {.status = 200, .body = R"({"token": "T", "expiresAt": "2030-01-01T00:00:00Z"})"}}};
    std::vector<std::string> requests;
    Ref<NotingUIManager> screen;
    Ref<WBNUserDataRightsManager> rights;
};

TEST_F(DataRightsTest, ConsentIsSentUntilItIsAcknowledged) {
    Launch();
    int acknowledgements = 0;
    rights->onConsentAcknowledged += [&](bool) { ++acknowledgements; };
    for (const int status : {500, 200, 200}) {
        answers["/consent"] = {.status = status};
        rights->Initialize({});
        RunFrames(4);
    }
    EXPECT_THAT(requests, ElementsAre("/consent?c=US&r=GDPR" + BODY, "/consent?c=US&r=GDPR" + BODY));
    EXPECT_EQ(acknowledgements, 1);
}

TEST_F(DataRightsTest, AnExportIsRequestedOnceAndThenOnlyLookedUp) {
    Launch();
    answers["/portability"] = {.status = 200, .body = R"({"claimCode": "a/b"})"};
    answers["/portability/a%2Fb"] = {.status = 200, .body = R"({"requestStatus": "In Progress"})"};
    rights->BeginPortabilityRequestFlow();
    Confirm("copy", "ConfirmCopy");
    EXPECT_EQ(TextOf("ClaimCode"), "a/b");
    Tap("Download");
    EXPECT_THAT(openedLinks, ElementsAre(SITE + "/results/a%2Fb"));
    Tap("Done");
    RunSeconds(1);

    Clock::MoveCalendar(TimeSpan::FromDays(200));
    rights->BeginPortabilityRequestFlow();
    RunSeconds(1);
    EXPECT_EQ(TextOf("Status"), "In progress");
    EXPECT_EQ(screen->loadingOperations, 0);
    Clock::MoveCalendar(TimeSpan::FromDays(166));
    EXPECT_FALSE(rights->HasValidPortabilityRequest());
}

TEST_F(DataRightsTest, ABadAnswerEndsInTheErrorBoxAndKeepsTheClaimCode) {
    saved.SetString("PortabilityRequestClaimCode", "old");
    Launch();
    for (const HttpResponse& answer :
         {HttpResponse{.error = "Timed out"}, HttpResponse{.status = 500},
          HttpResponse{.status = 200, .body = "<html>"}, HttpResponse{.status = 200, .body = "{}"}}) {
        answers["/portability"] = answer;
        rights->BeginPortabilityRequestFlow();
        Confirm("COPY", "ConfirmCopy");
        EXPECT_TRUE(EndedInErrorBox()) << answer.body;
        EXPECT_FALSE(ui->IsViewDisplayed());
        EXPECT_EQ(rights->GetPortabilityRequestCode(), "old");
    }
    Device::facts().isInternetReachable = false;
    rights->BeginDeleteMyDataFlow();
    EXPECT_TRUE(EndedInErrorBox());
}

TEST_F(DataRightsTest, DataIsWipedOnlyOnceTheServiceAgrees) {
    Launch();
    answers["/revoke"] = {.status = 500};
    Erase(&WBNUserDataRightsManager::BeginDeleteMyDataFlow, "delete");
    EXPECT_TRUE(EndedInErrorBox());
    EXPECT_TRUE(Flags().HasUserConsented());

    answers["/revoke"] = {.status = 200};
    Erase(&WBNUserDataRightsManager::BeginRevocationRequestFlow, "revoke");
    EXPECT_FALSE(Flags().HasUserConsented());
    EXPECT_TRUE(ui->OnAndroidBackButtonPressed());
    RunSeconds(1);
    EXPECT_TRUE(IsShowing("DataRightsRevoked(Clone)"));
}

TEST_F(DataRightsTest, TheCaliforniaSwitchIsSentOnlyWhenItChanged) {
    Launch(Designation::CCPA);
    for (const int taps : {2, 1}) {
        rights->ShowCaliforniaRightsPopup();
        RunSeconds(1);
        for (int i = 0; i < taps; ++i) {
            Tap("OptOut");
        }
        Tap("Done");
        RunSeconds(1);
    }
    EXPECT_THAT(requests, ElementsAre("/consent?c=US&r=CCPA&optOut=false" + BODY));
    EXPECT_EQ(screen->box.headerText, "California Rights");
}

}  // namespace
