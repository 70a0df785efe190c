// AppleDouble sidecars: the extended attributes kept in the Finder-information entry.

#include "formats/macos.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::macos {

namespace {

// date_text adds this to bplist dates, whose seconds count from 2001, to get Unix seconds.
constexpr std::int64_t kAppleEpoch = 978'307'200;  // 2001-01-01 in Unix seconds

struct Known {
  std::string_view attribute, tag;
};
// Attribute names matched exactly, before tag_name's general renaming; each gets its fixed tag
// name.
constexpr Known kKnown[] = {
    {"com.apple.quarantine", "XAttrQuarantine"},
    {"com.apple.lastuseddate#PS", "XAttrLastUsedDate"},
    {"com.apple.metadata:kMDLabel", "XAttrMDLabel"},
    {"com.apple.metadata:_kMDItemUserTags", "XAttrMDItemUserTags"},
    {"com.apple.metadata:kMDItemWhereFroms", "XAttrMDItemWhereFroms"},
    {"com.apple.metadata:kMDItemFinderComment", "XAttrMDItemFinderComment"},
    {"com.apple.metadata:kMDItemDownloadedDate", "XAttrMDItemDownloadedDate"},
};

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
// ASCII-only: bytes outside a..z, including the bytes of multi-byte UTF-8 sequences, pass through
// unchanged.
char upper(char c) { return is_lower(c) ? char(c - 32) : c; }

// Builds "XAttr" plus a CamelCase form of the attribute name. Names starting org. or net., and
// names outside com.apple. that hold a colon, drop the separators - . : _ and capitalise the first
// code point and each one after a separator: "org.example:my-tag" gives XAttrOrgExampleMyTag.
// Other names lose their Apple prefix and then the separators # . : _, capitalising the next ASCII
// letter: "com.apple.metadata:kMDItemFoo_bar" gives XAttrMDItemFooBar.
std::string tag_name(std::string_view name) {
  for (const Known& k : kKnown)
    if (k.attribute == name) return std::string(k.tag);
  std::string out = "XAttr";
  if (name.starts_with("org.") || name.starts_with("net.") ||
      (!name.starts_with("com.apple.") && name.find(':') != std::string_view::npos)) {
    bool up = true;
    for (std::size_t i = 0; i < name.size();) {
      // next_code_point advances i past one code point; `at` keeps its start so the whole UTF-8
      // sequence is copied or uppercased.
      const std::size_t at = i;
      const char32_t c = encoding::next_code_point(name, i);
      if (c == '-' || c == '.' || c == ':' || c == '_') {
        up = true;
        continue;
      }
      const std::string_view ch = name.substr(at, i - at);
      out += up ? encoding::to_upper(ch) : std::string(ch);
      up = false;
    }
    return out;
  }
  // Anything after "kMDLabel" is cut (at + 8 is the end of that word), so every
  // com.apple.metadata:kMDLabel_ variant gives XAttrMDLabel.
  if (const auto at = name.find("kMDLabel_"); at != std::string_view::npos) name = name.substr(0, at + 8);
  // Prefixes are tried longest first and only the first match is removed; "com.apple.FinderInfo"
  // leaves "FinderInfo".
  for (std::string_view prefix : {"com.apple.metadata:_k", "com.apple.metadata:k", "com.apple.metadata:", "com.apple."})
    if (name.starts_with(prefix)) {
      name.remove_prefix(prefix.size());
      break;
    }
  std::size_t first = 0;
  // Only the first code point is uppercased; an empty remainder leaves first at 0 and gives just
  // "XAttr".
  if (!name.empty()) encoding::next_code_point(name, first);
  std::string rest = encoding::to_upper(name.substr(0, first)) + std::string(name.substr(first));
  bool up = false;
  // Unlike the branch above, '-' is kept here and separators are matched byte by byte.
  for (char c : rest) {
    if (c == '#' || c == '.' || c == ':' || c == '_') {
      up = true;
      continue;
    }
    out.push_back(up ? upper(c) : c);
    up = false;
  }
  return out;
}

// Formats a "flags;time;agent;..." quarantine value. Fewer than three ';' fields return the text
// unchanged, and fields past the third are dropped. The time is read as hex with one optional sign
// and shown in decimal, so "0081;1f;App" gives "Flags=0081 set at (ts=31) by App"; a time field
// that does not parse entirely is shown as it stands.
std::string quarantine(const std::string& text) {
  std::vector<std::string_view> f;
  std::string_view rest = text;
  for (std::size_t cut; (cut = rest.find(';')) != std::string_view::npos; rest.remove_prefix(cut + 1)) f.push_back(rest.substr(0, cut));
  f.push_back(rest);
  if (f.size() < 3) return text;
  std::string time(f[1]);
  std::string_view h = f[1];
  const bool neg = h.starts_with('-');
  if (h.starts_with('+') || neg) h.remove_prefix(1);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(h.data(), h.data() + h.size(), v, 16);
  // A second sign is refused here, since from_chars would otherwise accept a '-' after the
  // stripped '+', as in "+-1f".
  if (!h.empty() && h[0] != '-' && h[0] != '+' && ec == std::errc() && end == h.data() + h.size())
    time = "(ts=" + std::to_string(neg ? -v : v) + ")";
  std::string out = "Flags=" + std::string(f[0]) + " set at " + time;
  // An empty agent field leaves out the " by" part.
  if (!f[2].empty()) out += " by " + std::string(f[2]);
  return out;
}

// The texts of a small binary property list: strings, dates and arrays of them.
class SimpleBplist {
 public:
  explicit SimpleBplist(ByteSpan v) : v_(v) {}

