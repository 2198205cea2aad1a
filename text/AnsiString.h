#pragma once

#include <compare>
#include <cstddef>
#include <string>

// The windows' text type: a string of 8-bit bytes, kept exactly as typed or
// stored (no trimming, no change of case, no character-set conversion). The
// model's std::string texts pass in and out of it byte for byte; only the Qt
// layer turns it into Qt's own text, and it does so as UTF-8.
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

    AnsiString& operator+=(const AnsiString& other)
    {
        bytes_ += other.bytes_;
        return *this;
    }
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
