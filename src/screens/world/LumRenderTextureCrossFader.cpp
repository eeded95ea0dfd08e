/*
 * Builds a tween that blends two groups of cameras through a pair of render textures and two
 * images. Building it only prepares the textures; the start of the sequence redirects the cameras
 * and turns the images on, and its cleanup undoes both and releases the textures. The texture
 * objects stay in their members, so a later fade at the same size can use them again.
 */
#include "screens/world/LumRenderTextureCrossFader.h"

#include "ui/tween/Tweens.h"

namespace Lumara {

namespace {

// Takes the pointer by reference so that it can replace the caller's texture, which it does only
// if there is none or its size differs from the camera's in pixels.
void FitToCamera(std::shared_ptr<RenderTexture>& argTexture, const Camera& argCamera) {
    if (!argTexture || argTexture->width() != argCamera.pixelWidth() ||
        argTexture->height() != argCamera.pixelHeight()) {
        argTexture = std::make_shared<RenderTexture>(argCamera.pixelWidth(), argCamera.pixelHeight());
    }
}

void Redirect(const LumRenderTextureCrossFader::Cameras& argCameras, const std::shared_ptr<RenderTexture>& argTarget,
              bool argIsActive) {
    for (const Ref<Camera>& camera : argCameras) {
        camera->targetTexture = argTarget;
        camera->sceneObject().SetActive(argIsActive);
    }
}

}  // namespace

REGISTER_COMPONENT(LumRenderTextureCrossFader);

void LumRenderTextureCrossFader::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("fadeInImage", fadeInImage);
    argField("fadeOutImage", fadeOutImage);
}

void LumRenderTextureCrossFader::Initialize() {
    SetImagesActive(false);
}

KRTTweenerPtr LumRenderTextureCrossFader::GetCameraCrossFadeTweener(const Cameras& argInCameras,
                                                                    const Cameras& argOutCameras, float argDuration,
                                                                    float argDelay, TweenEasing argEasingType) {
    // The first incoming camera sets the size of both textures, so argInCameras must not be empty.
    FitToCamera(fadeInRenderTexture, *argInCameras.front());
    FitToCamera(fadeOutRenderTexture, *argInCameras.front());
    fadeInImage->setTexture(fadeInRenderTexture);
    fadeOutImage->setTexture(fadeOutRenderTexture);

    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweener(
        KRTGenericTweener::Create(Bind(this, &LumRenderTextureCrossFader::SetFade), {argDuration, 0, argEasingType}));
    // The camera lists are captured by value, because the handlers run after the caller's
    // references may have ended. Until the start, the cameras are left as they were.
    sequence->onSequenceStarted += Bind(this, [this, argInCameras, argOutCameras] {
        Redirect(argInCameras, fadeInRenderTexture, true);
        Redirect(argOutCameras, fadeOutRenderTexture, true);
        SetImagesActive(true);
        // SetImagesActive has made both images transparent. A factor of 0 makes the outgoing one
        // opaque, so the fade opens on the old view.
        SetFade(0);
    });
    sequence->onSequenceCleanup += Bind(this, [this, argInCameras, argOutCameras](bool, bool) {
        // Cleanup may come after the component is destroyed, when its images are no longer to be
        // touched.
        if (!isDestroyed()) {
            // Without a target texture a camera draws to the screen again. This precedes the
            // release, so none is left pointing at a released texture.
            Redirect(argInCameras, nullptr, true);
            Redirect(argOutCameras, nullptr, false);
            SetImagesActive(false);
            ClearRenderTextures();
        }
    });
    return KRTSequenceTweener::Create(sequence, argDelay);
}

void LumRenderTextureCrossFader::SetFade(float argFactor) {
    // The two alphas add up to 1: a factor of 0.25 shows the incoming image at 0.25 and the
    // outgoing at 0.75.
    fadeInImage->SetAlpha(argFactor);
    fadeOutImage->SetAlpha(1 - argFactor);
}

void LumRenderTextureCrossFader::SetImagesActive(bool argIsActive) {
    for (const Ref<RawImage>& image : {fadeInImage, fadeOutImage}) {
        image->setColor(Color::WHITE.WithAlpha(0));
        image->sceneObject().SetActive(argIsActive);
    }
}

void LumRenderTextureCrossFader::ClearRenderTextures() {
    // The images drop the textures before their memory is released. Either texture is null if no
    // fade was ever built.
    fadeInImage->setTexture(nullptr);
    fadeOutImage->setTexture(nullptr);
    for (const auto& texture : {fadeInRenderTexture, fadeOutRenderTexture}) {
        if (texture) {
            texture->Release();
        }
    }
}

}  // namespace Lumara
