/*
 * Turns a `MeshFilter`'s mesh into drawable geometry and submits it once for each material of the
 * `MeshRenderer` on the same object. Both `Draw` and `localRect` go through `BuildGeometry`, which
 * reads the mesh afresh at each call, so changes to its vertices need no notice.
 */
#include "platform/render/MeshRenderer.h"

namespace platform {

REGISTER_COMPONENT(MeshFilter);
REGISTER_COMPONENT(MeshRenderer);

// `normals` is not read here, so an authored mesh leaves it empty.
void Mesh::Fields(FieldVisitor& field) {
    field("vertices", vertices);
    field("uv", uv);
    field("colors", colors);
    field("triangles", triangles);
}

void FieldTraits<std::shared_ptr<Mesh>>::Load(const DataNode& node, std::shared_ptr<Mesh>& value,
                                              const LoadContext& context) {
    value = std::make_shared<Mesh>(LoadValue<Mesh>(node, context));
}

void MeshFilter::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("mesh", mesh);
}

void MeshRenderer::Fields(FieldVisitor& field) {
    Renderer::Fields(field);
    field("overlayMaterials", overlayMaterials);
}

// Index 1 is `overlayMaterials[0]`; an index out of range throws. The reference lets a caller
// replace the material in its slot.
std::shared_ptr<Material>& MeshRenderer::SharedMaterialAt(int index) {
    return index == 0 ? sharedMaterial : overlayMaterials.at(index - 1);
}

Rect MeshRenderer::localRect() const {
    return BuildGeometry().Extent();
}

const Geometry& MeshRenderer::BuildGeometry() const {
    Geometry& geometry = Scratch();
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    // Without a filter or a mesh nothing is added, and that is no error.
    if (!filter || !filter->mesh) {
        return geometry;
    }
    const Mesh& mesh = *filter->mesh;
    // Checked before anything is copied, since code can fill the mesh too: with 4 vertices, an
    // index of 4 or -1 throws.
    if (std::ranges::any_of(mesh.triangles, [&](int index) { return index < 0 || index >= mesh.vertexCount(); })) {
        throw std::out_of_range("The mesh of " + sceneObject().path() + " names a vertex that it lacks");
    }
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // A vertex beyond the end of `uv` gets the zero coordinate, and one beyond `colors` gets
        // white.
        geometry.vertices.push_back({mesh.vertices[i], i < mesh.uv.size() ? mesh.uv[i] : Vector2(),
                                     i < mesh.colors.size() ? Color32::From(mesh.colors[i]) : Color32::WHITE});
    }
    geometry.indices.assign(mesh.triangles.begin(), mesh.triangles.end());
    return geometry;
}

void MeshRenderer::Draw(DrawList& list, const Camera&) {
    const Geometry& geometry = BuildGeometry();
    for (int i = 0; i < materialCount(); ++i) {
        const Material* material = SharedMaterialAt(i).get();
        list.Add(geometry, transform().localToWorld(),
                 {material ? material->mainTexture.get() : nullptr, material, Color::WHITE, maskInteraction});
    }
}

}  // namespace platform
