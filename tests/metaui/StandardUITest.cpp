/*
 * Runs the showcase application and checks its message boxes, lists, toasts, header, log view,
 * celebrations and hints. The fixtures load the scene in their constructors, so a test body that
 * uses them finds `ui` set. Such a test makes a request, runs frames so that transitions can move
 * on, and then looks at the result; checks made after only a few frames are meant to catch a
 * transition halfway. References to views are kept across a dismissal on purpose, since they turn
 * false once the view is destroyed.
 */
#include <gmock/gmock.h>

#include "core/storage/KRTDictionaryStorage.h"
#include "metaui/ShowcaseTest.h"
#include "metaui/header/WBNHeaderController.h"
#include "metaui/hints/WBNHintManager.h"
#include "metaui/list/WBNListViewController.h"
#include "metaui/list/WBNListViewEntryModels.h"
#include "metaui/log/WBNLogViewController.h"
#include "metaui/messagebox/WBNMessageBoxController.h"
#include "metaui/toasts/WBNToastController.h"
#include "metaui/toasts/WBNToastSystem.h"
#include "metaui/victory/WBNWinningAnimationSelector.h"
#include "metaui/victory/WBNWinningSequence.h"
#include "platform/base/Strings.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/ScrollView.h"
#include "platform/host/Screen.h"
#include "platform/text/Text.h"

namespace {

using testing::ElementsAre;

class StandardUITest : public ShowcaseTest {
protected:
    StandardUITest() { Start(); }
};

/// A tablet, where the standard lists take one another's place.
class TabletStandardUITest : public ShowcaseTest {
protected:
    // The metrics have to be in place before `Start` loads the scene, so that the interface comes
    // up on a tablet from its first frame.
    TabletStandardUITest() {
        platform::Screen::setMetrics({.width = 768, .height = 1024});
        Start();
    }
    // The metrics are static and outlive the fixture, so the default ones are put back for
    // whatever runs next in the process.
    ~TabletStandardUITest() override { platform::Screen::setMetrics({}); }

