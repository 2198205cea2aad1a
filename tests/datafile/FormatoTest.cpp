// The catalogue's data file (model/Utcompany.h's escribirCatalogo and
// leerCatalogo, through the flights', seat maps' and locators' own guardar
// and cargar): the layout byte for byte, a save and load that give back
// every field, and what a loaded flight goes on doing with what it read.

#include "testsupport/Catalogue.h"
#include "testsupport/CatalogueRules.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Samples.h"
#include "testsupport/TempFolderTest.h"

#include "model/Utcompany.h"
#include "model/Utvuelobajocoste.h"
#include "model/Utvuelonormal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

using testsupport::loadBytes;
bool loadBytes(tCompany& c, const Bytes& b)
{
    return testsupport::loadBytes(c, b.str());
}

// Where the file itself is the point: opening it, measuring it.
using FormatoEnFichero = TempFolderTest;

// Every field the reader should have taken from the record.
void esperarVuelo(tVuelo* v, const FlightRecord& e)
{
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getId(), e.id);
    EXPECT_EQ(dynamic_cast<tVueloBajoCoste*>(v) != nullptr, e.bajoCoste());
    EXPECT_EQ(v->getSalida().getHoras(), e.salidaHoras);
    EXPECT_EQ(v->getSalida().getMinutos(), e.salidaMinutos);
    EXPECT_EQ(v->getDuracion().getHoras(), e.duracionHoras);
    EXPECT_EQ(v->getDuracion().getMinutos(), e.duracionMinutos);
    EXPECT_EQ(v->getPrecio(), e.precio);
    EXPECT_EQ(v->getOrigen(), e.origen);
    EXPECT_EQ(v->getDestino(), e.destino);
    EXPECT_EQ(v->getCompania(), e.compania);
    tAvion* a = v->getAvion();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getCapacidad(), e.capacidad);
    EXPECT_EQ(a->getReservadas(), e.reservadas);
    EXPECT_EQ(a->getFacturadas(), e.facturadas);
    matrizBool* m = a->getAsientos();
    ASSERT_EQ(m->getFilas(), e.filas);
    ASSERT_EQ(m->getColumnas(), e.columnas);
    for (std::uint32_t i = 0; i < e.filas && e.columnas > 0; ++i)
        for (std::uint32_t j = 0; j < e.columnas; ++j) {
            const std::size_t k = std::size_t{i} * e.columnas + j;
            bool celda = false;
            ASSERT_TRUE(m->consultarCasilla(i, j, celda));
            EXPECT_EQ(celda, k < e.celdas.size() && e.celdas[k] != 0) << "cell " << i << "," << j;
        }
    // Numbers in these samples are unique, so each names its position.
    for (unsigned p = 0; p < e.reservas.size(); ++p) {
        const LocatorRecord& r = e.reservas[p];
        unsigned pos = 99;
        ASSERT_TRUE(v->posicionReserva(r.numero, pos)) << "number " << r.numero;
        EXPECT_EQ(pos, p);
        tLocalizador loc;
        ASSERT_TRUE(v->buscarReserva(r.numero, loc));
        EXPECT_EQ(loc.getVuelo(), r.vuelo);
        EXPECT_EQ(loc.descripcion(), tLocalizador(r.vuelo, r.numero, static_cast<tEstado>(r.estado)).descripcion());
    }
    unsigned fin = 99;
    EXPECT_FALSE(v->posicionReserva(INT_MIN, fin));
    EXPECT_EQ(fin, e.reservas.size());
}

FlightRecord ejemploDe83Bytes()
{
    return flight(120).price(95).route("Bilbao", "Roma").company("Zorvik").seats(2, 3);
}

