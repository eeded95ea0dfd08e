/*
 * Runs the analytics manager and its services in simulated time and reads back, from the telemetry
 * log of each SDK, what arrived there. A test logs events through KRTAnalyticsManager::Log, lets
 * frames or seconds pass and compares names, parameters and breadcrumbs. Where attribution is on,
 * its start comes between 6.8 and 7.2 seconds after StartServices, and events logged earlier wait
 * in a queue until then. The logs outlive Quit, so tests that start the game several times check
 * the sum of their sessions. The last tests drive the crash reporter, the log itself, the
 * stand-alone managers and the event service directly.
 */
#include "core/logging/KRTLogger.h"
#include "platform/sdk/AttributionSdk.h"
#include "services/analytics/eventservice/QNESControl.h"
#include "services/analytics/providers/KRTFlurryAnalyticsProvider.h"
#include "services/analytics/providers/KRTTreasureDataAnalyticsProvider.h"
#include "services/analytics/standalone/FlurryManager.h"
#include "services/analytics/standalone/TreasureDataManager.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "support/ServicesTest.h"

namespace {

constexpr auto& TABLE = EventTableSdk::LOG;
constexpr auto& SESSIONS = SessionAnalyticsSdk::LOG;

// Carries twelve parameters, a to l, two more than the session service keeps.
struct WideEvent : KRTFlurryEventBase {
    WideEvent() : KRTFlurryEventBase("Wide") {}
    void FillFlurryParameters(KRTTextParams& argParams) const override {
        for (char key = 'a'; key <= 'l'; ++key) {
            argParams[std::string(1, key)] = "x";
        }
    }
};

// Its fill throws when the session service asks for parameters, so the table name is expected
// nowhere but in the breadcrumb.
struct BrokenEvent : KRTFlurryTdEventBase {
    BrokenEvent() : KRTFlurryTdEventBase("session-name", "table-name") {}
    void FillFlurryParameters(KRTTextParams&) const override { throw std::runtime_error("no level"); }
};

class AnalyticsTest : public ServicesTest {
protected:
    // 7.2 seconds is just past the attribution start, so what a test logs after this does not have
    // to wait for it.
    void StartAndWait() {
        StartServices();
        RunSeconds(7.2f);
        ASSERT_TRUE(analytics->isInitialized());
    }

