/*
 * Exercises the results screen, avatar selector and customization screens on a running showcase,
 * plus the background crop arithmetic, which needs no showcase. The fixtures build on one another:
 * ScreensTest starts the app and reads rows and texts, AvatarSelectorTest opens a selector with
 * numbered avatars, and CustomizationTest makes option categories. Callbacks write into fixture
 * vectors or test locals, which the tests then compare with the expected ids. Because slides,
 * layouts and delayed actions advance with simulated time, the amount run between an action and
 * its check is part of what is tested. Errors are announced to `log` before the step that raises
 * them.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "core/app/KRTAppManager.h"
#include "core/scene/ScrollRectExtensions.h"
#include "core/storage/KRTFileSaveLoad.h"
#include "metaui/ShowcaseTest.h"
#include "metaui/carousel/WBNAvatarSelectorController.h"
#include "metaui/customization/WBNCustomizationOption.h"
#include "metaui/customization/WBNCustomizeItem.h"
#include "metaui/customization/WBNCustomizePickerController.h"
#include "metaui/customization/WBNCustomizePreviewController.h"
#include "metaui/results/WBNResultsController.h"
#include "metaui/results/WBNResultsElementsRow.h"
#include "platform/assets/Texture.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/ScrollView.h"
#include "platform/text/Text.h"
#include "ui/widgets/KRTBadge.h"
#include "ui/widgets/KRTToggleGroup.h"

namespace {

using testing::ElementsAre;
using Row = WBNResultsData::WBNResultDataRow;
using Crop = WBNBackgroundOption;

TEST(BackgroundOption, CropsScalesAndTurnsToTheTarget) {
    struct Case {
        Crop::BgScaleMode mode;
        Crop::BgPortraitCropMode portrait;
        Crop::BgLandscapeCropMode landscape;
        Vector2 target;
        Rect expected;
    };
    using enum Crop::BgScaleMode;
    // A bare Crop here is the scale mode brought in by `using enum`, while Crop:: still finds the
    // alias, since name lookup before :: ignores enumerators. The expected rectangles are shares
    // of the texture with y counted from the bottom. For 1920 by 1080, the height kept is 1080 /
    // 1920 = 0.5625, so Top starts at 1 - 0.5625 = 0.4375. In portrait the same spare 0.4375 lies
    // in the width: Left starts at 0, Right at 0.4375 and Center at half of it, 0.21875.
    const Case cases[] = {
        {Crop, {}, Crop::BgLandscapeCropMode::Top, {1920, 1080}, {0, 0.4375f, 1, 0.5625f}},
        {Crop, Crop::BgPortraitCropMode::Left, {}, {1080, 1920}, {0, 0, 0.5625f, 1}},
        {Crop, Crop::BgPortraitCropMode::Right, {}, {1080, 1920}, {0.4375f, 0, 0.5625f, 1}},
        {Crop, Crop::BgPortraitCropMode::Center, {}, {1080, 1920}, {0.21875f, 0, 0.5625f, 1}},
        {Crop, {}, {}, {500, 500}, {0, 0, 1, 1}},
        {QuadFit, {}, {}, {1920, 1080}, {0, 0, 2, 2}},
        {ScaleToFit, {}, {}, {1080, 1920}, {0, 0, 1, 1}},
    };
    for (const Case& one : cases) {
        WBNResourcesBackgroundOption option;
        option.scaleMode = one.mode;
        option.portraitCropMode = one.portrait;
        option.landscapeCropMode = one.landscape;
        const Rect uv = option.GetUVRectForBackground(one.target.x, one.target.y);
        EXPECT_FLOAT_EQ(uv.x, one.expected.x);
        EXPECT_FLOAT_EQ(uv.y, one.expected.y);
        EXPECT_FLOAT_EQ(uv.width, one.expected.width);
        EXPECT_FLOAT_EQ(uv.height, one.expected.height);
    }

    WBNResourcesBackgroundOption turning;
    turning.rotationMode = Crop::BgRotationMode::RotateInLandscape;
    EXPECT_TRUE(turning.RotateBackgroundIfNeeded(1920, 1080, nullptr));
    // A square target does not count as landscape, so the width must exceed the height before the
    // background turns.
    EXPECT_FALSE(turning.RotateBackgroundIfNeeded(1000, 1000, nullptr));
}

class ScreensTest : public ShowcaseTest {
protected:
    ScreensTest() { Start(); }

    static std::shared_ptr<WBNResultsTweenedValue> Counted(float argValue) {
        // The formatter rounds the running value, so the texts can be compared as whole numbers
        // even in the middle of a count.
        return std::make_shared<WBNResultsTweenedValue>(
            argValue, [](float argShown) { return std::to_string(RoundToInt(argShown)); });
    }

    static std::vector<bool> Visible(const std::vector<Ref<WBNResultsElementsRow>>& argRows) {
        std::vector<bool> shown;
        for (const auto& row : argRows) {
            // Reads the row's own switch, so the answer does not depend on whether the screen
            // around it is active.
            shown.push_back(row->sceneObject().activeSelf());
        }
        return shown;
    }

    static std::string TextOf(const Component& argRoot, const std::string& argPath) {
        return argRoot.sceneObject().FindDescendant(argPath)->GetComponent<Text>()->text();
    }
};

TEST_F(ScreensTest, TheResultsTableShowsOnlyTheRowsItHasAndCountsUp) {
    const auto results = ui->resultsScreen;
    const auto& layout = *results->currentlyDisplayedElement();
    results->SetHeaderText("");
    results->SetInfoText("");
    // With no entries, all four row views must switch off rather than keep their template
    // contents.
    results->InsertTableEntries({"Now", "Best", {}});
    EXPECT_THAT(Visible(layout.GetResultRows()), ElementsAre(false, false, false, false));

    ui->ShowResultsScreen();
    std::vector<Row> rows;
    // Six entries go into a layout with four row views. The surplus two must be dropped without an
    // error, and none of the four may stay hidden after the empty table above.
    for (int i = 0; i < 6; ++i) {
        rows.emplace_back("Row", Counted(100), std::make_shared<WBNResultsStaticValue>("fixed"), false);
    }
    results->InsertTableEntries({"Now", "Best", rows});
    EXPECT_THAT(Visible(layout.GetResultRows()), ElementsAre(true, true, true, true));
    const auto& first = *layout.GetResultRows().front();
    // Read before any frame has run: a tweened value must start from 0 at once, or its final
    // number would flash up before the count. The static value beside it shows its text straight
    // away.
    EXPECT_EQ(TextOf(first, "Left"), "0");
    EXPECT_EQ(TextOf(first, "Right"), "fixed");
    EXPECT_EQ(TextOf(layout, "Table/Columns/Left"), "Now");
    // The count is still at 0 after half a second, so it begins with a delay. By 1.7 seconds in
    // total it must have reached 100.
    RunSeconds(0.5f);
    EXPECT_EQ(TextOf(first, "Left"), "0");
    RunSeconds(1.2f);
    EXPECT_EQ(TextOf(first, "Left"), "100");
    // Empty texts are handled differently: an empty header switches its title off, while an empty
    // info text leaves its object active.
    EXPECT_FALSE(layout.sceneObject().FindDescendant("Ribbon/Title")->activeSelf());
    EXPECT_TRUE(layout.sceneObject().FindDescendant("Info")->activeSelf());
}

TEST_F(ScreensTest, TheResultIconIsTheOneOfItsIndexAndTheBackKeyRunsButtonOne) {
    const auto results = ui->resultsScreen;
    const auto shown = [&] {
        std::vector<bool> active;
        // The names stand in the order of the icon indices, so Crown, the second, must give the
        // pattern false, true, false, false.
        for (const char* icon : {"Stars", "Crown", "JeweledCrown", "Lost"}) {
            active.push_back(results->currentlyDisplayedElement()->sceneObject().FindDescendant(icon)->activeSelf());
        }
        return active;
    };
    results->SetResultIcon(WBNResultIcons::Crown);
    EXPECT_THAT(shown(), ElementsAre(false, true, false, false));
    // An index beyond the icons must switch them all off, the Crown shown before included, and not
    // read past the end of the list.
    results->SetResultIcon(static_cast<WBNResultIcons>(7));
    EXPECT_THAT(shown(), ElementsAre(false, false, false, false));

    int pressed = 0;
    ui->ShowResultsScreen();
    RunSeconds(0.5f);
    // The screen holds a block on the frame rate limiter while it is displayed. The last check of
    // this test makes sure that dismissing gives it back, since a block left behind would outlive
    // the screen.
    EXPECT_TRUE(KRTAppManager::instance()->frameRateLimiter().ShouldBeBlocked());
    // The key is reported as handled even though this test has not given button one an action yet.
    // Once it has one, the key runs it exactly once.
    EXPECT_TRUE(results->HandleBackButtonPressed());
    results->SetupButtonOne("Menu", [&] { ++pressed; });
    EXPECT_TRUE(results->HandleBackButtonPressed());
    EXPECT_EQ(pressed, 1);
    ui->DismissResultsScreen();
    RunSeconds(1);
    EXPECT_FALSE(KRTAppManager::instance()->frameRateLimiter().ShouldBeBlocked());
}

TEST_F(ScreensTest, AResultsScreenAskedForWhileItLeavesComesBackAndSaysSo) {
    bool isBack = false;
    ui->ShowResultsScreen();
    RunSeconds(0.5f);
    ui->DismissResultsScreen();
    // Two frames leave the dismissal under way, so the next call meets a screen that is neither
    // shown nor gone. The new request must win over the running dismissal, and its callback must
    // still run.
    RunFrames(2);
    ui->ShowResultsScreen([&] { isBack = true; });
    RunSeconds(1);
    EXPECT_TRUE(isBack);
    EXPECT_TRUE(ui->IsViewDisplayed(ui->resultsScreen));
}

TEST_F(ScreensTest, StoppingTheRecordStarDuringItsLandingCancelsTheSpin) {
    ui->ShowResultsScreen();
    WBNResultsElementsRow& row = *ui->resultsScreen->currentlyDisplayedElement()->GetResultRows().front();
    row.StartStarRotation(1);
    // Three frames are too few for the landing to end. Stopping now must also cancel the spin that
    // would follow it, which is why the check waits a full second: a forgotten continuation would
    // have started spinning by then.
    RunFrames(3);
    row.StopStarRotation();
    RunSeconds(1);
    EXPECT_FALSE(row.isStarSpinning());

    row.StartStarRotation(1);
    // This time the landing is left to finish, so the star is spinning, and stopping it must take
    // effect without another frame.
    RunSeconds(1);
    EXPECT_TRUE(row.isStarSpinning());
    row.StopStarRotation();
    EXPECT_FALSE(row.isStarSpinning());
}

class AvatarSelectorTest : public ScreensTest {
protected:
    Ref<WBNAvatarSelectorController> Open(int argCount, bool argSetData = true) {
        const auto selector =
            ui->InstantiateMultiLayoutUI<WBNAvatarSelectorController>(ui->prefabDefs().avatarSelectorPath);
        WBNAvatarDefinitions avatars;
        for (int i = 0; i < argCount; ++i) {
            // Ids start at 100 so that they can't be mistaken for list indices: index 4 carries id
            // 104.
            avatars.push_back({Sprite::Find("pictures/fox_happy"), 100 + i});
        }
        selector->LoadWithAvatarDefinitions(avatars);
        // The choice starts at the last avatar, which puts the wrap to index 0 one step away. A
        // caller with no avatars passes false, as the index would be -1.
        if (argSetData) {
            selector->SetData(argCount - 1);
        }
        selector->SetOnDoneButtonPressed([this](int argId) { reported.push_back(argId); });
        ui->ShowView(selector);
        // Half a second lets the showing and the first layout finish, so that callers find the
        // cells in place.
        RunSeconds(0.5f);
        return selector;
    }

    std::vector<int> reported;
};

TEST_F(AvatarSelectorTest, SidesSlideRoundTheCarouselAndDoneReportsTheTarget) {
    auto& elements = *Open(5)->currentlyDisplayedElement();
    EXPECT_EQ(elements.lastKnownDataIndex, 4);
    // Pointer events carry screen positions, so the carousel's rectangle is converted with the UI
    // camera before a share of its width is turned into a tap.
    const Rect area =
        RectTransformExtensions::GetScreenSpaceRect(elements.GetCarousel()->rectTransform(), *ui->GetUiCamera());
    const auto tapAt = [&](float argShare) {
        PointerEvent tap;
        tap.position = {area.xMin() + area.width * argShare, area.y + area.height / 2};
        elements.OnCarouselClicked(tap);
    };
    // A tap right of the middle moves on by one: from index 4 of 5 it wraps to 0. The tap at 0.29
    // later goes back the other way, from 0 to 4, and a tap in the middle changes nothing.
    tapAt(0.71f);
    // The target index changes within the tap, while the index read from the carousel is checked
    // only after the slide has had time to end.
    EXPECT_EQ(elements.lastKnownDataIndex, 0);
    RunSeconds(0.5f);
    EXPECT_EQ(elements.GetCurrDataIndexFromCarousel(), 0);
    tapAt(0.5f);
    EXPECT_EQ(elements.lastKnownDataIndex, 0);
    // The choice is the slide's target at once, so that a press of done during the slide reports it.
    tapAt(0.29f);
    EXPECT_EQ(elements.lastKnownDataIndex, 4);
    elements.OnDoneButtonPressed();
    // Done reports the avatar's id rather than its index, so target 4 gives 104.
    EXPECT_THAT(reported, ElementsAre(104));
}

TEST_F(AvatarSelectorTest, WithoutAvatarsThereIsNoChoice) {
    log.ExpectError("Avatar Selector Controller (v2) was shown before SetData() was called");
    auto& elements = *Open(0, false)->currentlyDisplayedElement();
    RunFrames(3);
    // -1 stands for no choice. With an empty list the arrow and the done button must both do
    // nothing, for there is neither an index to wrap nor an id to report.
    EXPECT_EQ(elements.GetCurrDataIndexFromCarousel(), -1);
    EXPECT_EQ(elements.lastKnownDataIndex, -1);
    elements.OnMoveArrowTapped(WBNAvatarSelectorElements::MoveDirection::Right);
    elements.OnDoneButtonPressed();
    EXPECT_TRUE(reported.empty());
}

TEST_F(AvatarSelectorTest, TheMiddleCellIsWholeWhileMovingHoldsTheFrameRateAndDismissingDestroysIt) {
    const auto selector = Open(5);
    auto& elements = *selector->currentlyDisplayedElement();
    const auto& carousel = *elements.GetCarousel();
    const auto& limiter = KRTAppManager::instance()->frameRateLimiter();
    const auto cellAt = [&](int argDataIndex) -> const ListCell& {
        const auto& cells = carousel.activeCells();
        // The projection goes through the cell handles, as std::invoke dereferences pointer-like
        // objects. Only cells now in use are searched, so an avatar scrolled out of sight is not
        // found.
        const auto found = std::ranges::find(cells, argDataIndex, &ListCell::dataIndex);
        if (found == cells.end()) {
            // Throwing fails the test with the missing index, where dereferencing the end iterator
            // would be undefined behaviour.
            throw std::runtime_error("no cell in sight shows avatar " + std::to_string(argDataIndex));
        }
        return **found;
    };
    const auto scaleOf = [&](int argDataIndex) {
        // The scale is applied to the Disc inside the cell, whereas the fade below is on the cell
        // itself.
        return cellAt(argDataIndex).sceneObject().FindDescendant("Disc")->transform().localScale().x;
    };
    const auto alphaOf = [&](int argDataIndex) { return cellAt(argDataIndex).GetComponent<CanvasGroup>()->alpha(); };

    EXPECT_FALSE(limiter.ShouldBeBlocked());
    elements.OnMoveArrowTapped(WBNAvatarSelectorElements::MoveDirection::Left);
    // Two frames in, the slide is still running and must hold the limiter. After half a second it
    // has come to rest and must have let go, even though the selector is still displayed.
    RunFrames(2);
    EXPECT_TRUE(limiter.ShouldBeBlocked());
    RunSeconds(0.5f);
    EXPECT_FALSE(limiter.ShouldBeBlocked());
    // An ASSERT, because the checks below look up cells around index 3 and mean nothing if the
    // slide ended elsewhere.
    ASSERT_EQ(elements.GetCurrDataIndexFromCarousel(), 3);
    EXPECT_NEAR(carousel.CalculateElementDistance(cellAt(3).transform()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(scaleOf(3), 1);
    EXPECT_FLOAT_EQ(alphaOf(3), 1);
    for (const int neighbour : {2, 4}) {
        EXPECT_LT(scaleOf(neighbour), 1) << neighbour;
        EXPECT_LT(alphaOf(neighbour), 1) << neighbour;
    }

    ui->DismissView(selector);
    // Dismissing destroys the selector, so `elements` and `carousel` are dangling references from
    // here on and must not be used. The limiter belongs to the app manager and can still be read.
    RunSeconds(1);
    EXPECT_FALSE(selector);
    EXPECT_FALSE(limiter.ShouldBeBlocked());
}

TEST_F(AvatarSelectorTest, ComingBackFromBeingSwitchedOffTheCarouselReturnsToTheChoice) {
    // Before its first showing there is nothing to return to.
    const auto unshown = ui->InstantiateMultiLayoutUI<WBNAvatarSelectorController>(ui->prefabDefs().avatarSelectorPath);
    auto& unshownElements = *unshown->currentlyDisplayedElement();
    // A carousel without width can't compute a place to return to, so switching it on again before
    // the first showing must skip the return instead of throwing.
    unshownElements.GetCarousel()->rectTransform().SetSizeWithCurrentAnchors(0, 0);
    unshownElements.sceneObject().SetActive(false);
    EXPECT_NO_THROW(unshownElements.sceneObject().SetActive(true));
    unshown->sceneObject().Destroy();

    auto& elements = *Open(5)->currentlyDisplayedElement();
    auto& carousel = *elements.GetCarousel();
    const auto group = carousel.GetComponent<CanvasGroup>();
    const float width = carousel.rectTransform().rect().width;

    elements.sceneObject().SetActive(false);
    // Moving the scroll by a third of the width while the object is off plants a stale position.
    // If switching on did not restore the choice, the carousel would stay there.
    carousel.setScrollPosition(carousel.scrollPosition() + width / 3);
    elements.sceneObject().SetActive(true);
    // No frame has run since the object was switched on, so the return to index 4 happens inside
    // SetActive and the carousel needs no hiding.
    EXPECT_EQ(elements.GetCurrDataIndexFromCarousel(), 4);
    EXPECT_FLOAT_EQ(group->alpha(), 1);

    // Without a size yet the carousel hides for a frame, so that it never shows a stale place.
    elements.sceneObject().SetActive(false);
    carousel.setScrollPosition(carousel.scrollPosition() + width / 3);
    carousel.rectTransform().SetSizeWithCurrentAnchors(0, 0);
    elements.sceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // Once the width is back, the return that was put off can be made, and the carousel may be
    // seen again. The remembered index must survive the whole detour, since it is what the
    // carousel returns to.
    carousel.rectTransform().SetSizeWithCurrentAnchors(0, width);
    RunFrames(2);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(elements.GetCurrDataIndexFromCarousel(), 4);
    EXPECT_EQ(elements.lastKnownDataIndex, 4);
}

class CustomizationTest : public ScreensTest {
protected:
    // Makes a category whose ids follow the order of the arguments, while its sort numbers are
    // free to differ. {3, 1, 2} gives ids 10, 20 and 30, which the picker should show as 20, 30,
    // 10. argActive counts in the unsorted order, and the active option stays the same after an
    // apply, because applying merely records the id.
    std::shared_ptr<WBNCustomizationCategory> Category(LocKey argName, std::vector<int> argSortNumbers,
                                                       size_t argActive = 0) {
        WBNCustomizationOptions options;
        for (size_t i = 0; i < argSortNumbers.size(); ++i) {
            const std::string yaml = "{uniqueId: " + std::to_string(10 * (i + 1)) +
                                     ", sortNumber: " + std::to_string(argSortNumbers[i]) +
                                     ", background: backgrounds/game, thumbnail: backgrounds/game}";
            // The cast is unchecked, which is sound here because the asset is requested as
            // WBNResourcesBackgroundOption, a kind of WBNCustomizationOption.
            options.push_back(std::static_pointer_cast<WBNCustomizationOption>(
                LoadAsset(DataNode::Parse(yaml, "option"), AssetType::Of<WBNResourcesBackgroundOption>())));
        }
        auto category = std::make_shared<WBNCustomizationCategory>(
            argName, options, std::vector<WBNCustomizePickerLayoutParams>{{.gridCellSize = {400, 600}}},
            [] { return Template<WBNCustomizeItem>("metaui/customization/background_item").Instantiate(); },
            [this](const std::shared_ptr<WBNCustomizationOption>& argOption) {
                applied.push_back(argOption->uniqueId());
            },
            [options, argActive] { return options.at(argActive); });
        return category;
    }

    static std::vector<int> SortNumbers(const WBNCustomizePickerElements& argElements) {
        std::vector<int> numbers;
        // Follows the order of the item views, so the result tells the order on screen and not
        // that of the category.
        for (const auto& item : argElements.GetActiveItemViews()) {
            numbers.push_back(item->option()->sortNumber());
        }
        return numbers;
    }

    std::vector<int> applied;
};

TEST_F(CustomizationTest, ThePickerSortsOptionsAndIgnoresTabsThatAreNotThere) {
    const auto picker =
        ui->InstantiateMultiLayoutUI(Template<WBNCustomizePickerController>("metaui/customization/picker"));
    const auto single = Category(LocKey::WBN_BACKGROUND, {3, 1, 2});
    picker->Configure({single}, single);
    ui->ShowView(picker);
    RunSeconds(0.5f);
    auto& elements = *picker->currentlyDisplayedElement();
    EXPECT_THAT(SortNumbers(elements), ElementsAre(1, 2, 3));
    // With a single category there is nothing to switch between, so the tab bar is hidden.
    EXPECT_FALSE(elements.GetTabView()->sceneObject().activeSelf());
    // The active option is the first one passed in, id 10 with sort number 3. It is shown last, so
    // selection must go by the option and not by its position in the grid.
    EXPECT_EQ(elements.GetSelectedItemView()->option()->uniqueId(), 10);

    log.ExpectError("Unable to change customization category - index 2 is not in range [0, 1].");
    picker->OnTabChanged(2);
    log.ExpectError("KRTToggleGroup - Unable to access toggle at index 5");
    elements.SetTabBadgeEnabled(5, true);
    // A badge asked for on a tab that does not exist must not end up on another tab.
    EXPECT_FALSE(elements.GetTabView()->GetComponentInChildren<KRTBadge>(true));

    log.ExpectError("WBNCustomizationCategory has no grid settings for any layout.");
    // Without grid settings the category logs the error and returns a zero cell size, so callers
    // still get a value.
    single->layoutParams.clear();
    EXPECT_EQ(single->GetLayoutParams({}).gridCellSize, Vector2(0));
}

TEST_F(CustomizationTest, AnAnimatedScrollAskedForDuringTheLayoutWaitsForItThenDelaysAndGlides) {
    const auto picker =
        ui->InstantiateMultiLayoutUI(Template<WBNCustomizePickerController>("metaui/customization/picker"));
    std::vector<int> sortNumbers(20);
    std::iota(sortNumbers.begin(), sortNumbers.end(), 1);
    const auto many = Category(LocKey::WBN_BACKGROUND, sortNumbers);
    picker->Configure({many}, many);
    ui->ShowView(picker);
    auto& elements = *picker->currentlyDisplayedElement();
    // No frame has run since ShowView, so the layout is still pending and the scroll below is
    // asked for before the rows have their places.
    ASSERT_TRUE(elements.isLayingOut());
    // Ids are ten times the position, so 200 is the twentieth and last item.
    picker->AnimateScrollToItemWithId(200);
    const auto contentY = [&] { return elements.GetScrollRect()->content->anchoredPosition().y; };
    RunFrames(3);
    EXPECT_FALSE(elements.isLayingOut());
    // The resting position is taken after the layout. The exact comparison 0.2 seconds later
    // proves that the scroll is still in its delay, as one step of the glide would change the
    // value.
    const float top = contentY();
    RunSeconds(0.2f);
    EXPECT_EQ(contentY(), top);
    RunSeconds(2);
    // The last row can come no further than the bottom of the view.
    const ScrollView& view = *elements.GetScrollRect();
    EXPECT_GT(contentY(), top);
    // The furthest scroll is the content's height less the viewport's. The tolerance of 1 allows
    // for the glide's rounding at its end.
    EXPECT_NEAR(contentY(), view.content->rect().height - view.viewport->rect().height, 1);
}

TEST_F(CustomizationTest, SwitchingTabsShowsTheNewGridWithItsActiveOptionInView) {
    const auto picker =
        ui->InstantiateMultiLayoutUI(Template<WBNCustomizePickerController>("metaui/customization/picker"));
    std::vector<int> sortNumbers(20);
    std::iota(sortNumbers.begin(), sortNumbers.end(), 1);
    const auto few = Category(LocKey::WBN_BACKGROUND, {1, 2, 3});
    // The active option is index 19, id 200, far enough down that the grid has to scroll to show
    // it.
    const auto many = Category(LocKey::WBN_THEMES, sortNumbers, 19);
    picker->Configure({few, many}, few);
    ui->ShowView(picker);
    RunSeconds(0.5f);
    auto& elements = *picker->currentlyDisplayedElement();
    const ScrollView& view = *elements.GetScrollRect();
    const float top = view.content->anchoredPosition().y;

    // A copy of the handles, so that the comparison below finds out whether the items were
    // replaced. Choosing the tab already open must neither rebuild the grid nor start a layout.
    const std::vector<Ref<WBNCustomizeItem>> shown = elements.GetActiveItemViews();
    picker->OnTabChanged(0);
    EXPECT_EQ(elements.GetActiveItemViews(), shown);
    EXPECT_FALSE(elements.isLayingOut());

    // Clicking the toggle itself, instead of calling OnTabChanged, also tests that the tab view is
    // wired to the picker.
    elements.GetTabView()->GetToggleAtIndex(1)->OnPointerClick({});
    RunFrames(3);
    EXPECT_EQ(picker->GetSelectedCategory(), many);
    EXPECT_TRUE(elements.GetTabView()->GetToggleAtIndex(1)->isOn());
    ASSERT_EQ(elements.GetActiveItemViews().size(), 20u);
    const Ref<WBNCustomizeItem> active = elements.GetSelectedItemView();
    EXPECT_EQ(active->option()->uniqueId(), 200);
    EXPECT_GT(view.content->anchoredPosition().y, top);
    // Scrolling down is not enough on its own: the active item has to lie within the view,
    // whatever offset that takes.
    EXPECT_TRUE(ScrollRectExtensions::isItemVisible(view, active->rectTransform()));
}

TEST_F(CustomizationTest, TheBackKeyLeavesThePickerToTheGameAndCancelsThePreview) {
    const auto backgrounds = Category(LocKey::WBN_BACKGROUND, {1, 2});
    const auto picker =
        ui->InstantiateMultiLayoutUI(Template<WBNCustomizePickerController>("metaui/customization/picker"));
    picker->Configure({backgrounds}, backgrounds);
    int cancels = 0;
    picker->SetCancelButtonCB([&] { ++cancels; });
    ui->ShowView(picker);
    RunSeconds(0.5f);
    EXPECT_TRUE(ui->OnAndroidBackButtonPressed());
    RunSeconds(1);
    // The picker passes the key on to its cancel callback and stays displayed, so closing it is up
    // to whoever set the callback.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(ui->IsViewDisplayed(picker));

    const auto preview =
        ui->InstantiateMultiLayoutUI(Template<WBNCustomizePreviewController>("showcase/background_preview"));
    // The previewed option is not the active one, so applying it would be recorded. The empty
    // `applied` at the end therefore proves that the back key discards the preview, which, unlike
    // the picker, closes by itself.
    preview->Configure({{backgrounds, backgrounds->options[1]}});
    ui->ShowView(preview);
    RunSeconds(0.5f);
    EXPECT_TRUE(ui->OnAndroidBackButtonPressed());
    RunSeconds(1);
    EXPECT_FALSE(preview);
    EXPECT_TRUE(applied.empty());
}

/// A background whose thumbnail loads as a fresh share each time, so that a test sees each release.
class CountedBackground : public WBNBackgroundOption {
public:
    KRTAssetPtr<Texture> LoadBackground() override { return nullptr; }
    KRTAssetPtr<Texture> LoadThumbnail() override {
        if (!thumbnail) {
            return nullptr;
        }
        // The list keeps its own pointer to every share handed out, so a test can still ask a
        // share whether it is loaded after the item has dropped it. A null thumbnail returns
        // earlier and records nothing.
        return shares.emplace_back(std::make_shared<KRTRuntimeAsset<Texture>>(thumbnail));
    }

    std::shared_ptr<Texture> thumbnail = std::make_shared<Texture>(4, 4);
    std::vector<KRTAssetPtr<Texture>> shares;
};

TEST_F(CustomizationTest, ABackgroundItemHoldsOneThumbnailAtATimeAndShowsWhiteWithout) {
    const Ref<WBNCustomizeItem> item = Template<WBNCustomizeItem>("metaui/customization/background_item").Instantiate();
    const auto picture = item->sceneObject().FindDescendant("Picture")->GetComponent<RawImage>();
    const auto option = std::make_shared<CountedBackground>();

    item->SetOption(option, {400, 600});
    // Setting the same option again loads a second share, and the first must be released, or each
    // refresh of an item would leave one loaded.
    item->SetOption(option, {400, 600});
    ASSERT_EQ(option->shares.size(), 2u);
    EXPECT_FALSE(option->shares[0]->isLoaded());
    EXPECT_TRUE(option->shares[1]->isLoaded());
    EXPECT_EQ(picture->texture(), option->thumbnail);
    // A crop of a square picture to the cell's shape.
    EXPECT_FLOAT_EQ(picture->uvRect().width, 400.f / 600);

    log.ExpectError(
        "WBNCustomizeBackgroundItem tried to load a resource definition that is not a "
        "WBNBackgroundDefinition.");
    // A plain option has no background to load. The item must still release the previous thumbnail
    // and fall back to white, or it would go on showing the picture of another option.
    item->SetOption(std::make_shared<WBNCustomizationOption>(), {400, 600});
    EXPECT_FALSE(option->shares[1]->isLoaded());
    EXPECT_EQ(picture->texture(), Texture::White());

    const auto missing = std::make_shared<CountedBackground>();
    missing->thumbnail = nullptr;
    missing->setAssetName("bg_missing");
    log.ExpectError("Failed to load the background thumbnail for background definition bg_missing.");
    item->SetOption(missing, {400, 600});
    EXPECT_EQ(picture->texture(), Texture::White());
    // The option is kept although its thumbnail failed to load, so the item can still be matched
    // and selected.
    EXPECT_EQ(item->option(), missing);

    item->SetOption(option, {400, 600});
    item->sceneObject().Destroy();
    // The release comes with the destruction of the item, which is given a frame to take effect.
    RunFrames(1);
    EXPECT_FALSE(option->shares.back()->isLoaded());
}

TEST_F(CustomizationTest, ApplyingAPreviewAppliesWhatDiffersThenSavesClosesAndReports) {
    const auto backgrounds = Category(LocKey::WBN_BACKGROUND, {1, 2});
    const auto themes = Category(LocKey::WBN_THEMES, {1, 2});
    const auto preview =
        ui->InstantiateMultiLayoutUI(Template<WBNCustomizePreviewController>("showcase/background_preview"));
    // Option 0 is active in both categories. The background preview equals it and is skipped,
    // while the theme preview differs, so only id 20 is applied. Had the background been applied
    // too, a 10 would appear in the list.
    preview->Configure({{backgrounds, backgrounds->options[0]}, {themes, themes->options[1]}});
    int reports = 0;
    preview->SetOptionsAppliedCB([&] { ++reports; });
    ui->ShowView(preview);
    RunSeconds(0.5f);
    const auto savedTo = KRTFileSaveLoad::GetLastFileSavedPath();
    preview->OnApplyButtonPressed();
    // Applying waits for about half a second: nothing is applied or saved at 0.4 seconds, and
    // everything is by 0.6.
    RunSeconds(0.4f);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(KRTFileSaveLoad::GetLastFileSavedPath(), savedTo);
    RunSeconds(0.2f);
    EXPECT_THAT(applied, ElementsAre(20));
    // Saves go to the two files in turn.
    EXPECT_NE(KRTFileSaveLoad::GetLastFileSavedPath(), savedTo);
    EXPECT_EQ(reports, 1);
    // The preview closes with a transition after the report, so it needs more time before its Ref
    // tests false.
    RunSeconds(1);
    EXPECT_FALSE(preview);
}

}  // namespace
