// A whole working session through the windows only: flights added, seats
// booked, every passenger of one flight checked in until it closes, the
// catalogue saved and loaded into a fresh main window.
#include "testsupport/MainWindowFixture.h"

#include "model/Utavion.h"
#include "model/Utlocalizador.h"
#include "testsupport/CheckInFixture.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Operator.h"
#include "testsupport/TestedMainWindow.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforCheckIn.h"
#include "ui/UforReservas.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::TestedMainWindow;

struct SeatMap {
    int across = 0;
    int down = 0;

    [[nodiscard]] int seats() const { return across * down; }
};

std::string locator(int numero, int vuelo, const std::string& estado)
{
    return "Localizador numero " + std::to_string(numero) + " para el vuelo " + std::to_string(vuelo) + " con estado " +
        estado + ".";
}

class SessionTest : public testsupport::MainWindowFixture {
protected:
    void addFlight(TforZorvik3& window, const std::string& id, bool bajoCoste)
    {
        inDialog<TforNuevoVuelo>(window.Aadir1, [&](TforNuevoVuelo& d) {
            NewFlight flight;
            flight.id = id;
            flight.bajoCoste = bajoCoste;
            typeNewFlight(d, flight);
            click(d.botOk);
        });
    }

    // Searches Madrid - Roma, chooses the flight in that grid row and books.
    void book(TforZorvik3& window, int row)
    {
        inDialog<TforReservas>(window.Aadir2, [&](TforReservas& d) {
            search(d, "Madrid", "Roma");
            clickCell(d.grid, 0, row);
            click(d.botOk);
        });
    }

    SeatMap seatMap(tCompany& company, int id)
    {
        int pos = 0;
        EXPECT_TRUE(company.buscarVuelo(id, pos));
        const matrizBool* m = company.vueloEn(static_cast<unsigned>(pos))->getAvion()->getAsientos();
        return {static_cast<int>(m->getFilas()), static_cast<int>(m->getColumnas())};
    }

    // Flight 10, normal, and flight 20, low-cost, through Vuelos > Añadir.
    // The low-cost flight must outlive one check-in. A 1 x 1 map comes up one
    // time in fifty; the map's size is drawn from the clock's second, so only
    // a flight added in a later second can be different.
    void addTwoFlightsOfTwoSeatsOrMore()
    {
        addFlight(*main, "10", false);
        addFlight(*main, "20", true);
        while (seatMap(catalogue(), 20).seats() < 2) {
            ASSERT_TRUE(catalogue().eliminarVuelo(20));
            const std::time_t second = std::time(nullptr);
            while (std::time(nullptr) == second)
                QTest::qWait(50);
            addFlight(*main, "20", true);
        }
        ASSERT_EQ(catalogue().numVuelos(), 2);
    }

    // Every seat of 10 and one more, refused; every seat of 20 and one more,
    // which waits.
    void bookEverySeatAndOneMore(const SeatMap& normal, const SeatMap& lowCost)
    {
        std::vector<std::string> expected;
        for (int k = 0; k < normal.seats(); ++k) {
            book(*main, 1);
            expected.insert(expected.end(), {"Vuelo 10 seleccionado.", locator(k, 10, "reservado")});
        }
        book(*main, 1);
        expected.insert(expected.end(),
                        {"Vuelo 10 seleccionado.", "No se ha podido realizar la reserva. ¿El vuelo esta completo?"});
        for (int k = 0; k <= lowCost.seats(); ++k) {
            book(*main, 2);
            const bool waits = k == lowCost.seats();
            expected.insert(expected.end(),
                            {"Vuelo 20 seleccionado.", locator(k, 20, waits ? "esperando" : "reservado")});
        }
        EXPECT_EQ(dialogs.texts(), expected);
    }

