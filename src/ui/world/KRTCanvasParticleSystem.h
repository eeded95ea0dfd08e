#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/render/ParticleSystem.h"

/// Fades its object's particles with the nearest canvas group, through a colour of their material.
class KRTCanvasParticleSystem : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override { FindReferences(); }
    void OnLateFrame() override;
    void OnParentChanged() override;

private:
    void FindReferences();
    void ApplyAlpha(float argGroupAlpha);

    std::string colorPropertyName = "_Color";
    Ref<CanvasGroup> canvasGroup;
    Ref<ParticleSystem> particleSystemRenderer;
    float defaultAlpha = 1;
    float appliedGroupAlpha = 1;
};
