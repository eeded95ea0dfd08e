/*
 * Drives UI widgets through pointer events, setters and simulated time, then checks what they
 * report and how they look. The fixture starts the UI, builds a widget from a YAML description and
 * hands out callbacks that append words to one shared string, so a single comparison proves both
 * which callbacks ran and in what order. Time moves on when a test runs frames or seconds, which
 * makes the place of those calls between events part of what is tested. Expected errors are
 * declared after the calls that log them.
 */
#include <gmock/gmock.h>

#include "platform/assets/Material.h"
#include "platform/canvas/CanvasGroup.h"
#include "support/UITest.h"
#include "ui/widgets/KRTBadge.h"
#include "ui/widgets/KRTButtonVisualDisable.h"
#include "ui/widgets/KRTDynamicGridGroupLayout.h"
#include "ui/widgets/KRTHorizontalFill.h"
#include "ui/widgets/KRTHotSwappers.h"
#include "ui/widgets/KRTImageFlasher.h"
#include "ui/widgets/KRTLoadingIndicator.h"
#include "ui/widgets/KRTLongPressButton.h"
#include "ui/widgets/KRTToggleGroup.h"
#include "ui/widgets/KRTToggleableContainer.h"

namespace {

using testing::ElementsAre;

class WidgetsTest : public UITest {
protected:
    WidgetsTest() { StartUI(); }

    // Searches the spawned object and its children, so a test may describe a parent and still get
    // the widget below it, as the fill test does.
    template <typename T>
    Ref<T> Make(const std::string& argYaml) {
        return Spawn(argYaml)->GetComponentInChildren<T>();
    }

    // The returned action holds a pointer to the fixture, so it must not run after the test has
    // ended. The trailing space keeps words apart and shows up in the expected strings.
    Action Note(const std::string& argWord) {
        return [this, argWord] { notes += argWord + " "; };
    }

