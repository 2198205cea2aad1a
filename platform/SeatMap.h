#pragma once

#include "platform/Controls.h"
#include "text/AnsiString.h"

#include <functional>

class SeatMapArea;

// Texts asked for when a screen reader reads them: the whole map's, and the
// cell's `Across` squares from the map's left and `Down` from its top.
using TGetTextEvent = std::function<void(TObject* Sender, AnsiString& Text)>;
using TGetCellTextEvent = std::function<void(TObject* Sender, long long Across, long long Down, AnsiString& Text)>;

// A grid of square cells that its form draws itself (in OnPaint), made a
// stop of the keyboard order and an object for screen readers, with one
// child object per cell. It draws none of the cells and takes no mouse
// event: a release over it reaches the form. With the focus it frames one
// cell; the arrows move the frame, and Space or Return raise OnChoose as
// the left button released in the middle of the framed cell, in client
// pixels. Only the cells that show on the client area take part. Hidden
// until Place shows it.
class TSeatMap : public TControl {
public:
    TSeatMap(TForm* owner, int tabOrder);

    // Shows the map: `across` x `down` cells `side` pixels square, the first
    // at (left, top) of the client area. The frame stays on its cell when
    // the map keeps its place and size, and starts at the first cell shown
    // otherwise. Screen readers are told that the texts may have changed.
    void Place(long long left, int top, long long across, long long down, int side);

    TMouseEvent OnChoose;
    TGetTextEvent OnGetText;
    TGetCellTextEvent OnGetCellText;

private:
    friend class SeatMapArea;
    [[nodiscard]] AnsiString text();
    [[nodiscard]] AnsiString cellText(long long across, long long down);
    void choose(int x, int y);

    SeatMapArea* area_;
};
