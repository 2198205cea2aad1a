// Reservas > Añadir: the booking dialog (ui/UforReservas) opened by the main
// window, driven from inside its modal showing by typing, clicking buttons
// and grid cells and moving in the grid with the keyboard.
#include "testsupport/MainWindowFixture.h"

#include "model/Utavion.h"
#include "testsupport/FocusEvents.h"
#include "testsupport/Operator.h"
#include "ui/UforReservas.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Fills the catalogue directly, then has the dialog search a route, choose a flight in the grid
// and book it, comparing grid text, message boxes and ModalResult with what is expected. A booking
// needs three steps in order: a search fills the rows, reaching a filled cell in column 0 makes
// the choice and announces it, and Ok books it. A new search drops the choice. Several tests run a
// table of cases within one dialog, where every case starts from the state the last one left, so
// the order of such a table matters.
const std::string kCaption = "Vuelos disponibles...";
const std::string kChooseFirst = "Seleccione un vuelo para hacer la reserva.";
const std::string kFull = "No se ha podido realizar la reserva. ¿El vuelo esta completo?";
const std::string kBlankRow = "|||||";

// The names go in exactly as typed, so a search for " Madrid" shows its leading blank in the
// message.
std::string notFound(const std::string& origen, const std::string& destino)
{
    return "Error. No se encontraron vuelos que vayan de " + origen + " a " + destino;
}

// Row r of the grid as "c0|c1|c2|c3|c4|c5".
std::string rowText(TforReservas& d, int r)
{
    // Cells takes the column first, then the row. The cast turns the cell into an AnsiString,
    // whose str() gives the text to append.
    std::string text;
    for (int c = 0; c < 6; ++c)
        text += (c > 0 ? "|" : "") + static_cast<AnsiString>(d.grid->Cells[c][r]).str();
    return text;
}

// Every data row, blank ones included.
std::vector<std::string> dataRows(TforReservas& d)
{
    std::vector<std::string> rows;
    // Row 0 holds the headings, so the data starts at 1.
    for (int r = 1; r < d.grid->RowCount; ++r)
        rows.push_back(rowText(d, r));
    return rows;
}

// The listed rows, then blank ones up to the five the grid always has.
std::vector<std::string> listed(std::vector<std::string> rows)
{
    // Two rows gain three blanks; seven stay as they are. With the heading the grid thus has
    // max(6, matches + 1) rows.
    while (rows.size() < 5)
        rows.push_back(kBlankRow);
    return rows;
}

class ReservasTest : public testsupport::MainWindowFixture {
protected:
    // Opens Reservas > Añadir and runs the steps inside the dialog.
    void inReservas(const std::function<void(TforReservas&)>& steps) { inDialog<TforReservas>(main->Aadir2, steps); }

    void add(int id, bool bajoCoste, const std::string& origen, const std::string& destino, tHora salida,
             tHora duracion, const std::string& compania, int precio)
    {
        // The identifier comes first in this helper but next to last in insertarVuelo. A failed
        // assertion returns from the helper only; the test itself goes on.
        ASSERT_TRUE(catalogue().insertarVuelo(bajoCoste, origen, destino, salida, duracion, compania, id, precio));
    }
};

