// The main window's commands through its real menu actions.
#include "testsupport/MainWindowFixture.h"

#include "containers/Uerrores.h"
#include "model/Utlocalizador.h"
#include "platform/QtText.h"
#include "testsupport/Catalogue.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Operator.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

const std::string kNoFlights = "Error. No hay vuelos en la base de datos";

// As shown: read back from Qt, a caption comes in Windows-1252.
std::vector<std::string> captions(const std::vector<TMenuItem*>& items)
{
    std::vector<std::string> result;
    for (const TMenuItem* item : items)
        result.push_back(toQString(item->Caption).toStdString());
    return result;
}

class MainWindowTest : public testsupport::MainWindowFixture {};

TEST_F(MainWindowTest, StartsWithItsMenuAndGuardarDisabled)
{
    EXPECT_EQ(main->Caption.get(), AnsiString("Zorvik 4"));
    EXPECT_EQ(captions(main->MainMenu1->Items()),
              (std::vector<std::string>{"Vuelos", "Reservas", "Archivos", "Check-In"}));
    EXPECT_EQ(captions(main->Velos1->Items()), (std::vector<std::string>{"Añadir", "Eliminar"}));
    EXPECT_EQ(captions(main->Reservas1->Items()), (std::vector<std::string>{"Añadir", "Eliminar"}));
    EXPECT_EQ(captions(main->Archivos1->Items()), (std::vector<std::string>{"Guardar", "Guardar Como", "Cargar"}));
    EXPECT_TRUE(main->CheckIn1->Items().empty());
    EXPECT_FALSE(main->Guardar1->Enabled);
    for (TMenuItem* item : {main->Aadir1, main->Eliminar1, main->Aadir2, main->Eliminar2, main->GuardarComo1,
                            main->Cargar1, main->CheckIn1})
        EXPECT_TRUE(item->Enabled) << static_cast<AnsiString>(item->Caption).str();
    EXPECT_EQ(catalogue().numVuelos(), 0);
    EXPECT_TRUE(main->getNombreFichero().IsEmpty());
}

// The containers' errors read as their message, or their kind without one.
TEST_F(MainWindowTest, AContainerErrorThatEscapesACommandShowsItsMessage)
{
    main->CheckIn1->OnClick = [](TObject*) { throw ErrRango(); };
    choose(main->CheckIn1);
    main->CheckIn1->OnClick = [](TObject*) { throw Error(); };
    choose(main->CheckIn1);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::error("Error: Fuera de Rango."), Shown::error("Error.")}));
}

TEST_F(MainWindowTest, BothEliminarOnAnEmptyCatalogueSayItAndAskNothing)
{
    choose(main->Eliminar1);
    choose(main->Eliminar2);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::message(kNoFlights), Shown::message(kNoFlights)}));
}

TEST_F(MainWindowTest, EliminarVueloByTypedIdentifier)
{
    struct Case {
        const char* name;
        std::optional<std::string> typed; // nullopt: cancelled
        std::vector<Shown> after;
        bool sixLeft;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, {}, true},
        {"no such flight", "5", {Shown::message("Error. ¿Ha escrito bien el identificador de vuelo?")}, true},
        {"letters", "abc", {Shown::error("'abc' is not a valid integer value.")}, true},
        {"blank around digits", " 6", {Shown::error("' 6' is not a valid integer value.")}, true},
        {"removed", "6", {Shown::message("Vuelo eliminado")}, false},
    };
    addFlight(4);
    addFlight(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearShown();
        if (c.typed)
            dialogs.answer(*c.typed);
        else
            dialogs.cancel();
        choose(main->Eliminar1);
        std::vector<Shown> expected{Shown::query("Eliminar vuelo", "Escriba el vuelo a eliminar", "")};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(dialogs.shown(), expected);
        EXPECT_TRUE(holds(4));
        EXPECT_EQ(holds(6), c.sixLeft);
    }
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(MainWindowTest, EliminarReservaAsksNumberThenFlight)
{
    addFlight(4);
    tLocalizador booked;
    ASSERT_TRUE(catalogue().reservar(4, booked));
    const std::string numero = std::to_string(booked.getNumero());
    const Shown askNumber = Shown::query("Eliminar reserva...", "Escriba la reserva a eliminar", "");
    const Shown askFlight = Shown::query("Eliminar reserva...", "Escriba a que vuelo pertenece", "");
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> typed;
        std::vector<Shown> shown;
    };
    const Case cases[] = {
        {"first query cancelled", {std::nullopt}, {askNumber}},
        {"second query cancelled", {numero, std::nullopt}, {askNumber, askFlight}},
        {"letters as number", {"x"}, {askNumber, Shown::error("'x' is not a valid integer value.")}},
        {"letters as flight", {numero, "y"}, {askNumber, askFlight, Shown::error("'y' is not a valid integer value.")}},
        {"wrong flight",
         {numero, "6"},
         {askNumber, askFlight,
          Shown::message("Error. ¿Ha escrito bien el identificador de vuelo o el de la reserva?")}},
        {"cancelled",
         {"00" + numero, "+4"},
         {askNumber, askFlight, Shown::message("Reserva numero " + numero + " eliminada del vuelo 4.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearShown();
        for (const auto& answer : c.typed) {
            if (answer)
                dialogs.answer(*answer);
            else
                dialogs.cancel();
        }
        choose(main->Eliminar2);
        EXPECT_EQ(dialogs.shown(), c.shown);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
    tLocalizador stored(4, booked.getNumero(), libre);
    ASSERT_TRUE(catalogue().buscarReserva(stored));
    EXPECT_TRUE(stored.estaLibre()) << "only the last case cancels";
}

TEST_F(MainWindowTest, GuardarComoCancelledChangesNothing)
{
    dialogs.cancelFile();
    choose(main->GuardarComo1);
    choose(main->Guardar1); // disabled: nothing
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kSaveDialog}));
    EXPECT_TRUE(main->getNombreFichero().IsEmpty());
    EXPECT_FALSE(main->Guardar1->Enabled);
}