    // Tells which list is on top, not only that there is one: the tests compare the result with
    // `settingsMenu` and `statisticsMenu`.
    Ref<WBNListViewController> TopList() const { return ui->GetTopmostUI().As<WBNListViewController>(); }
};

TEST(MessageBoxColors, OnlyTheFiveExactColorsChooseAStyle) {
    using enum WBNMessageBoxButtonColor;
    // The two near-greens enclose the tolerance: a red of 0.000005 still passes as green, one of
    // 0.00002 already falls back to grey. Plain yellow is grey too, so gold needs its own
    // constant, and a default colour is grey.
    const std::pair<Color, WBNMessageBoxButtonColor> cases[] = {
        {{0, 0, 1}, Blue}, {{0.000005f, 1, 0}, Green}, {{0.00002f, 1, 0}, Grey},
        {{1, 0, 0}, Red},  {{1, 1, 0}, Grey},          {KRTMessageBoxConfig::GOLD, Gold},
        {{}, Grey}};
    for (const auto& [color, expected] : cases) {
        EXPECT_EQ(WBNMessageBoxController::ConvertSystemColorToButtonColor(color), expected);
    }
}

// Two views are stacked here, the advertisement message below and the long box on top, so that the
// signal can be seen to stay quiet for the first one closed.
TEST_F(StandardUITest, ALongMessageIsCappedAndOnlyTheLastViewEmptiesTheStack) {
    int emptied = 0;
    ui->onLastViewPopped += [&] { ++emptied; };
    ui->ShowNoSkippingAdMessage();
    ui->ShowMessageBox({.bodyText = Strings::Join(std::vector<std::string>(40, "A line"), "\n")});
    RunSeconds(0.5f);
    const auto box = ui->GetTopmostUI().As<WBNMessageBoxController>();
    // Forty lines would make a taller text than this, so the exact 1100 is the cap and not the
    // text's own height.
    EXPECT_EQ(box->currentlyDisplayedElement()->GetMainTextObject()->rectTransform().rect().height, 1100);

    // The first press closes the long box and leaves the other message, so the count stays 0; the
    // second closes the last view and makes it 1.
    for (const int expected : {0, 1}) {
        ui->OnAndroidBackButtonPressed();
        RunSeconds(0.5f);
        EXPECT_EQ(emptied, expected);
    }
    // `box` is a reference that does not keep its view alive, so false here means that the closed
    // box was destroyed and not just hidden.
    EXPECT_FALSE(box);
}

TEST_F(StandardUITest, AListSkipsARowThatItHasNoTemplateFor) {
    // Reports `int` as its view type, which no row template is made for; the error expected below
    // names that same type.
    struct Unknown : WBNListViewEntryModelBase {
        const std::type_info& viewType() const override { return typeid(int); }
    };
    // Has to be announced before the list is created, because creating it is what logs the error.
    log.ExpectError("Could not find prefab that matches type int.");
    const auto list = ui->CreateAndShowListView(
        "List",
        {std::make_shared<WBNListViewEntryModelHeader>(), std::make_shared<Unknown>(),
         WBNListViewEntryModelLink::Create("a", "A", {}), WBNListViewEntryModelLink::Create("b", "B", {})},
        {});
    RunSeconds(0.5f);
    const auto row = list->GetAllListViewEntriesForID("a").at(0);
    // Rows a and b share this parent. Hiding b must halve its height, which shows both that the
    // rows are equally high and that the unknown entry left no gap.
    const auto group = row->transform().parent();
    const float fullHeight = group->rectTransform().rect().height;
    list->ToggleEntrySetting("b", false);
    list->Refresh();
    // The height is read only after a frame has run, to give the layout time to follow the
    // refresh.
    RunFrames();
    EXPECT_EQ(group->rectTransform().rect().height, fullHeight / 2);

    // Clearing must destroy the group along with its rows, or empty groups would pile up each time
    // a list is filled again.
    list->ClearEntries();
    RunFrames(2);
    EXPECT_FALSE(row);
    EXPECT_FALSE(group);
}

TEST_F(StandardUITest, FocusingBringsARowIntoViewAndCountsAsTheFirstScroll) {
    WBNListViewEntries rows;
    for (int i = 0; i < 30; ++i) {
        rows.push_back(WBNListViewEntryModelLink::Create("", "Row", {}));
    }
    const auto list = ui->CreateAndShowListView("List", rows, {});
    int scrolls = 0;
    list->delOnFirstScrolled = [&] { ++scrolls; };
    RunSeconds(0.5f);
    const auto layout = list->currentlyDisplayedElement();
    // Vertical distance between the same corner of a row and of the viewport; 0 means that the two
    // edges meet. Corner 0 is at the bottom and corner 1 at the top.
    const auto gapAtCorner = [&](int argRow, int argCorner) {
        return layout->entryViews()[argRow]->rectTransform().GetWorldCorners()[argCorner].y -
               layout->scrollRect()->viewport->GetWorldCorners()[argCorner].y;
    };
    // Focusing row 1 with `true` must leave the scroll count at 0.
    layout->FocusOnEntry(rows[1], 0.1f, true);
    RunSeconds(0.3f);
    EXPECT_EQ(scrolls, 0);
    // Row 20 lies below the visible part, so the list moves just far enough for the row's bottom
    // edge to meet the viewport's.
    layout->FocusOnEntry(rows[20], 0.1f, false);
    RunSeconds(0.3f);
    EXPECT_NEAR(gapAtCorner(20, 0), 0, 0.1f);
    // Now the row lies above the visible part, so it is the top edges that meet. This is the
    // second real scroll, yet the count stays at 1 because the callback is for the first one only.
    layout->FocusOnEntry(rows[3], 0.1f, false);
    RunSeconds(0.3f);
    EXPECT_NEAR(gapAtCorner(3, 1), 0, 0.1f);
    EXPECT_EQ(scrolls, 1);
}

TEST_F(StandardUITest, ToastsWaitForTheStackAndDroppedOnesReleaseTheirIcons) {
    // A config type of its own, because toast support is registered by type. Its 60 seconds
    // outlast the test, so no toast ends by itself, and each instance has its own icon whose
    // release can be checked.
    struct Special : WBNToastBaseConfig {
        explicit Special(bool argIsValid = true)
            : WBNToastBaseConfig("Special", std::make_shared<KRTRuntimeAsset<Texture>>(Texture::White()), 60),
              isValid(argIsValid) {}
        bool IsStillValid() override { return isValid; }
        bool isValid;
    };
    using enum WBNToastSystem::ToastState;
    WBNToastSystem& toasts = *ui->toastSystem;
    const auto stale = std::make_shared<Special>(false), shown = std::make_shared<Special>(),
               waiting = std::make_shared<Special>();
    // Without support for its type a config is turned down, and the same object can be queued
    // later.
    EXPECT_FALSE(toasts.EnqueueToast(shown));
    toasts.AddToastSupport<Special>(Template<WBNToastController>("metaui/toast"));
    EXPECT_EQ(toasts.transform().childCount(), 1);

    // An open view holds the queue back: all three are accepted, but a second later the state is
    // still `Done`.
    ui->ShowAdNotAvailableMessage();
    for (const auto& config : {stale, shown, waiting}) {
        EXPECT_TRUE(toasts.EnqueueToast(config));
    }
    RunSeconds(1);
    EXPECT_EQ(toasts.currentState(), Done);
    // With the stack empty the queue moves on. `stale` is no longer valid and is passed over, so
    // `shown` is the one on the screen.
    ui->DismissAllViewsImmediately();
    RunSeconds(1);
    EXPECT_EQ(toasts.currentState(), Showing);

    // Takes away the toast on the screen and the one still queued. If `waiting` stayed in the
    // queue, the state a second later would be `Showing` and not `Done`.
    toasts.DismissToastsOfType<Special>();
    RunSeconds(1);
    EXPECT_EQ(toasts.currentState(), Done);
    // Covers the three ways out of the queue: passed over as invalid, dismissed while showing, and
    // dropped while waiting. Each must release its icon.
    for (const auto& config : {stale, shown, waiting}) {
        EXPECT_FALSE(config->icon->isLoaded());
    }
}

TEST_F(StandardUITest, AToastLeavesEarlyOnlyIfItsRequestAllowsAndTheNextWaitsForItToGo) {
    using enum WBNToastSystem::ToastState;
    WBNToastSystem& toasts = *ui->toastSystem;
    std::vector<std::string> events;
    // Makes a toast without an icon that notes when it has come in and when it is gone. The
    // lambdas outlive this call, so they copy the name; `events` is taken by reference and is
    // declared first for that reason.
    const auto request = [&events](const std::string& argName, float argSeconds) {
        return std::make_shared<WBNToastBaseConfig>(
            argName, nullptr, argSeconds, Action(), [&events, argName] { events.push_back(argName + " gone"); }, false,
            [&events, argName] { events.push_back(argName + " in"); });
    };
    const auto sticky = request("sticky", 60), brief = request("brief", 0);
    sticky->canBeDismissedEarly = false;
    EXPECT_TRUE(toasts.EnqueueToast(sticky));
    EXPECT_TRUE(toasts.EnqueueToast(brief));
    // No frame has run since the toast was queued, and even a forced dismissal this early must not
    // take it away: a second later it is showing.
    toasts.DismissCurrentToast(true);
    RunSeconds(1);
    EXPECT_EQ(toasts.currentState(), Showing);
    // Without `true` the request's `canBeDismissedEarly` decides, so the sticky toast stays and
    // the brief one keeps waiting.
    toasts.DismissCurrentToast();
    RunSeconds(1);
    EXPECT_EQ(toasts.currentState(), Showing);
    EXPECT_THAT(events, ElementsAre("sticky in"));

    toasts.DismissCurrentToast(true);
    EXPECT_EQ(toasts.currentState(), AnimateOut);
    // The toast is already leaving, so this call must do nothing. If it counted for the next
    // toast, "brief in" would be missing from the events.
    toasts.DismissCurrentToast(true);
    RunSeconds(1.5f);
    EXPECT_EQ(toasts.currentState(), Done);
    // "sticky gone" comes before "brief in", so the two never share the screen. The brief one asks
    // for 0 seconds and leaves without being dismissed.
    EXPECT_THAT(events, ElementsAre("sticky in", "sticky gone", "brief in", "brief gone"));
    // Called with nothing left in the queue, which must pass without an error.
    toasts.DequeueNextToast();
}

TEST_F(StandardUITest, AToastSettlesAtTheHeightItsRequestAsksForElseAtItsViewsOwn) {
    using enum WBNToastSystem::ToastState;
    WBNToastSystem& toasts = *ui->toastSystem;
    // The standard view stands at 600 of its own.
    for (const float asked : {0.0f, 250.0f}) {
        const auto request = std::make_shared<WBNToastBaseConfig>("Here", nullptr, 60);
        // Both orientations get the same value, so the outcome does not depend on how the screen
        // is held. A 0 stands for no wish, and the view's own height applies.
        request->portraitYPosition = request->landscapeYPosition = asked;
        ASSERT_TRUE(toasts.EnqueueToast(request));
        RunSeconds(1);
        ASSERT_EQ(toasts.currentState(), Showing);
        const auto view = toasts.GetComponentInChildren<WBNToastElements>();
        ASSERT_TRUE(view);
        EXPECT_NEAR(view->GetClickableArea().anchoredPosition().y, asked == 0 ? 600 : asked, 0.5f);
        // The toast would stay for 60 seconds, and the next round's toast would have to wait
        // behind it, so it is forced out and given time to go.
        toasts.DismissCurrentToast(true);
        RunSeconds(1);
    }
}

TEST_F(StandardUITest, TheHeadersButtonsFollowHandednessAndEachOther) {
    using enum WBNHeaderController::HeaderButton;
    // When both buttons show, the right one sits on the side of the hand; alone, it moves to the
    // opposite slot. From one case to the next only one of the two inputs changes, so both setters
    // are seen to move the button by themselves.
    const struct {
        KRTHandedness hand;
        bool isLeftVisible;
        const char* slotOfRightButton;
    } cases[] = {{KRTHandedness::Right, true, "RightSlot"},
                 {KRTHandedness::Right, false, "LeftSlot"},
                 {KRTHandedness::Left, false, "RightSlot"},
                 {KRTHandedness::Left, true, "LeftSlot"}};
    for (const auto& [hand, isLeftVisible, slot] : cases) {
        ui->header->SetButtonVisible(Left, isLeftVisible);
        ui->HandleHandednessChanged(hand);
        EXPECT_EQ(ui->header->GetButton(Right)->transform().parent()->name(), slot);
    }
    EXPECT_TRUE(ui->IsScreenPointBlockedByUI({270, 920}));
    EXPECT_FALSE(ui->IsScreenPointBlockedByUI({270, 480}));
}

TEST_F(StandardUITest, ShowingTheHudWhileItLeavesKeepsIt) {
    ui->SetHUDVisible(false);
    // Five frames are less than a tenth of a second, so the header is still on its way out when it
    // is called back.
    RunFrames(5);
    ui->SetHUDVisible(true);
    RunSeconds(1);
    // Checked a second later, when the end of the interrupted departure would have switched the
    // header off.
    EXPECT_TRUE(ui->header->sceneObject().activeSelf());
}

TEST_F(StandardUITest, TheMailedLogShortensAnalyticsEventsToTheirName) {
    const auto view = ui->InstantiateMultiLayoutUI<WBNLogViewController>(ui->prefabDefs().debugLogViewPath);
    // 20 characters and 100 more make 120, so the statement is over the 100 that the mail keeps of
    // it.
    const std::string event = "Treasure Data event " + std::string(100, 'x');
    // The "&" checks the escaping, as a bare one would end the body within the link. The last
    // statement carries an event name in brackets, which must survive the shortening.
    view->logStatements = {"a & b", event, event + "(td_session_event, start)(y)"};
    std::string link;
    Device::onLinkOpened() += Bind(view, [&](const std::string& argLink) { link = argLink; });
    view->OnEmailButtonPressed();
    // The plain event keeps 100 characters. The named one keeps 71, then "... " with 4 and the
    // bracketed name with 25, which again makes 100 before the closing dots; the "(y)" is dropped.
    EXPECT_EQ(link, "mailto:?subject=&body=" +
                        Strings::UrlEscape("(Sorted by newest first):\n\na & b\n\n" + event.substr(0, 100) + "...\n\n" +
                                           event.substr(0, 71) + "... (td_session_event, start)...\n\n"));
    EXPECT_FALSE(ui->GetTopmostUI().As<WBNMessageBoxController>());

    // Without a mail program, it says so.
    Device::facts().openLink = [](const std::string&) { return false; };
    view->OnEmailButtonPressed();
    RunSeconds(0.5f);
    const auto box = ui->GetTopmostUI().As<WBNMessageBoxController>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentlyDisplayedElement()->GetMainTextObject()->text(),
              "This computer has no mail program that could write the message.");
}