    static std::vector<std::string> Breadcrumbs() {
        std::vector<std::string> lines;
        for (const Json& line : CrashReporter::LOG.Read("log")) {
            lines.push_back(line.Get("message").AsString());
        }
        return lines;
    }
};

/// Answers every event that it is handed as it is told to.
struct AnsweringProvider : KRTIAnalyticsProvider {
    explicit AnsweringProvider(bool argTakes) : takes(argTakes) {}
    bool LogEventIfSupported(const std::shared_ptr<const KRTIAnalyticsEvent>&) override {
        ++handed;
        return takes;
    }
    bool takes;
    int handed = 0;
};

/// Hands each event to providers that answer as they are told to.
class AnsweringManager : public KRTAnalyticsManager {
public:
    // Replaces the providers of the round before and returns the new ones, shared with the
    // manager, so that a test can read their counts after logging.
    std::vector<std::shared_ptr<AnsweringProvider>> Use(const std::vector<bool>& argAnswers) {
        std::vector<std::shared_ptr<AnsweringProvider>> providers;
        activeProviders.clear();
        for (const bool takes : argAnswers) {
            providers.push_back(std::make_shared<AnsweringProvider>(takes));
            activeProviders.push_back(providers.back());
        }
        return providers;
    }

protected:
    // Reports back at once, so that DoFirstUpdate alone leaves the manager initialized and
    // LogEvent reaches the providers straight away.
    void InitializeProviders(Action argOnInitialized) override { argOnInitialized(); }
};

// A win counts as sent only once every service has taken it: one that any of them refused, whichever comes first, is
// kept and sent again, and every service is still handed it.
TEST_F(AnalyticsTest, AnEventIsTakenOnlyWhenEveryProviderTookIt) {
    struct Case {
        std::vector<bool> answers;
        bool taken;
    };
    // {false, true} would pass as taken if the last answer won, {true, false} if a single yes were
    // enough. With no providers nobody refuses, so the event is taken.
    const Case cases[] = {
        {{true, true}, true}, {{false, true}, false}, {{true, false}, false}, {{true, false, true}, false}, {{}, true}};
    StartUI();
    const auto manager = SceneObject::Create("Analytics")->AddComponent<AnsweringManager>();
    manager->DoFirstUpdate();
    ASSERT_TRUE(manager->isInitialized());
    for (const auto& [answers, taken] : cases) {
        const auto providers = manager->Use(answers);
        EXPECT_EQ(manager->LogEvent(std::make_shared<KRTFlurryTdEventBase>("won", "won")), taken)
            << testing::PrintToString(answers);
        for (const auto& provider : providers) {
            EXPECT_EQ(provider->handed, 1) << testing::PrintToString(answers);
        }
    }
}

// The queue holds 99 events and lets the oldest go: of 0 to 99 the first is dropped, so the log
// begins with 1. The same callback registered twice is called once.
TEST_F(AnalyticsTest, TheLast99EventsWaitForTheAttributionStart) {
    StartServices();
    int callbacks = 0;
    const Action callback = [&] { ++callbacks; };
    analytics->RegisterCallbackOnInitialization(callback);
    analytics->RegisterCallbackOnInitialization(callback);
    for (int i = 0; i < 100; ++i) {
        KRTAnalyticsManager::Log<KRTFlurryTdEventBase>(std::to_string(i));
    }
    RunSeconds(6.8f);
    EXPECT_THAT(EventNames(TABLE), IsEmpty());

    RunSeconds(0.4f);
    EXPECT_EQ(callbacks, 1);
    ASSERT_EQ(EventNames(TABLE).size(), 99);
    EXPECT_EQ(EventNames(TABLE).front(), "1");
    EXPECT_EQ(EventNames(SESSIONS), EventNames(TABLE));
    EXPECT_EQ(Breadcrumbs().back(), "[Analytics]: 99");
}

// What waited for the attribution start is handed on over the frames after it rather than in one: the events held
// back a few a frame, with those logged meanwhile after them, then the callbacks one a frame, each in the order it
// came, and one that registers while others still wait goes after them.
TEST_F(AnalyticsTest, WhatWaitedForTheAttributionStartIsHandedOnAcrossFramesInItsOrder) {
    StartServices();
    for (int i = 0; i < 25; ++i) {
        KRTAnalyticsManager::Log<KRTFlurryTdEventBase>(std::to_string(i));
    }
    std::vector<std::string> answered;
    std::vector<size_t> eventsWhenAnswered;
    // Notes who was called and how many events had gone out by then. The name is captured by copy
    // because the parameter ends with this call; the two lists live as long as the test and are
    // captured by reference.
    const auto waiter = [&](const std::string& argName) {
        return Action([&, argName] {
            answered.push_back(argName);
            eventsWhenAnswered.push_back(EventNames(TABLE).size());
        });
    };
    const Action first = waiter("first");
    const Action second = waiter("second");
    const Action late = waiter("late");
    analytics->RegisterCallbackOnInitialization(first);
    analytics->RegisterCallbackOnInitialization(second);
    RunSeconds(6.8f);
    ASSERT_FALSE(analytics->isInitialized());

    size_t handedBefore = 0;
    size_t mostInAFrame = 0;
    bool meanwhile = false;
    for (int frame = 0; frame < 60; ++frame) {
        // std::exchange lets this block run once, in the first turn that finds the manager
        // initialized. Held events are still queued at that moment, so the event and the callback
        // added here must go behind those already waiting.
        if (analytics->isInitialized() && !std::exchange(meanwhile, true)) {
            ASSERT_LT(EventNames(TABLE).size(), 25);
            KRTAnalyticsManager::Log<KRTFlurryTdEventBase>("meanwhile");
            analytics->RegisterCallbackOnInitialization(late);
        }
        const size_t answeredBefore = answered.size();
        RunFrames(1);
        const size_t handed = EventNames(TABLE).size();
        // The growth of the log during a single frame is what was handed on in it.
        mostInAFrame = std::max(mostInAFrame, handed - handedBefore);
        handedBefore = handed;
        EXPECT_LE(answered.size(), answeredBefore + 1) << "two callbacks in one frame";
    }
    ASSERT_TRUE(meanwhile);
    EXPECT_LE(mostInAFrame, KRTAnalyticsManager::HELD_EVENTS_A_FRAME);
    EXPECT_THAT(answered, ElementsAre("first", "second", "late"));
    // 25 held events and the one logged meanwhile make 26: even the first callback has to wait
    // until the whole queue has gone out.
    EXPECT_THAT(eventsWhenAnswered, testing::Each(26));
    const std::vector<std::string> names = EventNames(TABLE);
    ASSERT_EQ(names.size(), 26);
    EXPECT_EQ(names.front(), "0");
    EXPECT_EQ(names[24], "24");
    EXPECT_EQ(names.back(), "meanwhile");
}

TEST_F(AnalyticsTest, EachServiceGetsOnlyItsOwnEventsAndKnowsThePlayer) {
    StartServices();
    KRTAnalyticsManager::Log<KRTKochavaFaAfEventBase>("unserved", "suite", "attribution");
    KRTAnalyticsManager::Log<KRTTreasureDataEventBase>("row");
    RunSeconds(7.2f);
    EXPECT_THAT(EventNames(AnalyticsSuite::LOG), ElementsAre("suite"));
    EXPECT_THAT(EventNames(AttributionSdk::LOG), testing::UnorderedElementsAre("QNID_Set", "attribution"));
    EXPECT_THAT(EventNames(SESSIONS), IsEmpty());

    std::vector<std::string> columns;
    // The init statement keeps the row alive while the loop walks its members. The event was
    // logged with nothing but a name, so these columns are the ones that come with a bare row.
    for (const Json row = TABLE.Read("event").at(0).Get("row"); const JsonMember& column : row.AsObject()) {
        columns.push_back(column.key);
    }
    EXPECT_THAT(columns, ElementsAre("td_session_event", "idfa", "device_id", "qn_global_id", "eventsequence",
                                     "td_locale_country", "td_locale_lang"));
    KRTTextParams identifiers;
    analytics->RegisterUserIdentifiers(identifiers);
    EXPECT_THAT(identifiers,
                ElementsAre(testing::Key("GFBAppInstanceID"), testing::Key("AppsFlyerId"), testing::Key("TDUUID")));
}

// The breadcrumb is written before the parameters are filled, so it survives the exception. The
// exception is reported as an error and to the crash reporter instead of reaching the caller, and
// the table service gets nothing.
TEST_F(AnalyticsTest, AThrowingFillEndsTheFanOutButLeavesItsBreadcrumb) {
    StartAndWait();
    KRTAnalyticsManager::Log<BrokenEvent>();
    log.ExpectError("no level");
    EXPECT_THAT(EventNames(TABLE), IsEmpty());
    EXPECT_EQ(Breadcrumbs().back(), "[Analytics]: table-name");
    EXPECT_EQ(CrashReporter::LOG.Read("exception").size(), 1);
}

TEST_F(AnalyticsTest, TheSessionServiceKeepsTheLastTenParameters) {
    StartAndWait();
    KRTAnalyticsManager::Log<WideEvent>();
    log.ExpectError("Wide has too many parameters: 12");
    const JsonObject params = SESSIONS.Read("event").at(0).Get("params").AsObject();
    EXPECT_EQ(params.size(), 10);
    // Twelve came in, a to l; the first two are dropped to keep ten, so the first one left is c.
    EXPECT_EQ(params.begin()->key, "c");
}

TEST_F(AnalyticsTest, RowsAreUploadedFifteenSecondsAfterTheFirstOfABurst) {
    StartAndWait();
    // The rows come at 0, 4.9 and 9.8 seconds and the loop ends at 14.7, just short of fifteen.
    // One upload then serves the burst; a timer for each row would have asked for three.
    for (int i = 0; i < 3; ++i) {
        KRTAnalyticsManager::Log<KRTTreasureDataEventBase>("row");
        RunSeconds(4.9f);
    }
    EXPECT_THAT(TABLE.Read("uploadRequested"), IsEmpty());
    RunSeconds(20);
    EXPECT_EQ(TABLE.Read("uploadRequested").size(), 1);
}

TEST_F(AnalyticsTest, WithoutAnAttributionKeyTheOthersStillRun) {
    Settings::Override("analytics.attributionKey", "");
    StartServices();
    KRTAnalyticsManager::Log<KRTKochavaFaAfEventBase>("k", "suite", "attribution");
    RunFrames(3);
    EXPECT_THAT(EventNames(AnalyticsSuite::LOG), ElementsAre("suite"));
    EXPECT_THAT(EventNames(AttributionSdk::LOG), IsEmpty());
}

TEST_F(AnalyticsTest, SwitchesTakeEffectAtOnceAreRememberedAndCanComeBackDuringStartUp) {
    SetAdParams(R"({"appsflyer": false, "treasuredata": false, "flurryEnabled": false, "firebaseAnalytics": false})");
    StartServices();
    // Holds no value until the callback runs, so the comparison below also fails if the provider
    // does not answer at once.
    std::optional<std::string> userId;
    RunFrames(3);
    KRTTreasureDataAnalyticsProvider::GetTreasureDataUdidAsync([&](const std::string& argId) { userId = argId; });
    EXPECT_TRUE(analytics->isInitialized());
    EXPECT_EQ(userId, "");
    KRTAnalyticsManager::Log<KRTFlurryTdEventBase>("lost");
    KRTAnalyticsManager::Log<KRTKochavaFaAfEventBase>("lost", "lost", "lost");
    RunSeconds(8);
    Quit();
    // Read with true as the default, so a switch that was not saved fails here.
    EXPECT_FALSE(saved.GetBool("FlurryDataEnabled", true));

    // The second launch finds the switch saved as off, and the new parameters turn the services on
    // again while they start. The logs span both launches, so "lost" must be missing from either.
    SetAdParams("{}");
    StartAndWait();
    KRTAnalyticsManager::Log<KRTFlurryTdEventBase>("kept");
    EXPECT_THAT(EventNames(TABLE), ElementsAre("kept"));
    EXPECT_THAT(EventNames(SESSIONS), ElementsAre("kept"));
    EXPECT_THAT(EventNames(AnalyticsSuite::LOG), IsEmpty());
    EXPECT_THAT(EventNames(AttributionSdk::LOG), ElementsAre("QNID_Set"));
}

TEST_F(AnalyticsTest, TheSuiteGetsPersonalisedAdSignalsUnlessThePlayerOptedOutOfTheSale) {
    using Designation = KRTUserDataRightsFlagHandler::UserDataRightsDesignation;
    struct Case {
        Designation designation;
        bool optedOut;
        const char* signals;
    };
    for (const auto& [designation, optedOut, signals] :
         {Case{Designation::None, false, "true"}, Case{Designation::CCPA, false, "true"},
          Case{Designation::CCPA, true, "false"}}) {
        KRTUserDataRightsFlagHandler& rights = *KRTUserDataRightsFlagHandler::instance();
        rights.currentUserDataRightsDesignation = designation;
        optedOut ? rights.CCPA_UserOptOut() : rights.CCPA_UserOptIn();
        // The property is written during start-up, so the choice is made before it, and the log is
        // erased to leave one property for each round.
        AnalyticsSuite::LOG.Erase();
        StartServices();
        RunFrames(3);
        const std::vector<Json> properties = AnalyticsSuite::LOG.Read("userProperty");
        ASSERT_EQ(properties.size(), 1);
        EXPECT_EQ(properties[0].Get("name"), Json(AnalyticsSuite::ALLOW_AD_PERSONALIZATION_SIGNALS));
        EXPECT_EQ(properties[0].Get("value"), Json(signals)) << static_cast<int>(designation) << optedOut;
        Quit();
    }
}

TEST_F(AnalyticsTest, DailyEventsAreSentOnceAndOnlyOnTheirExactDay) {
    // The steps add up to days 0, 2, 7, 7.5 and 8. The first start on day 7 sends the event, the
    // one half a day later falls on the same day and repeats nothing, and day 8 is past it.
    for (const double days : {0., 2., 5., 0.5, 0.5}) {
        Clock::MoveCalendar(TimeSpan::FromDays(days));
        StartServices();
        RunFrames(3);
        Quit();
    }
    EXPECT_THAT(EventNames(AnalyticsSuite::LOG), ElementsAre("SeventhDay"));
}

TEST_F(AnalyticsTest, ConversionMilestonesAreReportedOnceAndOnlyForTwoWeeks) {
    const auto deal = [&](std::vector<int> argCounts) {
        StartAndWait();
        for (const int count : argCounts) {
            analytics->conversionAnalytics().LogEvent(WBNConversionEventType::GamesDealt, count);
        }
        Quit();
    };
    deal({9, 10, 11});
    // 9 and 10 are milestones, 11 is not. The saved list carries over to the next launch, where 10
    // stays silent and 12 is new.
    EXPECT_EQ(saved.GetString("CVA_gamesDealt_LoggedValues", ""), "9 10 ");
    deal({10, 12});
    Clock::MoveCalendar(TimeSpan::FromDays(15));
    deal({14});
    EXPECT_THAT(EventNames(AnalyticsSuite::LOG), ElementsAre("games_dealt_9", "games_dealt_10", "games_dealt_12"));
}

TEST_F(AnalyticsTest, WipingTheLocalDataResetsTheSuiteAndStopsAttribution) {
    StartAndWait();
    KRTAnalyticsManager::Log<KRTKochavaFaAfEventBase>("", "before", "before");
    KRTAppManager::instance()->DeleteLocalData(false);
    KRTAnalyticsManager::Log<KRTKochavaFaAfEventBase>("", "after", "after");
    // The suite loses even what it logged before the wipe, while attribution keeps its past events
    // and takes no more.
    EXPECT_THAT(EventNames(AnalyticsSuite::LOG), IsEmpty());
    EXPECT_THAT(EventNames(AttributionSdk::LOG), ElementsAre("QNID_Set", "before"));
}

TEST_F(AnalyticsTest, CrashReportsHoldTheFirstFiftyCallsUntilTheSuiteIsUp) {
    // The second call must not hook the logger twice: with each warning held double, 0 to 24 would
    // fill the fifty places and the last breadcrumb would not be 49.
    KRTFirebaseCrashlytics::Initialize();
    KRTFirebaseCrashlytics::Initialize();
    for (int i = 0; i < 60; ++i) {
        KRTLogger::LogWarning(std::to_string(i));
    }
    EXPECT_FALSE(Files::DirectoryExists(data.Path("telemetry")));
    // Until here the calls are held without touching the disk. Unlike the analytics queue, which
    // drops its oldest events, this one keeps the first fifty and lets 50 to 59 go.
    KRTFirebaseCrashlytics::OnFirebaseInitialized();
    ASSERT_EQ(Breadcrumbs().size(), 50);
    EXPECT_EQ(Breadcrumbs().back(), "49");
}

TEST_F(AnalyticsTest, ALogThatIsFullStartsOver) {
    constexpr TelemetryLog SPAM{"spam"};
    constexpr size_t PADDING = TelemetryLog::MAX_LINE_BYTES / 2;
    for (int i = 0; i < 300; ++i) {
        SPAM.Append("line", {{"n", i}, {"padding", std::string(PADDING, 'x')}});
    }
    // A line is longer than its padding, so two full files hold fewer lines than this bound. The
    // newest line has to survive the start over.
    EXPECT_LE(SPAM.Read("line").size(), 2 * TelemetryLog::MAX_FILE_BYTES / PADDING);
    EXPECT_EQ(SPAM.Read("line").back().Get("n"), 299);
}

TEST_F(AnalyticsTest, TheStandAloneManagersHoldEventsUntilTheirServiceIsUp) {
    const auto table = SceneObject::Create("Table")->AddComponent<TreasureDataManager>();
    const auto sessions = SceneObject::Create("Sessions")->AddComponent<FlurryManager>();
    // Logged before Initialize, so the row is held. Its null value is left out on sending, and the
    // filler given to Initialize adds its column after the event's own.
    table->LogEvent("db", "rows", {{"score", 5}, {"gone", nullptr}});
    // Failed tells that the event was not recorded now; it is held all the same and turns up in
    // the log below.
    EXPECT_EQ(sessions->LogEvent("early"), FlurryManager::RecordStatus::Failed);
    table->Initialize(
        "db", "rows", [](KRTTypedParams& argRow) { argRow["player"] = "fox"; }, false);
    RunSeconds(19);
    EXPECT_EQ(TABLE.Read("event").at(0).Get("row").ToString(), R"({"score":5,"player":"fox"})");
    EXPECT_EQ(TABLE.Read("uploadRequested").size(), 3);
    EXPECT_THAT(EventNames(SESSIONS), ElementsAre("early"));
}

TEST_F(AnalyticsTest, TheEventServiceBatchesRowsAndRefusesValuesItCannotTake) {
    QNESControl control;
    int uploads = 0;
    control.eventSentSuccess += [&] { ++uploads; };
    control.InitQNES("db", "Rows", "Lumara");
    // A batch goes out at two rows: the session start is the first and {"n": 1} the second, so the
    // refused row must not take a place. Where the stand-alone manager leaves a null out, this
    // client throws.
    control.client().EnableAutoUploadEvents(2);
    control.client().StartSession("Rows");
    EXPECT_THROW(control.client().AddEvent({{"bad", nullptr}}, "Rows"), std::invalid_argument);
    control.client().AddEvent({{"n", 1}}, "Rows");
    RunFrames();
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(QNEventService::LOG.Read("batch").at(0).Get("rows").ToString(),
              R"([{"table":"rows","session":"start"},{"table":"Rows","row":{"n":1}}])");
}

}  // namespace
