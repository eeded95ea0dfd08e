#pragma once

#include <any>
#include <string>

#include "core/Prelude.h"
#include "platform/base/Json.h"

/// The paths and small helpers that the level tools share.
namespace LumToolsUtil {

inline constexpr const char* GAME_SCENE_PATH = "Assets/Lumara/Scenes/Game.yaml";
inline constexpr const char* LEVEL_EDITOR_SCENE_PATH = "Assets/LumaraTools/LevelEditor/Scenes/LevelEditorScene.yaml";
inline constexpr const char* LEVEL_GENERATOR_SCENE_PATH =
    "Assets/LumaraTools/LevelGenerator/Scenes/LevelGeneratorScene.yaml";
inline constexpr const char* LEVEL_GENERATOR_SHAPE_PATTERNS_PATH =
    "Assets/LumaraTools/LevelGenerator/Data/ShapePatterns";
inline constexpr const char* LEVEL_GENERATOR_GRID_PATTERNS_PATH = "Assets/LumaraTools/LevelGenerator/Data/GridPatterns";
inline constexpr const char* LEVEL_GENERATOR_GRID_PALETTES_PATH = "Assets/LumaraTools/LevelGenerator/Data/GridPalettes";
inline constexpr const char* LEVEL_GENERATOR_RECIPES_PATH = "Assets/LumaraTools/LevelGenerator/Data/Recipes";

inline std::string DEFAULT_LEVEL_EDITOR_SAVE_PATH = "Assets/Lumara/Levels";
inline std::string DEFAULT_LEVEL_EDITOR_LOAD_PATH = "Assets/Lumara/Levels";
inline std::string DEFAULT_LEVEL_COLLECTION_LIBRARY_ITEMS_PATH = "Assets/Lumara/Resources/LevelCollections";
inline std::string ALTERNATE_LEVELS_PATH = "Assets/Lumara/Levels/Replacements";
inline std::string ALTERNATE_LEVELS_OUTPUT_UNTUNED =
    "Assets/Lumara/Levels/Replacements/Level_Replacements_Untuned.asset";
inline std::string ALTERNATE_LEVELS_OUTPUT_TUNED = "Assets/Lumara/Levels/Replacements/Level_Replacements_Tuned.asset";

/// The project's folder of assets.
std::string GetAssetsFolderPath();
/// The folder that holds the assets' folder.
std::string GetProjectRoot();
std::string GetPathRelativeToProjectRoot(const std::string& argPath);
/// A path that starts with "Assets/" is under the project root; any other is under the assets' folder.
std::string GetPathIncludingProjectRoot(const std::string& argPath);
/// Opening scenes belongs to the authoring tools.
void OpenScene(const std::string& argPath);
/// Whether the scene that was loaded first is the one at that path.
bool IsActiveScene(const std::string& argPath);
/// Makes the folder that the file would go in. Writing the asset belongs to the authoring tools.
void CreateAsset(const std::any& argAsset, const std::string& argPath);
/// Drops the members whose value is a number that is not a number or is infinite, as the per-run and per-move measures
/// of an export are when nothing was counted.
void RemoveInvalidFloatsFromDictionary(Json& argDictionary);
/// The colour of a gem's index; opaque black for any other.
Color GetTintColorForObject(int argColorIndex);

}  // namespace LumToolsUtil
