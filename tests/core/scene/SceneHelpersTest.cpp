/*
 * Exercises the scene helpers on small scenes built from text: formulas, meshes and screenshots,
 * saved images, the object hierarchy, sampled animations and particle colours. Most tests build a
 * scene, call a helper and read the result back from the scene or from a file in the data folder.
 * RunFrames lets time pass where the outcome depends on it.
 */
#include "core/maths/KRTUtilGeometry.h"
#include "core/scene/BoundsExtensions.h"
#include "core/scene/EngineAnimationExtensions.h"
#include "core/scene/GameObjectExtensions.h"
#include "core/scene/KRTUtilImage.h"
#include "core/scene/KRTUtilMesh.h"
#include "core/scene/ParticleSystemExtensions.h"
#include "support/SceneTest.h"

using SceneHelpersTest = SceneTest;
using testing::ElementsAre;

TEST_F(SceneHelpersTest, Formulas) {
    // Values outside the source range are carried on in proportion: 15 of 0 to 10 is 1.5, so 100 +
    // 1.5 x 100 = 250.
    EXPECT_EQ(KRTUtil::TranslateRange(15, 0, 10, 100, 200), 250);
    // A source range without width would divide by zero; the answer is the low end of the target.
    EXPECT_EQ(KRTUtil::TranslateRange(5, 3, 3, 7, 9), 7);
    // The nearest corner is (2, 2), at a distance of 3 across and 4 up, hence 5. Inside the
    // rectangle the distance is 0.
    EXPECT_EQ(KRTUtil::DistPointRect({5, 6}, {0, 0, 2, 2}), 5);
    EXPECT_EQ(KRTUtil::DistPointRect({1, 1}, {0, 0, 2, 2}), 0);
    // Half the height over the tangent of half the angle: 5 / tan 30° = 8.66. The next check goes
    // the other way.
    EXPECT_NEAR(KRTUtil::CalculateCameraDistance(60, 10), 8.66, 0.001);
    EXPECT_NEAR(KRTUtil::CalculateCameraVerticalFieldOfView(8.66f, 10), 60, 0.01);
    EXPECT_THAT(Vector3(KRTVector2Util::Rotate({1, 2}, 90), 0), Near({-2, 1, 0}));
}

TEST_F(SceneHelpersTest, AQuadIsMeasuredFromTheTopLeftOfTheScreenAndPhotographed) {
    Screen::setMetrics({100, 100});
    const auto root = Build(R"(
components: {Camera: {isMain: true}}
children: [{name: Quad, position: [2, 3], components: {MeshFilter: {}, MeshRenderer: {}}}])");
    const auto mesh = Find<MeshFilter>("Quad")->mesh = KRTUtil::CreateSimpleQuadMesh(2, 1);
    EXPECT_THAT(mesh->uv, ElementsAre(Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)));
    const Rect onScreen = RendererExtensions::ToScreenSpace(*Find<MeshRenderer>("Quad"));
    // One unit is 10 pixels here. The quad's centre (2, 3) lies at x 50 + 20 = 70 and, from the
    // top, y 50 - 30 = 20; taking off half of 20 by 10 gives (60, 15).
    EXPECT_THAT(Vector3(onScreen.min(), 0), Near({60, 15, 0}));
    EXPECT_THAT(Vector3(onScreen.size(), 0), Near({20, 10, 0}));

    KRTUtil::SetVertexColor(*mesh, {1, 0, 0});
    KRTUtil::TakeScreenshot(*Camera::main(), data.Path("camera.png"));
    KRTUtil::TakeScreenshot(data.Path("screen.png"), 2);
    RunFrames();
    // The pixel is the quad's centre, with rows counted from the bottom: 100 - 20 = 80. The second
    // picture is twice the size, so both numbers double.
    EXPECT_EQ(Bitmap::Decode(Files::Read(data.Path("camera.png")))->at(70, 80), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Bitmap::Decode(Files::Read(data.Path("screen.png")))->at(140, 160), (Color32{255, 0, 0, 255}));
}

