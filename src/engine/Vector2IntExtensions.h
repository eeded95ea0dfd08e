#pragma once

#include <array>
#include <cstdlib>

#include "core/Prelude.h"

// Cells of the board: x is the column, y the row. Row 0 is the top, so pieces fall towards larger y. Nothing here
// checks bounds.

namespace Lumara {

inline Vector2Int GetTop(Vector2Int argCell) {
    return {argCell.x, argCell.y - 1};
}
inline Vector2Int GetBottom(Vector2Int argCell) {
    return {argCell.x, argCell.y + 1};
}
inline Vector2Int GetLeft(Vector2Int argCell) {
    return {argCell.x - 1, argCell.y};
}
inline Vector2Int GetRight(Vector2Int argCell) {
    return {argCell.x + 1, argCell.y};
}
inline Vector2Int GetTopLeft(Vector2Int argCell) {
    return {argCell.x - 1, argCell.y - 1};
}
inline Vector2Int GetTopRight(Vector2Int argCell) {
    return {argCell.x + 1, argCell.y - 1};
}
inline Vector2Int GetBotLeft(Vector2Int argCell) {
    return {argCell.x - 1, argCell.y + 1};
}
inline Vector2Int GetBotRight(Vector2Int argCell) {
    return {argCell.x + 1, argCell.y + 1};
}

inline Vector2Int SetX(Vector2Int argCell, int argX) {
    return {argX, argCell.y};
}
inline Vector2Int SetY(Vector2Int argCell, int argY) {
    return {argCell.x, argY};
}
inline Vector2Int FlipX(Vector2Int argCell) {
    return {-argCell.x, argCell.y};
}
inline Vector2Int FlipY(Vector2Int argCell) {
    return {argCell.x, -argCell.y};
}

/// The number of orthogonal steps from one cell to the other.
inline int GetStepsBetween(Vector2Int argA, Vector2Int argB) {
    return std::abs(argA.x - argB.x) + std::abs(argA.y - argB.y);
}

inline bool IsOrthogonalNeighborOf(Vector2Int argCell, Vector2Int argOther) {
    return GetStepsBetween(argCell, argOther) == 1;
}

/// Two steps apart, which includes two steps in a straight line.
inline bool IsDiagonalNeighborOf(Vector2Int argCell, Vector2Int argOther) {
    return GetStepsBetween(argCell, argOther) == 2;
}

inline bool IsNeighborOf(Vector2Int argCell, Vector2Int argOther) {
    return IsOrthogonalNeighborOf(argCell, argOther) || IsDiagonalNeighborOf(argCell, argOther);
}

/// Damage visits neighbours in this order.
inline std::array<Vector2Int, 4> GetOrthogonalNeighborsOf(Vector2Int argCell) {
    return {GetTop(argCell), GetBottom(argCell), GetLeft(argCell), GetRight(argCell)};
}

inline std::array<Vector2Int, 8> GetNeighborsOf(Vector2Int argCell) {
    return {GetTop(argCell),     GetBottom(argCell),   GetLeft(argCell),    GetRight(argCell),
            GetTopLeft(argCell), GetTopRight(argCell), GetBotLeft(argCell), GetBotRight(argCell)};
}

}  // namespace Lumara
