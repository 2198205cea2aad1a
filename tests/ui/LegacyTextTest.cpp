// Data files from the old platform hold Windows-1252 texts, those of the
// Linux builds UTF-8: the windows show both readable, a search matches texts
// that read the same whichever stores them, a message joining both reads
// right, and a save gives back the very bytes that were loaded.
#include "testsupport/MainWindowFixture.h"

#include "platform/QtText.h"
#include "testsupport/Operator.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforReservas.h"

namespace {

using testsupport::FlightRecord;

class LegacyTextTest : public testsupport::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        flights = {knownFlight(4, false, 1, 2, {}).route("M\xE1laga", "Roma"),
                   knownFlight(9, true, 2, 2, {{9, 0, 1}}).company("Vuelos de M\xE1laga \x80")};
        loaded = path("antiguo.bin");
        dialogs.chooseFile(loaded);
        testsupport::writeFile(loaded, testsupport::dataFile(flights).str());
        choose(main->Cargar1);
        ASSERT_EQ(catalogue().numVuelos(), 2);
    }

    std::vector<FlightRecord> flights;
    std::string loaded;
};

TEST_F(LegacyTextTest, GridShowsWindows1252AndKeepsItsBytes)
{
    inDialog<TforReservas>(main->Aadir2, [&](TforReservas& d) {
        search(d, "Madrid", "Roma");
        EXPECT_EQ(table(d.grid)->item(0, 3)->text(), QStringLiteral(u"Vuelos de Málaga €"));
        EXPECT_EQ(static_cast<AnsiString>(d.grid->Cells[3][1]).str(), "Vuelos de M\xE1laga \x80");
    });
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
}

// Typed "Málaga" is kept as the old platform kept it, M, 0xE1, laga: a
// search finds the loaded flight and one added here, and the new one is
// saved in those bytes.
TEST_F(LegacyTextTest, TypedTextFindsAndIsSavedLikeTheLoadedOne)
{
    const auto typedMalagaIsKeptInWindows1252 = [&] {
        inDialog<TforNuevoVuelo>(main->Aadir1, [&](TforNuevoVuelo& d) {
            typeNewFlight(d, {.origen = "Málaga", .destino = "Łódź", .id = "7"});
            click(d.botOk);
        });
        int pos = -1;
        ASSERT_TRUE(catalogue().buscarVuelo(7, pos));
        EXPECT_EQ(catalogue().vueloEn(static_cast<unsigned>(pos))->getOrigen(), "M\xE1laga");
        // Windows-1252 has no Ł: the destination stays UTF-8.
        EXPECT_EQ(catalogue().vueloEn(static_cast<unsigned>(pos))->getDestino(), "Łódź");
    };
    const auto typedMalagaFindsTheLoadedFlightAndTheNewOne = [&] {
        inDialog<TforReservas>(main->Aadir2, [&](TforReservas& d) {
            search(d, "Málaga", "Roma");
            EXPECT_EQ(static_cast<AnsiString>(d.grid->Cells[0][1]).str(), "4");
            search(d, "Málaga", "Łódź");
            EXPECT_EQ(static_cast<AnsiString>(d.grid->Cells[0][1]).str(), "7");
            EXPECT_EQ(table(d.grid)->item(0, 3)->text(), QStringLiteral(u"Zorvik"));
        });
        EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
    };
    const auto savedInTheBytesTyped = [&](const std::string& saved) {
        dialogs.chooseFile(saved);
        choose(main->GuardarComo1);
        const std::string bytes = testsupport::readFile(saved);
        EXPECT_NE(bytes.find("\x4D\xE1\x6C\x61\x67\x61"), std::string::npos);
        EXPECT_NE(bytes.find("Łódź"), std::string::npos);
    };
    const auto aFreshWindowReadsThemBack = [&](const std::string& saved) {
        delete main;
        main = new testsupport::TestedMainWindow(nullptr);
        dialogs.chooseFile(saved);
        choose(main->Cargar1);
        ASSERT_EQ(catalogue().numVuelos(), 3);
        int pos = -1;
        ASSERT_TRUE(catalogue().buscarVuelo(7, pos));
        EXPECT_EQ(catalogue().vueloEn(static_cast<unsigned>(pos))->getDestino(), "Łódź");
    };
    // A message that names the file names it as the file system does.
    const auto aMissingFileIsNamedAsTheFileSystemNamesIt = [&] {
        const std::string missing = path("Otros Málaga.bin");
        dialogs.chooseFile(missing);
        choose(main->Cargar1);
        ASSERT_EQ(dialogs.texts().size(), 1u);
        EXPECT_EQ(dialogs.texts()[0], "Error. No se pudo cargar el fichero " + missing + ".");
        EXPECT_EQ(toQString(AnsiString(dialogs.texts()[0])),
                  QStringLiteral(u"Error. No se pudo cargar el fichero ") + QString::fromStdString(missing) + u'.');
    };

    ASSERT_NO_FATAL_FAILURE(typedMalagaIsKeptInWindows1252());
    typedMalagaFindsTheLoadedFlightAndTheNewOne();
    const std::string saved = path("Vuelos Málaga.bin");
    savedInTheBytesTyped(saved);
    ASSERT_NO_FATAL_FAILURE(aFreshWindowReadsThemBack(saved));
    aMissingFileIsNamedAsTheFileSystemNamesIt();
}

