#pragma once

#include "platform/CellGeometry.h"
#include "platform/Controls.h"
#include "text/AnsiString.h"

#include <functional>

class CellGridArea;

// Texts asked for when a screen reader reads them: the whole grid's, and the
// cell's `Across` squares from the grid's left and `Down` from its top.
using TGetTextEvent = std::function<void(TObject* Sender, AnsiString& Text)>;
using TGetCellTextEvent = std::function<void(TObject* Sender, long long Across, long long Down, AnsiString& Text)>;
// A cell chosen, counted from the grid's top-left cell.
using TCellEvent = std::function<void(TObject* Sender, long long Across, long long Down)>;
// Whether a cell is crossed out; asked of every cell shown as it is painted.
using TGetCellCrossedEvent = std::function<void(TObject* Sender, long long Across, long long Down, bool& Crossed)>;

// A grid of square cells that its form draws itself (in OnPaint), made a
// stop of the keyboard order and an object for screen readers, with one
// child object per cell. It fills and outlines none of the cells and takes
// no mouse event: a release over it reaches the form, which finds the cell
// with the same geometry. Over the form's drawing it crosses out, corner to
// corner in black, the cells OnGetCellCrossed says, so that what tells them
// apart shows without colour. With the focus it frames one cell, over any
// cross; the arrows move the frame, and Space or Return raise OnCellChosen
// with the framed cell. Only the cells that show on the client area take
// part. Hidden until Place shows it.
class TCellGrid : public TControl {
public:
    TCellGrid(TControlHost* owner, int tabOrder);

    // Shows the grid where the geometry says. The frame stays on its cell
    // when the grid keeps its place and size, and starts at the first cell
    // shown otherwise. Screen readers are told that the texts may have
    // changed.
    void Place(const TCellGeometry& geometry);

    TCellEvent OnCellChosen;
    TGetTextEvent OnGetText;
    TGetCellTextEvent OnGetCellText;
    TGetCellCrossedEvent OnGetCellCrossed;

private:
    [[nodiscard]] AnsiString text();
    [[nodiscard]] AnsiString cellText(long long across, long long down);
    void choose(long long across, long long down);
    [[nodiscard]] bool crossed(long long across, long long down);

    CellGridArea* area_;
};
