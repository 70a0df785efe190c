// Tag naming and value parsing of the XMP reader.
#include <unicode/uchar.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/encoding.hpp"
#include "metadata/xmp.hpp"
#include "metadata/xmp_internal.hpp"

namespace metaweft::metadata::xmp {
namespace {

// Maps a namespace URI to the short prefix used in group names and tag ids. `namespace_prefix`
// scans it linearly with exact string equality, so a URI that differs only by a trailing slash or
// '#' counts as unknown.
constexpr std::array<std::pair<std::string_view, std::string_view>, 35> kNamespaces{{
    {"adobe:ns:meta/", "x"},
    {"http://ns.adobe.com/xap/1.0/", "xmp"},
    {"http://ns.adobe.com/xap/1.0/rights/", "xmpRights"},
    {"http://ns.adobe.com/xap/1.0/mm/", "xmpMM"},
    {"http://ns.adobe.com/xap/1.0/bj/", "xmpBJ"},
    {"http://ns.adobe.com/xap/1.0/t/pg/", "xmpTPg"},
    {"http://ns.adobe.com/xap/1.0/g/", "xmpG"},
    {"http://ns.adobe.com/xap/1.0/g/img/", "xmpGImg"},
    {"http://ns.adobe.com/xap/1.0/sType/Dimensions#", "stDim"},
    {"http://ns.adobe.com/xap/1.0/sType/ResourceRef#", "stRef"},
    {"http://ns.adobe.com/xap/1.0/sType/Font#", "stFnt"},
    {"http://ns.adobe.com/xap/1.0/sType/Area#", "stArea"},
    {"http://ns.adobe.com/xap/1.0/sType/Job#", "stJob"},
    {"http://ns.adobe.com/xap/1.0/sType/ManifestItem#", "stMfs"},
    {"http://ns.adobe.com/xmp/note/", "xmpNote"},
    {"http://ns.adobe.com/pdf/1.3/", "pdf"},
    {"http://ns.adobe.com/photoshop/1.0/", "photoshop"},
    {"http://ns.adobe.com/camera-raw-settings/1.0/", "crs"},
    {"http://ns.adobe.com/lightroom/1.0/", "lr"},
    {"http://ns.adobe.com/tiff/1.0/", "tiff"},
    {"http://ns.adobe.com/exif/1.0/", "exif"},
    {"http://ns.adobe.com/exif/1.0/aux/", "aux"},
    {"http://purl.org/dc/elements/1.1/", "dc"},
    {"http://www.w3.org/2000/01/rdf-schema#", "rdfs"},
    {"http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/", "Iptc4xmpCore"},
    {"http://iptc.org/std/Iptc4xmpExt/2008-02-29/", "Iptc4xmpExt"},
    {"http://ns.useplus.org/ldf/xmp/1.0/", "plus"},
    {"http://ns.microsoft.com/photo/1.0/", "MicrosoftPhoto"},
    {"http://www.metadataworkinggroup.com/schemas/regions/", "mwg-rs"},
    {"http://www.metadataworkinggroup.com/schemas/keywords/", "mwg-kw"},
    {"http://ns.google.com/photos/1.0/image/", "GImage"},
    {"http://ns.google.com/photos/1.0/camera/", "GCamera"},
    {"http://ns.google.com/photos/1.0/container/", "GContainer"},
    {"http://ns.google.com/photos/1.0/container/item/", "GContainerItem"},
    {"http://ns.google.com/photos/dd/1.0/device/", "GDevice"},
}};

// One renamed property: the local name `name` under the prefix `prefix` becomes the tag `tag`.
struct NameRemap {
  std::string_view prefix, name, tag;
};
// Checked before any case folding, and a row matches only when both the prefix and the ASCII-only
// local name match. So tiff:ImageLength becomes ImageHeight, while an ImageLength under any other
// prefix keeps its own name.
constexpr std::array<NameRemap, 6> kNameRemap{{
    {"tiff", "ImageLength", "ImageHeight"},
    {"exif", "PixelXDimension", "ExifImageWidth"},
    {"exif", "PixelYDimension", "ExifImageHeight"},
    {"exif", "ExposureBiasValue", "ExposureCompensation"},
    {"photoshop", "ICCProfile", "ICCProfileName"},
    {"plus", "Version", "PLUSVersion"},
}};

// Maps a whole flattened structure name (the parent prefix joined with the field) to a shorter tag
// name, for example "FontsFontName" to "FontName". It is a function-local static, built once on
// first use. Its keys view string literals, so they never dangle.
const std::unordered_map<std::string_view, std::string_view>& flat_table() {
  static const std::unordered_map<std::string_view, std::string_view> t{
      {"ColorantsA", "ColorantA"},
      {"ColorantsB", "ColorantB"},
      {"ColorantsL", "ColorantL"},
      {"ColorantsRed", "ColorantRed"},
      {"ColorantsGreen", "ColorantGreen"},
      {"ColorantsBlue", "ColorantBlue"},
      {"ColorantsCyan", "ColorantCyan"},
      {"ColorantsMagenta", "ColorantMagenta"},
      {"ColorantsYellow", "ColorantYellow"},
      {"ColorantsBlack", "ColorantBlack"},
      {"ColorantsGray", "ColorantGray"},
      {"ColorantsMode", "ColorantMode"},
      {"ColorantsType", "ColorantType"},
      {"ColorantsSwatchName", "ColorantSwatchName"},
      {"FontsFontName", "FontName"},
      {"FontsFontFace", "FontFace"},
      {"FontsFontType", "FontType"},
      {"FontsFontFamily", "FontFamily"},
      {"FontsFontFileName", "FontFileName"},
      {"FontsComposite", "FontComposite"},
      {"FontsVersionString", "FontVersion"},
      {"ThumbnailsWidth", "ThumbnailWidth"},
      {"ThumbnailsHeight", "ThumbnailHeight"},
      {"ThumbnailsFormat", "ThumbnailFormat"},
      {"ThumbnailsImage", "ThumbnailImage"},
      {"RegionsRegionListName", "RegionName"},
      {"RegionsRegionListType", "RegionType"},
      {"RegionsRegionListDescription", "RegionDescription"},
      {"RegionsRegionListAreaX", "RegionAreaX"},
      {"RegionsRegionListAreaY", "RegionAreaY"},
      {"RegionsRegionListAreaW", "RegionAreaW"},
      {"RegionsRegionListAreaH", "RegionAreaH"},
      {"RegionsRegionListAreaD", "RegionAreaD"},
      {"RegionsRegionListAreaUnit", "RegionAreaUnit"},
      {"RegionsRegionListRotation", "RegionRotation"},
      {"RegionsRegionListSeeAlso", "RegionSeeAlso"},
      {"RegionsRegionListFocusUsage", "RegionFocusUsage"},
      {"RegionsRegionListBarCodeValue", "RegionBarCodeValue"},
      {"ArtworkOrObjectAOTitle", "ArtworkTitle"},
      {"ArtworkOrObjectAOCreator", "ArtworkCreator"},
      {"ArtworkOrObjectAOCreatorId", "ArtworkCreatorID"},
      {"ArtworkOrObjectAODateCreated", "ArtworkDateCreated"},
      {"ArtworkOrObjectAOCircaDateCreated", "ArtworkCircaDateCreated"},
      {"ArtworkOrObjectAOSource", "ArtworkSource"},
      {"ArtworkOrObjectAOSourceInvNo", "ArtworkSourceInventoryNo"},
      {"ArtworkOrObjectAOSourceInvURL", "ArtworkSourceInvURL"},
      {"ArtworkOrObjectAOStylePeriod", "ArtworkStylePeriod"},
      {"ArtworkOrObjectAOCopyrightNotice", "ArtworkCopyrightNotice"},
      {"ArtworkOrObjectAOContentDescription", "ArtworkContentDescription"},
      {"ArtworkOrObjectAOPhysicalDescription", "ArtworkPhysicalDescription"},
      {"ArtworkOrObjectAOContributionDescription", "ArtworkContributionDescription"},
      {"ArtworkOrObjectAOCurrentLicensorId", "ArtworkLicensorID"},
      {"ArtworkOrObjectAOCurrentLicensorName", "ArtworkLicensorName"},
      {"ArtworkOrObjectAOCurrentCopyrightOwnerId", "ArtworkCopyrightOwnerID"},
      {"ArtworkOrObjectAOCurrentCopyrightOwnerName", "ArtworkCopyrightOwnerName"},
      {"KeywordsHierarchyKeyword", "HierarchicalKeywords1"},
      {"KeywordsHierarchyChildrenKeyword", "HierarchicalKeywords2"},
      {"KeywordsHierarchyChildrenChildrenKeyword", "HierarchicalKeywords3"},
      {"KeywordsHierarchyChildrenChildrenChildrenKeyword", "HierarchicalKeywords4"},
      {"KeywordsHierarchyChildrenChildrenChildrenChildrenKeyword", "HierarchicalKeywords5"},
      {"KeywordsHierarchyChildrenChildrenChildrenChildrenChildrenKeyword",
       "HierarchicalKeywords6"},
  };
  return t;
}

// These are ASCII-only tests. Every byte of a multi-byte UTF-8 character is at least 0x80, so such
// bytes are neither upper nor lower here.
bool is_ascii_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_ascii_lower(char c) { return c >= 'a' && c <= 'z'; }

// Upper-cases one code point by way of the UTF-8 case helper. The result may differ in byte length
// from the input.
std::string upper_of(char32_t cp) {
  std::string one;
  encoding::append_utf8(one, cp);
  return encoding::to_upper(one);
}

// Longest tail of `parent`, starting at an upper-case letter at index >= 1 and at least two
// characters long, that `child` begins with and is longer than. Prefix-function search, so
// the cost is linear in the lengths even for hostile names.
std::size_t longest_upper_tail(std::string_view parent, std::string_view child) {
  // A tail needs at least two characters and must start at index 1 or later, so the parent must
  // have at least 3 characters. The child must be strictly longer than the tail, so it also needs
  // at least 3.
  if (parent.size() < 3 || child.size() < 3) return 0;
  // For short names a direct left-to-right scan is used. The first match found is the longest
  // tail, and the work is bounded by 64 × 64 comparisons.
  if (parent.size() <= 64 && child.size() <= 64) {
    // The condition `i + 2 <= size` keeps every tried tail at least two characters long.
    for (std::size_t i = 1; i + 2 <= parent.size(); ++i) {
      if (!is_ascii_upper(parent[i])) continue;
      const std::string_view tail = parent.substr(i);
      // The child must be strictly longer so that something is left after stripping. Example: for
      // parent "RegionList" and child "ListName", the upper-case 'L' at index 6 gives the tail
      // "List", so the result is 4 and the remainder is "Name".
      if (child.size() > tail.size() && child.substr(0, tail.size()) == tail) return tail.size();
    }
    return 0;
  }
  // Only tails shorter than the child can qualify.
  const std::size_t max_tail = std::min(parent.size() - 1, child.size() - 1);
  const std::string_view p = parent.substr(parent.size() - max_tail);
  // pattern = child (sentinel) p; pi over it gives the suffixes of p that are child prefixes.
  const std::size_t n = child.size() + 1 + p.size();
  // Reads the combined sequence by index without building it as a string.
  auto at = [&](std::size_t i) -> int {
    if (i < child.size()) return static_cast<unsigned char>(child[i]);
    if (i == child.size()) return -1;
    return static_cast<unsigned char>(p[i - child.size() - 1]);
  };
  // pi[i] is the length of the longest proper border of the first i+1 symbols. The standard
  // recurrence below runs in amortised linear time.
  std::vector<std::uint32_t> pi(n, 0);
  for (std::size_t i = 1; i < n; ++i) {
    std::uint32_t k = pi[i - 1];
    while (k > 0 && at(i) != at(k)) k = pi[k - 1];
    if (at(i) == at(k)) ++k;
    pi[i] = k;
  }
  // Borders in decreasing length: the first that qualifies is the leftmost position.
  for (std::size_t len = pi[n - 1]; len > 0; len = pi[len - 1]) {
    // These checks repeat the rules of the short path: at least two characters, a child strictly
    // longer than the tail, and a start at index 1 or later.
    if (len < 2 || len >= child.size() || len > parent.size() - 1) continue;
    // If the character where this border starts in the parent is not an ASCII capital, the loop
    // tries the next shorter border.
    if (is_ascii_upper(parent[parent.size() - len])) return len;
  }
  return 0;
}

}  // namespace

// Drops every byte of 0x80 or above, so a multi-byte character disappears entirely. For example,
// "Café" becomes "Caf".
std::string ascii_only(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x80) out.push_back(c);
  return out;
}

