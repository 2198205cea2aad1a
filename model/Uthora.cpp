/*
 * Stores a time as two 32-bit integers and reads them back.
 */
#include "model/Uthora.h"

#include "datafile/Ubinario.h"

#include <cstdint>

bool tHora::guardar(std::ostream& f) const
{
    binario::escribir(f, static_cast<std::int32_t>(horas));
    binario::escribir(f, static_cast<std::int32_t>(minutos));
    // A failed stream stays failed, so one check after both writes covers the first too.
    return f.good();
}

// The value changes only when both fields were read.
bool tHora::cargar(std::istream& f)
{
    std::int32_t h = 0;
    std::int32_t m = 0;
    if (!binario::leer(f, h) || !binario::leer(f, m))
        return false;
    horas = h;
    minutos = m;
    return true;
}
