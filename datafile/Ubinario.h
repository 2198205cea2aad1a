#pragma once

#include "containers/Ubytes.h"
#include "containers/Uceldas.h"
#include "datafile/Umemoria.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The data file's values on top of the fixed-width ones (containers/Ubytes.h):
// texts, and records gathered in blocks. Every guardar and cargar of the
// model goes through these helpers.
//
// The reader never trusts a count: before anything is allocated or looped
// over, a count is checked against the bytes the stream has left (restantes,
// in 64 bits, so count x size cannot overflow). A read that the rest of the
// file cannot satisfy sets failbit and reads nothing, so callers stop at the
// first failure.
namespace binario {

template <Campo T>
void escribir(std::ostream& out, T valor)
{
    char bytes[sizeof(T)];
    codificar(bytes, valor);
    escribirBytes(out, bytes, sizeof(T));
}

// A text: its length as int32, then its bytes exactly as held. A text longer
// than an int32 can say is refused (failbit) rather than written with a
// length that lies.
inline void escribirTexto(std::ostream& out, const std::string& texto)
{
    if (texto.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        out.setstate(std::ios::failbit);
        return;
    }
    escribir(out, static_cast<std::int32_t>(texto.size()));
    escribirBytes(out, texto.data(), texto.size());
}

// True when the rest of the stream can hold cuenta records of tamano bytes
// each. Otherwise sets failbit: the file announces more than it holds.
[[nodiscard]] inline bool caben(std::istream& in, std::uint64_t cuenta, std::uint64_t tamano)
{
    const bool cabe = in.good() && (tamano == 0 || cuenta <= restantes(in) / tamano);
    if (!cabe)
        in.setstate(std::ios::failbit);
    return cabe;
}

template <Campo T>
[[nodiscard]] bool leer(std::istream& in, T& valor)
{
    char bytes[sizeof(T)];
    if (!leerBytes(in, bytes, sizeof(T)))
        return false;
    valor = decodificar<T>(bytes);
    return true;
}

// A text as escribirTexto writes it; a length of 0 or less gives the empty
// text, one that memory cannot hold throws std::bad_alloc (Umemoria.h).
// texto is only changed by a complete read.
[[nodiscard]] inline bool leerTexto(std::istream& in, std::string& texto)
{
    std::int32_t longitud = 0;
    if (!leer(in, longitud))
        return false;
    if (longitud <= 0) {
        texto.clear();
        return true;
    }
    const auto n = static_cast<std::size_t>(longitud);
    if (!caben(in, n, 1))
        return false;
    reservarMemoria(n + 1, 1);
    std::string leido(n, '\0');
    if (!leerBytes(in, leido.data(), n))
        return false;
    texto = std::move(leido);
    return true;
}

// The seat map as the data file stores it (CeldasBool), read as a load reads
// it: sizes whose cells the rest of the file cannot hold are refused
// (failbit), and cells that memory cannot hold throw std::bad_alloc before
// anything is allocated for them (Umemoria.h). The matrix's own cargar keeps
// the file's bound alone: containers know nothing of the machine.
struct CeldasDelFichero : CeldasBool {
    [[nodiscard]] bool leerTamanos(std::istream& in, std::uint32_t& filas, std::uint32_t& columnas) const
    {
        if (!CeldasBool::leerTamanos(in, filas, columnas))
            return false;
        reservarMemoria(std::uint64_t{filas} * columnas, sizeof(bool));
        return true;
    }
};

// Writes cuenta records of a fixed size gathered in one buffer, one stream
// write per buffer-full rather than per record: a waiting queue can hold
// millions.
class EscritorRegistros {
public:
    EscritorRegistros(std::ostream& destino, std::uint64_t cuenta, std::size_t tamanoRegistro)
        : out(destino),
          tamano(tamanoRegistro),
          buffer(static_cast<std::size_t>(cuenta < POR_BLOQUE ? cuenta : POR_BLOQUE) * tamanoRegistro)
    {}

    // Room for the next record, valid until the next call.
    [[nodiscard]] char* siguiente()
    {
        if (usados + tamano > buffer.size()) {
            volcar();
            if (buffer.size() < tamano) // more records than announced
                buffer.resize(tamano);
        }
        char* sitio = buffer.data() + usados;
        usados += tamano;
        return sitio;
    }

    // Writes what was gathered; call it once after the last record.
    void volcar()
    {
        escribirBytes(out, buffer.data(), usados);
        usados = 0;
    }

private:
    static constexpr std::uint64_t POR_BLOQUE = 4096;
    std::ostream& out;
    std::size_t tamano;
    std::vector<char> buffer;
    std::size_t usados = 0;
};

// Reads cuenta records of a fixed size, one stream read per block of them.
// The count is checked against the rest of the file before anything else, and
// the buffer never grows past one block.
class LectorRegistros {
public:
    LectorRegistros(std::istream& origen, std::uint64_t cuenta, std::size_t tamanoRegistro)
        : in(origen), quedan(cuenta), tamano(tamanoRegistro)
    {
        if (!caben(in, cuenta, tamano))
            quedan = 0;
    }

    // The next record's bytes, valid until the next call; null after the last
    // record or a failed read (the stream then says which).
    [[nodiscard]] const char* siguiente()
    {
        if (leido == enBuffer) {
            const std::uint64_t bloque = quedan < POR_BLOQUE ? quedan : POR_BLOQUE;
            if (bloque == 0)
                return nullptr;
            buffer.resize(static_cast<std::size_t>(bloque) * tamano);
            if (!leerBytes(in, buffer.data(), buffer.size())) {
                quedan = 0;
                return nullptr;
            }
            quedan -= bloque;
            leido = 0;
            enBuffer = buffer.size();
        }
        const char* registro = buffer.data() + leido;
        leido += tamano;
        return registro;
    }

private:
    static constexpr std::uint64_t POR_BLOQUE = 4096;
    std::istream& in;
    std::uint64_t quedan;
    std::size_t tamano;
    std::vector<char> buffer;
    std::size_t leido = 0;
    std::size_t enBuffer = 0;
};

} // namespace binario
