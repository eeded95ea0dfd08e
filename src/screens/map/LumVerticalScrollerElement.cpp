/*
 * Keeps the place and measurements of one strip piece and passes each move on to the derived
 * class.
 */
#include "screens/map/LumVerticalScrollerElement.h"

#include "platform/base/Format.h"
#include "platform/render/SpriteRenderer.h"

namespace Lumara {

void LumVerticalScrollerElement::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("amountOfItemsInElement", _amountOfItemsInElement, Required);
    argField("distanceToNextElement", _distanceToNextElement, Required);
    argField("heightFromCenterToTop", _heightFromCenterToTop, Required);
    argField("heightFromCenterToBot", _heightFromCenterToBot, Required);
}

void LumVerticalScrollerElement::DoFirstUpdate() {
    // Must run before UpdateCurrentIndex renames the object. "Road(Clone)" gives "Road"; a name
    // without the suffix is kept whole, since find then returns npos.
    _originalName = name().substr(0, name().find("(Clone)"));
}

void LumVerticalScrollerElement::UpdateCurrentIndex(int argIndex, bool argIsInfinite, int argNodeIndex) {
    _currentIndex = argIndex;
    sceneObject().setName(Format("Element {0} [{1}]", argIndex, _originalName));
    // Both indices are stored before the hook runs, because overrides read them through the
    // getters.
    _currentStartNodeIndex = argNodeIndex;
    OnCurrentIndexUpdated(argNodeIndex, argIsInfinite);
}

void LumVerticalScrollerElement::DecodePicturesAhead(int /*argIndex*/, int /*argNodeIndex*/) const {
    DecodeSpritesAhead(sceneObject());
}

}  // namespace Lumara