TEST_F(MainWindowTest, GuardarComoAddsBinAndCargarReadsItBack)
{
    addFlight(4);
    addFlight(6, true);
    dialogs.chooseFile(path("datos"));
    choose(main->GuardarComo1);
    EXPECT_EQ(main->getNombreFichero(), AnsiString(path("datos.bin")));
    EXPECT_TRUE(main->Guardar1->Enabled);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path("datos.bin"))));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("datos"))));

    ASSERT_TRUE(catalogue().eliminarVuelo(4));
    dialogs.chooseFile(path("datos.bin"));
    choose(main->Cargar1);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kSaveDialog, kOpenDialog}));
    EXPECT_EQ(catalogue().numVuelos(), 2);
    EXPECT_TRUE(holds(4));
}

// Five flights, 1 to 5; with danado, the fourth's origin announces more
// text than the file holds, so the three before it are all that read whole.
std::string fiveFlights(bool danado)
{
    std::vector<testsupport::FlightRecord> flights(5);
    for (int id = 1; id <= 5; ++id)
        flights[static_cast<std::size_t>(id - 1)].id = id;
    std::string bytes = testsupport::dataFile(flights).str();
    if (danado) {
        const std::size_t before = 4 + 3 * flights[0].bytes().size();
        const std::size_t origin = 1 + 4 * 4 + 4 + 4; // kind, two times, id, price
        bytes[before + origin + 3] = 0x7F;
    }
    return bytes;
}

