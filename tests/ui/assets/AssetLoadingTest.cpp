/*
 * Exercises the loaders for resources, bundles and plain files, and the counting of references
 * that decides when a loaded asset goes away. A load gives a handle, the handle leads to a shared
 * asset, and unloading a handle gives up its share; the asset itself is dropped a little later, so
 * time has to be advanced with Wait or Step before a release or an answer shows. Tests that need a
 * file write it to the data directory first.
 */
#include <filesystem>

#include "platform/base/Files.h"
#include "support/ManagedTest.h"
#include "ui/assets/KRTAssetBundleAssetLoader.h"
#include "ui/assets/KRTAssetReferenceCounter.h"
#include "ui/assets/KRTFileAssetLoader.h"
#include "ui/assets/KRTResourcesAssetLoader.h"
#include "ui/assets/KRTStringBackedAsset.h"

namespace {

// Holds the paths the tests share. No picture exists at first: a test that wants one writes it,
// and one test relies on its absence.
class AssetLoadingTest : public ManagedTest {
protected:
    /// The way from one folder of the assets to the data directory, so that a test can bring its own files.
    std::string DataPathFrom(const std::string& folder, const std::string& name) const {
        // The resources loader takes paths from an asset folder, so a file in the data directory
        // is reached by climbing out of that folder with a relative path.
        return std::filesystem::relative(data.Path(name), Paths::Asset(folder));
    }

    std::string picture = data.Path("picture.png");
};

TEST_F(AssetLoadingTest, AResourceIsSharedAndOutlivesItsLastHandleByTheGracePeriod) {
    const auto load = [] { return KRTResourcesAssetLoader::LoadAsset<TextAsset>("Game/Resources/layers.yaml"); };
    // The check must come as promptly in later rounds as in the first.
    for (int round = 0; round < 5; ++round) {
        const auto first = load();
        const auto second = load();
        // A weak pointer lets the test watch the asset without keeping it alive.
        const std::weak_ptr<TextAsset> asset = first->asset();
        first->Unload();
        // Unloading the same handle again must not count twice, or the share of the second handle
        // would be gone and the asset with it after the wait.
        first->Unload();
        Wait(1);
        EXPECT_EQ(second->asset(), asset.lock());

        second->Unload();
        // 0.05 seconds is within the grace period, so the new load finds the old asset; after the
        // final unload 0.25 seconds is enough to lose it. The unloaded handles are still in scope
        // then and must not hold it.
        Wait(0.05f);
        const auto revived = load();
        Wait(1);
        EXPECT_EQ(revived->asset(), asset.lock());

        KRTAssetExtensions::UnloadSafely(revived);
        Wait(0.25f);
        EXPECT_TRUE(asset.expired());
    }
}

TEST_F(AssetLoadingTest, AnImageFileIsATextureOnlyWithByteLoading) {
    Files::Write(picture, Bitmap(3, 2).EncodePng());
    const std::string path = DataPathFrom("", "picture.png");
    log.ExpectError("Unable to load asset from Resources path: " + path);
    EXPECT_FALSE(KRTResourcesAssetLoader::LoadAsset<Texture>(path));
    EXPECT_EQ(KRTResourcesAssetLoader::LoadAsset<Texture>(path, true)->asset()->width(), 3);
}

TEST_F(AssetLoadingTest, ADestroyedReferenceGivesBackWhatItHeld) {
    KRTAssetReferenceCounter counter;
    int released = 0;
    counter.AddReferenceForKey("key", {.asset = {}, .onDestroy = [&] { ++released; }});
    counter.DecrementReferenceForKey("key");
    // One reference was added, so this decrement and the one for an unknown key have nothing to
    // give back; onDestroy must still run just once.
    counter.DecrementReferenceForKey("key");
    counter.DecrementReferenceForKey("unknown");
    Wait(0.25f);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(AssetLoadingTest, ABundleThatDoesNotOpenStillCallsBack) {
    log.ExpectError("Unable to load asset bundle from path: missing");
    std::vector<KRTAssetPtr<Texture>> answers;
    KRTAssetBundleAssetLoader::LoadAssetAsync<Texture>("missing", "picture",
                                                       [&](KRTAssetPtr<Texture> handle) { answers.push_back(handle); });
    // The answer must not come from inside the call. It arrives with the next step, as one null
    // handle, so a caller is not left waiting.
    EXPECT_TRUE(answers.empty());
    Step(0.01f);
    EXPECT_EQ(answers, std::vector<KRTAssetPtr<Texture>>{nullptr});
}

TEST_F(AssetLoadingTest, AFileIsSharedUntilItIsRewrittenAndADamagedOneHasNoAsset) {
    // A failed file load still returns a handle, which is dereferenced here; it is the asset
    // inside that is null.
    EXPECT_FALSE(KRTFileAssetLoader::LoadTexture(picture)->asset());
    Files::Write(picture, "not a picture");
    EXPECT_FALSE(KRTFileAssetLoader::LoadTexture(picture)->asset());

    Files::Write(picture, Bitmap(3, 2).EncodePng());
    const auto first = KRTFileAssetLoader::LoadTexture(picture);
    EXPECT_EQ(KRTFileAssetLoader::LoadTexture(picture)->asset(), first->asset());

    Files::Write(picture, Bitmap(5, 2).EncodePng());
    // Two writes in quick succession may carry the same file time. The added second makes the
    // times differ, so the rewritten file is told from the one that first still holds.
    std::filesystem::last_write_time(picture, std::filesystem::last_write_time(picture) + std::chrono::seconds(1));
    EXPECT_EQ(KRTFileAssetLoader::LoadTexture(picture)->asset()->width(), 5);
}

TEST_F(AssetLoadingTest, AnImageMovedOutOfTheDataFolderAndLinkedBackIsNotServedFromTheCache) {
    Files::Write(picture, Bitmap(3, 2).EncodePng());
    // The handle is kept so that the texture stays loaded; otherwise there would be no shared
    // asset that the link could wrongly be answered with.
    const auto held = KRTFileAssetLoader::LoadTexture(picture);
    ASSERT_TRUE(held->asset());

    // The moved file keeps its time, which the link leads to.
    const std::string outside = data.path() + "-outside.png";
    std::filesystem::rename(picture, outside);
    std::filesystem::create_symlink(outside, picture);
    EXPECT_FALSE(KRTFileAssetLoader::LoadTexture(picture)->asset());
    // The moved file lies beside the data directory, not in it, so the test removes it itself.
    std::filesystem::remove(outside);
}

TEST(StringBackedAssetTest, ThePathLosesItsProjectFolderAndItsExtension) {
    EXPECT_EQ(KRTStringBackedAsset("Game/Resources/popups/help.yaml").GetFixedPath(), "popups/help");
    // A dot in a folder name does not start an extension; cutting at the last dot of the whole
    // path would leave just "popups".
    EXPECT_EQ(KRTStringBackedAsset("popups.v2/help").GetFixedPath(), "popups.v2/help");
    EXPECT_FALSE(KRTStringBackedAsset().LoadFromResources<TextAsset>());
}

}  // namespace
