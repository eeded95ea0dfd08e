/*
 * Gives board code a fixed array addressed by cell, and a way to loop over the cells of a
 * rectangle without building a list. The grid stores its values row by row and is sized by the
 * largest level, whatever board is in use. The range holds only two corners and an order, and its
 * iterator works out each next cell from the present one until it reaches the cell that end()
 * names.
 */
#pragma once

#include <array>

#include "core/Prelude.h"
#include "engine/LumEngineConstants.h"

namespace Lumara {

/// One value for every cell of the largest board. The caller checks bounds.
template <class Value>
class LumCellGrid {
public:
    static constexpr int WIDTH = LumEngineConstants::DEFAULT_LEVEL_WIDTH;
    static constexpr int HEIGHT = LumEngineConstants::DEFAULT_LEVEL_HEIGHT;

    static constexpr bool HasRoomFor(Vector2Int argCell) {
        return argCell.x >= 0 && argCell.x < WIDTH && argCell.y >= 0 && argCell.y < HEIGHT;
    }

    // Cell {2, 1} lies at WIDTH + 2. An x of WIDTH lands on the first cell of the next row, so a
    // wrong column can go unnoticed.
    Value& operator[](Vector2Int argCell) { return values[argCell.y * WIDTH + argCell.x]; }
    const Value& operator[](Vector2Int argCell) const { return values[argCell.y * WIDTH + argCell.x]; }
    void Fill(const Value& argValue) { values.fill(argValue); }
    bool operator==(const LumCellGrid&) const = default;

private:
    std::array<Value, WIDTH * HEIGHT> values{};
};

/// The cells of a rectangle, as a range that allocates nothing.
class LumCellRange {
public:
    enum class Order { ByRows, ByColumns };

    class Iterator {
    public:
        using value_type = Vector2Int;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        // The bounds are copied, so an iterator stays usable after its range is gone.
        Iterator(Vector2Int argCell, const LumCellRange& argRange)
            : cell(argCell), first(argRange.first), limit(argRange.limit), order(argRange.order) {}

        Vector2Int operator*() const { return cell; }
        // From {1, 2} with width 2 and height 2, by rows: {1, 2}, {2, 2}, {1, 3}, {2, 3}, then {1,
        // 4}, which is end().
        Iterator& operator++() {
            if (order == Order::ByRows) {
                cell = cell.x + 1 < limit.x ? Vector2Int{cell.x + 1, cell.y} : Vector2Int{first.x, cell.y + 1};
            } else {
                cell = cell.y + 1 < limit.y ? Vector2Int{cell.x, cell.y + 1} : Vector2Int{cell.x + 1, first.y};
            }
            return *this;
        }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        // Compares the cell alone, so compare only iterators of the same range.
        bool operator==(const Iterator& argOther) const { return cell == argOther.cell; }

    private:
        Vector2Int cell{0, 0};
        Vector2Int first{0, 0};
        Vector2Int limit{0, 0};
        Order order = Order::ByRows;
    };

    LumCellRange(Vector2Int argFirst, int argWidth, int argHeight, Order argOrder)
        : first(argFirst), limit(argFirst.x + argWidth, argFirst.y + argHeight), order(argOrder) {}

    // Without this test, a range of width 0 and height 2 would still yield two cells before it met
    // end().
    Iterator begin() const { return first.x < limit.x && first.y < limit.y ? Iterator(first, *this) : end(); }
    Iterator end() const {
        return {order == Order::ByRows ? Vector2Int{first.x, limit.y} : Vector2Int{limit.x, first.y}, *this};
    }
    bool contains(Vector2Int argCell) const {
        return argCell.x >= first.x && argCell.x < limit.x && argCell.y >= first.y && argCell.y < limit.y;
    }

private:
    Vector2Int first;
    // Exclusive: one past the last column and the last row.
    Vector2Int limit;
    Order order;
};

}  // namespace Lumara
