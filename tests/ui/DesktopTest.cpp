// The windows as a desktop sees them: every control named for screen
// readers, and the same layout in logical pixels whatever the screen's pixel
// ratio. This file runs twice: as it is, and with QT_SCALE_FACTOR=2.
#include "testsupport/MainWindowFixture.h"

#include "model/Utavion.h"
#include "testsupport/CheckInFixture.h"
#include "testsupport/Operator.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforCheckIn.h"
#include "ui/UforReservas.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>

#include <functional>

// The suite's name tells the two runs apart.
#ifndef ZORVIK_DESKTOP_SUITE
#define ZORVIK_DESKTOP_SUITE DesktopTest
#endif

using namespace Qt::StringLiterals;

namespace {

using testsupport::flightSeven;
using testsupport::forEverySeat;
using testsupport::takenOnSeven;

qreal expectedRatio()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0;
}

// What a screen reader reads as the control's name.
QString spokenName(TControl* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control->widget());
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

struct Named {
    TControl* control;
    QString name;
};

// Every control of the form, with where it stands.
std::vector<QWidget*> controlsOf(TForm& form)
{
    std::vector<QWidget*> found;
    for (QObject* child : form.client()->children())
        if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isHidden())
            found.push_back(w);
    return found;
}

// On screen, at this ratio: inside the client area, no two controls on top
// of each other, every label's text whole, the picture grabbed at the ratio.
void expectLaidOut(TForm& form, QSize client)
{
    if (!client.isValid())
        client = form.client()->size();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
    EXPECT_EQ(form.window()->devicePixelRatio(), expectedRatio());
    EXPECT_EQ(form.client()->size(), client);
    const QPixmap picture = form.client()->grab();
    EXPECT_EQ(picture.devicePixelRatio(), expectedRatio());
    EXPECT_EQ(picture.size(), client * expectedRatio());
    const std::vector<QWidget*> controls = controlsOf(form);
    for (std::size_t a = 0; a < controls.size(); ++a) {
        SCOPED_TRACE(controls[a]->accessibleName().toStdString() + " " + controls[a]->metaObject()->className());
        EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(controls[a]->geometry()));
        if (auto* label = qobject_cast<QLabel*>(controls[a])) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        for (std::size_t b = a + 1; b < controls.size(); ++b)
            EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                << "overlaps " << controls[b]->accessibleName().toStdString();
    }
}

void expectNames(const std::vector<Named>& names)
{
    for (const Named& n : names) {
        SCOPED_TRACE(n.name.toStdString());
        EXPECT_EQ(n.control->widget()->accessibleName(), n.name);
        EXPECT_EQ(spokenName(n.control), n.name);
    }
}

// A desktop whose interface font is DejaVu Sans at 16 points, given to the
// application as its platform theme gives it, while it lasts.
class LargerDesktopFont {
public:
    LargerDesktopFont() { QApplication::setFont(QFont(u"DejaVu Sans"_s, 16)); }
    ~LargerDesktopFont() { QApplication::setFont(saved_); }
    LargerDesktopFont(const LargerDesktopFont&) = delete;
    LargerDesktopFont& operator=(const LargerDesktopFont&) = delete;

private:
    const QFont saved_ = QApplication::font();
};

// Every control's text, in pixels high.
void expectTextPixels(TForm& form, int pixels)
{
    for (QWidget* control : controlsOf(form)) {
        SCOPED_TRACE(control->accessibleName().toStdString() + " " + control->metaObject()->className());
        EXPECT_EQ(QFontInfo(control->font()).pixelSize(), pixels);
    }
}

class ZORVIK_DESKTOP_SUITE : public testsupport::MainWindowFixture {
protected:
    // Flight 7 with one booking, number 0, not checked in.
    void loadFlightSeven() { ASSERT_TRUE(loadFlights(catalogue(), path("mapa.bin"), {flightSeven({{7, 0, 1}})})); }
};

TEST_F(ZORVIK_DESKTOP_SUITE, MainWindowShowsEveryMenuAtThisRatio)
{
    main->Show();
    // Widened beyond its 185 pixels to show every menu.
    expectLaidOut(*main, QSize());
    EXPECT_EQ(main->client()->height(), 89);
    EXPECT_GE(main->client()->width(), 185);
    auto* bar = main->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 4);
    for (QAction* menu : bar->actions()) {
        SCOPED_TRACE(menu->text().toStdString());
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(menu)));
    }
}

