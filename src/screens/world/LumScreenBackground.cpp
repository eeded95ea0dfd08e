/*
 * Sizes a screen's background to the rectangle it is given, whether that is a generated quad, a
 * list of sprites or both. OnCreate prepares the quad and hides it; each ResizeWithRect then
 * rebuilds the quad to the new size, shows it, and passes the same rectangle to every sprite
 * entry. A sprite entry works out its own banner allowance and scale, so one background can mix
 * entries that leave room for the banner with entries that do not.
 */
#include "screens/world/LumScreenBackground.h"

#include "core/scene/KRTUtilMesh.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"

namespace Lumara {

REGISTER_COMPONENT(LumScreenBackground);

void BackgroundSpriteRenderer::Fields(FieldVisitor& argField) {
    argField("spriteRenderer", spriteRenderer);
    argField("scalingMode", scalingMode);
    argField("adjustForBannerAd", adjustForBannerAd);
}

// Const because only the renderer it refers to changes, not the entry. An entry without a renderer
// or a sprite is left as it is, since the scale below is derived from the sprite's size.
void BackgroundSpriteRenderer::ResizeWithRect(const Rect& argRectToFill, float argCameraOrthoSize) const {
    if (!spriteRenderer || !spriteRenderer->sprite) {
        return;
    }
    const auto ui = LumUIManager::gameInstance();
    // Turns the banner's height from canvas units into world units: an orthographic camera sees
    // twice its size vertically. With size 5, a canvas 2000 high and a banner of 200, this is 2 *
    // 5 / 2000 * 200 = 1. The canvas height must not be zero here.
    const float bannerHeight =
        adjustForBannerAd && ui->ShouldShowBannerAd()
            ? 2 * argCameraOrthoSize / ui->GetCanvasSize().y * LumScreenController::bannerAdHeight()
            : 0;
    const Vector2 target = argRectToFill.size() - Vector2(0, bannerHeight);

    Transform& place = spriteRenderer->transform();
    // Half the banner's height downwards keeps the lower edge in place and frees the top. A
    // rectangle 10 high with a banner of 1 gives a picture 9 high centred at -0.5, so it spans -5
    // to 4 if its pivot is in the middle. The z is kept, as it orders the pictures in depth.
    place.setLocalPosition({0, -bannerHeight / 2, place.localPosition().z});
    if (scalingMode == BackgroundSpriteScalingMode::FitToScreen) {
        spriteRenderer->size = target;
        // The size already holds the full target, so any other scale would multiply it.
        place.setLocalScale(Vector3(1));
    } else {
        const Vector2 toCover = target / spriteRenderer->sprite->localRect().size();
        // The larger ratio covers the target on both axes and lets the other axis overflow. A 10 x
        // 20 target and a 5 x 8 sprite give ratios 2 and 2.5, so the scale is 2.5 and the picture
        // 12.5 x 20.
        place.setLocalScale(Vector3(std::max(toCover.x, toCover.y)));
    }
    spriteRenderer->setEnabled(true);
}

void LumScreenBackground::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("backgroundCamera", _backgroundCamera);
    argField("visualsContainer", visualsContainer);
    // The only optional reference: the code tests it for null before use, while the camera and the
    // container are used without a test.
    argField("backgroundMeshRenderer", _backgroundMeshRenderer, Optional);
    argField("backgroundSpriteRenderers", _backgroundSpriteRenderers);
}

// The quad stays hidden until the first ResizeWithRect, because until then it does not have the
// screen's size.
void LumScreenBackground::OnCreate() {
    InitBackground();
    if (_backgroundMeshRenderer) {
        _backgroundMeshRenderer->setEnabled(false);
    }
}

// Sets backgroundMeshFilter, which ResizeWithRect uses as its sign that there is a quad. An
// override that skips this leaves the quad hidden.
void LumScreenBackground::InitBackground() {
    if (_backgroundMeshRenderer) {
        backgroundMeshFilter = _backgroundMeshRenderer->GetComponent<MeshFilter>();
        backgroundMeshFilter->mesh = KRTUtil::CreateSimpleQuadMesh();
        // Its own copy, so that tinting it leaves other backgrounds alone.
        _backgroundMeshRenderer->material();
    }
    transform().setLocalPosition({transform().localPosition().x, 0, LumScreenController::BACKGROUND_Z_DEPTH});
}

void LumScreenBackground::ResizeWithRect(const Rect& argRectToFill, float argCameraOrthoSize) {
    if (backgroundMeshFilter) {
        // Refills the mesh made in InitBackground, so that must have run first.
        KRTUtil::CreateSimpleQuadMesh(*backgroundMeshFilter->mesh, argRectToFill.width, argRectToFill.height,
                                      KRTUtil::DEFAULT_UV_RECT);
        _backgroundMeshRenderer->transform().setLocalPosition({0, 0, MESH_Z_OFFSET});
        _backgroundMeshRenderer->setEnabled(true);
    }
    for (const BackgroundSpriteRenderer& picture : _backgroundSpriteRenderers) {
        picture.ResizeWithRect(argRectToFill, argCameraOrthoSize);
    }
}

}  // namespace Lumara
