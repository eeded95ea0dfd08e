/*
 * Checks the instruction prompts' data against what it refers to: the object catalogue, the level
 * collections and the booster and special types. The fixture loads the lessons once for each test.
 * The last test stands apart from it and covers how names in braces turn into sprite tags.
 */
#include <ranges>

#include "engine/level/LumLevelCollectionLibrary.h"
#include "engine/level/LumLevelState.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "platform/base/EnumNames.h"
#include "screens/LumUIManager.h"
#include "screens/prompts/LumInstructionPromptController.h"
#include "screens/prompts/LumInstructionPromptDefinitions.h"
#include "support/IsolatedTest.h"

namespace Lumara {
namespace {

using Lessons = LumInstructionPromptDefinitions;
using enum InstructionPromptType;

class InstructionPromptsTest : public IsolatedTest {
protected:
    InstructionPromptsTest() { LumObjectDefinitionLibrary::UseGameCatalogue(); }

    // Members are initialised before the constructor's body runs, so the lessons load before the
    // catalogue is put to use.
    const std::shared_ptr<Lessons> lessons = LoadAsset<Lessons>("tuning/instruction_prompts");
};

TEST_F(InstructionPromptsTest, EveryTypeHasALessonAboutAGoalOfTheCatalogue) {
    std::vector types{Bottle_Bomb_Tinted, IronChest_Closed};
    // Skips the first entry of the enumeration; the type None, which has no lesson, is looked at
    // after the loop.
    for (const EnumEntry& entry : EnumEntries<InstructionPromptType>() | std::views::drop(1)) {
        types.push_back(static_cast<InstructionPromptType>(entry.value));
    }
    for (const InstructionPromptType type : types) {
        SCOPED_TRACE(EnumName(type));
        // Without this a type with no messages would pass, as the loop below would not run once.
        ASSERT_GT(lessons->GetMessageCountForPromptType(type), 0);
        for (int i = 0; lessons->HasInstructionPromptMessageForIndex(type, i); ++i) {
            EXPECT_TRUE(lessons->GetInstructionPromptMessageData(type, i)->bodyString.IsValid());
            EXPECT_TRUE(lessons->GetInstructionPromptExpressionSprite(type, i));
        }
        // Obstacle lessons carry the key of a piece. The piece found by it must also count towards
        // goals under that same key, or the lesson would be about something other than the goal.
        if (Lessons::IsInstructionPromptForObstacle(type)) {
            const int key = lessons->GetInstructionPromptData(type)->objectTypeKey;
            const LumObjectDefinition* piece = LumObjectDefinitionLibrary::Current().FindDefinitionForKey(key);
            ASSERT_TRUE(piece);
            EXPECT_EQ(piece->objectiveUniqueKey(), key);
        }
    }
    // Asking for a type without data gives an empty text and logs an error, which has to be
    // declared as expected.
    EXPECT_EQ(lessons->GetInstructionPromptBodyText(None, 0), "");
    log.ExpectError("Could not find instruction prompt data for type: None");
}

TEST_F(InstructionPromptsTest, TutorialLevelsLeaveRoomForTheGuide) {
    for (const auto& item :
         LoadAsset<LumLevelCollectionLibrary>(LumLevelCollectionLibrary::ASSET_NAME)->levelCollections) {
        for (const std::string& text : LumLevelCollection::Load(item.pathToLevelCollection).levels) {
            LumLevelState level;
            // A text that fails to parse stops the test here, since the checks below would
            // otherwise look at a level that was not filled in.
            ASSERT_TRUE(ILumSerializableExtensions::LoadDataFromJson(level, text));
            const int covered =
                level.instructionPromptType == None ? 0 : LumInstructionPromptController::BOARD_ROWS_COVERED;
            // Looks at the rows with the highest numbers: with a height of 9 and 3 rows covered
            // these would be 6, 7 and 8. A level without a prompt covers 0 rows, so the loop does
            // not run.
            for (int row = level.height() - covered; row < level.height(); ++row) {
                EXPECT_FALSE(level.IsRowPlayable(row)) << level.filename << ", row " << row;
            }
        }
    }
}

TEST_F(InstructionPromptsTest, TypesNameWhatTheyTeach) {
    EXPECT_EQ(Lessons::GetBoosterTypeForInstructionPromptType(ColumnBreaker), LumBoosterType::VERT_ARROW);
    // A value given by number that goes with no booster must yield NONE.
    EXPECT_EQ(Lessons::GetBoosterTypeForInstructionPromptType(InstructionPromptType{25}), LumBoosterType::NONE);
    EXPECT_TRUE(Lessons::IsInstructionPromptForObstacle(IronChest_Closed));
    EXPECT_TRUE(Lessons::DoesSpecialTypeMatchInstructionPromptType(Arrow, LumSpecialType::Arrow_Vert));
    EXPECT_FALSE(Lessons::DoesSpecialTypeMatchInstructionPromptType(Flyer, LumSpecialType::Bomb));
}

TEST(SpriteIconsTest, NamesInBracesBecomeSprites) {
    // Empty braces still make a sprite, with an empty name. A closing brace without an opening
    // one, and an opening one that is not closed, stay as they are.
    for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"plain", "plain"},
             {"{currency}+10", "<sprite name=\"currency\">+10"},
             {"a{}b{x}", "a<sprite name=\"\">b<sprite name=\"x\">"},
             {"} {x} and {open", "} <sprite name=\"x\"> and {open"}}) {
        EXPECT_EQ(LumUIManager::FormatSpriteAssetIcons(text), expected);
    }
}

}  // namespace
}  // namespace Lumara
