#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Prelude.h"
#include "core/collections/KRT2DArray.h"
#include "engine/LumEngineConstants.h"
#include "platform/scene/DataAsset.h"

namespace Lumara::Tools::LevelGenerator {

/// The objects that the level generator may put on each value of a grid pattern. An entry lists tokens separated by
/// spaces; a token is an object's key, or a key, "#" and one colour digit.
class LevelGeneratorGridPaletteData {
public:
    static constexpr int DEFAULT_PALETTE_SIZE = 16;

    /// An entry's tokens; none for an index outside the palette or an empty entry.
    std::vector<std::string> GetUniqueKeysString(int argIndex) const;
    static std::vector<std::string> GetUniqueKeysString(const std::string& argEntry);
    /// The key, 0 if it is no number, and the colour, -1 without one. The parts between the "#"s count, so "#3" is the
    /// key 3 without a colour.
    static std::pair<int, int> GetUniqueKeyAndColorIndex(const std::string& argToken);
    LevelGeneratorGridPaletteData Clone() const { return *this; }
    /// Never shrinks.
    void EnsureCapacity(int argCapacity);

    void Fields(FieldVisitor& argField);

    std::vector<std::string> paletteData = std::vector<std::string>(DEFAULT_PALETTE_SIZE);
};

class LevelGeneratorGridPalette : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    LevelGeneratorGridPaletteData data;
};

/// A grid pattern's values, one a cell of the default board.
class LevelGeneratorGridValues : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;
    void ClearValues() { gridValues.FillArrayWithValue(0); }

    KRT2DIntArray gridValues{LumEngineConstants::DEFAULT_LEVEL_WIDTH, LumEngineConstants::DEFAULT_LEVEL_HEIGHT};
};

/// The phases that the generator goes through, as text.
class LevelGeneratorPhaseListObject : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    std::string phaseListData;
    bool stackUnbalancedByDesign = false;
    std::string comment;
};

}  // namespace Lumara::Tools::LevelGenerator
