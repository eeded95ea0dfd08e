#pragma once

#include <vector>

#include "core/Prelude.h"
#include "platform/canvas/Selectable.h"
#include "platform/scene/DataAsset.h"

namespace Lumara {

class LumSagaMapDecorationDefinitions;

/// The look of the map's nodes and scenery (`tuning/saga_map`).
class LumSagaMapDefinitions : public DataAsset {
public:
    /// The saga map's.
    static const LumSagaMapDefinitions& instance();

    void Fields(FieldVisitor& argField) override;

    /// Levels come in groups of `levelGroupSize`, which take turns.
    int GetLevelGroupIndex(int argLevelIndex, int argGroupCount) const;
    Color GetSagaMapNodeColorTintForLevelIndex(int argLevelIndex) const;

    float currentLevelNodeScale = 1.15f;
    ColorBlock buttonInteractionShades;
    ColorBlock textInteractionShades;
    Color challengeLevelBottomSpriteColor{1, 0.75f, 0, 1};
    std::vector<Color> levelGroupColors;
    /// The levels below it belong to the first group.
    int levelGroupFirstLoopOffset = 0;
    int levelGroupSize = 10;
    int decorationGenerationSeed = -1;
    std::shared_ptr<LumSagaMapDecorationDefinitions> decorationDefinitions;
};

}  // namespace Lumara
