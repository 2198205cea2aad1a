#pragma once

#include "containers/Utmatriz.h"
#include "platform/Platform.h"

class tCompany;
class tVuelo;

// The modal check-in dialog: finds a reservation by flight identifier and
// locator number, draws the flight's seat map on the window itself (matrix
// rows across, columns down; red taken, green free) and checks the passenger
// in on the seat released over. The map is also a keyboard stop after the
// button, where Space or Return on the framed seat act as a release over
// it, and a screen reader reads each seat as free or taken. Any change to
// either edit hides the map until the next search. Holds no locator between the search and the click,
// only the flight's position and two flags; keeps a pointer to the
// catalogue, which it neither owns nor frees. Has no OK button: it ends when
// its window is closed.
class TforCheckIn : public TForm {
public:
    explicit TforCheckIn(TComponent* Owner);

    TLabel* labIdV;
    TLabel* labIdLoc;
    TEdit* ediIdV;
    TEdit* ediIdLoc;
    TButton* botBuscar;
    TSeatMap* mapa;

    void FormCreate(TObject* Sender);
    void ediIdVChange(TObject* Sender);
    void ediIdLocChange(TObject* Sender);
    void botBuscarClick(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void mapaGetText(TObject* Sender, AnsiString& Text);
    void mapaGetCellText(TObject* Sender, long long Across, long long Down, AnsiString& Text);

    // The catalogue to check in on; set before showing.
    void asignarCompany(tCompany* unaCompany) { company = unaCompany; }

private:
    // The map's keyboard stop stands over the squares while they are
    // drawn, and is hidden otherwise.
    void situarMapa();
    // Draws one square per seat, from (xMapa, yMapa).
    void dibujarAsientos(const matrizBool& asientos);
    // The flight found by the last search, or null once it is no longer
    // held at posVuelo.
    [[nodiscard]] tVuelo* vueloMostrado();
    // Left edge of a map that many squares across, centred under botBuscar.
    // 64-bit: a loaded map may be far wider than any window.
    [[nodiscard]] long long calcularXMapa(long long casillas) const;

    tCompany* company = nullptr;
    int posVuelo = 0;
    bool mostrarMapa = false;
    bool eligiendoAsiento = false;
    long long xMapa = 0;
    int yMapa = 0;
    int ladoCasilla = 30;
};

// Never created at start: the main window makes a new dialog for every use.
extern TforCheckIn* forCheckIn;
