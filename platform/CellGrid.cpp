/*
 * Joins a grid widget to its form's handlers. The widget's four functions lead to private methods
 * here, which pass the question or choice to the matching event through raiseEvent; answers come
 * back in a variable the handler fills. Place goes the other way, handing the geometry and the
 * host's scale to the widget.
 */
#include "platform/CellGrid.h"

#include "platform/AccessibleFactory.h"
#include "platform/CellGridAccessible.h"
#include "platform/CellGridArea.h"
#include "platform/QtText.h"

TCellGrid::TCellGrid(TControlHost* owner, int tabOrder)
    : TControl(owner, new CellGridArea, {}, tabOrder), area_(static_cast<CellGridArea*>(widget()))
{
    installAccessible<CellGridArea, CellGridAccessible>();
    area_->getName = [this] { return toQString(text()); };
    area_->getCellName = [this](long long across, long long down) { return toQString(cellText(across, down)); };
    area_->cellChosen = [this](long long across, long long down) { choose(across, down); };
    area_->isCrossed = [this](long long across, long long down) { return crossed(across, down); };
    // Hidden explicitly, as Qt would otherwise show a child along with its parent.
    area_->hide();
}

void TCellGrid::Place(const TCellGeometry& geometry)
{
    area_->place(geometry, scale());
}

AnsiString TCellGrid::text()
{
    AnsiString text;
    if (OnGetText)
        raiseEvent([&] { OnGetText(this, text); });
    return text;
}

AnsiString TCellGrid::cellText(long long across, long long down)
{
    AnsiString text;
    if (OnGetCellText)
        raiseEvent([&] { OnGetCellText(this, across, down, text); });
    return text;
}

void TCellGrid::choose(long long across, long long down)
{
    if (OnCellChosen)
        raiseEvent([=, this] { OnCellChosen(this, across, down); });
}

bool TCellGrid::crossed(long long across, long long down)
{
    // Stays false when no handler is set or the host is going, so no cross is painted.
    bool crossed = false;
    if (OnGetCellCrossed)
        raiseEvent([&] { OnGetCellCrossed(this, across, down, crossed); });
    return crossed;
}
