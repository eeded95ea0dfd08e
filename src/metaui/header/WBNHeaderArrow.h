#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"

/// An arrow that turns over when something folds or unfolds. Each turn starts from the other end, wherever it points.
class WBNHeaderArrow : public Component {
public:
    static constexpr Vector3 ARROW_EXPANDED{0, 0, 0};
    static constexpr Vector3 ARROW_COLLAPSED{0, 0, 180};

    static void Turn(const Ref<Transform>& argArrow, bool argExpand, float argDuration);

    void Toggle(float argDuration) { Turn(transform(), expanded = !expanded, argDuration); }
    void Collapse(float argDuration) { Turn(transform(), expanded = false, argDuration); }
    void Expand(float argDuration) { Turn(transform(), expanded = true, argDuration); }

private:
    bool expanded = false;
};
