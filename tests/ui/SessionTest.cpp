// A whole working session through the windows only: flights added, seats
// booked, every passenger of one flight checked in until it closes, the
// catalogue saved and loaded into a fresh main window.
#include "testsupport/MainWindowFixture.h"

#include "model/Utavion.h"
#include "testsupport/Operator.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforCheckIn.h"
#include "ui/UforReservas.h"

#include <ctime>
#include <memory>

namespace {

struct SeatMap {
    int across = 0;
    int down = 0;
};

class SessionTest : public testsupport::MainWindowFixture {
protected:
    void addFlight(TforZorvik3& window, const std::string& id, bool bajoCoste)
    {
        dialogs.onModal([&](TForm& form) {
            auto& d = dynamic_cast<TforNuevoVuelo&>(form);
            NewFlight flight;
            flight.id = id;
            flight.bajoCoste = bajoCoste;
            typeNewFlight(d, flight);
            click(d.botOk);
        });
        choose(window.Aadir1);
    }

    // Searches Madrid - Roma, chooses the flight in that grid row and books.
    void book(TforZorvik3& window, int row)
    {
        dialogs.onModal([&](TForm& form) {
            auto& d = dynamic_cast<TforReservas&>(form);
            search(d, "Madrid", "Roma");
            clickCell(d.grid, 0, row);
            click(d.botOk);
        });
        choose(window.Aadir2);
    }

    SeatMap seatMap(tCompany& company, int id)
    {
        int pos = 0;
        EXPECT_TRUE(company.buscarVuelo(id, pos));
        const matrizBool* m = company.vueloEn(static_cast<unsigned>(pos))->getAvion()->getAsientos();
        return {static_cast<int>(m->getFilas()), static_cast<int>(m->getColumnas())};
    }
};

std::string locator(int numero, int vuelo, const std::string& estado)
{
    return "Localizador numero " + std::to_string(numero) + " para el vuelo " + std::to_string(vuelo) + " con estado " +
        estado + ".";
}

TEST_F(SessionTest, BookCheckInUntilClosedSaveAndLoadIntoAFreshWindow)
{
    addFlight(*main, "10", false);
    addFlight(*main, "20", true);
    // The low-cost flight must outlive one check-in. A 1 x 1 map comes up one
    // time in fifty; the map's size is drawn from the clock's second, so only
    // a flight added in a later second can be different.
    while (seatMap(catalogue(), 20).across * seatMap(catalogue(), 20).down < 2) {
        ASSERT_TRUE(catalogue().eliminarVuelo(20));
        const std::time_t second = std::time(nullptr);
        while (std::time(nullptr) == second)
            QTest::qWait(50);
        addFlight(*main, "20", true);
    }
    ASSERT_EQ(catalogue().numVuelos(), 2);
    // New flights get a seat map of random size; the session adapts to it.
    const SeatMap normal = seatMap(catalogue(), 10);
    const SeatMap lowCost = seatMap(catalogue(), 20);
    const int seats = normal.across * normal.down;

    std::vector<std::string> expected;
    for (int k = 0; k < seats; ++k) {
        book(*main, 1);
        expected.insert(expected.end(), {"Vuelo 10 seleccionado.", locator(k, 10, "reservado")});
    }
    book(*main, 1);
    expected.insert(expected.end(),
                    {"Vuelo 10 seleccionado.", "No se ha podido realizar la reserva. ¿El vuelo esta completo?"});
    for (int k = 0; k <= lowCost.across * lowCost.down; ++k) {
        book(*main, 2);
        const bool waits = k == lowCost.across * lowCost.down;
        expected.insert(expected.end(), {"Vuelo 20 seleccionado.", locator(k, 20, waits ? "esperando" : "reservado")});
    }
    EXPECT_EQ(dialogs.texts(), expected);

    // Every passenger of flight 10 on a seat of its own, row by row; then one of 20.
    dialogs.clearShown();
    dialogs.onModal([&](TForm& form) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
        auto& d = dynamic_cast<TforCheckIn&>(form);
        type(d.ediIdV, "10");
        for (int k = 0; k < seats; ++k) {
            type(d.ediIdLoc, std::to_string(k));
            click(d.botBuscar);
            const QPoint at = centre(normal.across, k % normal.across, k / normal.across);
            EXPECT_EQ(drawn(d).pixelColor(at), kFree);
            releaseAt(d, at.x(), at.y());
        }
        EXPECT_EQ(drawn(d).pixelColor(centre(normal.across, 0, 0)), faceColour(d));
        click(d.botBuscar);
        type(d.ediIdV, "20");
        type(d.ediIdLoc, "0");
        click(d.botBuscar);
        releaseAt(d, centre(lowCost.across, 0, 0).x(), centre(lowCost.across, 0, 0).y());
    });
    choose(main->CheckIn1);
    expected.assign(static_cast<std::size_t>(seats - 1), "Asiento facturado");
    expected.insert(expected.end(),
                    {"Asiento facturado, vuelo cerrado.", "No se encontro el vuelo.", "Asiento facturado"});
    EXPECT_EQ(dialogs.texts(), expected);
    EXPECT_FALSE(holds(10));

    dialogs.chooseFile(path("sesion"));
    choose(main->GuardarComo1);

    // A fresh main window finds the same state through its own windows.
    const std::unique_ptr<testsupport::TestedMainWindow> fresh(new testsupport::TestedMainWindow(nullptr));
    dialogs.chooseFile(path("sesion.bin"));
    choose(fresh->Cargar1);
    dialogs.clearShown();
    dialogs.onModal([&](TForm& form) {
        auto& d = dynamic_cast<TforReservas&>(form);
        search(d, "Madrid", "Roma");
        EXPECT_EQ(d.grid->Cells[0][1].operator AnsiString(), AnsiString("20"));
        EXPECT_EQ(d.grid->Cells[5][1].operator AnsiString(), AnsiString("Si"));
        EXPECT_TRUE(d.grid->Cells[0][2].IsEmpty());
    });
    choose(fresh->Aadir2);
    dialogs.onModal([&](TForm& form) {
        auto& d = dynamic_cast<TforCheckIn&>(form);
        type(d.ediIdV, "20");
        type(d.ediIdLoc, "0");
        click(d.botBuscar);
        type(d.ediIdLoc, "1");
        click(d.botBuscar);
        const QImage image = drawn(d);
        for (int i = 0; i < lowCost.across; ++i)
            for (int j = 0; j < lowCost.down; ++j)
                EXPECT_EQ(image.pixelColor(fillPoint(lowCost.across, i, j)), i == 0 && j == 0 ? kTaken : kFree);
    });
    choose(fresh->CheckIn1);
    book(*fresh, 1); // the numbering goes on after the waiting one
    const int next = lowCost.across * lowCost.down + 1;
    EXPECT_EQ(dialogs.texts(),
              (std::vector<std::string>{"La reserva ya se facturó.", "Vuelo 20 seleccionado.",
                                        locator(next, 20, "esperando")}));

    // And the catalogue it holds is the one saved, byte for byte, but for that booking.
    tLocalizador same;
    ASSERT_TRUE(catalogue().reservar(20, same));
    ASSERT_TRUE(catalogue().guardar(path("antes.bin")));
    ASSERT_TRUE(fresh->getCompany()->guardar(path("despues.bin")));
    EXPECT_EQ(testsupport::readFile(path("despues.bin")), testsupport::readFile(path("antes.bin")));
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