// Both kinds, reservations in every state, taken seats, a queue, odd bytes.
std::vector<FlightRecord> muestraDeCampos()
{
    return {
        flight(-5)
            .lowCost()
            .departure(9, 5)
            .duration(1, 30)
            .price(20)
            .route("Zürich", "København")
            .company("Bajo \xe9 Coste")
            .seats(1, 2)
            .taken({0})
            .booked({{-5, 4, 3}, {-5, 1, 1}})
            .waiting({{-5, 7, 2}, {-5, 3, 2}, {-5, 5, 2}}),
        ejemploDe83Bytes()
            .departure(25, 75)
            .duration(-1, INT_MIN)
            .route(std::string("Ñandú\xff\x01\0fin", 12), "Roma")
            .price(INT_MAX)
            .taken({2})
            .booked({{120, 0, 1}, {120, 1, 3}, {120, 2, 0}, {120, 3, 7}}),
    };
}

TEST(Formato, EmptyCatalogueIsFourZeroBytesAndLoadsBackEmpty)
{
    tCompany vacio;
    EXPECT_EQ(savedBytes(vacio), std::string(4, '\0'));

    tCompany c;
    ASSERT_TRUE(c.insertarVuelo(false, "A", "B", tHora(1, 0), tHora(1, 0), "C", 1, 10));
    EXPECT_TRUE(loadBytes(c, std::string(4, '\0')));
    EXPECT_EQ(c.numVuelos(), 0);
}

// The figures of the layout; each record loads into the fields it holds and
// is written back byte for byte.
TEST(Formato, RecordSizesOfTheLayout)
{
    struct Caso {
        const char* nombre;
        FlightRecord vuelo;
        std::size_t bytes;
    };
    for (const Caso& caso : {Caso{"normal, empty texts, 1x1", FlightRecord{}, 62},
                             Caso{"low-cost, empty texts, 1x1", FlightRecord{}.lowCost(), 66},
                             Caso{"worked example", ejemploDe83Bytes(), 83}}) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_EQ(caso.vuelo.bytes().size(), caso.bytes);
        const Bytes fichero = dataFile({caso.vuelo});
        tCompany c;
        ASSERT_TRUE(loadBytes(c, fichero));
        ASSERT_EQ(c.numVuelos(), 1);
        esperarVuelo(c.vueloEn(0), caso.vuelo);
        EXPECT_EQ(savedBytes(c), fichero.str());
    }
}

TEST(Formato, RichCatalogueLoadsEveryFieldAndSavesTheSameBytes)
{
    const Bytes fichero = dataFile(muestraDeCampos());
    tCompany c;
    ASSERT_TRUE(loadBytes(c, fichero));
    ASSERT_EQ(c.numVuelos(), 2);
    esperarVuelo(c.vueloEn(0), muestraDeCampos()[0]);
    esperarVuelo(c.vueloEn(1), muestraDeCampos()[1]);
    EXPECT_EQ(savedBytes(c), fichero.str());
}

