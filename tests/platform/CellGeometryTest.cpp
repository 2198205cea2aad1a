// The one geometry of a grid of square cells: which cells show on a client
// area and which cell a point falls in.
#include "platform/CellGeometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(CellGeometryTest, OnlyTheCellsThatShowAtLeastInPartAreVisible)
{
    // The expected range is half-open: first is the first visible cell and end is one past the
    // last, so equal values mean that nothing shows.
    struct Case {
        const char* name;
        long long start;
        long long count;
        long long room;
        long long first;
        long long end;
    };
    // 30-pixel cells.
    for (const Case& c : {
             // A cell shows if at least one of its pixels lies in 0..room-1. From -45, cell 0
             // covers -45..-16 and cell 1 covers -15..14, so the range starts at 1. The last row
             // skips 3,000,000,000 / 30 = 100,000,000 cells and needs arithmetic wider than 32
             // bits.
             Case{"all inside", 10, 3, 300, 0, 3},
             Case{"the last one ends at the edge", 0, 5, 60, 0, 2},
             Case{"one pixel of the third shows", 0, 5, 61, 0, 3},
             Case{"a cell starting at the edge does not show", 30, 5, 90, 0, 2},
             Case{"the first cells left of the area", -45, 5, 300, 1, 5},
             Case{"a cell ending at the area's start", -60, 5, 300, 2, 5},
             Case{"all left of the area", -300, 5, 300, 5, 5},
             Case{"all beyond the area", 400, 5, 300, 0, 0},
             Case{"millions of cells", -3'000'000'000LL, 4'000'000'000LL, 100, 100'000'000, 100'000'004},
         }) {
        SCOPED_TRACE(c.name);
        // Each case runs on both axes, with the other axis reduced to a single cell at 0.
        const TCellGeometry across{c.start, 0, 30, c.count, 1};
        EXPECT_EQ(across.VisibleAcross(c.room).First, c.first);
        EXPECT_EQ(across.VisibleAcross(c.room).End, c.end);
        const TCellGeometry down{0, c.start, 30, 1, c.count};
        EXPECT_EQ(down.VisibleDown(c.room).First, c.first);
        EXPECT_EQ(down.VisibleDown(c.room).End, c.end);
    }
}

TEST(CellGeometryTest, APointStrictlyInsideTheGridFallsInOneCell)
{
    const TCellGeometry grid{108, 120, 30, 3, 4}; // x 108..197, y 120..239
    struct Case {
        const char* name;
        long long x;
        long long y;
        // An empty value means that the point falls in no cell; down is then not compared.
        std::optional<long long> across;
        long long down;
    };
    // For the last cell, (197 - 108) / 30 = 2 and (239 - 120) / 30 = 3. Pixel 108 is the outer
    // border and belongs to no cell, while the inner border at 138 counts as column 1.
    for (const Case& c : {
             Case{"first cell", 109, 121, 0, 0},
             Case{"the outer left border line", 108, 130, std::nullopt, 0},
             Case{"the outer top border line", 130, 120, std::nullopt, 0},
             Case{"the inner border starts the next cell", 138, 150, 1, 1},
             Case{"last pixel of the last cell", 197, 239, 2, 3},
             Case{"right of the grid", 198, 130, std::nullopt, 0},
             Case{"below the grid", 130, 240, std::nullopt, 0},
         }) {
        SCOPED_TRACE(c.name);
        const auto cell = grid.CellAt(c.x, c.y);
        // Fatal on a mismatch, because the block below dereferences both values.
        ASSERT_EQ(cell.has_value(), c.across.has_value());
        if (cell) {
            EXPECT_EQ(cell->Across, *c.across);
            EXPECT_EQ(cell->Down, c.down);
            EXPECT_EQ(grid.CellLeft(cell->Across), 108 + 30 * *c.across);
        }
    }
}

} // namespace
