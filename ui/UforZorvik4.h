#pragma once

#include "model/Utficheroabierto.h"
#include "platform/Platform.h"

class tCompany;
class TforNuevoVuelo;
class TforReservas;
class TforCheckIn;

// The main window: a menu and no controls. Owns the flight catalogue for the
// whole run and remembers the current data file's name and which file the
// catalogue last came from or went to there. Removing flights and
// reservations and the three file commands work here; adding a flight,
// booking and checking in each open a fresh modal dialog on the catalogue.
class TforZorvik3 : public TForm {
public:
    explicit TforZorvik3(TComponent* Owner);

    TMainMenu* MainMenu1;
    TMenuItem* Velos1;
    TMenuItem* Reservas1;
    TMenuItem* Archivos1;
    TMenuItem* Aadir1;
    TMenuItem* Eliminar1;
    TMenuItem* Aadir2;
    TMenuItem* Eliminar2;
    TMenuItem* Guardar1;
    TMenuItem* GuardarComo1;
    TMenuItem* Cargar1;
    TOpenDialog* OpenDialog1;
    TSaveDialog* SaveDialog1;
    TMenuItem* CheckIn1;

    void Aadir1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Aadir2Click(TObject* Sender);
    void GuardarComo1Click(TObject* Sender);
    void Guardar1Click(TObject* Sender);
    void Cargar1Click(TObject* Sender);
    void Eliminar1Click(TObject* Sender);
    void Eliminar2Click(TObject* Sender);
    void CheckIn1Click(TObject* Sender);

protected:
    // The catalogue and the current file's name, for whatever drives the
    // window through a class of its own, as the tests and tools do; the
    // program itself hands out neither.
    [[nodiscard]] tCompany* getCompany() const { return company; }
    [[nodiscard]] const AnsiString& getNombreFichero() const { return nombreFichero; }

private:
    tCompany* company = nullptr;
    AnsiString nombreFichero;
    // The file at nombreFichero as Cargar read it or a save wrote it, so that
    // Guardar asks before writing over another writer's save; none after a
    // Guardar Como that failed, since the dialog was the operator's word.
    tFicheroAbierto fichero;
    // Each dialog while its command runs; null otherwise.
    TforNuevoVuelo* fNuevoVuelo = nullptr;
    TforReservas* fReservas = nullptr;
    TforCheckIn* fCheckIn = nullptr;
};

// The form object, as every form unit has one: set by Application->CreateForm
// and null until then. The program creates only the main window that way;
// each dialog is made anew for every use and kept in the main window's field
// while it runs.
extern TforZorvik3* forZorvik3;
