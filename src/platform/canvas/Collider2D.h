#pragma once

#include <span>

#include "platform/scene/Component.h"

namespace platform {

/// An area in the world that takes pointer events, through any camera that sees its layer. It follows its transform
/// at once. Where colliders overlap, the higher `sortingOrder` wins, then the nearer one, then the smaller.
class Collider2D : public Component {
public:
    /// Those that are active and enabled.
    static std::span<Collider2D* const> all();

    void Fields(FieldVisitor& field) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The upright world rectangle around it.
    Rect bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;

    Vector2 offset{0};
    int sortingOrder = 0;

protected:
    virtual Vector2 localSize() const = 0;
    virtual bool Contains(Vector2 fromCenter) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    void Fields(FieldVisitor& field) override;

    Vector2 size{1};

protected:
    Vector2 localSize() const override { return size; }
    bool Contains(Vector2 fromCenter) const override { return Rect::FromCenter({}, size).Contains(fromCenter); }
};

class CircleCollider2D : public Collider2D {
public:
    void Fields(FieldVisitor& field) override;

    float radius = 0.5f;

protected:
    Vector2 localSize() const override { return Vector2(2 * radius); }
    bool Contains(Vector2 fromCenter) const override { return glm::length(fromCenter) <= radius; }
};

}  // namespace platform