TEST_F(StandardUITest, CelebrationsTakeTurnsAndMissingOnesAreSkipped) {
    // The first celebration is a bare base object that creates nothing, the second points to a
    // prefab that does not exist.
    const auto broken = std::make_shared<WBNWinningAnimationParticlesSO>();
    broken->parentPrefab.setAssetPath("nowhere");
    WBNWinningAnimationSelector selector({std::make_shared<WBNWinningAnimationBaseSO>(), broken}, true);
    KRTDictionaryStorage storage;
    // An index of 7 is past the end of a list of two, as when a stored value comes from a longer
    // list. It must still lead to a valid pick.
    storage.SetInt("WinAnimIndex", 7);
    selector.LoadMyData(storage);
    EXPECT_FALSE(selector.CreateRandomAnimation());
    selector.SaveMyData(storage);
    // The empty pick has used up its turn, so the saved index is that of the broken celebration.
    // The fallback of 0 differs from the expected 1, so a value that was not saved would fail.
    EXPECT_EQ(storage.GetInt("WinAnimIndex", 0, INT32_MIN, INT32_MAX), 1);

    log.ExpectError("nowhere");
    bool isDone = false;
    // No frames run before the check: a celebration that cannot load must report its end within
    // the call, or whoever waits for it would wait forever.
    selector.CreateRandomAnimation()->StartSequence([&] { isDone = true; });
    EXPECT_TRUE(isDone);
}

