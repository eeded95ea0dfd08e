/*
 * Holds a grid in one flat vector and loads it from authored data. Cell access goes through
 * IndexOf, which checks both coordinates. The constructor and SetData keep the number of cells
 * equal to width times height, and the loader relies on both to replace a grid.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/scene/Fields.h"

/// A grid of values, stored row after row.
template <class T>
class KRT2DArray {
public:
    KRT2DArray() = default;
    KRT2DArray(int argArrayWidth, int argArrayHeight) : _width(argArrayWidth), _height(argArrayHeight) {
        // Checked before the resize, because a negative size would become a huge one as size_t.
        // Zero is allowed and gives an empty grid.
        if (_width < 0 || _height < 0) {
            throw std::invalid_argument("A grid cannot have a negative size");
        }
        data.resize(size_t(_width) * size_t(_height));
    }

    int width() const { return _width; }
    int height() const { return _height; }
    bool Contains(int argX, int argY) const { return argX >= 0 && argX < _width && argY >= 0 && argY < _height; }

    /// Throws std::out_of_range outside the grid.
    decltype(auto) operator()(int argX, int argY) { return data[IndexOf(argX, argY)]; }
    // decltype(auto) is needed for bool grids, where the vector returns a proxy or a plain value
    // instead of a reference.
    decltype(auto) operator()(int argX, int argY) const { return data[IndexOf(argX, argY)]; }

    T SafeGetOrDefault(int argX, int argY, T argDefaultValue = T{}) const {
        return Contains(argX, argY) ? T((*this)(argX, argY)) : argDefaultValue;
    }

    void FillArrayWithValue(const T& argValue) { std::fill(data.begin(), data.end(), argValue); }
    int GetValueCount(const T& argValue) const { return int(std::count(data.begin(), data.end(), argValue)); }
    const std::vector<T>& GetData() const { return data; }

    /// Ignores cells that are not as many as the grid has.
    void SetData(std::vector<T> argNewData) {
        if (argNewData.size() == data.size()) {
            data = std::move(argNewData);
        }
    }

    // The target takes on the source's size as well as its cells.
    static void CopyArrayData(KRT2DArray& argCopyTo, const KRT2DArray& argCopyFrom) { argCopyTo = argCopyFrom; }

    bool operator==(const KRT2DArray&) const = default;

private:
    size_t IndexOf(int argX, int argY) const {
        if (!Contains(argX, argY)) {
            throw std::out_of_range("The cell is outside the grid");
        }
        // In a grid 9 wide, cell (2, 1) is at 2 + 1 * 9 = 11.
        return size_t(argX) + size_t(argY) * size_t(_width);
    }

    int _width = 0;
    int _height = 0;
    std::vector<T> data;
};

using KRT2DBoolArray = KRT2DArray<bool>;
using KRT2DIntArray = KRT2DArray<int>;
using KRT2DFloatArray = KRT2DArray<float>;

/// Authored as `{_width: 9, _height: 11, data: [...]}`, the cells row after row.
template <class T>
struct platform::FieldTraits<KRT2DArray<T>> {
    static void Load(const DataNode& node, KRT2DArray<T>& value, const LoadContext& context) {
        struct Authored {
            int _width;
            int _height;
            std::vector<T> data;

            void Fields(FieldVisitor& argField) {
                argField("_width", _width);
                argField("_height", _height);
                argField("data", data);
            }
        } authored{value.width(), value.height(), value.GetData()};
        LoadField(node, authored, context);
        // The signs are tested separately because the product alone can mislead: -1 times -1 wraps
        // to 1 in size_t and would match a single cell.
        if (authored._width < 0 || authored._height < 0 ||
            authored.data.size() != size_t(authored._width) * size_t(authored._height)) {
            node.Fail("expected _width times _height cells in data");
        }
        // The new grid must have its size before SetData, which ignores a cell count that does not
        // match.
        value = KRT2DArray<T>(authored._width, authored._height);
        value.SetData(std::move(authored.data));
    }
};
