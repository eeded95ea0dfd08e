/*
 * Measures its own rectangle when enabled, then each frame takes the smaller ratio of parent side
 * to own side as its scale.
 */
#include "ui/views/KRTAspectRatioScaler.h"

REGISTER_COMPONENT(KRTAspectRatioScaler);

void KRTAspectRatioScaler::OnEnable() {
    // At least 1 a side, so that `OnFrame` never divides by zero.
    ourSize = glm::max(glm::abs(rectTransform().rect().size()), 1.f);
}

void KRTAspectRatioScaler::OnFrame() {
    if (const SceneObject* parent = sceneObject().parentObject()) {
        const Vector2 room = parent->rectTransform().rect().size() / ourSize;
        transform().setLocalScale({Vector2(std::min(room.x, room.y)), 1});
    }
}
