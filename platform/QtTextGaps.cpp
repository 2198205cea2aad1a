/*
 * Answers Qt's requests for a few Spanish texts from a fixed table, matched on exact language,
 * context and source text. Any other request gets a null string, on which Qt asks the next
 * installed translator.
 */
#include "platform/QtTextGaps.h"

#include <cstring>

namespace {

struct Gap {
    const char* language;
    const char* context;
    const char* source;
    const char* text;
};

// What the file icon provider names entries by; Qt 6.4's Spanish catalogue
// holds them under the provider's former name only.
constexpr Gap kGaps[] = {
    {"es", "QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"es", "QAbstractFileIconProvider", "Drive", "Unidad"},
    {"es", "QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
    {"es", "QAbstractFileIconProvider", "Unknown", "Desconocido"},
};

} // namespace

QtTextGaps::QtTextGaps(const QString& language, QObject* parent) : QTranslator(parent), language_(language) {}

// No catalogue is loaded into this object, so the base class would report it empty and Qt would
// take it as having nothing to add.
bool QtTextGaps::isEmpty() const
{
    for (const Gap& gap : kGaps)
        if (language_ == QLatin1String(gap.language))
            return false;
    return true;
}

QString QtTextGaps::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (context == nullptr || sourceText == nullptr)
        return {};
    for (const Gap& gap : kGaps)
        if (language_ == QLatin1String(gap.language) && std::strcmp(context, gap.context) == 0 &&
            std::strcmp(sourceText, gap.source) == 0)
            return QString::fromUtf8(gap.text);
    return {};
}
