#pragma once

#include <algorithm>
#include <optional>

// Where a grid of square cells stands on a client area, in client pixels:
// the first cell's top-left corner, the side of every cell, and how many
// cells go across and down. Whoever draws the cells, turns a point into a
// cell or frames one asks this, so they all agree. 64-bit: a grid read from
// a file may be far larger than any window.
struct TCellGeometry {
    long long Left = 0;
    long long Top = 0;
    int Side = 1;
    long long Across = 0;
    long long Down = 0;

    // The cells [First, End) of one direction.
    struct TRange {
        long long First = 0;
        long long End = 0;
    };
    struct TCell {
        long long Across = 0;
        long long Down = 0;
    };

    // The cells whose squares show, at least in part, on a client area of
    // width x height; those beyond it are not worth a rectangle each.
    [[nodiscard]] TRange VisibleAcross(long long width) const { return visible(Left, Across, width); }
    [[nodiscard]] TRange VisibleDown(long long height) const { return visible(Top, Down, height); }

    // The top-left corner of a cell's square.
    [[nodiscard]] long long CellLeft(long long across) const { return Left + across * Side; }
    [[nodiscard]] long long CellTop(long long down) const { return Top + down * Side; }

    // The cell under a point strictly inside the grid: the grid's outer
    // left and top border lines belong to no cell.
    [[nodiscard]] std::optional<TCell> CellAt(long long x, long long y) const
    {
        if (x <= Left || y <= Top || x >= CellLeft(Across) || y >= CellTop(Down))
            return std::nullopt;
        return TCell{(x - Left) / Side, (y - Top) / Side};
    }

private:
    [[nodiscard]] TRange visible(long long start, long long count, long long room) const
    {
        const long long first = std::clamp<long long>(-start / Side, 0, count);
        return {first, std::clamp<long long>((room - start + Side - 1) / Side, first, count)};
    }
};
