/*
 * Keeps the templates of the leagues' views in one data asset and selects among those made for
 * different screens. A candidate has to match the wanted layout in device, orientation and aspect
 * ratio alike.
 */
#pragma once

#include <vector>

#include "platform/scene/DataAsset.h"
#include "platform/scene/Template.h"
#include "ui/views/KRTLayout.h"

class WBNFTUEHelpController;
class WBNLeaguesHubController;
class WBNLeaguesHubNextGameView;
class WBNLeaguesPointsTallyBadge;
class WBNLeaguesPromotionController;

/// The templates of the leagues' views.
class WBNLeaguesPrefabDefinitions : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    /// The first whose root has a layout type that matches, or an empty one.
    template <typename T>
    static Template<T> GetEligiblePrefabForLayout(const std::vector<Template<T>>& argTemplates,
                                                  const KRTLayout& argLayout) {
        // List order is priority: a template that matches many layouts hides a narrower one placed
        // after it.
        for (const Template<T>& candidate : argTemplates) {
            // Reads the layout from the template itself, so T has to be a complete type wherever
            // this is instantiated.
            if (IsEligible(candidate->layoutType(), argLayout)) {
                return candidate;
            }
        }
        return {};
    }
    Template<WBNLeaguesHubNextGameView> GetHubFooterForLayout(const KRTLayout& argLayout) const;

    Template<WBNLeaguesHubController> leaguesHubControllerPrefab;
    /// One for each kind of screen.
    std::vector<Template<WBNLeaguesHubNextGameView>> leaguesHubFooterPrefabs;
    Template<WBNFTUEHelpController> leaguesInfoPopupPrefab;
    Template<WBNLeaguesPromotionController> leaguesPromotedPrefab;
    Template<WBNLeaguesPointsTallyBadge> leaguesTallyBadgePrefab;

private:
    // The template's own layout is asked whether it accepts the screen's values, not the other way
    // round.
    static bool IsEligible(const KRTLayout& argOwn, const KRTLayout& argLayout) {
        return argOwn.IsDeviceMatch(argLayout.device) && argOwn.IsOrientationMatch(argLayout.orientation) &&
               argOwn.IsAspectRatioMatch(argLayout.aspectRatio);
    }
};
