#pragma once

#include "platform/Platform.h"

class tCompany;

// The modal dialog in which the operator types one new flight. Converts what
// was typed and asks the catalogue to create and insert the flight; closes
// with mrOk when the catalogue accepts it. Keeps only a pointer to the
// catalogue, which it neither owns nor frees.
class TforNuevoVuelo : public TForm {
public:
    explicit TforNuevoVuelo(TComponent* Owner);

    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label1;
    TLabel* Label8;
    TLabel* Label10;
    TLabel* Label2;
    TLabel* Label9;
    TLabel* Label11;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TEdit* ediOri;
    TEdit* ediDes;
    TEdit* ediHorDur;
    TEdit* ediMinDur;
    TEdit* ediHorSal;
    TEdit* ediMinSal;
    TEdit* ediIdv;
    TEdit* ediCom;
    TEdit* ediPre;
    TButton* botOk;
    TButton* botCancel;
    TRadioButton* radBajo;

    void botOkClick(TObject* Sender);
    void botCancelClick(TObject* Sender);

    // The catalogue to insert into; set before showing.
    void asignarCompany(tCompany* unaCompany) { company = unaCompany; }

private:
    tCompany* company = nullptr;
};

// The form object, as every form unit has one: set by Application->CreateForm
// and null until then. The program creates only the main window that way;
// each dialog is made anew for every use and kept in the main window's field
// while it runs.
extern TforNuevoVuelo* forNuevoVuelo;
