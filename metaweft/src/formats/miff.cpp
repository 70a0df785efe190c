// MIFF, ImageMagick's own format: a text header of key=value tokens ended by ":" and Ctrl-Z,
// then the profiles the header declares, one after another, then the pixels.

#include "formats/miff.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/icc.hpp"
#include "formats/psd.hpp"
#include "metadata/exif.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::miff {

namespace {

// One profile the header declares; read_miff reads their bytes back to back in this declaration
// order after the header end marker.
struct Profile {
  std::string name;
  // Declared by "profile-NAME=LEN"; without it the data holds a 4-byte big-endian length
  // first (ImageMagick's "profile=NAME").
  std::optional<std::uint64_t> length;
};

// Header keys mapped to tag names, searched linearly by emit_tag; a key not listed keeps its own
// spelling as the tag name.
constexpr std::pair<std::string_view, std::string_view> kKeys[] = {
    {"id", "ID"},
    {"signature", "Signature"},
    {"page", "Page"},
    {"matt-color", "MattColor"},
    {"rows", "ImageHeight"},
    {"colorspace", "ColorSpace"},
    {"columns", "ImageWidth"},
    {"iterations", "Iterations"},
    {"class", "Class"},
    {"resolution", "Resolution"},
    {"delay", "Delay"},
    {"compression", "Compression"},
    {"depth", "Depth"},
    {"red-primary", "RedPrimary"},
    {"gamma", "Gamma"},
    {"white-point", "WhitePoint"},
    {"label", "Label"},
    {"blue-primary", "BluePrimary"},
    {"matte", "Matte"},
    {"border-color", "BorderColor"},
    {"scene", "Scene"},
    {"green-primary", "GreenPrimary"},
    {"units", "Units"},
    {"background-color", "BackgroundColor"},
    {"colors", "Colors"},
    {"rendering-intent", "RenderingIntent"},
    {"dispose", "Dispose"},
    {"montage", "Montage"},
    {"packets", "Packets"},
};

// Unsigned decimal with an optional leading '+'; nothing else, no overflow.
std::optional<std::uint64_t> parse_length(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = std::uint64_t(c - '0');
    // Rejects before multiplying any value that would pass UINT64_MAX, so "18446744073709551616"
    // fails instead of wrapping; a lone "+" is empty after the prefix and fails too.
    if (v > (UINT64_MAX - digit) / 10) return std::nullopt;
    v = v * 10 + digit;
  }
  return v;
}

// Sorts one key=value pair: "profile-NAME=LEN" records a profile of known length and is dropped if
// LEN is not a plain decimal, "profile=NAME" records one whose length comes from a 4-byte prefix,
// and any other pair becomes a MIFF tag, e.g. "rows=480" gives ImageHeight "480".
void emit_tag(std::string_view key, std::string_view value, std::vector<Tag>& tags,
              std::vector<Profile>& profiles) {
  if (key.starts_with("profile-")) {
    if (auto len = parse_length(value)) profiles.push_back({std::string(key.substr(8)), *len});
    return;
  }
  if (key == "profile") {
    profiles.push_back({std::string(value), std::nullopt});
    return;
  }
  // Only ordinary tags are charged to the text budget; a refused charge drops this tag, while
  // profile declarations above are never charged.
  if (!read_budget::charge_text(key.size() + value.size())) return;
  std::string name(key);
  for (const auto& [k, n] : kKeys)
    if (k == key) name = n;
  std::string text(value);
  tags.push_back(misc::make_tag(TagGroup{"MIFF", "MIFF", "Image"}, name, name, Value::string(text), text));
}

// The header's tokens: text between runs of Unicode white space.
std::vector<std::string_view> tokens_of(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  bool in_token = false;
  // `at` keeps the position before next_code_point advances p over one code point, so token bounds
  // fall on code-point starts; runs of white space yield no empty tokens.
  for (std::size_t p = 0; p < text.size();) {
    const std::size_t at = p;
    const bool space = encoding::is_unicode_whitespace(encoding::next_code_point(text, p));
    if (space && in_token) out.push_back(text.substr(start, at - start));
    if (!space && !in_token) start = at;
    in_token = !space;
  }
  // A token that runs to the end of the text has no trailing space to close it.
  if (in_token) out.push_back(text.substr(start));
  return out;
}

