/*
 * Fills the five toolbar slots and adds one button that slides the toolbar. A toolbar press clears
 * the old reports before its action runs, so only the latest result is on show. The play menu and
 * the help are dismissed by their own callbacks, and the toggles keep their state in booleans
 * owned by their actions.
 */
#include "host/ShowcaseMenuDemos.h"

#include "host/ShowcaseUIManager.h"
#include "metaui/help/WBNFTUEHelpController.h"
#include "metaui/playmenu/WBNPlayMenuController.h"
#include "metaui/toolbar/WBNToolbarController.h"
#include "metaui/toolbar/WBNToolbarIconSet.h"
#include "platform/assets/Sprite.h"

namespace {

using Slot = WBNToolbarButtonSlot;
using WBN::UI::WBNPlayButtonConfig;

// Identifies the buttons of the play menu; the value of Classic is also the id that receives the
// weekly events badge.
enum class PlayMode { Classic, Replay, Lesson };

void ShowPlayMenu(ShowcaseUIManager& argUI) {
    const auto menu = argUI.playMenu;
    // Builds an action that reports a choice and closes the menu. The inner lambda copies the text
    // and the menu reference, because it runs long after this function has returned.
    const auto choose = [&argUI, menu](const std::string& argWhat) {
        return Bind(&argUI, [&argUI, menu, argWhat] {
            argUI.Report(argWhat);
            argUI.DismissView(menu);
        });
    };
    // The menu is a single instance owned by the UI manager, so its buttons are configured again
    // each time it is shown.
    menu->ConfigureWithButtons({
        WBNPlayButtonConfig(PlayMode::Classic, LocKey::WBN_PLAY_NOW, Sprite::Find("icons/star"), choose("classic")),
        WBNPlayButtonConfig(PlayMode::Replay, LocKey::WBN_REPLAY, Sprite::Find("icons/moves"), choose("replay")),
        WBNPlayButtonConfig(PlayMode::Lesson, LocKey::WBN_HOW_TO_PLAY, Sprite::Find("icons/lantern"), choose("lesson")),
    });
    menu->SetCancelButtonCallback(choose("cancelled"));
    menu->SetupWeeklyEventsBadgeForId(static_cast<int>(PlayMode::Classic));
    argUI.ShowView(menu);
}

void ShowHelp(ShowcaseUIManager& argUI) {
    const auto help = argUI.InstantiateMultiLayoutUI(Template<WBNFTUEHelpController>("showcase/help"));
    help->SetHeader("How to play");
    help->SetKeepOpenUntilEnd(true);
    help->ShowPage(0);
    help->SetOnNextButtonPressed(argUI.Reporting("next"));
    help->SetOnPreviousButtonPressed(argUI.Reporting("previous"));
    help->SetOnCloseButtonPressed(Bind(&argUI, [&argUI, help] {
        argUI.Report("help closed");
        argUI.DismissView(help);
    }));
    argUI.ShowView(help);
}

}  // namespace

void AddMenuDemos(ShowcaseUIManager& argUI) {
    const auto toolbar = argUI.toolbar;
    const auto icons = LoadAsset<WBNToolbarIconSet>("tuning/showcase_toolbar_icons");
    // Captures by reference, which is fine while it is called only within this function. The
    // action it hands to the toolbar stays there, so that one copies argAction and refers only to
    // the UI manager.
    const auto put = [&](Slot argSlot, const std::string& argLabel, const std::function<void()>& argAction) {
        toolbar->SetButton(argSlot, icons->GetIconForSlot(argSlot), argLabel, Bind(&argUI, [&argUI, argAction] {
                               argUI.ClearReports();
                               argAction();
                           }));
    };
    put(Slot::FarLeft, "Play", [&argUI] { ShowPlayMenu(argUI); });
    put(Slot::MidLeft, "Help", [&argUI] { ShowHelp(argUI); });
    // The boolean starts as false, so the first press flashes. It is shared because a lambda that
    // is not mutable cannot change a captured value, and because copies of the action must see the
    // same state.
    put(Slot::Center, "Flash", [&argUI, toolbar, isFlashing = std::make_shared<bool>()] {
        *isFlashing = !*isFlashing;
        toolbar->SetButtonFlashing(Slot::Center, *isFlashing);
        argUI.Report(*isFlashing ? "flashing" : "still");
    });
    put(Slot::MidRight, "Badge", [&argUI, toolbar, hasBadge = std::make_shared<bool>()] {
        *hasBadge = !*hasBadge;
        if (*hasBadge) {
            toolbar->AttachButtonBadge(Slot::MidRight, argUI.badgePrefab);
        } else {
            toolbar->RemoveButtonBadge(Slot::MidRight);
        }
        argUI.Report(*hasBadge ? "badged" : "unbadged");
    });
    // Starting from false agrees with the app manager, which answers that right-handed mode is on;
    // the first press therefore goes left.
    put(Slot::FarRight, "Hand", [&argUI, isLeft = std::make_shared<bool>()] {
        *isLeft = !*isLeft;
        argUI.HandleHandednessChanged(*isLeft ? KRTHandedness::Left : KRTHandedness::Right);
        argUI.Report(*isLeft ? "left-handed" : "right-handed");
    });
    argUI.AddDemo("Toolbar", [&argUI] {
        // Asks the toolbar at each press instead of keeping a flag, so the button stays correct if
        // something else moves the toolbar.
        const bool show = !argUI.toolbar->IsToolbarShowing();
        argUI.SetToolbarShowing(show, argUI.Reporting(show ? "toolbar up" : "toolbar down"));
    });
}