    // Every passenger of flight 10 on a seat of its own, row by row, until the
    // flight closes; then one of 20.
    void checkInAllOfTenAndOneOfTwenty(const SeatMap& normal, const SeatMap& lowCost)
    {
        dialogs.clearShown();
        inDialog<TforCheckIn>(main->CheckIn1, [&](TforCheckIn& d) {
            type(d.ediIdV, "10");
            for (int k = 0; k < normal.seats(); ++k) {
                type(d.ediIdLoc, std::to_string(k));
                click(d.botBuscar);
                const QPoint at = centre(normal.across, k % normal.across, k / normal.across);
                EXPECT_EQ(drawn(d).pixelColor(at), kFree);
                releaseAt(d, at.x(), at.y());
            }
            EXPECT_EQ(drawn(d).pixelColor(centre(normal.across, 0, 0)), faceColour(d));
            click(d.botBuscar);
            search(d, "20", "0");
            releaseAt(d, centre(lowCost.across, 0, 0).x(), centre(lowCost.across, 0, 0).y());
        });
        std::vector<std::string> expected(static_cast<std::size_t>(normal.seats() - 1), "Asiento facturado");
        expected.insert(expected.end(),
                        {"Asiento facturado, vuelo cerrado.", "No se encontro el vuelo.", "Asiento facturado"});
        EXPECT_EQ(dialogs.texts(), expected);
        EXPECT_FALSE(holds(10));
    }

    // A fresh main window loads the saved file and finds, through its own
    // windows, flight 20 alone, its first passenger checked in and the
    // numbering going on after the one waiting.
    void aFreshWindowFindsTheSameState(TestedMainWindow& fresh, const SeatMap& lowCost)
    {
        dialogs.chooseFile(path("sesion.bin"));
        choose(fresh.Cargar1);
        dialogs.clearShown();
        inDialog<TforReservas>(fresh.Aadir2, [&](TforReservas& d) {
            search(d, "Madrid", "Roma");
            EXPECT_EQ(d.grid->Cells[0][1].operator AnsiString(), AnsiString("20"));
            EXPECT_EQ(d.grid->Cells[5][1].operator AnsiString(), AnsiString("Si"));
            EXPECT_TRUE(d.grid->Cells[0][2].IsEmpty());
        });
        inDialog<TforCheckIn>(fresh.CheckIn1, [&](TforCheckIn& d) {
            search(d, "20", "0");
            type(d.ediIdLoc, "1");
            click(d.botBuscar);
            const QImage image = drawn(d);
            testsupport::forEverySeat(lowCost.across, lowCost.down, [&](int i, int j) {
                EXPECT_EQ(image.pixelColor(fillPoint(lowCost.across, i, j)), i == 0 && j == 0 ? kTaken : kFree);
            });
        });
        book(fresh, 1);
        EXPECT_EQ(dialogs.texts(),
                  (std::vector<std::string>{"La reserva ya se facturó.", "Vuelo 20 seleccionado.",
                                            locator(lowCost.seats() + 1, 20, "esperando")}));
    }

    // The fresh window's catalogue is the one saved, byte for byte, but for
    // that last booking, made here too.
    void itHoldsTheCatalogueSaved(TestedMainWindow& fresh)
    {
        tLocalizador same;
        ASSERT_TRUE(catalogue().reservar(20, same));
        ASSERT_TRUE(catalogue().guardar(path("antes.bin")));
        ASSERT_TRUE(fresh.getCompany()->guardar(path("despues.bin")));
        EXPECT_EQ(testsupport::readFile(path("despues.bin")), testsupport::readFile(path("antes.bin")));
    }
};

TEST_F(SessionTest, BookCheckInUntilClosedSaveAndLoadIntoAFreshWindow)
{
    ASSERT_NO_FATAL_FAILURE(addTwoFlightsOfTwoSeatsOrMore());
    // New flights get a seat map of random size; the session adapts to it.
    const SeatMap normal = seatMap(catalogue(), 10);
    const SeatMap lowCost = seatMap(catalogue(), 20);

    bookEverySeatAndOneMore(normal, lowCost);
    checkInAllOfTenAndOneOfTwenty(normal, lowCost);
    dialogs.chooseFile(path("sesion"));
    choose(main->GuardarComo1);

    const std::unique_ptr<TestedMainWindow> fresh(new TestedMainWindow(nullptr));
    aFreshWindowFindsTheSameState(*fresh, lowCost);
    ASSERT_NO_FATAL_FAILURE(itHoldsTheCatalogueSaved(*fresh));
    EXPECT_EQ(dialogs.pending(), 0u);
}

} // namespace
