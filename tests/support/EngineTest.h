#pragma once

#include <gmock/gmock.h>

#include "engine/LumEngineHooks.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "support/LogWatcher.h"
#include "support/TextBoard.h"

namespace glm {
inline void PrintTo(const ivec2& argCell, std::ostream* argOut) {
    *argOut << '(' << argCell.x << ", " << argCell.y << ')';
}
}  // namespace glm

/// A test of the rules, with the game's object catalogue, a fixed seed and no live game.
class EngineTest : public testing::Test, private Lumara::LumILiveGame {
protected:
    using Cells = std::vector<Vector2Int>;

    EngineTest() {
        Lumara::LumObjectDefinitionLibrary::UseGameCatalogue();
        Lumara::LumEngineLogic::Reseed(1);
    }
    ~EngineTest() override { ResetStatics(); }

    void GoLive() { Lumara::LumEngineHooks::SetLiveGame(this); }

    /// One step in which specials do all their damage and nothing falls.
    static Lumara::LumCascadeInfoPtr Step(const TextBoard::Board& argBoard) {
        return Lumara::LumEngineLogic::GetSingleStepCascadeUpdateActions(*argBoard, false, true);
    }
    static TextBoard::Rows AfterStep(const TextBoard::Board& argBoard) {
        return TextBoard::Picture(*Step(argBoard)->levelState);
    }

    template <class Objects>
    static Cells CellsOf(const Objects& argObjects) {
        Cells cells;
        for (const auto& object : argObjects) {
            cells.push_back(object->position());
        }
        return cells;
    }

    int levelIndex = 0;
    LogWatcher log;

private:
    int currentLevelIndex() const override { return levelIndex; }
};