  // Precondition: the value holds at least 32 bytes (the caller checks), since the trailer fields
  // are read from its last 26 bytes without bounds checks. count_ is limited to l / offset_size,
  // so count_ * offset_size cannot overflow before the table range check.
  std::optional<std::string> decode() {
    const std::uint64_t l = v_.size();
    const std::uint8_t offset_size = v_[l - 26];
    ref_size_ = v_[l - 25];
    count_ = *get_u64(v_, l - 24, Endian::Big);
    const std::uint64_t top = *get_u64(v_, l - 16, Endian::Big);
    table_ = *get_u64(v_, l - 8, Endian::Big);
    offset_size_ = offset_size;
    if (offset_size < 1 || offset_size > 8 || count_ == 0 || count_ > l / offset_size ||
        !in_range(l, table_, count_ * offset_size))
      return std::nullopt;
    auto top_at = offset(top);
    // A non-empty top-level array shows the texts of its decodable elements joined with ", ", so
    // two strings a and b give "a, b"; elements with no text are skipped, and if none has any,
    // object(top) gives the item count instead.
    if (top_at && v_[*top_at] >> 4 == 0xA && (v_[*top_at] & 15) != 0) {
      const unsigned n = v_[*top_at] & 15;
      std::string joined;
      bool any = false;
      for (unsigned i = 0; i < n; ++i) {
        const std::uint64_t at = *top_at + 1 + std::uint64_t(i) * ref_size_;
        // References are big-endian, ref_size_ bytes each, following the marker; a reference list
        // running past the value ends the loop early.
        if (!in_range(l, at, ref_size_)) break;
        std::uint64_t ref = 0;
        for (unsigned b = 0; b < ref_size_; ++b) ref = ref << 8 | v_[at + b];
        if (auto s = object(ref)) {
          joined += (any ? ", " : "") + *s;
          any = true;
        }
      }
      if (any) return joined;
    }
    return object(top);
  }

 private:
  // Offset of object i when it is inside the value.
  std::optional<std::uint64_t> offset(std::uint64_t i) const {
    // Called only after decode has checked that the offset table lies inside the value, so i <
    // count_ keeps the table read in range; the offset read must still point inside the value.
    if (i >= count_) return std::nullopt;
    std::uint64_t o = 0;
    for (unsigned b = 0; b < offset_size_; ++b) o = o << 8 | v_[table_ + i * offset_size_ + b];
    if (o >= v_.size()) return std::nullopt;
    return o;
  }

