/*
 * Builds the booking dialog and carries a choice from search to booking. A search scans the whole
 * catalogue and writes the matching flights into the grid as text; choosing an identifier cell
 * turns that text back into a number, and Ok hands the number to the catalogue. The handlers share
 * idSeleccionado, which each search resets, so a booking can't use a flight from an earlier list.
 * The catalogue pointer must be set before a search or a booking, since both use it unchecked.
 */
#include "ui/UforReservas.h"

#include "model/Utcompany.h"
#include "model/Utvuelobajocoste.h"

#include <typeinfo>

TforReservas* forReservas = nullptr;

namespace {

// Must match the columns that FormCreate heads and botBuscarClick fills, 0 to 5; limpiarGrid
// blanks no column beyond them.
constexpr int kColumnas = 6;
constexpr int kFilasIniciales = 6; // the heading row and five data rows

// Hours and minutes as they are stored, without padding: 9:5.
AnsiString textoHora(const tHora& hora)
{
    return IntToStr(hora.getHoras()) + ":" + IntToStr(hora.getMinutos());
}

} // namespace

TforReservas::TforReservas(TComponent* Owner) : TForm(Owner)
{
    Caption = "Vuelos disponibles...";
    Left = 294;
    Top = 174;
    Width = 683;
    Height = 293;
    Color = clBtnFace;

    //                                left  top  width height  caption    tab
    Label1 = new TLabel(this, {40, 16, 31, 13}, "Origen");
    Label2 = new TLabel(this, {32, 48, 36, 13}, "Destino");
    ediOri = new TEdit(this, {96, 16, 121, 21}, 0);
    ediDes = new TEdit(this, {96, 48, 121, 21}, 1);
    botBuscar = new TButton(this, {272, 32, 75, 25}, "Buscar", 2);
    botOk = new TButton(this, {176, 232, 75, 25}, "Ok", 3);
    botCancel = new TButton(this, {408, 232, 75, 25}, "Cancel", 4);
    grid = new TStringGrid(this, {24, 72, 641, 145}, 5);
    grid->ColCount = kColumnas;
    grid->RowCount = kFilasIniciales;
    grid->DefaultColWidth = 105;
    grid->DefaultRowHeight = 20;

    botBuscar->OnClick = bindHandler(this, &TforReservas::botBuscarClick);
    botOk->OnClick = bindHandler(this, &TforReservas::botOkClick);
    botCancel->OnClick = bindHandler(this, &TforReservas::botCancelClick);
    grid->OnSelectCell = bindHandler(this, &TforReservas::gridSelectCell);
    OnCreate = bindHandler(this, &TforReservas::FormCreate);
    Loaded();
}

void TforReservas::FormCreate(TObject*)
{
    grid->Cells[0][0] = "Identificador de Vuelo";
    grid->Cells[1][0] = "Hora de Salida";
    grid->Cells[2][0] = "Duracion";
    grid->Cells[3][0] = "Compañia";
    grid->Cells[4][0] = "Precio del Billete";
    grid->Cells[5][0] = "Low Cost";
    idSeleccionado = -1;
}

void TforReservas::limpiarGrid()
{
    // Runs to the larger of the current and initial row counts and leaves the headings in row 0.
    // Blanking comes before the shrink, so rows dropped here hold no old text if a later search
    // grows the grid again.
    for (int i = 1; i < grid->RowCount || i < kFilasIniciales; ++i)
        for (int c = 0; c < kColumnas; ++c)
            grid->Cells[c][i] = "";
    grid->RowCount = kFilasIniciales;
}

// Lists, in identifier order, every flight whose route is exactly the typed
// one; any search forgets the flight chosen before.
void TforReservas::botBuscarClick(TObject*)
{
    bool encontrado = false;
    // The next row to fill; row 0 holds the headings.
    int fila = 1;
    limpiarGrid();
    idSeleccionado = -1;
    const AnsiString origen = ediOri->Text;
    const AnsiString destino = ediDes->Text;
    // With either field empty the scan is skipped and the search ends in the same error box as one
    // without matches.
    if (!origen.IsEmpty() && !destino.IsEmpty()) {
        for (int p = 0; p < company->numVuelos(); ++p) {
            const tVuelo* vuelo = company->vueloEn(static_cast<unsigned>(p));
            if (!vuelo->mismoTrayecto(origen.str(), destino.str()))
                continue;
            // The grid grows one row at a time and only when full: flights one to five fit in rows
            // 1 to 5, and the sixth finds fila and RowCount both 6, so the count becomes 7.
            if (grid->RowCount == fila)
                grid->RowCount = fila + 1;
            // gridSelectCell parses this text back with StrToInt, so it must stay a bare number.
            grid->Cells[0][fila] = IntToStr(vuelo->getId());
            grid->Cells[1][fila] = textoHora(vuelo->getSalida());
            grid->Cells[2][fila] = textoHora(vuelo->getDuracion());
            grid->Cells[3][fila] = vuelo->getCompania();
            grid->Cells[4][fila] = IntToStr(vuelo->getPrecio());
            // Compares the exact class: a type derived from tVueloBajoCoste would show No.
            grid->Cells[5][fila] = typeid(*vuelo) == typeid(tVueloBajoCoste) ? "Si" : "No";
            ++fila;
            encontrado = true;
        }
    }
    if (!encontrado) {
        ShowMessage("Error. No se encontraron vuelos que vayan de " + origen + " a " + destino);
        return;
    }
    // The grid fills away from the focus: a screen reader is told how much it holds.
    const int vuelos = fila - 1;
    announce(*botBuscar, IntToStr(vuelos) + (vuelos == 1 ? " vuelo encontrado" : " vuelos encontrados"));
}

// Only a filled identifier cell chooses a flight; the grid's cursor moves
// wherever the operator sends it.
void TforReservas::gridSelectCell(TObject*, int ACol, int ARow, bool&)
{
    // The row test keeps the heading, which is text and no number, away from StrToInt. An ignored
    // cell leaves the earlier choice standing.
    if (ACol != 0 || ARow <= 0 || grid->Cells[ACol][ARow].IsEmpty())
        return;
    idSeleccionado = StrToInt(grid->Cells[ACol][ARow]);
    ShowMessage("Vuelo " + IntToStr(idSeleccionado) + " seleccionado.");
}

void TforReservas::botOkClick(TObject*)
{
    tLocalizador localizador(-1, -1, libre);
    if (idSeleccionado > 0) {
        if (company->reservar(idSeleccionado, localizador)) {
            ShowMessage(localizador.descripcion());
            // Set only after a successful booking; after a refusal the dialog stays open with the
            // flight still chosen.
            ModalResult = mrOk;
        } else {
            ShowMessage("No se ha podido realizar la reserva. ¿El vuelo esta completo?");
        }
    } else {
        ShowMessage("Seleccione un vuelo para hacer la reserva.");
    }
}

// Has nothing to undo, as the dialog asks the catalogue for a change only in botOkClick.
void TforReservas::botCancelClick(TObject*)
{
    ModalResult = mrCancel;
}
