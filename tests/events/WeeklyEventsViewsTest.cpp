/*
 * Checks the weekly events' views on the showcase scene, from the tuning data and the dashed path
 * up to the map, the popup hub, the playfield button and the links that restore badges. A won deal
 * goes through the manager first and the popup shown afterwards animates the progress, so the
 * tests win a deal, let some seconds run and then look at the map, the tabs or the archive.
 * Several tests break the sequence off by closing, stopping or destroying a view, and check that
 * callbacks and later calls still work. The restore link tests have a fixture of their own,
 * because their link must be in place before the scene loads.
 */
#include <set>

#include "core/app/KRTAppManager.h"
#include "core/maths/KRTBezierPathSVGParser.h"
#include "events/EventsTest.h"
#include "events/weekly/WBNWeeklyEventsMapController.h"
#include "events/weekly/WBNWeeklyEventsPathGenerator.h"
#include "events/weekly/WBNWeeklyEventsPlayfieldButton.h"
#include "events/weekly/WBNWeeklyEventsPopupController.h"
#include "events/weekly/WBNWeeklyEventsPopups.h"
#include "host/ShowcaseWeeklyEventsManager.h"
#include "metaui/header/WBNHeaderController.h"
#include "metaui/toolbar/WBNToolbarController.h"
#include "platform/canvas/Image.h"
#include "ui/widgets/KRTBadge.h"

namespace {

using Elements = WBNWeeklyEventsPopupElements;

/// The showcase's weekly events, in the first week of a player who has waited for it.
struct WeeklyEventViews : ShowcaseTest {
    WeeklyEventViews() {
        Scene::Load("showcase/weekly");
        RunFrames(5);
        ui = KRTUIManager::instance().As<ShowcaseUIManager>();
        manager = WBNWeeklyEventsManager::instance().As<ShowcaseWeeklyEventsManager>();
        // The start delay is cleared before the refresh, so that the refresh finds nothing left to
        // wait for.
        manager->delayedStartDate = DateTime();
        manager->RefreshEventIfNeeded(true);
    }

    // `argProgressLeft` counts the deals still to win, not those won: with 10 deals and 7 left the
    // arrow starts at 0.3 of the path.
    Ref<WBNWeeklyEventsMapController> MakeMap(int argDeals, int argProgressLeft) {
        const auto map = Template<WBNWeeklyEventsMapController>("events/weekly/map").Instantiate(ui->GetUiRoot());
        map->Init(*manager->GetCurrentEventDefinition(), Elements::GetCheckpointData(argDeals), argProgressLeft);
        return map;
    }

    // The start of the path is a checkpoint too and counts as filled, so the result is one more
    // than the deals won: 3 won gives 4.
    int FilledCheckpoints(const WBNWeeklyEventsMapController& argMap) const {
        const Color filled = manager->GetCurrentEventDefinition()->mapTheme->mapPathFilledColor;
        return int(std::ranges::count_if(argMap.checkpointNodes(), [&](const auto& argNode) {
            // The lambda's parameter is generic, so `template` is needed for the compiler to read
            // `GetComponent<Image>` as a template call.
            return argNode->sceneObject().template GetComponent<Image>()->color() == filled;
        }));
    }

    // Moves the event on by one deal each time, so repeated calls within a test walk through the
    // week. The deal is completed before the popup is asked for, since the popup shows the
    // progress it finds.
    Ref<WBNWeeklyEventsPopupController> WinDeal() {
        manager->DealWeeklyEventGame();
        manager->OnDealComplete();
        return WBNWeeklyEventsPopups::ShowWeeklyEventsGameWonPopup({}, {});
    }

