#pragma once
// The result array: for every point of the current calculation, a snapshot of the values
// the result table shows, as the state held them (internal units, no rounding). Row r,
// point k; rows 1..103 are written, row 0 and rows 104..110 stay empty, as does point 0.
// A loop stores its points one after the other, so earlier points survive later ones.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace verko::screw {

struct ScrewState;

// One cell: empty, a number in the internal unit of its row, or a text (model rows).
using ResultArrayCell = std::variant<std::monostate, double, std::string>;

class ResultArray {
  public:
    static constexpr int kLastRow = 110;
    static constexpr int kLastStoredRow = 103;

    // Number of the last point held (0 when empty).
    int LastPoint() const { return columns_.empty() ? 0 : static_cast<int>(columns_.size()) - 1; }
    bool Empty() const { return columns_.empty(); }

    // Columns 0..n afterwards; the columns kept keep their cells, new ones are empty.
    void Resize(int lastPoint);
    // Drops every column.
    void Erase() { columns_.clear(); }

    // The cell of (row, point); an empty cell outside the held rows and points.
    const ResultArrayCell& At(int row, int point) const;
    ResultArrayCell& Cell(int row, int point);
    // The number of a cell; 0 for an empty cell or a text.
    double Value(int row, int point) const;
    // The text of a cell; empty for an empty cell or a number.
    std::string Text(int row, int point) const;

  private:
    using Column = std::array<ResultArrayCell, kLastRow + 1>;
    std::vector<Column> columns_;
};

// Enlarges gResultArray to points 0..n (earlier points kept) and writes rows 1..103 of
// point n from the state. n is at least 1; a smaller n stores nothing. Rows that hold a
// ratio or product are computed now; row 52 converts the capacity to kW through the
// program's UnitConv object (its failure reaches the caller as an AutomationFault).
void StoreResultColumn(ScrewState& s, std::int16_t n);

}  // namespace verko::screw
