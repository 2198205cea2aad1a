#pragma once

#include <optional>
#include <string>
#include <string_view>

// How a stored text reads, whichever code page holds it: the one rule for
// the windows, the messages and the searches. Valid UTF-8 reads as UTF-8 (the
// program's own texts, texts that need more than Windows-1252, files of the
// Linux builds); anything else reads as the old platform's Windows-1252.
// Nothing here changes stored bytes: it only says what they read.

// The characters the bytes read, in UTF-16. Linear in the bytes.
[[nodiscard]] std::u16string readText(std::string_view bytes);

// True when both read the same characters (case and accents count), even if
// one is kept in Windows-1252 and the other in UTF-8.
[[nodiscard]] bool readSame(std::string_view a, std::string_view b);

// The text's Windows-1252 bytes; nothing when a character has none.
[[nodiscard]] std::optional<std::string> windows1252Bytes(std::u16string_view text);

// The text's UTF-8 bytes; a lone surrogate goes as the replacement character.
[[nodiscard]] std::string utf8Bytes(std::u16string_view text);
