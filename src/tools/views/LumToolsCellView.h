#pragma once

#include <vector>

#include "core/Prelude.h"
#include "engine/LumEngineTypes.h"
#include "platform/canvas/PointerEvent.h"

namespace platform {
class Button;
class Image;
class InputField;
class Text;
}  // namespace platform

namespace Lumara {

/// One cell of a level tool's grid: pictures of the objects in it at their sizes, a name, texts, a touch area and an
/// input field. It tells its owner when the pointer comes over it and leaves.
class LumToolsCellView : public Component, public HoverHandler {
public:
    using PointerCallback = Callback<void(LumToolsCellView&)>;

    void Fields(FieldVisitor& argField) override;

    void Init(Vector2Int argCell, LumLevelLayer argLayer, PointerCallback argOnEnter, PointerCallback argOnExit);
    void OnPointerEnter(const PointerEvent& argEvent) override;
    void OnPointerExit(const PointerEvent& argEvent) override;

    /// Enabling shows none of the colour pictures that was hidden.
    void SetAllImagesEnabled(bool argEnabled);
    /// Only the main text.
    void SetAllTextEnabled(bool argEnabled);
    /// One colour picture for each colour that the obstacle asks for; the rest are hidden.
    void UpdateColorSelectedImages(const LumObjectObstacle& argObstacle);

    Vector2Int gridPosition() const { return _gridPosition; }
    void setGridPosition(Vector2Int argCell) { _gridPosition = argCell; }
    LumLevelLayer layer() const { return _layer; }
    void setLayer(LumLevelLayer argLayer) { _layer = argLayer; }

    Ref<Image> image_1x1, image_1x2, image_2x1, image_2x2, image_3x3, smallCenterImage;
    Ref<Text> objectNameLabel, text_1x1, cornerText;
    Ref<Button> touchContainerButton;
    Ref<InputField> inputField;
    PointerCallback onPointerEnterCallback;
    PointerCallback onPointerExitCallback;
    std::vector<Ref<Image>> colorSelectedImages;

private:
    Vector2Int _gridPosition{0};
    LumLevelLayer _layer = LumLevelLayer::Invalid;
};

/// A message of a level tool, with its OK button. The tool fills and closes it.
class LumToolsTextPopup : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Text> text;
    Ref<Button> okButton;
};

}  // namespace Lumara