TEST_F(ReservasTest, GridListsTheRouteInIdentifierOrderAndShrinksBack)
{
    // Inserted out of order; times are shown exactly as stored.
    add(42, false, "Madrid", "Roma", tHora(7, 7), tHora(3, 3), "Compañía", 0);
    add(3, false, "Madrid", "Roma", tHora(9, 5), tHora(1, 30), "Iberia", 90);
    add(60, true, "Madrid", "Roma", tHora(25, 99), tHora(0, 0), "Y", 2147483647);
    add(8, true, "Madrid", "Roma", tHora(10, 0), tHora(2, 15), "Vueling", 45);
    add(57, false, "Madrid", "Roma", tHora(-1, 5), tHora(1, -30), "X", -3);
    add(15, false, "Madrid", "Roma", tHora(0, 0), tHora(0, 45), "Air Europa", 120);
    add(21, true, "Madrid", "Roma", tHora(23, 59), tHora(12, 0), "Ryanair", 9);
    // Typed here, "Múnich" is kept in Windows-1252.
    add(5, false, "Sevilla", "M\xFAnich", tHora(6, 0), tHora(3, 0), "Lufthansa", 200);
    add(2, true, "Sevilla", "M\xFAnich", tHora(6, 30), tHora(3, 10), "Eurowings", 70);
    // Inserted from 104 down to 100, yet expected in rising order. The price repeats the
    // identifier, so a mixed-up row would show.
    for (int id = 104; id >= 100; --id)
        add(id, false, "A", "B", tHora(1, 1), tHora(1, 1), "C", id);
    // Madrid to Paris has the right origin only, and Roma to Madrid the right cities the wrong way
    // round; neither may appear among the seven.
    add(9, false, "Madrid", "Paris", tHora(8, 0), tHora(2, 0), "Iberia", 99);
    add(10, false, "Roma", "Madrid", tHora(8, 0), tHora(2, 0), "Alitalia", 99);

    // Times have no zero padding, so 9 hours 5 minutes reads 9:5, and a negative part keeps its
    // sign, as in 1:-30. The last column is Si for a low-cost flight.
    const std::vector<std::string> seven{"3|9:5|1:30|Iberia|90|No",       "8|10:0|2:15|Vueling|45|Si",
                                         "15|0:0|0:45|Air Europa|120|No", "21|23:59|12:0|Ryanair|9|Si",
                                         "42|7:7|3:3|Compañía|0|No",      "57|-1:5|1:-30|X|-3|No",
                                         "60|25:99|0:0|Y|2147483647|Si"};
    // Holding every data row, blanks included, makes a case fail on a leftover: after seven
    // matches, two must clear rows 3 to 5 and drop rows 6 and 7.
    struct Case {
        const char* name;
        std::string origen, destino;
        std::vector<std::string> rows; // every data row afterwards
        std::vector<std::string> messages;
    };
    // One dialog, in this order: each search starts from what the last one left.
    const Case cases[] = {
        {"seven matches grow the grid to 8 rows", "Madrid", "Roma", seven, {}},
        {"two matches shrink it back to 6",
         "Sevilla",
         "Múnich",
         listed({"2|6:30|3:10|Eurowings|70|Si", "5|6:0|3:0|Lufthansa|200|No"}),
         {}},
        {"five matches keep 6 rows",
         "A",
         "B",
         listed({"100|1:1|1:1|C|100|No", "101|1:1|1:1|C|101|No", "102|1:1|1:1|C|102|No", "103|1:1|1:1|C|103|No",
                 "104|1:1|1:1|C|104|No"}),
         {}},
        {"seven again", "Madrid", "Roma", seven, {}},
        {"letter case counts", "madrid", "Roma", listed({}), {notFound("madrid", "Roma")}},
        {"a leading blank counts", " Madrid", "Roma", listed({}), {notFound(" Madrid", "Roma")}},
        {"a trailing blank counts", "Madrid", "Roma ", listed({}), {notFound("Madrid", "Roma ")}},
        {"origin empty", "", "Roma", listed({}), {notFound("", "Roma")}},
        {"destination empty", "Madrid", "", listed({}), {notFound("Madrid", "")}},
        {"the way back is another route", "Roma", "Madrid", listed({"10|8:0|2:0|Alitalia|99|No"}), {}},
    };
    inReservas([&](TforReservas& d) {
        EXPECT_EQ(rowText(d, 0), "Identificador de Vuelo|Hora de Salida|Duracion|Compañia|Precio del Billete|Low Cost");
        EXPECT_EQ(dataRows(d), listed({}));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            dialogs.clearShown();
            search(d, c.origen, c.destino);
            EXPECT_EQ(dataRows(d), c.rows);
            EXPECT_EQ(dialogs.texts(), c.messages);
        }
    });
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(ReservasTest, OnlyAFilledIdentifierCellChoosesAndEverySearchForgetsTheChoice)
{
    // In identifier order flights 0, 5 and 6 land in grid rows 1, 2 and 3, the row numbers the
    // steps below rely on.
    for (const int id : {0, 5, 6})
        addFlight(id);
    using Step = std::function<void(TforReservas&)>;
    struct Case {
        const char* name;
        Step step;
        std::vector<std::string> messages;
    };
    const auto searchRoute = [](TforReservas& d) { search(d, "Madrid", "Roma"); };
    // One dialog, in this order.
    const Case cases[] = {
        {"ok before any search", [](TforReservas& d) { click(d.botOk); }, {kChooseFirst}},
        {"search", searchRoute, {}},
        {"the current cell clicked again", [](TforReservas& d) { clickCell(d.grid, 0, 1); }, {"Vuelo 0 seleccionado."}},
        {"flight 0 is no choice for booking", [](TforReservas& d) { click(d.botOk); }, {kChooseFirst}},
        {"another column", [](TforReservas& d) { clickCell(d.grid, 3, 2); }, {}},
        {"keyboard left to the identifier",
         [](TforReservas& d) {
             // Column 1 chooses nothing; it only places the current cell in row 2, so that Left
             // enters column 0 there and chooses flight 5.
             clickCell(d.grid, 1, 2);
             pressKey(d.grid, Qt::Key_Left);
         },
         {"Vuelo 5 seleccionado."}},
        {"keyboard down", [](TforReservas& d) { pressKey(d.grid, Qt::Key_Down); }, {"Vuelo 6 seleccionado."}},
        {"keyboard down to a blank row", [](TforReservas& d) { pressKey(d.grid, Qt::Key_Down); }, {}},
        {"a blank identifier cell clicked", [](TforReservas& d) { clickCell(d.grid, 0, 5); }, {}},
        {"search again", searchRoute, {}},
        {"ok after the search", [](TforReservas& d) { click(d.botOk); }, {kChooseFirst}},
        {"choose and book",
         [](TforReservas& d) {
             clickCell(d.grid, 0, 2);
             click(d.botOk);
         },
         {"Vuelo 5 seleccionado.", "Localizador numero 0 para el vuelo 5 con estado reservado."}},
    };
    inReservas([&](TforReservas& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            dialogs.clearShown();
            c.step(d);
            EXPECT_EQ(dialogs.texts(), c.messages);
        }
        EXPECT_EQ(d.ModalResult, mrOk);
    });
    tLocalizador booked(5, 0);
    ASSERT_TRUE(catalogue().buscarReserva(booked));
    EXPECT_FALSE(booked.estaLibre());
    // Flight 6 was chosen on the way with the Down key, but a search came before Ok, so it must
    // hold no reservation.
    tLocalizador other(6, 0);
    EXPECT_FALSE(catalogue().buscarReserva(other));
}