/// Has one move, and notes what it is asked to show.
class RecordingHints : public WBNHintManager {
public:
    void DoFirstUpdate() override { ScheduleAutoHints(); }
    bool CanShowHints() override { return true; }
    Moves GetUsefulMovesList() override { return {std::make_shared<WBNHintMove>()}; }
    void PerformSingleHint(const Moves&, int) override { shown.push_back("asked"); }
    void ClearHints() override { hintsShowing = false; }
    bool AreAutoHintsEnabled() override { return true; }
    // Keeps an idle hint from coming up on top of one that was asked for.
    bool CanShowAutoHints() override { return !ShowingHints(); }
    // The waits of 0.6 seconds in the test rest on this: one is shorter than the delay, two
    // together are longer.
    float GetAutoHintDelay() override { return 1; }
    void PerformAutoHint(const Moves&) override { shown.push_back("idle"); }

    std::vector<std::string> shown;
};

TEST_F(StandardUITest, ARequestedHintEndsTwoUpdatesAfterItsCancelAndRestartsTheIdleCountdown) {
    RecordingHints hints;
    hints.DoFirstUpdate();
    RunSeconds(0.6f);
    EXPECT_TRUE(hints.PerformHints());
    // A second request while the hint is showing is refused and not counted.
    EXPECT_FALSE(hints.PerformHints());
    EXPECT_EQ(hints.numTimesHintsRequested, 1);

    hints.ScheduleCancelHints();
    // The cancel is only scheduled: the first update still shows the hint, the second has cleared
    // it.
    for (const bool isShowing : {true, false}) {
        hints.DoUpdate({});
        EXPECT_EQ(hints.ShowingHints(), isShowing);
    }
    // It is now 1.2 seconds since the countdown first began, so without a restart "idle" would
    // already be noted.
    RunSeconds(0.6f);
    EXPECT_THAT(hints.shown, ElementsAre("asked"));
    RunSeconds(3);
    EXPECT_THAT(hints.shown, ElementsAre("asked", "idle"));
}