  // Text by the marker's high nibble: 0x5 a string of n bytes, 0x6 UTF-16BE of n units, 0x33 an
  // 8-byte big-endian date, 0xA an array shown by count (marker 0xA3 gives "(3 items)"); any other
  // type gives nothing.
  std::optional<std::string> object(std::uint64_t i) const {
    auto at = offset(i);
    if (!at) return std::nullopt;
    const std::uint8_t marker = v_[*at];
    const std::uint64_t n = marker & 15;
    switch (marker >> 4) {
      case 0x5:
        if (auto s = sub_span(v_, *at + 1, n)) return encoding::decode_utf8_or_latin1(*s);
        return std::nullopt;
      case 0x6: {
        auto s = sub_span(v_, *at + 1, 2 * n);
        if (!s) return std::nullopt;
        // Refuses a lone low surrogate and a high surrogate not followed by a low one; a valid
        // pair such as D83D DE00 is stepped over as one.
        for (std::size_t k = 0; k + 1 < s->size(); k += 2) {  // valid UTF-16 only
          const unsigned u = (*s)[k] << 8 | (*s)[k + 1];
          if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
          if (u >= 0xD800 && u <= 0xDBFF) {
            const unsigned lo = k + 3 < s->size() ? ((*s)[k + 2] << 8 | (*s)[k + 3]) : 0;
            if (lo < 0xDC00 || lo > 0xDFFF) return std::nullopt;
            k += 2;
          }
        }
        return encoding::decode_utf16be(*s);
      }
      case 0x3:
        if (marker != 0x33) return std::nullopt;
        if (auto b = get_u64(v_, *at + 1, Endian::Big)) return date_text(*b);
        return std::nullopt;
      case 0xA: {
        std::uint64_t count = n;
        if (n == 15) {
          auto next = get_u8(v_, *at + 1);
          if (!next) return std::nullopt;
          count = std::uint64_t(1) << (*next & 15);
        }
        return "(" + std::to_string(count) + " items)";
      }
      default: return std::nullopt;
    }
  }

  // Whole seconds since 2001, truncated toward zero and saturated; no text for NaN or infinity.
  static std::optional<std::string> date_text(std::uint64_t bits) {
    // The date's bits are reinterpreted as a double: 86400.5 truncates to 86400 and gives Unix
    // time 978393600. Adding the epoch can overflow only upward, so it saturates at the maximum.
    double x;
    std::memcpy(&x, &bits, 8);
    if (!std::isfinite(x)) return std::nullopt;
    std::int64_t s;
    if (x >= 9223372036854775807.0) s = std::numeric_limits<std::int64_t>::max();
    else if (x <= -9223372036854775808.0) s = std::numeric_limits<std::int64_t>::min();
    else s = static_cast<std::int64_t>(x);
    std::int64_t unix;
    if (__builtin_add_overflow(s, kAppleEpoch, &unix)) unix = std::numeric_limits<std::int64_t>::max();
    return local_date::utc_datetime(unix);
  }

