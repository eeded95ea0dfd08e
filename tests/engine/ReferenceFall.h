#pragma once

#include <cmath>

#include "engine/logic/LumEngineCascadeInfo.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "platform/base/Random.h"

/// The rules of a falling step played as plainly as they can be said, slowly and on the board itself, to hold the
/// engine's falls against: each round works out afresh which cells a straight fall reaches, then sweeps the rows from
/// the one below the board up, each first straight and then diagonally, cell by cell from the left, for a thousand
/// rounds at most; once the level is won, the gems that entered are coloured after. It shares no code with the
/// engine's falls, only the board's own questions, the hopper and the random draws.
namespace Lumara::ReferenceFall {

struct Record {
    LumObjectPtr object;
    bool fromHopper = false;
    bool spawnedInStep = false;
    std::vector<LumTimedPosition> path;
};

struct Result {
    /// In the order the pieces first moved or entered.
    std::vector<Record> records;
    /// For each column in the order of its first entry, how many entered.
    std::vector<std::pair<int, int>> entriesByColumn;
};

class Fall {
public:
    explicit Fall(LumEngineCascadeInfo& argStep) : step(argStep), level(*argStep.levelState) {}

    Result Run() {
        constexpr int MAX_ROUNDS = 1000;
        for (bool isAnotherRoundDue = true; isAnotherRoundDue && round < MAX_ROUNDS; ++round) {
            hasMoved = false;
            const LumCellGrid<bool> filled = FilledFromAbove();
            for (int row = level.height(); row >= 0; --row) {
                SweepRow(row, false, filled);
                SweepRow(row, true, filled);
            }
            isAnotherRoundDue = hasMoved;
        }
        if (level.enforceEndGameSpawnPattern) {
            ColourEnteredGems();
        }
        return std::move(result);
    }

private:
    bool Playable(Vector2Int argCell) const { return level.IsPositionPlayable(argCell); }
    LumObjectBase* Base(Vector2Int argCell) const { return level.PeekBaseObjectAt(argCell); }
    bool HoldsLock(Vector2Int argCell) const { return level.IsPositionOccupiedByLockedObject(argCell); }
    bool Suspended(Vector2Int argCell) const { return level.IsPositionSuspended(argCell); }
    int Bottom(int argColumn) const { return level.GetDropOffPointY(argColumn); }

    /// A cell is reached by a straight fall when the spawn point or a piece stands above it and nothing between stops
    /// what comes down: a lock stops it, a gap lets it through unless a piece two cells tall brings it, and a piece two
    /// cells wide brings it only where both its columns are open.
    LumCellGrid<bool> FilledFromAbove() const {
        LumCellGrid<bool> filled;
        for (int x = 0; x < level.width(); ++x) {
            if (!level.IsColumnPlayable(x)) {
                continue;
            }
            bool supply = false;
            const LumObjectBase* carrier = nullptr;
            for (int y = 0; y < level.height(); ++y) {
                const Vector2Int cell{x, y};
                if (carrier && carrier->width() > 1) {
                    const Vector2Int left = x == carrier->position().x ? cell : Vector2Int{x - 1, y};
                    const Vector2Int right{left.x + 1, y};
                    if (!Playable(left) || !Playable(right)) {
                        supply = supply && carrier->height() != 2 && Playable(left) == Playable(right);
                        continue;
                    }
                    if (HoldsLock(left) || HoldsLock(right)) {
                        supply = false;
                        continue;
                    }
                    const bool otherLeft = Base(left) && Base(left) != carrier;
                    const bool otherRight = Base(right) && Base(right) != carrier;
                    if (otherLeft || otherRight) {
                        supply = false;
                        if (otherLeft != otherRight && ((otherLeft && x == right.x) || (otherRight && x == left.x))) {
                            continue;
                        }
                    }
                } else if (!Playable(cell)) {
                    supply = supply && (!carrier || carrier->height() < 2);
                    continue;
                } else if (HoldsLock(cell)) {
                    supply = false;
                    continue;
                }
                const bool atSpawn = y == level.GetSpawnPointY(x);
                if (atSpawn) {
                    carrier = nullptr;
                }
                filled[cell] = atSpawn || supply;
                if (Base(cell)) {
                    carrier = Base(cell);
                }
                supply = supply || atSpawn || Base(cell);
            }
        }
        return filled;
    }

    void SweepRow(int argRow, bool argDiagonally, const LumCellGrid<bool>& argFilled) {
        for (int x = 0; x < level.width(); ++x) {
            const Vector2Int cell{x, argRow};
            if (!level.IsColumnPlayable(x)) {
                continue;
            }
            const bool isExit = argRow == Bottom(x) + 1;
            if ((!isExit && (!Playable(cell) || Base(cell))) || level.IsPositionLocked(cell)) {
                continue;
            }
            const int spawnY = level.GetSpawnPointY(x);
            if (spawnY > argRow || (spawnY == argRow && argDiagonally)) {
                continue;
            }
            if (spawnY == argRow) {
                Enter(cell);
            } else if (!argDiagonally) {
                int above = argRow - 1;
                while (!Playable({x, above})) {
                    --above;
                }
                Drop({x, above}, cell);
            } else if (!isExit && argRow < level.height() && !argFilled[cell] && !Suspended({x, argRow - 1})) {
                const Vector2Int left{x - 1, argRow};
                const Vector2Int right{x + 1, argRow};
                if (Suspended(left) || !Drop({x - 1, argRow - 1}, cell)) {
                    if (!Suspended(right)) {
                        Drop({x + 1, argRow - 1}, cell);
                    }
                }
            }
        }
    }

