/*
 * Builds and edits four-cornered quads. Positions, texture coordinates, normals and triangle
 * indices are separate lists that all rely on the corner order of QUAD_VERTICES, so that order
 * can't change in one place alone.
 */
#include "core/scene/KRTUtilMesh.h"

std::shared_ptr<Mesh> KRTUtil::CreateSimpleQuadMesh(float argWidth, float argHeight, const Rect& argCoordinates) {
    auto mesh = std::make_shared<Mesh>();
    CreateSimpleQuadMesh(*mesh, argWidth, argHeight, argCoordinates);
    return mesh;
}

void KRTUtil::CreateSimpleQuadMesh(Mesh& argMesh, float argWidth, float argHeight, const Rect& argCoordinates) {
    SetQuadMeshSize(argMesh, argWidth, argHeight, 0, 0);
    SetQuadMeshUVs(argMesh, argCoordinates);
    argMesh.triangles.assign(QUAD_TRIANGLES.begin(), QUAD_TRIANGLES.end());
    argMesh.normals.assign(QUAD_NORMALS.begin(), QUAD_NORMALS.end());
}

void KRTUtil::SetQuadMeshSize(Mesh& argMesh, float argWidth, float argHeight, float argOffsetX, float argOffsetY) {
    argMesh.vertices.clear();
    for (const Vector3& corner : QUAD_VERTICES) {
        // The corners lie half a unit from the centre, so width 2 with offset 1 spans x 0 to 2.
        argMesh.vertices.emplace_back(corner.x * argWidth + argOffsetX, corner.y * argHeight + argOffsetY, 0);
    }
}

void KRTUtil::SetQuadMeshUVs(Mesh& argMesh, const Rect& argCoordinates) {
    const Vector2 min = argCoordinates.min();
    const Vector2 max = argCoordinates.max();
    // Listed in the same corner order as the vertices; swapping the middle two would garble the
    // picture.
    argMesh.uv = {min, {min.x, max.y}, {max.x, min.y}, max};
}

void KRTUtil::SetVertexColor(Mesh& argMesh, const Color& argColor) {
    // Takes its count from the vertices, so they must be filled first.
    argMesh.colors.assign(argMesh.vertices.size(), argColor);
}