  // Set only by decode from the trailer: the widths of array references and offset-table entries,
  // the object count and the offset-table start.
  ByteSpan v_;
  std::uint8_t ref_size_ = 0;
  unsigned offset_size_ = 0;
  std::uint64_t count_ = 0, table_ = 0;
};

// `steps` is what is left of the attribute entries all blocks together may visit.
void read_attributes(ByteSpan d, std::uint64_t entry, std::uint64_t entry_len, std::vector<Tag>& tags, bool& full,
                     std::uint64_t& steps) {
  // Walks the attributes of one Finder-information entry [entry, entry + entry_len); the caller
  // has checked the 4-byte count at entry + 66. Entries start at block offset 70: a 4-byte value
  // offset, a 4-byte length, two more bytes, a 1-byte name length and the name, padded to a
  // multiple of 4.
  const std::uint32_t count = *get_u32be(d, entry + 66);
  const ByteSpan block = d.subspan(entry, entry_len);
  std::uint64_t pos = 70;
  // `steps` drops for every entry visited, including entries skipped by continue, because the
  // decrement sits in the loop header.
  for (std::uint32_t i = 0; i < count && !full && steps > 0; ++i, --steps) {
    if (!in_range(block.size(), pos, 11)) return;
    const std::uint64_t m = block[pos + 10];
    auto raw_name = sub_span(block, pos + 11, m);
    if (!raw_name) return;
    const std::uint32_t voff = *get_u32be(block, pos), vlen = *get_u32be(block, pos + 4);
    // A 5-byte name gives (11 + 5 + 3) / 4 * 4 = 16 bytes to the next entry.
    pos += (11 + m + 3) / 4 * 4;
    std::string name = encoding::decode_utf8_or_latin1(*raw_name);
    while (!name.empty() && name.back() == '\0') name.pop_back();
    // Value offsets count from the start of the whole file, not the block; a value outside the
    // file is skipped.
    auto value = sub_span(d, voff, vlen);
    if (!value) continue;
    const std::string tag = tag_name(name);
    std::optional<std::string> text;
    const std::uint64_t l = value->size();
    bool binary = false;
    // Only values of at least 32 bytes with "bplist00" are decoded; any other bplist0 value, or
    // one that yields no text, is kept as binary.
    if (l >= 7 && has_bytes_at(*value, 0, "bplist0")) {
      if (l >= 32 && has_bytes_at(*value, 0, "bplist00")) text = SimpleBplist(*value).decode();
      binary = !text;
    } else if (l > 100) {
      binary = true;
    } else if (std::find(value->begin(), value->end(), 0) != value->end() && !(l >= 4 && has_bytes_at(*value, 0, "0082"))) {
      binary = true;
    } else {
      std::string s = encoding::decode_utf8_or_latin1(*value);
      while (!s.empty() && s.back() == '\0') s.pop_back();
      if (name == "com.apple.quarantine") s = quarantine(s);
      // A value that is empty once trailing NULs are stripped adds no tag.
      if (s.empty()) continue;
      text = std::move(s);
    }
    // The tag name is charged three times and the text twice; a failed charge sets `full`, ending
    // this block and all later ones, while a failed charge for binary bytes drops only this tag.
    const std::uint64_t size = 3 * tag.size() + (binary ? 0 : 2 * text->size());
    if (!read_budget::charge_tag(size)) {
      full = true;
      return;
    }
    if (binary && !read_budget::charge(l)) continue;
    tags.push_back(misc::mktag("MacOS", tag, tag, binary ? Value::binary(Bytes(value->begin(), value->end()))
                                                         : Value::string(std::move(*text))));
  }
}

}  // namespace

Result<std::vector<Tag>> read_macos(std::span<const std::uint8_t> d) {
  // Needs the 26-byte header and the AppleDouble magic 00 05 16 07.
  if (d.size() < 26 || !has_bytes_at(d, 0, std::string_view("\x00\x05\x16\x07", 4)))
    return Error::invalid_data("not a MacOS sidecar file");
  std::vector<Tag> tags;
  const std::uint16_t n = *get_u16be(d, 24);
  // A wrong version byte or an entry table (12 bytes per entry from offset 26) running past the
  // data gives no tags rather than an error.
  if (d[5] != 2 || !in_range(d.size(), 26, 12ull * n)) return tags;
  // A forged list may name one block many times: each is walked once. Overlapping blocks
  // could still share their entries; all walks together visit at most four times the entries
  // the file could hold.
  std::set<std::pair<std::uint32_t, std::uint32_t>> walked;
  // A 1200-byte file allows 4 * (100 + 1) = 404 attribute entries over all blocks.
  std::uint64_t steps = 4 * (d.size() / 12 + 1);
  bool full = false;
  for (std::uint32_t i = 0; i < n && !full; ++i) {
    const std::uint64_t e = 26 + 12ull * i;
    const std::uint32_t off = *get_u32be(d, e + 4), len = *get_u32be(d, e + 8);
    // Only entry ID 9 with in-range data of at least 70 bytes, "ATTR" at offset 34 and a non-zero
    // attribute count is walked.
    if (*get_u32be(d, e) != 9 || !in_range(d.size(), off, len) || len < 70 || !has_bytes_at(d, off + 34ull, "ATTR") ||
        *get_u32be(d, off + 66ull) == 0)
      continue;
    if (!walked.insert({off, len}).second) continue;
    read_attributes(d, off, len, tags, full, steps);
  }
  return tags;
}

}  // namespace metaweft::formats::macos
