#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "engine/level/InstructionPromptType.h"
#include "engine/level/LumLevelCollectionLibrary.h"

namespace Lumara {

/// Hands out level texts, holding one collection at a time. Players in the alternate-levels bucket get
/// the alternate of a level that has one.
class LumLevelsManager : public KRTSingletonManagerBehaviour<LumLevelsManager> {
public:
    struct LevelData {
        std::string filename;
        std::string json;
    };

    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;

    /// Takes a looped index. Logs an error and gives none for a level that the catalogue cannot deliver.
    std::optional<LevelData> GetLevelDataForLevelIndex(int argLevelIndex);
    std::optional<LevelData> GetLevelDataForFilename(const std::string& argFilename);
    /// The first of the first levels, in the levels this player gets, whose lesson is of that type.
    std::optional<int> FindLessonLevelIndex(InstructionPromptType argType);

    std::shared_ptr<LumLevelCollectionLibrary> levelCollectionLibrary;
    /// The texts of the collection held now.
    const std::vector<std::string>& loadedCollectionTexts() const { return currentlyLoadedItemData; }

private:
    /// The alternate levels by the file name written in each.
    const std::map<std::string, std::string>& AlternateLevels();

    /// The path of a collection whose file names are "Replace_" and that of the level they stand in for.
    std::string alternateLevelCollection;
    std::map<std::string, std::string> alternateLevelDict;
    bool hasLoadedAlternateLevels = false;
    const LumLevelCollectionLibraryItem* currentlyLoadedItemInfo = nullptr;
    std::vector<std::string> currentlyLoadedItemData;
    /// By whether the player gets the alternate levels.
    std::map<std::pair<bool, InstructionPromptType>, std::optional<int>> lessonLevelIndices;
};

}  // namespace Lumara
