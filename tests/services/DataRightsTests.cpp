/*
 * Checks what the player agrees to and how those choices are carried out. ConsentTest brings up
 * the popups of one regime, taps through them and compares the stored flags with the privacy
 * string. DataRightsTest starts the services against a local HTTP server and follows a request
 * from its flow through the typed confirmation and the server's answer to the box or popup that
 * ends it. Both set the regime in the flag handler before the code under test runs, since popups,
 * flags and requests depend on it. Settings, device facts and server answers are changed within a
 * test to bring out failures.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "core/storage/KRTPlayerPrefs.h"
#include "metaui/help/WBNTextPageController.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "platform/canvas/Image.h"
#include "platform/device/Device.h"
#include "platform/text/InputField.h"
#include "platform/text/Text.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/WBNUserDataRightsManager.h"
#include "services/datarights/consent/WBNUserDataRightsConsentHandler.h"
#include "support/LoopbackServer.h"
#include "support/ServicesTest.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocString.h"

namespace {

using Designation = KRTUserDataRightsFlagHandler::UserDataRightsDesignation;

KRTUserDataRightsFlagHandler& Flags() {
    return *KRTUserDataRightsFlagHandler::instance();
}

class ConsentTest : public ServicesTest {
protected:
    // Puts the player in front of the consent popup of the given regime. Consent must still be
    // open for that regime, so a test that calls this again has to clear the answer it gave.
    // Approvals add up over repeated calls.
    void Ask(Designation argDesignation, const Screen::Metrics& argScreen = PHONE) {
        // The popups follow the main camera's shape.
        Spawn("components: {Camera: {isMain: true}}");
        StartUI(argScreen);
        Flags().currentUserDataRightsDesignation = argDesignation;
        ASSERT_TRUE(WBNUserDataRightsConsentHandler::ShouldShowUserDataRightsConsent());
        Spawn("use: services/consent_handler")->GetComponent<WBNUserDataRightsConsentHandler>()->Init("Lumara", [this] {
            ++approvals;
        });
        RunFrames(2);
    }

    // Finds a link by probing the screen on a grid, 12 apart down and 40 across, and taps the
    // first point where the text reports the wanted id. A link smaller than a grid cell can fall
    // between the points, and then the test fails.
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

    // Read from the Shared preferences, while the consent flags lie in Main. The third character
    // is the opt-out of the sale: "1YYN" is out, "1YNN" is in, and "1---" means that the
    // Californian rules do not apply.
    static std::string PrivacyString() { return Preferences::Shared().GetString("IABUSPrivacy_String"); }

    int approvals = 0;
};

TEST_F(ConsentTest, DecliningOnlyLeadsBackAndNothingIsRecordedMeanwhile) {
    Settings::Override("links.website", "https://studio.invalid");
    Ask(Designation::GDPR);
    TapLink("GDPRConsent(Clone)/LegalText", "PP");
    EXPECT_THAT(openedLinks, ElementsAre("https://studio.invalid/privacy"));
    Tap("Decline");
    // The button still exists while the refusal is shown, but no point of it can be tapped, so the
    // player has to go back before accepting.
    EXPECT_FALSE(EventSystem::FindTapPoint(*Scene::Find("Accept")));
    Tap("GoBack");
    EXPECT_EQ(approvals, 0);
    // Neither the link, the refusal nor the way back may write telemetry before there is consent.
    EXPECT_FALSE(Files::DirectoryExists(data.Path("telemetry")));

    Tap("Accept");
    EXPECT_EQ(approvals, 1);
    EXPECT_TRUE(Flags().didDenyConsentOnInitialPopup);
    EXPECT_FALSE(WBNUserDataRightsConsentHandler::ShouldShowUserDataRightsConsent());
    EXPECT_EQ(PrivacyString(), "1---");
}

TEST_F(ConsentTest, APageTheComputerCannotOpenGivesWayToTheCopyThatComesWithTheGame) {
    Settings::Override("links.website", "https://studio.invalid");
    // Replaces the link opener with one that fails. The address still lands in openedLinks, so
    // that list shows attempts and not pages that opened.
    Device::facts().openLink = [](const std::string&) { return false; };
    Ask(Designation::GDPR);
    TapLink("GDPRConsent(Clone)/LegalText", "PP");
    RunFrames(2);
    EXPECT_THAT(openedLinks, ElementsAre("https://studio.invalid/privacy"));

    const auto page = Scene::FindComponent<WBNTextPageController>();
    ASSERT_TRUE(page);
    std::vector<std::string> texts;
    for (const auto& text : page->GetComponentsInChildren<Text>()) {
        texts.push_back(text->text());
    }
    // A missing text gets the position one past the end. The two checks together therefore prove
    // that both texts are there, the explanation ahead of the policy.
    const auto position = [&](LocKey argKey) {
        return std::ranges::find(texts, LocStringExtentions::Get(argKey)) - texts.begin();
    };
    EXPECT_LT(position(LocKey::LEGAL_LINK_NOT_OPENED_BODY), position(LocKey::PRIVACY_KEPT_BODY));
    EXPECT_LT(position(LocKey::PRIVACY_KEPT_BODY), std::ssize(texts));
}

TEST_F(ConsentTest, TheCaliforniaNoticeOptsInAndItsLinkOptsOut) {
    for (const bool optOut : {false, true}) {
        Ask(Designation::CCPA);
        TapLink("CCPAConsent(Clone)/LegalText", "CCPA");
        if (!optOut) {
            Tap("GoBack");
        }
        // The link leads to the opt-out popup in both rounds. Going back and accepting the notice
        // leaves the player opted in, accepting in the second popup opts out, and both count as an
        // approval.
        Tap(optOut ? "CCPAOptOut(Clone)/Accept" : "CCPAConsent(Clone)/Accept");
        EXPECT_EQ(Flags().CCPA_HasUserOptedOut(), optOut);
        EXPECT_EQ(PrivacyString(), optOut ? "1YYN" : "1YNN");
        EXPECT_FALSE(IsShowing("CCPAConsent(Clone)") || IsShowing("CCPAOptOut(Clone)"));
        Scene::Reset();
        // Removes the answer just given; otherwise the next Ask would find nothing left to ask.
        Preferences::Main().DeleteAll();
    }
    EXPECT_EQ(approvals, 2);
}

// The European consent and its refusal keep their legal wording in English whatever the language, under buttons in the
// player's language; the Californian notice speaks the player's language throughout.
TEST_F(ConsentTest, OnlyTheEuropeanLegalWordingStaysEnglish) {
    using namespace LocStringExtentions;
    KRTLocalization::SetLanguage("DE");
    const auto shown = [](std::string_view argPath) { return Scene::Find(argPath)->GetComponent<Text>()->text(); };

    Ask(Designation::GDPR);
    EXPECT_EQ(shown("GDPRConsent(Clone)/Title"), GetEnglish(LocKey::WBN_GDPR_CONSENT_TITLE));
    // The body has a place for the game's name, filled with the one that Ask passed to Init.
    EXPECT_EQ(shown("GDPRConsent(Clone)/LegalText"), Format(GetEnglish(LocKey::WBN_GDPR_CONSENT_BODY), "Lumara"));
    EXPECT_EQ(shown("GDPRConsent(Clone)/Accept/Label"), "Annehmen");
    Tap("Decline");
    EXPECT_EQ(shown("ConsentRevoked(Clone)/Title"), GetEnglish(LocKey::WBN_GDPR_CONSENT_TITLE));
    EXPECT_EQ(shown("ConsentRevoked(Clone)/LegalText"), GetEnglish(LocKey::WBN_GDPR_CONSENT_REVOKED_BODY));
    EXPECT_EQ(shown("ConsentRevoked(Clone)/GoBack/Label"), "Zurück");

    Scene::Reset();
    Ask(Designation::CCPA);
    EXPECT_TRUE(shown("CCPAConsent(Clone)/LegalText").starts_with("Willkommen bei Lumara!"));
    EXPECT_EQ(shown("CCPAConsent(Clone)/Accept/Label"), "Annehmen");
}

TEST_F(ConsentTest, APhoneShowsTheLayoutOfItsOrientationAndATabletItsOnlyOne) {
    const Screen::Metrics phoneOnItsSide{PHONE.height, PHONE.width, PHONE.dpi};
    Ask(Designation::CCPA, phoneOnItsSide);
    // Goes through all four variants, so a list with one name also proves that the other three are
    // hidden.
    const auto showing = [] {
        std::vector<std::string> names;
        for (const auto* name :
             {"CCPAConsent(Clone)", "CCPAConsentLandscape(Clone)", "CCPAOptOut(Clone)", "CCPAOptOutLandscape(Clone)"}) {
            if (IsShowing(name)) {
                names.emplace_back(name);
            }
        }
        return names;
    };
    const auto turn = [](const Screen::Metrics& argScreen) {
        Screen::setMetrics(argScreen);
        RunFrames(2);
    };
    EXPECT_THAT(showing(), ElementsAre("CCPAConsentLandscape(Clone)"));
    turn(PHONE);
    EXPECT_THAT(showing(), ElementsAre("CCPAConsent(Clone)"));
    TapLink("CCPAConsent(Clone)/LegalText", "CCPA");
    // Turning the phone while the opt-out is open has to swap its layout, not lead back to the
    // first popup.
    turn(phoneOnItsSide);
    EXPECT_THAT(showing(), ElementsAre("CCPAOptOutLandscape(Clone)"));
    Tap("CCPAOptOutLandscape(Clone)/GoBack");
    EXPECT_THAT(showing(), ElementsAre("CCPAConsentLandscape(Clone)"));
    EXPECT_TRUE(Scene::Find("CCPAConsentLandscape(Clone)/Background")->GetComponent<RawImage>()->texture());
    EXPECT_FALSE(IsShowing("CCPAConsentLandscape(Clone)/TermsOfService"));

    Scene::Reset();
    Ask(Designation::GDPR, TABLET_LANDSCAPE);
    // The tablet started in landscape and still uses the plain layout; the landscape variant does
    // not even exist in the scene.
    turn(TABLET_PORTRAIT);
    EXPECT_TRUE(IsShowing("GDPRConsent(Clone)"));
    EXPECT_FALSE(Scene::Find("GDPRConsentLandscape(Clone)"));
    Tap("Decline");
    turn(TABLET_LANDSCAPE);
    EXPECT_TRUE(IsShowing("ConsentRevoked(Clone)"));
    Tap("GoBack");
    Tap("Accept");
    // The Californian popup was dropped without an answer, so this is the test's single approval.
    EXPECT_EQ(approvals, 1);
}

TEST_F(ConsentTest, AnOlderConsentIsCarriedOverOnceUnlessItWasRevoked) {
    for (const int revoked : {0, 1}) {
        Preferences::Main().DeleteAll();
        Preferences::Main().SetInt("UserDataRightsConsentEverAccepted", 1);
        Preferences::Main().SetInt("UserDataRightsConsentRevoked", revoked);
        Flags().PerformGDPRConsentLogicMigration();
        EXPECT_EQ(Flags().GDPR_HasUserConsented(), !revoked);
    }
    // The loop leaves the old revoked flag at 1. An answer given since then has to win, so a
    // further migration must not undo it.
    Flags().GDPR_UserConsentApproved();
    Flags().PerformGDPRConsentLogicMigration();
    EXPECT_TRUE(Flags().GDPR_HasUserConsented());
}

TEST_F(ConsentTest, OnlyTheRegimesOwnKeysCountAndOnlyWhenTheyHoldOne) {
    struct Case {
        Designation designation;
        int gdprConsent;
        int ccpaConsent;
        // No value means that the key is not written at all, which reads differently from a stored
        // 0.
        std::optional<int> optOut;
        bool consented;
        bool optedOut;
        const char* privacy;
    };
    // The first row holds 2 for the European consent, which is not 1 and so no consent, and its
    // Californian keys count for nothing. In the third the missing opt-out reads as opted out. In
    // the fourth the European 1 does not make up for the Californian 0.
    const Case CASES[] = {
        {Designation::GDPR, 2, 1, 1, false, false, "1---"},
        {Designation::None, 0, 1, {}, true, false, "1---"},
        {Designation::CCPA, 1, 1, {}, true, true, "1YYN"},
        {Designation::CCPA, 1, 0, 0, false, false, "1YNN"},
        // No game writes these: an opt-out that is not a plain 0 stays an opt-out.
        {Designation::CCPA, 1, 1, 2, true, true, "1YYN"},
        {Designation::CCPA, 1, 1, -1, true, true, "1YYN"},
    };
    for (const Case& test : CASES) {
        Preferences::Main().DeleteAll();
        Preferences::Main().SetInt("UserDataRightsConsentAccepted", test.gdprConsent);
        Preferences::Main().SetInt("CCPA_UserDataRightsConsentAccepted", test.ccpaConsent);
        if (test.optOut) {
            Preferences::Main().SetInt("CCPA_UserDataRightsOptOut", *test.optOut);
        }
        Flags().currentUserDataRightsDesignation = test.designation;
        Flags().SetIABUSPrivacyString(true);
        const std::string name = EnumName(test.designation);
        EXPECT_EQ(Flags().HasUserConsented(), test.consented) << name;
        EXPECT_EQ(Flags().CCPA_HasUserOptedOut(), test.optedOut) << name;
        EXPECT_EQ(PrivacyString(), test.privacy) << name;
    }
}

// A player who opted out of the sale of data, in German, keeps both when their preferences are made too large, replaced
// by junk or by a FIFO: the next start reads back the newest good copy, and the save loses nothing. What cannot be
// found again reads as the private side until the player answers, in the system's language as on a first start.
TEST_F(ConsentTest, ChoicesOutlastDamagedPreferencesAndWhatIsLostReadsAsPrivate) {
    enum class Damage { TooLarge, Junk, Fifo };
    const std::string path = data.Path("preferences.json");
    const std::string directory = Paths::persistentDataPath();
    const auto damage = [](const std::string& argPath, Damage argDamage) {
        // mkfifo fails on a path that exists, so the old file has to go first.
        Files::Delete(argPath);
        // Opening a FIFO for reading normally waits for a writer, so a start that treated it like
        // a plain file would hang.
        if (argDamage == Damage::Fifo) {
            ASSERT_EQ(mkfifo(argPath.c_str(), 0600), 0);
        } else {
            // The closing brace is missing, so this is not valid JSON. Its values contradict the
            // player's choices: a start that salvaged them would report JA or an opt-in and fail
            // the checks.
            Files::Write(argPath, "{\"LANG\": \"JA\", \"CCPA_UserDataRightsOptOut\": 0");
            if (argDamage == Damage::TooLarge) {
                // truncate can also lengthen a file: zero bytes are added until it is one byte
                // over the limit.
                ASSERT_EQ(truncate(argPath.c_str(), Files::MAX_DATA_FILE_BYTES + 1), 0);
            }
        }
    };
    // The boot tells the regime from the device at every start.
    const auto start = [&] {
        Scene::Reset();
        Flags().currentUserDataRightsDesignation = Designation::CCPA;
        KRTPlayerPrefs save(directory);
        save.LoadPrefs();
        EXPECT_EQ(save.GetInt("level", 0, 0, 99), 7);
    };
    // Fixes what the mode SYSTEM resolves to, for the check on the lost language below.
    Device::facts().locale = "en_US.UTF-8";
    for (const Damage what : {Damage::TooLarge, Damage::Junk, Damage::Fifo}) {
        const std::string name = std::to_string(int(what));
        Preferences::Main().DeleteAll();
        Flags().currentUserDataRightsDesignation = Designation::CCPA;
        KRTLocalization::SetLanguage("DE");
        Flags().CCPA_UserConsentApproved();
        Flags().CCPA_UserOptOut();
        KRTPlayerPrefs save(directory);
        save.SetInt("level", 7);
        save.SavePrefs();
        Scene::Reset();
        damage(path, what);
        // Drops earlier warnings, so that the check below sees those of the next start alone.
        log.TakeWarnings();

        start();
        EXPECT_TRUE(Flags().CCPA_HasUserOptedOut()) << name;
        EXPECT_FALSE(WBNUserDataRightsConsentHandler::ShouldShowUserDataRightsConsent()) << name;
        EXPECT_EQ(KRTLocalization::currentLanguageMode(), "DE") << name;
        EXPECT_THAT(log.TakeWarnings(),
                    ElementsAre(testing::HasSubstr("and are read back from preferences.json.spare")))
            << name;

        // With its spare damaged too, nothing is left to read back.
        Scene::Reset();
        damage(path, what);
        damage(path + ".spare", what);
        start();
        // With both copies gone, a missing opt-out counts as opted out and a missing consent as
        // not given.
        EXPECT_TRUE(Flags().CCPA_HasUserOptedOut()) << name;
        EXPECT_FALSE(Flags().HasUserConsented()) << name;
        EXPECT_EQ(KRTLocalization::currentLanguageMode(), "SYSTEM") << name;
        EXPECT_TRUE(KRTLocalization::IsLanguageEnglish()) << name;
        Flags().SetIABUSPrivacyString(true);
        EXPECT_EQ(PrivacyString(), "1YYN") << name;
        EXPECT_THAT(log.TakeWarnings(), testing::Contains(testing::HasSubstr("and start afresh"))) << name;
        // The damaged spare must not reach the next round.
        Files::Delete(path + ".spare");
    }
}

/// The data-rights service and the token service are a real server on this machine.
class DataRightsTest : public ServicesTest {
protected:
    // Starts the services for a player who has consented, with the token, consent and data-rights
    // addresses all on the local server. Settings, consent and the UI manager class are in place
    // before StartServices runs.
    void Launch(Designation argDesignation = Designation::GDPR) {
        // A request without the token header, such as the one that fetches the token, gets a blank
        // description, which TakeRequests leaves out.
        server.describe = [](const httplib::Request& argRequest) {
            return argRequest.has_header("ApplicationToken") ? Strings::Trim(argRequest.target + " " + argRequest.body)
                                                             : std::string();
        };
        server.Set("/token", {.body = R"({"token": "T", "expiresAt": "2030-01-01T00:00:00Z"})"});
        server.Set("/consent", {.body = ""});
        // Keeps the wait for a time-out short; an answer delayed by 1.5 seconds already runs into
        // it.
        Settings::Override("network.timeOutSeconds", "1");
        Settings::Override("appIdentity.baseUrl", SITE);
        Settings::Override("dataRights.baseUrl", SITE);
        Settings::Override("dataRights.resultsPage", SITE + "/results/{0}");
        Flags().currentUserDataRightsDesignation = argDesignation;
        Flags().UserConsentApproved();
        uiManagerClass = "NotingUIManager";
        StartServices();
        screen = ui.As<NotingUIManager>();
        rights = WBNUserDataRightsManager::wbnInstance();
        rights->RegisterUserDataIdentifierProvider([](KRTTextParams& argIds) { argIds["GID"] = "7"; });
    }

    /// Those that carried the token, since the last time.
    std::vector<std::string> TakeRequests() {
        std::vector<std::string> requests = server.TakeRequests();
        std::erase(requests, "");
        return requests;
    }

    // Types the word without its first letter, "opy" for "copy", and expects the button to stay
    // disabled, then types it in full. Case makes no difference: both "copy" and "COPY" are used.
    void Confirm(const std::string& argWord, std::string_view argButton) {
        RunSeconds(1);
        const auto input = Scene::Find("Input")->GetComponent<InputField>();
        input->setText(argWord.substr(1));
        EXPECT_FALSE(Scene::Find(argButton)->GetComponent<Selectable>()->interactable());
        input->setText(argWord);
        Tap(argButton);
        RunSeconds(1);
    }

    // Takes a flow through its box, the box's second button and the typed word. The box is emptied
    // before its action runs, so one found later is new.
    void Erase(void (WBNUserDataRightsManager::*argFlow)(), const std::string& argWord) {
        std::invoke(argFlow, *rights);
        RunSeconds(1);
        std::exchange(screen->box, {}).button2Action();
        Confirm(argWord, "ConfirmDelete");
    }

    // Takes the box away while looking at it, so that one failure cannot be counted twice. A
    // loading operation left open fails the check too.
    bool EndedInErrorBox() {
        return std::exchange(screen->box, {}).headerText == "Request Failed" && screen->loadingOperations == 0;
    }
    static std::string TextOf(std::string_view argPath) { return Scene::Find(argPath)->GetComponent<Text>()->text(); }

    LoopbackServer server;
    // Has to stay below server, whose address it is made from: members are initialized in the
    // order of their declaration.
    const std::string SITE = server.Url();
    // Begins with the space that the request's description puts between target and body.
    const std::string BODY = R"( {"identifiers":[{"value":"7","type":"GID"}]})";
    Ref<NotingUIManager> screen;
    Ref<WBNUserDataRightsManager> rights;
};

TEST_F(DataRightsTest, ConsentIsSentUntilItIsAcknowledged) {
    Launch();
    int acknowledgements = 0;
    rights->onConsentAcknowledged += [&](bool) { ++acknowledgements; };
    // After the 500 the consent still counts as unsent, so the next Initialize tries again. The
    // first 200 settles it and the third round sends nothing, which makes two requests and one
    // acknowledgement.
    for (const int status : {500, 200, 200}) {
        server.Set("/consent", {.status = status, .body = ""});
        rights->Initialize({});
        RunFrames(4);
    }
    EXPECT_THAT(TakeRequests(), ElementsAre("/consent?c=US&r=GDPR" + BODY, "/consent?c=US&r=GDPR" + BODY));
    EXPECT_EQ(acknowledgements, 1);
}

TEST_F(DataRightsTest, AnExportIsRequestedOnceAndThenOnlyLookedUp) {
    Launch();
    // The slash in the claim code has to travel as %2F, both in the lookup and in the results
    // page's address; unescaped it would split the path.
    server.Set("/portability", {.body = R"({"claimCode": "a/b"})"});
    server.Set("/portability/a%2Fb", {.body = R"({"requestStatus": "In Progress"})"});
    rights->BeginPortabilityRequestFlow();
    Confirm("copy", "ConfirmCopy");
    EXPECT_EQ(TextOf("ClaimCode"), "a/b");
    Tap("Download");
    EXPECT_THAT(openedLinks, ElementsAre(SITE + "/results/a%2Fb"));
    EXPECT_EQ(screen->TakeBoxTitle(), "");
    Device::facts().openLink = [](const std::string&) { return false; };
    Tap("Download");
    EXPECT_EQ(screen->TakeBoxTitle(), "Page Not Opened");
    Tap("Done");
    RunSeconds(1);

    Clock::MoveCalendar(TimeSpan::FromDays(200));
    // No word is asked for this time: the saved claim code leads straight to the status.
    rights->BeginPortabilityRequestFlow();
    RunSeconds(1);
    EXPECT_EQ(TextOf("Status"), "In progress");
    EXPECT_EQ(screen->loadingOperations, 0);
    // 200 + 166 = 366 days after the request, the claim code no longer counts.
    Clock::MoveCalendar(TimeSpan::FromDays(166));
    EXPECT_FALSE(rights->HasValidPortabilityRequest());
}

TEST_F(DataRightsTest, ABadAnswerEndsInTheErrorBoxAndKeepsTheClaimCode) {
    // Stored before Launch so that there is a code to lose; no bad answer may replace or clear it.
    saved.SetString("PortabilityRequestClaimCode", "old");
    const auto [certificate, key] = LoopbackServer::MakeUntrustedCertificate(data.path());
    const LoopbackServer untrusted(certificate, key);
    Launch();
    // In order: an answer too slow for the one-second limit, an error status, text that is no
    // JSON, JSON that is no object, an object without a claim code, and a server whose certificate
    // is not trusted.
    const struct {
        LoopbackServer::Answer answer;
        std::string site;
    } cases[] = {{{.delay = std::chrono::milliseconds(1500)}, SITE},
                 {{.status = 500}, SITE},
                 {{.body = "<html>"}, SITE},
                 {{.body = "[]"}, SITE},
                 {{.body = "{}"}, SITE},
                 {{.body = R"({"claimCode": "new"})"}, untrusted.Url()}};
    // The service's availability is asked first: the untrusted one fails there already.
    for (const auto& [answer, site] : cases) {
        server.Set("/portability", answer);
        Settings::Override("dataRights.baseUrl", site);
        rights->BeginPortabilityRequestFlow();
        if (site == SITE) {
            Confirm("COPY", "ConfirmCopy");
        }
        RunSeconds(1);
        EXPECT_TRUE(EndedInErrorBox()) << answer.body << site;
        EXPECT_FALSE(ui->IsViewDisplayed());
        EXPECT_EQ(rights->GetPortabilityRequestCode(), "old");
    }
    // Five rounds use SITE and each sends its request once: a failure is not repeated without the
    // player.
    EXPECT_THAT(TakeRequests(), testing::Contains(testing::StartsWith("/portability?")).Times(5));

    Device::facts().isInternetReachable = false;
    rights->BeginDeleteMyDataFlow();
    // Without a connection the flow fails at once, with no frame run in between.
    EXPECT_TRUE(EndedInErrorBox());
}

// A request that could never be sent is no failure to try again later: the box says where the data is instead. A
// consent needs no service to be taken back: it is, on this computer alone.
TEST_F(DataRightsTest, WithoutTheServicesAddressNothingIsSentAndOnlyTheDataHereIsErased) {
    Launch();
    Settings::Override("dataRights.baseUrl", "");
    // The description set in Launch hides requests without a token. Here they have to show as
    // well, so that the last check can tell that nothing but token requests arrived.
    server.describe = [](const httplib::Request& argRequest) { return argRequest.target; };
    rights->BeginPortabilityRequestFlow();
    RunSeconds(1);
    EXPECT_THAT(screen->box.bodyText,
                testing::HasSubstr("only on this computer, in the game's folder (" + Paths::dataDirectory() + ")"));
    EXPECT_EQ(screen->TakeBoxTitle(), "Nothing Sent");
    EXPECT_EQ(screen->loadingOperations, 0);
    EXPECT_FALSE(ui->IsViewDisplayed());
    EXPECT_TRUE(Flags().HasUserConsented());

    for (const auto& [flow, word] : {std::pair{&WBNUserDataRightsManager::BeginDeleteMyDataFlow, "delete"},
                                     std::pair{&WBNUserDataRightsManager::BeginRevocationRequestFlow, "revoke"}}) {
        // The round before took the consent back, so it has to be given again.
        Flags().UserConsentApproved();
        Erase(flow, word);
        RunSeconds(1);
        EXPECT_FALSE(Flags().HasUserConsented()) << word;
        EXPECT_TRUE(IsShowing("DataRightsRevoked(Clone)")) << word;
        EXPECT_THAT(TextOf("DataRightsRevoked(Clone)/Layout/Window/Panel/Body/Message"),
                    testing::HasSubstr("Nothing was sent"));
    }
    EXPECT_THAT(server.TakeRequests(), testing::Each(testing::StartsWith("/token")));
}

TEST_F(DataRightsTest, DataIsWipedOnlyOnceTheServiceAgrees) {
    Launch();
    server.Set("/revoke", {.status = 500});
    Erase(&WBNUserDataRightsManager::BeginDeleteMyDataFlow, "delete");
    EXPECT_TRUE(EndedInErrorBox());
    // A failed request leaves the consent in place.
    EXPECT_TRUE(Flags().HasUserConsented());

    server.Set("/revoke", {});
    Erase(&WBNUserDataRightsManager::BeginRevocationRequestFlow, "revoke");
    EXPECT_FALSE(Flags().HasUserConsented());
    // The back button is reported as handled, and yet the popup is still there a second later.
    EXPECT_TRUE(ui->OnAndroidBackButtonPressed());
    RunSeconds(1);
    EXPECT_TRUE(IsShowing("DataRightsRevoked(Clone)"));
}

TEST_F(DataRightsTest, TheCaliforniaSwitchIsSentOnlyWhenItChanged) {
    Launch(Designation::CCPA);
    // Two taps end where they began, so nothing is sent; one tap changes the choice. A player
    // without a stored opt-out counts as opted out, so that tap opts in and the request says
    // optOut=false.
    for (const int taps : {2, 1}) {
        rights->ShowCaliforniaRightsPopup();
        RunSeconds(1);
        for (int i = 0; i < taps; ++i) {
            Tap("OptOut");
        }
        Tap("Done");
        RunSeconds(1);
    }
    EXPECT_THAT(TakeRequests(), ElementsAre("/consent?c=US&r=CCPA&optOut=false" + BODY));
    EXPECT_EQ(screen->box.headerText, "California Rights");
}

}  // namespace