// Returns nullopt for an unknown URI. Callers then fall back to the prefix written in the document
// or to "XMP".
std::optional<std::string> namespace_prefix(std::string_view ns) {
  for (const auto& [name, prefix] : kNamespaces)
    if (name == ns) return std::string(prefix);
  return std::nullopt;
}

// Gives the family-2 group for a filing prefix. Any prefix not listed here maps to "Other".
std::string namespace_category(std::string_view prefix) {
  if (prefix == "dc") return "Author";
  if (prefix == "exif" || prefix == "aux") return "Camera";
  if (prefix == "tiff" || prefix == "photoshop") return "Image";
  return "Other";
}

// Upper-cases only the first code point and copies the rest byte for byte. An empty input gives an
// empty result.
std::string ucfirst(std::string_view s) {
  if (s.empty()) return {};
  std::size_t pos = 0;
  const char32_t cp = encoding::next_code_point(s, pos);
  std::string out = upper_of(cp);
  out.append(s.substr(pos));
  return out;
}

// The steps run in order: keep only ASCII, look up the rename table, fold all-capital names, and
// raise the first letter. Examples: exif "ISO" has capitals and no lower-case letters, so it
// becomes "iso" and then "Iso". A one-letter name such as "X" skips the folding. A name made only
// of digits has no capitals and passes through unchanged.
std::string remap_xmp_tag_name(std::string_view prefix, std::string_view local) {
  const std::string name = ascii_only(local);
  for (const auto& row : kNameRemap)
    if (row.prefix == prefix && row.name == name) return std::string(row.tag);
  if (name.size() > 1) {
    bool lower = false, upper = false;
    for (char c : name) {
      lower |= is_ascii_lower(c);
      upper |= is_ascii_upper(c);
    }
    if (!lower && upper) {
      std::string l = name;
      for (char& c : l)
        if (is_ascii_upper(c)) c = static_cast<char>(c - 'A' + 'a');
      return ucfirst(l);
    }
  }
  return ucfirst(name);
}

