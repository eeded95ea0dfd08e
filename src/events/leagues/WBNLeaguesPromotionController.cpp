/*
 * Runs the popup that congratulates the player on a new tier and hands control back to the hub.
 * All layouts are filled before it is shown, and the displayed one emits the confetti. Closing has
 * two stages: before the dismissal the hub is refreshed and its next game animation set up, and
 * after it the rank animation starts and the popup destroys itself. The next button also logs and
 * plays a sound, which the back key and the dimmer don't.
 */
#include "events/leagues/WBNLeaguesPromotionController.h"

#include "events/leagues/WBNLeaguesHubController.h"
#include "events/leagues/WBNLeaguesManager.h"
#include "events/leagues/WBNLeaguesUIManager.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "metaui/toolbar/WBNToolbarController.h"
#include "ui/views/KRTBackgroundDimmer.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNLeaguesPromotionElement);
REGISTER_COMPONENT(WBNLeaguesPromotionController);

void WBNLeaguesPromotionElement::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("headerLabel", headerLabel);
    argField("leaguesBadge", leaguesBadge);
    argField("newTierLabel", newTierLabel);
    argField("leagueInfoLabel", leagueInfoLabel);
    argField("confettiParticles", confettiParticles);
    argField("nextButton", nextButton);
}

// Runs for each layout's element, so that every one is ready if the layout changes while the popup
// is open.
void WBNLeaguesPromotionElement::Init() {
    WBNLeaguesManager& manager = *WBNLeaguesManager::instance();
    SetHeaderLabel(LocStringExtentions::Get(LocKey::WBN_CONGRATULATIONS));
    leaguesBadge->SetUpLeagueBadgeIcon(&manager);
    SetNewTierLabel(manager.leaguesConfiguration->reachedNewTierText.Get());
    SetLeagueInfoLabel(manager.GetCurrentLeagueTierName());
    SetNextButtonLabel(LocStringExtentions::Get(LocKey::WBN_AWESOME));
    SetNextButtonCallback(Bind(this, [] {
        WBNLeaguesManager& leagues = *WBNLeaguesManager::instance();
        leagues.uiManager->DismissLeaguesPromotedPopup();
        leagues.LogDismissLeaguesPromotedPopup();
        leagues.PlayAudio(LeaguesAudioType::NewTierClosePopupSound);
    }));
}

void WBNLeaguesPromotionElement::SetNextButtonCallback(const Action& argAction) {
    // Adds to the handlers and replaces none, so Init is meant to run once per element. That fits
    // a popup which is created anew for each promotion.
    nextButton->onClick += argAction;
}

void WBNLeaguesPromotionController::Fields(FieldVisitor& argField) {
    KRTDimmableMultiLayoutUI::Fields(argField);
    argField("bgDim", bgDim, Optional);
}

void WBNLeaguesPromotionController::ViewWillBeShown() {
    InitLeaguesPromoteInfo();
    // Comes after the filling, and just for the element on display.
    currentlyDisplayedElement()->EmitCelebrationConfettiParticles();
}

void WBNLeaguesPromotionController::ViewWillBeDismissed() {
    WBNLeaguesUIManager& ui = *WBNLeaguesManager::instance()->uiManager;
    // Scrolls to the player but plays no rank animation yet; ViewWasDismissed starts that once the
    // popup no longer covers the hub.
    ui.RefreshHubUI(true, false);
    // The hub is missing when its optional template is not set.
    if (ui.leaguesHubController) {
        ui.leaguesHubController->SetupCurrentLayoutNextGameAnimation();
    }
    // A game may have switched the toolbar off.
    if (const auto standard = WBNStandardUIManager::wbnInstance(); standard && standard->toolbar) {
        standard->toolbar->SetButtonInteractable(WBNToolbarController::Slot::FarLeft, true);
    }
}

void WBNLeaguesPromotionController::ViewWasDismissed() {
    if (bgDim) {
        bgDim->Clear();
    }
    if (const auto manager = WBNLeaguesManager::instance(); manager && manager->uiManager->leaguesHubController) {
        manager->uiManager->leaguesHubController->TriggerAnimateParticipantsNewRankPositions();
    }
    // Comes last, as the popup isn't reused: ShowLeaguesPromotedPopup instantiates another.
    sceneObject().Destroy();
}

bool WBNLeaguesPromotionController::HandleBackButtonPressed() {
    KRTUIManager::instance()->DismissView(this);
    return true;
}
