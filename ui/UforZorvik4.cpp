#include "ui/UforZorvik4.h"

#include "containers/Uerrores.h"
#include "datafile/Ucerrojo.h"
#include "model/Utcompany.h"
#include "model/Utlocalizador.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforCheckIn.h"
#include "ui/UforReservas.h"

#include <memory>
#include <new>

TforZorvik3* forZorvik3 = nullptr;

namespace {

// The three dialog commands: a new dialog with no owner, kept in its field
// while it runs, handed the catalogue, shown modally and destroyed. Its modal
// result does not matter; what it did to the catalogue is what counts.
template <class Dialogo>
void abrirDialogo(Dialogo*& campo, tCompany* company)
{
    std::unique_ptr<Dialogo> dialogo(new Dialogo(nullptr));
    campo = dialogo.get();
    campo->asignarCompany(company);
    campo->ShowModal();
    dialogo.reset();
    campo = nullptr;
}

// The containers' errors in the error box: their own message, or their kind
// when they carry none. Called within the catch block.
bool describirError(AnsiString& mensaje)
{
    try {
        throw;
    } catch (const Error& e) {
        mensaje = e.getMensaje().empty() ? AnsiString("Error.") : AnsiString(e.getMensaje());
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

TforZorvik3::TforZorvik3(TComponent* Owner) : TForm(Owner)
{
    Caption = "Zorvik 4";
    Left = 245;
    Top = 131;
    Width = 193;
    Height = 123;
    Color = clBtnFace;

    // item         parent       caption
    MainMenu1 = new TMainMenu(this);
    Velos1 = new TMenuItem(this, MainMenu1, "Vuelos");
    Aadir1 = new TMenuItem(this, Velos1, "Añadir");
    Eliminar1 = new TMenuItem(this, Velos1, "Eliminar");
    Reservas1 = new TMenuItem(this, MainMenu1, "Reservas");
    Aadir2 = new TMenuItem(this, Reservas1, "Añadir");
    Eliminar2 = new TMenuItem(this, Reservas1, "Eliminar");
    Archivos1 = new TMenuItem(this, MainMenu1, "Archivos");
    Guardar1 = new TMenuItem(this, Archivos1, "Guardar");
    GuardarComo1 = new TMenuItem(this, Archivos1, "Guardar Como");
    Cargar1 = new TMenuItem(this, Archivos1, "Cargar");
    CheckIn1 = new TMenuItem(this, MainMenu1, "Check-In");
    Guardar1->Enabled = false;
    Cargar1->ShortCut = TextToShortCut("Ctrl+O");
    Guardar1->ShortCut = TextToShortCut("Ctrl+S");
    GuardarComo1->ShortCut = TextToShortCut("Ctrl+Shift+S");
    Menu = MainMenu1;

    OpenDialog1 = new TOpenDialog(this);
    SaveDialog1 = new TSaveDialog(this);

    Aadir1->OnClick = bindHandler(this, &TforZorvik3::Aadir1Click);
    Eliminar1->OnClick = bindHandler(this, &TforZorvik3::Eliminar1Click);
    Aadir2->OnClick = bindHandler(this, &TforZorvik3::Aadir2Click);
    Eliminar2->OnClick = bindHandler(this, &TforZorvik3::Eliminar2Click);
    Guardar1->OnClick = bindHandler(this, &TforZorvik3::Guardar1Click);
    GuardarComo1->OnClick = bindHandler(this, &TforZorvik3::GuardarComo1Click);
    Cargar1->OnClick = bindHandler(this, &TforZorvik3::Cargar1Click);
    CheckIn1->OnClick = bindHandler(this, &TforZorvik3::CheckIn1Click);
    OnCreate = bindHandler(this, &TforZorvik3::FormCreate);
    OnDestroy = bindHandler(this, &TforZorvik3::FormDestroy);
    // The catalogue lives here, and so does how its errors read.
    Application->OnException = describirError;
    Loaded();
}

void TforZorvik3::FormCreate(TObject*)
{
    company = new tCompany;
    nombreFichero = "";
    OpenDialog1->Filter = "Ficheros binarios (*.bin)|*.BIN";
    SaveDialog1->Filter = "Ficheros binarios (*.bin)|*.BIN";
    SaveDialog1->DefaultExt = "bin";
}

void TforZorvik3::FormDestroy(TObject*)
{
    delete company;
    company = nullptr;
}

// Vuelos > Añadir: its dialog, fresh each time.
void TforZorvik3::Aadir1Click(TObject*)
{
    abrirDialogo(fNuevoVuelo, company);
}

void TforZorvik3::Eliminar1Click(TObject*)
{
    if (company->numVuelos() == 0) {
        ShowMessage("Error. No hay vuelos en la base de datos");
        return;
    }
    AnsiString texto;
    if (!InputQuery("Eliminar vuelo", "Escriba el vuelo a eliminar", texto))
        return;
    const int id = StrToInt(texto);
    if (company->eliminarVuelo(id))
        ShowMessage("Vuelo eliminado");
    else
        ShowMessage("Error. ¿Ha escrito bien el identificador de vuelo?");
}

// Reservas > Añadir: its dialog, fresh each time.
void TforZorvik3::Aadir2Click(TObject*)
{
    abrirDialogo(fReservas, company);
}

void TforZorvik3::Eliminar2Click(TObject*)
{
    if (company->numVuelos() == 0) {
        ShowMessage("Error. No hay vuelos en la base de datos");
        return;
    }
    AnsiString texto;
    if (!InputQuery("Eliminar reserva...", "Escriba la reserva a eliminar", texto))
        return;
    const int numero = StrToInt(texto);
    texto = "";
    if (!InputQuery("Eliminar reserva...", "Escriba a que vuelo pertenece", texto))
        return;
    const int vuelo = StrToInt(texto);
    const tLocalizador localizador(vuelo, numero, reservado);
    if (company->eliminarReserva(localizador))
        ShowMessage("Reserva numero " + IntToStr(numero) + " eliminada del vuelo " + IntToStr(vuelo) + ".");
    else
        ShowMessage("Error. ¿Ha escrito bien el identificador de vuelo o el de la reserva?");
}

// A save that fails is said, so that the operator does not believe the data
// safe. One that finds at the name another file than the catalogue came from
// or last went to asks first: someone else has saved there since, and No
// keeps their file as it is. A file that is gone is written again. A save
// that waits for another program's says so while it waits.
void TforZorvik3::Guardar1Click(TObject*)
{
    if (nombreFichero.IsEmpty())
        return;
    // The notice shows only once the save has waited (AvisoEspera), and goes
    // before any box.
    const auto guardar = [this](ResultadoGuardado (tFicheroAbierto::*como)(tCompany&, const std::string&)) {
        TBusyNotice espera(*this, "esperando a que otro programa termine de guardar");
        const AvisoEspera aviso([&espera] { espera.Show(); });
        return (fichero.*como)(*company, nombreFichero.str());
    };
    ResultadoGuardado resultado = guardar(&tFicheroAbierto::guardar);
    if (resultado == ResultadoGuardado::cambiado) {
        const AnsiString cuando = fichero.vieneDeCarga() ? "se cargó" : "se guardó";
        if (!AskYesNo("El fichero " + nombreFichero + " ha cambiado desde que " + cuando +
                      ". ¿Desea sustituirlo por los vuelos actuales?"))
            return;
        resultado = guardar(&tFicheroAbierto::sustituir);
    }
    if (resultado == ResultadoGuardado::ocupado) {
        ShowMessage("Error. No se pudo guardar el fichero " + nombreFichero +
                    " porque otro programa lo estaba guardando.");
        return;
    }
    if (resultado != ResultadoGuardado::guardado)
        ShowMessage("Error. No se pudo guardar el fichero " + nombreFichero + ".");
}

// The name chosen in the dialog is written whatever it holds.
void TforZorvik3::GuardarComo1Click(TObject* Sender)
{
    if (!SaveDialog1->Execute())
        return;
    nombreFichero = SaveDialog1->FileName;
    fichero.olvidar();
    Guardar1->Enabled = true;
    Guardar1Click(Sender);
}

// The file is read into a catalogue of its own, so a load that fails costs
// nothing: only a complete one replaces the flights, takes the name and
// enables Guardar. From a damaged file the operator may still take the
// flights read whole, but the name, and what Guardar expects to find there,
// stay as they were, so that no Guardar writes over that file. A load that
// runs out of memory says nothing of the file, which may be sound, and
// offers nothing.
void TforZorvik3::Cargar1Click(TObject*)
{
    if (!OpenDialog1->Execute())
        return;
    const AnsiString nombre = OpenDialog1->FileName;
    tCompany leida;
    bool cargado = false;
    bool sinMemoria = false;
    try {
        cargado = fichero.cargar(leida, nombre.str());
    } catch (const std::bad_alloc&) {
        sinMemoria = true;
    }
    if (cargado) {
        company->intercambiar(leida);
        nombreFichero = nombre;
        Guardar1->Enabled = true;
        return;
    }
    ShowMessage("Error. No se pudo cargar el fichero " + nombre + ".");
    if (!sinMemoria && leida.numVuelos() > 0 &&
        AskYesNo("El fichero " + nombre + " está dañado. " +
                 (leida.numVuelos() == 1 ? AnsiString("Se pudo leer 1 vuelo.")
                                         : "Se pudieron leer " + IntToStr(leida.numVuelos()) + " vuelos.") +
                 " ¿Desea sustituir los vuelos actuales por ellos?"))
        company->intercambiar(leida);
}

// Check-In: its dialog, fresh each time.
void TforZorvik3::CheckIn1Click(TObject*)
{
    abrirDialogo(fCheckIn, company);
}
