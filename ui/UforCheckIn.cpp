#include "ui/UforCheckIn.h"

#include "model/Utcompany.h"

#include <climits>

TforCheckIn* forCheckIn = nullptr;

TforCheckIn::TforCheckIn(TComponent* Owner) : TForm(Owner)
{
    Caption = "Check-In Automatico";
    Left = 265;
    Top = 153;
    Width = 326;
    Height = 511;
    Color = clBtnFace;

    //                                left  top  width height  caption                  tab
    labIdV = new TLabel(this, {16, 8, 106, 13}, "Identificador de Vuelo:");
    labIdLoc = new TLabel(this, {16, 40, 135, 13}, "Identificador del Localizador:");
    ediIdV = new TEdit(this, {176, 8, 121, 21}, 0);
    ediIdLoc = new TEdit(this, {176, 40, 121, 21}, 1);
    botBuscar = new TButton(this, {96, 80, 115, 25}, "Buscar Localizador", 2);
    mapa = new TCellGrid(this, 3); // placed over the squares by each search

    ediIdV->OnChange = bindHandler(this, &TforCheckIn::ediIdVChange);
    ediIdLoc->OnChange = bindHandler(this, &TforCheckIn::ediIdLocChange);
    botBuscar->OnClick = bindHandler(this, &TforCheckIn::botBuscarClick);
    OnCreate = bindHandler(this, &TforCheckIn::FormCreate);
    OnPaint = bindHandler(this, &TforCheckIn::FormPaint);
    OnMouseUp = bindHandler(this, &TforCheckIn::FormMouseUp);
    mapa->OnCellChosen = bindHandler(this, &TforCheckIn::mapaCellChosen);
    mapa->OnGetText = bindHandler(this, &TforCheckIn::mapaGetText);
    mapa->OnGetCellText = bindHandler(this, &TforCheckIn::mapaGetCellText);
    mapa->OnGetCellCrossed = bindHandler(this, &TforCheckIn::mapaGetCellCrossed);
    Loaded();
}

// Set here rather than where declared: the map hangs 15 pixels below the button.
void TforCheckIn::FormCreate(TObject*)
{
    yMapa = botBuscar->Top + botBuscar->Height + 15;
}

// Whatever was typed since the search, the map no longer belongs to it.
void TforCheckIn::ediIdVChange(TObject*)
{
    eligiendoAsiento = false;
    mostrarMapa = false;
    situarMapa();
    Repaint();
}

void TforCheckIn::ediIdLocChange(TObject* Sender)
{
    ediIdVChange(Sender);
}

// A reservation booked or waiting shows the map; the flags are left to the
// edits, which clear them whenever the texts change.
void TforCheckIn::botBuscarClick(TObject*)
{
    if (ediIdV->Text->IsEmpty() || ediIdLoc->Text->IsEmpty()) {
        ShowMessage("Escriba un vuelo y reserva para continuar.");
        return;
    }
    if (!company->buscarVuelo(StrToInt(ediIdV->Text), posVuelo)) {
        ShowMessage("No se encontro el vuelo.");
        return;
    }
    const int numero = StrToInt(ediIdLoc->Text);
    const int vuelo = StrToInt(ediIdV->Text);
    tLocalizador localizador(vuelo, numero, libre);
    if (!company->buscarReserva(localizador) || localizador.estaLibre()) {
        ShowMessage("No se encontro la reserva.");
        return;
    }
    if (localizador.estaFacturado()) {
        ShowMessage("La reserva ya se facturó.");
        return;
    }
    // The edits cannot change while the map shows: a change hides it.
    idVuelo = vuelo;
    numLocalizador = numero;
    libres.reset();
    mostrarMapa = true;
    eligiendoAsiento = true;
    situarMapa();
    Repaint();
    // The map appears away from the focus: a screen reader is told what it holds.
    announce(*botBuscar, resumenMapa());
}

void TforCheckIn::FormPaint(TObject*)
{
    if (!mostrarMapa)
        return;
    if (const tVuelo* vuelo = vueloMostrado())
        dibujarAsientos(*vuelo->getAvion()->getAsientos());
}

tVuelo* TforCheckIn::vueloMostrado()
{
    if (posVuelo < 0 || posVuelo >= company->numVuelos())
        return nullptr;
    return company->vueloEn(static_cast<unsigned>(posVuelo));
}

// Centred under botBuscar, worked out at every drawing and every release.
TCellGeometry TforCheckIn::geometriaMapa(const matrizBool& asientos)
{
    const long long filas = asientos.getFilas();
    xMapa = botBuscar->Left + botBuscar->Width / 2 - (filas * ladoCasilla) / 2;
    return {xMapa, yMapa, ladoCasilla, filas, asientos.getColumnas()};
}

