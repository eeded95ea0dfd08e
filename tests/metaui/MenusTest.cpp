/*
 * Drives the toolbar, the paged help and the play menu of the running showcase and checks what a
 * player would see. MenusTest starts the showcase in its constructor; HelpTest and PlayMenuTest
 * build on it with their own helpers. The tests change state through the controllers, let
 * simulated frames pass for slides and fades, then read positions, colours and flags from the
 * layout on display. Where a check follows a call with no frames between, the effect has to be
 * immediate.
 */
#include <gmock/gmock.h>

#include "metaui/ShowcaseTest.h"
#include "metaui/header/WBNHeaderController.h"
#include "metaui/help/WBNFTUEHelpController.h"
#include "metaui/playmenu/WBNPlayMenuController.h"
#include "metaui/toolbar/WBNToolbarController.h"
#include "platform/assets/Material.h"
#include "platform/assets/Sprite.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "ui/widgets/KRTButton.h"
#include "ui/widgets/KRTImageFlasher.h"

namespace {

using Slot = WBNToolbarButtonSlot;
using testing::ElementsAre;
using WBN::UI::SimpleButtonType;
using WBN::UI::WBNPlayButtonConfig;

class MenusTest : public ShowcaseTest {
protected:
    // Started in the constructor and not in a test body, because a derived fixture's constructor,
    // such as HelpTest's, already needs ui.
    MenusTest() { Start(); }

