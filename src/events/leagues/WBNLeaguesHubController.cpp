/*
 * Builds the leagues' main screen and handles its opening, closing and changes of layout. Init
 * prepares the elements of each layout and subscribes the controller to their close event. A click
 * on the close button, or a dismissal from the footer, updates the points and ranks in the manager
 * and then fires that event, on which the controller dismisses the view. The manager and its UI
 * manager must exist before Init, because the footer prefab comes from there.
 */
#include "events/leagues/WBNLeaguesHubController.h"

#include "core/logging/KRTLogger.h"
#include "events/leagues/WBNLeaguesManager.h"
#include "events/leagues/WBNLeaguesPointsTallyBadge.h"
#include "events/leagues/WBNLeaguesPrefabDefinitions.h"
#include "events/leagues/WBNLeaguesUIManager.h"
#include "ui/tween/KRTTweenSequencer.h"
#include "ui/views/KRTBackgroundDimmer.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNLeaguesHubElements);
REGISTER_COMPONENT(WBNLeaguesHubController);

// Starts with empty sequences, so that the cancel before the first real one has something to act
// on.
WBNLeaguesHubElements::WBNLeaguesHubElements()
    : pointsNumberedLabelTweenerSequence(KRTTweenSequencer::Create()),
      playerRankPositionTweenerSequence(KRTTweenSequencer::Create()) {}

void WBNLeaguesHubElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("buttonClose", buttonClose);
    argField("buttonHelp", buttonHelp);
    argField("playerTier", playerTier);
    argField("nextGameFooterContainer", nextGameFooterContainer);
    argField("leaderboard", leaderboard);
    argField("nextGameAnimationComponent", nextGameAnimationComponent, Optional);
    argField("nextGameInAnimation", nextGameInAnimation, Optional);
    argField("nextGameOutHoldAnimation", nextGameOutHoldAnimation, Optional);
}

void WBNLeaguesHubElements::Init() {
    // Cleared first, so that this handler is the only one on the button even if Init runs again.
    buttonClose->onClick.Clear();
    buttonClose->onClick += Bind(this, &WBNLeaguesHubElements::HandleCloseButtonClicked);
    buttonHelp->onClick.Clear();
    buttonHelp->onClick += Bind(this, &WBNLeaguesHubElements::HandleHelpButtonClicked);
    const auto footer = WBNLeaguesManager::instance()->uiManager->GetLeaguesHubNextGameFooter(layoutType());
    // A layout without a footer prefab still works: nextGame stays null, and the code that uses it
    // checks for that.
    if (!footer) {
        KRTLogger::LogError("Leagues Hub: Unable to find matching next game footer prefab! Check lazy loading defs");
        return;
    }
    nextGame = footer.Instantiate(nextGameFooterContainer);
    nextGame->dismissRootViewAction = Bind(this, &WBNLeaguesHubElements::HandleCloseButtonClicked);
}

void WBNLeaguesHubElements::Refresh(bool argShouldScrollToPlayer, bool argPositionsBeforeAnimation) {
    playerTier->Populate();
    leaderboard->Populate(argPositionsBeforeAnimation);
    if (nextGame) {
        nextGame->Populate();
    }
    if (argShouldScrollToPlayer) {
        // Comes last, because the player's row gets its place in Populate.
        ScrollToPlayer();
    }
}

void WBNLeaguesHubElements::HandleCloseButtonClicked() {
    WBNLeaguesManager& manager = *WBNLeaguesManager::instance();
    // The manager is brought up to date before the event, since the controller dismisses the view
    // in answer to it.
    manager.RefreshPointsAndRanks();
    manager.RefreshIsPromoting();
    onButtonCloseClicked.Trigger();
}

void WBNLeaguesHubElements::HandleHelpButtonClicked() {
    WBNLeaguesManager::instance()->uiManager->ShowLeaguesInfoPopup();
}

