#pragma once

#include "platform/scene/Component.h"

namespace platform {

/// On a camera's object: changes which way is far for drawables of one `sortingOrder`. With (0, 1, 0), whatever stands
/// higher on the screen is drawn behind.
class SortAxis : public Component {
public:
    static constexpr Vector3 DEPTH{0, 0, 1};

    void Fields(FieldVisitor& field) override;

    Vector3 axis = DEPTH;
};

}  // namespace platform
