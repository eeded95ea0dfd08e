#pragma once

#include "core/Prelude.h"
#include "platform/canvas/Alignment.h"
#include "platform/canvas/Image.h"

enum class KRTHorizontalFillDirection { LeftToRight, RightToLeft };

/// Sits on a bar's fill image and stretches it across a share of its parent's width.
class KRTHorizontalFill : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override { Initialize(); }
    void OnEnable() override { needsUpdate = true; }
    void OnParentChanged() override { needsUpdate = true; }
    void OnRectChanged() override { needsUpdate = true; }
    void OnFrame() override;

    float FillAmount() const { return fillAmount; }
    /// Clamped to 0 to 1, and shown at once.
    void setFillAmount(float argAmount);
    void ApplyMaterialToBar(std::shared_ptr<Material> argMaterial);

    void Initialize();
    void SetRectTransformPositions();
    void UpdateFillImage();

private:
    float parentWidth() const;

    KRTHorizontalFillDirection fillDirection = KRTHorizontalFillDirection::LeftToRight;
    float fillAmount = 0;
    /// The width of an empty fill.
    float minimumWidth = 0;
    bool displayIfZero = false;
    Padding padding;
    Ref<Image> image;
    bool needsUpdate = false;
    float filledParentWidth = 0;
};
