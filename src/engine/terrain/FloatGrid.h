/*
 * Holds a block of floats in one vector, with asserted element access and a raw row pointer for
 * bulk work. The members are public, so code that changes one must keep values.size() equal to
 * rows * cols.
 */
#pragma once
// A rectangular grid of floats stored row by row, addressed [row, column].

#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

struct FloatGrid {
    int rows = 0;
    int cols = 0;
    std::vector<float> values;  // rows * cols, row-major

    FloatGrid() = default;
    FloatGrid(int rowCount, int colCount, float fill = 0.0f)
        : rows(rowCount), cols(colCount), values(static_cast<size_t>(rowCount) * colCount, fill) {}

    float& At(int row, int col) {
        assert(row >= 0 && row < rows && col >= 0 && col < cols);
        // Widened before multiplying, so a large grid does not overflow int. In a 3 x 4 grid, (2,
        // 1) is element 2 * 4 + 1 = 9.
        return values[static_cast<size_t>(row) * cols + col];
    }
    float At(int row, int col) const {
        assert(row >= 0 && row < rows && col >= 0 && col < cols);
        return values[static_cast<size_t>(row) * cols + col];
    }
    // Has no range check, unlike At.
    float* Row(int row) { return values.data() + static_cast<size_t>(row) * cols; }
    bool operator==(const FloatGrid&) const = default;
};

}  // namespace engine
