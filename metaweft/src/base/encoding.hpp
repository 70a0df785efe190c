#pragma once
// Text decoding shared by every reader. Readers never emit invalid UTF-8.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace metaweft::encoding {

bool is_valid_utf8(std::span<const std::uint8_t> bytes);
inline bool is_valid_utf8(std::string_view s) {
  return is_valid_utf8({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

// UTF-8 when the whole slice is valid, else every byte as its Latin-1 character.
std::string decode_utf8_or_latin1(std::span<const std::uint8_t> bytes);
std::string latin1_to_utf8(std::span<const std::uint8_t> bytes);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD; an odd last byte is ignored.
std::string decode_utf16le(std::span<const std::uint8_t> bytes);
std::string decode_utf16be(std::span<const std::uint8_t> bytes);

// Full Unicode case mapping (one character may map to several).
std::string to_upper(std::string_view utf8);
std::string to_lower(std::string_view utf8);

// The Unicode White_Space property.
bool is_unicode_whitespace(char32_t cp);
// The non-empty pieces of valid UTF-8 text between runs of Unicode white space.
std::vector<std::string_view> split_whitespace(std::string_view s);
// A Unicode letter (L*) or number (N*), such as "é" or "²".
bool is_letter_or_number(char32_t cp);
// The Unicode Uppercase property, such as "A" or "Σ".
bool is_uppercase(char32_t cp);

// `s` without Unicode white space at either end; a byte that is not valid UTF-8 is no white space.
std::string_view trim_whitespace(std::string_view s);

std::string_view trim_whitespace_start(std::string_view s);

// The 6-bit value of a standard base64 alphabet character; -1 for any other ("=" included).
int base64_digit(char c);

// Decodes one code point from valid UTF-8 at `pos`, advancing it; U+FFFD on bad input.
char32_t next_code_point(std::string_view s, std::size_t& pos);
void append_utf8(std::string& out, char32_t cp);

// ASCII letters only folded, so every byte keeps its position.
std::string ascii_lower(std::string_view s);
std::string ascii_upper(std::string_view s);
// The value of a hexadecimal digit of either case; -1 for any other character.
int hex_digit(char32_t c);

}  // namespace metaweft::encoding
