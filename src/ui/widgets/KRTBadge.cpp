/*
 * Places a small marker on a target and sets its text, tint and scale. Attach clears earlier
 * badges, instantiates the template below the target with the default text, and then lets the
 * target's options override place, scale, text visibility and colour. Both forms of SetPosition
 * draw on one table that gives an anchor and an offset factor for a location: one form lays the
 * badge on its parent's rectangle, the other on a label's drawn text.
 */
#include "ui/widgets/KRTBadge.h"

#include "platform/canvas/Image.h"
#include "platform/text/Text.h"

REGISTER_COMPONENT(KRTBadge);
REGISTER_COMPONENT(KRTBadgeOptions);

namespace {

struct Place {
    AnchorPreset anchor;
    Vector2 offsetFactor;
};

Place PlaceOf(KRTBadge::Location argLocation) {
    using enum AnchorPreset;
    // Indexed by the enumerator's value, so the rows must keep the order of Location: TopLeft is 2
    // and finds the third row.
    static const Place PLACES[] = {
        {TopRight, {1, 1}},     {TopCenter, {0, 1}},     {TopLeft, {-1, 1}},
        {MiddleLeft, {-1, 0}},  {MiddleCenter, {0, 0}},  {MiddleRight, {1, 0}},
        {BottomRight, {1, -1}}, {BottomCenter, {0, -1}}, {BottomLeft, {-1, -1}},
    };
    const auto index = static_cast<size_t>(argLocation);
    // A value outside the enumeration falls back to the centre; a negative one turns into a huge
    // index and ends here as well.
    return index < std::size(PLACES) ? PLACES[index] : Place{MiddleCenter, {0, 0}};
}

}  // namespace

Ref<KRTBadge> KRTBadge::Attach(const Template<KRTBadge>& argPrefab, const Ref<Component>& argTarget) {
    if (!argTarget) {
        return nullptr;
    }
    // Has to come before the new badge is made, which would otherwise be found below the target
    // and destroyed too.
    Remove(argTarget);
    const Ref<KRTBadge> badge = argPrefab.Instantiate(argTarget->transform());
    badge->SetContent(DEFAULT_BADGE_TEXT);
    // Applied after the content, because SetContent shows the text and would undo an option that
    // hides it.
    if (const auto options = argTarget->GetComponent<KRTBadgeOptions>()) {
        badge->ApplyOptions(*options);
    }
    return badge;
}

void KRTBadge::Remove(const Ref<Component>& argTarget) {
    if (argTarget) {
        for (const Ref<KRTBadge>& badge : argTarget->GetComponentsInChildren<KRTBadge>()) {
            badge->sceneObject().Destroy();
        }
    }
}

AnchorPreset KRTBadge::GetAnchorPresetForLocation(Location argLocation) {
    return PlaceOf(argLocation).anchor;
}

Vector2 KRTBadge::GetOffsetFactorForLocation(Location argLocation) {
    return PlaceOf(argLocation).offsetFactor;
}

void KRTBadge::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("textComponent", textComponent);
    argField("imageComponent", imageComponent);
}

void KRTBadge::SetContent(const std::string& argText) {
    SetTextComponentVisible(true);
    textComponent->setText(argText);
}

void KRTBadge::SetTextComponentVisible(bool argVisible) {
    textComponent->sceneObject().SetActive(argVisible);
}

void KRTBadge::SetTextComponentAlpha(float argAlpha) {
    textComponent->SetAlpha(argAlpha);
}

void KRTBadge::SetImageComponentColor(Color argColor) {
    imageComponent->setColor(argColor);
}

void KRTBadge::SetImageComponentAlpha(float argAlpha) {
    imageComponent->SetAlpha(argAlpha);
}

void KRTBadge::SetPosition(Location argLocation, PivotPreset argPivot, Vector2 argOffset) {
    RectTransformExtensions::SetAnchor(rectTransform(), GetAnchorPresetForLocation(argLocation));
    RectTransformExtensions::SetPivot(rectTransform(), argPivot);
    // Resets the depth as well, which the two-axis anchored position doesn't cover.
    transform().setLocalPosition({});
    rectTransform().setAnchoredPosition(argOffset);
}

void KRTBadge::SetPosition(const Ref<Text>& argLabel, Location argLocation, PivotPreset argPivot, Vector2 argOffset) {
    SetPosition(Location::MiddleCenter, argPivot, {});
    // Half the text's size leads from its centre to the edge: for text of 80 by 20, TopRight gives
    // (40, 10) and BottomCenter (0, -10). The sum is in the label's own coordinates, so the badge
    // should be a direct child of the label.
    const Vector2 toEdge = GetOffsetFactorForLocation(argLocation) * argLabel->textBounds().size() / 2.f;
    transform().setLocalPosition({argOffset + argLabel->rectTransform().rect().center() + toEdge, 0});
}

void KRTBadge::ApplyOptions(const KRTBadgeOptions& argOptions) {
    const KRTButtonBadgeOptions& options = argOptions.badgeOptions();
    SetPosition(options.badgeLocation, options.pivot, options.offset);
    SetScale(options.scale);
    SetTextComponentVisible(options.textVisible);
    // Without a custom colour the image keeps the one from its template.
    if (options.useCustomColor) {
        SetImageComponentColor(options.customColor);
    }
}

void KRTButtonBadgeOptions::Fields(FieldVisitor& argField) {
    argField("badgeLocation", badgeLocation);
    argField("pivot", pivot);
    argField("offset", offset);
    argField("scale", scale);
    argField("prefab", prefab, Optional);
    argField("textVisible", textVisible);
    argField("useCustomColor", useCustomColor);
    argField("customColor", customColor);
}

void KRTBadgeOptions::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    _badgeOptions.Fields(argField);
}