// First tries the whole parent as a prefix of the child, for example parent "Region" and child
// "RegionName" give "Name". It then tries a partial overlap through `longest_upper_tail`.
// Otherwise it returns the child unchanged, so the caller simply concatenates the two.
std::string strip_struct_prefix(std::string_view parent, std::string_view child) {
  if (child.size() > parent.size() && child.substr(0, parent.size()) == parent)
    return std::string(child.substr(parent.size()));
  if (const std::size_t tail = longest_upper_tail(parent, child)) return std::string(child.substr(tail));
  return std::string(child);
}

// Joins the names of the first `count` path entries, skipping RDF scaffolding, and removes
// parent/child overlaps. Example: the path RDF, Description, Regions, Description, RegionList,
// Bag, li, Description, Name with local "Name" is cut at Name and gives "RegionsRegionList". This
// is because no tail of "Regions" starts with a capital after index 0.
std::string build_struct_tag_prefix_without_last(const std::vector<PathEntry>& path,
                                                 std::size_t count, std::string_view local) {
  // Clamps `count` so that a count larger than the path reads only what exists.
  count = std::min(count, path.size());
  std::size_t used = count;
  // The backward search stops at the innermost entry named `local`. With the element's own name
  // passed in, this drops that element and everything after it.
  for (std::size_t i = count; i-- > 0;) {
    if (path[i].local == local) {
      // The named element is the outermost entry, so it has no structure prefix.
      if (i == 0) return {};
      used = i;
      break;
    }
  }
  std::string prefix;
  for (std::size_t i = 0; i < used; ++i) {
    const PathEntry& e = path[i];
    // Entries are filtered by namespace first. The local-name list below then applies in any
    // namespace, so a property element called "li" or "Description" is skipped as well.
    if (e.ns == kRdfNs || e.ns == kAdobeMetaNs) continue;
    const std::string_view l = e.local;
    if (l == "RDF" || l == "xmpmeta" || l == "xapmeta" || l == "Description" || l == "Seq" ||
        l == "Bag" || l == "Alt" || l == "li")
      continue;
    // Non-ASCII characters are dropped before capitalising, the same way as for plain tag names.
    std::string part = ucfirst(ascii_only(l));
    if (prefix.empty())
      prefix = std::move(part);
    else
      prefix += strip_struct_prefix(prefix, part);
  }
  return prefix;
}