// A normal flight refuses once its seats are promised; a low-cost flight
// never refuses and queues what comes after.
TEST_F(ReservasTest, BookingShowsTheNewLocatorThenClosesWithOk)
{
    // Flight 7 has two seats and flight 9 one, and the identifier order puts them in rows 1 and 2.
    ASSERT_TRUE(loadFlights(catalogue(), path("vuelos.bin"),
                            {knownFlight(7, false, 1, 2, {}), knownFlight(9, true, 1, 1, {})}));
    struct Case {
        const char* name;
        int row; // of the flight in the grid
        std::string message;
        bool booked;
    };
    // Bookings add up in the catalogue from case to case, so the order is part of the expectation.
    // Locators count from 0 within a flight: 7 gets 0 and 1, is then full, and 9 begins at 0
    // again.
    const Case cases[] = {
        {"normal, first seat", 1, "Localizador numero 0 para el vuelo 7 con estado reservado.", true},
        {"normal, last seat", 1, "Localizador numero 1 para el vuelo 7 con estado reservado.", true},
        {"normal, full", 1, kFull, false},
        {"low-cost, its one seat", 2, "Localizador numero 0 para el vuelo 9 con estado reservado.", true},
        {"low-cost, full: waits", 2, "Localizador numero 1 para el vuelo 9 con estado esperando.", true},
        {"low-cost, waits again", 2, "Localizador numero 2 para el vuelo 9 con estado esperando.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearShown();
        inReservas([&](TforReservas& d) {
            // A fresh dialog every time.
            EXPECT_TRUE(d.ediOri->Text->IsEmpty());
            EXPECT_EQ(dataRows(d), listed({}));
            search(d, "Madrid", "Roma");
            clickCell(d.grid, 0, c.row);
            click(d.botOk);
            // A refused booking leaves the dialog open with no result; one that waits still counts
            // as booked and closes it.
            EXPECT_EQ(d.ModalResult, c.booked ? mrOk : mrNone);
        });
        const std::string chosen = "Vuelo " + std::to_string(c.row == 1 ? 7 : 9) + " seleccionado.";
        EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{chosen, c.message}));
    }
    int pos = 0;
    ASSERT_TRUE(catalogue().buscarVuelo(7, pos));
    EXPECT_EQ(catalogue().vueloEn(static_cast<unsigned>(pos))->getAvion()->getReservadas(), 2);
}