// The model's own flights, written and read back: every field, every cell,
// every reservation; the queue's order shows in the bytes written again.
TEST(Formato, ModelCatalogueRoundTripsFieldForField)
{
    tCompany c;
    const std::string raro("\xc3\xa1\xff\x00\x7f", 5);
    ASSERT_TRUE(c.insertarVuelo(false, "Málaga", raro, tHora(25, 75), tHora(-1, 0), "Compañía", 7, 120));
    ASSERT_TRUE(c.insertarVuelo(true, "", "Zürich", tHora(0, 0), tHora(2, 5), "Low", 3, -4));
    tLocalizador loc;
    for (int k = 0; k < 3; ++k)
        c.reservar(7, loc);
    c.eliminarReserva(tLocalizador(7, 1));
    tVuelo* bajo = c.vueloEn(0);
    const int plazas = bajo->getAvion()->getCapacidad();
    for (int k = 0; k < plazas + 3; ++k)
        ASSERT_TRUE(c.reservar(3, loc));
    tLocalizador facturado(3, 0);
    if (plazas > 1) {
        ASSERT_TRUE(c.facturar(facturado, 0, 0));
    }

    const std::optional<std::string> primero = savedBytes(c);
    ASSERT_TRUE(primero.has_value());
    tCompany d;
    ASSERT_TRUE(loadBytes(d, *primero));
    ASSERT_EQ(ids(d), ids(c));
    for (unsigned p = 0; p < 2; ++p) {
        tVuelo* a = c.vueloEn(p);
        tVuelo* b = d.vueloEn(p);
        SCOPED_TRACE(a->getId());
        EXPECT_EQ(dynamic_cast<tVueloBajoCoste*>(a) != nullptr, dynamic_cast<tVueloBajoCoste*>(b) != nullptr);
        EXPECT_EQ(b->getOrigen(), a->getOrigen());
        EXPECT_EQ(b->getDestino(), a->getDestino());
        EXPECT_EQ(b->getCompania(), a->getCompania());
        EXPECT_EQ(b->getSalida().getHoras(), a->getSalida().getHoras());
        EXPECT_EQ(b->getSalida().getMinutos(), a->getSalida().getMinutos());
        EXPECT_EQ(b->getDuracion().getHoras(), a->getDuracion().getHoras());
        EXPECT_EQ(b->getDuracion().getMinutos(), a->getDuracion().getMinutos());
        EXPECT_EQ(b->getPrecio(), a->getPrecio());
        EXPECT_EQ(b->getAvion()->getCapacidad(), a->getAvion()->getCapacidad());
        EXPECT_EQ(b->getAvion()->getReservadas(), a->getAvion()->getReservadas());
        EXPECT_EQ(b->getAvion()->getFacturadas(), a->getAvion()->getFacturadas());
        matrizBool* ma = a->getAvion()->getAsientos();
        matrizBool* mb = b->getAvion()->getAsientos();
        ASSERT_EQ(mb->getFilas(), ma->getFilas());
        ASSERT_EQ(mb->getColumnas(), ma->getColumnas());
        for (std::uint32_t i = 0; i < ma->getFilas(); ++i)
            for (std::uint32_t j = 0; j < ma->getColumnas(); ++j) {
                bool x = false;
                bool y = true;
                ma->consultarCasilla(i, j, x);
                mb->consultarCasilla(i, j, y);
                EXPECT_EQ(y, x) << i << "," << j;
            }
        for (int numero = 0; numero < plazas + 3; ++numero) {
            tLocalizador ra;
            tLocalizador rb;
            ASSERT_EQ(b->buscarReserva(numero, rb), a->buscarReserva(numero, ra)) << numero;
            EXPECT_EQ(rb.descripcion(), ra.descripcion());
        }
    }
    EXPECT_EQ(savedBytes(d), primero);
}

TEST(Formato, FlightsAreWrittenInAscendingIdentifierOrder)
{
    tCompany c;
    ASSERT_TRUE(c.insertarVuelo(false, "A", "B", tHora(1, 0), tHora(1, 0), "C", 7, 10));
    ASSERT_TRUE(c.insertarVuelo(false, "A", "B", tHora(1, 0), tHora(1, 0), "C", 3, 10));
    const std::string bytes = savedBytes(c).value_or("");
    // The identifier sits 17 bytes into the first record, after the count.
    ASSERT_GE(bytes.size(), 4u + 21u);
    EXPECT_EQ(bytes.substr(4 + 17, 4), Bytes().i32(3).str());

    // A file in any order loads into identifier order.
    const FlightRecord a = flight(9);
    const FlightRecord b = flight(-2);
    tCompany d;
    ASSERT_TRUE(loadBytes(d, dataFile({a, b})));
    EXPECT_EQ(ids(d), (std::vector<int>{-2, 9}));
    EXPECT_EQ(savedBytes(d), dataFile({b, a}).str());
}

TEST(Formato, AnyKindByteButZeroIsALowCostFlight)
{
    for (std::uint8_t tipo : {0, 1, 2, 255}) {
        SCOPED_TRACE(static_cast<int>(tipo));
        tCompany c;
        ASSERT_TRUE(loadBytes(c, dataFile({FlightRecord{}.kind(tipo)})));
        ASSERT_EQ(c.numVuelos(), 1);
        EXPECT_EQ(dynamic_cast<tVueloBajoCoste*>(c.vueloEn(0)) != nullptr, tipo != 0);
        EXPECT_EQ(dynamic_cast<tVueloNormal*>(c.vueloEn(0)) != nullptr, tipo == 0);
    }
}