    Ref<WBNToolbarController> toolbar() const { return ui->toolbar; }
    // Asks the controller at each call instead of keeping a reference, so a test gets the layout
    // that is on display at that moment.
    Ref<WBNToolbarElements> shownToolbar() const { return ui->toolbar->currentlyDisplayedElement(); }
};

TEST_F(MenusTest, TheToolbarStandsClearOfTheEdgeAndAnswersForAnyLayout) {
    // Phone portrait: its own distance. Phone landscape: the least distance is larger than the one configured.
    EXPECT_EQ(toolbar()->GetOffsetForOrientation(LayoutOrientations::Portrait), Vector2(0, 24));
    EXPECT_EQ(toolbar()->GetOffsetForOrientation(LayoutOrientations::Landscape), Vector2(0, 20));
    EXPECT_EQ(shownToolbar()->rectTransform().anchoredPosition(), Vector2(0, 24));
    EXPECT_EQ(toolbar()->GetTopPosition(), 330 + 24);
    EXPECT_EQ(ui->GetToolbarTop(), 330 + 24);
    // Landscape is answered while portrait is on display, with landscape's own offset: 330 + 20 =
    // 350, against 354 for the layout shown.
    EXPECT_EQ(toolbar()->GetTopPositionForLayout({LayoutDevices::Phone, LayoutOrientations::Landscape}), 330 + 20);
    EXPECT_EQ(toolbar()->GetSidePanelSize(), toolbar()->GetWidth());

    // The first point, at height 40, lies below the toolbar's top of 354 and is blocked. The last,
    // at 480, lies above it and stays free for the game.
    EXPECT_TRUE(ui->IsScreenPointBlockedByUI({270, 40}));
    EXPECT_TRUE(ui->IsScreenPointBlockedByUI({270, 920}));
    EXPECT_FALSE(ui->IsScreenPointBlockedByUI({270, 480}));
}

TEST_F(MenusTest, AToggleThatInterruptsAHideEndsItWithoutHidingAnything) {
    std::vector<std::string> done;
    toolbar()->ToggleToolbar([&] { done.push_back("hide"); });
    // Few enough frames to leave the hide unfinished, so that the next toggle interrupts it.
    RunFrames(6);
    const float partWay = toolbar()->rectTransform().anchoredPosition().y;
    EXPECT_LT(partWay, 0);
    toolbar()->ToggleToolbar([&] { done.push_back("show"); });
    // No frame has run since the second toggle, so interrupting a hide must run its callback at
    // once, and the show's callback must still be waiting.
    EXPECT_THAT(done, ElementsAre("hide"));
    EXPECT_TRUE(shownToolbar()->sceneObject().activeInHierarchy());
    RunFrames(1);
    // The show carries on from where the hide had got to. A bar that jumped down to its hidden
    // place first would be below partWay here.
    EXPECT_GE(toolbar()->rectTransform().anchoredPosition().y, partWay);
    RunSeconds(0.5f);
    EXPECT_THAT(done, ElementsAre("hide", "show"));
    EXPECT_EQ(toolbar()->rectTransform().anchoredPosition(), Vector2(0));

    // An uninterrupted hide switches the bar off; asking for the state it is in runs nothing.
    ui->SetToolbarShowing(false, [&] { done.push_back("down"); });
    RunSeconds(0.5f);
    // The bar is already hidden, so this request is dropped together with its callback: "again" is
    // missing from the list below.
    ui->SetToolbarShowing(false, [&] { done.push_back("again"); });
    RunSeconds(0.5f);
    EXPECT_THAT(done, ElementsAre("hide", "show", "down"));
    EXPECT_FALSE(toolbar()->IsToolbarShowing());
    // The bar rests 354 down, the 330 + 24 of its top, so nothing of it is left on screen and the
    // point at height 40 is free again.
    EXPECT_EQ(toolbar()->rectTransform().anchoredPosition(), Vector2(0, -354));
    EXPECT_FALSE(ui->IsScreenPointBlockedByUI({270, 40}));
}

TEST_F(MenusTest, HidingTheHudTakesTheToolbarOutOfThePersistentViewsOnceItHasGone) {
    ui->SetHUDVisible(false);
    RunSeconds(1);
    EXPECT_FALSE(toolbar()->sceneObject().activeSelf());
    EXPECT_FALSE(ui->header->sceneObject().activeSelf());
    ui->SetHUDVisible(true);
    // Checked without running a frame: the toolbar object comes back on immediately, and the
    // second's wait that follows is for the slide.
    EXPECT_TRUE(toolbar()->sceneObject().activeSelf());
    RunSeconds(1);
    EXPECT_TRUE(toolbar()->IsToolbarShowing());
    EXPECT_TRUE(shownToolbar()->sceneObject().activeInHierarchy());
}

TEST_F(MenusTest, WithoutAToolbarItsOperationsDoNothingAndItsTopIsZero) {
    toolbar()->sceneObject().Destroy();
    // Lets the destruction take effect, so that the reference tests as null below.
    RunFrames();
    ASSERT_FALSE(toolbar());
    std::vector<std::string> completed;
    ui->SetToolbarShowing(false, [&] { completed.push_back("showing"); });
    ui->ToggleToolbar([&] { completed.push_back("toggle"); });
    // The two calls differ without a toolbar: the toggle still runs its callback, while
    // SetToolbarShowing drops its own.
    EXPECT_THAT(completed, testing::ElementsAre("toggle"));
    ui->SetHUDButtonsInteractable(false);
    ui->SetToolbarButtonInteractable(Slot::Center, false);
    ui->SetHUDVisible(false);
    RunSeconds(1);
    // Counted again after a second, to catch a callback that arrives late.
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(ui->GetToolbarTop(), 0);
    EXPECT_FALSE(ui->IsScreenPointBlockedByUI({270, 40}));
}

TEST_F(MenusTest, TheOtherHandMirrorsTheToolbarsPlacesAndTheCentreStays) {
    const auto places = [&] {
        std::vector<float> x;
        for (const auto slot : {Slot::FarLeft, Slot::MidLeft, Slot::Center, Slot::MidRight, Slot::FarRight}) {
            // Reads the anchor of the button's parent, since it is the place that moves from side
            // to side and carries the button with it.
            x.push_back(shownToolbar()->GetButton(slot)->transform().parent()->rectTransform().anchorMin().x);
        }
        return x;
    };
    EXPECT_THAT(places(), ElementsAre(0, 0.2f, 0.4f, 0.6f, 0.8f));
    ui->HandleHandednessChanged(KRTHandedness::Left);
    // Repeated on purpose: if each call mirrored the places, the second would put them back.
    // Mirroring takes x to 0.8 - x, so 0 becomes 0.8, 0.2 becomes 0.6 and 0.4 stays.
    ui->HandleHandednessChanged(KRTHandedness::Left);
    EXPECT_THAT(places(), ElementsAre(0.8f, 0.6f, 0.4f, 0.2f, 0));
    ui->HandleHandednessChanged(KRTHandedness::Right);
    EXPECT_THAT(places(), ElementsAre(0, 0.2f, 0.4f, 0.6f, 0.8f));
}

// What releases a waiting flash is a call to SetButtonInteractable made after the button was
// marked, whichever value it passes. Here it is false both times: the glow is 0 before the second
// call and above 0 a quarter of a second after it.
TEST_F(MenusTest, AButtonMarkedToFlashWaitsUntilItsInteractableFlagIsSet) {
    const auto glow = [&] {
        // The flash shows as the red part of the colour added by the material; a graphic without a
        // material counts as no glow.
        const auto& material = shownToolbar()->GetButton(Slot::Center)->targetGraphic()->material();
        return material ? material->GetColor(KRTImageFlasher::COLOR_ADD_PROPERTY_NAME).r : 0.f;
    };
    toolbar()->SetButtonInteractable(Slot::Center, false);
    toolbar()->SetButtonFlashing(Slot::Center, true);
    RunSeconds(0.25f);
    EXPECT_EQ(glow(), 0);
    // Either way.
    toolbar()->SetButtonInteractable(Slot::Center, false);
    RunSeconds(0.25f);
    EXPECT_GT(glow(), 0);
    toolbar()->SetButtonFlashing(Slot::Center, false);
    RunFrames();
    EXPECT_EQ(glow(), 0);
}

TEST_F(MenusTest, AVerticalToolbarDocksAtThePlayersSide) {
    const auto side = ui->InstantiateMultiLayoutUI(Template<WBNToolbarController>("showcase/vertical_toolbar"));
    const RectTransform& bar = side->currentlyDisplayedElement()->transform().GetChild(0).rectTransform();
    // A full element, so that the view stack moves and sizes it as itself, and nothing dims behind it.
    const auto full = side->currentlyDisplayedElement().As<KRTIMultiLayoutElementFull>();
    ASSERT_TRUE(full);
    EXPECT_EQ(&*full->GetPresentationTarget(), &side->currentlyDisplayedElement()->transform());
    EXPECT_FALSE(full->isCovering() || full->constrainToSafeArea() || full->GetPresentationParams());
    // Left comes twice, to show that repeating a hand does not move the bar again. Pivot and both
    // anchors take the same x, so the bar hangs from that edge, 40 inwards: +40 from the left, -40
    // from the right. Its height of 100 stays.
    for (const auto& [hand, x, position] :
         {std::tuple(KRTHandedness::Left, 0.f, 40.f), std::tuple(KRTHandedness::Left, 0.f, 40.f),
          std::tuple(KRTHandedness::Right, 1.f, -40.f)}) {
        side->HandleHandednessChanged(hand);
        EXPECT_EQ(bar.pivot(), Vector2(x, 0.5f));
        EXPECT_EQ(bar.anchorMin(), Vector2(x, 0.5f));
        EXPECT_EQ(bar.anchorMax(), Vector2(x, 0.5f));
        EXPECT_EQ(bar.anchoredPosition(), Vector2(position, 100));
    }
}

TEST_F(MenusTest, AToolbarButtonTakesItsSpritesShapeAndOnlyTheLatestAction) {
    int first = 0, second = 0;
    const auto ribbon = Sprite::Find("ui/ribbon");
    toolbar()->SetButton(Slot::MidLeft, ribbon, "Ribbon", [&] { ++first; });
    toolbar()->SetButtonCallback(Slot::MidLeft, [&] { ++second; });
    const auto button = shownToolbar()->GetButton(Slot::MidLeft);
    // The height is fixed at 180 and the width follows the sprite's proportions: a sprite twice as
    // wide as it is tall would give 360 by 180.
    EXPECT_EQ(button->rectTransform().sizeDelta(), Vector2(180 * ribbon->size.x / ribbon->size.y, 180));
    EXPECT_EQ(button->label->text(), "Ribbon");
    // The later callback replaces the one given with the sprite, so a click runs only the second.
    button->onClick.Trigger();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Any value besides the sides is the centre; its flash data is the far left's, with an error.
    EXPECT_EQ(shownToolbar()->GetButton(static_cast<Slot>(9)), shownToolbar()->GetButton(Slot::Center));
    toolbar()->SetButtonFlashData(Slot::FarLeft, {0.5f, 2, 0.1f});
    // Announced before the call that logs it. The far left's data is set just above, so the cycle
    // of 2 read for slot 9 shows where the fallback comes from.
    log.ExpectError("WBNToolbarElements - Unable to get flash data for button: 9");
    EXPECT_EQ(shownToolbar()->GetButtonFlashData(static_cast<Slot>(9)).flashCycleDurSecs, 2);
    // Nothing has set this slot's flash data, so it still has the default.
    EXPECT_EQ(shownToolbar()->GetButtonFlashData(Slot::MidRight).fullIntensity,
              WBNToolbarElements::BUTTON_FLASH_DEFAULT_INTENSITY);

    ui->SetHUDButtonsInteractable(false);
    EXPECT_FALSE(shownToolbar()->GetButton(Slot::FarRight)->interactable());
    // One button can be switched back on after the whole HUD was switched off.
    ui->SetToolbarButtonInteractable(Slot::FarRight, true);
    EXPECT_TRUE(shownToolbar()->GetButton(Slot::FarRight)->interactable());
}

class HelpTest : public MenusTest {
protected:
    HelpTest() {
        help = ui->InstantiateMultiLayoutUI(Template<WBNFTUEHelpController>("showcase/help"));
        help->SetOnCloseButtonPressed([this] { closes.push_back("first"); });
        // Set twice on purpose: these callbacks add up and run in order, unlike those of a toolbar
        // button, where the last one wins.
        help->SetOnCloseButtonPressed([this] { closes.push_back("second"); });
        help->SetOnNextButtonPressed([this] { ++nexts; });
    }

