#pragma once

#include "core/Prelude.h"
#include "platform/render/SpriteRenderer.h"

namespace Lumara {

/// A row of small gems that shows which colours an obstacle still wants.
class LumObjectContainedColorsView : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    int GetNumColors() const { return static_cast<int>(colorSpritesRenderers.size()); }
    void SetColors(const std::vector<int>& argColorIndexes);

private:
    std::vector<Ref<SpriteRenderer>> colorSpritesRenderers;
};

}  // namespace Lumara