// A leading "RegionsRegionListExtensions" becomes "RegionExtensions", and the remainder is
// remapped on its own. For example, "RegionsRegionListExtensionsFoo" becomes
// "RegionExtensionsFoo". Each recursion step consumes the whole prefix, so the depth is bounded by
// the name's length.
std::string apply_flat_name_remap(std::string_view name) {
  constexpr std::string_view kExt = "RegionsRegionListExtensions";
  if (name.size() >= kExt.size() && name.substr(0, kExt.size()) == kExt)
    return "RegionExtensions" + apply_flat_name_remap(name.substr(kExt.size()));
  const auto& t = flat_table();
  // The lookup is on the whole name. Unlisted names are returned as they are.
  if (auto it = t.find(name); it != t.end()) return std::string(it->second);
  return std::string(name);
}

// A name with no underscore and at least one alphabetic character that is not upper-case has only
// its first letter raised, for example "trkpt" becomes "Trkpt". Otherwise the name is lower-cased,
// underscores are dropped and the first letter and each letter after an underscore are raised.
// Examples: "GPS_TIME" becomes "GpsTime" and "NAME" becomes "Name". The letter tests use character
// properties, so non-ASCII letters count too.
std::string xml_elem_to_camel(std::string_view name) {
  bool underscore = false, non_upper_alpha = false;
  for (std::size_t pos = 0; pos < name.size();) {
    const char32_t cp = encoding::next_code_point(name, pos);
    if (cp == '_') underscore = true;
    const auto c = static_cast<UChar32>(cp);
    if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC) && !u_hasBinaryProperty(c, UCHAR_UPPERCASE))
      non_upper_alpha = true;
  }
  if (!underscore && non_upper_alpha) return ucfirst(name);
  const std::string lower = encoding::to_lower(name);
  std::string out;
  bool raise = true;
  for (std::size_t pos = 0; pos < lower.size();) {
    const char32_t cp = encoding::next_code_point(lower, pos);
    // Repeated or trailing underscores emit nothing; the next character is still raised.
    if (cp == '_') {
      raise = true;
      continue;
    }
    if (raise)
      out += upper_of(cp);
    else
      encoding::append_utf8(out, cp);
    raise = false;
  }
  return out;
}