    Ref<ShowcaseWeeklyEventsManager> manager;
};

TEST_F(WeeklyEventViews, TheDataHasAWeekForEachIndexAndWholeBlocksOfObjectives) {
    const auto events = LoadAsset<WBNWeeklyEventsData>("tuning/weekly_events/events");
    ASSERT_EQ(events->eventDefinitions.size(), size_t(WBNWeeklyEventsManager::NUM_WEEKS_IN_YEAR));
    for (const WBNWeeklyEventDefinition& event : events->eventDefinitions) {
        EXPECT_TRUE(event.badgeTexture()) << event.GetEnglishEventLocationName();
        EXPECT_FALSE(event.GetEnglishEventLocationName().empty());
        EXPECT_TRUE(event.mapTheme->mapDecorationTexture());
        EXPECT_GT(KRTBezierPathSVGParser::CreateBezierPathFromTextAsset(event.mapTheme->mapPathSvgData->text, 1)
                      .totalCurveLength(),
                  1000);
    }
    const WBNWeeklyEventsObjectives& lists = *events->allEventObjectives;
    // A remainder would leave the last block shorter than the longest week.
    EXPECT_EQ(lists.allDealObjectives.size() % size_t(manager->maxNumDealObjectivesPerWeek), 0u);
    EXPECT_FALSE(lists.tutorialDealObjectives.empty());
    std::set<int> deals;
    for (const auto* list : {&lists.tutorialDealObjectives, &lists.allDealObjectives}) {
        for (const WBNDealObjective& objective : *list) {
            EXPECT_TRUE(events->GetObjectiveGoalFromGoalID(objective.goalId));
            deals.insert(objective.dealNumber);
        }
    }
    // An easy deal stands in for one that the player has failed, so it must not turn up among the
    // regular or tutorial deals.
    for (const WBNDealObjective& easy : lists.easyDealObjectives) {
        EXPECT_FALSE(deals.contains(easy.dealNumber)) << easy.dealNumber;
    }
}

TEST_F(WeeklyEventViews, DashesAreCheckedAndDrawnWithinTheWindow) {
    const auto path = SceneObject::Create("Path", ui->GetUiRoot())->AddComponent<WBNWeeklyEventsPathGenerator>();
    // A straight line of length 1000 keeps the position along the path proportional to the
    // distance.
    const KRTBezierPath line({KRTBezierCurve(Vector3(0), Vector3(1000, 0, 0))});
    struct Case {
        int pips, points;
        float gap;
        const char* error;
    };
    // The order matters: the second case leaves two dashes, and the two rejected cases after it
    // must find those two still there. A single point per dash has no interval to divide by, and a
    // single dash is refused as a path.
    for (const Case& test : {Case{20, 5, 0.5f, nullptr},
                             {2, 5, 30, nullptr},
                             {20, 1, 0.5f, "divide by zero"},
                             {1, 5, 1, "invalid path"}}) {
        path->numberOfPips = test.pips;
        path->numberOfPointsPerPip = test.points;
        path->pipGapLengthScale = test.gap;
        if (test.error) {
            log.ExpectError(test.error);
        }
        path->SetPathPoints(line, 1);
        // A rejected set keeps the dashes there were.
        ASSERT_EQ(path->pathPoints().size(), test.error ? 2u : size_t(test.pips)) << test.pips << " " << test.gap;
    }
    path->numberOfPips = 20;
    path->pipGapLengthScale = 0.5f;
    path->SetPathPoints(line, 1);
    // The last point of the last dash falls exactly on the end of the path, so no gap trails
    // behind it.
    EXPECT_FLOAT_EQ(path->pathPoints().back().back().samplePointValue, 1);
    // Five points, still set from the last case, make 4 quads a dash, so 20 dashes give 80 quads
    // of 6 indices. An end of 0.05 leaves the 4 quads of one dash, and an end of 0 still draws one
    // quad.
    for (const auto& [end, quads] : {std::pair{1.f, 80u}, {0.f, 1u}, {0.05f, 4u}}) {
        path->ForceMeshRedraw(0, end);
        EXPECT_EQ(path->mesh().indices.size(), quads * 6) << end;
    }
}

TEST_F(WeeklyEventViews, TheArrowTravelsOnAndTheLastLegEndsInTheFinish) {
    const auto map = MakeMap(10, 7);
    EXPECT_EQ(map->arrowPosition(), Vector2(map->bezierCurvePath().GetPointOnPath(0.3f)));
    EXPECT_EQ(FilledCheckpoints(*map), 4);
    // The start checkpoint and the deals left must agree: 10 deals with 8 left start from
    // checkpoint 2. The leg to checkpoint 3 then leaves 7 deals and 4 filled checkpoints. From 9
    // the leg reaches the finish, where the arrow is hidden and all 11 are filled.
    for (const auto& [from, progressLeft, celebrates] : {std::tuple{2, 8, false}, {9, 1, true}}) {
        const auto travelling = MakeMap(10, progressLeft);
        const std::vector<float> values = Elements::GetCheckpointData(10);
        bool isDone = false;
        travelling->SetupTraversingPathAnimation(
            {values[from], values[from + 1]}, [&] { isDone = true; }, progressLeft);
        // Setting up the journey only prepares it; it starts here, and ends between one and three
        // seconds later.
        travelling->PlayMapAnimations();
        RunSeconds(1);
        EXPECT_FALSE(isDone);
        RunSeconds(2);
        EXPECT_TRUE(isDone) << from;
        EXPECT_EQ(travelling->progressLeft(), progressLeft - 1);
        EXPECT_EQ(travelling->isArrowShown(), !celebrates);
        EXPECT_EQ(FilledCheckpoints(*travelling), from + 2);
    }
}

TEST_F(WeeklyEventViews, AJourneyCutShortOrLeftBehindStillHandsOn) {
    const std::vector<float> values = Elements::GetCheckpointData(10);
    for (const bool isDestroyed : {false, true}) {
        const auto map = MakeMap(10, 1);
        // A counter and not a flag, so that a callback made twice is noticed as well as one that
        // never comes.
        int done = 0;
        map->SetupTraversingPathAnimation(
            {values[9], values[10]}, [&] { ++done; }, 1);
        map->PlayMapAnimations();
        RunSeconds(1);
        if (isDestroyed) {
            map->sceneObject().Destroy();
        } else {
            map->StopPathProgress();
            // This leg leads to the finish, where a journey that runs its course hides the arrow.
            // One that is stopped keeps it.
            EXPECT_TRUE(map->isArrowShown());
        }
        // Runs past the time the journey would have ended, so a late second callback would show in
        // the count.
        RunSeconds(3);
        EXPECT_EQ(done, 1) << isDestroyed;
    }
}

TEST_F(WeeklyEventViews, EachBadgeStepIsAnnouncedOnTheBadgesTab) {
    // The steps below hold for a week of five deals, so another length has to stop the test here.
    ASSERT_EQ(manager->dealsInCurrentEvent, 5);
    // The first deal starts the badge, the third reaches midway, the fifth completes it.
    for (const bool isAnnounced : {true, false, true, false}) {
        const auto hub = WinDeal();
        RunSeconds(7);
        EXPECT_EQ(hub->sceneObject().GetComponentsInChildren<KRTBadge>().empty(), !isAnnounced)
            << manager->dealsCompleted;
        WBNWeeklyEventsPopups::DismissWeeklyEventsPopup();
        RunSeconds(1);
        EXPECT_FALSE(hub);
    }
    const auto hub = WinDeal();
    RunSeconds(7);
    // The fifth win completes the badge, and the hub ends on the badge page by itself. That counts
    // as having seen it, so the week's archive is marked as viewed.
    EXPECT_EQ(hub->selectedPage(), Elements::BADGE_PAGE_IND);
    EXPECT_TRUE(manager->archives.GetArchiveForWeek(manager->currentEventStartDate())->viewed);
}

TEST_F(WeeklyEventViews, ClosingTheHubInMidJourneyIsSafe) {
    // The moments fall at different stages of the hub's sequence. The four seconds after closing
    // give anything still scheduled the time to run against the destroyed hub.
    for (const float seconds : {0.5f, 1.5f, 2.6f}) {
        const auto hub = WinDeal();
        RunSeconds(seconds);
        WBNWeeklyEventsPopups::DismissWeeklyEventsPopup();
        RunSeconds(4);
        EXPECT_FALSE(hub) << seconds;
        EXPECT_FALSE(ui->IsViewDisplayed());
    }
}

TEST_F(WeeklyEventViews, TheButtonCountsAboveTheToolbarAndAbsentPiecesAreSkipped) {
    ASSERT_TRUE(ui->weeklyEventsPlayfieldButton && ui->toolbar);
    const float toolbarTop = ui->toolbar->GetTopPosition();
    // While the button is shown, it adds 330 to the height that the toolbar takes up.
    EXPECT_FLOAT_EQ(ui->GetToolbarTop(), toolbarTop + 330);
    ui->SetHUDVisible(false);
    RunSeconds(1);
    EXPECT_EQ(ui->weeklyEventsPlayfieldButton->currentlyDisplayedElement()
                  ->GetGroupContainerRectTransform()
                  .anchoredPosition(),
              Vector2(0));
    ui->SetHUDVisible(true);
    RunSeconds(1);
    EXPECT_GT(ui->weeklyEventsPlayfieldButton->currentlyDisplayedElement()
                  ->GetGroupContainerRectTransform()
                  .anchoredPosition()
                  .y,
              0);
    // The list's type is spelled out because the three references differ in type and share only
    // their base.
    for (const Ref<Component>& piece :
         std::initializer_list<Ref<Component>>{ui->header, ui->toolbar, ui->weeklyEventsPlayfieldButton}) {
        piece->sceneObject().Destroy();
    }
    // Lets the destruction take effect, so that the calls below meet references to pieces that are
    // gone.
    RunFrames();
    manager->DealWeeklyEventGame();
    ui->SetHUDVisible(false);
    ui->SetHUDButtonsInteractable(false);
    ui->ToggleToolbar();
    manager->OnEventDealReset(true);
    manager->OnDealComplete();
    EXPECT_EQ(manager->GetCurrentBadgeStatus(), WBNWeeklyEventBadgeStatus::STARTED);
    // With neither toolbar nor button left, nothing takes up height at the bottom.
    EXPECT_FLOAT_EQ(ui->GetToolbarTop(), 0);
}

/// Badge restore links, which the application manager reads from the link that opens the game or brings it back.
struct WeeklyRestoreLinks : ShowcaseTest {
    static std::string Link(const std::string& argQuery) { return "lumara://open?" + argQuery; }
    // The hash covers the code followed by the salt from the settings, so a link carries both the
    // code and a hash that matches it.
    static std::string Signed(const std::string& argCode) {
        return Link("brst=" + argCode + "&brsth=" +
                    KRTUtil::CalcMD5(argCode + Settings::GetString(WBNWeeklyEventsManager::RESTORE_MD5_SALT)));
    }