// Return and keypad Enter on the focused Buscar and Ok do what a click
// does: the same boxes, the same booking.
TEST_F(ReservasTest, ReturnOnAFocusedButtonDoesWhatAClickDoes)
{
    // A normal flight refuses when full, so this one needs at least as many seats as
    // buttonPresses() has entries, each of them booking one.
    ASSERT_TRUE(loadFlights(catalogue(), path("vuelos.bin"), {knownFlight(4, false, 3, 1, {})}));
    int locator = 0;
    for (const ButtonPress& w : buttonPresses()) {
        SCOPED_TRACE(w.name);
        dialogs.clearShown();
        inReservas([&](TforReservas& d) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
            w.press(d, d.botOk);
            type(d.ediOri, "Madrid");
            type(d.ediDes, "Roma");
            w.press(d, d.botBuscar);
            EXPECT_EQ(rowText(d, 1), "4|9:5|1:30|Zorvik|80|No");
            clickCell(d.grid, 0, 1);
            w.press(d, d.botOk);
            EXPECT_EQ(d.ModalResult, mrOk);
        });
        // All rounds book on one flight of one catalogue, so the locator expected goes up by one
        // each time.
        EXPECT_EQ(dialogs.texts(),
                  (std::vector<std::string>{kChooseFirst, "Vuelo 4 seleccionado.",
                                            "Localizador numero " + std::to_string(locator++) +
                                                " para el vuelo 4 con estado reservado."}));
    }
}