TEST(Formato, DuplicateIdentifierKeepsTheFirstRecord)
{
    tCompany c;
    EXPECT_TRUE(loadBytes(c, dataFile({flight(5).price(1), flight(5).lowCost().price(2), flight(6)})));
    EXPECT_THAT(brokenRules(c), testing::IsEmpty());
    ASSERT_EQ(ids(c), (std::vector<int>{5, 6}));
    EXPECT_EQ(c.vueloEn(0)->getPrecio(), 1);
    EXPECT_EQ(dynamic_cast<tVueloBajoCoste*>(c.vueloEn(0)), nullptr);
}

TEST(Formato, LoadingReplacesWhatWasHeld)
{
    tCompany c;
    ASSERT_TRUE(c.insertarVuelo(false, "A", "B", tHora(1, 0), tHora(1, 0), "C", 1, 10));
    ASSERT_TRUE(c.insertarVuelo(true, "A", "B", tHora(1, 0), tHora(1, 0), "C", 2, 10));
    ASSERT_TRUE(loadBytes(c, dataFile({flight(2).price(77)})));
    ASSERT_EQ(ids(c), std::vector<int>{2});
    EXPECT_EQ(c.vueloEn(0)->getPrecio(), 77);
    EXPECT_EQ(dynamic_cast<tVueloBajoCoste*>(c.vueloEn(0)), nullptr);
}

// Nothing to read: the catalogue stays exactly as it was.
TEST_F(FormatoEnFichero, FileThatCannotBeOpenedLeavesTheCatalogueAlone)
{
    std::filesystem::create_directory(folder() / "carpeta.bin");
    for (const std::string& nombre : {path("no-existe.bin"), path("carpeta.bin"), std::string("/dev/null"),
                                      path("entrada.bin") + std::string(1, '\0') + "x"}) {
        SCOPED_TRACE(nombre);
        writeFile(path("entrada.bin"), dataFile({FlightRecord{}}).str());
        tCompany c;
        ASSERT_TRUE(c.insertarVuelo(false, "A", "B", tHora(1, 0), tHora(1, 0), "C", 1, 10));
        EXPECT_FALSE(c.cargar(nombre));
        EXPECT_EQ(ids(c), std::vector<int>{1});
    }
}

// A file holds the bytes a stream gets, and loads as the stream does, cut
// short as well: the reader is told the size of the file it reads.
TEST_F(FormatoEnFichero, FileHoldsWhatTheStreamGetsAndLoadsAlike)
{
    const std::string completo = dataFile(muestraDeCampos()).str();
    for (const std::size_t largo : {completo.size(), completo.size() - 1}) {
        SCOPED_TRACE(largo);
        const std::string bytes = completo.substr(0, largo);
        tCompany porFlujo;
        const bool cargado = loadBytes(porFlujo, bytes);
        writeFile(path("entrada.bin"), bytes);
        tCompany porFichero;
        EXPECT_EQ(porFichero.cargar(path("entrada.bin")), cargado);
        EXPECT_EQ(ids(porFichero), ids(porFlujo));
        ASSERT_TRUE(porFichero.guardar(path("salida.bin")));
        EXPECT_EQ(savedBytes(porFlujo), readFile(path("salida.bin")));
    }
}

// A loaded low-cost flight goes on numbering after the highest number it
// holds, seated or waiting, so that a number names one reservation.
TEST(Formato, LoadedLowCostFlightNumbersAfterItsHighestNumber)
{
    struct Caso {
        const char* nombre;
        std::vector<LocatorRecord> reservas;
        std::vector<LocatorRecord> espera;
        int plazas;
        int siguiente;
    };
    const Caso casos[] = {
        {"nothing held", {}, {}, 3, 0},
        {"seated only", {{1, 4, 1}, {1, 9, 3}}, {}, 3, 10},
        {"highest waits", {{1, 2, 1}}, {{1, 12, 2}, {1, 5, 2}}, 1, 13},
        {"only negative numbers", {{1, -7, 1}}, {}, 3, -6},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const FlightRecord v =
            knownFlight(1, true, 1, static_cast<std::uint32_t>(caso.plazas), caso.reservas, {}, caso.espera);
        tCompany c;
        ASSERT_TRUE(loadBytes(c, dataFile({v})));
        tLocalizador loc;
        ASSERT_TRUE(c.reservar(1, loc));
        EXPECT_EQ(loc.getNumero(), caso.siguiente);
        ASSERT_TRUE(c.reservar(1, loc));
        EXPECT_EQ(loc.getNumero(), caso.siguiente + 1);
    }
}

