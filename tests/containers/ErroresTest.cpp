// The containers' error values (containers/Uerrores.h): their standard
// texts, kept when caught as the base.
#include <gtest/gtest.h>

#include "containers/Uerrores.h"

TEST(Errores, DefaultMessagesAreTheStandardTexts)
{
    EXPECT_EQ(Error().getMensaje(), "");
    EXPECT_EQ(ErrRango().getMensaje(), "Error: Fuera de Rango.");
    EXPECT_EQ(ErrVacia().getMensaje(), "Error: La lista esta vacia.");
    EXPECT_EQ(ErrIter().getMensaje(), "Error de iterador.");
    EXPECT_EQ(ErrRango("La casilla no existe.").getMensaje(), "La casilla no existe.");
}

TEST(Errores, CaughtAsBaseKeepsTheMessage)
{
    // Catching by value slices the object down to Error, so the text must live in the base part.
    try {
        throw ErrVacia();
    } catch (Error e) { // by value, as the queue's handler does
        EXPECT_EQ(e.getMensaje(), "Error: La lista esta vacia.");
    }
    try {
        throw ErrIter();
    } catch (const Error& e) {
        EXPECT_EQ(e.getMensaje(), "Error de iterador.");
    }
}
