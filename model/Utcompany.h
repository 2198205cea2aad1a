#pragma once

#include "containers/Utlistaord.h"
#include "model/Uthora.h"
#include "model/Utlocalizador.h"
#include "model/Utvuelo.h"

#include <iosfwd>
#include <string>

// The most flights that insertion accepts, and the first position that
// vueloEn answers with no flight.
inline constexpr int MAX_VUELOS = 100;

// Orders flight pointers by the identifiers of the flights they point to.
bool menorId(tVuelo* a, tVuelo* b);

typedef ListaOrd<tVuelo*, &menorId> ListaVuelos;

// The company's flight catalogue: owns every flight it holds, keeps them in
// ascending identifier order with no identifier twice, at most MAX_VUELOS of
// them, and forwards every reservation operation to the flight named by its
// identifier. A check-in that completes a flight closes it: the flight leaves
// the catalogue. Never copied.
//
// Saving and loading by file name are the catalogue's two virtual
// operations, in that order, so that a catalogue of another kind may store
// itself elsewhere. Which file was read or written, and a save that asks
// before it writes over another writer's, belong to the open data file
// (tFicheroAbierto), not to the catalogue.
class tCompany {
public:
    tCompany() = default;

    // Replaces the data file with the whole catalogue, whole or not at all
    // (escribirFicheroComprobado), whatever the name holds now. True when the
    // file holds the new catalogue; false leaves it as it was.
    virtual bool guardar(const std::string& fichero);
    // Replaces the catalogue by the data file's flights (leerCatalogo): true
    // when the whole file was read. A damaged file leaves the flights read
    // whole before the damage. A name that does not open as a regular file
    // leaves the catalogue as it was, and so does running out of memory: the
    // load throws std::bad_alloc before it allocates for what the file
    // announces when that would not fit (Umemoria.h), or at the first
    // allocation that fails, though the file may well be sound. The old
    // flights live until the new ones are read.
    virtual bool cargar(const std::string& fichero);

    // Destroys every flight held. Virtual, so that a catalogue of another
    // kind is destroyed whole through a pointer to this one.
    virtual ~tCompany();

    tCompany(const tCompany&) = delete;
    tCompany& operator=(const tCompany&) = delete;

    // Trades every flight with otra: each catalogue then owns what the other
    // held. Constant time; no flight is copied.
    void intercambiar(tCompany& otra) noexcept;

    [[nodiscard]] int numVuelos() const { return nVuelos; }
    // Null at MAX_VUELOS and beyond; otherwise the flight at that position,
    // still owned by the catalogue. Callers stay below numVuelos: at exactly
    // numVuelos the answer is null, beyond it the list raises ErrRango.
    tVuelo* vueloEn(unsigned pos);

    // False, with no flight created, when the catalogue is full; false, with
    // the new flight destroyed, when the identifier is taken.
    bool insertarVuelo(bool bajoCoste, const std::string& origen, const std::string& destino, const tHora& salida,
                       const tHora& duracion, const std::string& compania, int id, int precio);
    // Position of the flight with that identifier. On a miss pos is where
    // that identifier would stand, or left alone when the catalogue is empty.
    // Builds and discards a key flight on every call.
    bool buscarVuelo(int id, int& pos);
    bool eliminarVuelo(int id);

    // Each forwards to the flight named by id or by loc's flight field;
    // false when no flight has that identifier.
    bool reservar(int id, tLocalizador& loc);
    bool eliminarReserva(const tLocalizador& loc);
    bool buscarReserva(tLocalizador& loc);
    // Checks in, and closes the flight when that took its last free seat.
    bool facturar(tLocalizador& loc, int fila, int columna);

private:
    friend bool leerCatalogo(std::istream& f, tCompany& c);

    // Destroys the flight at pos and takes it out of the list.
    void quitarVueloEn(unsigned pos);
    // The flight named by id, or null.
    tVuelo* vueloConId(int id);

    int nVuelos = 0;
    ListaVuelos vuelos;
};

// The catalogue's bytes in the data file's layout, on any stream: what
// guardar writes and cargar reads, for callers that choose the file
// themselves (tFicheroAbierto) or whose bytes are not a file.
// escribirCatalogo writes every flight; false when the stream failed.
bool escribirCatalogo(std::ostream& f, tCompany& c);
// Replaces c's flights by those read from the stream's position to its end;
// false, keeping the flights read whole before it, on a damaged file.
bool leerCatalogo(std::istream& f, tCompany& c);
