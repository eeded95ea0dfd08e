#pragma once

#include <array>
#include <memory>

#include "core/Prelude.h"
#include "platform/render/MeshRenderer.h"

namespace KRTUtil {

/// Bottom left, top left, bottom right, top right.
inline const std::array<Vector3, 4> QUAD_VERTICES{
    {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}};
inline constexpr std::array<int, 6> QUAD_TRIANGLES{0, 1, 2, 3, 2, 1};
inline const std::array<Vector3, 4> QUAD_NORMALS{{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}};
inline constexpr Rect DEFAULT_UV_RECT{0, 0, 1, 1};

std::shared_ptr<Mesh> CreateSimpleQuadMesh(float argWidth = 1, float argHeight = 1,
                                           const Rect& argCoordinates = DEFAULT_UV_RECT);
/// Refills a mesh as such a quad.
void CreateSimpleQuadMesh(Mesh& argMesh, float argWidth, float argHeight, const Rect& argCoordinates);
/// Centres the quad on the offset.
void SetQuadMeshSize(Mesh& argMesh, float argWidth, float argHeight, float argOffsetX, float argOffsetY);
void SetQuadMeshUVs(Mesh& argMesh, const Rect& argCoordinates);
void SetVertexColor(Mesh& argMesh, const Color& argColor);

}  // namespace KRTUtil
