/*
 * Registers the asset that holds the leagues' templates, binds its fields by name and picks the
 * hub's footer for a layout.
 */
#include "events/leagues/WBNLeaguesPrefabDefinitions.h"

#include "events/leagues/WBNLeaguesHubController.h"
#include "events/leagues/WBNLeaguesPointsTallyBadge.h"
#include "events/leagues/WBNLeaguesPromotionController.h"
#include "metaui/help/WBNFTUEHelpController.h"

REGISTER_ASSET(WBNLeaguesPrefabDefinitions);

void WBNLeaguesPrefabDefinitions::Fields(FieldVisitor& argField) {
    // A template marked Optional may be empty, so its users, such as WBNLeaguesUIManager::InitUI,
    // test it before they instantiate it.
    argField("leaguesHubControllerPrefab", leaguesHubControllerPrefab, Optional);
    argField("leaguesHubFooterPrefabs", leaguesHubFooterPrefabs);
    argField("leaguesInfoPopupPrefab", leaguesInfoPopupPrefab, Optional);
    argField("leaguesPromotedPrefab", leaguesPromotedPrefab, Optional);
    argField("leaguesTallyBadgePrefab", leaguesTallyBadgePrefab, Optional);
}

Template<WBNLeaguesHubNextGameView> WBNLeaguesPrefabDefinitions::GetHubFooterForLayout(
    const KRTLayout& argLayout) const {
    return GetEligiblePrefabForLayout(leaguesHubFooterPrefabs, argLayout);
}
