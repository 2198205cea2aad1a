/*
 * Converts between stored bytes and UTF-16. Reading tries strict UTF-8 over the whole text and
 * falls back to Windows-1252, so a single malformed sequence changes how all of it reads. The two
 * writers go the other way: Windows-1252 can fail for lack of a character, while UTF-8 takes any
 * input.
 */
#include "text/CodePages.h"

#include <algorithm>
#include <iterator>

namespace {

// Windows-1252 is Latin-1 except for 0x80 to 0x9F. The five codes it leaves
// undefined read as the replacement character: the operator sees that a byte
// was not understood, and the stored byte stays what it was.
constexpr char16_t kCp1252From80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, //
                                        0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::u16string fromWindows1252(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte 0x80 takes table entry 0, the euro sign U+20AC; 0xE9 is its own code point, é.
        text.push_back(byte >= 0x80 && byte <= 0x9F ? kCp1252From80[byte - 0x80] : char16_t{byte});
    }
    return text;
}

void appendCodePoint(std::u16string& text, char32_t code)
{
    if (code < 0x10000) {
        text.push_back(static_cast<char16_t>(code));
        return;
    }
    // Codes past U+FFFF become a surrogate pair. U+1F600 leaves 0xF600, whose upper bits 0x3D give
    // D83D and lower ten bits 0x200 give DE00.
    code -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

// The length of the UTF-8 sequence a lead byte opens; 0 when none opens so.
std::size_t sequenceLength(unsigned char lead)
{
    // C0 and C1 are left out because they could open only overlong forms; below them lie ASCII and
    // the continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut off. Nothing when the bytes are not that.
std::optional<std::u16string> fromUtf8(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text.push_back(lead);
            ++i;
            continue;
        }
        // The second byte's range is what shuts out overlong forms,
        // surrogates and codes past U+10FFFF.
        const std::size_t length = sequenceLength(lead);
        // E0 A0 80 is U+0800, the first code that needs three bytes, and F0 90 80 80 is U+10000,
        // the first that needs four.
        const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        // ED 9F BF is U+D7FF, the last code before the surrogates, and F4 8F BF BF is U+10FFFF.
        const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        // Must come before the loop, which reads length - 1 bytes past the lead without checking
        // the end again.
        if (length == 0 || bytes.size() - i < length)
            return std::nullopt;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
        // C3 A9, 3 shifted by six with 0x29 added gives 0xE9.
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        appendCodePoint(text, code);
        i += length;
    }
    return text;
}

} // namespace

std::u16string readText(std::string_view bytes)
{
    // UTF-8 has to be tried first, since the Windows-1252 reading accepts any bytes and would
    // leave it no turn.
    if (std::optional<std::u16string> text = fromUtf8(bytes))
        return std::move(*text);
    return fromWindows1252(bytes);
}

bool readSame(std::string_view a, std::string_view b)
{
    return a == b || readText(a) == readText(b);
}

std::optional<std::string> windows1252Bytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t code : text) {
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.push_back(static_cast<char>(code));
            continue;
        }
        const auto* const end = std::end(kCp1252From80);
        // U+FFFD only marks the undefined entries in the table; searching for it would wrongly
        // give byte 0x81.
        const auto* const found = code == 0xFFFD ? end : std::find(std::begin(kCp1252From80), end, code);
        if (found == end)
            return std::nullopt;
        bytes.push_back(static_cast<char>(0x80 + (found - std::begin(kCp1252From80))));
    }
    return bytes;
}

std::string utf8Bytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDFFF) {
            // A high surrogate at the end of the text, or a low one with no high before it, is no
            // pair and becomes U+FFFD.
            const bool pair = code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
            // The increment also consumes the low half. D83D DE00 gives 0x10000 + 0xF400 + 0x200,
            // which is U+1F600.
            code = pair ? 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00) : 0xFFFD;
        }
        if (code < 0x80) {
            bytes.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            // U+00E9 splits into 3 and 0x29, giving C3 A9; the longer forms below add further
            // six-bit groups in the same way.
            bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (code >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | (code >> 18)));
            bytes.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return bytes;
}
