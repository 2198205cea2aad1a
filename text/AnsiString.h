#pragma once

#include <compare>
#include <cstddef>
#include <string>

// The windows' text type: a string of 8-bit bytes, kept exactly as typed or
// stored (no trimming, no change of case, no character-set conversion but
// in a join of two code pages, which must read as its parts). The
// model's std::string texts pass in and out of it byte for byte; only the Qt
// layer turns it into Qt's own text, reading it as text/CodePages.h says.
class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* text) : bytes_(text ? text : "") {}
    AnsiString(std::string text) : bytes_(std::move(text)) {}
    // Written in decimal, with a minus sign for negative values.
    explicit AnsiString(int value);
    explicit AnsiString(long long value);

    [[nodiscard]] const char* c_str() const { return bytes_.c_str(); }
    [[nodiscard]] int Length() const { return static_cast<int>(bytes_.size()); }
    [[nodiscard]] bool IsEmpty() const { return bytes_.empty(); }
    // The bytes as the model holds texts.
    [[nodiscard]] const std::string& str() const { return bytes_; }

    // Joins the bytes when the joined text reads as its two parts read alone.
    // Otherwise (a UTF-8 part beside a Windows-1252 one, or two Windows-1252
    // parts whose bytes meet as UTF-8) both parts go in UTF-8. Linear in both.
    AnsiString& operator+=(const AnsiString& other);
    friend AnsiString operator+(AnsiString left, const AnsiString& right)
    {
        left += right;
        return left;
    }

    friend bool operator==(const AnsiString&, const AnsiString&) = default;
    friend std::strong_ordering operator<=>(const AnsiString&, const AnsiString&) = default;

private:
    std::string bytes_;
};
