/*
 * Flies a badge in two separate tweens: the first swells it over an origin image, the second
 * carries it to a destination and hides it there. The transitioning flag links them: the first
 * sets it, the second does nothing without it, and arrival or cancellation clears it. Both ends
 * are measured once, in the space of the badge's parent, so a flight has to be cancelled when the
 * layout changes.
 */
#include "events/leagues/WBNLeaguesPointsTallyBadge.h"

#include "events/leagues/WBNLeaguesViewText.h"
#include "ui/tween/KRTValueTweeners.h"

REGISTER_COMPONENT(WBNLeaguesPointsTallyBadge);

void WBNLeaguesPointsTallyBadge::Fields(FieldVisitor& argField) {
    argField("tallyBadgeImage", tallyBadgeImage);
    argField("tallyBadgePoints", tallyBadgePoints);
}

// Goes through world corners, because the image may lie under another parent with another scale
// than the badge. Corner 0 is the lower left and corner 2 the upper right.
std::pair<Vector2, Vector2> WBNLeaguesPointsTallyBadge::PlaceOf(const Image& argImage) const {
    const auto corners = argImage.rectTransform().GetWorldCorners();
    const Transform& parent = *transform().parent();
    const Vector2 lowerLeft(parent.InverseTransformPoint(corners[0]));
    const Vector2 upperRight(parent.InverseTransformPoint(corners[2]));
    // Anchored at the middle of the parent, whose own pivot may lie elsewhere.
    const Vector2 parentCentre = parent.rectTransform().rect().center();
    // Corners at (100, 50) and (300, 150) with a parent centre of (50, 0) give the centre (150,
    // 100) and the size (200, 100).
    return {(lowerLeft + upperRight) / 2.f - parentCentre, upperRight - lowerLeft};
}

// With both anchors on one point, the size delta is the badge's full size and the anchored
// position is its offset from the parent's middle, which is what PlaceOf returns.
void WBNLeaguesPointsTallyBadge::Place(Vector2 argCentre, Vector2 argSize) {
    RectTransform& rect = rectTransform();
    rect.setAnchorMin({0.5f, 0.5f});
    rect.setAnchorMax({0.5f, 0.5f});
    rect.setAnchoredPosition(argCentre);
    rect.setSizeDelta(argSize);
}

void WBNLeaguesPointsTallyBadge::InitiateBadgeTransitionWithOriginImage(const Ref<Image>& argOrigin) {
    if (!argOrigin) {
        return;
    }
    // Ends a flight that is still under way, whose tweens would otherwise go on moving the badge.
    CancelTransitionAnimation();
    SetPointsTallyBadgeSprite(argOrigin->sprite());
    const auto [centre, size] = PlaceOf(*argOrigin);
    Place(centre, size);
    badgeInitialAnimation = KRTGenericTweener::Create(
        Bind(this,
             [this, centre, size](float argFactor) {
                 // The scale runs from 1 to 1.5, so an 80 wide badge is 100 wide at factor 0.5 and
                 // 120 at the end. The centre stays put.
                 Place(centre, size * Lerp(1.f, BADGE_INITIAL_SCALE_MODIFIER, std::clamp(argFactor, 0.f, 1.f)));
             }),
        KRTTweenTiming{BADGE_INIT_ANIM_TIME, 0, TweenEasing::CubeOut});
    badgeInitialAnimation->Start();
    SetPointsTallyBadgeActive(true);
    // Stays set after the swelling ends: the badge waits, visible, until it is sent on or
    // cancelled.
    transitioning = true;
}

void WBNLeaguesPointsTallyBadge::SetBadgeToTravelToDestination(const Ref<Image>& argDestination) {
    if (!argDestination || !transitioning) {
        return;
    }
    // Starts from the badge's present place and size, so a swollen badge shrinks to its
    // destination without a jump.
    const Vector2 fromCentre = rectTransform().anchoredPosition();
    const Vector2 fromSize = rectTransform().rect().size();
    const auto [toCentre, toSize] = PlaceOf(*argDestination);
    badgeTravelAnimation = KRTGenericTweener::Create(
        Bind(this,
             [this, fromCentre, fromSize, toCentre, toSize](float argFactor) {
                 const float factor = std::clamp(argFactor, 0.f, 1.f);
                 Place(Lerp(fromCentre, toCentre, factor), Lerp(fromSize, toSize, factor));
             }),
        KRTTweenTiming{BADGE_TRANSITION_ANIM_TIME, 0, TweenEasing::CubeOut, Bind(this, [this] {
                           SetPointsTallyBadgeActive(false);
                           transitioning = false;
                       })});
    badgeTravelAnimation->Start();
    SetPointsTallyBadgeActive(true);
}

void WBNLeaguesPointsTallyBadge::CancelTransitionAnimation() {
    if (!transitioning) {
        return;
    }
    // Either tweener may be null or finished, for instance the travel one while the badge still
    // swells.
    for (const auto& tweener : {badgeInitialAnimation, badgeTravelAnimation}) {
        if (tweener && tweener->tweenRunning()) {
            tweener->Remove(false, false);
        }
    }
    // Does for a flight cut short what the travel's completion callback does on arrival.
    SetPointsTallyBadgeActive(false);
    transitioning = false;
}

void WBNLeaguesPointsTallyBadge::SetPointsTallyBadgeActive(bool argActive) {
    sceneObject().SetActive(argActive);
    if (argActive) {
        // The last sibling is drawn on top, so each activation also lifts the badge above views
        // added since.
        transform().SetAsLastSibling();
    }
}

void WBNLeaguesPointsTallyBadge::SetPointsTallyBadgePoints(int argDelta) {
    tallyBadgePoints->setText(WBNLeaguesViewText::SignedPoints(argDelta));
}
