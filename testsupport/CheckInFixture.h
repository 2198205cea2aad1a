#pragma once

// The check-in suites' fixture: the main window holding three flights whose
// seat maps and reservations are known, the dialog opened from its command,
// and the texts the dialog shows; and flight 7's seat map, which the desktop
// suite draws too.
#include "model/Utavion.h"
#include "model/Utcompany.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/Operator.h"
#include "testsupport/Samples.h"
#include "ui/UforCheckIn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Flight 7, normal, 3 seats across and 4 down, seats (1,2) and (2,0) taken,
// with these reservations.
inline FlightRecord flightSeven(std::vector<LocatorRecord> reservas)
{
    return knownFlight(7, false, 3, 4, std::move(reservas), {1 * 4 + 2, 2 * 4 + 0});
}

[[nodiscard]] inline bool takenOnSeven(int i, int j)
{
    return (i == 1 && j == 2) || (i == 2 && j == 0);
}

// Runs check(i, j) on every seat of a map across x down, traced by its place.
template <class Check>
void forEverySeat(int across, int down, Check&& check)
{
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < down; ++j) {
            SCOPED_TRACE(testing::Message() << "seat " << i << "," << j);
            check(i, j);
        }
    }
}

// Flight 7 with reservations 0 to 5 booked, 6 checked in, 7 cancelled.
// Flight 9: low-cost, 1 x 2, number 0 booked, number 1 in the waiting state
// among the seated (as a data file may hold it) and number 2 queued. Flight
// 5: normal, one seat, one booking: its check-in closes it.
class CheckInFixture : public MainWindowFixture {
protected:
    using Seat = std::pair<int, int>;

    static inline const std::string kType = "Escriba un vuelo y reserva para continuar.";
    static inline const std::string kNoFlight = "No se encontro el vuelo.";
    static inline const std::string kNoBooking = "No se encontro la reserva.";
    static inline const std::string kCheckedIn = "La reserva ya se facturó.";
    static inline const std::string kDone = "Asiento facturado";
    static inline const std::string kClosed = "Asiento facturado, vuelo cerrado.";
    static inline const std::string kRefused = "Asiento no disponible.";

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        std::vector<LocatorRecord> siete;
        for (int k = 0; k < 6; ++k)
            siete.push_back({7, k, 1});
        siete.push_back({7, 6, 3});
        siete.push_back({7, 7, 0});
        ASSERT_TRUE(
            loadFlights(catalogue(), path("vuelos.bin"),
                        {flightSeven(siete), knownFlight(9, true, 1, 2, {{9, 0, 1}, {9, 1, 2}}, {}, {{9, 2, 2}}),
                         knownFlight(5, false, 1, 1, {{5, 0, 1}})}));
    }

    // The taken seats of a flight's matrix; none for a flight not held.
    std::set<Seat> taken(int id) const
    {
        int pos = 0;
        if (!catalogue().buscarVuelo(id, pos))
            return {};
        const matrizBool& m = *catalogue().vueloEn(static_cast<unsigned>(pos))->getAvion()->getAsientos();
        std::set<Seat> seats;
        for (std::uint32_t i = 0; i < m.getFilas(); ++i)
            for (std::uint32_t j = 0; j < m.getColumnas(); ++j)
                if (bool t = false; m.consultarCasilla(i, j, t) && t)
                    seats.insert({static_cast<int>(i), static_cast<int>(j)});
        return seats;
    }

    // Opens Check-In and runs the steps inside the one dialog, which must use
    // up the script.
    void inCheckIn(const std::function<void(TforCheckIn&)>& steps)
    {
        inDialog<TforCheckIn>(main->CheckIn1, steps);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
};

} // namespace testsupport
