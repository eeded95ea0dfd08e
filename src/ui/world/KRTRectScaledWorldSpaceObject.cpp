/*
 * Sets the object's local scale to its rectangle's size over `referenceSize`, on enabling and when
 * the rectangle changes.
 */
#include "ui/world/KRTRectScaledWorldSpaceObject.h"

REGISTER_COMPONENT(KRTRectScaledWorldSpaceObject);

void KRTRectScaledWorldSpaceObject::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("referenceSize", referenceSize);
    argField("forceUniformScale", forceUniformScale);
}

void KRTRectScaledWorldSpaceObject::OnRectChanged() {
    const Vector2 size = rectTransform().rect().size();
    // An object of the world has no rectangle.
    if (size == Vector2(0)) {
        return;
    }
    // A rectangle of 200 by 50 over 100 by 100 gives (2, 0.5), or (0.5, 0.5) if uniform, which
    // still fits inside.
    Vector2 scale = size / referenceSize;
    if (forceUniformScale) {
        scale = Vector2(std::min(scale.x, scale.y));
    }
    const Vector3 current = transform().localScale();
    if (!Approximately(current.x, scale.x) || !Approximately(current.y, scale.y)) {
        transform().setLocalScale({scale, 1});
    }
}
