#pragma once

#include <iosfwd>

// A time of day or a length of time, as hours and minutes. The values are
// kept exactly as given: nothing is range-checked or normalised, so 25:75 or
// a negative value stay as they are. A plain value; it owns nothing.
class tHora {
public:
    tHora(int unasHoras, int unosMinutos) : horas(unasHoras), minutos(unosMinutos) {}

    [[nodiscard]] int getHoras() const { return horas; }
    [[nodiscard]] int getMinutos() const { return minutos; }

    // Data file: hours, then minutes. True when the stream is still good.
    bool guardar(std::ostream& f) const;
    bool cargar(std::istream& f);

private:
    int horas = 0;
    int minutos = 0;
};
