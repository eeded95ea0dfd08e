#pragma once

#include <string>

#include "core/scene/RectTransformExtensions.h"
#include "platform/scene/Template.h"

namespace platform {
class Image;
class Text;
}  // namespace platform
class KRTBadgeOptions;

/// The small marker that draws attention to a button or a tab. The template is `widgets/badge`.
class KRTBadge : public Component {
public:
    enum class Location {
        TopRight,
        TopCenter,
        TopLeft,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        BottomRight,
        BottomCenter,
        BottomLeft
    };

    static constexpr const char* DEFAULT_BADGE_TEXT = "1";

    /// Replaces the badges on and below the target by a new one, placed by the target's `KRTBadgeOptions` if it has
    /// any. Empty for a missing target.
    static Ref<KRTBadge> Attach(const Template<KRTBadge>& argPrefab, const Ref<Component>& argTarget);
    /// Destroys the active badges on and below the target.
    static void Remove(const Ref<Component>& argTarget);
    static AnchorPreset GetAnchorPresetForLocation(Location argLocation);
    /// -1, 0 or 1 on each axis.
    static Vector2 GetOffsetFactorForLocation(Location argLocation);

    void Fields(FieldVisitor& argField) override;

    /// Also shows the text.
    void SetContent(const std::string& argText);
    void SetTextComponentVisible(bool argVisible);
    void SetTextComponentAlpha(float argAlpha);
    void SetImageComponentColor(Color argColor);
    void SetImageComponentAlpha(float argAlpha);
    /// On that corner or edge of its parent.
    void SetPosition(Location argLocation, PivotPreset argPivot, Vector2 argOffset);
    /// On that corner or edge of the label's text as it is drawn.
    void SetPosition(const Ref<Text>& argLabel, Location argLocation, PivotPreset argPivot, Vector2 argOffset);
    void SetScale(float argScale) { transform().setLocalScale(Vector3(argScale)); }
    void ApplyOptions(const KRTBadgeOptions& argOptions);

private:
    Ref<Text> textComponent;
    Ref<Image> imageComponent;
};

/// Where a badge sits and how it looks.
struct KRTButtonBadgeOptions {
    void Fields(FieldVisitor& argField);

    KRTBadge::Location badgeLocation = KRTBadge::Location::BottomRight;
    PivotPreset pivot = PivotPreset::MiddleCenter;
    Vector2 offset{0};
    float scale = 1;
    /// A badge made for this place; may be empty.
    Template<KRTBadge> prefab;
    bool textVisible = true;
    bool useCustomColor = false;
    Color customColor = Color::WHITE;
};

/// Gives its object's badges their options, whose fields are its own.
class KRTBadgeOptions : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    const KRTButtonBadgeOptions& badgeOptions() const { return _badgeOptions; }

private:
    KRTButtonBadgeOptions _badgeOptions;
};
