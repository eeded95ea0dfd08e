#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"

/// An arrow that turns over when something folds or unfolds. Each turn starts from the other end, wherever it points.
class WBNHeaderArrow : public Component {
public:
    static constexpr Vector3 ARROW_EXPANDED{0, 0, 0};
    static constexpr Vector3 ARROW_COLLAPSED{0, 0, 180};

    void Toggle(float argDuration) { Turn(!expanded, argDuration); }
    void Collapse(float argDuration) { Turn(false, argDuration); }
    void Expand(float argDuration) { Turn(true, argDuration); }

private:
    void Turn(bool argExpand, float argDuration);

    bool expanded = false;
};
