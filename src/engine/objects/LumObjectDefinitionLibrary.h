#pragma once

#include <optional>
#include <unordered_map>

#include "engine/objects/LumObjectDefinition.h"
#include "platform/scene/DataAsset.h"

namespace Lumara {

/// One entry of the object catalogue: a definition and how it looks. Templates and sprites are given by name, and an
/// empty name means none.
struct LumObjectData {
    std::string objectName;
    LumObjectDefinition definition;
    /// Its view's template, when it is not the library's default for its category.
    std::string prefab;
    std::string sprite;
    std::string glowSprite;
    /// By colour index, for tinted obstacles.
    std::vector<std::string> colorSprites;
    /// Stands for it in goal displays.
    std::string objectiveSprite;
    std::string customToolsSprite;

    int objectiveUniqueKey() const { return definition.objectiveUniqueKey(); }
    const std::string& GetSpriteForTools() const { return customToolsSprite.empty() ? sprite : customToolsSprite; }
    void SetObjectName(std::string argName) { objectName = std::move(argName); }
};

/// The catalogue of board objects. Objects point at its definitions, so it outlives every board that is played.
class LumObjectDefinitionLibrary : public DataAsset {
public:
    static constexpr const char* ASSET_NAME = "tuning/objects";

    /// Templates of the views of gems and specials, and of obstacles, that name none of their own.
    std::string basicGemViewPrefab;
    std::string defaultObstacleViewPrefab;
    /// Path among the assets of a library record for UpdateLibraryUsingImportFile.
    std::string definitionsImportJSONFile;
    /// Lines of "key,name,order". The catalogue's file adds one for each of its objects.
    std::string objectIntroductionOrderListText;

    /// The library in use, or null.
    static LumObjectDefinitionLibrary* Instance();
    /// The key of a definition that a record names under argKey, or -1 for none: a whole number from -1 up, read as
    /// LumEngineExtensions::GetIntValue reads one. A key that names no definition of the library in use throws
    /// std::out_of_range, since what the record says of it cannot be played.
    static int ReadDefinitionKey(const Json& argDict, std::string_view argKey, int argDefault = -1);
    /// The same, for code that cannot work without one: throws std::logic_error.
    static const LumObjectDefinitionLibrary& Current() {
        if (!current) {
            ThrowNoneInUse();
        }
        return *current;
    }
    static void SetCachedInstance(std::shared_ptr<LumObjectDefinitionLibrary> argLibrary);
    /// Grows whenever a library's lookups or the library in use change, and with them what a key finds.
    static std::uint64_t NumChanges() { return numChanges; }
    /// Loads the game's catalogue and makes it the library in use.
    static void UseGameCatalogue();

    const std::vector<std::unique_ptr<LumObjectData>>& objectDataList() const { return entries; }

    // Each search answers null when it finds nothing.

    /// Of two entries with one key, the later.
    const LumObjectData* GetObjectDataForKey(int argKey) const {
        // Boards look definitions up all the time, nearly always by a key of the table.
        if (argKey >= 0 && argKey < std::ssize(objectDataByKey)) {
            return objectDataByKey[argKey];
        }
        return FindOutsideTable(argKey);
    }
    const LumObjectDefinition* FindDefinitionForKey(int argKey) const {
        const LumObjectData* data = GetObjectDataForKey(argKey);
        return data ? &data->definition : nullptr;
    }
    const LumObjectData* FindGemDataForColorIndex(int argColorIndex) const;
    const LumObjectDefinition* FindGemDefinitionForColorIndex(int argColorIndex) const;
    const LumObjectDefinition* FindSpecialDefinitionForType(LumSpecialType argSpecialType) const;

    /// When each key is introduced to the player. Throws for a short line or a key listed twice.
    const std::unordered_map<int, int>& GetObjectIntroductionOrderMap() const;

    LumObjectData& AddObjectData(LumObjectData argData);
    void ClearAllObjectData();
    void UpdateLibraryUsingImportFile();
    void UpdateLibrarySortByUniqueKeys();
    void SaveData(Json& argDict) const;
    /// Updates the definitions whose keys it knows and appends the others.
    void LoadData(const Json& argDict);

    void Fields(FieldVisitor& argField) override;
    void OnLoaded() override;

private:
    [[noreturn]] static void ThrowNoneInUse();
    const LumObjectData* FindOutsideTable(int argKey) const;
    void RebuildLookupTable();
    void Index(LumObjectData& argData);

    /// The library in use, as the shared pointer that keeps it holds it.
    static inline const LumObjectDefinitionLibrary* current = nullptr;
    static inline std::uint64_t numChanges = 1;

    DataNode families;
    std::vector<std::unique_ptr<LumObjectData>> entries;
    std::unordered_map<int, LumObjectData*> objectDataDict;
    /// The same entries by key, for the keys of the catalogue's small range.
    std::vector<LumObjectData*> objectDataByKey;
    mutable std::optional<std::unordered_map<int, int>> objectIntroductionOrderMap;
};

}  // namespace Lumara
