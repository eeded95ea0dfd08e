#include "core/collections/ListExtensions.h"
#include "engine/level/LumLevelState.h"
#include "engine/records/LevelAnalyzerTrackingData.h"
#include "engine/records/LumEngineExtensions.h"
#include "platform/base/Range.h"

namespace Lumara {
namespace {

using LumEngineExtensions::GetBoolValue;
using LumEngineExtensions::GetIntValue;
using LumEngineExtensions::GetStringValue;
using LumEngineExtensions::ReadField;
using LumEngineExtensions::ReadInRange;

constexpr auto WIDTH_KEY = "WIDTH";
constexpr auto HEIGHT_KEY = "HEIGHT";
constexpr auto PLAYABLE_KEY = "GRID_SPOTS_PLAYABLE";
constexpr auto SUSPENDED_KEY = "GRID_SPOTS_SUSPENDED";
constexpr auto INITIAL_GEMS_KEY = "INITIAL_GEMS_ON_BOARD";
constexpr auto OBJECTS_KEY = "LEVEL_OBJECTS";
constexpr auto START_MOVES_KEY = "LEVEL_START_MOVE_COUNT";
constexpr auto MOVES_REMAINING_KEY = "MOVES_REMAINING_COUNT";
constexpr auto COLOR_DISTRIBUTION_KEY = "GEM_COLOR_DISTRIBUTION";
constexpr auto IS_CHALLENGE_KEY = "IS_CHALLENGE_LEVEL";
constexpr auto PROMPT_TYPE_KEY = "INSTRUCTION_PROMPT_TYPE";
constexpr auto DONT_FORCE_MATCHES_KEY = "DONT_FORCE_MATCHES";
constexpr auto OBJECTIVES_KEY = "LEVEL_OBJECTIVES";
constexpr auto RECIPES_KEY = "GENERATOR_RECIPES_USED";
constexpr auto ANALYSIS_KEY = "ANALYSIS_DATA";
constexpr auto HOPPER_KEY = "HOPPER";
constexpr auto HOPPER_AS_LEVEL_KEY = "HOPPER_AS_LEVEL_STATE";
constexpr auto IMPORTED_HOPPER_KEY = "IMPORTED_HOPPER";
constexpr auto FILENAME_KEY = "FILENAME";
constexpr auto AVERAGE_SCORE_KEY = "AVERAGE_SCORE";
constexpr auto MAX_LEVEL_CAP_KEY = "MAX_LEVEL_CAP";

Json SaveInitialGemList(const std::vector<LumInstanceID>& argIDs) {
    JsonArray list;
    std::ranges::transform(argIDs, std::back_inserter(list), &LumInstanceID::ToString);
    return list;
}

Json SaveRecipes(const std::vector<std::optional<std::string>>& argRecipes) {
    JsonArray list;
    for (const std::optional<std::string>& recipe : argRecipes) {
        list.push_back(recipe ? Json(*recipe) : Json());
    }
    return list;
}

void LoadRecipes(const Json& argList, std::vector<std::optional<std::string>>& argRecipes) {
    for (const Json& entry : argList.AsArray()) {
        const auto recipe = entry.isString() ? std::optional(entry.AsString()) : std::nullopt;
        if (!ListExtensions::Contains(argRecipes, recipe)) {
            argRecipes.push_back(recipe);
        }
    }
}

template <class Holder>
void SaveIfPresent(Json& argDict, std::string_view argKey, const Holder& argRecord) {
    if (argRecord) {
        argDict[argKey] = ILumSerializableExtensions::SaveData(*argRecord);
    }
}

template <class Record>
void LoadIfPresent(const Json& argDict, std::string_view argKey, std::shared_ptr<Record>& argRecord) {
    if (const Json* record = argDict.Find(argKey)) {
        argRecord = std::make_shared<Record>();
        argRecord->LoadData(*record);
    }
}

std::string_view GetPictureOf(std::span<LumObjectBase* const> argObjects) {
    if (argObjects.size() != 1) {
        return argObjects.empty() ? " " : "M";
    }
    const LumObjectBase& object = *argObjects.front();
    if (object.IsGem()) {
        constexpr std::string_view COLORS = "RYGBP";
        const int color = object.definition()->colorIndex;
        return color >= 0 && color < std::ssize(COLORS) ? COLORS.substr(color, 1) : "";
    }
    return object.IsSpecial() ? "S" : "O";
}

}  // namespace

std::string LumLevelState::SaveMask(const Mask& argMask) const {
    std::string text;
    for (const Vector2Int cell : CellsByRows()) {
        text += IsSet(argMask, cell) ? '1' : '0';
    }
    return text;
}

void LumLevelState::LoadMask(Mask& argMask, const std::string& argText) const {
    if (std::ssize(argText) < numColumns * numRows) {
        throw std::out_of_range("A grid text is shorter than its board");
    }
    argMask = {};
    for (const Vector2Int cell : CellsByRows()) {
        SetFlag(argMask, cell, argText[numColumns * cell.y + cell.x] == '1');
    }
}

void LumLevelState::SaveData(Json& argDict) const {
    argDict[WIDTH_KEY] = numColumns;
    argDict[HEIGHT_KEY] = numRows;
    argDict[PLAYABLE_KEY] = SaveMask(gridSpotsPlayable);
    argDict[SUSPENDED_KEY] = SaveMask(gridSpotsSuspended);
    argDict[INITIAL_GEMS_KEY] = SaveInitialGemList(initialGemsOnBoard);
    argDict[OBJECTS_KEY] = LumObjectBase::SaveListData(Objects());
    argDict[START_MOVES_KEY] = startMoveCount;
    argDict[MOVES_REMAINING_KEY] = movesRemainingCount;
    argDict[COLOR_DISTRIBUTION_KEY] = gemColorDistribution;
    argDict[IS_CHALLENGE_KEY] = isChallengeLevel;
    argDict[PROMPT_TYPE_KEY] = static_cast<int>(instructionPromptType);
    argDict[DONT_FORCE_MATCHES_KEY] = dontForceMatches;
    argDict[OBJECTIVES_KEY] = ILumSerializableExtensions::SaveListData(levelGoals);
    argDict[RECIPES_KEY] = SaveRecipes(generatorRecipesUsed);
    SaveIfPresent(argDict, ANALYSIS_KEY, analysisData);
    SaveIfPresent(argDict, HOPPER_KEY, hopper);
    SaveIfPresent(argDict, HOPPER_AS_LEVEL_KEY, hopperAsLevelState);
    SaveIfPresent(argDict, IMPORTED_HOPPER_KEY, importedHopper);
    if (!filename.empty()) {
        argDict[FILENAME_KEY] = filename;
    }
    argDict[AVERAGE_SCORE_KEY] = averageScore();
    argDict[MAX_LEVEL_CAP_KEY] = maxLevelCap;
}

void LumLevelState::LoadData(const Json& argDict) {
    // A half-read level has no goals and would count as won, so nothing changes until all of it has been read.
    // A level read as a part of the level in play, or of another level, is told as that one.
    Ranges::RangeReport report("The level", Ranges::RangeReport::Nesting::JoinsOuter);
    LumLevelState draft(*this);
    // Every field is brought into its own range first, and only then is one checked against another.
    draft.LoadBoard(argDict);
    draft.LoadRules(argDict);
    draft.LoadNestedRecords(argDict);
    draft.KeepPieceColorsWithinLevel();
    *this = std::move(draft);
}

void LumLevelState::LoadBoard(const Json& argDict) {
    // A size that is no whole number is no board's, so it is not rounded to one.
    SetSize(LumEngineExtensions::ConvertToInt(argDict.Get(WIDTH_KEY)),
            LumEngineExtensions::ConvertToInt(argDict.Get(HEIGHT_KEY)));
    LoadMask(gridSpotsPlayable, GetStringValue(argDict, PLAYABLE_KEY));
    if (const std::string suspended = GetStringValue(argDict, SUSPENDED_KEY); !suspended.empty()) {
        LoadMask(gridSpotsSuspended, suspended);
    }
    LumObjectBase::LoadListData(argDict.AsObject().at(OBJECTS_KEY), Objects());
    // All of them are new to a scratch board that kept this board.
    numObjectsAdded = objects.size();
    numKeys = 0;
    numSpecials = 0;
    for (const LumObjectPtr& object : objects) {
        Count(*object, 1);
    }
    if (const Json& gems = argDict.Get(INITIAL_GEMS_KEY); gems.isArray()) {
        for (const Json& id : gems.AsArray()) {
            initialGemsOnBoard.emplace_back(id.AsString());
        }
    }
    GeneratePositionCacheTable();
}

void LumLevelState::LoadRules(const Json& argDict) {
    using namespace LumEngineConstants;
    ReadInRange(argDict, START_MOVES_KEY, startMoveCount, FEWEST_START_MOVE_COUNT, MOST_MOVE_COUNT);
    // Moves left outside the range, missing or no count, are none the level ever had, and read as none they would lose
    // it as it resumes: they read as the moves it began with. None left is a level whose last move was made, and
    // resumes where that move led.
    movesRemainingCount = startMoveCount;
    ReadInRange(argDict, MOVES_REMAINING_KEY, movesRemainingCount, 0, MOST_MOVE_COUNT,
                Ranges::Outside::ReadsAsFallback);
    // With fewer colours a board may never rest; with more it draws colours that do not exist.
    ReadInRange(argDict, COLOR_DISTRIBUTION_KEY, gemColorDistribution, MIN_NUM_GEM_COLORS, DEFAULT_NUM_GEM_COLORS);
    isChallengeLevel = GetBoolValue(argDict, IS_CHALLENGE_KEY);
    // A lesson the game knows, or none.
    instructionPromptType = InstructionPromptType::None;
    ReadField(argDict, PROMPT_TYPE_KEY, instructionPromptType);
    dontForceMatches = GetBoolValue(argDict, DONT_FORCE_MATCHES_KEY);
    if (const Json* goals = argDict.Find(OBJECTIVES_KEY)) {
        LoadLevelObjectivesList(*goals);
    }
    filename = GetStringValue(argDict, FILENAME_KEY);
    int average = averageScore();
    ReadInRange(argDict, AVERAGE_SCORE_KEY, average, FEWEST_AVERAGE_SCORE, MOST_AVERAGE_SCORE);
    storedAverageScore = average;
    ReadInRange(argDict, MAX_LEVEL_CAP_KEY, maxLevelCap, 0, std::numeric_limits<int>::max());
}

void LumLevelState::KeepPieceColorsWithinLevel() {
    // The pieces are read before the rules that say how many colours the level deals: a piece that needs a colour past
    // them could never be cleared.
    const int highest = GetNumGemColors() - 1;
    for (const LumObjectPtr& object : Objects()) {
        const auto obstacle = object->AsObstacle();
        if (!obstacle) {
            continue;
        }
        std::vector<int> colors = obstacle->colorConstraints();
        for (int& color : colors) {
            color = Ranges::KeepInRange(LumObjectObstacle::COLOR_CONSTRAINTS_KEY, color, 0, highest);
        }
        if (colors != obstacle->colorConstraints()) {
            obstacle->TakeColorConstraints(std::move(colors));
        }
    }
}

void LumLevelState::LoadLevelObjectivesList(const Json& argData) {
    levelGoals = ILumSerializableExtensions::LoadListData<LumLevelGoal>(argData);
}

void LumLevelState::LoadNestedRecords(const Json& argDict) {
    if (const Json* recipes = argDict.Find(RECIPES_KEY)) {
        LoadRecipes(*recipes, generatorRecipesUsed);
    }
    LoadIfPresent(argDict, ANALYSIS_KEY, analysisData);
    if (const Json* record = argDict.Find(HOPPER_KEY)) {
        hopper.emplace().LoadData(*record);
    }
    LoadIfPresent(argDict, HOPPER_AS_LEVEL_KEY, hopperAsLevelState);
    LoadIfPresent(argDict, IMPORTED_HOPPER_KEY, importedHopper);
}

std::string LumLevelState::ToString() const {
    return ILumSerializableExtensions::SaveDataToJson(*this);
}

std::string LumLevelState::ToPrettyString() const {
    std::string picture;
    for (int y = 0; y < numRows; ++y) {
        for (int x = 0; x < numColumns; ++x) {
            picture += IsPositionPlayable({x, y}) ? GetPictureOf(GetCell({x, y}).cacheObjects()) : "-";
        }
        picture += '\n';
    }
    return picture;
}

}  // namespace Lumara
