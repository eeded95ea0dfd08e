#pragma once

#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

/// Triangles given by code or authored in place. `uv` and `colors` are empty or have an entry for each vertex.
struct Mesh {
    void Fields(FieldVisitor& field);
    int vertexCount() const { return static_cast<int>(vertices.size()); }

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    /// Three indexes into `vertices` each.
    std::vector<int> triangles;
    /// Nothing is lit, so these do not change the picture.
    std::vector<Vector3> normals;
};

template <>
struct FieldTraits<std::shared_ptr<Mesh>> {
    static void Load(const DataNode& node, std::shared_ptr<Mesh>& value, const LoadContext& context);
};

/// Holds the mesh that its object's `MeshRenderer` draws.
class MeshFilter : public Component {
public:
    void Fields(FieldVisitor& field) override;

    std::shared_ptr<Mesh> mesh;
};

/// Draws its object's mesh once with each of its materials: `material`, then `overlayMaterials`.
class MeshRenderer : public Renderer {
public:
    void Fields(FieldVisitor& field) override;
    void Draw(DrawList& list, const Camera& camera) override;
    Rect localRect() const override;

    int materialCount() const { return 1 + static_cast<int>(overlayMaterials.size()); }
    std::shared_ptr<Material>& SharedMaterialAt(int index);
    /// As `material()`, for any of them.
    const std::shared_ptr<Material>& MaterialAt(int index) { return MakeOwn(SharedMaterialAt(index)); }

    std::vector<std::shared_ptr<Material>> overlayMaterials;

private:
    const Geometry& BuildGeometry() const;
};

}  // namespace platform
