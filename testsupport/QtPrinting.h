#pragma once

// Readable failures: GoogleTest prints a QString, and each QString of a
// list, as its text rather than as its bytes.
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
