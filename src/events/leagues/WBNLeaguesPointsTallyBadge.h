#pragma once

#include "core/Prelude.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"

class KRTTweenerBase;

/// The points of a league game, as a badge that flies from the game's own screen to the player's row in the hub.
class WBNLeaguesPointsTallyBadge : public Component {
public:
    static constexpr float BADGE_INIT_ANIM_TIME = 0.65f;
    static constexpr float BADGE_TRANSITION_DELAY_TIME = 1.0f;
    static constexpr float BADGE_TRANSITION_ANIM_TIME = 0.75f;
    static constexpr float BADGE_INITIAL_SCALE_MODIFIER = 1.5f;

    void Fields(FieldVisitor& argField) override;
    /// Puts the badge over the image where it starts, and swells it.
    void InitiateBadgeTransitionWithOriginImage(const Ref<Image>& argOrigin);
    void SetBadgeToTravelToDestination(const Ref<Image>& argDestination);
    void CancelTransitionAnimation();
    void SetPointsTallyBadgeActive(bool argActive);
    void SetPointsTallyBadgeSprite(const std::shared_ptr<Sprite>& argSprite) { tallyBadgeImage->setSprite(argSprite); }
    void SetPointsTallyBadgePoints(int argDelta);
    bool isTransitioning() const { return transitioning; }

private:
    /// The image's centre and size in the space of the badge's parent.
    std::pair<Vector2, Vector2> PlaceOf(const Image& argImage) const;
    void Place(Vector2 argCentre, Vector2 argSize);

    Ref<Image> tallyBadgeImage;
    Ref<Text> tallyBadgePoints;
    std::shared_ptr<KRTTweenerBase> badgeInitialAnimation, badgeTravelAnimation;
    bool transitioning = false;
};
