#pragma once

#include "platform/Controls.h"
#include "text/AnsiString.h"

class GridWidget;

// A table of texts. Row 0 is the one fixed heading row; rows 1 and up hold
// data; there is no fixed column. The operator cannot edit cells, only move
// the current cell, by mouse or keyboard: each such move (and a click on the
// cell that is already current) raises OnSelectCell with the new column and
// row first, and a handler that clears CanSelect keeps the old cell. Changes
// made by code (cells, row and column counts) raise nothing. The current
// cell starts at column 0, row 1.
class TStringGrid : public TControl {
public:
    TStringGrid(TControlHost* owner, const TBounds& bounds, int tabOrder);

    // Both counts include the heading row; at least 1 row and 1 column.
    Property<int> ColCount;
    Property<int> RowCount;
    Property<int> DefaultColWidth;
    Property<int> DefaultRowHeight;
    // Column and row of the current cell; -1 when there is none.
    [[nodiscard]] int Col() const;
    [[nodiscard]] int Row() const;

    // Cell texts by column and row. Outside the grid: reads give the empty
    // text, writes are ignored.
    [[nodiscard]] AnsiString Cell(int col, int row) const;
    void SetCell(int col, int row, const AnsiString& text);

    // grid->Cells[col][row], to read or to assign.
    class CellRef {
    public:
        CellRef(TStringGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}
        operator AnsiString() const { return grid_->Cell(col_, row_); }
        CellRef& operator=(const AnsiString& text)
        {
            grid_->SetCell(col_, row_, text);
            return *this;
        }
        [[nodiscard]] bool IsEmpty() const { return grid_->Cell(col_, row_).IsEmpty(); }

    private:
        TStringGrid* grid_;
        int col_;
        int row_;
    };
    class Column {
    public:
        Column(TStringGrid* grid, int col) : grid_(grid), col_(col) {}
        CellRef operator[](int row) const { return CellRef(grid_, col_, row); }

    private:
        TStringGrid* grid_;
        int col_;
    };
    class CellTable {
    public:
        explicit CellTable(TStringGrid* grid) : grid_(grid) {}
        Column operator[](int col) const { return Column(grid_, col); }

    private:
        TStringGrid* grid_;
    };
    const CellTable Cells{this};

    TSelectCellEvent OnSelectCell;

private:
    friend class GridWidget;
    // The operator chose a cell; false when the handler refused it.
    bool selectCell(int col, int row);

    GridWidget* table_;
};
