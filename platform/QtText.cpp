#include "QtText.h"

#include <QByteArray>

QString toQString(const AnsiString& text)
{
    return QString::fromUtf8(text.c_str(), text.Length());
}

AnsiString fromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return AnsiString(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