// Past the largest number there is none left to hand out: the flight refuses
// the booking rather than repeat a number.
TEST(Formato, LoadedLowCostFlightHoldingTheLargestNumberRefusesBookings)
{
    const FlightRecord v = knownFlight(1, true, 1, 3, {{1, INT_MAX, 1}});
    tCompany c;
    ASSERT_TRUE(loadBytes(c, dataFile({v})));
    tLocalizador loc;
    EXPECT_FALSE(c.reservar(1, loc));
    EXPECT_EQ(c.vueloEn(0)->getAvion()->getReservadas(), 1);
}

// A stored check-in count at the top of the int range takes no further
// check-in: the seat stays free and the counter does not wrap.
TEST(Formato, LoadedCheckInCountAtTheLimitTakesNoMoreSeats)
{
    FlightRecord v = knownFlight(1, false, 1, 2, {{1, 0, 1}});
    v.facturadas = INT_MAX;
    tCompany c;
    ASSERT_TRUE(loadBytes(c, dataFile({v})));
    tLocalizador loc(1, 0);
    EXPECT_FALSE(c.facturar(loc, 0, 0));
    const tAvion* avion = c.vueloEn(0)->getAvion();
    EXPECT_EQ(avion->getFacturadas(), INT_MAX);
    bool ocupado = true;
    ASSERT_TRUE(avion->getAsientos()->consultarCasilla(0, 0, ocupado));
    EXPECT_FALSE(ocupado);
}

// The waiting queue comes back front first: cancelling seats promotes the
// waiting reservations in the order they were stored.
TEST(Formato, LoadedQueueKeepsItsOrder)
{
    const FlightRecord bajo = muestraDeCampos()[0];
    tCompany c;
    ASSERT_TRUE(loadBytes(c, dataFile({bajo})));
    tLocalizador loc(-5, 7);
    EXPECT_FALSE(c.buscarReserva(loc)) << "a waiting reservation is not in the list";
    ASSERT_TRUE(c.eliminarReserva(tLocalizador(-5, 1)));
    loc = tLocalizador(-5, 7);
    ASSERT_TRUE(c.buscarReserva(loc));
    EXPECT_EQ(loc.descripcion(), tLocalizador(-5, 7, reservado).descripcion());
    ASSERT_TRUE(c.eliminarReserva(tLocalizador(-5, 4)));
    loc = tLocalizador(-5, 3);
    EXPECT_TRUE(c.buscarReserva(loc));
    loc = tLocalizador(-5, 5);
    EXPECT_FALSE(c.buscarReserva(loc));
}

// Long lists go through the file in blocks of records; a queue several blocks
// long comes back whole, and one byte short of it fails.
TEST(Formato, LongQueueCrossesBlocksIntact)
{
    std::vector<LocatorRecord> espera;
    for (int k = 1; k <= 3 * 4096 + 5; ++k)
        espera.push_back({4, k, 2});
    const FlightRecord v = knownFlight(4, true, 1, 1, {{4, 0, 1}}, {}, espera);
    const Bytes fichero = dataFile({v});
    tCompany c;
    ASSERT_TRUE(loadBytes(c, fichero));
    EXPECT_EQ(savedBytes(c), fichero.str());
    tLocalizador loc;
    ASSERT_TRUE(c.reservar(4, loc));
    EXPECT_EQ(loc.getNumero(), 3 * 4096 + 6);

    tCompany corto;
    EXPECT_FALSE(loadBytes(corto, dataFile({v}).str().substr(0, fichero.size() - 1)));
    EXPECT_EQ(corto.numVuelos(), 0);
}

} // namespace