    Ref<WBNPaginatedPopupElements> layout() const { return help->currentlyDisplayedElement(); }
    bool IsCloseOn() const { return layout()->GetCloseButton()->interactable(); }
    // Sends the moves as one drag, ends it, and then waits long enough for a page turn's fade to
    // finish, so the next swipe is not ignored.
    void Swipe(std::initializer_list<Vector2> argMoves) {
        for (const Vector2& move : argMoves) {
            layout()->OnDrag({.delta = move});
        }
        layout()->OnEndDrag({});
        RunSeconds(0.5f);
    }

    Ref<WBNFTUEHelpController> help;
    std::vector<std::string> closes;
    int nexts = 0;
};

TEST_F(HelpTest, KeptOpenTheCloseButtonWaitsForTheLastPageAndStaysOn) {
    help->SetKeepOpenUntilEnd(true);
    help->ShowPage(0);
    ui->ShowView(help);
    RunSeconds(0.5f);
    EXPECT_FALSE(IsCloseOn());
    // The back key counts as handled although nothing closes, because the close button is still
    // off.
    EXPECT_TRUE(ui->OnAndroidBackButtonPressed());
    EXPECT_TRUE(closes.empty());

    help->ShowPage(2);
    EXPECT_TRUE(IsCloseOn());
    // Going back from the last page must not switch the button off again: having reached the end
    // once is enough.
    help->OnPreviousButtonPressed();
    RunSeconds(0.5f);
    EXPECT_EQ(help->GetCurrentPageIndex(), 1);
    EXPECT_TRUE(IsCloseOn());
    // With the button on, the back key now does what the button does, so both callbacks run.
    ui->OnAndroidBackButtonPressed();
    EXPECT_THAT(closes, ElementsAre("first", "second"));
}

TEST_F(HelpTest, PagesTurnOnePressOrSwipeAtATimeAndNeverPastTheEnds) {
    help->ShowPage(0);
    help->OnNextButtonPressed();
    help->OnNextButtonPressed();
    EXPECT_EQ(help->GetCurrentPageIndex(), 1) << "a press during the fade is ignored";
    EXPECT_EQ(nexts, 1);
    // A jump during the fade shows its page fully, even the one that was fading out.
    help->ShowPage(0);
    EXPECT_EQ(layout()->GetDisplayedPage()->group()->alpha(), 1);
    EXPECT_FALSE(layout()->GetPages()[1]->sceneObject().activeSelf());

    // None of these moves goes further than 9 sideways, and the last is far steeper than it is
    // wide, so the page stays.
    Swipe({{5, 0}, {9, 1}, {-9, 0}, {6, 40}});
    EXPECT_EQ(help->GetCurrentPageIndex(), 0) << "slow or steep";
    // Three moves of 30 to the left, 90 altogether, still turn a single page, because they belong
    // to one drag.
    Swipe({{-30, 4}, {-30, 0}, {-30, 0}});
    EXPECT_EQ(help->GetCurrentPageIndex(), 1) << "one page a swipe";
    Swipe({{30, 0}});
    EXPECT_EQ(help->GetCurrentPageIndex(), 0) << "to the right goes back";

    help->ShowPage(2);
    // There are three pages, 0 to 2, so asking for 7 changes nothing.
    help->ShowPage(7);
    const int before = nexts;
    help->OnNextButtonPressed();
    EXPECT_EQ(help->GetCurrentPageIndex(), 2);
    // On the last page Next still runs its callback although there is no page to turn to, so a
    // listener can treat it as the end.
    EXPECT_EQ(nexts, before + 1);
    EXPECT_TRUE(layout()->GetPages()[2]->sceneObject().activeSelf());
}

TEST_F(HelpTest, NewPagesTakeThePlaceOfTheOldDotsAndAll) {
    const auto pages = layout()->GetPages();
    ASSERT_EQ(layout()->GetPageDots().size(), 3u);
    layout()->SetPages({pages[0], pages[1]});
    // Setting the pages again must replace the dots: two remain, not two more on top of the
    // earlier ones.
    layout()->SetPages({pages[0], pages[1]});
    RunFrames();
    const auto& dots = layout()->GetPageDots();
    ASSERT_EQ(dots.size(), 2u);
    // Copied before the page turns, since the dots swap these colours when it does.
    const Color active = dots[0]->color(), inactive = dots[1]->color();
    EXPECT_NE(active, inactive);
    layout()->ShowNextPage();
    EXPECT_EQ(dots[0]->color(), inactive);
    EXPECT_EQ(dots[1]->color(), active);
}

class PlayMenuTest : public MenusTest {
protected:
    // Makes one entry per ID, in order; a negative ID stands for an empty entry, so {1, -1} gives
    // a button and a gap.
    static std::vector<WBNPlayMenuElements::Config> Buttons(std::initializer_list<int> argIds) {
        std::vector<WBNPlayMenuElements::Config> configs;
        for (const int id : argIds) {
            if (id < 0) {
                configs.emplace_back();
            } else {
                configs.emplace_back(WBNPlayButtonConfig(id, LocKey::WBN_PLAY, nullptr, {}));
            }
        }
        return configs;
    }

