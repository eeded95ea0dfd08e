/*
 * Checks the catalogue of object definitions and the catalogue of level files against the rules
 * that the engine depends on. Some tests walk every definition or every level file as loaded;
 * others build a small library with keys from 70001 up and install it as the current one. The
 * current library is shared static state that a definition consults when asked about its tiers, so
 * the order of SetCachedInstance, AddObjectData and the questions put to a definition decides the
 * answers.
 */
#include "engine/level/LumLevelCollectionLibrary.h"
#include "platform/base/Files.h"
#include "support/EngineTest.h"

namespace Lumara {
namespace {

using CatalogueTest = EngineTest;
namespace Keys = LumEngineConstants;

// Asks whichever library is current at the moment of the call. An unknown key gives null, so it
// serves both as a lookup and as the predicate for testing::Truly.
const LumObjectDefinition* Find(int argKey) {
    return LumObjectDefinitionLibrary::Current().FindDefinitionForKey(argKey);
}

TEST_F(CatalogueTest, EveryObjectKeepsTheRulesThatTheEngineReliesOn) {
    const LumObjectDefinitionLibrary& library = LumObjectDefinitionLibrary::Current();
    EXPECT_EQ(library.GetObjectIntroductionOrderMap().size(), library.objectDataList().size());
    for (const auto& data : library.objectDataList()) {
        SCOPED_TRACE(data->objectName);
        const LumObjectDefinition& definition = data->definition;
        // Levels are checked against the order in which players meet obstacles; one without a place passes anywhere.
        EXPECT_TRUE(definition.category != LumObjectCategory::Obstacle ||
                    library.GetObjectIntroductionOrderMap().at(definition.uniqueKey) > 0);
        // A piece that starts at 3 must lead to definitions that start at 3, 2 and 1: a tier chain
        // may not skip a value.
        for (int hp = definition.startHP; hp >= 1; --hp) {
            EXPECT_EQ(definition.GetDefinitionForObjectLowerInHPTier(hp).startHP, hp);
        }
        ASSERT_TRUE(Find(definition.objectiveUniqueKey()));
        // Following the objective key a second time must lead nowhere new, so that every tier of a
        // piece counts towards one and the same goal.
        EXPECT_EQ(Find(definition.objectiveUniqueKey())->objectiveUniqueKey(), definition.objectiveUniqueKey());
        for (const int key : definition.GetReplacementKeys()) {
            EXPECT_TRUE(Find(key));
        }
        for (const int key : definition.GetOnClearSpawnKeys()) {
            EXPECT_TRUE(Keys::IsKeyIn(key, Keys::SPECIALS_KEYS));
        }
        // Otherwise the match beneath it would repeat for ever.
        EXPECT_TRUE(definition.layer != LumLevelLayer::Overlay || definition.damagedByTileMatchAnyColor);
        // Relies on the order of the LumLevelLayer values: whatever lies at Overlay or above it
        // has to be locked.
        EXPECT_TRUE(definition.layer < LumLevelLayer::Overlay || definition.locked);
    }
}

TEST_F(CatalogueTest, HoldsEveryKeyThatTheCodeNames) {
    // A named vector, because the spans in the list below own nothing and need its storage to last
    // through the loop.
    const std::vector<int> singles{0, 1, 2, 3, 4, 104, 105, 571, 572, 724, 901, 1060, 1090, 5001};
    for (const std::span<const int> keys : std::initializer_list<std::span<const int>>{
             singles, Keys::SPECIALS_KEYS, Keys::SMALL_CHEST_KEYS, Keys::LARGE_CHEST_KEYS, Keys::SURPRISE_BOX_KEYS,
             Keys::SPAWNING_MACHINE_KEYS, LumObjectDefinition::VINE_IDS, LumObjectDefinition::TALL_VINE_IDS,
             LumObjectDefinition::LOCK_IDS}) {
        EXPECT_THAT(keys, testing::Each(testing::Truly(Find)));
    }
    for (const auto& [standard, tinted] : Keys::OBSTACLE_PAIR_TINT_DATA) {
        ASSERT_TRUE(Find(standard) && Find(tinted)) << standard;
        EXPECT_TRUE(Find(tinted)->isTinted() && !Find(standard)->isTinted()) << standard;
        EXPECT_EQ(Find(tinted)->startHP, Find(standard)->startHP);
        EXPECT_EQ(Find(tinted)->objectiveUniqueKey(), Find(standard)->objectiveUniqueKey());
    }
}

TEST_F(CatalogueTest, ALibraryReadFromJsonIsCompleteAndCanBeSearched) {
    const std::string text = ILumSerializableExtensions::SaveDataToJson(LumObjectDefinitionLibrary::Current());
    LumObjectDefinitionLibrary copy;
    ASSERT_TRUE(ILumSerializableExtensions::LoadDataFromJson(copy, text));
    EXPECT_EQ(ILumSerializableExtensions::SaveDataToJson(copy), text);
    EXPECT_EQ(copy.FindDefinitionForKey(283)->layer, LumLevelLayer::Cover);
    // The same key was found just before, so nothing remembered from that search may answer once
    // the data is cleared.
    copy.ClearAllObjectData();
    EXPECT_FALSE(copy.FindDefinitionForKey(283));
}

TEST_F(CatalogueTest, WalksAlongTiersEndEvenOnABrokenChain) {
    EXPECT_EQ(Find(101)->GetDefinitionForObjectInHPTier(3).uniqueKey, 103);
    // No definition has the key 999, so the walk down stops where it began and gives the
    // definition's own key.
    EXPECT_EQ(
        (LumObjectDefinition{.uniqueKey = 7, .startHP = 2, .onDamageNextObjectInHPTier = 999}).objectiveUniqueKey(), 7);
}

TEST_F(CatalogueTest, ATierChainFollowsTheLibraryAsItChanges) {
    const auto library = std::make_shared<LumObjectDefinitionLibrary>();
    // This reference is used after another AddObjectData below, so the library has to keep its
    // definitions in place as it grows.
    const LumObjectDefinition& top =
        library->AddObjectData({.definition = {.uniqueKey = 70001, .startHP = 2, .onDamageNextObjectInHPTier = 70002}})
            .definition;
    LumObjectDefinitionLibrary::SetCachedInstance(library);
    EXPECT_EQ(top.objectiveUniqueKey(), 70001);

    // The question above was answered while 70002 was still absent. Adding it must discard that
    // answer, and the chain now ends in the stored objective key 20.
    library->AddObjectData({.definition = {.uniqueKey = 70002, .storedObjectiveUniqueKey = 20}});
    EXPECT_EQ(top.GetDefinitionForObjectLowerInHPTier(1).uniqueKey, 70002);
    EXPECT_EQ(top.objectiveUniqueKey(), 20);
    EXPECT_EQ(LumObjectDefinition(top).objectiveUniqueKey(), 20);

    // The game's catalogue has no 70002, so while it is current the same definition is its own
    // lowest tier.
    LumObjectDefinitionLibrary::UseGameCatalogue();
    EXPECT_EQ(top.GetLowestTier().uniqueKey, 70001);
    LumObjectDefinitionLibrary::SetCachedInstance(library);
    EXPECT_EQ(top.objectiveUniqueKey(), 20);
    ResetStatics();
    EXPECT_THROW(top.GetLowestTier(), std::logic_error);
}

TEST_F(CatalogueTest, ATierChainChangedBehindTheLibrarysBackIsCaughtInCheckedBuilds) {
#if !defined(_GLIBCXX_ASSERTIONS)
    GTEST_SKIP() << "only builds with the library's assertions check the remembered tiers";
#else
    const auto library = std::make_shared<LumObjectDefinitionLibrary>();
    LumObjectDefinition& top =
        library->AddObjectData({.definition = {.uniqueKey = 70001, .startHP = 2, .onDamageNextObjectInHPTier = 70002}})
            .definition;
    library->AddObjectData({.definition = {.uniqueKey = 70002}});
    library->AddObjectData({.definition = {.uniqueKey = 70003}});
    LumObjectDefinitionLibrary::SetCachedInstance(library);
    EXPECT_EQ(top.GetLowestTier().uniqueKey, 70002);
    // Written straight into the definition after its lowest tier was found to be 70002, so the
    // library is not told that the chain now leads to 70003.
    top.onDamageNextObjectInHPTier = 70003;
    EXPECT_THROW(top.GetLowestTier(), std::logic_error);
#endif
}

TEST_F(CatalogueTest, AReplacementIsNotAGoalIfItCanHelpIt) {
    LumLevelState level;
    level.levelGoals = {{101, 1}};
    // The replacement is drawn at random, so a single draw could avoid the goal by luck.
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_THAT(Find(Keys::BAD_BOX_KEY)->GetRandomReplaceObjectIDOnDestroy(level), testing::AnyOf(301, 302));
    }
}

TEST_F(CatalogueTest, AFilenameListedTwiceGivesItsLaterIndex) {
    LumLevelCollectionLibrary catalogue;
    catalogue.filenames = {"a", "b", "c", "a"};
    EXPECT_EQ(catalogue.GetLevelIndexForFilename("a"), 3);
    EXPECT_TRUE(catalogue.ContainsFilename("b"));
    EXPECT_FALSE(catalogue.ContainsFilename("d"));
    EXPECT_THROW(catalogue.GetLevelIndexForFilename("d"), std::out_of_range);
}

TEST_F(CatalogueTest, TheLevelCatalogueAgreesWithItsFiles) {
    const auto catalogue = LoadAsset<LumLevelCollectionLibrary>(LumLevelCollectionLibrary::ASSET_NAME);
    int index = 0;
    for (const LumLevelCollectionLibraryItem& item : catalogue->levelCollections) {
        // The index runs on across collections: if the first held 10 levels, the second would have
        // to start at 10.
        EXPECT_EQ(item.startLevelIndex, index);
        for (const std::string& text : LumLevelCollection::Load(item.pathToLevelCollection).levels) {
            LumLevelState level;
            ASSERT_TRUE(ILumSerializableExtensions::LoadDataFromJson(level, text));
            SCOPED_TRACE(level.filename);
            EXPECT_EQ(catalogue->GetLevelIndexForFilename(level.filename), index);
            // The index moves on inside this call, so the check by filename has to come before it.
            EXPECT_EQ(Files::Read(catalogue->GetFilePathForLevelIndex(index++).value()), text);
            LumEngineLogic::PopulateLevelMetadata(level, nullptr);
            EXPECT_TRUE(LumEngineLogic::AreLevelGoalsValid(level));
        }
    }
    EXPECT_EQ(catalogue->GetTotalLevelCount(), index);
    // The index now stands one past the last level, which no collection may claim.
    EXPECT_FALSE(catalogue->GetLibraryItemForLevelIndex(index));

    // Holds copies of both lists, since recalculating rewrites them in the catalogue.
    const auto listed = std::pair(catalogue->challengeLevels, catalogue->ftueLevels);
    ASSERT_FALSE(listed.first.empty());
    EXPECT_TRUE(catalogue->IsChallengeLevel(listed.first.front()));
    catalogue->RecalculateChallengeAndFtueLevels();
    EXPECT_EQ(std::pair(catalogue->challengeLevels, catalogue->ftueLevels), listed);
    EXPECT_TRUE(catalogue->IsChallengeLevel(listed.first.front()));
    catalogue->ClearChallengeLevels();
    EXPECT_FALSE(catalogue->IsChallengeLevel(0));
    log.ExpectError("Attempting to read challenge levels but it is empty");
}

}  // namespace
}  // namespace Lumara
