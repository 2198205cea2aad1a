// TEMPORARY: the data file procedures are not written yet. Every one of them
// reports failure until the real bodies replace these, in the units of their
// classes; this file then goes away.
#include "Uthora.h"
#include "Utavion.h"
#include "Utcompany.h"
#include "Utlocalizador.h"
#include "Utvuelo.h"
#include "Utvuelobajocoste.h"
#include "Utvuelonormal.h"

bool tHora::guardar(std::ofstream&) const { return false; }
bool tHora::cargar(std::ifstream&) { return false; }

bool tLocalizador::guardar(std::ofstream&) const { return false; }
bool tLocalizador::cargar(std::ifstream&) { return false; }

bool tAvion::guardar(std::ofstream&) const { return false; }
bool tAvion::cargar(std::ifstream&) { return false; }

bool tVuelo::guardar(std::ofstream&) { return false; }
bool tVuelo::cargar(std::ifstream&) { return false; }

bool tVueloNormal::guardar(std::ofstream&) { return false; }

bool tVueloBajoCoste::guardar(std::ofstream&) { return false; }
bool tVueloBajoCoste::cargar(std::ifstream&) { return false; }

bool tCompany::guardar(const std::string&) { return false; }
bool tCompany::cargar(const std::string&) { return false; }
