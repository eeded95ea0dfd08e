/*
 * Creates the leagues' views from the manager's prefab definitions and shows, refreshes and
 * dismisses them. InitUI has to run first; it makes the hub and the points badge once for reuse,
 * while the info and promotion popups are made anew each time. Templates may be missing, so calls
 * for a view that wasn't created do nothing. Opening the hub takes one of two ways: after a game
 * it leaves room for the end of game animations, otherwise it offers the info popup and checks for
 * a missed promotion.
 */
#include "events/leagues/WBNLeaguesUIManager.h"

#include "core/logging/KRTLogger.h"
#include "events/leagues/WBNLeaguesHubController.h"
#include "events/leagues/WBNLeaguesManager.h"
#include "events/leagues/WBNLeaguesPointsTallyBadge.h"
#include "events/leagues/WBNLeaguesPrefabDefinitions.h"
#include "events/leagues/WBNLeaguesPromotionController.h"
#include "metaui/help/WBNFTUEHelpController.h"
#include "ui/views/KRTUIManager.h"
#include "ui/widgets/KRTRawImageLoaders.h"

WBNLeaguesUIManager::~WBNLeaguesUIManager() {
    // The UI manager may already be gone when this object is destroyed.
    if (const auto ui = KRTUIManager::instance()) {
        // Has to name the same object and method as the subscription in InitUI, or the removal
        // wouldn't find it.
        ui->onLayoutChanged -= Bind(this, &WBNLeaguesUIManager::HandleLayoutChanged);
    }
}

void WBNLeaguesUIManager::InitUI() {
    const auto definitions = manager.GetLeaguesPrefabDefs();
    if (!definitions) {
        KRTLogger::LogError("Leagues Prefab Definitions are missing.");
        return;
    }
    KRTUIManager& ui = *KRTUIManager::instance();
    if (definitions->leaguesHubControllerPrefab) {
        leaguesHubController = ui.InstantiateMultiLayoutUI(definitions->leaguesHubControllerPrefab);
    }
    if (definitions->leaguesTallyBadgePrefab) {
        leaguesPointsTallyBadge =
            definitions->leaguesTallyBadgePrefab.Instantiate(ui.GetUIRootCanvas().item1->transform());
        // Stays hidden until a game starts its flight.
        leaguesPointsTallyBadge->SetPointsTallyBadgeActive(false);
    }
    ui.onLayoutChanged += Bind(this, &WBNLeaguesUIManager::HandleLayoutChanged);
}

void WBNLeaguesUIManager::HandleLayoutChanged(const KRTLayout&) {
    if (leaguesPointsTallyBadge) {
        // The flight's two ends were measured in the old layout and would be wrong in the new one.
        leaguesPointsTallyBadge->CancelTransitionAnimation();
    }
}

void WBNLeaguesUIManager::ShowLeaguesHubUI(bool argEndGameFlowAnimations) {
    if (!WBNLeaguesManager::IsLeaguesEnabled() || !leaguesHubController) {
        return;
    }
    // Refreshed before it is shown, so the hub doesn't appear with old data.
    RefreshHubUI(false, argEndGameFlowAnimations);
    // After a game the action is empty, so the info popup doesn't open over the end of game
    // animations.
    const Action onShown =
        argEndGameFlowAnimations ? Action() : Bind(this, [this] { manager.ShowLeaguesInfoPopupIfNeeded(); });
    KRTUIManager::instance()->ShowView(leaguesHubController, nullptr, onShown);
    // A badge that the game started on its own screen flies on above the hub.
    if (leaguesPointsTallyBadge && leaguesPointsTallyBadge->isTransitioning()) {
        // The badge is active already; the call is for its side effect of making the badge the
        // last sibling again, above the hub just shown.
        leaguesPointsTallyBadge->SetPointsTallyBadgeActive(true);
    }
    manager.LogLeaguesHubUIShown();
    manager.PlayAudio(LeaguesAudioType::HubWindowAppear);
    // Checked just when the hub is opened outside the end of game flow.
    if (!argEndGameFlowAnimations) {
        manager.CheckForMissedPromotionFlow();
    }
}

void WBNLeaguesUIManager::RefreshHubUI(bool argShouldScrollToPlayer, bool argNeedsToPlayRankAnimation) {
    if (leaguesHubController) {
        leaguesHubController->RefreshHub(argShouldScrollToPlayer, argNeedsToPlayRankAnimation);
    }
}