// Matrix row i is the i-th square across, column j the j-th square down.
void TforCheckIn::dibujarAsientos(const matrizBool& asientos)
{
    Canvas->Pen->Color = clBlack;
    const TCellGeometry sitio = geometriaMapa(asientos);
    const TCellGeometry::TRange filas = sitio.VisibleAcross(ClientWidth);
    const TCellGeometry::TRange columnas = sitio.VisibleDown(ClientHeight);
    for (long long i = filas.First; i < filas.End; ++i) {
        for (long long j = columnas.First; j < columnas.End; ++j) {
            bool ocupado = false;
            asientos.consultarCasilla(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), ocupado);
            Canvas->Brush->Color = ocupado ? clRed : clGreen;
            const long long izquierda = sitio.CellLeft(i);
            const long long arriba = sitio.CellTop(j);
            Canvas->Rectangle(static_cast<int>(izquierda), static_cast<int>(arriba),
                              static_cast<int>(izquierda + ladoCasilla), static_cast<int>(arriba + ladoCasilla));
        }
    }
}

// A release strictly inside the map, while choosing, checks in on the seat
// under it; the border lines on the left and top belong to no seat.
void TforCheckIn::FormMouseUp(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    if (!eligiendoAsiento)
        return;
    const tVuelo* vuelo = vueloMostrado();
    if (vuelo == nullptr)
        return;
    if (const auto asiento = geometriaMapa(*vuelo->getAvion()->getAsientos()).CellAt(X, Y))
        facturarAsiento(asiento->Across, asiento->Down);
}

// Space or Return on the framed seat.
void TforCheckIn::mapaCellChosen(TObject*, long long Across, long long Down)
{
    facturarAsiento(Across, Down);
}

void TforCheckIn::facturarAsiento(long long i, long long j)
{
    if (!eligiendoAsiento || vueloMostrado() == nullptr)
        return;
    if (i > INT_MAX || j > INT_MAX)
        return; // no seat the model can name
    tLocalizador localizador(idVuelo, numLocalizador, reservado);
    if (!company->facturar(localizador, static_cast<int>(i), static_cast<int>(j))) {
        ShowMessage("Asiento no disponible.");
        return;
    }
    if (libres)
        --*libres;
    eligiendoAsiento = false;
    if (!company->buscarVuelo(idVuelo, posVuelo)) {
        mostrarMapa = false;
        ShowMessage("Asiento facturado, vuelo cerrado.");
    } else {
        ShowMessage("Asiento facturado");
    }
    situarMapa();
    Repaint();
}

void TforCheckIn::situarMapa()
{
    const tVuelo* vuelo = mostrarMapa ? vueloMostrado() : nullptr;
    if (vuelo == nullptr) {
        mapa->Visible = false;
        return;
    }
    mapa->Place(geometriaMapa(*vuelo->getAvion()->getAsientos()));
}

// "Vuelo 7: 10 asientos libres", counted on the map as drawn: once, at the
// first reading after a search (a loaded map may hold millions of seats),
// then kept as seats are taken. Empty while no map shows.
AnsiString TforCheckIn::resumenMapa()
{
    const tVuelo* vuelo = mostrarMapa ? vueloMostrado() : nullptr;
    if (vuelo == nullptr)
        return "";
    if (!libres) {
        const matrizBool& asientos = *vuelo->getAvion()->getAsientos();
        libres = 0;
        // A map without columns has no seats, however many rows it counts.
        for (std::uint32_t i = 0; i < asientos.getFilas() && asientos.getColumnas() > 0; ++i)
            for (std::uint32_t j = 0; j < asientos.getColumnas(); ++j)
                if (bool ocupado = false; asientos.consultarCasilla(i, j, ocupado) && !ocupado)
                    ++*libres;
    }
    return "Vuelo " + IntToStr(vuelo->getId()) + ": " + AnsiString(*libres) +
        (*libres == 1 ? " asiento libre" : " asientos libres");
}

void TforCheckIn::mapaGetText(TObject*, AnsiString& Text)
{
    Text = resumenMapa();
}

// "Fila 2, columna 3: libre": the matrix row and column, counted from one.
void TforCheckIn::mapaGetCellText(TObject*, long long Across, long long Down, AnsiString& Text)
{
    if (const std::optional<bool> ocupado = asientoOcupado(Across, Down))
        Text = "Fila " + AnsiString(Across + 1) + ", columna " + AnsiString(Down + 1) +
            (*ocupado ? ": ocupado" : ": libre");
}

// Taken seats are crossed out: red and green alone are one grey, and alike
// to many colour-blind operators.
void TforCheckIn::mapaGetCellCrossed(TObject*, long long Across, long long Down, bool& Crossed)
{
    Crossed = asientoOcupado(Across, Down).value_or(false);
}

std::optional<bool> TforCheckIn::asientoOcupado(long long i, long long j)
{
    const tVuelo* vuelo = mostrarMapa ? vueloMostrado() : nullptr;
    if (vuelo == nullptr)
        return std::nullopt;
    bool ocupado = false;
    vuelo->getAvion()->getAsientos()->consultarCasilla(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j),
                                                       ocupado);
    return ocupado;
}
