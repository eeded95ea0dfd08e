/*
 * Puts the gem sprites for a list of colour indexes on a fixed row of renderers, in order.
 */
#include "board/objects/LumObjectContainedColorsView.h"

#include "board/LumBoardSupport.h"

namespace Lumara {

REGISTER_COMPONENT(LumObjectContainedColorsView);

void LumObjectContainedColorsView::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("colorSpritesRenderers", colorSpritesRenderers);
}

void LumObjectContainedColorsView::SetColors(const std::vector<int>& argColorIndexes) {
    // The shorter list sets the end; renderers beyond it keep their sprites.
    for (size_t i = 0; i < std::min(colorSpritesRenderers.size(), argColorIndexes.size()); ++i) {
        colorSpritesRenderers[i]->sprite = GetGemSprite(argColorIndexes[i]);
    }
}

}  // namespace Lumara
