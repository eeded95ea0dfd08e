/*
 * Keeps a shared list of the enabled colliders, which they join and leave as they are switched on
 * and off, and tests world points against their shapes.
 */
#include "platform/canvas/Collider2D.h"

#include "platform/base/Statics.h"
#include "platform/canvas/RectUtility.h"

namespace platform {
namespace {

Static<std::vector<Collider2D*>> enabledColliders;

}  // namespace

REGISTER_COMPONENT(BoxCollider2D);
REGISTER_COMPONENT(CircleCollider2D);

std::span<Collider2D* const> Collider2D::all() {
    return *enabledColliders;
}

void Collider2D::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("offset", offset);
    field("sortingOrder", sortingOrder);
}

void Collider2D::OnEnable() {
    enabledColliders->push_back(this);
}

void Collider2D::OnDisable() {
    std::erase(*enabledColliders, this);
}

Rect Collider2D::bounds() const {
    return RectUtility::Transformed(Rect::FromCenter(offset, localSize()), transform().localToWorld());
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // The upright bounds reject most far points cheaply. The exact test then runs in local space,
    // relative to the offset, so rotation and scale need no handling in the shapes: a box turned
    // by 45 degrees has bounds whose corners fail here.
    return bounds().Contains(worldPoint) &&
           Contains(Vector2(transform().InverseTransformPoint({worldPoint, 0})) - offset);
}

void BoxCollider2D::Fields(FieldVisitor& field) {
    Collider2D::Fields(field);
    field("size", size);
}

void CircleCollider2D::Fields(FieldVisitor& field) {
    Collider2D::Fields(field);
    field("radius", radius);
}

}  // namespace platform
