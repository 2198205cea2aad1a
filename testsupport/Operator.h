#pragma once

// What the operator does in the booking and check-in dialogs, as real
// events, and catalogues whose seat maps have a known size, loaded through a
// data file built byte by byte.
#include "model/Utcompany.h"
#include "platform/Platform.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Samples.h"
#include "testsupport/Typing.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforReservas.h"

#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// A key pressed and released as the operator does: to the window, whose
// control with the focus (or whose shortcut) takes it.
inline void press(TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(form.window()->windowHandle(), key, modifiers);
}

inline void click(TButton* button)
{
    QTest::mouseClick(button->widget(), Qt::LeftButton);
}

// The ways an operator presses a button: the mouse, or Return or keypad
// Enter once it has the focus. Each must do exactly what the others do.
struct ButtonPress {
    const char* name;
    std::function<void(TForm&, TButton*)> press;
};

inline std::vector<ButtonPress> buttonPresses()
{
    const auto byKey = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [=](TForm& form, TButton* button) {
            button->widget()->setFocus(Qt::TabFocusReason);
            press(form, key, modifiers);
        };
    };
    return {
        {"mouse", [](TForm&, TButton* button) { click(button); }},
        {"Return", byKey(Qt::Key_Return, Qt::NoModifier)},
        {"keypad Enter", byKey(Qt::Key_Enter, Qt::KeypadModifier)},
    };
}

// Replaces what the edit holds by typing, one key at a time.
inline void type(TEdit* edit, const std::string& text)
{
    static_cast<QLineEdit*>(edit->widget())->clear();
    typeText(edit->widget(), QString::fromStdString(text));
}

// What the operator types into the new-flight dialog; a normal flight
// Madrid - Roma unless told otherwise.
struct NewFlight {
    std::string origen = "Madrid";
    std::string destino = "Roma";
    std::string horasSalida = "9";
    std::string minutosSalida = "5";
    std::string horasDuracion = "2";
    std::string minutosDuracion = "30";
    std::string id = "1";
    std::string compania = "Zorvik";
    std::string precio = "80";
    bool bajoCoste = false;
};

// Fills in every box of the new-flight dialog, without clicking Ok.
inline void typeNewFlight(TforNuevoVuelo& d, const NewFlight& f)
{
    type(d.ediOri, f.origen);
    type(d.ediDes, f.destino);
    type(d.ediHorSal, f.horasSalida);
    type(d.ediMinSal, f.minutosSalida);
    type(d.ediHorDur, f.horasDuracion);
    type(d.ediMinDur, f.minutosDuracion);
    type(d.ediIdv, f.id);
    type(d.ediCom, f.compania);
    type(d.ediPre, f.precio);
    if (f.bajoCoste)
        QTest::mouseClick(d.radBajo->widget(), Qt::LeftButton, {}, QPoint(6, 8));
}

// Searches the reservation dialog for a route.
inline void search(TforReservas& d, const std::string& origen, const std::string& destino)
{
    type(d.ediOri, origen);
    type(d.ediDes, destino);
    click(d.botBuscar);
}

inline QTableWidget* table(TStringGrid* grid)
{
    return static_cast<QTableWidget*>(grid->widget());
}

// A click in the middle of a data cell (row 1 and down), scrolled into view first.
inline void clickCell(TStringGrid* grid, int col, int row)
{
    QTableWidget* t = table(grid);
    const QModelIndex cell = t->model()->index(row - 1, col);
    t->scrollTo(cell);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(cell).center());
}

inline void pressKey(TStringGrid* grid, Qt::Key key)
{
    QTest::keyClick(grid->widget(), key);
}

// A mouse button released over the form's client area at (x, y).
inline void releaseAt(TForm& form, int x, int y, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(form.client(), button, {}, QPoint(x, y));
}

// What the client area shows now.
inline QImage drawn(TForm& form)
{
    return form.client()->grab().toImage();
}

// How many times the client area was painted while `action` ran. Events wait
// for the event loop, so only a repaint done at once counts.
template <class Action>
int paintsDuring(TForm& form, Action&& action)
{
    struct Counter final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    form.client()->installEventFilter(&counter);
    action();
    form.client()->removeEventFilter(&counter);
    return counter.paints;
}

// The check-in dialog's seat map: 30-pixel squares from y = 120 down,
// centred under the button at x = 153; matrix rows run across, columns down.
inline constexpr int kSeat = 30;
inline constexpr int kMapTop = 120;

// Where a map `across` squares wide stands (its height does not move it).
inline TCellGeometry seatMap(int across, int down = 1)
{
    return {153 - across * kSeat / 2, kMapTop, kSeat, across, down};
}

// The top-left corner of the square of seat (i, j) on a map `across` squares wide.
inline QPoint seatCorner(int across, int i, int j)
{
    const TCellGeometry map = seatMap(across);
    return {static_cast<int>(map.CellLeft(i)), static_cast<int>(map.CellTop(j))};
}

// The middle of that square.
inline QPoint centre(int across, int i, int j)
{
    return seatCorner(across, i, j) + QPoint(kSeat / 2, kSeat / 2);
}

// A point of the square's fill that a taken seat's cross leaves: halfway
// across, near the top.
inline QPoint fillPoint(int across, int i, int j)
{
    return seatCorner(across, i, j) + QPoint(kSeat / 2, 4);
}

inline QColor faceColour(TForm& form)
{
    return form.client()->palette().color(QPalette::Window);
}

inline const QColor kFree(0, 128, 0);
inline const QColor kTaken(255, 0, 0);
inline const QColor kOutline(0, 0, 0);
// A taken seat's cross, corner to corner.
inline const QColor kCross(0, 0, 0);

using testsupport::knownFlight;

// Replaces the catalogue's flights by these, through a data file at `file`;
// true when every one of them loaded.
[[nodiscard]] inline bool loadFlights(tCompany& company, const std::string& file,
                                      const std::vector<testsupport::FlightRecord>& flights)
{
    testsupport::writeFile(file, testsupport::dataFile(flights).str());
    return company.cargar(file) && company.numVuelos() == static_cast<int>(flights.size());
}
