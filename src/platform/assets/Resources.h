#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Template.h"

namespace platform {

/// A file of the assets as it stands. Authored as its path ("levels/001.json").
struct TextAsset {
    /// The extension may be left out. Null if there is no such file.
    static std::shared_ptr<TextAsset> Find(const std::string& path);

    /// The file's name without folder and extension.
    std::string name;
    std::string text;
};

template <>
struct FieldTraits<std::shared_ptr<TextAsset>> {
    static constexpr bool REQUIRED = true;
    static void Load(const DataNode& node, std::shared_ptr<TextAsset>& value, const LoadContext&);
};

/// One sheet of the art.
struct SpriteAtlas {
    static std::shared_ptr<SpriteAtlas> Find(const std::string& sheet);
    /// By its name with or without the sheet's. Null if the sheet lacks it.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;

    std::string name;
};

/// The asset with that name, or null. `T` is `Sprite`, `Texture`, `SpriteAtlas`, `TextAsset`, a `Template` or a
/// `DataAsset`. An asset is freed with its last holder, so there is nothing to unload.
template <typename T>
std::shared_ptr<T> FindAsset(const std::string& name) {
    if constexpr (std::derived_from<T, DataAsset>) {
        return DataNode::Exists(name) ? LoadAsset<T>(name) : nullptr;
    } else if constexpr (std::convertible_to<T, Template<>>) {
        return TemplateExists(name) ? std::make_shared<T>(name) : nullptr;
    } else {
        return T::Find(name);
    }
}

/// Assets by a path that code puts together, such as "MessageBox_Images/img_messagebox_wifi".
namespace Resources {

/// The asset's name: the path without its extension, and with a folder listed in `assets/resources.yaml` replaced.
std::string Resolve(const std::string& path);

template <typename T>
std::shared_ptr<T> Load(const std::string& path) {
    return FindAsset<T>(Resolve(path));
}

}  // namespace Resources

/// Assets under names of a bundle's own. Its file maps each of those to an asset: `Trophy_01: trophies/january`.
class AssetBundle {
public:
    static constexpr const char* FILE_ENDING = ".yaml";

    /// The folder that bundles are shipped below, which is that of the assets.
    static std::string streamingAssetsPath();
    /// Null if the file is missing or damaged.
    static std::shared_ptr<AssetBundle> Open(const std::string& filePath);

    /// Letter case, a folder and an extension in the name do not count. Null if the bundle has no such `T`.
    template <typename T>
    std::shared_ptr<T> Load(const std::string& name) const {
        const DataNode* entry = FindEntry(name);
        return entry ? FindAsset<T>(entry->text) : nullptr;
    }

    template <typename T>
    std::vector<std::shared_ptr<T>> LoadAll() const {
        std::vector<std::shared_ptr<T>> assets;
        for (const DataNode& entry : entries_) {
            if (auto asset = FindAsset<T>(entry.text)) {
                assets.push_back(std::move(asset));
            }
        }
        return assets;
    }

private:
    const DataNode* FindEntry(const std::string& name) const;

    std::vector<DataNode> entries_;
};

}  // namespace platform
