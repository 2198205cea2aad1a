#include "model/Utavion.h"

#include "datafile/Ubinario.h"

#include <algorithm>
#include <climits>
#include <cstdint>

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
    // A loaded file may already count every check-in an int can hold; one
    // more would wrap the counter, so the seat is refused instead.
    if (facturadas == INT_MAX || !asientos->modificarCasilla(i, j, true))
        return false;
    ++facturadas;
    return true;
}

bool tAvion::guardar(std::ostream& f) const
{
    binario::escribir(f, static_cast<std::int32_t>(capacidad));
    binario::escribir(f, static_cast<std::int32_t>(reservadas));
    binario::escribir(f, static_cast<std::int32_t>(facturadas));
    return asientos->guardar(f);
}

// The counters are taken as stored, unchecked against the matrix. Nothing
// changes unless the whole map was read; a map that memory cannot hold is
// refused before its cells are allocated (binario::CeldasDelFichero).
bool tAvion::cargar(std::istream& f)
{
    std::int32_t c = 0;
    std::int32_t r = 0;
    std::int32_t fa = 0;
    if (!binario::leer(f, c) || !binario::leer(f, r) || !binario::leer(f, fa) ||
        !asientos->cargar(f, binario::CeldasDelFichero{}))
        return false;
    capacidad = c;
    reservadas = r;
    facturadas = fa;
    return true;
}
