/*
 * Sets out the operations that a header layout must supply, leaving buttons, stats and objective
 * content to subclasses. The base itself supplies the layout type, the safe-area fit and the three
 * panel sizes. Those sizes are computed on each call from the rectangle's offsets, and the top one
 * also from the subclass's `GetHeight`, so a refit in `HandleLayoutChanged` can change what they
 * return.
 */
#pragma once

#include "core/scene/RectTransformExtensions.h"
#include "platform/scene/Template.h"
#include "ui/views/KRTIUIView.h"
#include "ui/views/KRTMultiLayoutElementBase.h"

namespace platform {
class Button;
class Camera;
struct Sprite;
class Texture;
}  // namespace platform
class KRTBadge;
class KRTStringBackedTextureAsset;

/// What the header asks of each of its layouts. `WBNHeaderController` describes the operations.
class WBNHeaderElementsBase : public Component, public KRTIMultiLayoutElement, public KRTIHandednessChangedHandler {
public:
    enum class HeaderButton { Left, Right, MidLeft, MidRight };
    enum class TextLayout { Invalid, Horizontal, Vertical };
    enum class HeaderContentMode { Stats, Objective };

    void Fields(FieldVisitor& argField) override;
    const KRTLayout& layoutType() const override { return _layoutType; }
    /// Fits this object to the safe area.
    virtual void HandleLayoutChanged(const KRTLayout& argCurrentLayout);

    virtual void SetFloatingButtonPosition(Vector2 argWorldUIPosition, PivotPreset argPivot,
                                           const Action& argOnRepositioned) = 0;
    // The name is passed only here; the value and visibility calls below carry just the id, so an
    // id has to single out one field.
    virtual void AddField(int argId, const std::string& argName, const std::string& argValue) = 0;
    virtual void SetFieldValue(int argId, const std::string& argValue) = 0;
    virtual void SetFieldVisibility(int argId, bool argVisible) = 0;
    virtual void SetButtonVisible(HeaderButton argButton, bool argVisible) = 0;
    virtual void SetButtonCallback(HeaderButton argButton, const Action& argCallback) = 0;
    virtual void AttachButtonBadge(HeaderButton argButton, const Template<KRTBadge>& argBadgePrefab) = 0;
    virtual void RemoveButtonBadge(HeaderButton argButton) = 0;
    virtual void SetButtonImage(HeaderButton argButton, const std::shared_ptr<Sprite>& argSprite) = 0;
    virtual Ref<Button> GetButton(HeaderButton argButton) const = 0;
    virtual void SetAllButtonsInteractable(bool argInteractable) = 0;
    virtual void SetStatsVisible(bool argShow, bool argAnimate) = 0;
    virtual void SetVisibility(bool argShow, bool argAnimated, const Action& argOnComplete) = 0;
    virtual float GetHeight() const = 0;
    virtual float GetWidth() const = 0;
    virtual bool BlocksScreenPoint(Vector2 argScreenPoint, const Camera& argUICamera) = 0;
    virtual void SwapHeaderButtonLocations() = 0;
    virtual void CheckLabelLayout() = 0;
    virtual void SetHeaderContentMode(HeaderContentMode argMode) = 0;
    virtual void SetObjectiveDescriptionText(const std::string& argText) = 0;
    virtual void SetObjectiveStatHeaderImage(const std::shared_ptr<Texture>& argTexture) = 0;
    virtual void SetObjectiveStatHeaderText(const std::string& argText) = 0;
    virtual void SetObjectiveStatText(const std::string& argText) = 0;
    virtual void SetObjectiveStatVisibility(bool argVisible) = 0;
    virtual void SetObjectiveDescriptionAchievedState(bool argAchieved) = 0;
    virtual void SetObjectiveDecorationImages(const KRTStringBackedTextureAsset& argLeft,
                                              const KRTStringBackedTextureAsset& argRight) = 0;
    virtual void PlayObjectiveAchievedEffect() = 0;
    virtual void PlayObjectiveIntroAnimation() = 0;
    virtual void SetObjectiveTextAlpha(float argAlpha) = 0;

    // The top edge's offset is negative when it lies below its anchor, so subtracting it adds the
    // inset: a height of 100 and an offset of -40 give 140.
    float GetTopPanelSize() const { return GetHeight() - rectTransform().offsetMax().y; }
    float GetLeftPanelSize() const { return rectTransform().offsetMin().x; }
    // Negated so that an inset counts as positive on this side too: an offset of -30 gives 30,
    // while the left offset is already positive for an inset.
    float GetRightPanelSize() const { return -rectTransform().offsetMax().x; }

private:
    // `layoutType()` hands this out by reference, so what a caller holds follows later changes and
    // lasts no longer than the component.
    KRTLayout _layoutType;
};
