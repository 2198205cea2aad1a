#pragma once

#include "text/AnsiString.h"

class TControl;

// Tells a screen reader a text without moving the focus: the result of a
// command that appeared elsewhere on the control's form ("2 vuelos
// encontrados"). Screen readers speak a notification as it shows, so the
// text shows as an empty-sized notification of the form, one at a time,
// until the focus moves. Nothing on screen changes.
void announce(const TControl& control, const AnsiString& text);
