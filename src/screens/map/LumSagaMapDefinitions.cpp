/*
 * Loads the map's look settings and works out which colour group a level belongs to.
 */
#include "screens/map/LumSagaMapDefinitions.h"

#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapDecorations.h"

namespace Lumara {

REGISTER_ASSET(LumSagaMapDefinitions);

const LumSagaMapDefinitions& LumSagaMapDefinitions::instance() {
    return LumSagaMap::instance()->sagaMapDefinitions();
}

void LumSagaMapDefinitions::Fields(FieldVisitor& argField) {
    argField("currentLevelNodeScale", currentLevelNodeScale);
    argField("buttonInteractionShades", buttonInteractionShades);
    argField("textInteractionShades", textInteractionShades);
    argField("challengeLevelBottomSpriteColor", challengeLevelBottomSpriteColor);
    argField("levelGroupColors", levelGroupColors, Required);
    argField("levelGroupFirstLoopOffset", levelGroupFirstLoopOffset);
    argField("levelGroupSize", levelGroupSize);
    argField("decorationGenerationSeed", decorationGenerationSeed);
    argField("decorationDefinitions", decorationDefinitions);
}

// With an offset of 20, a size of 10 and 3 groups, level 47 gives 27 / 10 = 2, and level 55 gives
// 35 / 10 = 3, which wraps to group 0. A negative offset counts as 0, and a level index of -1
// lands in group 0. Both levelGroupSize and argGroupCount must be above 0.
int LumSagaMapDefinitions::GetLevelGroupIndex(int argLevelIndex, int argGroupCount) const {
    return std::max(0, argLevelIndex - std::max(0, levelGroupFirstLoopOffset)) / levelGroupSize % argGroupCount;
}

Color LumSagaMapDefinitions::GetSagaMapNodeColorTintForLevelIndex(int argLevelIndex) const {
    return levelGroupColors[GetLevelGroupIndex(argLevelIndex, int(levelGroupColors.size()))];
}

}  // namespace Lumara