TEST_F(SceneHelpersTest, AnImageIsSavedUnderItsFormatsExtensionOrReportsFailure) {
    using enum KRTUtil::KRTImageFormats;
    const auto texture = KRTUtil::CreateScaledTexture(Texture(Bitmap(8, 8, Color32::WHITE)), 3, 2);
    std::vector<bool> results;
    const auto record = [&](bool argSaved) { results.push_back(argSaved); };
    // The format decides the extension: a.jpg saved as PNG becomes a.png, and a name without one
    // gets it added.
    KRTUtil::SaveOutImage(data.Path("a.jpg"), PNG, *texture, record);
    KRTUtil::SaveOutImage(data.Path("a"), EXR, *texture, record);
    // The folder does not exist, so the write fails. The callback must still be called, with
    // false, or a caller would wait for it in vain.
    KRTUtil::SaveOutImage(data.Path("nowhere/a.png"), JPG, *texture, record);
    log.ExpectError("nowhere/a.jpg");
    EXPECT_THAT(results, ElementsAre(true, true, false));
    EXPECT_EQ(Bitmap::Decode(Files::Read(data.Path("a.png")))->pixels(), std::vector(6, Color32::WHITE));
    // These four bytes open any OpenEXR file.
    EXPECT_TRUE(Files::Read(data.Path("a.exr")).starts_with("v/1\x01"));
}

TEST_F(SceneHelpersTest, WalksAndChangesTheHierarchy) {
    const auto root = Build(R"(
children:
  - {name: B, active: false, children: [{name: C}]}
  - {name: Notifier, components: {KRTDebugExceptionNotifier: {}}})");
    root->setName("A");
    SceneObject::Create("Hidden")->SetActive(false);
    RunFrames();
    const auto leaf = Scene::Find("C");
    // B and C count although B is inactive, because their root is active. The inactive root Hidden
    // and the Notifier are left out.
    EXPECT_THAT(KRTUtil::GetAllGameObjectsInScene(), ElementsAre(root, Scene::Find("B"), leaf));
    EXPECT_EQ(KRTUtil::GetFullPath(leaf->transform()), "A/B/C");

    GameObjectExtensions::SetLayer(root, 3, false);
    EXPECT_EQ(leaf->layer(), 0);
    GameObjectExtensions::SetLayer(root, 3, true);
    EXPECT_EQ(leaf->layer(), 3);
    GameObjectExtensions::DestroyAllChildren(root, true);
    // The handle turns false at once, with no frame in between.
    EXPECT_FALSE(leaf);
}

TEST_F(SceneHelpersTest, ASampledClipHoldsOrPlaysOn) {
    const auto object = Build(
        "components: {Animation: {clip: {tracks: [{property: position.x, blend: Linear, keys: [[0, 0], [2, 8]]}]}}}");
    // The clip runs from 0 to 8 in two seconds, so a quarter of it is 0.5 s and x = 2. Thirty
    // frames later it must still be there.
    EngineAnimationExtensions::SampleNormalizedTime(*object->GetComponent<Animation>(), 0.25f, false);
    RunFrames(30);
    EXPECT_FLOAT_EQ(object->transform().position().x, 2);
    // Sampled at 1 s, x is 4; playing on for 30 frames, half a second, adds 2.
    EngineAnimationExtensions::SampleTime(*object->GetComponent<Animation>(), 1, true);
    RunFrames(30);
    EXPECT_NEAR(object->transform().position().x, 6, 0.001);
}

TEST_F(SceneHelpersTest, RecolouringReachesLiveAndNewParticles) {
    const auto system = Build("components: {ParticleSystem: {}}")->GetComponent<ParticleSystem>();
    system->Emit(1);
    ParticleSystemExtensions::SetColor(*system, {1.2f, 0.5f, -1, 1});
    // Channels are held to 0 to 1 before they become bytes, so 1.2 gives 255 and -1 gives 0.
    EXPECT_EQ(system->particles()[0].startColor, (Color32{255, 128, 0, 255}));

    ParticleSystemExtensions::SetAlpha(*system, {.colorMax = {0, 0, 1, 0.4f}}, 0.5f);
    system->Emit(1);
    EXPECT_EQ(system->particles()[0].startColor, (Color32{255, 128, 0, 128}));
    // A live particle keeps its colour and takes the alpha 0.5, which is 128. A new one starts
    // from colorMax with 0.4 x 0.5 = 0.2, which is 51.
    EXPECT_EQ(system->particles()[1].startColor, (Color32{0, 0, 255, 51}));
}
