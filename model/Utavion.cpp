#include "Utavion.h"

#include <algorithm>

tAvion::tAvion(int filas, int columnas)
{
    filas = std::max(filas, 0);
    columnas = std::max(columnas, 0);
    asientos = new matrizBool(static_cast<unsigned>(filas), static_cast<unsigned>(columnas), false);
    capacidad = filas * columnas;
}

tAvion::~tAvion()
{
    delete asientos;
}

bool tAvion::reservarPlaza()
{
    if (reservadas >= capacidad)
        return false;
    ++reservadas;
    return true;
}

bool tAvion::liberarPlaza()
{
    if (reservadas <= 0)
        return false;
    --reservadas;
    return true;
}

bool tAvion::ocuparAsiento(int fila, int columna)
{
    // A negative index turns into a huge unsigned one, which the matrix rejects.
    const auto i = static_cast<unsigned>(fila);
    const auto j = static_cast<unsigned>(columna);
    bool ocupado = false;
    if (!asientos->consultarCasilla(i, j, ocupado) || ocupado)
        return false;
    if (!asientos->modificarCasilla(i, j, true))
        return false;
    ++facturadas;
    return true;
}
