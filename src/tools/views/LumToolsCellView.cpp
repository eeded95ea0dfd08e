/*
 * Shows one grid cell of a level tool and passes pointer events on to the callbacks given in
 * `Init`. The pictures are switched together by `SetAllImagesEnabled`, but the colour pictures
 * follow their own rule: `UpdateColorSelectedImages` decides which of them are on, and the general
 * switch can only keep or hide those. The popup in the same place just exposes its two references.
 */
#include "tools/views/LumToolsCellView.h"

#include "engine/objects/LumObjectBase.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/text/InputField.h"
#include "platform/text/Text.h"

namespace Lumara {

REGISTER_COMPONENT(LumToolsCellView);
REGISTER_COMPONENT(LumToolsTextPopup);

void LumToolsCellView::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("image_1x1", image_1x1);
    argField("image_1x2", image_1x2);
    argField("image_2x1", image_2x1);
    argField("image_2x2", image_2x2);
    argField("image_3x3", image_3x3);
    argField("smallCenterImage", smallCenterImage);
    argField("objectNameLabel", objectNameLabel);
    argField("text_1x1", text_1x1);
    argField("cornerText", cornerText);
    argField("touchContainerButton", touchContainerButton);
    // The one reference marked Optional here; the others are listed without that mark.
    argField("inputField", inputField, Optional);
    argField("colorSelectedImages", colorSelectedImages);
}

// Until this runs the cell has the layer Invalid. Calling it again replaces both callbacks along
// with the position and layer.
void LumToolsCellView::Init(Vector2Int argCell, LumLevelLayer argLayer, PointerCallback argOnEnter,
                            PointerCallback argOnExit) {
    _gridPosition = argCell;
    _layer = argLayer;
    onPointerEnterCallback = std::move(argOnEnter);
    onPointerExitCallback = std::move(argOnExit);
}

void LumToolsCellView::OnPointerEnter(const PointerEvent&) {
    // The call runs on a local copy, so a handler may call `Init` or replace the member while it
    // is running.
    if (const auto callback = onPointerEnterCallback) {
        callback(*this);
    }
}

void LumToolsCellView::OnPointerExit(const PointerEvent&) {
    if (const auto callback = onPointerExitCallback) {
        callback(*this);
    }
}

void LumToolsCellView::SetAllImagesEnabled(bool argEnabled) {
    for (const auto& image : {image_1x1, image_1x2, image_2x1, image_2x2, image_3x3, smallCenterImage}) {
        image->sceneObject().SetActive(argEnabled);
    }
    for (const auto& image : colorSelectedImages) {
        // Once hidden by a call with false, a colour picture stays hidden through a later call
        // with true, until `UpdateColorSelectedImages` shows it again.
        image->sceneObject().SetActive(argEnabled && image->sceneObject().activeInHierarchy());
    }
}

void LumToolsCellView::SetAllTextEnabled(bool argEnabled) {
    text_1x1->sceneObject().SetActive(argEnabled);
}

void LumToolsCellView::UpdateColorSelectedImages(const LumObjectObstacle& argObstacle) {
    const auto& colors = argObstacle.colorConstraints();
    const auto* library = LumObjectDefinitionLibrary::Instance();
    // Picture i stands for colour i. With 4 pictures and 2 colours, pictures 0 and 1 are shown and
    // 2 and 3 hidden; colours beyond the number of pictures are not displayed.
    for (size_t i = 0; i < colorSelectedImages.size(); ++i) {
        const auto& image = colorSelectedImages[i];
        const bool isShown = i < colors.size();
        image->sceneObject().SetActive(isShown);
        // Without a library a shown picture keeps the sprite it had.
        if (!isShown || !library) {
            continue;
        }
        // The sprite is found in steps: colour index, gem definition, its key, object data, sprite
        // name. If the gem or its data is missing, the sprite is cleared, so none is left over
        // from an earlier obstacle.
        const auto* gem = library->FindGemDefinitionForColorIndex(colors[i]);
        const auto* data = gem ? library->GetObjectDataForKey(gem->uniqueKey) : nullptr;
        image->setSprite(data ? Sprite::Find(data->GetSpriteForTools()) : nullptr);
    }
}

void LumToolsTextPopup::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("text", text);
    argField("okButton", okButton);
}

}  // namespace Lumara
