#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/assets/Resources.h"

/// The path of an asset that is loaded when it is needed, without counting. Authored as that path, which may simply
/// be the asset's name.
class KRTStringBackedAsset {
public:
    static constexpr std::string_view RESOURCES_PREFIX = "Resources/";

    /// What follows the first "Resources/", or the whole path.
    static std::string BelowResources(const std::string& argPath);

    KRTStringBackedAsset() = default;
    explicit KRTStringBackedAsset(std::string argAssetPath) : _assetPath(std::move(argAssetPath)) {}

    const std::string& assetPath() const { return _assetPath; }
    void setAssetPath(std::string argAssetPath);
    bool IsSet() const { return !_assetPath.empty(); }
    /// Below the resources and without an extension.
    std::string GetFixedPath() const;

    /// `T` is as for `FindAsset`, such as `Texture` or `Template<View>`. Null if the path is empty or names none.
    template <typename T>
    std::shared_ptr<T> LoadFromResources() const {
        return IsSet() ? Resources::Load<T>(GetFixedPath()) : nullptr;
    }

    Callback<void(const std::string&)> assetPathChanged;

private:
    std::string _assetPath;
};

// These say what kind of asset the path names.

class KRTStringBackedTextureAsset : public KRTStringBackedAsset {
    using KRTStringBackedAsset::KRTStringBackedAsset;
};

class KRTStringBackedGameObjectAsset : public KRTStringBackedAsset {
    using KRTStringBackedAsset::KRTStringBackedAsset;
};

class KRTStringBackedTextAsset : public KRTStringBackedAsset {
    using KRTStringBackedAsset::KRTStringBackedAsset;
};

template <std::derived_from<KRTStringBackedAsset> Asset>
struct platform::FieldTraits<Asset> {
    static void Load(const DataNode& argNode, Asset& argAsset, const LoadContext&) {
        argAsset.setAssetPath(argNode.AsString());
    }
};
