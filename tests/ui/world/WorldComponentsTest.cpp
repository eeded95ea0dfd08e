/*
 * Checks components that tie world objects to the camera, the screen, their rectangles or a canvas
 * group, by building small scenes from YAML and comparing positions, scales and colours with
 * values worked out by hand. Screen metrics are set before the scene is built, since the expected
 * numbers depend on them. A last test picks sprites by width without a scene.
 */
#include "support/SceneTest.h"
#include "ui/world/KRTCanvasParticleSystem.h"
#include "ui/world/KRTObliqueProjectionCamera.h"
#include "ui/world/KRTSpriteVariants.h"

using WorldComponentsTest = SceneTest;

TEST_F(WorldComponentsTest, DepthShiftsAnObliqueCamerasPictureAndItFollowsAZoom) {
    Screen::setMetrics({100, 100});
    const auto object = Build(R"(
components:
  Camera: {farClipPlane: 50}
  KRTObliqueProjectionCamera: {camObliqueAngle: 90, camObliqueScale: 0.5, camObliqueCenterDistance: 10})");
    const auto camera = object->GetComponent<Camera>();
    const auto oblique = object->GetComponent<KRTObliqueProjectionCamera>();
    RunFrames();
    // Ten world units span the 100 pixels, so x = 1 lands at 50 + 10 = 60. Depth 10 equals the
    // centre distance and is not shifted.
    EXPECT_THAT(camera->WorldToScreenPoint({1, 0, 10}), Near({60, 50, 10}));
    // Four units beyond the centre distance, at scale 0.5 and angle 90, raise the point by 2
    // units, or 20 pixels.
    EXPECT_THAT(camera->WorldToScreenPoint({1, 0, 14}), Near({60, 70, 14}));
    EXPECT_THAT(oblique->ViewportToWorldPoint({0.6f, 0.7f, 14}), Near({1, 0, 14}));
    // The ray sinks half a unit for each unit of depth, which cancels the shift and keeps it on
    // one pixel.
    EXPECT_THAT(oblique->ScreenPointToRay({60, 70}).direction, Near(Normalized(Vector3(0, -0.5f, 1))));

    // Doubling the size halves the pixels per unit to 5, so the same point lands at 50 + 5 and 50
    // + 10.
    camera->orthographicSize = 10;
    RunFrames();
    EXPECT_THAT(camera->WorldToScreenPoint({1, 0, 14}), Near({55, 60, 14}));
}

TEST_F(WorldComponentsTest, ObjectsFollowTheScreenAndTheirRectangles) {
    Screen::setMetrics({200, 100});
    Build(R"(
children:
  - {name: Camera, position: [0, 0, -10], components: {Camera: {isMain: true}}}
  - {name: Pin, position: [0, 0, 3], components: {KRTAnchorWorldObjectToScreen: {xPosition: 1, xOffset: -10}}}
  - {name: Free, rect: {size: [300, 150]}, components: {KRTRectScaledWorldSpaceObject: {}}}
  - {name: Even, rect: {size: 10}, components: {KRTRectScaledWorldSpaceObject: {forceUniformScale: true}}})");
    Scene::Find("Even")->rectTransform().setSizeDelta({300, 150});
    // The view is 20 units wide, with its right edge at 10. The offset of -10 pixels is one unit,
    // giving 9, and the depth of 3 is kept.
    EXPECT_THAT(Scene::Find("Pin")->transform().position(), Near({9, -5, 3}));
    // Scale is the rectangle's size divided by 100; the uniform variant uses the smaller side,
    // 1.5, for both axes.
    EXPECT_THAT(Scene::Find("Free")->transform().localScale(), Near({3, 1.5f, 1}));
    EXPECT_THAT(Scene::Find("Even")->transform().localScale(), Near({1.5f, 1.5f, 1}));
}

TEST_F(WorldComponentsTest, ParticlesFadeWithTheirGroupAndRecoverInAnother) {
    Build(R"(
children:
  - {name: Other, components: {CanvasGroup: {}}}
  - name: Group
    components: {CanvasGroup: {alpha: 0.5}}
    children:
      - {name: Sparks, components: {ParticleSystem: {material: {colors: {_Color: [1, 0, 0, 0.8]}}}, KRTCanvasParticleSystem: {}}}
      - {name: Odd, components: {ParticleSystem: {}, KRTCanvasParticleSystem: {colorPropertyName: _Tint}}})");
    const auto sparks = Find<ParticleSystem>("Sparks");
    RunFrames();
    // The material's own alpha is multiplied by the group's: 0.8 * 0.5 = 0.4.
    EXPECT_EQ(sparks->material()->color(), Color(1, 0, 0, 0.4f));
    // A colour property that the material lacks is left alone, not added.
    EXPECT_FALSE(Find<ParticleSystem>("Odd")->material()->HasProperty("_Tint"));

    sparks->transform().SetParent(Scene::Find("Other")->transform());
    RunFrames();
    // The full 0.8 returns under the opaque group, so the original alpha has to be remembered;
    // scaling the faded 0.4 would leave it dim.
    EXPECT_EQ(sparks->material()->color(), Color(1, 0, 0, 0.8f));
}

TEST_F(WorldComponentsTest, PicksTheVariantForAWidth) {
    KRTSpriteVariants variants;
    EXPECT_FALSE(variants.GetBestVariantForTargetWidth(1));
    for (const int width : {2048, 1024, 512}) {
        variants.spriteVariants.push_back(Sprite::FromTexture(std::make_shared<Texture>(width, 1)));
    }
    // The nearest width wins. 1536 is 512 away from both 1024 and 2048 and goes to the smaller,
    // while 200 lies below all the variants and gets the smallest.
    for (const auto& [target, width] : {std::pair{1600, 2048}, {1536, 1024}, {1000, 1024}, {500, 512}, {200, 512}}) {
        EXPECT_EQ(variants.GetBestVariantForTargetWidth(target)->size.x, width) << target;
    }
}