std::string_view trim_ws(std::string_view s) { return encoding::trim_whitespace(s); }

// The text is trimmed first. If no CR or LF remains, it is returned as is, so inner runs of spaces
// or tabs survive: "a  b" stays "a  b". Otherwise every run of white space becomes one space, so "
// a\n   b  " becomes "a b".
std::string normalize_xml_text(std::string_view s) {
  const std::string_view t = trim_ws(s);
  if (t.find('\n') == std::string_view::npos && t.find('\r') == std::string_view::npos)
    return std::string(t);
  std::string out;
  out.reserve(t.size());
  bool in_space = false;
  for (std::size_t pos = 0; pos < t.size();) {
    const std::size_t at = pos;
    const char32_t cp = encoding::next_code_point(t, pos);
    if (is_ws(cp)) {
      if (!in_space) out.push_back(' ');
      in_space = true;
    } else {
      // Copies the code point's original bytes rather than re-encoding it.
      out.append(t.substr(at, pos - at));
      in_space = false;
    }
  }
  return out;
}

// Text of the form "n/d" becomes a rational; anything else stays a string. Only the first slash
// splits the text, so "1/2/3" gives the denominator "2/3", which fails the digit check and is kept
// as text.
Value parse_xmp_value(std::string_view s) {
  const auto slash = s.find('/');
  if (slash == std::string_view::npos) return Value::string(std::string(s));
  std::string_view num = s.substr(0, slash), den = s.substr(slash + 1);
  auto text = [&] { return Value::string(std::string(s)); };
  if (num.empty() || den.empty() || num.find(' ') != std::string_view::npos ||
      den.find(' ') != std::string_view::npos)
    return text();
  auto digits = [](std::string_view d) {
    if (d.empty()) return false;
    for (char c : d)
      if (c < '0' || c > '9') return false;
    return true;
  };
  bool negative = false;
  // Only the numerator may carry a minus sign. A '-' on the denominator is left in place and then
  // fails the digit check.
  if (num.front() == '+' || num.front() == '-') {
    negative = num.front() == '-';
    num.remove_prefix(1);
  }
  if (den.front() == '+') den.remove_prefix(1);
  if (!digits(num) || !digits(den)) return text();
  std::uint64_t n = 0, d = 0;
  // `from_chars` reports an error for digit strings too large for 64 bits, so those stay text.
  if (std::from_chars(num.data(), num.data() + num.size(), n).ec != std::errc{}) return text();
  if (std::from_chars(den.data(), den.data() + den.size(), d).ec != std::errc{}) return text();
  // The numerator must fit a signed 64-bit number.
  if (n > (negative ? std::uint64_t(1) << 63 : std::uint64_t(INT64_MAX))) return text();
  if (d == 0) return text();
  // "-0/5" reaches this branch as well and becomes the unsigned rational 0/5.
  if (!negative || n == 0) {
    // A rational's fields are 32 bits: anything wider keeps its text.
    if (n > UINT32_MAX || d > UINT32_MAX) return text();
    return Value::urational(static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(d));
  }
  // A magnitude of up to 2^31 fits after negation: "-2147483648/1" gives INT32_MIN/1.
  // "-1/2147483648" stays text because its denominator exceeds INT32_MAX.
  if (n > std::uint64_t(1) << 31 || d > INT32_MAX) return text();
  // The value is negated in 64 bits before narrowing, so negating 2^31 does not overflow.
  return Value::irational(static_cast<std::int32_t>(-static_cast<std::int64_t>(n)),
                          static_cast<std::int32_t>(d));
}

}  // namespace metaweft::metadata::xmp