TEST_F(MainWindowTest, ACompleteLoadReplacesTheFlightsAndTakesTheName)
{
    addFlight(7);
    const std::string name = path("cinco.bin");
    testsupport::writeFile(name, fiveFlights(false));
    dialogs.chooseFile(name);
    choose(main->Cargar1);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kOpenDialog}));
    EXPECT_EQ(testsupport::ids(catalogue()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(main->getNombreFichero(), AnsiString(name));
    EXPECT_TRUE(main->Guardar1->Enabled);
}

// A load that fails keeps the flights, the name and Guardar as they were,
// unless the operator takes the flights read whole from a damaged file; a
// later Guardar never writes over the file that failed.
TEST_F(MainWindowTest, AFailedLoadLosesNothing)
{
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no such file
        std::optional<bool> takeThem;     // the answer to the question; nullopt: none asked
        std::vector<int> after;
        int read = 3; // the flights the question offers
    };
    const std::string damaged = fiveFlights(true);
    // Counted as three: the file holds two flights more than it says.
    std::string countedDown = fiveFlights(false);
    countedDown[0] = 3;
    const Case cases[] = {
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), std::nullopt, {4, 6}},
        {"a text file", "Vuelos de mañana: Madrid, Roma.\n", std::nullopt, {4, 6}},
        {"two bytes", std::string("\x01\0", 2), std::nullopt, {4, 6}},
        {"no such file", std::nullopt, std::nullopt, {4, 6}},
        {"its first flight damaged", damaged.substr(0, 30), std::nullopt, {4, 6}},
        {"damaged, flights refused", damaged, false, {4, 6}},
        {"damaged, flights taken", damaged, true, {1, 2, 3}},
        {"its count damaged downward, flights taken", countedDown, true, {1, 2, 3}},
        {"a byte after its last flight, flights refused", fiveFlights(false) + "x", false, {4, 6}, 5},
    };
    // Once with no file named yet (Guardar disabled), once after Guardar Como.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "after Guardar Como" : "no file named");
        const std::string current = named ? path("actual.bin") : "";
        if (named) {
            dialogs.chooseFile(current);
            choose(main->GuardarComo1);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            while (catalogue().numVuelos() > 0)
                ASSERT_TRUE(catalogue().eliminarVuelo(catalogue().vueloEn(0)->getId()));
            addFlight(4);
            addFlight(6, true);
            const std::string name = path(std::string(c.name) + ".bin");
            if (c.bytes)
                testsupport::writeFile(name, *c.bytes);
            dialogs.clearShown();
            dialogs.chooseFile(name);
            if (c.takeThem == true)
                dialogs.answerYes();
            else if (c.takeThem == false)
                dialogs.answerNo();
            choose(main->Cargar1);

            std::vector<Shown> expected{kOpenDialog,
                                        Shown::message("Error. No se pudo cargar el fichero " + name + ".")};
            if (c.takeThem)
                expected.push_back(
                    Shown::question("El fichero " + name + " está dañado. " +
                                    (c.read == 1 ? std::string("Se pudo leer 1 vuelo.")
                                                 : "Se pudieron leer " + std::to_string(c.read) + " vuelos.") +
                                    " ¿Desea sustituir los vuelos actuales por ellos?"));
            EXPECT_EQ(dialogs.shown(), expected);
            EXPECT_EQ(dialogs.pending(), 0u);
            EXPECT_EQ(testsupport::ids(catalogue()), c.after);
            EXPECT_EQ(main->getNombreFichero(), AnsiString(current));
            EXPECT_EQ(main->Guardar1->Enabled, named);

            choose(main->Guardar1);
            if (c.bytes)
                EXPECT_EQ(testsupport::readFile(name), *c.bytes) << "the file that failed was written";
            else
                EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(name)));
        }
    }
}

TEST_F(MainWindowTest, AFailingSaveIsShownToTheOperator)
{
    const std::string name = path("no/existe/datos");
    const std::string message = "Error. No se pudo guardar el fichero " + name + ".bin.";
    dialogs.chooseFile(name);
    choose(main->GuardarComo1);
    choose(main->Guardar1);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kSaveDialog, Shown::message(message), Shown::message(message)}));
    EXPECT_TRUE(main->Guardar1->Enabled);
}

// The keyboard on the main window, as real key presses while it is active.
class MainWindowKeyboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        showMain(Until::Active);
    }
};

TEST_F(MainWindowKeyboardTest, TheFileCommandsHaveTheirShortcutsAndKeepTheirCaptions)
{
    press(*main, Qt::Key_S, Qt::ControlModifier); // Guardar is disabled: nothing
    EXPECT_TRUE(dialogs.shown().empty());

    dialogs.cancelFile();
    press(*main, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kOpenDialog}));

    addFlight(4);
    dialogs.clearShown();
    dialogs.chooseFile(path("datos"));
    press(*main, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kSaveDialog}));
    const QString saved = QString::fromStdString(path("datos.bin"));
    ASSERT_TRUE(QFileInfo::exists(saved));

    ASSERT_TRUE(QFile::remove(saved));
    press(*main, Qt::Key_S, Qt::ControlModifier); // enabled now: saves under the same name, asks nothing
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kSaveDialog}));

    EXPECT_EQ(captions(main->Archivos1->Items()), (std::vector<std::string>{"Guardar", "Guardar Como", "Cargar"}));
}

TEST_F(MainWindowKeyboardTest, F10OpensTheFirstMenuAndEscapeClosesIt)
{
    auto* bar = main->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    press(*main, Qt::Key_F10);
    EXPECT_EQ(bar->activeAction(), main->Velos1->action());
    QWidget* open = QApplication::activePopupWidget();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open, main->Velos1->action()->menu());
    QTest::keyClick(open, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
