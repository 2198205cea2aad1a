// The main window's file commands (ui/UforZorvik4) through its real menu
// actions: Guardar Como, Guardar and Cargar, a load that fails losing
// nothing and a save that fails told to the operator.
#include "testsupport/MainWindowFixture.h"

#include "testsupport/Catalogue.h"
#include "testsupport/DataFileBytes.h"

#include <QFileInfo>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace {

class MainWindowFilesTest : public testsupport::MainWindowFixture {};

TEST_F(MainWindowFilesTest, GuardarComoCancelledChangesNothing)
{
    dialogs.cancelFile();
    choose(main->GuardarComo1);
    choose(main->Guardar1); // disabled: nothing
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kSaveDialog}));
    EXPECT_TRUE(main->getNombreFichero().IsEmpty());
    EXPECT_FALSE(main->Guardar1->Enabled);
}

TEST_F(MainWindowFilesTest, GuardarComoAddsBinAndCargarReadsItBack)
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

TEST_F(MainWindowFilesTest, ACompleteLoadReplacesTheFlightsAndTakesTheName)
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
TEST_F(MainWindowFilesTest, AFailedLoadLosesNothing)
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

    const auto backToFlightsFourAndSix = [&] {
        while (catalogue().numVuelos() > 0)
            ASSERT_TRUE(catalogue().eliminarVuelo(catalogue().vueloEn(0)->getId()));
        addFlight(4);
        addFlight(6, true);
    };
    // Cargar on the case's file, written first unless there is none, with
    // the question answered as the case says.
    const auto cargar = [&](const Case& c, const std::string& name) {
        if (c.bytes)
            testsupport::writeFile(name, *c.bytes);
        dialogs.clearShown();
        dialogs.chooseFile(name);
        if (c.takeThem == true)
            dialogs.answerYes();
        else if (c.takeThem == false)
            dialogs.answerNo();
        choose(main->Cargar1);
    };
    // The open dialog, the failure, and the question when the file offers
    // flights read whole.
    const auto boxesOfAFailedLoad = [](const Case& c, const std::string& name) {
        std::vector<Shown> boxes{kOpenDialog, Shown::message("Error. No se pudo cargar el fichero " + name + ".")};
        if (c.takeThem)
            boxes.push_back(Shown::question("El fichero " + name + " está dañado. " +
                                            (c.read == 1 ? std::string("Se pudo leer 1 vuelo.")
                                                         : "Se pudieron leer " + std::to_string(c.read) + " vuelos.") +
                                            " ¿Desea sustituir los vuelos actuales por ellos?"));
        return boxes;
    };
    const auto guardarLeavesTheFailedFileAlone = [&](const Case& c, const std::string& name) {
        choose(main->Guardar1);
        if (c.bytes)
            EXPECT_EQ(testsupport::readFile(name), *c.bytes) << "the file that failed was written";
        else
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(name)));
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
            ASSERT_NO_FATAL_FAILURE(backToFlightsFourAndSix());
            const std::string name = path(std::string(c.name) + ".bin");
            cargar(c, name);
            EXPECT_EQ(dialogs.shown(), boxesOfAFailedLoad(c, name));
            EXPECT_EQ(dialogs.pending(), 0u);
            EXPECT_EQ(testsupport::ids(catalogue()), c.after);
            EXPECT_EQ(main->getNombreFichero(), AnsiString(current));
            EXPECT_EQ(main->Guardar1->Enabled, named);
            guardarLeavesTheFailedFileAlone(c, name);
        }
    }
}

TEST_F(MainWindowFilesTest, AFailingSaveIsShownToTheOperator)
{
    const std::string name = path("no/existe/datos");
    const std::string message = "Error. No se pudo guardar el fichero " + name + ".bin.";
    dialogs.chooseFile(name);
    choose(main->GuardarComo1);
    choose(main->Guardar1);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kSaveDialog, Shown::message(message), Shown::message(message)}));
    EXPECT_TRUE(main->Guardar1->Enabled);
}

} // namespace