void walk_header(std::string_view text, std::vector<Tag>& tags, std::vector<Profile>& profiles) {
  // Normal reads key=value tokens, Comment skips a {...} comment that spans tokens, and Braced
  // gathers a braced value split by white space, e.g. "label={My" then "photo}" gives Label "My
  // photo".
  enum class Mode { Normal, Comment, Braced } mode = Mode::Normal;
  std::string_view pending;
  std::string buffer;
  for (std::string_view tok : tokens_of(text)) {
    switch (mode) {
      case Mode::Comment:
        if (tok.ends_with('}')) mode = Mode::Normal;
        continue;
      case Mode::Braced: {
        // Tokens are rejoined with one space each, so a longer run of white space inside a braced
        // value shrinks to one.
        buffer += ' ';
        buffer += tok;
        if (!tok.ends_with('}')) continue;
        std::string_view v = buffer;
        while (v.starts_with('{')) v.remove_prefix(1);
        while (v.ends_with('}')) v.remove_suffix(1);
        emit_tag(pending, v, tags, profiles);
        buffer.clear();
        mode = Mode::Normal;
        continue;
      }
      case Mode::Normal:
        break;
    }
    // Any token opening with '{' starts a comment, even one holding '='; if it closes in the same
    // token nothing further is skipped.
    if (tok.starts_with('{')) {
      if (!tok.ends_with('}')) mode = Mode::Comment;
      continue;
    }
    const auto eq = tok.find('=');
    if (eq == std::string_view::npos) {
      // A bare token opening with ':' ends the walk; other tokens without '=' are ignored.
      if (tok.starts_with(':')) return;
      continue;
    }
    const std::string_view key = tok.substr(0, eq), value = tok.substr(eq + 1);
    if (value.empty() || !value.starts_with('{')) {
      emit_tag(key, value, tags, profiles);
    } else if (!tok.ends_with('}') || value == "{") {
      pending = key;
      buffer.assign(value);
      mode = Mode::Braced;
    } else {
      emit_tag(key, value.substr(1, value.size() - 2), tags, profiles);
    }
  }
}

// A failed reader result adds nothing and is not reported.
void append_all(std::vector<Tag>& out, Result<std::vector<Tag>> r) {
  if (!r.ok()) return;
  for (Tag& t : *r) out.push_back(std::move(t));
}

// Routes a profile's bytes by name to the matching reader; names not listed here are skipped.
void read_profile(std::string_view name, ByteSpan bytes, std::vector<Tag>& tags) {
  // The JPEG APP1 signature of XMP: its namespace name and a NUL.
  static constexpr std::string_view kXmpSig("http://ns.adobe.com/xap/1.0/\0", 29);
  if (name == "xmp") {
    append_all(tags, metadata::xmp::XmpReader::read(bytes));
  } else if (name == "icc") {
    append_all(tags, icc::read_icc(bytes));
  } else if (name == "iptc" || name == "8bim") {
    // IPTC and 8BIM profiles are read as Photoshop resource blocks only when they open with
    // "8BIM"; the erase then runs over every tag gathered so far, not just these.
    if (has_bytes_at(bytes, 0, "8BIM")) {
      psd::read_irb_resources(bytes, 0, bytes.size(), tags);
      std::erase_if(tags, [](const Tag& t) { return t.name == "CurrentIPTCDigest"; });
    }
  } else if ((name == "APP1" || name == "exif") && bytes.size() >= 6) {
    if (has_bytes_at(bytes, 0, std::string_view("Exif\0\0", 6)))
      append_all(tags, metadata::exif::ExifReader::read(bytes.subspan(6)));
    else if (has_bytes_at(bytes, 0, kXmpSig))
      append_all(tags, metadata::xmp::XmpReader::read(bytes.subspan(kXmpSig.size())));
  }
}

// First offset of the byte pair a, b; nullopt for spans under two bytes or with no match.
std::optional<std::size_t> find_pair(ByteSpan d, std::uint8_t a, std::uint8_t b) {
  for (std::size_t i = 0; i + 1 < d.size(); ++i)
    if (d[i] == a && d[i + 1] == b) return i;
  return std::nullopt;
}

}  // namespace

Result<std::vector<Tag>> read_miff(std::span<const std::uint8_t> data) {
  if (!has_bytes_at(data, 0, "id=ImageMagick")) return Error::invalid_data("not a MIFF file");
  // The header ends at the first ':' followed by Ctrl-Z; a ':' followed by a newline is used only
  // when no such pair exists anywhere.
  auto k = find_pair(data, ':', 0x1A);
  if (!k) k = find_pair(data, ':', '\n');
  if (!k) return Error::invalid_data("MIFF header end marker not found");
  std::vector<Tag> tags;
  std::vector<Profile> profiles;
  // If the budget refuses the header's length, no header tags or profiles are gathered, so the
  // profile loop below does nothing.
  if (read_budget::charge(*k))
    walk_header(encoding::decode_utf8_or_latin1(data.first(*k)), tags, profiles);

  // Profile data starts right after the two marker bytes.
  std::uint64_t pos = *k + 2;
  for (const Profile& p : profiles) {
    std::uint64_t len;
    if (p.length) {
      len = *p.length;
    } else {
      auto prefix = get_u32be(data, pos);
      // A missing length prefix ends profile reading.
      if (!prefix) break;
      len = *prefix;
      pos += 4;
    }
    // Comparing len with the bytes left, instead of pos + len with the size, cannot overflow; with
    // 1000 bytes, pos 900 and len 200 the loop stops and later profiles are skipped.
    if (pos > data.size() || len > data.size() - pos) break;
    read_profile(p.name, data.subspan(pos, len), tags);
    pos += len;
  }
  // Removes the tag whatever produced it, including a header key of that name.
  std::erase_if(tags, [](const Tag& t) { return t.name == "CurrentIPTCDigest"; });
  return tags;
}

}  // namespace metaweft::formats::miff
