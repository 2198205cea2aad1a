// Alt+F4 on each dialog, where the desktop leaves the key to the program:
// from whichever control has the focus it closes the dialog as its title
// bar's close button does, cancelled, with nothing done to the catalogue.
// Escape, which none of the dialogs' buttons answers to, leaves it open.
#include "testsupport/MainWindowFixture.h"

#include "model/Utavion.h"
#include "testsupport/Operator.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforCheckIn.h"
#include "ui/UforReservas.h"

#include <functional>

namespace {

struct HalfDone {
    const char* name;
    std::function<TMenuItem*(TforZorvik3&)> command;
    // Leaves the dialog half way through its work, the focus on a control.
    std::function<void(TForm&)> halfWay;
};

const HalfDone kHalfDone[] = {
    {"Vuelos > Añadir", [](TforZorvik3& m) { return m.Aadir1; },
     [](TForm& form) {
         auto& d = static_cast<TforNuevoVuelo&>(form);
         typeNewFlight(d, {});
         d.ediPre->widget()->setFocus();
     }},
    {"Reservas > Añadir", [](TforZorvik3& m) { return m.Aadir2; },
     [](TForm& form) {
         auto& d = static_cast<TforReservas&>(form);
         search(d, "Madrid", "Roma");
         clickCell(d.grid, 0, 1);
     }},
    {"Check-In", [](TforZorvik3& m) { return m.CheckIn1; },
     [](TForm& form) {
         auto& d = static_cast<TforCheckIn&>(form);
         search(d, "3", "0");
         d.mapa->widget()->setFocus(Qt::TabFocusReason);
     }},
};

class AltF4Test : public testsupport::MainWindowFixture {};

TEST_F(AltF4Test, AltF4ClosesEachDialogAsCancelledAndEscapeDoesNot)
{
    showMain();
    ASSERT_TRUE(loadFlights(catalogue(), path("uno.bin"), {knownFlight(3, false, 2, 2, {{3, 0, 1}})}));
    for (const HalfDone& c : kHalfDone) {
        SCOPED_TRACE(c.name);
        int afterEscape = -1;
        int afterAltF4 = -1;
        bool stillShownAfterEscape = false;
        inDialog<TForm>(c.command(*main), [&](TForm& form) {
            c.halfWay(form);
            press(form, Qt::Key_Escape);
            stillShownAfterEscape = form.window()->isVisible();
            afterEscape = form.ModalResult;
            press(form, Qt::Key_F4, Qt::AltModifier);
            afterAltF4 = form.ModalResult;
        });
        EXPECT_TRUE(stillShownAfterEscape);
        EXPECT_EQ(afterEscape, mrNone);
        EXPECT_EQ(afterAltF4, mrCancel);
    }
    // Nothing added, booked or checked in.
    ASSERT_EQ(catalogue().numVuelos(), 1);
    tLocalizador booking(3, 0, libre);
    ASSERT_TRUE(catalogue().buscarReserva(booking));
    EXPECT_FALSE(booking.estaFacturado());
    EXPECT_EQ(catalogue().vueloEn(0)->getAvion()->getReservadas(), 1);
    EXPECT_EQ(catalogue().vueloEn(0)->getAvion()->getFacturadas(), 0);
}

} // namespace
