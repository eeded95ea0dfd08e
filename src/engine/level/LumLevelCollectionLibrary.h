#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/scene/DataAsset.h"

namespace Lumara {

/// The texts of consecutive levels: the .json files of one folder of the assets, in the order of their names.
struct LumLevelCollection {
    std::vector<std::string> levels;

    /// A folder that does not exist holds no levels.
    static LumLevelCollection Load(const std::string& argPathToLevelCollection);
};

/// Which collection holds a range of level indexes.
struct LumLevelCollectionLibraryItem {
    std::string pathToLevelCollection;
    int startLevelIndex = 0;
    /// Included.
    int endLevelIndex = 0;

    bool Contains(int argLevelIndex) const {
        return startLevelIndex <= argLevelIndex && argLevelIndex <= endLevelIndex;
    }
    void Fields(FieldVisitor& argField);
};

/// The catalogue of levels. Indexes count from 0: the player's level 1 has index 0.
class LumLevelCollectionLibrary : public DataAsset {
public:
    static constexpr const char* ASSET_NAME = "levels/catalogue";

    std::vector<LumLevelCollectionLibraryItem> levelCollections;
    std::vector<int> challengeLevels;
    /// The levels that show an instruction prompt.
    std::vector<int> ftueLevels;
    /// By level index, without the extension.
    std::vector<std::string> filenames;

    int GetTotalLevelCount() const { return static_cast<int>(filenames.size()); }
    /// Throws std::out_of_range for an index outside the catalogue.
    const std::string& GetFilenameForLevelIndex(int argLevelIndex) const { return filenames.at(argLevelIndex); }
    bool ContainsFilename(std::string_view argFilename) const;
    /// The last index of that name. Throws std::out_of_range when there is none.
    int GetLevelIndexForFilename(std::string_view argFilename) const;
    /// Null when no collection holds the index.
    const LumLevelCollectionLibraryItem* GetLibraryItemForLevelIndex(int argLevelIndex) const;
    /// Where the level's text lies on this machine, or none for an index outside the catalogue.
    std::optional<std::string> GetFilePathForLevelIndex(int argLevelIndex) const;

    /// Each logs an error when its list is empty.
    bool IsChallengeLevel(int argLevelIndex) const;
    bool IsFtueLevel(int argLevelIndex) const;
    void ClearChallengeLevels();
    void ClearFtueLevels();
    /// Reads every level to rebuild the two lists.
    void RecalculateChallengeAndFtueLevels();

    /// The lookups are built from the lists on first use, and kept until a list is cleared or the catalogue reloaded.
    void EnsureChallengeLevelSetExists() const;
    void EnsureFtueLevelSetExists() const;
    /// A name listed twice maps to its later index.
    void EnsureLevelsByFilenameDictionaryExists() const;

    void Fields(FieldVisitor& argField) override;

private:
    mutable std::optional<std::set<int>> challengeLevelsSet;
    mutable std::optional<std::set<int>> ftueLevelsSet;
    mutable std::optional<std::map<std::string, int, std::less<>>> levelsByFilename;
};

/// One level text as an asset of its own.
class LumLevelStateDataAsset : public DataAsset {
public:
    std::string gemLevelStateData;

    void Fields(FieldVisitor& argField) override { argField("gemLevelStateData", gemLevelStateData); }
};

}  // namespace Lumara
