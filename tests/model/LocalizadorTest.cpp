// A booking's locator (model/Utlocalizador.h): its one-line description and
// its state changes.
#include "model/Utlocalizador.h"

#include <gtest/gtest.h>

TEST(tLocalizador, DescribesItselfInOneLineWithItsStateWord)
{
    // Whole lines are compared, so a changed space or full stop fails too. The text puts the
    // number before the flight, the reverse of the constructor: (120, 3, reservado) reads numero
    // 3, vuelo 120. States 7 and 255 have no name and must both read erroneo.
    const struct {
        tLocalizador loc;
        const char* texto;
    } rows[] = {
        {tLocalizador(), "Localizador numero -1 para el vuelo -1 con estado libre."},
        {tLocalizador(120, 3, reservado), "Localizador numero 3 para el vuelo 120 con estado reservado."},
        {tLocalizador(-7, 0, esperando), "Localizador numero 0 para el vuelo -7 con estado esperando."},
        {tLocalizador(5, 12, facturado), "Localizador numero 12 para el vuelo 5 con estado facturado."},
        {tLocalizador(5, 1, static_cast<tEstado>(7)), "Localizador numero 1 para el vuelo 5 con estado erroneo."},
        {tLocalizador(5, 1, static_cast<tEstado>(255)), "Localizador numero 1 para el vuelo 5 con estado erroneo."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.texto);
        EXPECT_EQ(row.loc.descripcion(), AnsiString(row.texto));
    }
}

TEST(tLocalizador, StateChangesTouchOnlyTheLocatorChanged)
{
    tLocalizador loc(120, 3, reservado);
    // A copy from before the changes; were the state shared, it would turn facturado along with
    // loc.
    const tLocalizador antes = loc;
    loc.marcarFacturado();
    EXPECT_TRUE(loc.estaFacturado());
    EXPECT_FALSE(antes.estaFacturado());
    EXPECT_FALSE(antes.estaLibre());
    loc.marcarLibre();
    EXPECT_TRUE(loc.estaLibre());
    EXPECT_FALSE(loc.estaFacturado());
    // Back to reservado, the text must equal that of the untouched copy, so three changes of state
    // left flight and number alone.
    loc.marcarReservado();
    EXPECT_EQ(loc.descripcion(), antes.descripcion());
    EXPECT_EQ(loc.getVuelo(), 120);
    EXPECT_EQ(loc.getNumero(), 3);
}