TEST_F(ZORVIK_DESKTOP_SUITE, NewFlightDialogNamesItsEditsByTheirRowsLabels)
{
    inDialog<TforNuevoVuelo>(main->Aadir1, [](TforNuevoVuelo& d) {
        expectLaidOut(d, QSize(448, 319));
        EXPECT_EQ(d.ediMinDur->widget()->geometry(), QRect(312, 72, 121, 21));
        EXPECT_EQ(d.botOk->widget()->geometry(), QRect(88, 248, 75, 25));
        expectNames({{d.ediOri, u"Origen"_s},
                     {d.ediDes, u"Destino"_s},
                     {d.ediHorDur, u"Duracion Horas"_s},
                     {d.ediMinDur, u"Duracion Minutos"_s},
                     {d.ediHorSal, u"Hora de Salida Horas"_s},
                     {d.ediMinSal, u"Hora de Salida Minutos"_s},
                     {d.ediIdv, u"Identificador de Vuelo"_s},
                     {d.ediCom, u"Compañia"_s},
                     {d.ediPre, u"Precio del Billete"_s},
                     {d.botOk, u"Ok"_s},
                     {d.botCancel, u"Cancel"_s},
                     {d.radBajo, u"Bajo Coste"_s}});
    });
}

TEST_F(ZORVIK_DESKTOP_SUITE, ReservationDialogNamesItsGridByTheWindow)
{
    addFlight(3);
    inDialog<TforReservas>(main->Aadir2, [](TforReservas& d) {
        search(d, "Madrid", "Roma");
        expectLaidOut(d, QSize(675, 259));
        EXPECT_EQ(d.grid->widget()->geometry(), QRect(24, 72, 641, 145));
        // The grid's columns keep their logical width: the heading row shows
        // all six at 105 pixels each.
        EXPECT_EQ(table(d.grid)->columnViewportPosition(5), 5 * 105);
        EXPECT_EQ(table(d.grid)->item(0, 0)->text(), u"3"_s);
        expectNames({{d.ediOri, u"Origen"_s},
                     {d.ediDes, u"Destino"_s},
                     {d.botBuscar, u"Buscar"_s},
                     {d.botOk, u"Ok"_s},
                     {d.botCancel, u"Cancel"_s},
                     {d.grid, u"Vuelos disponibles"_s}});
    });
}

// The seat map is drawn in logical pixels: at a ratio of 2 each square
// covers four times the device pixels, at the same logical place.
TEST_F(ZORVIK_DESKTOP_SUITE, CheckInSeatMapColoursStandAtTheirLogicalPlaces)
{
    ASSERT_NO_FATAL_FAILURE(loadFlightSeven());
    inDialog<TforCheckIn>(main->CheckIn1, [](TforCheckIn& d) {
        search(d, "7", "0");
        expectLaidOut(d, QSize(318, 477));
        expectNames({{d.ediIdV, u"Identificador de Vuelo"_s},
                     {d.ediIdLoc, u"Identificador del Localizador"_s},
                     {d.botBuscar, u"Buscar Localizador"_s}});
        const QImage image = drawn(d);
        const qreal ratio = expectedRatio();
        ASSERT_EQ(image.size(), QSize(318, 477) * ratio);
        forEverySeat(3, 4, [&](int i, int j) {
            // The fill near three sides of the square, and its middle and a
            // point just inside two corners, where a taken seat's cross runs.
            for (const QPoint p : {QPoint(15, 4), QPoint(4, 15), QPoint(25, 15)}) {
                const QPoint logical = seatCorner(3, i, j) + p;
                EXPECT_EQ(image.pixelColor(logical * ratio), takenOnSeven(i, j) ? kTaken : kFree);
            }
            for (const QPoint p : {QPoint(15, 15), QPoint(2, 2), QPoint(27, 27)}) {
                const QPoint logical = seatCorner(3, i, j) + p;
                EXPECT_EQ(image.pixelColor(logical * ratio), takenOnSeven(i, j) ? kCross : kFree);
            }
        });
        // Just outside the map: the form's face.
        EXPECT_EQ(image.pixelColor((seatCorner(3, 0, 0) + QPoint(-3, 15)) * ratio), faceColour(d));
        EXPECT_EQ(image.pixelColor((seatCorner(3, 0, 4) + QPoint(15, 3)) * ratio), faceColour(d));
    });
}

