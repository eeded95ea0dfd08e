#pragma once

#include "platform/scene/Component.h"

namespace platform {

/// Decides how many units its canvas spans. A canvas without one has a short side of 2048.
class CanvasScaler : public Component {
public:
    void Fields(FieldVisitor& field) override;

    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    /// 0 gives the canvas the reference width and 1 the reference height. Until it is set, the short sides match.
    float matchWidthOrHeight() const;
    void setMatchWidthOrHeight(float match) { match_ = match; }

    /// Screen pixels to a canvas unit.
    float ScaleFactorFor(Vector2 pixels) const;
    /// Resizes the canvas now, as happens anyway in each frame.
    void Apply() const;

private:
    Vector2 referenceResolution_{2048, 2048};
    std::optional<float> match_;
};

}  // namespace platform
