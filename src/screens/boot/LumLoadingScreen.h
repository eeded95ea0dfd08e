#pragma once

#include "metaui/app/WBNLoadingScreenController.h"
#include "platform/assets/Resources.h"
#include "ui/assets/KRTAsset.h"

namespace platform {
class Image;
}

namespace Lumara {

/// The game's boot screen. Its pictures come from an atlas that it holds only while it shows, and it keeps a phone
/// upright.
class LumLoadingScreen : public WBNLoadingScreenController {
public:
    static constexpr const char* LOADING_ASSET_BUNDLE_PATH = "atlases/loadingscreen/loadingscreenatlas.yaml";
    static constexpr const char* LOADING_ASSET = "LoadingScreenAtlas";

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnStart() override;

protected:
    std::string GetAppName() override;
    void DoAnimateLoadingScreen() override;
    void OnLoadingScreenDismissed() override;

private:
    /// Leaves a tablet alone.
    void ForceToPortrait();

    /// Each takes the atlas's sprite of the same name as its own.
    std::vector<Ref<Image>> loadingScreenSprites;
    KRTAssetPtr<SpriteAtlas> loadingScreenAtlasBundle;
};

}  // namespace Lumara