void WBNLeaguesHubElements::SetAllButtonsInteractable(bool argInteractable) {
    buttonClose->setInteractable(argInteractable);
    buttonHelp->setInteractable(argInteractable);
    leaderboard->SetAllButtonsInteractable(argInteractable);
    if (nextGame) {
        nextGame->SetAllButtonsInteractable(argInteractable);
    }
}

void WBNLeaguesHubElements::SetLeaderboardListviewPlayerName(const std::string& argNickname) {
    leaderboard->GetLeaderboardPlayer()->SetNickname(argNickname);
}

// Hides the movement icons of the bots but not the player's, just as the fade at the end of the
// sequence leaves that one showing.
void WBNLeaguesHubElements::ForceUpdateLeaguesHub(int argPoints) {
    const auto& player = leaderboard->GetLeaderboardPlayer();
    player->UpdatePlayerPointsNumberLabel(argPoints);
    for (const auto& bot : leaderboard->GetLeaderboardBots()) {
        bot->SetMovementIconActive(false);
        bot->SetPointsBadgeActive(false);
    }
    player->SetPointsBadgeActive(false);
    leaderboard->PositionLeaderboardParticipants();
}

void WBNLeaguesHubElements::OnViewShown() {
    if (nextGame) {
        nextGame->OnViewShown();
    }
}

void WBNLeaguesHubElements::OnViewDismissed() {
    if (nextGame) {
        nextGame->OnViewDismissed();
    }
}

void WBNLeaguesHubController::Fields(FieldVisitor& argField) {
    KRTDimmableMultiLayoutUI::Fields(argField);
    argField("dimmer", _dimmer, Optional);
    argField("onlyDimTablet", _onlyDimTablet);
    argField("clickingDimmerDismissesView", _clickingDimmerDismissesView);
}

void WBNLeaguesHubController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTDimmableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    for (const auto& element : GetInstancedLayouts()) {
        element->Init();
        element->onButtonCloseClicked += Bind(this, &WBNLeaguesHubController::HandleCloseButtonClicked);
    }
    // Set after every element has had its Init, because HandleLayoutChanged refreshes nothing
    // until then. The call below must come before the object is made inactive, or it would skip
    // the refresh as well.
    isInitialized = true;
    HandleLayoutChanged(argCurrentLayout);
    sceneObject().SetActive(false);
}

void WBNLeaguesHubController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTDimmableMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    if (!isInitialized || !sceneObject().activeInHierarchy() || !WBNLeaguesManager::instance()) {
        return;
    }
    // A change of layout does not replay the sequence. Its animations are cancelled, every layout
    // is put in its final state, and the displayed one is populated again without a scroll.
    currentlyDisplayedElement()->CancelAllLeaderboardHubAnimations();
    const int points = WBNLeaguesManager::instance()->GetPlayerCurrentPoints();
    ForEachLayout(&WBNLeaguesHubElements::ForceUpdateLeaguesHub, points);
    currentlyDisplayedElement()->Refresh(false, false);
}

void WBNLeaguesHubController::HandleCloseButtonClicked() {
    KRTUIManager::instance()->DismissView(this);
}

void WBNLeaguesHubController::ViewWillBeShown() {
    const auto shown = currentlyDisplayedElement();
    // The hidden layouts are forced to their presented state too, and all of them scroll to the
    // player, so a later change of layout finds them ready.
    for (const auto& element : GetInstancedLayouts()) {
        if (element != shown) {
            element->ForceElementsToPresented();
        }
        element->ScrollToPlayer();
    }
}

void WBNLeaguesHubController::ViewWasShown() {
    ForEachLayout(&WBNLeaguesHubElements::OnViewShown);
}

void WBNLeaguesHubController::ViewWillBeDismissed() {
    if (const auto manager = WBNLeaguesManager::instance()) {
        if (const auto& badge = manager->uiManager->leaguesPointsTallyBadge) {
            // The badge belongs to the UI manager, not to the hub, so its flight has to be stopped
            // separately.
            badge->CancelTransitionAnimation();
        }
    }
}

void WBNLeaguesHubController::ViewWasDismissed() {
    ForEachLayout(&WBNLeaguesHubElements::OnViewDismissed);
}
