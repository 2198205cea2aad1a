// Data files from the old platform hold Windows-1252 texts: the windows show
// them readable, searches still compare bytes, and a save gives back the very
// bytes that were loaded.
#include "UiFixture.h"

#include "testsupport/Operator.h"
#include "ui/UforReservas.h"

namespace {

using prueba::VueloPrueba;

class LegacyTextTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        VueloPrueba desdeMalaga = knownFlight(4, false, 1, 2, {});
        desdeMalaga.origen = "M\xE1laga";
        VueloPrueba aRoma = knownFlight(9, true, 2, 2, {{9, 0, 1}});
        aRoma.compania = "Vuelos de M\xE1laga \x80";
        flights = {desdeMalaga, aRoma};
        loaded = path("antiguo.bin");
        dialogs.chooseFile(loaded);
        prueba::escribirFichero(loaded, prueba::catalogo(flights).str());
        choose(main->Cargar1);
        ASSERT_EQ(catalogue().numVuelos(), 2);
    }

    std::vector<VueloPrueba> flights;
    std::string loaded;
};

TEST_F(LegacyTextTest, GridShowsWindows1252AndSearchesCompareBytes)
{
    dialogs.onModal([](TForm& form) {
        auto& d = static_cast<TforReservas&>(form);
        search(d, "Madrid", "Roma");
        EXPECT_EQ(table(d.grid)->item(0, 3)->text(), QStringLiteral(u"Vuelos de Málaga €"));
        EXPECT_EQ(static_cast<AnsiString>(d.grid->Cells[3][1]).str(), "Vuelos de M\xE1laga \x80");
        // Typed text is UTF-8: "Málaga" is not the stored M, 0xE1, laga.
        search(d, "Málaga", "Roma");
        EXPECT_TRUE(d.grid->Cells[0][1].IsEmpty());
    });
    choose(main->Aadir2);
    EXPECT_EQ(dialogs.texts(),
              (std::vector<std::string>{"Error. No se encontraron vuelos que vayan de Málaga a Roma"}));
}

TEST_F(LegacyTextTest, SavingWritesBackTheBytesThatWereLoaded)
{
    dialogs.onModal([](TForm& form) {
        auto& d = static_cast<TforReservas&>(form);
        search(d, "Madrid", "Roma");
    });
    choose(main->Aadir2);
    choose(main->Guardar1);
    const std::string copy = path("copia.bin");
    dialogs.chooseFile(copy);
    choose(main->GuardarComo1);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
    const std::string bytes = prueba::catalogo(flights).str();
    EXPECT_EQ(prueba::leerFichero(loaded), bytes);
    EXPECT_EQ(prueba::leerFichero(copy), bytes);
}

} // namespace
