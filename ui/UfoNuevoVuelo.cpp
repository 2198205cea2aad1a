/*
 * Builds a modal form for one new flight and turns its texts into a single insertion in the
 * catalogue. The constructor lays out the controls and binds the two buttons to their handlers. Ok
 * reads the fields, converts them and calls insertarVuelo; ModalResult becomes mrOk only if that
 * call succeeds, so after a refusal the operator can correct the texts and try again. The
 * catalogue pointer must be set through asignarCompany before Ok is pressed, because the handler
 * uses it without a null test.
 */
#include "ui/UfoNuevoVuelo.h"

#include "model/Utcompany.h"
#include "model/Uthora.h"

TforNuevoVuelo* forNuevoVuelo = nullptr;

TforNuevoVuelo::TforNuevoVuelo(TComponent* Owner) : TForm(Owner)
{
    Caption = "Crear un nuevo vuelo...";
    Left = 268;
    Top = 153;
    Width = 456;
    Height = 353;
    Color = clBtnFace;

    //                                left  top  width height  caption              tab
    Label3 = new TLabel(this, {8, 8, 34, 13}, "Origen:");
    Label4 = new TLabel(this, {8, 42, 39, 13}, "Destino:");
    Label1 = new TLabel(this, {8, 77, 46, 13}, "Duracion:");
    Label8 = new TLabel(this, {96, 73, 31, 13}, "Horas:");
    Label10 = new TLabel(this, {264, 70, 40, 13}, "Minutos:");
    Label2 = new TLabel(this, {8, 111, 73, 13}, "Hora de Salida:");
    Label9 = new TLabel(this, {96, 107, 31, 13}, "Horas:");
    Label11 = new TLabel(this, {264, 104, 40, 13}, "Minutos:");
    Label5 = new TLabel(this, {8, 146, 106, 13}, "Identificador de Vuelo:");
    Label6 = new TLabel(this, {8, 180, 50, 13}, "Compañia:");
    Label7 = new TLabel(this, {8, 214, 81, 13}, "Precio del Billete:");
    // The last argument of each input control is its tab position, running from 0 here to 11 on
    // the radio button; keep the run unbroken when adding a field.
    ediOri = new TEdit(this, {136, 8, 121, 21}, 0);
    ediDes = new TEdit(this, {136, 40, 121, 21}, 1);
    ediHorDur = new TEdit(this, {136, 72, 121, 21}, 2);
    ediMinDur = new TEdit(this, {312, 72, 121, 21}, 3);
    ediHorSal = new TEdit(this, {136, 104, 121, 21}, 4);
    ediMinSal = new TEdit(this, {312, 104, 121, 21}, 5);
    ediIdv = new TEdit(this, {136, 144, 121, 21}, 6);
    ediCom = new TEdit(this, {136, 176, 121, 21}, 7);
    ediPre = new TEdit(this, {136, 208, 121, 21}, 8);
    botOk = new TButton(this, {88, 248, 75, 25}, "Ok", 9);
    botCancel = new TButton(this, {272, 248, 75, 25}, "Cancel", 10);
    radBajo = new TRadioButton(this, {176, 288, 81, 17}, "Bajo Coste", 11);

    botOk->OnClick = bindHandler(this, &TforNuevoVuelo::botOkClick);
    botCancel->OnClick = bindHandler(this, &TforNuevoVuelo::botCancelClick);
    Loaded();
}

// Stops silently while a time is incomplete; any text that is not a whole
// number gives one message, whichever field it is in.
void TforNuevoVuelo::botOkClick(TObject*)
{
    const bool bajoCoste = radBajo->Checked;
    if (ediHorSal->Text->IsEmpty() || ediMinSal->Text->IsEmpty())
        return;
    try {
        const int minSal = StrToInt(ediMinSal->Text);
        const int horSal = StrToInt(ediHorSal->Text);
        const tHora salida(horSal, minSal);
        // Tested only after the departure has been converted: departure "x" with an empty duration
        // gives the error message, while "6" and "30" with an empty duration returns silently.
        if (ediHorDur->Text->IsEmpty() || ediMinDur->Text->IsEmpty())
            return;
        const int minDur = StrToInt(ediMinDur->Text);
        const int horDur = StrToInt(ediHorDur->Text);
        const tHora duracion(horDur, minDur);
        // Price and flight number have no empty test of their own, so a blank one goes to StrToInt
        // like any other text.
        const int precio = StrToInt(ediPre->Text);
        const int id = StrToInt(ediIdv->Text);
        const AnsiString compania = ediCom->Text;
        const AnsiString destino = ediDes->Text;
        const AnsiString origen = ediOri->Text;
        // All conversions are done by now, so a text that fails to convert leaves the catalogue
        // unchanged.
        if (company->insertarVuelo(bajoCoste, origen.str(), destino.str(), salida, duracion, compania.str(), id,
                                   precio))
            ModalResult = mrOk;
        else
            ShowMessage("No se pudo insertar el vuelo, compruebe que no existe ninguno de la misma numeracion.");
    } catch (const Exception&) {
        ShowMessage("Error. Ha escrito bien los datos?");
    }
}

void TforNuevoVuelo::botCancelClick(TObject*)
{
    ModalResult = mrCancel;
}
