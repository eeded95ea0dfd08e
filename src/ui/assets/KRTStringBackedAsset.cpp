/*
 * Reduces an authored path to the form that loading needs and tells a listener when the path
 * changes.
 */
#include "ui/assets/KRTStringBackedAsset.h"

#include "platform/base/Paths.h"

std::string KRTStringBackedAsset::BelowResources(const std::string& argPath) {
    // "Assets/Resources/ui/icon.png" gives "ui/icon.png".
    const size_t prefix = argPath.find(RESOURCES_PREFIX);
    return prefix == std::string::npos ? argPath : argPath.substr(prefix + RESOURCES_PREFIX.size());
}

void KRTStringBackedAsset::setAssetPath(std::string argAssetPath) {
    if (argAssetPath != _assetPath) {
        _assetPath = std::move(argAssetPath);
        // Called after the new path is stored, so assetPath() already agrees with the argument.
        assetPathChanged(_assetPath);
    }
}

std::string KRTStringBackedAsset::GetFixedPath() const {
    const std::string path = BelowResources(_assetPath);
    return path.substr(0, path.size() - Paths::Extension(path).size());
}
