// The windows' text type (text/AnsiString.h): bytes kept as given, and a
// join that reads as its parts read alone, whichever code pages they are in.
#include "text/AnsiString.h"
#include "text/CodePages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnsiString, KeepsBytesAsGiven)
{
    const AnsiString text(std::string(" M\xE1laga \0x", 10));
    EXPECT_EQ(text.Length(), 10);
    EXPECT_EQ(text.str(), std::string(" M\xE1laga \0x", 10));
    EXPECT_EQ(AnsiString("Vuelo ") + AnsiString(7) + " seleccionado.", "Vuelo 7 seleccionado.");
    EXPECT_TRUE(AnsiString().IsEmpty());
    EXPECT_NE(AnsiString("Madrid"), AnsiString("madrid"));
}

// A join keeps the bytes when they read as the parts do, and otherwise
// goes in UTF-8 so that each part reads as it did alone.
TEST(AnsiString, AJoinedTextReadsAsItsPartsReadAlone)
{
    const struct {
        const char* name;
        std::string left, right, joined;
    } rows[] = {
        {"both Windows-1252: bytes kept", "M\xE1laga", " \x80", "M\xE1laga \x80"},
        {"both UTF-8: bytes kept",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         " a ",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA a "},
        {"ASCII after Windows-1252: bytes kept", "M\xE1laga", ".bin", "M\xE1laga.bin"},
        {"UTF-8 then Windows-1252",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA a ",
         "M\xE1laga",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA a M\xC3\xA1laga"},
        {"Windows-1252 then UTF-8", "M\xE1laga a ", "\xC5\x81", "M\xC3\xA1laga a \xC5\x81"},
        {"two Windows-1252 letters that meet as UTF-8", "\xC3", "\xA1", "\xC3\x83\xC2\xA1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const AnsiString joined = AnsiString(row.left) + AnsiString(row.right);
        EXPECT_EQ(joined.str(), row.joined);
        EXPECT_EQ(readText(joined.str()), readText(row.left) + readText(row.right));
    }
}

} // namespace
