/*
 * Holds what the world screens have in common: their cameras, their background and the link to the
 * screen controller. Showing and hiding both go through ToggleScreenImmediately, which works on
 * the cameras from sceneCameras, while the orthographic size is set on the foreground camera too.
 * The class has pure virtual methods, so a concrete screen must derive from it.
 */
#include "screens/world/LumScreenBase.h"

#include "screens/LumScreenController.h"
#include "screens/world/LumScreenBackground.h"

namespace Lumara {

void LumScreenBase::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("screenCamera", _screenCamera);
    argField("foregroundCamera", _foregroundCamera);
    argField("background", _background);
}

// The background must be assigned, as it is dereferenced without a test; the foreground camera is
// left out on purpose of the split between what lies under and over the HUD.
std::vector<Ref<Camera>> LumScreenBase::sceneCameras() const {
    return {_screenCamera, _background->backgroundCamera()};
}

const LumScreenLayoutValues* LumScreenBase::layoutValues() const {
    return screenController ? screenController->layoutValues() : nullptr;
}

void LumScreenBase::ToggleScreenImmediately(bool argIsShown) {
    for (const Ref<Camera>& camera : sceneCameras()) {
        // Switches the camera's whole scene object, not just the camera component.
        camera->sceneObject().SetActive(argIsShown);
    }
}

void LumScreenBase::SetCameraOrthographicSize(float argSize) {
    // The three sizes must stay equal, or the layers would no longer line up at the same scale.
    for (const Ref<Camera>& camera : {_screenCamera, _foregroundCamera, _background->backgroundCamera()}) {
        camera->orthographicSize = argSize;
    }
}

}  // namespace Lumara
