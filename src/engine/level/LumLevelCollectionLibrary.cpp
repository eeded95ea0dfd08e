/*
 * Answers questions about levels by index or by file name, and rebuilds the lists of challenge and
 * prompt levels from the level texts. The public lists are the source, and the optional lookups
 * beside them are caches that the first question fills. Whatever replaces a list has to reset its
 * lookup too, as the Clear methods and Fields do, or the old answers stay. A level's index is its
 * place in filenames, and also its collection's start index plus its place in the folder, so the
 * two must agree.
 */
#include "engine/level/LumLevelCollectionLibrary.h"

#include "core/logging/KRTLogger.h"
#include "engine/level/LumLevelState.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"

namespace Lumara {
namespace {

constexpr auto LEVEL_EXTENSION = ".json";

// Repeated indexes collapse into one. A set that already exists is not compared with the list, so
// a direct change to the list goes unseen until the set is reset.
void EnsureSetExists(std::optional<std::set<int>>& argSet, const std::vector<int>& argLevels) {
    if (!argSet) {
        argSet.emplace(argLevels.begin(), argLevels.end());
    }
}

// An empty set still gives an answer, false, and logs the error at every call.
bool IsListed(const std::set<int>& argLevels, int argLevelIndex, std::string_view argErrorWhenEmpty) {
    if (argLevels.empty()) {
        KRTLogger::LogError(argErrorWhenEmpty);
    }
    return argLevels.contains(argLevelIndex);
}

}  // namespace

REGISTER_ASSET(LumLevelCollectionLibrary);
REGISTER_ASSET(LumLevelStateDataAsset);

LumLevelCollection LumLevelCollection::Load(const std::string& argPathToLevelCollection) {
    LumLevelCollection collection;
    for (const std::string& path : Files::List(Paths::Asset(argPathToLevelCollection), LEVEL_EXTENSION)) {
        collection.levels.push_back(Files::Read(path));
    }
    return collection;
}

void LumLevelCollectionLibraryItem::Fields(FieldVisitor& argField) {
    argField("pathToLevelCollection", pathToLevelCollection, Required);
    argField("startLevelIndex", startLevelIndex, Required);
    argField("endLevelIndex", endLevelIndex, Required);
}

// The map's transparent comparison lets the string_view be looked up without making a string of
// it.
bool LumLevelCollectionLibrary::ContainsFilename(std::string_view argFilename) const {
    EnsureLevelsByFilenameDictionaryExists();
    return levelsByFilename->contains(argFilename);
}

int LumLevelCollectionLibrary::GetLevelIndexForFilename(std::string_view argFilename) const {
    EnsureLevelsByFilenameDictionaryExists();
    const auto found = levelsByFilename->find(argFilename);
    if (found == levelsByFilename->end()) {
        throw std::out_of_range("No level is named " + std::string(argFilename));
    }
    return found->second;
}

const LumLevelCollectionLibraryItem* LumLevelCollectionLibrary::GetLibraryItemForLevelIndex(int argLevelIndex) const {
    // Where ranges overlap, the first collection in the list wins. The pointer returned points
    // into levelCollections and does not outlive a change to that vector.
    const auto found = std::ranges::find_if(
        levelCollections, [argLevelIndex](const auto& argItem) { return argItem.Contains(argLevelIndex); });
    return found == levelCollections.end() ? nullptr : &*found;
}

std::optional<std::string> LumLevelCollectionLibrary::GetFilePathForLevelIndex(int argLevelIndex) const {
    const LumLevelCollectionLibraryItem* item = GetLibraryItemForLevelIndex(argLevelIndex);
    // A collection's range may reach past the names: with 50 filenames and a range of 0 to 99,
    // index 60 has a collection but no path. The check must come before filenames is subscripted.
    if (!item || argLevelIndex < 0 || argLevelIndex >= GetTotalLevelCount()) {
        return std::nullopt;
    }
    return Paths::Join(Paths::Asset(item->pathToLevelCollection), filenames[argLevelIndex] + LEVEL_EXTENSION);
}

bool LumLevelCollectionLibrary::IsChallengeLevel(int argLevelIndex) const {
    EnsureChallengeLevelSetExists();
    return IsListed(*challengeLevelsSet, argLevelIndex, "Attempting to read challenge levels but it is empty");
}

bool LumLevelCollectionLibrary::IsFtueLevel(int argLevelIndex) const {
    EnsureFtueLevelSetExists();
    return IsListed(*ftueLevelsSet, argLevelIndex, "Attempting to read FTUE levels but it is empty");
}

// List and set go together, since a set left behind would go on answering from the old list.
void LumLevelCollectionLibrary::ClearChallengeLevels() {
    challengeLevels.clear();
    challengeLevelsSet.reset();
}

void LumLevelCollectionLibrary::ClearFtueLevels() {
    ftueLevels.clear();
    ftueLevelsSet.reset();
}

void LumLevelCollectionLibrary::EnsureChallengeLevelSetExists() const {
    EnsureSetExists(challengeLevelsSet, challengeLevels);
}

void LumLevelCollectionLibrary::EnsureFtueLevelSetExists() const {
    EnsureSetExists(ftueLevelsSet, ftueLevels);
}

void LumLevelCollectionLibrary::EnsureLevelsByFilenameDictionaryExists() const {
    if (levelsByFilename) {
        return;
    }
    // Created before the loop, so that a catalogue without names also counts as built and is not
    // built again at each call.
    levelsByFilename.emplace();
    for (int index = 0; index < GetTotalLevelCount(); ++index) {
        (*levelsByFilename)[filenames[index]] = index;
    }
}

void LumLevelCollectionLibrary::RecalculateChallengeAndFtueLevels() {
    // Clearing drops both sets as well. They stay unset while the lists grow below, so the next
    // question builds them from the complete lists.
    ClearChallengeLevels();
    ClearFtueLevels();
    for (const LumLevelCollectionLibraryItem& item : levelCollections) {
        const LumLevelCollection collection = LumLevelCollection::Load(item.pathToLevelCollection);
        for (int i = 0; i < std::ssize(collection.levels); ++i) {
            // A new state for each text keeps one level's values from carrying over into the next.
            LumLevelState level;
            ILumSerializableExtensions::LoadDataFromJson(level, collection.levels[i]);
            if (level.isChallengeLevel) {
                // In a collection that starts at 100, the third file has i = 2 and becomes level
                // 102.
                challengeLevels.push_back(item.startLevelIndex + i);
            }
            // A level can end up in both lists, as the two tests are independent.
            if (level.instructionPromptType != InstructionPromptType::None) {
                ftueLevels.push_back(item.startLevelIndex + i);
            }
        }
    }
}

void LumLevelCollectionLibrary::Fields(FieldVisitor& argField) {
    // The visitor may replace the lists, so the lookups are dropped first and built again when
    // next asked for.
    challengeLevelsSet.reset();
    ftueLevelsSet.reset();
    levelsByFilename.reset();
    argField("levelCollections", levelCollections);
    argField("challengeLevels", challengeLevels);
    argField("ftueLevels", ftueLevels);
    argField("filenames", filenames);
}

}  // namespace Lumara
