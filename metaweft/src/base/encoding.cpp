/*
 * Turns raw bytes into UTF-8 and classifies UTF-8 text. is_valid_utf8 is strict. The decoders for
 * Latin-1 and UTF-16 write every code point through append_utf8, which replaces anything
 * unencodable with U+FFFD, so their output is always valid. Case mapping takes an ASCII fast path
 * and otherwise goes through ICU with the root locale. Trimming and splitting walk the text with
 * next_code_point and test each character with the ICU White_Space property.
 */
#include "base/encoding.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace metaweft::encoding {

bool is_valid_utf8(std::span<const std::uint8_t> b) {
  std::size_t i = 0, n = b.size();
  while (i < n) {
    std::uint8_t c = b[i];
    if (c < 0x80) { ++i; continue; }
    std::size_t len;
    char32_t cp;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms, and leads
    // above 0xF4 would exceed U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return false;
    // Compares the bytes left rather than computing i + len, so a sequence cut off at the end
    // fails without any overflow.
    if (n - i < len) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b[i + k] & 0x3F);
    }
    // Rejects overlong three- and four-byte forms and UTF-16 surrogates. For example, E0 80 80
    // decodes to 0 < 0x800 and fails.
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += len;
  }
  return true;
}

void append_utf8(std::string& out, char32_t cp) {
  // Out-of-range values and surrogates are replaced with U+FFFD, so the output never holds an
  // invalid sequence.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) out.push_back(char(cp));
  else if (cp < 0x800) { out.push_back(char(0xC0 | (cp >> 6))); out.push_back(char(0x80 | (cp & 0x3F))); }
  else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

char32_t next_code_point(std::string_view s, std::size_t& pos) {
  auto c = static_cast<unsigned char>(s[pos]);
  if (c < 0x80) { ++pos; return c; }
  // A stray continuation byte (0x80–0xBF) gets len 1 and becomes U+FFFD. Unlike is_valid_utf8,
  // this does not check for overlong forms or surrogates. pos must be below s.size(), because
  // s[pos] is read unchecked.
  std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  // On any error pos moves by one byte only, so the caller resynchronises at the very next byte.
  if (len == 1 || pos + len > s.size()) { ++pos; return 0xFFFD; }
  // 0x7F >> len gives 0x1F, 0x0F or 0x07 for two-, three- or four-byte leads, which keeps only the
  // lead's payload bits.
  char32_t cp = c & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    auto cc = static_cast<unsigned char>(s[pos + k]);
    if ((cc & 0xC0) != 0x80) { ++pos; return 0xFFFD; }
    cp = (cp << 6) | (cc & 0x3F);
  }
  pos += len;
  return cp;
}

std::string latin1_to_utf8(std::span<const std::uint8_t> b) {
  std::string out;
  out.reserve(b.size());
  // Each byte is its own code point. Bytes at or above 0x80 take two UTF-8 bytes, so the reserve
  // is only a lower bound.
  for (auto c : b) append_utf8(out, c);
  return out;
}

std::string decode_utf8_or_latin1(std::span<const std::uint8_t> b) {
  // The choice is made for the whole slice: one bad byte sends every byte through Latin-1,
  // including bytes that formed valid sequences.
  if (is_valid_utf8(b)) return std::string(reinterpret_cast<const char*>(b.data()), b.size());
  return latin1_to_utf8(b);
}

namespace {
std::string decode_utf16(std::span<const std::uint8_t> b, bool le) {
  std::string out;
  out.reserve(b.size());
  // Integer division drops an odd trailing byte.
  std::size_t n = b.size() / 2;
  auto unit = [&](std::size_t i) -> char32_t {
    return le ? char32_t(b[2 * i] | (b[2 * i + 1] << 8)) : char32_t((b[2 * i] << 8) | b[2 * i + 1]);
  };
  for (std::size_t i = 0; i < n; ++i) {
    char32_t u = unit(i);
    // A high surrogate followed by a low one combines into one code point. For example, D83D DE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      char32_t l = unit(i + 1);
      if (l >= 0xDC00 && l <= 0xDFFF) {
        append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (l - 0xDC00));
        ++i;
        continue;
      }
    }
    // A lone high or low surrogate becomes U+FFFD.
    append_utf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}
}  // namespace

std::string decode_utf16le(std::span<const std::uint8_t> b) { return decode_utf16(b, true); }
std::string decode_utf16be(std::span<const std::uint8_t> b) { return decode_utf16(b, false); }

namespace {
bool is_ascii(std::string_view s) {
  for (unsigned char c : s) if (c >= 0x80) return false;
  return true;
}
}  // namespace

std::string to_upper(std::string_view s) {
  // Pure ASCII is folded byte by byte without ICU. The root locale keeps mappings free of
  // language-specific rules.
  if (is_ascii(s)) {
    std::string out(s);
    for (auto& c : out) if (c >= 'a' && c <= 'z') c = char(c - 32);
    return out;
  }
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
  std::string out;
  u.toUpper(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

std::string to_lower(std::string_view s) {
  if (is_ascii(s)) {
    std::string out(s);
    for (auto& c : out) if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return out;
  }
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
  std::string out;
  u.toLower(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

// The padding character "=" returns -1 like any other non-alphabet character, so callers must
// handle it themselves.
int base64_digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool is_unicode_whitespace(char32_t cp) { return u_isUWhiteSpace(static_cast<UChar32>(cp)); }

std::string_view trim_whitespace_start(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t pos = begin;
    // An invalid byte decodes to U+FFFD, which is not white space, so trimming stops there.
    if (!is_unicode_whitespace(next_code_point(s, pos))) break;
    begin = pos;
  }
  return s.substr(begin);
}

std::string_view trim_whitespace(std::string_view s) {
  s = trim_whitespace_start(s);
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    // Stray continuation bytes after a lead are no part of its character: they stay.
    std::size_t pos = start;
    // If the character decoded from start does not end exactly at end (trailing stray bytes),
    // trimming stops. For "a " the space is dropped, then 'a' stops the loop.
    if (!is_unicode_whitespace(next_code_point(s, pos)) || pos != end) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

std::vector<std::string_view> split_whitespace(std::string_view s) {
  std::vector<std::string_view> out;
  // npos in piece means the scan is currently outside a piece.
  std::size_t pos = 0, piece = std::string_view::npos;
  while (pos < s.size()) {
    const std::size_t at = pos;
    const char32_t cp = next_code_point(s, pos);
    if (is_unicode_whitespace(cp)) {
      // at is where the white-space character began, so the piece ends just before it.
      if (piece != std::string_view::npos) out.push_back(s.substr(piece, at - piece));
      piece = std::string_view::npos;
    } else if (piece == std::string_view::npos) {
      piece = at;
    }
  }
  // A piece still open at the end of the text has no white space after it and is added here.
  if (piece != std::string_view::npos) out.push_back(s.substr(piece));
  return out;
}

bool is_letter_or_number(char32_t cp) {
  return (U_GET_GC_MASK(static_cast<UChar32>(cp)) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

bool is_uppercase(char32_t cp) { return u_isUUppercase(static_cast<UChar32>(cp)); }

// Unlike to_lower, non-ASCII bytes are left untouched, so the length and byte offsets are kept.
std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return out;
}

std::string ascii_upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return out;
}

// Takes char32_t so it works on decoded code points as well as on plain chars.
int hex_digit(char32_t c) {
  if (c >= '0' && c <= '9') return int(c - '0');
  if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
  return -1;
}

}  // namespace metaweft::encoding
