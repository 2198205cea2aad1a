// The text/integer conversions (text/Conversion.h) and the error they raise.
#include "text/Conversion.h"
#include "text/AnsiString.h"

#include <gtest/gtest.h>

#include <climits>

// Runs StrToInt over texts it takes and texts it refuses, then IntToStr, up to both ends of the
// int range.
TEST(StrToInt, AcceptsWholeNumbersInTheSigned32BitRange)
{
    // Leading zeros do not mean octal: "007" is 7.
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"0", 0}, {"42", 42}, {"-7", -7}, {"+15", 15}, {"007", 7}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(StrToInt(row.text), row.value);
    }
}

TEST(StrToInt, RejectsAnythingElseWithTheTypedTextInTheMessage)
{
    // 2147483648 is one past INT_MAX and must raise, not wrap to a negative.
    const char* rows[] = {"",    "abc", "12.5",       "12,5",        " 1",   "1 ",  "+", "-",
                          "+-5", "--5", "2147483648", "-2147483649", "0x10", "1e3", "٣"};
    for (const char* text : rows) {
        SCOPED_TRACE(text);
        try {
            (void)StrToInt(text);
            // Reached only when StrToInt returns; the failure is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "no error raised";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message, AnsiString("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(IntToStr, WritesDecimalWithoutPadding)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-12), "-12");
    // INT_MIN has no positive counterpart in int, so negating it first would overflow.
    EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
}