// A larger interface font on the desktop enlarges each dialog as a whole:
// its client area, its controls' places and sizes, their text and the seat
// map grow together, and still no control stands on another or cuts its
// label's text. 16 points over the 9 the forms were laid out for.
TEST_F(ZORVIK_DESKTOP_SUITE, EveryDialogGrowsAsAWholeWithALargerInterfaceFont)
{
    ASSERT_NO_FATAL_FAILURE(loadFlightSeven());
    const LargerDesktopFont font;
    const DesignScale scale(16.0 / 9.0);
    const auto pixels = [&](int design) { return static_cast<int>(scale.Pixels(design)); };
    const auto scaled = [&](QRect design) {
        return QRect(QPoint(pixels(design.left()), pixels(design.top())),
                     QPoint(pixels(design.right() + 1) - 1, pixels(design.bottom() + 1) - 1));
    };
    // 11 pixels at the desktop's default font; 19 here.
    const int text = scale.TextPixels(11);
    ASSERT_GT(text, 11);

    const auto theNewFlightDialogGrows = [&](TforNuevoVuelo& d) {
        expectLaidOut(d, QSize(pixels(448), pixels(319)));
        expectTextPixels(d, text);
        EXPECT_EQ(d.ediMinDur->widget()->geometry(), scaled(QRect(312, 72, 121, 21)));
        EXPECT_EQ(d.botOk->widget()->geometry(), scaled(QRect(88, 248, 75, 25)));
        // The form still speaks in its design's pixels.
        EXPECT_EQ(d.botOk->Left, 88);
        EXPECT_EQ(d.botOk->Width, 75);
    };
    const auto theBookingDialogGrows = [&](TforReservas& d) {
        expectLaidOut(d, QSize(pixels(675), pixels(259)));
        expectTextPixels(d, text);
        EXPECT_EQ(d.grid->widget()->geometry(), scaled(QRect(24, 72, 641, 145)));
        EXPECT_EQ(table(d.grid)->columnWidth(0), pixels(105));
        EXPECT_EQ(table(d.grid)->rowHeight(0), pixels(20));
    };
    const auto theCheckInDialogAndItsMapGrow = [&](TforCheckIn& d) {
        search(d, "7", "0");
        expectLaidOut(d, QSize(pixels(318), pixels(477)));
        expectTextPixels(d, text);
        // Each seat's square, at its scaled place: the fill near its sides,
        // and its middle, where a taken seat's cross runs.
        const QImage image = drawn(d);
        const qreal ratio = expectedRatio();
        forEverySeat(3, 4, [&](int i, int j) {
            const QRect square = scaled(QRect(seatCorner(3, i, j), QSize(kSeat, kSeat)));
            for (const QPoint p : {QPoint(square.width() / 2, 6), QPoint(6, square.height() / 2)})
                EXPECT_EQ(image.pixelColor((square.topLeft() + p) * ratio), takenOnSeven(i, j) ? kTaken : kFree);
            EXPECT_EQ(image.pixelColor(square.center() * ratio), takenOnSeven(i, j) ? kCross : kFree);
        });
        // A release in a seat's scaled square checks in on that seat.
        const QPoint seat = scaled(QRect(seatCorner(3, 0, 0), QSize(kSeat, kSeat))).center();
        releaseAt(d, seat.x(), seat.y());
        ASSERT_FALSE(dialogs.texts().empty());
        EXPECT_EQ(dialogs.texts().back(), "Asiento facturado");
        int pos = 0;
        ASSERT_TRUE(catalogue().buscarVuelo(7, pos));
        bool taken = false;
        catalogue().vueloEn(static_cast<unsigned>(pos))->getAvion()->getAsientos()->consultarCasilla(0, 0, taken);
        EXPECT_TRUE(taken);
    };

    inDialog<TforNuevoVuelo>(main->Aadir1, theNewFlightDialogGrows);
    inDialog<TforReservas>(main->Aadir2, theBookingDialogGrows);
    inDialog<TforCheckIn>(main->CheckIn1, theCheckInDialogAndItsMapGrow);
}

} // namespace
