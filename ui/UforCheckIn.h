#pragma once

#include "containers/Utmatriz.h"
#include "platform/Platform.h"

#include <optional>

class tCompany;
class tVuelo;

// The modal check-in dialog: finds a reservation by flight identifier and
// locator number, draws the flight's seat map on the window itself (matrix
// rows across, columns down; red taken, green free), has the map cross out
// the taken seats so that they show without colour, and checks the passenger
// in on the seat released over. The map is also a keyboard stop after the
// button, where Space or Return check in on the framed seat, and a screen
// reader reads each seat as free or taken. Any change to either edit hides
// the map until the next search, so the identifiers read at the search hold
// while it shows. Keeps a pointer to the catalogue, which it neither owns
// nor frees. Has no OK button: it ends when its window is closed.
class TforCheckIn : public TForm {
public:
    explicit TforCheckIn(TComponent* Owner);

    TLabel* labIdV;
    TLabel* labIdLoc;
    TEdit* ediIdV;
    TEdit* ediIdLoc;
    TButton* botBuscar;
    TCellGrid* mapa;

    void FormCreate(TObject* Sender);
    void ediIdVChange(TObject* Sender);
    void ediIdLocChange(TObject* Sender);
    void botBuscarClick(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void mapaCellChosen(TObject* Sender, long long Across, long long Down);
    void mapaGetText(TObject* Sender, AnsiString& Text);
    void mapaGetCellText(TObject* Sender, long long Across, long long Down, AnsiString& Text);
    void mapaGetCellCrossed(TObject* Sender, long long Across, long long Down, bool& Crossed);

    // The catalogue to check in on; set before showing.
    void asignarCompany(tCompany* unaCompany) { company = unaCompany; }

private:
    // The map's keyboard stop stands over the squares while they are
    // drawn, and is hidden otherwise.
    void situarMapa();
    // Draws one square per seat that shows.
    void dibujarAsientos(const matrizBool& asientos);
    // Checks the passenger found by the search in on seat (i, j) of the
    // map, while choosing; the mouse and the keyboard both end here.
    void facturarAsiento(long long i, long long j);
    // The flight found by the last search, or null once it is no longer
    // held at posVuelo.
    [[nodiscard]] tVuelo* vueloMostrado();
    // Whether seat (i, j) of the map shown is taken; nothing while no map shows.
    [[nodiscard]] std::optional<bool> asientoOcupado(long long i, long long j);
    // What a screen reader hears of the map shown: its flight and free seats.
    [[nodiscard]] AnsiString resumenMapa();
    // Where the seats of this matrix stand: squares of ladoCasilla from
    // yMapa down, matrix rows across and columns down, from xMapa, which it
    // works out anew.
    [[nodiscard]] TCellGeometry geometriaMapa(const matrizBool& asientos);

    tCompany* company = nullptr;
    int posVuelo = 0;
    bool mostrarMapa = false;
    bool eligiendoAsiento = false;
    // The flight and locator number read by the last search.
    int idVuelo = 0;
    int numLocalizador = 0;
    // Free seats of the map shown, once counted.
    std::optional<long long> libres;
    // The map's left and top edges. The left one is 64 bits: a loaded map
    // may be wider than an int can place.
    long long xMapa = 0;
    int yMapa = 0;
    int ladoCasilla = 30;
};

// The form object, as every form unit has one: set by Application->CreateForm
// and null until then. The program creates only the main window that way;
// each dialog is made anew for every use and kept in the main window's field
// while it runs.
extern TforCheckIn* forCheckIn;
