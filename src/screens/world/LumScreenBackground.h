#pragma once

#include <vector>

#include "core/Prelude.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace Lumara {

enum class BackgroundSpriteScalingMode { PreserveAspect, FitToScreen };

/// One picture of a background, and how it fills the screen.
struct BackgroundSpriteRenderer {
    void Fields(FieldVisitor& argField);
    void SetSprite(std::shared_ptr<Sprite> argSprite) const { spriteRenderer->sprite = std::move(argSprite); }
    void ResizeWithRect(const Rect& argRectToFill, float argCameraOrthoSize) const;

    Ref<SpriteRenderer> spriteRenderer;
    BackgroundSpriteScalingMode scalingMode = BackgroundSpriteScalingMode::PreserveAspect;
    /// Fills only what lies below the banner.
    bool adjustForBannerAd = true;
};

/// What a screen shows behind everything, through a camera of its own: a quad, pictures, or both.
class LumScreenBackground : public Component {
public:
    static constexpr float MESH_Z_OFFSET = 2;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    virtual void InitBackground();
    virtual void ResizeWithRect(const Rect& argRectToFill, float argCameraOrthoSize);
    void SetVisible(bool argIsVisible) { visualsContainer->SetActive(argIsVisible); }

    Ref<Camera> backgroundCamera() const { return _backgroundCamera; }
    Ref<MeshRenderer> backgroundMeshRenderer() const { return _backgroundMeshRenderer; }
    const std::vector<BackgroundSpriteRenderer>& backgroundSpriteRenderers() const {
        return _backgroundSpriteRenderers;
    }

private:
    Ref<Camera> _backgroundCamera;
    Ref<SceneObject> visualsContainer;
    Ref<MeshRenderer> _backgroundMeshRenderer;
    std::vector<BackgroundSpriteRenderer> _backgroundSpriteRenderers;
    Ref<MeshFilter> backgroundMeshFilter;
};

}  // namespace Lumara