    std::string notes;
};

TEST_F(WidgetsTest, ALongPressTakesThePlaceOfTheClick) {
    const auto button = Make<KRTLongPressTMPButton>("components: {KRTLongPressTMPButton: {}}");
    button->onClick += Note("click");
    button->onLongPress += Note("long");
    // Sends the click after the release whatever the length of the hold, so the button itself has
    // to drop the click that follows a long press. The closing second lets timers run out before
    // the next hold.
    const auto hold = [&](float argSeconds) {
        button->OnPointerDown({});
        RunSeconds(argSeconds);
        button->OnPointerUp({});
        button->OnPointerClick({});
        EXPECT_NE(button->selectionState(), SelectionState::Pressed);
        RunSeconds(1);
    };
    // Half a second still counts as a click and a full second as a long press, so the threshold
    // lies between them.
    hold(0.5f);
    hold(1);
    EXPECT_EQ(notes, "click long ");

    // Leaving the button while the finger is down ends the hold: the second that follows would
    // otherwise be enough to add another "long".
    button->OnPointerDown({});
    button->OnPointerExit({.delta = {5, 0}});
    RunSeconds(1);
    EXPECT_EQ(notes, "click long ");
}

// Its pause after a long press is short, yet a finger that stays on well beyond it is still no tap when it lifts.
TEST_F(WidgetsTest, ALongPressLetGoOfLateIsNoClick) {
    const auto button = Make<KRTLongPressButton>("components: {KRTLongPressButton: {}}");
    button->onClick += Note("click");
    button->onLongPress += Note("long");
    // The short holds on either side show that the dropped click belongs to one long press and
    // does not carry over: 0.3 gives click, 0.8 and 2 give long, and the last 0.3 gives click
    // again.
    for (const float seconds : {0.3f, 0.8f, 2.f, 0.3f}) {
        button->OnPointerDown({});
        RunSeconds(seconds);
        button->OnPointerUp({});
        button->OnPointerClick({});
        RunSeconds(1);
    }
    EXPECT_EQ(notes, "click long long click ");
}

TEST_F(WidgetsTest, APressHasOneReleaseAndADisabledLookIsUndone) {
    const auto button = Make<KRTPressReleaseTMPButton>(
        "components: {KRTPressReleaseTMPButton: {}, KRTButtonVisualDisable: {targetButton: .}}");
    button->onPress += Note("press");
    button->onRelease += Note("release");
    button->OnPointerDown({});
    button->OnPointerUp({});
    // The pointer leaves after it was already lifted, which must not count as a second release.
    button->OnPointerExit({});
    EXPECT_EQ(notes, "press release ");

    const ColorBlock own = button->colors();
    const auto look = button->GetComponent<KRTButtonVisualDisable>();
    look->setShowDisabled(true);
    // The repeated call matters. If the colours were saved again here, the disabled ones would
    // replace the button's own and the restore below would bring back the wrong set.
    look->setShowDisabled(true);
    EXPECT_EQ(button->colors().normalColor, own.disabledColor);
    look->setShowDisabled(false);
    EXPECT_EQ(button->colors(), own);
}

TEST_F(WidgetsTest, ATabBarReportsEachChangeOnce) {
    const auto tabs = Make<KRTToggleGroup>("use: widgets/tab_bar");
    std::vector<int> selections;
    tabs->onSelectionChanged = [&](int argIndex) { selections.push_back(argIndex); };
    // The starting index is out of range on purpose, and choosing the first tab during setup
    // reports nothing: the list of selections begins with the later click on 2.
    tabs->Populate({"a", "b", "c", "d", "e"}, -3);
    for (const auto& label : tabs->GetComponentsInChildren<Text>()) {
        notes += label->text();
    }
    EXPECT_EQ(notes, "abcde");

    tabs->GetToggleAtIndex(2)->OnPointerClick({});
    // Clicking the tab that is already on neither switches it off nor reports it again.
    tabs->GetToggleAtIndex(2)->OnPointerClick({});
    // An index past the end is clamped to the last tab, so 99 selects 4 of the five.
    tabs->SetToggleActive(99);
    tabs->SetToggleActive(0);
    EXPECT_THAT(selections, ElementsAre(2, 4, 0));
    EXPECT_FALSE(tabs->GetToggleAtIndex(4)->isOn());

    // Tabs can be filled once; a second attempt logs an error.
    tabs->Populate({"x", "y"}, 0);
    log.ExpectError("already been populated");
}

TEST_F(WidgetsTest, ABadgeReplacesTheOneBeforeAndFollowsItsOptions) {
    const auto target = Make<KRTBadgeOptions>(
        "{rect: {size: [200, 100]}, components: {KRTBadgeOptions: {badgeLocation: TopLeft, offset: [10, -5], "
        "textVisible: false}}}");
    const Template<KRTBadge> prefab("widgets/badge");
    KRTBadge::Attach(prefab, target);
    // Attaching again to the same target must leave one badge, the newer, rather than stack two.
    const auto badge = KRTBadge::Attach(prefab, target);
    RunFrames();

    EXPECT_THAT(target->GetComponentsInChildren<KRTBadge>(), ElementsAre(badge));
    // The top left corner of a 200 by 100 rectangle lies at (-100, 50) from its centre, and the
    // offset (10, -5) moves the badge to (-90, 45).
    EXPECT_EQ(badge->transform().localPosition(), Vector3(-90, 45, 0));
    EXPECT_FALSE(badge->GetComponentInChildren<Text>());
}

TEST_F(WidgetsTest, SwappersRefuseAnIndexOutsideTheirBank) {
    enum class Tint { Blue, Red };
    const auto swapper = Make<KRTHotSwapImage>(
        "components: {Image: {}, KRTHotSwapImage: {bank: {items: [ui/button_blue, ui/button_red]}}}");
    swapper->SwapTo(Tint::Red);
    // The bank holds two items, so 2 is the first index outside it. The swap is refused with an
    // error and the red sprite stays.
    swapper->SwapTo(2);
    EXPECT_EQ(swapper->targetImage()->sprite()->name, "ui/button_red");
    // Changing to an empty bank puts the index back to 0 instead of keeping the 1 that was valid
    // before.
    swapper->setBank(std::make_shared<KRTHotSwapImageBank>());
    EXPECT_EQ(swapper->GetCurrentHotSwapImageIndex(), 0);

    Make<KRTHotSwapMeshRendererMaterial>(
        "components: {MeshRenderer: {material: {}}, KRTHotSwapMeshRendererMaterial: {bank: {}}}")
        ->SwapTo(7);
    log.ExpectError("can not swap to index 2");
    log.ExpectError("can not swap to index 7");
}

// Each case gives extra layout fields, a number of children, and the cell size, second child
// position and minimum width that must result. Positions are measured from the centre of the 300
// by 300 rectangle.
TEST_F(WidgetsTest, ADynamicGridFillsItsRectangle) {
    struct Case {
        std::string fields;
        int children;
        Vector2 cellSize;
        Vector2 secondChild;
        float minWidth;
    };
    for (const Case& test : {
             Case{"", 2, {150, 300}, {75, 0}, 10 + 20},
             Case{"startCorner: LowerRight", 7, {100, 100}, {0, -100}, 40 + 50 + 60},
             Case{"rowConstraint: 2, columnConstraint: 0", 5, {100, 150}, {-100, -75}, 10 + 30 + 50},
             Case{"", 0, {0, 0}, {}, 0},
         }) {
        std::string children;
        for (int i = 1; i <= test.children; ++i) {
            // Child 3 gets a minimum width of 30, so a row's sum tells which children it holds.
            children += fmt::format("{{name: C{0}, components: {{LayoutElement: {{minWidth: {0}0}}}}}},", i);
        }
        const auto grid =
            Make<KRTDynamicGridGroupLayout>("{rect: {size: [300, 300]}, components: {KRTDynamicGridGroupLayout: {" +
                                            test.fields + "}}, children: [" + children + "]}");
        RunFrames();
        EXPECT_EQ(grid->CalculateCellSize(), test.cellSize) << test.fields;
        EXPECT_EQ(grid->layoutSize(0).min, test.minWidth) << test.fields;
        if (test.children > 1) {
            EXPECT_EQ(Vector2(grid->transform().GetChild(1).localPosition()), test.secondChild) << test.fields;
        }
    }
}

TEST_F(WidgetsTest, AFillSpansFromItsMinimumToItsParent) {
    const auto fill = Make<KRTHorizontalFill>(
        "{rect: {size: [220, 20]}, children: [{name: Fill, components: {Image: {}, KRTHorizontalFill: {minimumWidth: "
        "20}}}]}");
    RunFrames();
    // With nothing filled yet the image is switched off, so the minimum width does not show as a
    // stub.
    EXPECT_FALSE(fill->GetComponent<Image>()->enabled());
    fill->setFillAmount(0.5f);
    // The amount scales the room above the minimum: 20 + 0.5 * (220 - 20) = 120. After the parent
    // grows to 420 the same amount gives 20 + 0.5 * 400 = 220.
    EXPECT_EQ(fill->rectTransform().rect().width, 120);
    fill->transform().parent()->rectTransform().setSizeDelta({420, 20});
    RunFrames();
    EXPECT_EQ(fill->rectTransform().rect().width, 220);
}

TEST_F(WidgetsTest, AContainerShownAtOnceDuringItsFadeOutEndsVisible) {
    const auto container = Make<KRTToggleableContainer>(R"(
        rect: {size: [200, 100]}
        components:
          CanvasGroup: {}
          KRTToggleableContainer: {fadeCanvasGroup: ., hideParameters: {localPivot: BottomCenter, targetPivot: TopCenter}})");
    container->SetVisibility(false, true, Note("hidden"));
    RunFrames(8);
    EXPECT_GT(container->transform().localPosition().y, 100);
    // With false as second argument the change happens at once and its callback has run on return;
    // with true, as in the next call, the callback waits for time to pass.
    container->SetVisibility(true, false, Note("shown"));
    container->SetVisibility(true, true, Note("waited"));
    EXPECT_EQ(notes, "hidden shown ");

    RunSeconds(1);
    EXPECT_EQ(notes, "hidden shown waited ");
    // The earlier fade out must not go on working underneath: after a second the container is
    // opaque and back at its starting place.
    EXPECT_EQ(container->GetComponent<CanvasGroup>()->alpha(), 1);
    EXPECT_NEAR(container->transform().localPosition().y, 0, 0.01);
}

TEST_F(WidgetsTest, TheLoadingIndicatorBlocksUntilItsLastOperationEnds) {
    const auto indicator = Make<KRTLoadingIndicator>("use: widgets/loading_indicator");
    indicator->setVisibilityDelegate = [&](bool argShow) { notes += argShow ? "show " : "hide "; };
    // Something is blocking when a raycast near the corner of the screen hits it.
    const auto isBlocking = [] { return static_cast<bool>(EventSystem::Raycast({10, 10})); };

    const unsigned quick = indicator->StartLoading(Note("quick"));
    RunSeconds(0.3f);
    indicator->StopLoading(quick);
    RunSeconds(1);
    // The operation ended before the indicator was due to appear, so there is no "show". The hide
    // comes before the operation's own callback.
    EXPECT_EQ(std::exchange(notes, ""), "hide quick ");

    indicator->StartLoading(Note("first"));
    const unsigned second = indicator->StartLoading({}, 0, false);
    // The second operation was started with false as its last argument, and while it runs the
    // cancel has no effect on either.
    indicator->CancelLoading();
    indicator->StopLoading(second);
    // Stopping the same operation twice must count once, or the first operation would lose its
    // block too.
    indicator->StopLoading(second);
    RunSeconds(1);
    EXPECT_TRUE(isBlocking());
    // With the second operation gone, the back button can cancel the first, whose callback runs
    // after the hide.
    indicator->HandleBackButtonPressed();
    EXPECT_FALSE(isBlocking());
    EXPECT_EQ(notes, "show hide first ");
}

TEST_F(WidgetsTest, AFlashPeaksRestsAndLeavesTheSharedMaterialAlone) {
    const auto flasher = Make<KRTImageFlasher>(
        "components: {Image: {}, KRTImageFlasher: {graphic: ., materialWithColorAdd: materials/flash}}");
    const auto light = [&] { return flasher->GetComponent<Image>()->material()->GetColor("_ColorAdd").r; };
    flasher->SetFlashing(true, 0.8f, 1.5f, 0.2f);
    RunFrames(19);
    EXPECT_NEAR(light(), 0.8, 0.05);
    // The flash must colour a copy of the material. Writing to the loaded asset would light up
    // whatever else uses it.
    EXPECT_EQ(LoadAsset<Material>("materials/flash")->GetColor("_ColorAdd").r, 0);
    RunSeconds(0.7f);
    EXPECT_EQ(light(), 0);
    RunSeconds(0.8f);
    flasher->SetFlashing(false);
    // No frame runs between switching off and this check, so the light has to be cleared by the
    // call itself.
    EXPECT_EQ(light(), 0);
}

}  // namespace
