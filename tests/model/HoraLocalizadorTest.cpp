/*
 * Checks two small value types by what they hand back: a time keeps the hours and minutes it was
 * built with, and a locator tells its number, flight and state in one line and changes state
 * without touching an earlier copy. The tests share no state. The two that walk a table put the
 * row in a trace, so a failure shows which values broke.
 */
#include "model/Uthora.h"
#include "model/Utlocalizador.h"

#include <gtest/gtest.h>

TEST(tHora, KeepsHoursAndMinutesUnchangedAndCopiesThem)
{
    // 25:75 and -1:0 are no clock times, yet must come back as given; a constructor that wrapped
    // or clamped them would fail here.
    const struct {
        int horas, minutos;
    } rows[] = {{9, 5}, {25, 75}, {-1, 0}, {0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.horas) + ":" + std::to_string(row.minutos));
        const tHora hora(row.horas, row.minutos);
        const tHora copia = hora;
        EXPECT_EQ(hora.getHoras(), row.horas);
        EXPECT_EQ(hora.getMinutos(), row.minutos);
        EXPECT_EQ(copia.getHoras(), row.horas);
        EXPECT_EQ(copia.getMinutos(), row.minutos);
    }
}

TEST(tLocalizador, DescribesItselfInOneLineWithItsStateWord)
{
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
    // The copy must stay reservado, so it is neither libre nor facturado while loc changes.
    const tLocalizador antes = loc;
    loc.marcarFacturado();
    EXPECT_TRUE(loc.estaFacturado());
    EXPECT_FALSE(antes.estaFacturado());
    EXPECT_FALSE(antes.estaLibre());
    loc.marcarLibre();
    EXPECT_TRUE(loc.estaLibre());
    EXPECT_FALSE(loc.estaFacturado());
    loc.marcarReservado();
    EXPECT_EQ(loc.descripcion(), antes.descripcion());
    EXPECT_EQ(loc.getVuelo(), 120);
    EXPECT_EQ(loc.getNumero(), 3);
}