    Ref<WBNSimplePlayMenuButton> Button(int argId) const {
        return ui->playMenu->currentlyDisplayedElement()->GetButton(argId).As<WBNSimplePlayMenuButton>();
    }

    // A negative vertical scale on the first child means the picture is flipped.
    static bool IsUpsideDown(const WBNSimplePlayMenuButton& argButton) {
        return argButton.transform().GetChild(0).localScale().y < 0;
    }
};

TEST_F(PlayMenuTest, ButtonsTakeTheShapeOfTheirPlaceAndKeepTheirLabelsUpright) {
    ui->playMenu->ConfigureWithButtons(Buttons({7}));
    EXPECT_EQ(Button(7)->simpleButtonType(), SimpleButtonType::Single);

    // An empty entry still counts for the places of the others.
    ui->playMenu->ConfigureWithButtons(Buttons({1, 2, -1, 3}));
    const struct {
        int id;
        SimpleButtonType shape;
        bool isUpsideDown;
        bool hasSeparator;
    } cases[] = {{1, SimpleButtonType::Top, false, true},
                 {2, SimpleButtonType::Middle, false, true},
                 {3, SimpleButtonType::Bottom, true, false}};
    for (const auto& [id, shape, isUpsideDown, hasSeparator] : cases) {
        const auto button = Button(id);
        EXPECT_EQ(button->simpleButtonType(), shape) << id;
        EXPECT_EQ(IsUpsideDown(*button), isUpsideDown) << id;
        EXPECT_EQ(button->transform().GetChild(1).sceneObject().activeSelf(), hasSeparator) << id;
        // The icon must undo the flip of a bottom button: its own scale is negative there, and
        // multiplying by -1 makes an upright icon positive in both cases.
        EXPECT_GT(button->buttonIcon()->transform().localScale().y * (isUpsideDown ? -1 : 1), 0) << id;
    }
    // Setting the same shape again must not flip the picture back; only a change to another shape
    // does.
    Button(3)->SetupSimpleButton(SimpleButtonType::Bottom);
    EXPECT_TRUE(IsUpsideDown(*Button(3)));
    Button(3)->SetupSimpleButton(SimpleButtonType::Top);
    EXPECT_FALSE(IsUpsideDown(*Button(3)));
}

TEST_F(PlayMenuTest, AShorterListSwitchesOffTheRestWhichKeepTheirIds) {
    ui->playMenu->ConfigureWithButtons(Buttons({1, 2, 3, 4}));
    const auto fourth = Button(4);
    // The first two buttons are reused for 5 and 6. The other two are switched off but not
    // removed, so all four remain and ID 4 still finds the same object.
    ui->playMenu->ConfigureWithButtons(Buttons({5, 6}));
    EXPECT_EQ(ui->playMenu->currentlyDisplayedElement()->allButtons().size(), 4u);
    EXPECT_FALSE(fourth->sceneObject().activeSelf());
    EXPECT_EQ(Button(4), fourth);

    // The type is written out because the same method also takes a list of IDs, as in the last
    // call, and empty braces would not say which is meant.
    ui->playMenu->SetButtonVisibility(false, std::vector<SimpleButtonType>());
    ui->playMenu->SetButtonInteractability(false, {5});
    EXPECT_FALSE(Button(5)->interactable());
    log.ExpectError("Trying to access a button that does not exist. ID is:9");
    ui->playMenu->SetButtonVisibility(false, {9});
}

TEST_F(PlayMenuTest, TheBackKeyLeavesTheMenuUpAndTheDimmerCancels) {
    int cancels = 0;
    ui->playMenu->ConfigureWithButtons(Buttons({1}));
    ui->playMenu->SetCancelButtonCallback([&] { ++cancels; });
    ui->playMenu->SetupWeeklyEventsBadgeForId(1);
    EXPECT_FALSE(Button(1)->IsWeeklyEventBadgeShowing());
    ui->ShowView(ui->playMenu);
    RunSeconds(0.5f);
    // The key is reported as handled, yet the menu stays up and the cancel callback does not run.
    // Only the dimmer, called directly below, cancels.
    EXPECT_TRUE(ui->OnAndroidBackButtonPressed());
    RunSeconds(0.5f);
    EXPECT_TRUE(ui->IsViewDisplayed(ui->playMenu));
    EXPECT_EQ(cancels, 0);
    ui->playMenu->ViewDismissedByClickingDimmer();
    EXPECT_EQ(cancels, 1);
}

}  // namespace
