#pragma once

#include "core/Prelude.h"
#include "platform/scene/Template.h"
#include "ui/views/KRTLayout.h"

class WBNLeaguesHubController;
class WBNLeaguesHubNextGameView;
class WBNLeaguesManager;
class WBNLeaguesPointsTallyBadge;
class WBNLeaguesPromotionController;

/// Makes and opens the leagues' views: the hub, the how-to-play popup and the promotion popup.
class WBNLeaguesUIManager : public Object {
public:
    explicit WBNLeaguesUIManager(WBNLeaguesManager& argManager) : manager(argManager) {}
    ~WBNLeaguesUIManager();

    /// Makes the hub and the tally badge, once the UI is there.
    void InitUI();
    void HandleLayoutChanged(const KRTLayout& argLayout);

    void ShowLeaguesHubUI() { ShowLeaguesHubUI(false); }
    /// After a league game, the rows start where they stood before it.
    void ShowLeaguesHubUI(bool argEndGameFlowAnimations);
    void RefreshHubUI(bool argShouldScrollToPlayer, bool argNeedsToPlayRankAnimation);
    void SetupLeaguesHubUIAnimation();
    void HubNewRankAnimation();
    void TriggerHubControllerNextGameAnimation();
    Template<WBNLeaguesHubNextGameView> GetLeaguesHubNextGameFooter(const KRTLayout& argLayout) const;
    void ShowLeaguesInfoPopup();
    void ShowLeaguesPromotedPopup();
    void DismissLeaguesPromotedPopup();
    void UpdateLeaguesAvatarUINickname(const std::string& argNickname);

    Ref<WBNLeaguesPromotionController> leaguesPromotedController;
    Ref<WBNLeaguesHubController> leaguesHubController;
    Ref<WBNLeaguesPointsTallyBadge> leaguesPointsTallyBadge;

private:
    WBNLeaguesManager& manager;
};
