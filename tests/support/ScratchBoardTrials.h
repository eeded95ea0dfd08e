#pragma once

#include <gtest/gtest.h>

#include "engine/logic/LumEngineCascadeInfo.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicFalling.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "engine/logic/LumEngineLogicMatching.h"

/// Checks that a scratch board set back to its source before each move that a hint search tries is then a fresh copy
/// of the source in every respect.
namespace Lumara::ScratchBoardTrials {

/// The records of the objects that a cascade step names, which a later copy of a board must leave alone.
inline std::vector<std::string> RecordsHeldBy(const LumEngineCascadeInfo& argStep) {
    std::vector<std::string> records;
    const auto add = [&](const LumObjectBase& argObject) {
        records.push_back(ILumSerializableExtensions::SaveDataToJson(argObject) +
                          testing::PrintToString(argObject.fallPath()));
    };
    for (const LumMatchGroup& group : argStep.allMatchGroups) {
        std::ranges::for_each(group.gemsInMatch, [&](const LumGemPtr& argGem) { add(*argGem); });
    }
    std::ranges::for_each(argStep.specialsActivated, [&](const LumSpecialPtr& argSpecial) { add(*argSpecial); });
    for (const LumObjectFallingInfo& fall : argStep.fallingObjectsInfo) {
        add(*fall.objectFalling);
    }
    return records;
}

/// Fails unless the two boards are the same in everything that play can read, cells and history included.
inline void ExpectSameBoard(const LumLevelState& argCopy, const LumLevelState& argFresh) {
    ASSERT_EQ(argCopy.ToString(), argFresh.ToString());
    const LumObjectList& objects = argCopy.levelObjects();
    const LumObjectList& freshObjects = argFresh.levelObjects();
    ASSERT_EQ(objects.size(), freshObjects.size());
    const auto indexOf = [](const LumObjectList& argList, const LumObjectBase* argObject) {
        return argObject ? std::ranges::find(argList, argObject, &LumObjectPtr::get) - argList.begin() : -1;
    };
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const LumObjectBase& object = *objects[i];
        const LumObjectBase& fresh = *freshObjects[i];
        EXPECT_EQ(object.instanceID(), fresh.instanceID()) << i;
        EXPECT_EQ(object.definition(), fresh.definition()) << i;
        EXPECT_TRUE(object.EqualsCompareSerialization(fresh)) << i;
        EXPECT_EQ(object.fallPath(), fresh.fallPath()) << i;
        EXPECT_EQ(object.isFalling(), fresh.isFalling()) << i;
        EXPECT_EQ(object.IsObstacle() ? static_cast<const LumObjectObstacle&>(object).colorOfLastDamage() : 0, 0);
        if (object.IsSpecial() && fresh.IsSpecial()) {
            EXPECT_EQ(static_cast<const LumObjectSpecial&>(object).reverseArrowDirection(),
                      static_cast<const LumObjectSpecial&>(fresh).reverseArrowDirection())
                << i;
        }
    }
    for (const Vector2Int cell : argCopy.CellsByRows()) {
        const LumLevelStateObjectPositionCache& listed = argCopy.GetCell(cell);
        const LumLevelStateObjectPositionCache& fresh = argFresh.GetCell(cell);
        std::vector<std::ptrdiff_t> indices;
        std::vector<std::ptrdiff_t> freshIndices;
        std::ranges::transform(listed.cacheObjects(), std::back_inserter(indices),
                               [&](const LumObjectBase* argObject) { return indexOf(objects, argObject); });
        std::ranges::transform(fresh.cacheObjects(), std::back_inserter(freshIndices),
                               [&](const LumObjectBase* argObject) { return indexOf(freshObjects, argObject); });
        EXPECT_EQ(indices, freshIndices) << testing::PrintToString(cell);
        EXPECT_EQ(indexOf(objects, listed.gemObject()), indexOf(freshObjects, fresh.gemObject()))
            << testing::PrintToString(cell);
        EXPECT_EQ(listed.numLockedObjects(), fresh.numLockedObjects()) << testing::PrintToString(cell);
        EXPECT_EQ(listed.isCovered(), fresh.isCovered()) << testing::PrintToString(cell);
        for (const LumLevelLayer layer :
             {LumLevelLayer::Background, LumLevelLayer::Base, LumLevelLayer::Overlay, LumLevelLayer::Cover}) {
            EXPECT_EQ(listed.HasLayer(layer), fresh.HasLayer(layer)) << testing::PrintToString(cell);
        }
    }
    for (int x = 0; x < argCopy.width(); ++x) {
        EXPECT_EQ(argCopy.GetVacantRows(x), argFresh.GetVacantRows(x)) << x;
        EXPECT_EQ(argCopy.GetSuspendedRows(x), argFresh.GetSuspendedRows(x)) << x;
    }
    const auto actionText = [](const LumAction& argAction) { return argAction.ToString(); };
    EXPECT_TRUE(std::ranges::equal(argCopy.actionHistory(), argFresh.actionHistory(), {}, actionText, actionText));
    EXPECT_EQ(argCopy.actionHistory().size(), argFresh.actionHistory().size());
    EXPECT_EQ(argCopy.enforceEndGameSpawnPattern, argFresh.enforceEndGameSpawnPattern);
}

/// Tries every move of the board as a hint search does, on one scratch board that is set back before each and compared
/// with a fresh copy. Now and then something holds on to a trial's record, whose pieces the next copy must leave alone.
inline void TryEveryMove(const LumLevelState& argBoard, Random& argRandom) {
    LumScratchBoard scratch(argBoard);
    auto step = std::make_shared<LumEngineCascadeInfo>(std::make_shared<LumLevelState>());
    LumCascadeInfoPtr kept;
    std::vector<std::string> keptRecords;
    for (const LumHint& hint : LumEngineLogicHints::GetPrioritizedUsefulMovesList(argBoard)) {
        step->Clear();
        scratch.CopyInto(*step->levelState);
        ASSERT_NO_FATAL_FAILURE(ExpectSameBoard(*step->levelState, *argBoard.Clone(true)));
        if (kept) {
            ASSERT_EQ(RecordsHeldBy(*kept), keptRecords);
        }
        LumEngineLogicHints::MakeMove(step->levelState, hint);
        LumEngineLogicMatching::ApplyIdentifyMatchesCascadeStep(*step);
        LumEngineLogic::PerformCascadeStepAfterMatching(step, false, true);
        step->levelState->SetRecordingActions(false);
        LumEngineLogicFalling::PerformFallingCascadeStep(*step, true, false);
        if (argRandom.Next(8) == 0) {
            kept = step;
            keptRecords = RecordsHeldBy(*kept);
            step = std::make_shared<LumEngineCascadeInfo>(step->levelState);
        }
    }
}

}  // namespace Lumara::ScratchBoardTrials
