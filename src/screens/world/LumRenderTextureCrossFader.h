#pragma once

#include <vector>

#include "platform/canvas/Image.h"
#include "platform/render/Camera.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

/// Fades from what one group of cameras sees to what another does. Meanwhile each group draws into a texture, which a
/// full-screen image shows.
class LumRenderTextureCrossFader : public Component {
public:
    using Cameras = std::vector<Ref<Camera>>;

    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override { ClearRenderTextures(); }
    void Initialize();

    /// Not started. However it ends, the incoming cameras are left drawing to the screen and the outgoing ones off.
    KRTTweenerPtr GetCameraCrossFadeTweener(const Cameras& argInCameras, const Cameras& argOutCameras,
                                            float argDuration, float argDelay, TweenEasing argEasingType);
    /// Frees the textures' memory.
    void ClearRenderTextures();

private:
    void SetFade(float argFactor);
    void SetImagesActive(bool argIsActive);

    Ref<RawImage> fadeInImage;
    Ref<RawImage> fadeOutImage;
    std::shared_ptr<RenderTexture> fadeInRenderTexture;
    std::shared_ptr<RenderTexture> fadeOutRenderTexture;
};

}  // namespace Lumara
