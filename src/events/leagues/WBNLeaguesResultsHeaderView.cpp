/*
 * Switches the head of a results screen between the usual content and that of the leagues, and
 * passes on presses of its page arrows. Populate comes first, since it chooses the content and
 * stores the arrow action. SetHeaderLabel then writes to whichever content is active; the active
 * state of the leagues' content is the sole record of that choice. A press doesn't swap the arrows
 * by itself; SetArrowButtonInteraction does that.
 */
#include "events/leagues/WBNLeaguesResultsHeaderView.h"

#include "events/leagues/WBNLeaguesHubViews.h"
#include "events/leagues/WBNLeaguesManager.h"

REGISTER_COMPONENT(WBNLeaguesResultsHeaderContentView);
REGISTER_COMPONENT(WBNLeaguesResultsHeaderView);

void WBNLeaguesResultsHeaderContentView::Fields(FieldVisitor& argField) {
    argField("layoutType", _layoutType);
    argField("leaguesHeaderLabel", leaguesHeaderLabel);
    argField("leaguesSubHeaderLabel", leaguesSubHeaderLabel);
    argField("leaguesBadge", leaguesBadge);
}

void WBNLeaguesResultsHeaderContentView::Populate() {
    const WBNLeaguesManager& manager = *WBNLeaguesManager::instance();
    // Switched on explicitly, so the header doesn't depend on the state in which these objects
    // were left.
    for (SceneObject* piece :
         {&leaguesBadge->sceneObject(), &leaguesHeaderLabel->sceneObject(), &leaguesSubHeaderLabel->sceneObject()}) {
        piece->SetActive(true);
    }
    leaguesBadge->SetUpLeagueBadgeIcon(&manager);
    leaguesHeaderLabel->setText(manager.GetLastSeenLeagueTier().tierTitle.Get());
}

void WBNLeaguesResultsHeaderView::Fields(FieldVisitor& argField) {
    argField("defaultHeaderContent", defaultHeaderContent);
    argField("headerLabel", headerLabel);
    argField("leaguesHeaderContent", leaguesHeaderContent);
    // The arrows work as a pair: HasArrowButtons needs both, and with just one of them neither
    // gets a handler.
    argField("leftArrowButton", leftArrowButton, Optional);
    argField("rightArrowButton", rightArrowButton, Optional);
}

void WBNLeaguesResultsHeaderView::OnCreate() {
    if (HasArrowButtons()) {
        leftArrowButton->onClick += Bind(this, [this] { ControllerSwitchPage(true); });
        rightArrowButton->onClick += Bind(this, [this] { ControllerSwitchPage(false); });
    }
}

void WBNLeaguesResultsHeaderView::Populate(Callback<void(bool)> argOnArrowDownAction) {
    onArrowDownAction = std::move(argOnArrowDownAction);
    // Both contents go off first, so that populating again after another kind of game leaves
    // exactly one showing.
    defaultHeaderContent->SetActive(false);
    leaguesHeaderContent->sceneObject().SetActive(false);
    const auto manager = WBNLeaguesManager::instance();
    // The static test comes first, and the manager is used only if it passes.
    if (WBNLeaguesManager::IsLeaguesEnabled() && manager->IsCurrentDealLeaguesGame()) {
        leaguesHeaderContent->sceneObject().SetActive(true);
        leaguesHeaderContent->Populate();
    } else {
        defaultHeaderContent->SetActive(true);
    }
    if (HasArrowButtons()) {
        // The right arrow starts hidden. The left one keeps its state until
        // SetArrowButtonInteraction is called.
        rightArrowButton->sceneObject().SetActive(false);
    }
}

void WBNLeaguesResultsHeaderView::SetHeaderLabel(const std::string& argText) {
    if (IsShowingLeaguesHeader()) {
        leaguesHeaderContent->SetHeaderLabel(argText);
    } else {
        headerLabel->setText(argText);
    }
}

void WBNLeaguesResultsHeaderView::SetArrowButtonInteraction(bool argLeftPressed) {
    if (HasArrowButtons()) {
        // One arrow shows at a time: after a press on the left one (true) just the right one is
        // left, and the reverse.
        leftArrowButton->sceneObject().SetActive(!argLeftPressed);
        rightArrowButton->sceneObject().SetActive(argLeftPressed);
    }
}

void WBNLeaguesResultsHeaderView::ControllerSwitchPage(bool argLeftPressed) {
    // Empty until Populate has run, while the buttons are already wired in OnCreate.
    if (onArrowDownAction) {
        onArrowDownAction(argLeftPressed);
    }
}
