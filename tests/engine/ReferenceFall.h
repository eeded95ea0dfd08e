#pragma once

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/logic/LumEngineCascadeInfo.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "platform/base/Random.h"

/// The rules of a falling step played as plainly as they can be said, slowly, to hold the engine's falls against: each
/// round works out afresh which cells a straight fall reaches, then sweeps the rows from the one below the board up,
/// each first straight and then diagonally, cell by cell from the left, for a thousand rounds at most; once the level
/// is won, the gems that entered are coloured after.
///
/// It shares no code with what it checks. It keeps its own map of which piece covers which cell, worked out from each
/// piece's place and size, and its own answers to where a column starts and ends, which cells hold still, what enters
/// from the hopper and which gem a piece that leaves puts its spawn in place of. Of the board it asks only what the
/// level is made of (its size, its playable and suspended cells, its pieces, its hopper), and it moves, adds and
/// removes the pieces on the board as it moves them on its map, so that the two boards can be compared after. It leaves
/// to the level and the pieces what is theirs: the goals that a leaving piece counts for, the data that a piece takes
/// as it enters, and the catalogue's pieces themselves. What it draws, it draws from the same sources in the same
/// order: the engine's draws, the seeds and the global draws.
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
    explicit Fall(LumEngineCascadeInfo& argStep)
        : step(argStep), level(*argStep.levelState), cells(std::size_t(level.width() * level.height())) {
        for (const LumObjectPtr& object : level.levelObjects()) {
            Place(*object, true);
        }
    }

    Result Run() {
        constexpr int MAX_ROUNDS = 1000;
        for (bool isAnotherRoundDue = true; isAnotherRoundDue && round < MAX_ROUNDS; ++round) {
            hasMoved = false;
            const std::vector<bool> filled = FilledFromAbove();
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
    // What the level is made of, and the pieces on the map.

    static int Width(const LumObjectBase& argObject) {
        const LumObjectSize size = argObject.definition()->size;
        return size == LumObjectSize::_3x3 ? 3 : size == LumObjectSize::_2x1 || size == LumObjectSize::_2x2 ? 2 : 1;
    }
    static int Height(const LumObjectBase& argObject) {
        const LumObjectSize size = argObject.definition()->size;
        return size == LumObjectSize::_3x3 ? 3 : size == LumObjectSize::_1x2 || size == LumObjectSize::_2x2 ? 2 : 1;
    }

    bool OnBoard(Vector2Int argCell) const {
        return argCell.x >= 0 && argCell.y >= 0 && argCell.x < level.width() && argCell.y < level.height();
    }
    bool Playable(Vector2Int argCell) const { return OnBoard(argCell) && level.IsPositionPlayable(argCell); }
    bool Suspended(Vector2Int argCell) const { return OnBoard(argCell) && level.IsPositionSuspended(argCell); }

    const std::vector<LumObjectBase*>& PiecesAt(Vector2Int argCell) const {
        static const std::vector<LumObjectBase*> none;
        return OnBoard(argCell) ? cells[std::size_t(argCell.y * level.width() + argCell.x)] : none;
    }
    LumObjectBase* Base(Vector2Int argCell) const {
        for (LumObjectBase* piece : PiecesAt(argCell)) {
            if (piece->definition()->layer == LumLevelLayer::Base) {
                return piece;
            }
        }
        return nullptr;
    }
    bool HoldsLock(Vector2Int argCell) const {
        return std::ranges::any_of(PiecesAt(argCell),
                                   [](const LumObjectBase* argPiece) { return argPiece->definition()->locked; });
    }
    bool Locked(Vector2Int argCell) const { return Suspended(argCell) || HoldsLock(argCell); }

    /// Puts the piece on the map at its place, or takes it off.
    void Place(LumObjectBase& argObject, bool argIsThere) {
        for (int dx = 0; dx < Width(argObject); ++dx) {
            for (int dy = 0; dy < Height(argObject); ++dy) {
                const Vector2Int cell = argObject.position() + Vector2Int(dx, dy);
                if (!OnBoard(cell)) {
                    continue;
                }
                std::vector<LumObjectBase*>& pieces = cells[std::size_t(cell.y * level.width() + cell.x)];
                if (argIsThere) {
                    pieces.push_back(&argObject);
                } else {
                    std::erase(pieces, &argObject);
                }
            }
        }
    }

    bool IsColumnPlayable(int argColumn) const { return Bottom(argColumn) >= 0; }
    /// The lowest playable row of the column, or -1.
    int Bottom(int argColumn) const {
        int row = level.height() - 1;
        while (row >= 0 && !Playable({argColumn, row})) {
            --row;
        }
        return row;
    }
    /// The highest playable row of the column, or the height of the board.
    int Top(int argColumn) const {
        int row = 0;
        while (row < level.height() && !Playable({argColumn, row})) {
            ++row;
        }
        return row;
    }

    bool SpawnedInStep(const LumObjectBase& argObject) const {
        return std::ranges::any_of(step.allSpawnedObjectsInfo, [&](const LumSpawnInfoPtr& argSpawn) {
            return argSpawn->spawnedObject->instanceID() == argObject.instanceID();
        });
    }

    // The rounds.

    /// A cell is reached by a straight fall when the spawn point or a piece stands above it and nothing between stops
    /// what comes down: a lock stops it, a gap lets it through unless a piece two cells tall brings it, and a piece two
    /// cells wide brings it only where both its columns are open.
    std::vector<bool> FilledFromAbove() const {
        std::vector<bool> filled(cells.size(), false);
        for (int x = 0; x < level.width(); ++x) {
            if (!IsColumnPlayable(x)) {
                continue;
            }
            bool supply = false;
            const LumObjectBase* carrier = nullptr;
            for (int y = 0; y < level.height(); ++y) {
                const Vector2Int cell{x, y};
                if (carrier && Width(*carrier) > 1) {
                    const Vector2Int left = x == carrier->position().x ? cell : Vector2Int{x - 1, y};
                    const Vector2Int right{left.x + 1, y};
                    if (!Playable(left) || !Playable(right)) {
                        supply = supply && Height(*carrier) != 2 && Playable(left) == Playable(right);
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
                    supply = supply && (!carrier || Height(*carrier) < 2);
                    continue;
                } else if (HoldsLock(cell)) {
                    supply = false;
                    continue;
                }
                const bool atSpawn = y == Top(x);
                if (atSpawn) {
                    carrier = nullptr;
                }
                filled[std::size_t(y * level.width() + x)] = atSpawn || supply;
                if (Base(cell)) {
                    carrier = Base(cell);
                }
                supply = supply || atSpawn || Base(cell);
            }
        }
        return filled;
    }

    void SweepRow(int argRow, bool argDiagonally, const std::vector<bool>& argFilled) {
        for (int x = 0; x < level.width(); ++x) {
            const Vector2Int cell{x, argRow};
            if (!IsColumnPlayable(x)) {
                continue;
            }
            const bool isExit = argRow == Bottom(x) + 1;
            if ((!isExit && (!Playable(cell) || Base(cell))) || Locked(cell)) {
                continue;
            }
            const int spawnY = Top(x);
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
            } else if (!isExit && argRow < level.height() && !argFilled[std::size_t(argRow * level.width() + x)] &&
                       !Suspended({x, argRow - 1})) {
                if (Suspended({x - 1, argRow}) || !Drop({x - 1, argRow - 1}, cell)) {
                    if (!Suspended({x + 1, argRow})) {
                        Drop({x + 1, argRow - 1}, cell);
                    }
                }
            }
        }
    }

    bool Drop(Vector2Int argFrom, Vector2Int argTo) {
        LumObjectBase* piece = Base(argFrom);
        if (!piece || Locked(argFrom) || SpawnedInStep(*piece)) {
            return false;
        }
        const LumObjectDefinition& definition = *piece->definition();
        const bool leaves = definition.dropOffBottom && argTo.y > Bottom(argFrom.x);
        int y = argTo.y;
        // Only a piece that may leave goes below the bottom, not even with its lower half.
        if ((definition.isKey() && argFrom.x != argTo.x) || (!definition.dropOffBottom && y > Bottom(argFrom.x))) {
            return false;
        }
        if (Width(*piece) == 2) {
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
            if (Locked(besideTo) || Base(besideTo)) {
                return false;
            }
        }
        if (Height(*piece) == 2) {
            if (argFrom.x != argTo.x) {
                return false;
            }
            y = leaves ? y : y - 1;
            const Vector2Int top{argTo.x, y};
            const LumObjectBase* there = Base(top);
            if (!(Playable(top) || leaves) || (there && there != piece) || Locked(top)) {
                return false;
            }
        }
        if (!definition.dropOffBottom && y > Bottom(argFrom.x)) {
            return false;
        }
        const Vector2Int root{argTo.x, y};
        const LumObjectPtr object = piece->shared_from_this();
        Note(*object, root);
        Place(*object, false);
        level.MoveObject(object, root);
        Place(*object, true);
        if (y > Bottom(argTo.x)) {
            FallOff(object);
        }
        return true;
    }

    // What enters.

    void Enter(Vector2Int argCell) {
        const LumObjectPtr object = NextFromHopper(argCell.x);
        // A cell holds one piece of each layer: what finds its layer taken there does not enter.
        const auto isOfItsLayer = [&](const LumObjectBase* argPiece) {
            return argPiece->definition()->layer == object->definition()->layer;
        };
        if (!object || std::ranges::any_of(PiecesAt(argCell), isOfItsLayer)) {
            return;
        }
        object->AssignDynamicData(level);
        object->SetPosition(argCell);
        level.AddObject(object);
        Place(*object, true);
        Note(*object, argCell).fromHopper = true;
        auto& columns = result.entriesByColumn;
        const auto column = std::ranges::find(columns, argCell.x, &std::pair<int, int>::first);
        ++(column != columns.end() ? *column : columns.emplace_back(argCell.x, 0)).second;
    }

    /// A column of the hopper spawns its entries in order, passing over those marked to be skipped, and then by weight;
    /// a board column without one draws the level's gems.
    LumObjectPtr NextFromHopper(int argColumn) {
        LumLevelHopperColumn* column = level.hopper && argColumn < std::ssize(level.hopper->columns)
                                           ? &level.hopper->columns[std::size_t(argColumn)]
                                           : nullptr;
        if (!column) {
            return DrawByWeight(nullptr);
        }
        const std::vector<LumLevelHopperEntry>& entries = column->entries();
        const auto isSkipped = [&] {
            return column->spawnIndex < std::ssize(entries) &&
                   entries[std::size_t(column->spawnIndex)].skipInOrderedSpawning;
        };
        if (isSkipped()) {
            ++column->spawnIndex;
        }
        LumObjectPtr object = column->spawnEntriesInOrder && column->spawnIndex < std::ssize(entries)
                                  ? Create(entries[std::size_t(column->spawnIndex)])
                                  : DrawByWeight(column);
        ++column->spawnIndex;
        while (isSkipped()) {
            ++column->spawnIndex;
        }
        return object;
    }

    /// The level's gems take the first share, by the level's number of colours, and each entry its weight after.
    LumObjectPtr DrawByWeight(const LumLevelHopperColumn* argColumn) const {
        const float gemShare = !argColumn || argColumn->spawnLevelDefaultGems ? level.gemColorDistribution : 0.F;
        float total = gemShare;
        for (const LumLevelHopperEntry& entry : argColumn ? argColumn->entries() : std::vector<LumLevelHopperEntry>{}) {
            total += entry.weight;
        }
        if (argColumn && total <= 0) {
            return DrawByWeight(nullptr);
        }
        const double draw = LumEngineLogic::randomInstance().NextDouble() * total;
        if (!argColumn || draw < gemShare) {
            return Gem(static_cast<int>(std::floor(draw)));
        }
        float end = gemShare;
        for (const LumLevelHopperEntry& entry : argColumn->entries()) {
            end += entry.weight;
            if (draw < end) {
                return Create(entry);
            }
        }
        return nullptr;
    }

    static LumObjectPtr Create(const LumLevelHopperEntry& argEntry) {
        LumObjectPtr object = LumObjectBase::CreateInstanceFromDefinitionKey(argEntry.objectKey);
        if (object && object->definition()->category == LumObjectCategory::Obstacle &&
            !argEntry.colorConstraints.empty()) {
            object->AsObstacle()->SetColorConstraints(argEntry.colorConstraints);
        }
        return object;
    }

    static LumObjectPtr Gem(int argColor) {
        const LumObjectDefinition* gem = LumObjectDefinitionLibrary::Current().FindGemDefinitionForColorIndex(argColor);
        return gem ? LumObjectBase::CreateInstanceFromDefinitionKey(gem->uniqueKey) : nullptr;
    }

    // What leaves.

    void FallOff(const LumObjectPtr& argObject) {
        level.AttemptToProgressGoalsForObjectCleared(*argObject);
        Place(*argObject, false);
        level.RemoveObject(argObject);
        LumObjectBase& cleared = *argObject;
        const LumObjectDefinition& definition = *cleared.definition();
        for (int i = 0; definition.onClearSpawnObjects && i < definition.onClearSpawnObjectsCount; ++i) {
            const LumObjectPtr gem = ReplaceableGem();
            if (!gem) {
                return;
            }
            // A piece given its spawn as it entered the level keeps it; one that was not draws it now.
            if (cleared.onClearReplacementObjectUniqueKey() < 0) {
                cleared.SetOnClearReplacementObjectUniqueKey(DrawSpawnKey(definition));
            }
            const LumObjectPtr spawned =
                LumObjectBase::CreateInstanceFromDefinitionKey(cleared.onClearReplacementObjectUniqueKey());
            if (!spawned) {
                return;
            }
            spawned->SetPosition(gem->position());
            Place(*gem, false);
            level.RemoveObject(gem);
            level.AddObject(spawned);
            Place(*spawned, true);
            step.allSpawnedObjectsInfo.push_back(
                std::make_shared<LumObjectSpawnInfo>(spawned, argObject, LumSpawnType::Replacement));
        }
    }

    /// One of the keys that the definition lists, apart by blanks, for what it spawns, picked by a generator of the
    /// next seed; a word that is no number is 0. With none listed, -1 and no pick.
    static int DrawSpawnKey(const LumObjectDefinition& argDefinition) {
        std::vector<int> keys;
        std::istringstream words(argDefinition.onClearSpawnObjectsIDList);
        for (std::string word; words >> word;) {
            int key = 0;
            std::from_chars(word.data(), word.data() + word.size(), key);
            keys.push_back(key);
        }
        if (keys.empty()) {
            return -1;
        }
        Random pick(Seeds::Next());
        return keys[std::size_t(pick.Next(int(keys.size())))];
    }

    /// One of the gems, in the level's order, that stand still where a swap is allowed, picked by a generator of the
    /// next seed.
    LumObjectPtr ReplaceableGem() const {
        std::vector<LumObjectPtr> gems;
        for (const LumObjectPtr& object : level.levelObjects()) {
            if (object->definition()->category == LumObjectCategory::Gem && !object->isFalling() &&
                !PreventsSwapping(object->position())) {
                gems.push_back(object);
            }
        }
        if (gems.empty()) {
            return nullptr;
        }
        Random pick(Seeds::Next());
        return gems[std::size_t(pick.Next(int(gems.size())))];
    }

    bool PreventsSwapping(Vector2Int argCell) const {
        return !Playable(argCell) || std::ranges::any_of(PiecesAt(argCell), [](const LumObjectBase* argPiece) {
            const LumObjectDefinition& definition = *argPiece->definition();
            const bool isInPlay = definition.layer == LumLevelLayer::Base ||
                                  definition.layer == LumLevelLayer::Overlay ||
                                  definition.layer == LumLevelLayer::Cover;
            return definition.locked || (isInPlay && !definition.swap);
        });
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
            if (const LumObjectPtr fresh = Gem(color)) {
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
        record.spawnedInStep = record.spawnedInStep || SpawnedInStep(argObject);
        record.path.push_back({round, argCell});
        return record;
    }

    LumEngineCascadeInfo& step;
    LumLevelState& level;
    /// For each cell by rows, the pieces that cover it.
    std::vector<std::vector<LumObjectBase*>> cells;
    Result result;
    int round = 0;
    bool hasMoved = false;
};

}  // namespace Lumara::ReferenceFall
