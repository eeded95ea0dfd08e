#pragma once

#include "platform/canvas/Layout.h"

namespace platform {

/// Sizes an object to what its text, image or layout group asks for.
class ContentSizeFitter : public LayoutController {
public:
    enum class Fit { Unconstrained, Min, Preferred };

    void Fields(FieldVisitor& field) override;
    void Arrange(int axis) override;

    Fit horizontalFit() const { return fits_[0]; }
    void setHorizontalFit(Fit fit) { SetProperty(fits_[0], fit); }
    Fit verticalFit() const { return fits_[1]; }
    void setVerticalFit(Fit fit) { SetProperty(fits_[1], fit); }

private:
    Fit fits_[2]{Fit::Unconstrained, Fit::Unconstrained};
};

/// Keeps an object's width at a multiple of its height.
class AspectRatioFitter : public LayoutController {
public:
    enum class Mode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    void Fields(FieldVisitor& field) override;
    void Arrange(int axis) override;

    Mode mode() const { return mode_; }
    void setMode(Mode mode) { SetProperty(mode_, mode); }
    float aspectRatio() const { return aspectRatio_; }
    void setAspectRatio(float ratio) { SetProperty(aspectRatio_, ratio); }

private:
    Mode mode_ = Mode::FitInParent;
    float aspectRatio_ = 1;
};

}  // namespace platform
