/*
 * Sizes a bar's fill in two passes: one pins it to the edge it grows from, the other sets a width
 * between the minimum and the parent's. Most events only raise a flag, and OnFrame runs both
 * passes when it is up or the parent's width has changed. A new fill amount runs just the width
 * pass at once, since the pinning does not depend on it.
 */
#include "ui/widgets/KRTHorizontalFill.h"

REGISTER_COMPONENT(KRTHorizontalFill);

void KRTHorizontalFill::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("fillDirection", fillDirection);
    argField("fillAmount", fillAmount);
    argField("minimumWidth", minimumWidth);
    argField("displayIfZero", displayIfZero);
    argField("padding", padding);
    argField("image", image, Optional);
}

void KRTHorizontalFill::OnFrame() {
    if (needsUpdate || parentWidth() != filledParentWidth) {
        SetRectTransformPositions();
        UpdateFillImage();
        // Cleared last, so that a rect change set off by the two calls above does not ask for the
        // same work again.
        needsUpdate = false;
    }
}

void KRTHorizontalFill::setFillAmount(float argAmount) {
    const float amount = Clamp01(argAmount);
    if (std::exchange(fillAmount, amount) != amount) {
        UpdateFillImage();
    }
}

void KRTHorizontalFill::ApplyMaterialToBar(std::shared_ptr<Material> argMaterial) {
    Initialize();
    if (image) {
        image->setMaterial(std::move(argMaterial));
    }
}

void KRTHorizontalFill::Initialize() {
    if (!image) {
        image = GetComponent<Image>();
    }
}

void KRTHorizontalFill::SetRectTransformPositions() {
    const float edge = fillDirection == KRTHorizontalFillDirection::LeftToRight ? 0 : 1;
    RectTransform& fill = rectTransform();
    // Read before the anchors move, since they help decide the rect. With both anchors on one
    // edge, the size delta is the width itself.
    const float width = fill.rect().width;
    fill.setPivot({edge, 0});
    fill.setAnchorMin({edge, 0});
    fill.setAnchorMax({edge, 1});
    fill.setSizeDelta({width, -padding.vertical()});
    fill.setAnchoredPosition({padding.left, padding.bottom});
}

void KRTHorizontalFill::UpdateFillImage() {
    Initialize();
    filledParentWidth = parentWidth();
    const bool isShown = displayIfZero || filledParentWidth * fillAmount != padding.horizontal();
    image->setEnabled(isShown);
    if (isShown) {
        // With a minimum of 10, a parent of 200 and an amount of 0.5, the width is 10 + 190 * 0.5
        // = 105.
        rectTransform().setSizeDelta({Lerp(minimumWidth, filledParentWidth, fillAmount), -padding.vertical()});
    }
}

float KRTHorizontalFill::parentWidth() const {
    const SceneObject* parent = sceneObject().parentObject();
    return parent ? parent->rectTransform().rect().width : 0;
}