TEST_F(TabletStandardUITest, ListsShownTwiceLeaveOneOnTheScreenThatBackAndDoneClose) {
    ui->ShowSettingsMenu();
    RunSeconds(0.5f);
    // Each a second time within its transition, as a quick second tap does.
    for (const auto show : {&ShowcaseUIManager::ShowLegalSettings, &ShowcaseUIManager::ShowUserDataRightsSettings}) {
        ((*ui).*show)();
        // Two frames are far less than the half second given to a transition, so the second call
        // meets a list that is still coming in.
        RunFrames(2);
        ((*ui).*show)();
        RunSeconds(0.5f);
    }
    const auto dataRights = TopList();

    // Done twice on its way out brings back one legal list, and back from that the settings.
    dataRights->OnDoneButtonPressed();
    dataRights->OnDoneButtonPressed();
    RunSeconds(0.5f);
    EXPECT_FALSE(dataRights);
    // The list on top is the legal one. That a single back then leads to the settings shows that
    // it was stacked once, although it was asked for twice.
    EXPECT_NE(TopList(), ui->settingsMenu);
    ui->OnAndroidBackButtonPressed();
    RunSeconds(0.5f);
    EXPECT_EQ(TopList(), ui->settingsMenu);
    ui->settingsMenu->OnDoneButtonPressed();
    RunSeconds(0.5f);
    // A list left over from the double calls would still count as displayed here.
    EXPECT_FALSE(ui->IsViewDisplayed());
}

TEST_F(TabletStandardUITest, AKeptListAskedForWhileItLeavesComesBack) {
    ui->ShowSettingsMenu();
    RunSeconds(0.5f);
    ui->ShowStatisticsMenu();
    RunSeconds(0.5f);
    ASSERT_EQ(TopList(), ui->statisticsMenu);

    // Leaving the statistics starts to bring the settings back, and two frames later that has to
    // be turned round.
    ui->statisticsMenu->OnDoneButtonPressed();
    RunFrames(2);
    ui->ShowStatisticsMenu();
    RunSeconds(0.5f);
    EXPECT_EQ(TopList(), ui->statisticsMenu);
    // On a tablet one list takes the other's place, so the settings that had begun to return must
    // be gone again.
    EXPECT_FALSE(ui->IsViewDisplayed(ui->settingsMenu));
}

}  // namespace
