#pragma once

// What the operator does in the program's dialogs, as real events (on top of
// what any form takes, FormOperator.h), where the check-in dialog draws its
// seat map, and catalogues whose seat maps have a known size, loaded through
// a data file built byte by byte.
#include "model/Utcompany.h"
#include "platform/Platform.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/FormOperator.h"
#include "testsupport/Samples.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforCheckIn.h"
#include "ui/UforReservas.h"

#include <QColor>
#include <QPoint>
#include <QTest>

#include <string>
#include <vector>

// What the operator types into the new-flight dialog; a normal flight
// Madrid - Roma unless told otherwise.
struct NewFlight {
    std::string origen = "Madrid";
    std::string destino = "Roma";
    std::string horasSalida = "9";
    std::string minutosSalida = "5";
    std::string horasDuracion = "2";
    std::string minutosDuracion = "30";
    std::string id = "1";
    std::string compania = "Zorvik";
    std::string precio = "80";
    bool bajoCoste = false;
};

// Fills in every box of the new-flight dialog, without clicking Ok.
inline void typeNewFlight(TforNuevoVuelo& d, const NewFlight& f)
{
    type(d.ediOri, f.origen);
    type(d.ediDes, f.destino);
    type(d.ediHorSal, f.horasSalida);
    type(d.ediMinSal, f.minutosSalida);
    type(d.ediHorDur, f.horasDuracion);
    type(d.ediMinDur, f.minutosDuracion);
    type(d.ediIdv, f.id);
    type(d.ediCom, f.compania);
    type(d.ediPre, f.precio);
    if (f.bajoCoste)
        QTest::mouseClick(d.radBajo->widget(), Qt::LeftButton, {}, QPoint(6, 8));
}

// Searches the reservation dialog for a route.
inline void search(TforReservas& d, const std::string& origen, const std::string& destino)
{
    type(d.ediOri, origen);
    type(d.ediDes, destino);
    click(d.botBuscar);
}

// Searches the check-in dialog for a flight's reservation.
inline void search(TforCheckIn& d, const std::string& vuelo, const std::string& numero)
{
    type(d.ediIdV, vuelo);
    type(d.ediIdLoc, numero);
    click(d.botBuscar);
}

// The check-in dialog's seat map: 30-pixel squares from y = 120 down,
// centred under the button at x = 153; matrix rows run across, columns down.
inline constexpr int kSeat = 30;
inline constexpr int kMapTop = 120;

// Where a map `across` squares wide stands (its height does not move it).
inline TCellGeometry seatMap(int across, int down = 1)
{
    return {153 - across * kSeat / 2, kMapTop, kSeat, across, down};
}

// The top-left corner of the square of seat (i, j) on a map `across` squares wide.
inline QPoint seatCorner(int across, int i, int j)
{
    const TCellGeometry map = seatMap(across);
    return {static_cast<int>(map.CellLeft(i)), static_cast<int>(map.CellTop(j))};
}

// The middle of that square.
inline QPoint centre(int across, int i, int j)
{
    return seatCorner(across, i, j) + QPoint(kSeat / 2, kSeat / 2);
}

// A point of the square's fill that a taken seat's cross leaves: halfway
// across, near the top.
inline QPoint fillPoint(int across, int i, int j)
{
    return seatCorner(across, i, j) + QPoint(kSeat / 2, 4);
}

inline const QColor kFree(0, 128, 0);
inline const QColor kTaken(255, 0, 0);
inline const QColor kOutline(0, 0, 0);
// A taken seat's cross, corner to corner.
inline const QColor kCross(0, 0, 0);

using testsupport::knownFlight;

// Replaces the catalogue's flights by these, through a data file at `file`;
// true when every one of them loaded.
[[nodiscard]] inline bool loadFlights(tCompany& company, const std::string& file,
                                      const std::vector<testsupport::FlightRecord>& flights)
{
    testsupport::writeFile(file, testsupport::dataFile(flights).str());
    return company.cargar(file) && company.numVuelos() == static_cast<int>(flights.size());
}
