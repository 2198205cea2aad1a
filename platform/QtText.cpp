#include "platform/QtText.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// Windows-1252 is Latin-1 except for 0x80 to 0x9F. The five codes it leaves
// undefined show as the replacement character: the operator sees that a byte
// was not understood, and the stored byte stays what it was.
constexpr char16_t kCp1252From80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, //
                                        0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QString fromWindows1252(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte <= 0x9F ? QChar(kCp1252From80[byte - 0x80]) : QChar(char16_t{byte}));
    }
    return text;
}

// Nothing when a character has no Windows-1252 byte.
std::optional<std::string> toWindows1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.push_back(static_cast<char>(code));
            continue;
        }
        const auto* const end = std::end(kCp1252From80);
        const auto* const found = code == 0xFFFD ? end : std::find(std::begin(kCp1252From80), end, code);
        if (found == end)
            return std::nullopt;
        bytes.push_back(static_cast<char>(0x80 + (found - std::begin(kCp1252From80))));
    }
    return bytes;
}

} // namespace

QString toQString(const AnsiString& text)
{
    // Only valid UTF-8 comes back from UTF-8 byte for byte: Qt's decoder
    // silently drops a sequence cut off at the end, so its error flag alone
    // does not tell. A byte order mark at the start stays part of the text.
    const QByteArrayView bytes(text.c_str(), text.Length());
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = utf8(bytes);
    if (!utf8.hasError() && decoded.toUtf8() == bytes)
        return decoded;
    return fromWindows1252(text.str());
}

AnsiString fromQString(const QString& text)
{
    // Windows-1252 whose bytes happen to be valid UTF-8 ("Ã¡") would read
    // back as another text: such a text is kept as UTF-8 too.
    if (std::optional<std::string> bytes = toWindows1252(text)) {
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
