#include "platform/base/Strings.h"
#include "platform/sdk/LocalNotifications.h"
#include "services/notifications/WBNAdParamAndroidComeBackNotificationProvider.h"
#include "services/prompts/KRTAdParamsSurveyDataProvider.h"
#include "services/prompts/KRTAppRater.h"
#include "services/support/KRTCustomerServiceManager.h"
#include "support/ServicesTest.h"

namespace {

/// A player who answers every prompt at once.
struct Player : KRTISurveyPromptUIProvider, KRTIAppRaterUIProvider {
    void ShowSurveyPrompt(const std::string&, Callback<void(bool)> argOnDismissed) override { argOnDismissed(agrees); }
    void ShowInGameAppRaterPrompt(Callback<void(bool, bool)> argOnDismissed) override {
        ++ratePrompts;
        // The answer arrives before the call returns, so the caller must have its own state in
        // order before it shows the prompt.
        argOnDismissed(agrees, false);
    }

    bool agrees = false;
    int ratePrompts = 0;
};

class PromptTest : public ServicesTest {
protected:
    void Launch(const std::string& argAdParams) {
        // The parameters have to be in place before the services start and read them.
        SetAdParams(argAdParams);
        StartServices();
        RunFrames(2);
    }

    /// Asks once a day, and gives the days on which the answer was yes.
    static std::vector<int> DaysOnWhich(int argDays, const std::function<bool()>& argAsk) {
        std::vector<int> days;
        // The calendar also moves after the last ask, so a second series starts where the first
        // one ended, and its day 0 is the day after the first one's last.
        for (int day = 0; day < argDays; ++day, Clock::MoveCalendar(TimeSpan::FromDays(1))) {
            if (argAsk()) {
                days.push_back(day);
            }
        }
        return days;
    }

    std::vector<int> SurveyDays(const std::string& argAdParams) {
        Launch(argAdParams);
        KRTSurveyPrompter prompter(std::make_shared<KRTAdParamsSurveyDataProvider>(ads), player);
        const auto days = DaysOnWhich(12, [&] { return prompter.AttemptToShowSurveyPrompt(); });
        // Clears the scene so that the next case can launch again; the calendar keeps running on.
        Scene::Reset();
        return days;
    }

