// How a text's bytes read (text/CodePages.h): one text whatever code page
// stores it, so Windows-1252 and UTF-8 bytes that read the same are the same
// text to a search; and the bytes for a text, in either.
#include "text/CodePages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks the reading of bytes into characters and the way back. A text is read whole: as UTF-8
// when all of it is well formed, as Windows-1252 otherwise. Two texts match by the characters
// read, with case, accents and blanks all counting. The first two tests go from bytes to
// characters; the last starts from characters and reads the bytes made for them.
TEST(CodePages, TextsMatchWhenTheyReadTheSameWhicheverCodePageStoresThem)
{
    // In the last row the final E1 has no continuation byte, so C3 A1 before it also reads as two
    // letters, "Ã¡", not as "á".
    const struct {
        const char* name;
        std::string a, b;
        bool same;
    } rows[] = {
        {"Windows-1252 and UTF-8", "M\xE1laga", "M\xC3\xA1laga", true},
        {"UTF-8 and Windows-1252", "C\xC3\xB3rdoba", "C\xF3rdoba", true},
        {"euro sign", "\x80", "\xE2\x82\xAC", true},
        {"case counts", "m\xE1laga", "M\xC3\xA1laga", false},
        {"accents count", "Malaga", "M\xC3\xA1laga", false},
        {"a trailing blank counts", "M\xE1laga ", "M\xC3\xA1laga", false},
        {"same bytes", "Roma", "Roma", true},
        {"UTF-8 bytes read as UTF-8, not as two Windows-1252 letters", "\xC3\xA1", "\xC3\x83\xC2\xA1", false},
        {"one stray byte makes the whole text Windows-1252", "\xC3\xA1 \xE1", "\xC3\x83\xC2\xA1 \xC3\xA1", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readSame(row.a, row.b), row.same);
        // Matching must not depend on which text comes first.
        EXPECT_EQ(readSame(row.b, row.a), row.same);
    }
}

// The well-formed UTF-8 rule: anything else is Windows-1252.
TEST(CodePages, OnlyWellFormedUtf8ReadsAsUtf8)
{
    // In the row past U+10FFFF, F4 reads as ô, 90 has no Windows-1252 character and gives U+FFFD,
    // and each 80 gives €.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string read;
    } rows[] = {
        {"empty", "", u""},
        {"two, three and four bytes", "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80", u"ñ€\U0001F600"},
        {"highest code", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"byte order mark kept", "\xEF\xBB\xBFx", u"\uFEFFx"},
        {"cut off at the end", "Caf\xC3", u"CafÃ"},
        {"overlong slash", "\xC0\xAF", u"À¯"},
        {"overlong three bytes", "\xE0\x80\xAF", u"à€¯"},
        {"encoded surrogate", "\xED\xA0\x80", u"í\u00A0€"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"ô\uFFFD€€"},
        {"lone continuation",
         "\x80"
         "a",
         u"€a"},
        {"undefined Windows-1252 codes", "\x81\x8D\x8F\x90\x9D", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readText(row.bytes), row.read);
    }
}

TEST(CodePages, BytesForATextRoundTrip)
{
    for (const std::u16string text : {u"", u"Málaga €", u"Łódź \U0001F600", u"\uFEFF"}) {
        SCOPED_TRACE(std::string(utf8Bytes(text)));
        EXPECT_EQ(readText(utf8Bytes(text)), text);
        // Windows-1252 bytes exist only for some texts. Those of "Málaga €" read back because E1
        // before "l" is not well-formed UTF-8.
        if (const auto bytes = windows1252Bytes(text)) {
            EXPECT_EQ(readText(*bytes), text);
        }
    }
    EXPECT_EQ(windows1252Bytes(u"Málaga €"), std::optional<std::string>("M\xE1laga \x80"));
    EXPECT_EQ(windows1252Bytes(u"Łódź"), std::nullopt);
    EXPECT_EQ(utf8Bytes(u"a\xD800z"), "a\xEF\xBF\xBDz"); // a lone surrogate
}

} // namespace
