/*
 * Shows and dismisses spy popups on a real UI manager and checks the order of their calls, the
 * dimmer behind them and the layout for each screen. MakePopup builds a popup from a text
 * definition, the manager moves it as RunSeconds or RunFrames passes time, and each hook adds a
 * line to the shared calls. TakeCalls empties that list, so a second look in the same test sees
 * just what came after the first. Other tests change the screen's metrics and run frames before
 * looking, since the layout follows on a later frame.
 */
#include <gmock/gmock.h>

#include "platform/canvas/EventTrigger.h"
#include "platform/canvas/Graphic.h"
#include "support/UITest.h"
#include "ui/assets/KRTStringBackedAsset.h"
#include "ui/views/KRTBackgroundDimmer.h"
#include "ui/views/KRTMultiLayoutUI.h"
#include "ui/views/KRTOrientationAnchors.h"

namespace {

using testing::ElementsAre;

Static<std::vector<std::string>> calls;

// Writes down each hook under the popup's own name, so calls of several popups can be told apart
// in one list. The back key and a tap on the dimmer take the same way out, through DismissView.
// Whether it covers is asked of the element on display, so a test sets it in that element's
// fields.
class SpyPopup : public KRTDimmableMultiLayoutUI<KRTMultiLayoutElementBase>, public KRTIFullScreenCover {
public:
    void ViewWillBeShown() override { Note("willShow"); }
    void ViewWasShown() override { Note("shown"); }
    void ViewWillBeDismissed() override { Note("willDismiss"); }
    void ViewWasDismissed() override { Note("dismissed"); }
    bool HandleBackButtonPressed() override { return KRTUIManager::instance()->DismissView(this); }
    bool clickingDimmerDismissesView() const override { return true; }
    void ViewDismissedByClickingDimmer() override { HandleBackButtonPressed(); }
    bool IsCovering() override { return currentlyDisplayedElement()->isCovering(); }

private:
    void Note(const std::string& argCall) { calls->push_back(name() + " " + argCall); }
};
REGISTER_COMPONENT(SpyPopup);

class Header : public Component, public KRTIPersistentUI {};

class ViewStackTest : public UITest {
protected:
    /// A popup of 1600 by 1200 that slides up, unless the fields of its elements say otherwise.
    Ref<SpyPopup> MakePopup(const std::string& argName, const std::string& argFields = "") {
        const auto popup = ui->InstantiateMultiLayoutUI(Template<SpyPopup>(Define(R"(
            use: widgets/view
            components: {SpyPopup: {}}
            children:
              - name: Layout
                use: widgets/popup_panel
                with: {size: [1600, 1200], transition: tuning/transitions/slide_up}
                override: {Ribbon: {remove: true}, Close: {remove: true}}
                components: {KRTMultiLayoutElementBase: {)" + argFields + "}}")));
        popup->sceneObject().setName(argName);
        // It starts out inactive, so that being active later is the work of ShowView.
        popup->sceneObject().SetActive(false);
        return popup;
    }

    // Each layout type becomes a prefab of its own. The comma after the last one does no harm, as
    // a YAML flow list may end in one.
    Ref<SpyPopup> MakeWithLayouts(const std::vector<std::string>& argLayouts) {
        std::string prefabs;
        for (const std::string& layout : argLayouts) {
            prefabs += Define("components: {KRTMultiLayoutElementBase: {layoutType: {" + layout + "}}}") + ",";
        }
        return ui->InstantiateMultiLayoutUI(
            Template<SpyPopup>(Define("components: {SpyPopup: {layoutPrefabs: [" + prefabs + "]}}")));
    }

    static std::vector<std::string> TakeCalls() { return std::exchange(*calls, {}); }
    // Reads how far the slide still has to go: 0 is at rest, and a negative height is below that.
    static float HeightOf(const Ref<SpyPopup>& argPopup) {
        return argPopup->GetPresentationTarget()->localPosition().y;
    }
    static Ref<KRTBackgroundDimmerShared> Dimmer(const char* argName = "Dimmer") {
        return Scene::Find(argName)->GetComponent<KRTBackgroundDimmerShared>();
    }
};

TEST_F(ViewStackTest, APopupSlidesInAndOutAndTakesTheBackKeyOnlyAtRest) {
    StartUI();
    ui->onViewBlocked += [] { calls->push_back("blocked"); };
    ui->onViewUnblocked += [] { calls->push_back("unblocked"); };
    const auto a = MakePopup("A");

    ui->ShowView(a, nullptr, [] { calls->push_back("done"); });
    EXPECT_NEAR(HeightOf(a), -3018.67, 0.01);
    // The back key is refused while the popup is still moving.
    EXPECT_FALSE(ui->OnAndroidBackButtonPressed());
    RunSeconds(1);
    EXPECT_EQ(HeightOf(a), 0);
    EXPECT_THAT(TakeCalls(), ElementsAre("A willShow", "blocked", "A shown", "done"));

    EXPECT_TRUE(ui->OnAndroidBackButtonPressed());
    // While A is leaving, neither a new show nor a second dismissal takes hold, which is why the
    // calls below hold no further "A willShow". The view still counts as displayed by type, but no
    // longer as showing.
    ui->ShowView(a);
    EXPECT_FALSE(ui->DismissView(a));
    EXPECT_TRUE(ui->IsViewTypeDisplayed(typeid(SpyPopup)));
    EXPECT_FALSE(ui->IsShowingUI<SpyPopup>());
    RunSeconds(1);
    EXPECT_THAT(TakeCalls(), ElementsAre("A willDismiss", "A dismissed", "unblocked"));
    EXPECT_FALSE(a->sceneObject().activeSelf() || ui->IsViewDisplayed() || ui->IsViewAnimating());
}

// Showing B makes A jump to its resting place and report that it is shown. Turning B itself around
// is different: it reports "shown" too, but leaves from where it stands, without a jump. At the
// end A goes completely before B's interrupted leave is finished.
TEST_F(ViewStackTest, AnInterruptedTransitionCompletesFirst) {
    StartUI();
    const auto a = MakePopup("A"), b = MakePopup("B");
    ui->ShowView(a);
    ui->ShowView(b);
    EXPECT_EQ(HeightOf(a), 0);
    RunFrames(5);

    const float midway = HeightOf(b);
    EXPECT_FALSE(ui->DismissView(a, nullptr, {}, true, false));
    ui->DismissView(b);
    EXPECT_EQ(HeightOf(b), midway);
    ui->DismissAllViewsImmediately();
    EXPECT_THAT(TakeCalls(), ElementsAre("A willShow", "A shown", "B willShow", "B shown", "B willDismiss",
                                         "A willDismiss", "A dismissed", "B dismissed"));
    EXPECT_FALSE(ui->IsViewAnimating());
}

// The second dismissal comes while the first is still running, and must finish it rather than
// begin another, so each hook is noted once.
TEST_F(ViewStackTest, AClipTransitionCanBeCutShortToo) {
    StartUI();
    const auto a = MakePopup("A", "presentationParams: tuning/transitions/popup");
    ui->ShowView(a);
    RunFrames(3);
    ui->DismissView(a);
    ui->DismissViewImmediately(a);
    EXPECT_THAT(TakeCalls(), ElementsAre("A willShow", "A shown", "A willDismiss", "A dismissed"));
}

// The destroyed popup can no longer report the end of its slide. The stack must get past it by
// itself, or B could not be shown and the dimmer would stay.
TEST_F(ViewStackTest, AViewDestroyedInMidTransitionDoesNotJamTheStack) {
    StartUI();
    const auto a = MakePopup("A"), b = MakePopup("B");
    ui->ShowView(a);
    a->sceneObject().Destroy();
    RunSeconds(1);
    ui->ShowView(b);
    RunSeconds(1);
    EXPECT_TRUE(ui->OnAndroidBackButtonPressed());
    RunSeconds(1);
    EXPECT_FALSE(ui->IsViewDisplayed() || Dimmer()->isVisible());
}

TEST_F(ViewStackTest, ACoverHidesWhatIsBelowOnlyWhileItIsFullyShown) {
    StartUI();
    const auto header = SceneObject::Create("Header");
    ui->AddPersistentView(header->AddComponent<Header>());
    const auto a = MakePopup("A"), cover = MakePopup("Cover", "isCovering: true");
    // Counts how many of the two, popup and header, are active, so 2 is both and 0 is neither.
    const auto shownBelow = [&] { return a->sceneObject().activeSelf() + header->activeSelf(); };

    ui->ShowView(a);
    ui->ShowView(cover);
    EXPECT_EQ(shownBelow(), 2);
    RunSeconds(1);
    EXPECT_EQ(shownBelow(), 0);
    ui->DismissView(cover);
    // They are back as soon as the cover begins to leave, since they can be seen past its edge
    // from then on.
    EXPECT_EQ(shownBelow(), 2);
}

TEST_F(ViewStackTest, OneDimmerStaysBehindTheTopPopupAndPassesTapsToIt) {
    StartUI();
    const auto a = MakePopup("A"), b = MakePopup("B");
    // Directly behind means the sibling just before the popup, as later siblings are drawn on top.
    const auto isBehind = [](const Ref<SpyPopup>& argPopup) {
        return Dimmer()->transform().siblingIndex() + 1 == argPopup->transform().siblingIndex();
    };
    ui->ShowView(a);
    EXPECT_FALSE(Dimmer()->isVisible());
    RunSeconds(1);
    ui->ShowView(b);
    EXPECT_TRUE(isBehind(b));
    // Moving from A to B keeps the full 0.75 and does not fade in anew.
    EXPECT_EQ(Dimmer()->target->color().a, 0.75f);

    // The tap lands beside the popup, on the dimmer, which passes it to B. A is on top at once,
    // while B is still sliding out.
    EventSystem::Raycast({10, 2300}).object->GetComponent<EventTrigger>()->OnPointerClick({});
    EXPECT_EQ(ui->GetTopDisplayedView(), a);
    EXPECT_TRUE(isBehind(a));
    ui->DismissView(a);
    RunSeconds(1);
    // A dimmer that has faded out must not catch taps meant for what lies below.
    EXPECT_FALSE(EventSystem::Raycast({10, 2300}));
}

// Clear is called from within the end of Dim. The finished fade must not wipe out the one its
// action has just begun, or wasCleared would stay false.
TEST_F(ViewStackTest, AFadesActionMayStartTheNextFade) {
    StartUI();
    bool wasCleared = false;
    Dimmer()->Dim(false, [&] { Dimmer()->Clear(false, [&] { wasCleared = true; }); });
    RunSeconds(1);
    EXPECT_TRUE(wasCleared);
    EXPECT_FALSE(Dimmer()->target->enabled());
}

TEST_F(ViewStackTest, ACutOutGivesOffsetsAndABlackDimmerBehindCovers) {
    StartUI({2400, 1080, 440, {90, 0, 0, 0}});
    // The canvas is 2048 units high for 1080 pixels, so the 90 pixels of the cut-out become 170.67
    // units. The full width of 4551.11 less that offset leaves the cover's 4380.44.
    EXPECT_NEAR(KRTUIManager::safeAreaLeftOffset(), 170.67, 0.01);
    EXPECT_EQ(KRTUIManager::safeAreaRightOffset(), 0);
    EXPECT_EQ(EventSystem::current()->dragThreshold, 28);

    const auto cover = MakePopup("Cover", "isCovering: true");
    EXPECT_NEAR(cover->rectTransform().rect().width, 4380.44, 0.01);
    ui->ShowView(cover);
    RunSeconds(1);
    EXPECT_EQ(Dimmer("DimmerSafeArea")->target->color(), Color::BLACK);
    EXPECT_FALSE(Dimmer()->isVisible());

    // The view no longer wants that dimmer by the time it leaves, but must still release it.
    Screen::setMetrics(PHONE);
    RunFrames();
    ui->DismissView(cover);
    RunSeconds(1);
    EXPECT_FALSE(Dimmer("DimmerSafeArea")->isVisible());
}

// The turn comes in mid slide, so A is finished and reported as shown without waiting for its
// time. Both announcements already carry the new layout.
TEST_F(ViewStackTest, TurningTheScreenEndsTransitionsAndIsAnnouncedTwice) {
    StartUI(TABLET_PORTRAIT);
    const auto a = MakePopup("A");
    std::vector<KRTLayout> layouts;
    ui->onLayoutChanged += [&](const KRTLayout& argLayout) { layouts.push_back(argLayout); };
    ui->ShowView(a);

    Screen::setMetrics({2732, 2048, 240});
    RunFrames(3);
    const KRTLayout turned{LayoutDevices::Tablet, LayoutOrientations::Landscape, LayoutAspectRatios::FourThree};
    EXPECT_THAT(layouts, ElementsAre(turned, turned));
    EXPECT_THAT(TakeCalls(), ElementsAre("A willShow", "A shown"));
    EXPECT_EQ(ui->GetCurrentDeviceAndOrientationString(), "padLandscape");
    EXPECT_NEAR(ui->GetUiRoot()->rect().width, 2732, 0.01);
}

// The tablet's layout is not made on a phone. The instances stand in the reverse order of the
// prefabs, so index 1 is the portrait one and index 0 the landscape one.
TEST_F(ViewStackTest, OnlyTheDevicesLayoutsAreMadeAndTheMatchingOneShows) {
    StartUI();
    const auto view = MakeWithLayouts(
        {"device: Phone, orientation: Portrait", "device: Phone, orientation: Landscape", "device: Tablet"});
    const auto& layouts = view->GetInstancedLayouts();
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(view->currentlyDisplayedElement(), layouts[1]);

    Screen::setMetrics({2340, 1080, 420});
    RunFrames();
    EXPECT_TRUE(layouts[0]->sceneObject().activeSelf());
    EXPECT_FALSE(layouts[1]->sceneObject().activeSelf());

    // If no layout fits the device, the one there is gets shown rather than nothing. An asset that
    // cannot be found gives null and an error.
    EXPECT_TRUE(MakeWithLayouts({"device: Tablet"})->currentlyDisplayedElement()->sceneObject().activeSelf());
    EXPECT_FALSE(ui->InstantiateMultiLayoutUI<SpyPopup>(KRTStringBackedAsset("popups/none")));
    log.ExpectError("popups/none");
}

// At 0.68 the window's 3200 units are still 2176 high, too much for the 2048 of the turned tablet,
// so the scale has to fall further.
TEST_F(ViewStackTest, AWindowIsSmallerOnATabletAndShrinksFurtherToFit) {
    StartUI(TABLET_PORTRAIT);
    const auto window = Spawn("{use: widgets/popup_panel, with: {size: [1800, 3200]}}")->FindDescendant("Window");
    EXPECT_FLOAT_EQ(window->transform().localScale().x, 0.68f);

    Screen::setMetrics(TABLET_LANDSCAPE);
    RunFrames();
    EXPECT_LT(ui->CalculateViewSize(window->transform()).y, 2048);
}

TEST_F(ViewStackTest, RectanglesFollowTheOrientation) {
    Spawn("components: {Camera: {isMain: true}}");
    StartUI();
    const auto root = Spawn(R"(
        components: {KRTOrientationChangeEvent: {}}
        children:
          - name: Half
            components:
              KRTOrientationAnchors: {orientationReference: .., portrait: {max: [1, 0.5]}, landscape: {max: [0.5, 1]}}
            children:
              - {name: Square, rect: {size: [100, 100]}, components: {KRTAspectRatioScaler: {}}})");
    EXPECT_EQ(root->FindDescendant("Half")->rectTransform().anchorMax(), Vector2(1, 0.5));

    Screen::setMetrics({1500, 1000, 420});
    RunFrames(2);
    // The canvas is 3072 by 2048 units now, and Half takes the left 1536 of it. The square of 100
    // grows to the shorter side, so its scale is 15.36.
    EXPECT_NEAR(root->FindDescendant("Square")->transform().localScale().x, 15.36, 0.001);
}

}  // namespace