// One route stored four ways: typed "Málaga" to "Córdoba" (kept in
// Windows-1252) finds each; case and accents still count.
TEST_F(LegacyTextTest, ASearchMatchesARouteWhicheverCodePageStoresEachText)
{
    const struct {
        int id;
        const char* name;
        std::string origen, destino;
    } stored[] = {
        {11, "Windows-1252 to Windows-1252", "M\xE1laga", "C\xF3rdoba"},
        {12, "UTF-8 to Windows-1252", "M\xC3\xA1laga", "C\xF3rdoba"},
        {13, "Windows-1252 to UTF-8", "M\xE1laga", "C\xC3\xB3rdoba"},
        {14, "UTF-8 to UTF-8", "M\xC3\xA1laga", "C\xC3\xB3rdoba"},
    };
    std::vector<FlightRecord> route;
    for (const auto& s : stored)
        route.push_back(knownFlight(s.id, false, 1, 1, {}).route(s.origen, s.destino));
    const std::string file = path("mezclado.bin");
    ASSERT_TRUE(loadFlights(catalogue(), file, route));
    const std::string bytes = testsupport::readFile(file);

    inDialog<TforReservas>(main->Aadir2, [&](TforReservas& d) {
        search(d, "Málaga", "Córdoba");
        for (std::size_t k = 0; k < std::size(stored); ++k) {
            SCOPED_TRACE(stored[k].name);
            const int row = static_cast<int>(k) + 1;
            EXPECT_EQ(static_cast<AnsiString>(d.grid->Cells[0][row]).str(), std::to_string(stored[k].id));
        }
        for (const char* other : {"málaga", "Malaga"}) {
            SCOPED_TRACE(other);
            search(d, other, "Córdoba");
            EXPECT_TRUE(d.grid->Cells[0][1].IsEmpty());
        }
    });
    EXPECT_EQ(dialogs.texts().size(), 2u); // the two misses

    const std::string copy = path("copia.bin");
    dialogs.chooseFile(copy);
    choose(main->GuardarComo1);
    EXPECT_EQ(testsupport::readFile(copy), bytes);
}

// "Łódź" typed needs UTF-8, "Málaga" typed is kept in Windows-1252: the
// message naming both reads as each does alone.
TEST_F(LegacyTextTest, AMessageJoiningBothCodePagesReadsAsEachTextAlone)
{
    inDialog<TforReservas>(main->Aadir2, [&](TforReservas& d) {
        search(d, "Łódź", "Málaga");
        EXPECT_EQ(static_cast<AnsiString>(d.ediDes->Text).str(), "M\xE1laga");
    });
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_EQ(toQString(AnsiString(dialogs.texts()[0])),
              QStringLiteral(u"Error. No se encontraron vuelos que vayan de Łódź a Málaga"));
}

TEST_F(LegacyTextTest, SavingWritesBackTheBytesThatWereLoaded)
{
    inDialog<TforReservas>(main->Aadir2, [&](TforReservas& d) { search(d, "Madrid", "Roma"); });
    choose(main->Guardar1);
    const std::string copy = path("copia.bin");
    dialogs.chooseFile(copy);
    choose(main->GuardarComo1);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
    const std::string bytes = testsupport::dataFile(flights).str();
    EXPECT_EQ(testsupport::readFile(loaded), bytes);
    EXPECT_EQ(testsupport::readFile(copy), bytes);
}

} // namespace