    std::shared_ptr<Player> player = std::make_shared<Player>();
};

TEST_F(PromptTest, TheSurveyFollowsItsAdParameters) {
    // By default the survey comes on day 3, once more three days later, and not on day 9. A
    // platform list with only an unknown name counts as no list, while one that names another
    // platform shuts the survey out. The last case repeats the surveyUrl key and relies on the
    // later value winning.
    const std::pair<std::string, std::vector<int>> cases[]{{"", {3, 6}},
                                                           {R"(, "surveyMinDays": 4, "surveyMaxPrompts": 1)", {4}},
                                                           {R"(, "surveyPlatforms": ["iOS"])", {}},
                                                           {R"(, "surveyPlatforms": ["unknown"])", {3, 6}},
                                                           {R"(, "surveyAppVersions": ["0.1"])", {}},
                                                           {R"(, "surveyExistingUsersOnly": true)", {}},
                                                           {R"(, "surveyABTestName": "Missing")", {}},
                                                           {R"(, "surveyUrl": "file:///etc/passwd")", {}}};
    for (const auto& [extra, days] : cases) {
        // Each extra starts with its own comma, because it is spliced in before the closing brace.
        EXPECT_EQ(SurveyDays(R"({"surveyUrl": "https://survey.invalid")" + extra + "}"), days) << extra;
    }
    // Once the survey is taken, the second prompt on day 6 falls away.
    player->agrees = true;
    EXPECT_THAT(SurveyDays(R"({"surveyUrl": "https://survey.invalid"})"), ElementsAre(3));
    EXPECT_THAT(openedLinks, ElementsAre("https://survey.invalid"));
}

TEST_F(PromptTest, ATakenSurveyThatThisComputerCannotOpenSaysSo) {
    // Must be set before the launch, which creates the interface.
    uiManagerClass = "NotingUIManager";
    Launch(R"({"surveyUrl": "https://survey.invalid"})");
    player->agrees = true;
    KRTSurveyPrompter prompter(std::make_shared<KRTAdParamsSurveyDataProvider>(ads), player);
    for (const bool opens : {true, false}) {
        Device::facts().openLink = [opens](const std::string&) { return opens; };
        // Shows the prompt on day 0, long before the survey would fall due by itself.
        prompter.DebugForceShowSurveyPrompt();
        EXPECT_EQ(ui.As<NotingUIManager>()->TakeBoxTitle(), opens ? "" : "Page Not Opened");
    }
    // The link is noted at both tries, also at the one that did not open.
    EXPECT_THAT(openedLinks, ElementsAre("https://survey.invalid", "https://survey.invalid"));
}

TEST_F(PromptTest, TheRaterAsksOnItsDaysWithTheGamesOwnPromptAndStartsOverAfterAYear) {
    KRTAppRater rater("store-id", player);
    // No store is handed in, so the rater can only use the game's own prompt.
    rater.SetupWithListOfPromptDays(3, 365, {3, 7, 14});
    rater.LoadMyData(saved);
    const auto show = [&] {
        const bool shown = rater.Show();
        RunFrames(2);
        return shown;
    };
    // The cycle starts over 365 days after the last prompt: 14 + 365 = 379, and its first prompt
    // day, 3, gives 382.
    EXPECT_THAT(DaysOnWhich(384, show), ElementsAre(3, 7, 14, 382));
    EXPECT_EQ(player->ratePrompts, 4);

    player->agrees = true;
    // This series begins on day 384. The new cycle began on 379, so its prompt day 7 is 386, which
    // is day 2 here. The next would be day 9, but a player who has agreed is not asked again.
    EXPECT_THAT(DaysOnWhich(30, show), ElementsAre(2));
}

/// A store whose review sheet answers on a later frame, with the errors it is given.
struct Store : StoreReview {
    void RequestReviewFlow(Callback<void(const ReviewRequest&)> argOnDone) override {
        ++requests;
        // The error is copied when the request is made, so changing requestError later does not
        // alter an answer already on its way.
        Scene::Post([argOnDone, error = requestError] { argOnDone({error, "sheet"}); });
    }
    void LaunchReviewFlow(const std::string&, Callback<void(ReviewError)> argOnDone) override {
        ++launches;
        Scene::Post([argOnDone, error = launchError] { argOnDone(error); });
    }

    ReviewError requestError = ReviewError::NoError;
    ReviewError launchError = ReviewError::NoError;
    int requests = 0;
    int launches = 0;
};

TEST_F(PromptTest, TheRaterUsesTheStoresSheetWhereItCanAndFallsBackToTheGamesPrompt) {
    Launch("{}");
    const auto store = std::make_shared<Store>();
    KRTAppRater rater("store-id", player, store);
    rater.SetupWithListOfPromptDays(3, 365, {3, 7, 14});
    rater.LoadMyData(saved);
    const auto showOnDay = [&](int argDays) {
        Clock::MoveCalendar(TimeSpan::FromDays(argDays));
        EXPECT_TRUE(rater.Show());
        // Leaves frames for the store's two answers, one for the request and one for the launch,
        // and for the fallback after them.
        RunFrames(3);
    };

    // Too old a system for the sheet.
    Device::facts().apiLevel = 20;
    showOnDay(3);
    EXPECT_EQ(player->ratePrompts, 1);
    EXPECT_EQ(store->requests, 0);

    // The sheet is asked for when a prompt falls due, and shown instead of the game's prompt.
    Device::facts().apiLevel = 21;
    // Day 7 of the cycle. The calendar moves here and not in showOnDay, so that the sheet is ready
    // before Show is called.
    Clock::MoveCalendar(TimeSpan::FromDays(4));
    rater.PrepareRaterIfNeeded();
    RunFrames(3);
    EXPECT_EQ(store->requests, 1);
    showOnDay(0);
    EXPECT_EQ(store->launches, 1);
    EXPECT_EQ(player->ratePrompts, 1);

    // A prompt within half a minute of the last request finds none, and so does each failure of the store.
    rater.Reset(KRTDateTime::Now() - TimeSpan::FromDays(3));
    // Due at once, since the reset puts the start three days back, but no new request goes out so
    // soon after the last, and the game's prompt steps in.
    showOnDay(0);
    store->launchError = ReviewError::InternalError;
    // Day 7 of the new cycle. The request succeeds without a call to PrepareRaterIfNeeded, then
    // the launch fails, which makes the second launch and the third game prompt.
    showOnDay(4);
    store->requestError = ReviewError::InternalError;
    // Day 14. The request itself fails, so the launches stay at two and the game's prompt is shown
    // a fourth time.
    showOnDay(7);
    EXPECT_EQ(store->requests, 3);
    EXPECT_EQ(store->launches, 2);
    EXPECT_EQ(player->ratePrompts, 4);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("Google In-App rater request missing!. Running fallback.",
                            "Unable to Launch Google In-App Rater: InternalError. Running fallback.",
                            "Error requesting Google In-App Rater: InternalError. Running fallback."));
}

TEST_F(PromptTest, AnAdParameterKeepsTheRaterToTheGamesPrompt) {
    Device::facts().apiLevel = 21;
    Launch(R"({"DisableGPReviewSDK": true})");
    const auto store = std::make_shared<Store>();
    KRTAppRater rater("store-id", player, store);
    rater.SetupWithListOfPromptDays(3, 365, {3});
    rater.LoadMyData(saved);
    Clock::MoveCalendar(TimeSpan::FromDays(3));
    // Everything else favours the sheet here: a recent enough system, a store and a due prompt.
    // Only the ad parameter holds it back.
    rater.PrepareRaterIfNeeded();
    EXPECT_TRUE(rater.Show());
    RunFrames(3);
    EXPECT_EQ(store->requests, 0);
    EXPECT_EQ(player->ratePrompts, 1);
}

// A day past any date the calendar holds is brought to the last day a reminder may wait, a year, with one warning.
TEST_F(PromptTest, ComeBackRemindersCountFromTodayAndComeWithinAYear) {
    Clock::SetTimeZone("Europe/Helsinki");
    Launch(R"({"ComeBackNotificationsDay2": 2000000000})");
    // Empties the log, so the check below sees only warnings from the reminders.
    log.TakeWarnings();
    WBNAdParamAndroidComeBackNotificationProvider provider("Lumara", ads, "Come back");
    provider.RefreshComeBackNotifications();
    const auto reminders = LocalNotifications::pending();
    ASSERT_EQ(reminders.size(), 3);
    // Fourteen days after 14 March. The stored time is UTC, so 17:00 is 19:00 in Helsinki, where
    // summer time has not begun yet.
    EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(reminders[0].fireTimeMs), DateTime(2025, 3, 28, 17));
    EXPECT_EQ(reminders[0].body, "Come back");
    // 365 days after 14 March 2025, again at 19:00 local time. Days are numbered from one, so
    // ComeBackNotificationsDay2 sets the reminder at index 1.
    EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(reminders[1].fireTimeMs), DateTime(2026, 3, 14, 17));
    EXPECT_EQ(reminders[2].requestCode, 9);
    EXPECT_EQ(reminders[2].data, R"({"comeBackNotificationDay":3})");
    EXPECT_THAT(
        log.TakeWarnings(),
        ElementsAre("The ad parameters' ComeBackNotificationsDay2 of 2000000000 is out of range and reads as 365"));

    Quit();
    Launch(R"({"ComeBackNotificationsEnabled": false})");
    // No refresh is called in this run, so nothing may be pending once the provider has been
    // built.
    WBNAdParamAndroidComeBackNotificationProvider switchedOff("Lumara", ads);
    EXPECT_THAT(LocalNotifications::pending(), IsEmpty());
}

struct Badge : Object, KRTICustomerServiceEventHandler {
    void HandleOnCustomerServiceResponseReceived(int argCount) override { counts.push_back(argCount); }
    void HandleOnUnreadMessageCountFetched(int) override {}
    void HandleCustomerServiceSessionBegan() override {}

    std::vector<int> counts;
};

TEST_F(PromptTest, SupportAnswersEveryoneWaitingAndAnnouncesOnlyNewReplies) {
    Launch("{}");
    const auto support = KRTCustomerServiceManager::instance();
    Badge badge;
    support->SetEventHandler(badge);
    std::vector<int> answers;
    support->GetUnreadMessagesCount([&](int argCount) { answers.push_back(argCount); });
    // Asked while the first question is still open. False is stored as 0, so both answers read 0.
    support->IsCustomerServiceResponseWaiting([&](bool argWaiting) { answers.push_back(argWaiting); });
    RunFrames();
    EXPECT_THAT(answers, ElementsAre(0, 0));

    // Only the first 3 is announced. The same count again, a text and a zero are passed over, as
    // is the "many" below.
    for (const Json& count : JsonArray{3, 3, "x", 0}) {
        support->HandleHelpshiftEvent("receivedUnreadMessageCount", {{"count", count}});
    }
    support->didReceiveInAppNotificationCount("many");
    EXPECT_THAT(badge.counts, ElementsAre(3));
}

TEST_F(PromptTest, SupportWithoutConfigurationStillAnswers) {
    // Created by hand without a launch, so the component finds no configuration and logs an error.
    const auto support = SceneObject::Create("Support")->AddComponent<KRTCustomerServiceManager>();
    log.ExpectError("needs app id");
    int answer = -1;
    support->GetUnreadMessagesCount([&](int argCount) { answer = argCount; });
    // No frame has run, so the answer must come within the call; the -1 would remain if the
    // callback were skipped.
    EXPECT_EQ(answer, 0);
}

TEST_F(PromptTest, SupportOpensTheConfiguredPagesAndMailsSortedFacts) {
    Settings::Override("support.url", "https://help.invalid");
    Settings::Override("support.email", "fox@help.invalid");
    Launch("{}");
    const auto support = KRTCustomerServiceManager::instance();
    support->UpdateMetaData({"AAA", [] { return 1; }});
    // The same name again replaces the earlier entry, so the mail says 2 and has no second AAA
    // line.
    support->UpdateMetaData({"AAA", [] { return 2; }});
    EXPECT_TRUE(support->ShowFaqPage("4179"));
    EXPECT_TRUE(support->ComposeCustomerServiceEmail());
    ASSERT_EQ(openedLinks.size(), 2);
    EXPECT_EQ(openedLinks[0], "https://help.invalid/faq/4179");
    // The name AAA sorts before the built-in facts, which puts it at the top of the body whatever
    // else is listed.
    EXPECT_THAT(openedLinks[1],
                testing::StartsWith("mailto:fox@help.invalid?subject=Lumara%20Support&body=AAA%20%3A%202%0AAnd"));
    EXPECT_THAT(Strings::UrlUnescape(openedLinks[1]), testing::EndsWith("tags : android,new user\n"));

    // A page without a site has not opened.
    Settings::Override("support.url", "");
    EXPECT_FALSE(support->ShowFaqs());
}

}  // namespace
