#pragma once

#include <string>
#include <utility>

// The errors the containers raise when they are misused. Plain values that
// carry a message and nothing else: no virtual functions, not part of the
// standard exception hierarchy nor of the windows' exception family. Handlers
// decide by the class alone.

inline const std::string MSG_ERROR = "";
inline const std::string MSG_ERR_RANGO = "Error: Fuera de Rango.";
inline const std::string MSG_ERR_VACIA = "Error: La lista esta vacia.";
inline const std::string MSG_ERR_ITER = "Error de iterador.";
// The more specific text that a read past the end of a list carries.
inline const std::string MSG_CASILLA_NO_EXISTE = "La casilla no existe.";

class Error {
public:
    explicit Error(std::string msg = MSG_ERROR) : mensaje(std::move(msg)) {}

    [[nodiscard]] const std::string& getMensaje() const { return mensaje; }

protected:
    std::string mensaje;
};

class ErrRango : public Error {
public:
    explicit ErrRango(std::string msg = MSG_ERR_RANGO) : Error(std::move(msg)) {}
};

class ErrVacia : public Error {
public:
    explicit ErrVacia(std::string msg = MSG_ERR_VACIA) : Error(std::move(msg)) {}
};

class ErrIter : public Error {
public:
    explicit ErrIter(std::string msg = MSG_ERR_ITER) : Error(std::move(msg)) {}
};
