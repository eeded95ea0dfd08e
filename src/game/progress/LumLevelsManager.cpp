/*
 * Turns a level index or a file name into the text of that level. The catalogue tells which
 * collection holds the level and at what place, and the texts of that collection stay in memory
 * until a level of another one is asked for. Before that, the table of alternates is searched, and
 * a player in the alternate bucket gets the text found there. The search for lessons uses the same
 * lookup, so it judges the levels that this player would get.
 */
#include "game/progress/LumLevelsManager.h"

#include "core/logging/KRTLogger.h"
#include "game/app/LumABTestManager.h"
#include "platform/base/Regex.h"

namespace Lumara {

REGISTER_COMPONENT(LumLevelsManager);

void LumLevelsManager::Fields(FieldVisitor& argField) {
    KRTSingletonManagerBehaviour::Fields(argField);
    argField("levelCollectionLibrary", levelCollectionLibrary);
    argField("alternateLevelCollection", alternateLevelCollection);
}

void LumLevelsManager::DoFirstUpdate() {
    AlternateLevels();
}

const std::map<std::string, std::string>& LumLevelsManager::AlternateLevels() {
    // Built on first need, not at the first update: the map and a resumed level ask for levels, and the boosters for
    // their lessons, before it. A table of lessons drawn before then had the standard levels for an alternate player.
    if (std::exchange(hasLoadedAlternateLevels, true) || alternateLevelCollection.empty()) {
        // The flag goes up at the first call even when the path is empty, so a path set after that
        // call is not read.
        return alternateLevelDict;
    }
    // The name is found by pattern, without parsing the text, so the member must be written with
    // no space around its colon. A text without it is left out, and of two with the same name the
    // later one stays.
    const Regex filenameMember(R"re("FILENAME":"([^"]*)")re");
    for (const std::string& text : LumLevelCollection::Load(alternateLevelCollection).levels) {
        if (const std::optional<Regex::Groups> match = filenameMember.Match(text)) {
            alternateLevelDict[match->at(1)] = text;
        }
    }
    return alternateLevelDict;
}

std::optional<LumLevelsManager::LevelData> LumLevelsManager::GetLevelDataForLevelIndex(int argLevelIndex) {
    const LumLevelCollectionLibraryItem* item = levelCollectionLibrary->GetLibraryItemForLevelIndex(argLevelIndex);
    if (!item || argLevelIndex >= levelCollectionLibrary->GetTotalLevelCount()) {
        KRTLogger::LogErrorFormat("The level catalogue has no level of index {0}", argLevelIndex);
        return std::nullopt;
    }
    const std::string& filename = levelCollectionLibrary->GetFilenameForLevelIndex(argLevelIndex);
    const std::map<std::string, std::string>& alternates = AlternateLevels();
    // Level "A" is looked up as "Replace_A", and the caller gets that name back with the text.
    const auto alternate = alternates.find("Replace_" + filename);
    if (alternate != alternates.end() && LumABTestManager::gameInstance()->IsUserInAlternateLevelsBucket()) {
        return LevelData{alternate->first, alternate->second};
    }

    // Items are compared by address, so a run of levels from one collection loads it once.
    if (std::exchange(currentlyLoadedItemInfo, item) != item) {
        currentlyLoadedItemData = LumLevelCollection::Load(item->pathToLevelCollection).levels;
    }
    // In a collection that starts at index 100, level 104 is text 4.
    const int position = argLevelIndex - item->startLevelIndex;
    if (position >= std::ssize(currentlyLoadedItemData)) {
        KRTLogger::LogErrorFormat("The collection {0} lacks the level {1}", item->pathToLevelCollection, filename);
        return std::nullopt;
    }
    return LevelData{filename, currentlyLoadedItemData[position]};
}

std::optional<int> LumLevelsManager::FindLessonLevelIndex(InstructionPromptType argType) {
    // Lessons come early: past these, a level teaches nothing that the first ones did not.
    constexpr int LEVELS_WITH_LESSONS = 100;
    const bool isAlternate = LumABTestManager::gameInstance()->IsUserInAlternateLevelsBucket();
    // The empty answer is stored before the search, so a search without a find is not repeated
    // either. The bucket is part of the key, as a player who changes bucket has other levels.
    const auto [found, isNew] = lessonLevelIndices.try_emplace({isAlternate, argType});
    if (!isNew) {
        return found->second;
    }
    const Regex promptMember(R"re("INSTRUCTION_PROMPT_TYPE"\s*:\s*(\d+))re");
    const int levels = std::min(LEVELS_WITH_LESSONS, levelCollectionLibrary->GetTotalLevelCount());
    for (int index = 0; index < levels && !found->second; ++index) {
        // This can leave another collection loaded than before the search. A level that gives
        // nothing is passed over.
        const std::optional<LevelData> level = GetLevelDataForLevelIndex(index);
        const std::optional<Regex::Groups> match = level ? promptMember.Match(level->json) : std::nullopt;
        if (match && match->at(1) == std::to_string(static_cast<int>(argType))) {
            found->second = index;
        }
    }
    return found->second;
}

std::optional<LumLevelsManager::LevelData> LumLevelsManager::GetLevelDataForFilename(const std::string& argFilename) {
    // Going through the index means that a standard name can also yield its alternate.
    return GetLevelDataForLevelIndex(levelCollectionLibrary->GetLevelIndexForFilename(argFilename));
}

}  // namespace Lumara