// A screen reader hears no nameless stop on opening, and Tab into the grid
// ends on its current cell: its text (or, blank, its heading), row and column.
TEST_F(ReservasTest, FocusEventsNameEveryStopAndEndOnTheGridsCurrentCell)
{
    addFlight(4);
    // Made before the dialog opens, so that the events of the opening are recorded too.
    FocusEvents events;
    // Calling back() on an empty list is undefined, so an empty Heard stands in and the name
    // checks fail instead.
    const auto lastHeard = [&] { return events.heard().empty() ? FocusEvents::Heard{} : events.heard().back(); };
    const auto allNamed = [&] {
        for (const FocusEvents::Heard& h : events.heard())
            EXPECT_FALSE(h.name.isEmpty()) << "role " << h.role;
    };
    inReservas([&](TforReservas& d) {
        const auto aGridCellWasHeard = [&] {
            return std::any_of(events.heard().begin(), events.heard().end(),
                               [](const FocusEvents::Heard& h) { return h.role == QAccessible::Cell; });
        };
        // Cancel comes just before the grid in the tab order. Clearing after focusing it leaves
        // only what the Tab key itself brings.
        const auto tabFromCancelIntoTheGrid = [&] {
            d.botCancel->widget()->setFocus(Qt::TabFocusReason);
            events.clear();
            press(d, Qt::Key_Tab);
        };

        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        QCoreApplication::processEvents();
        allNamed();
        EXPECT_EQ(lastHeard().name, u"Origen"_s);

        // The cell, row and column describe what Tab must end on. Rows are counted without the
        // heading here: flight 4, in grid row 1, is heard as row 0. The blank grid gives the
        // heading of column 0 in place of a text.
        struct Step {
            const char* name;
            std::function<void()> before;
            bool gridFocused; // while `before` runs
            QString cell;
            int row, column;
        };
        // A search refills the grid while Buscar has the focus: no cell of
        // the grid is heard then.
        const Step steps[] = {
            {"blank grid", [] {}, false, u"Identificador de Vuelo"_s, 0, 0},
            {"after a search", [&] { search(d, "Madrid", "Roma"); }, false, u"4"_s, 0, 0},
            {"after a move", [&] { pressKey(d.grid, Qt::Key_Right); }, true, u"10:30"_s, 0, 1},
        };
        // A round ends with the focus in the grid, which the third step needs: its Right key moves
        // the current cell from column 0 to column 1.
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            events.clear();
            s.before();
            EXPECT_EQ(aGridCellWasHeard(), s.gridFocused);
            allNamed();
            tabFromCancelIntoTheGrid();
            ASSERT_TRUE(d.grid->widget()->hasFocus());
            allNamed();
            EXPECT_EQ(lastHeard().name, s.cell);
            EXPECT_EQ(lastHeard().role, QAccessible::Cell);
            EXPECT_EQ(lastHeard().row, s.row);
            EXPECT_EQ(lastHeard().column, s.column);
        }
        click(d.botCancel);
    });
}

TEST_F(ReservasTest, CancelClosesWithoutBooking)
{
    addFlight(4);
    inReservas([&](TforReservas& d) {
        search(d, "Madrid", "Roma");
        clickCell(d.grid, 0, 1);
        click(d.botCancel);
        EXPECT_EQ(d.ModalResult, mrCancel);
    });
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Vuelo 4 seleccionado."}));
    // Locator 0 would be the first given for flight 4, so its absence shows that the choice alone
    // booked nothing.
    tLocalizador loc(4, 0);
    EXPECT_FALSE(catalogue().buscarReserva(loc));
}

// The grid fills away from the focus: a screen reader hears how many
// flights it lists, or only the error box when there are none.
TEST_F(ReservasTest, AScreenReaderHearsHowManyFlightsTheSearchFound)
{
    addFlight(4);
    addFlight(6);
    ASSERT_TRUE(catalogue().insertarVuelo(false, "Roma", "Madrid", tHora(8, 0), tHora(2, 0), "Iberia", 8, 90));
    struct Case {
        const char* name;
        std::string origen, destino;
        std::vector<QString> heard;
        std::vector<std::string> shown;
    };
    // The last case repeats the second after a failed search: the same words must be spoken again,
    // not held back as already said.
    const Case cases[] = {
        {"two", "Madrid", "Roma", {QStringLiteral("2 vuelos encontrados")}, {}},
        {"one", "Roma", "Madrid", {QStringLiteral("1 vuelo encontrado")}, {}},
        {"none: the error box says it", "Madrid", "Paris", {}, {notFound("Madrid", "Paris")}},
        {"the same search again", "Roma", "Madrid", {QStringLiteral("1 vuelo encontrado")}, {}},
    };
    inReservas([&](TforReservas& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            dialogs.clearShown();
            type(d.ediOri, c.origen);
            type(d.ediDes, c.destino);
            // The edits are typed before this call, so only what the press brings is compared; the
            // list must match exactly, so a second announcement would fail.
            EXPECT_EQ(heardPressing(d, d.botBuscar), c.heard);
            EXPECT_EQ(dialogs.texts(), c.shown);
        }
    });
}

} // namespace