void WBNLeaguesUIManager::SetupLeaguesHubUIAnimation() {
    if (leaguesHubController) {
        leaguesHubController->HandleEndGameLeaguesHubAnimation();
    }
}

void WBNLeaguesUIManager::HubNewRankAnimation() {
    if (leaguesHubController) {
        leaguesHubController->TriggerAnimateParticipantsNewRankPositions();
    }
}

void WBNLeaguesUIManager::TriggerHubControllerNextGameAnimation() {
    if (leaguesHubController) {
        leaguesHubController->SetupCurrentLayoutNextGameAnimation();
    }
}

Template<WBNLeaguesHubNextGameView> WBNLeaguesUIManager::GetLeaguesHubNextGameFooter(const KRTLayout& argLayout) const {
    const auto definitions = manager.GetLeaguesPrefabDefs();
    // Gives an empty template both when the definitions are missing and when no footer fits the
    // layout, so the caller has to test the result.
    return definitions ? definitions->GetHubFooterForLayout(argLayout) : Template<WBNLeaguesHubNextGameView>();
}

void WBNLeaguesUIManager::ShowLeaguesInfoPopup() {
    const auto definitions = manager.GetLeaguesPrefabDefs();
    if (!definitions || !definitions->leaguesInfoPopupPrefab) {
        return;
    }
    KRTUIManager& ui = *KRTUIManager::instance();
    const auto popup = ui.InstantiateMultiLayoutUI(definitions->leaguesInfoPopupPrefab);
    const WBNLeaguesConfiguration& config = *manager.leaguesConfiguration;
    // Fills every instantiated layout, not just the visible one, so that a rotated screen shows
    // the same text.
    for (const auto& layout : popup->GetInstancedLayouts()) {
        const auto& pages = layout->GetPages();
        // Needs a first page with an image loader. A layout without one is skipped, and the others
        // are still filled.
        if (pages.empty() || !pages.front()->pageRawImageLoader()) {
            KRTLogger::LogError("Leagues - Invalid configuration for Leagues FTUE Page.");
            continue;
        }
        pages.front()->pageText()->setText(config.howToPlayPopupBodyText.Get());
        const bool landscape = layout->layoutType().orientation == LayoutOrientations::Landscape;
        // Landscape uses its own image if one is set. Portrait, or landscape without one, uses the
        // default.
        const auto& image =
            landscape && config.ftueImageLandscape.IsSet() ? config.ftueImageLandscape : config.ftueImageDefault;
        pages.front()->pageRawImageLoader()->LoadResourceAsset(image.GetFixedPath());
    }
    popup->SetKeepOpenUntilEnd(false);
    popup->ShowPage(0);
    // Captures the popup by value, because the handler runs long after this local variable is
    // gone.
    popup->SetOnCloseButtonPressed([popup] { KRTUIManager::instance()->DismissView(popup); });
    ui.ShowView(popup);
    manager.LogLeaguesFTUEShown();
}

void WBNLeaguesUIManager::ShowLeaguesPromotedPopup() {
    // Removes a popup that is still there, so that no two exist at once and the reference below
    // isn't overwritten while in use.
    if (leaguesPromotedController) {
        leaguesPromotedController->sceneObject().Destroy();
    }
    // Logged before the template is checked, so a promotion is recorded even if no popup can be
    // shown.
    manager.LogLeaguesPromoted();
    const auto definitions = manager.GetLeaguesPrefabDefs();
    if (!definitions || !definitions->leaguesPromotedPrefab) {
        return;
    }
    leaguesPromotedController = KRTUIManager::instance()->InstantiateMultiLayoutUI(definitions->leaguesPromotedPrefab);
    KRTUIManager::instance()->ShowView(leaguesPromotedController);
}

void WBNLeaguesUIManager::DismissLeaguesPromotedPopup() {
    if (leaguesPromotedController) {
        // Starts the dismissal and nothing more; the controller destroys its own object in
        // ViewWasDismissed.
        KRTUIManager::instance()->DismissView(leaguesPromotedController);
    }
}

// Changes the name shown in the hub. The name in the player's participant data isn't touched here.
void WBNLeaguesUIManager::UpdateLeaguesAvatarUINickname(const std::string& argNickname) {
    if (leaguesHubController) {
        leaguesHubController->UpdatePlayersNicknameInHubs(argNickname);
    }
}