    void Enter(Vector2Int argCell) {
        const LumObjectPtr object = level.SpawnObjectForCell(argCell);
        if (!level.AddObject(object)) {
            return;
        }
        Note(*object, argCell).fromHopper = true;
        auto& columns = result.entriesByColumn;
        const auto column = std::ranges::find(columns, argCell.x, &std::pair<int, int>::first);
        ++(column != columns.end() ? *column : columns.emplace_back(argCell.x, 0)).second;
    }

    bool Drop(Vector2Int argFrom, Vector2Int argTo) {
        LumObjectBase* piece = Base(argFrom);
        if (!piece || level.IsPositionLocked(argFrom) || step.SpawnedObjectsContain(*piece)) {
            return false;
        }
        const LumObjectDefinition& definition = *piece->definition();
        const bool leaves = definition.dropOffBottom && argTo.y > Bottom(argFrom.x);
        int y = argTo.y;
        // Only a piece that may leave goes below the bottom, not even with its lower half.
        if ((definition.isKey() && argFrom.x != argTo.x) || (!definition.dropOffBottom && y > Bottom(argFrom.x))) {
            return false;
        }
        if (piece->width() == 2) {
            if (argFrom.x != argTo.x || argFrom.x != piece->position().x) {
                return false;
            }
            const int right = piece->position().x + 1;
            for (int i = argFrom.y + 1; y - argFrom.y >= 2 && i < std::min(y, Bottom(argFrom.x) + 1); ++i) {
                const LumObjectBase* beside = Base({right, i});
                if (Playable({argFrom.x, i}) != Playable({right, i}) || (beside && beside != piece)) {
                    return false;
                }
            }
            const Vector2Int besideTo{argTo.x + 1, y};
            if (!(Playable(argTo) && Playable(besideTo)) && !leaves) {
                return false;
            }
            if (level.IsPositionLocked(besideTo) || Base(besideTo)) {
                return false;
            }
        }
        if (piece->height() == 2) {
            if (argFrom.x != argTo.x) {
                return false;
            }
            y = leaves ? y : y - 1;
            const Vector2Int top{argTo.x, y};
            const LumObjectBase* there = Base(top);
            if (!(Playable(top) || leaves) || (there && there != piece) || level.IsPositionLocked(top)) {
                return false;
            }
        }
        if (!definition.dropOffBottom && y > Bottom(argFrom.x)) {
            return false;
        }
        const Vector2Int root{argTo.x, y};
        const LumObjectPtr object = piece->shared_from_this();
        Note(*object, root);
        level.MoveObject(object, root);
        if (y > Bottom(argTo.x)) {
            FallOff(object);
        }
        return true;
    }

    void FallOff(const LumObjectPtr& argObject) {
        level.AttemptToProgressGoalsForObjectCleared(*argObject);
        level.RemoveObject(argObject);
        const LumObjectDefinition& definition = *argObject->definition();
        for (int i = 0; definition.onClearSpawnObjects && i < definition.onClearSpawnObjectsCount; ++i) {
            const LumGemPtr gem = LumEngineLogicApplyDamage::GetRandomReplaceableGem(level);
            if (!gem) {
                return;
            }
            const LumObjectPtr spawned = LumEngineLogicApplyDamage::CreateOnClearObject(*argObject);
            if (!spawned) {
                return;
            }
            spawned->SetPosition(gem->position());
            level.RemoveObject(gem);
            level.AddObject(spawned);
            step.allSpawnedObjectsInfo.push_back(
                std::make_shared<LumObjectSpawnInfo>(spawned, argObject, LumSpawnType::Replacement));
        }
    }

    /// Once the level is won, the gems that entered take their colours from where they came to rest, so that they
    /// hardly ever match: each row one colour on from the row above, an odd column half the colours on from an even
    /// one, and one gem in twenty or so a few colours further on. Where there is no gem of a colour, the gem stays.
    void ColourEnteredGems() const {
        const int numColors = static_cast<int>(std::floor(level.gemColorDistribution));
        if (numColors <= 0) {
            return;
        }
        const int halfOfThem = numColors / 2;
        for (const Record& record : result.records) {
            if (!record.fromHopper || record.object->definition()->category != LumObjectCategory::Gem) {
                continue;
            }
            const Vector2Int landing = record.path.back().position;
            int color = landing.y % numColors;
            if (landing.x % 2 != 0) {
                color = (color + halfOfThem) % numColors;
            }
            // Below four colours there is no range to break the pattern by, and a break takes one colour on.
            if (platform::RandomRange(0, 20) == 0) {
                color = (color + platform::RandomRange(1, std::max(2, halfOfThem))) % numColors;
            }
            const LumObjectDefinition* gem =
                LumObjectDefinitionLibrary::Current().FindGemDefinitionForColorIndex(color);
            if (gem) {
                const LumObjectPtr fresh = LumObjectBase::CreateInstanceFromDefinitionKey(gem->uniqueKey);
                fresh->SetPosition(record.object->position());
                fresh->CloneInto(*record.object, true);
            }
        }
    }

    Record& Note(LumObjectBase& argObject, Vector2Int argCell) {
        auto found = std::ranges::find(result.records, &argObject,
                                       [](const Record& argRecord) { return argRecord.object.get(); });
        Record& record =
            found != result.records.end() ? *found : result.records.emplace_back(argObject.shared_from_this());
        hasMoved = true;
        record.spawnedInStep =
            record.spawnedInStep || std::ranges::any_of(step.allSpawnedObjectsInfo, [&](const auto& argSpawn) {
                return argSpawn->spawnedObject->instanceID() == argObject.instanceID();
            });
        record.path.push_back({round, argCell});
        return record;
    }

    LumEngineCascadeInfo& step;
    LumLevelState& level;
    Result result;
    int round = 0;
    bool hasMoved = false;
};

}  // namespace Lumara::ReferenceFall
