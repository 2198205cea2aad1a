#pragma once

#include "platform/Platform.h"

class tCompany;

// The modal dialog in which the operator books a seat: lists the flights of
// a typed route in a grid, lets the operator choose one by its identifier
// cell and asks the catalogue to book on it; closes with mrOk once it has
// shown the new locator. Keeps only a pointer to the catalogue, which it
// neither owns nor frees, and the identifier chosen.
class TforReservas : public TForm {
public:
    explicit TforReservas(TComponent* Owner);

    TLabel* Label1;
    TLabel* Label2;
    TEdit* ediOri;
    TEdit* ediDes;
    TButton* botBuscar;
    TButton* botOk;
    TButton* botCancel;
    TStringGrid* grid;

    void FormCreate(TObject* Sender);
    void botBuscarClick(TObject* Sender);
    void gridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void botOkClick(TObject* Sender);
    void botCancelClick(TObject* Sender);

    // The catalogue to book on; set before showing.
    void asignarCompany(tCompany* unaCompany) { company = unaCompany; }

private:
    // Blanks every data row and brings the grid back to five of them.
    void limpiarGrid();

    tCompany* company = nullptr;
    // Identifier of the flight chosen in the grid; -1 when none is.
    int idSeleccionado = -1;
};

// The form object, as every form unit has one: set by Application->CreateForm
// and null until then. The program creates only the main window that way;
// each dialog is made anew for every use and kept in the main window's field
// while it runs.
extern TforReservas* forReservas;
