#include "platform/QtText.h"

#include "text/CodePages.h"

#include <QByteArray>
#include <QFile>

#include <optional>

QString toQString(const AnsiString& text)
{
    // Not fromStdU16String: it would drop a byte order mark at the start,
    // which is part of the text.
    const std::u16string read = readText(text.str());
    return QString(reinterpret_cast<const QChar*>(read.data()), static_cast<qsizetype>(read.size()));
}

AnsiString fromQString(const QString& text)
{
    // Windows-1252 whose bytes happen to be valid UTF-8 ("Ã¡") would read
    // back as another text: such a text is kept as UTF-8 too.
    if (std::optional<std::string> bytes = windows1252Bytes(text.toStdU16String())) {
        AnsiString legacy(std::move(*bytes));
        if (toQString(legacy) == text)
            return legacy;
    }
    const QByteArray bytes = text.toUtf8();
    return AnsiString(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

AnsiString fileNameFromQString(const QString& name)
{
    const QByteArray bytes = QFile::encodeName(name);
    return AnsiString(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
