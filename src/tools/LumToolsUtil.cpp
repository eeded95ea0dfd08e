/*
 * Converts the level tools' paths between absolute and project-relative form, and holds small
 * helpers for scenes, exports and gem colours. The path functions build on one another, all
 * starting from the platform's asset root.
 */
#include "tools/LumToolsUtil.h"

#include <cmath>
#include <filesystem>

#include "platform/base/Paths.h"
#include "platform/scene/Scene.h"

namespace LumToolsUtil {

namespace {

constexpr std::string_view ASSETS_FOLDER = "Assets";

std::string Join(const std::string& argFolder, const std::string& argPath) {
    return (std::filesystem::path(argFolder) / argPath).generic_string();
}

}  // namespace

std::string GetAssetsFolderPath() {
    return Paths::assetRoot();
}

std::string GetProjectRoot() {
    const std::string& data = GetAssetsFolderPath();
    // Cuts the folder's name off by length and keeps the slash before it: "/work/game/Assets"
    // gives "/work/game/". The minimum stops the subtraction from wrapping when the root is
    // shorter than the name.
    return data.substr(0, data.size() - std::min(data.size(), ASSETS_FOLDER.size()));
}

std::string GetPathRelativeToProjectRoot(const std::string& argPath) {
    const std::string root = GetProjectRoot();
    // A path outside the project comes back unchanged.
    return argPath.starts_with(root) ? argPath.substr(root.size()) : argPath;
}

std::string GetPathIncludingProjectRoot(const std::string& argPath) {
    return argPath.starts_with("Assets/") ? Join(GetProjectRoot(), argPath) : Join(GetAssetsFolderPath(), argPath);
}

void OpenScene(const std::string&) {}

bool IsActiveScene(const std::string& argPath) {
    const auto roots = Scene::roots();
    if (roots.empty()) {
        return false;
    }
    // Only the file's name without its extension is compared, so scenes of the same name in
    // different folders count as the same.
    const std::string name = std::filesystem::path(argPath).stem().string();
    return roots.front()->name() == name;
}

void CreateAsset(const std::any&, const std::string& argPath) {
    // Going through the relative form lets absolute paths in the project and relative ones end up
    // at the same place.
    const std::filesystem::path full(GetPathIncludingProjectRoot(GetPathRelativeToProjectRoot(argPath)));
    std::filesystem::create_directories(full.parent_path());
}

void RemoveInvalidFloatsFromDictionary(Json& argDictionary) {
    std::vector<std::string> invalid;
    for (const auto& [key, value] : argDictionary.AsObject()) {
        if (value.isReal() && !std::isfinite(value.AsDouble())) {
            invalid.push_back(key);
        }
    }
    // Erased in a second pass, since erasing during the walk would invalidate its iterator. Only
    // direct members are looked at, not nested objects.
    for (const std::string& key : invalid) {
        argDictionary.AsObject().erase(key);
    }
}

Color GetTintColorForObject(int argColorIndex) {
    switch (argColorIndex) {
        case 0:
            return {1, 0, 0, 1};
        case 1:
            return {1, 0, 1, 1};
        case 2:
            return {0, 1, 0, 1};
        case 3:
            return {0, 0, 1, 1};
        case 4:
            return {1, 0.92156863f, 0.015686275f, 1};
        default:
            return {0, 0, 0, 1};
    }
}

}  // namespace LumToolsUtil