    void BootWith(const std::string& argUrl) {
        // The link has to be set before the scene loads, because it is read as the game starts.
        // The frames that follow include the first update, which carries out the restore.
        Device::facts().launchUrl = argUrl;
        Scene::Load("showcase/weekly");
        RunFrames(5);
        manager = WBNWeeklyEventsManager::instance();
    }
    // Assumes that a restored week counts the maximum number of deals: at 30 a week, 90 completed
    // deals are 3 weeks. The division drops the deals of an unfinished week.
    int RestoredWeeks() const {
        return manager->archives.GetNumDealsCompleted() / manager->maxNumDealObjectivesPerWeek;
    }

    Ref<WBNWeeklyEventsManager> manager;
};

TEST_F(WeeklyRestoreLinks, AnOpeningLinkWaitsForTheFirstUpdate) {
    BootWith(Signed("3"));
    EXPECT_EQ(RestoredWeeks(), 3);
}

TEST_F(WeeklyRestoreLinks, ALaterLinkRestoresAtOnceAndAHalfLinkNever) {
    // A code without its hash, and below a hash without a code, must both leave the archive empty.
    BootWith(Link("brst=3"));
    EXPECT_EQ(RestoredWeeks(), 0);
    const auto app = KRTAppManager::instance();
    app->LaunchUrl(Link("brsth=" + KRTUtil::CalcMD5("2")));
    EXPECT_EQ(RestoredWeeks(), 0);
    // No frame runs between this call and the check, so the restore has to happen within the call
    // itself.
    app->LaunchUrl(Signed("2"));
    EXPECT_EQ(RestoredWeeks(), 2);
}

}  // namespace
