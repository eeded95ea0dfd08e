/*
 * Turns a screen point, given as fractions plus pixels, into a world position at the depth of the
 * component's own transform, and puts `objectTransform` there. If no camera is found, nothing
 * moves until the next call.
 */
#include "ui/world/KRTAnchorWorldObjectToScreen.h"

#include "platform/host/Screen.h"

REGISTER_COMPONENT(KRTAnchorWorldObjectToScreen);

void KRTAnchorWorldObjectToScreen::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("cameraReference", cameraReference, Optional);
    argField("xPosition", xPosition);
    argField("yPosition", yPosition);
    argField("xOffset", xOffset);
    argField("yOffset", yOffset);
    argField("objectTransform", objectTransform, Optional);
}

void KRTAnchorWorldObjectToScreen::OnCreate() {
    if (!objectTransform) {
        objectTransform = transform();
    }
}

void KRTAnchorWorldObjectToScreen::PositionElement() {
    // Not at creation, when a main camera that came with the same scene is not enabled yet.
    if (!cameraReference) {
        cameraReference = Camera::main();
    }
    if (!cameraReference || !objectTransform) {
        return;
    }
    const float z = transform().position().z;
    // The third value is a distance from the camera: an object at z 5 and a camera at -10 give 15.
    // On a screen 1000 pixels wide, an `xPosition` of 0.5 and an `xOffset` of 20 give 520.
    const Vector3 world = cameraReference->ScreenToWorldPoint({xPosition * Screen::width() + xOffset,
                                                               yPosition * Screen::height() + yOffset,
                                                               z - cameraReference->transform().position().z});
    objectTransform->setPosition({world.x, world.y, z});
}
