#pragma once

#include "containers/Utlista.h"
#include "model/Utavion.h"
#include "model/Uthora.h"
#include "model/Utlocalizador.h"

#include <iosfwd>
#include <string>

// The abstract flight: route, times, company, identifier, price, its seat map
// and its list of reservations, with the reservation operations that do not
// depend on the kind of flight. The kinds supply booking and cancelling.
// Owns its seat map; reservations are held by value and handed out as copies.
// Flights are owned through pointers by the catalogue and never copied.
class tVuelo {
public:
    // Builds a seat map of random size: 1 to 5 rows, 1 to 10 columns. The
    // generator is seeded from the clock in whole seconds on every call, so
    // flights built within the same second get the same size.
    tVuelo(const std::string& unOrigen, const std::string& unDestino, const tHora& unaSalida, const tHora& unaDuracion,
           const std::string& unaCompania, int unId, int unPrecio);
    // For loading: empty texts, 0:0 times, no reservations and no seat map
    // until cargar gives it one. Must be loaded before any other use.
    tVuelo();
    virtual ~tVuelo();

    tVuelo(const tVuelo&) = delete;
    tVuelo& operator=(const tVuelo&) = delete;

    // Books one reservation and fills loc; the rule belongs to the kind.
    virtual bool reservar(tLocalizador& loc) = 0;
    // Cancels the reservation with loc's number (its flight and state are not read).
    virtual bool eliminarReserva(const tLocalizador& loc) = 0;
    // Data file: the common part of the flight record; the kinds extend them.
    virtual bool guardar(std::ostream& f);
    virtual bool cargar(std::istream& f);
    // Position of the first reservation with that number; false, with pos at
    // the list's length, when none has it. Linear in the number of reservations.
    virtual bool posicionReserva(int numero, unsigned& pos);

    // Copies the reservation with that number into loc; loc is left alone on a miss.
    bool buscarReserva(int numero, tLocalizador& loc);
    // Checks the reservation with loc's number in on the seat and copies the
    // checked-in reservation back into loc. False, with nothing changed, when
    // no reservation has that number, when it is not in state reservado
    // (cancelled or already checked in), or when the seat is taken or
    // outside the map.
    bool facturar(tLocalizador& loc, int fila, int columna);
    // Every seat of the map is checked in.
    [[nodiscard]] bool facturacionCompleta() const;

    [[nodiscard]] std::string getOrigen() const { return origen; }
    [[nodiscard]] std::string getDestino() const { return destino; }
    [[nodiscard]] tHora getSalida() const { return salida; }
    [[nodiscard]] tHora getDuracion() const { return duracion; }
    [[nodiscard]] std::string getCompania() const { return compania; }
    [[nodiscard]] int getId() const { return id; }
    [[nodiscard]] int getPrecio() const { return precio; }
    // Still owned by the flight; null only in a flight built empty and not yet loaded.
    [[nodiscard]] tAvion* getAvion() const { return avion; }

    // Orders flights by identifier, as signed integers.
    bool operator<(const tVuelo& otro) const { return id < otro.id; }
    // True when both texts read the same as the flight's: case, accents and
    // spaces count; whether Windows-1252 or UTF-8 stores each does not.
    [[nodiscard]] bool mismoTrayecto(const std::string& origenBuscado, const std::string& destinoBuscado) const;

protected:
    // Replaces the seat map by nuevo, which the flight then owns, and destroys
    // the old one. For loading, and for tests that need a map of known size.
    void asignarAvion(tAvion* nuevo);
    // Data file: a uint32 count, then that many locator records appended to
    // lista; the count is checked against the rest of the file first.
    // mayorNumero rises to the highest number read. Throws std::bad_alloc
    // before the first node when memory cannot hold them all (Umemoria.h),
    // and at the first reservation that finds no memory.
    static bool cargarLocalizadores(std::istream& f, Lista<tLocalizador>& lista, long long& mayorNumero);

    std::string origen;
    std::string destino;
    tHora salida{0, 0};
    tHora duracion{0, 0};
    tAvion* avion = nullptr;
    std::string compania;
    int id = 0;
    int precio = 0;
    Lista<tLocalizador> reservas;
};
