#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace platform {

/// Fades, disables or lets touches through an object and everything below it.
class CanvasGroup : public Component {
public:
    /// What all the groups at and above an object come to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& object) { return EffectOf(ChainAt(object)); }

    /// The groups at and above an object, from the top down: what one that is drawn often keeps (see
    /// `Scene::StructureCache`), as their settings are read only by `EffectOf`.
    using Chain = std::vector<const CanvasGroup*>;
    static Chain ChainAt(const SceneObject& object);
    static Effect EffectOf(const Chain& chain);

    void Fields(FieldVisitor& field) override;
    /// "alpha".
    bool SetAnimatedProperty(std::string_view property, const Vector4& value) override;

    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = Clamp01(alpha); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace platform
