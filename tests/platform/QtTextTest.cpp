// Texts on screen (platform/QtText): UTF-8 as it is, anything else as the
// old platform's Windows-1252, and typed text kept in Windows-1252 where that
// code page has it. What a grid cell keeps is in StringGridTest.
#include "platform/QtText.h"
#include "text/CodePages.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks the conversion between stored bytes and Qt strings in both directions. Bytes show as
// UTF-8 only if the whole string is valid UTF-8, and otherwise byte by byte as Windows-1252; typed
// text goes back to Windows-1252 unless a character is missing there or the result would read as
// UTF-8. Two tables share one row type, the first going from bytes to text and the second from
// text to bytes and back. Between them, a sweep of short byte strings compares the reading rule
// with Qt's decoder.
struct Case {
    const char* label;
    std::string bytes;
    QString shown;
};

TEST(QtTextTest, Utf8ShowsAsItIsAndAnythingElseAsWindows1252)
{
    // Some byte strings are split because a hex escape takes in every hex digit after it: "\xF1a"
    // would be one escape, not an n-tilde followed by an a.
    const Case cases[] = {
        {"empty", "", QString()},
        {"ascii", "Madrid", QStringLiteral(u"Madrid")},
        {"utf-8 accents", "M\xC3\xA1laga \xC2\xBF?", QStringLiteral(u"Málaga ¿?")},
        {"utf-8 euro and four-byte", "\xE2\x82\xAC \xF0\x9F\x98\x80", QStringLiteral(u"€ \U0001F600")},
        {"utf-8 byte order mark kept", "\xEF\xBB\xBFx", QStringLiteral(u"\uFEFFx")},
        {"utf-8 nul kept", std::string("a\0b", 3), QString(reinterpret_cast<const QChar*>(u"a\0b"), 3)},
        {"cp1252 a-acute", "M\xE1laga", QStringLiteral(u"Málaga")},
        {"cp1252 n-tilde and u-umlaut",
         "Espa\xF1"
         "a M\xFCnchen",
         QStringLiteral(u"España München")},
        {"cp1252 0x80 euro",
         "\x80"
         "5",
         QStringLiteral(u"€5")},
        {"cp1252 0x9F Y-diaeresis", "\x9F", QStringLiteral(u"Ÿ")},
        {"cp1252 quotes and dashes",
         "\x93"
         "a\x94 \x96 \x97 \x85",
         QStringLiteral(u"“a” – — …")},
        {"cp1252 undefined 0x81 0x8D 0x8F 0x90 0x9D", "\x81\x8D\x8F\x90\x9D",
         QStringLiteral(u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD")},
        {"utf-8 cut off at the end", "Caf\xC3", QStringLiteral(u"CafÃ")},
        {"utf-8 overlong slash", "\xC0\xAF", QStringLiteral(u"À¯")},
        {"utf-8 encoded surrogate", "\xED\xA0\x80", QStringLiteral(u"í\u00A0€")},
        {"mixed: one stray byte makes the whole text cp1252", "\xC3\xA1 \xE1", QStringLiteral(u"Ã¡ á")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // For example, "Caf\xC3" ends in a lead byte without its continuation, so the whole text
        // is read as Windows-1252 and 0xC3 shows as Ã.
        EXPECT_EQ(toQString(AnsiString(c.bytes)), c.shown);
    }
}

// The plain reading rule agrees with Qt's own UTF-8 decoder on what is UTF-8:
// every string of one to four bytes from the bytes where UTF-8's ranges turn.
TEST(QtTextTest, WhatReadsAsUtf8IsWhatQtDecodesWithoutLoss)
{
    const auto qtReads = [](const std::string& bytes) -> std::optional<QString> {
        // Stateless makes a sequence cut off at the end an error instead of the start of a next
        // call. ConvertInitialBom keeps a leading byte order mark as a character, where the
        // default drops it.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
        // The decoding happens in this conversion to QString, so hasError has an answer only
        // afterwards.
        QString decoded = utf8(view);
        if (utf8.hasError() || decoded.toUtf8() != view)
            return std::nullopt;
        return decoded;
    };
    // Values on both sides of each limit: 0xC1 and 0xC2 around the first valid two-byte lead, or
    // 0x9F and 0xA0, which after 0xED separate valid characters from surrogates.
    const unsigned char turns[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                   0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    const std::size_t n = std::size(turns);
    int disagreements = 0;
    for (std::size_t length = 1; length <= 4; ++length) {
        std::size_t count = 1;
        for (std::size_t k = 0; k < length; ++k)
            count *= n;
        for (std::size_t code = 0; code < count; ++code) {
            std::string bytes;
            std::u16string asWindows1252;
            // The code is read as a number in base 24, lowest digit first: with length 2, code 26
            // gives digits 2 and 1, the bytes 0x80 0x7F. Lengths one to four make 346,200 strings.
            for (std::size_t k = 0, rest = code; k < length; ++k, rest /= n) {
                bytes.push_back(static_cast<char>(turns[rest % n]));
                // substr(k) is just the byte added now. Alone, a byte from 0x80 up is never UTF-8,
                // so readText gives its Windows-1252 character.
                asWindows1252 += readText(bytes.substr(k));
            }
            const std::optional<QString> utf8 = qtReads(bytes);
            const std::u16string expected = utf8 ? utf8->toStdU16String() : asWindows1252;
            // Every disagreement is counted, but only the first five are printed.
            if (readText(bytes) != expected && ++disagreements <= 5)
                ADD_FAILURE() << "bytes " << QByteArray::fromStdString(bytes).toHex(' ').toStdString();
        }
    }
    EXPECT_EQ(disagreements, 0);
}

TEST(QtTextTest, TypedTextIsKeptInWindows1252WhenThatCodePageHasIt)
{
    const Case cases[] = {
        {"ascii", "Madrid", QStringLiteral(u"Madrid")},
        {"latin-1 accents",
         "M\xE1laga Espa\xF1"
         "a",
         QStringLiteral(u"Málaga España")},
        {"0x80 to 0x9F",
         "\x80 \x93"
         "a\x94 \x96 \x85 \x8A\x9F",
         QStringLiteral(u"€ “a” – … ŠŸ")},
        {"lacks L-stroke: utf-8",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         QStringLiteral(u"Łódź")},
        {"lacks four-byte: utf-8", "\xC3\xA1\xF0\x9F\x98\x80", QStringLiteral(u"á\U0001F600")},
        {"lacks C1 control: utf-8", "\xC2\x81", QStringLiteral(u"\u0081")},
        {"cp1252 bytes would read as utf-8: utf-8", "\xC3\x83\xC2\xA1", QStringLiteral(u"Ã¡")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(fromQString(c.shown), AnsiString(c.bytes));
        // Reading back must give the typed text. "Ã¡" in Windows-1252 would be C3 A1, which reads
        // as "á", so it is kept as UTF-8 instead.
        EXPECT_EQ(toQString(fromQString(c.shown)), c.shown);
    }
}

TEST(QtTextTest, ProgramTextsShowAsUtf8AndComeBackInWindows1252)
{
    const AnsiString text("Compañía ¿?");
    EXPECT_EQ(toQString(text), QStringLiteral(u"Compañía ¿?"));
    // The round trip keeps the text but not the bytes: ñ, í and ¿ go from two bytes each to one.
    EXPECT_EQ(fromQString(toQString(text)),
              AnsiString("Compa\xF1\xED"
                         "a \xBF?"));
}

TEST(QtTextTest, ChosenFileNamesStayInTheFileSystemsUtf8)
{
    // fromQString would turn á into the single byte E1, and that would no longer name the file on
    // disk.
    EXPECT_EQ(fileNameFromQString(QStringLiteral(u"/tmp/Vuelos Málaga.bin")),
              AnsiString("/tmp/Vuelos M\xC3\xA1laga.bin"));
}

} // namespace
