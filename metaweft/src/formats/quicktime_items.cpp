// Item lists ('ilst') of MP4, M4A and MOV files.
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "formats/quicktime_atoms.hpp"

namespace metaweft::formats::quicktime {

namespace {

struct ItemKey {
  const char* key;  // four bytes; "\xA9" starts the QuickTime user-data keys
  const char* name;
  const char* description;
};
constexpr ItemKey kItemKeys[] = {
    {"\xA9nam", "Title", "Title"},
    {"\xA9" "ART", "Artist", "Artist"},
    {"\xA9" "alb", "Album", "Album"},
    {"\xA9" "day", "ContentCreateDate", "Content Create Date"},
    {"\xA9" "cmt", "Comment", "Comment"},
    {"\xA9gen", "Genre", "Genre"},
    {"\xA9too", "Encoder", "Encoder"},
    {"\xA9wrt", "Composer", "Composer"},
    {"\xA9grp", "Grouping", "Grouping"},
    {"\xA9lyr", "Lyrics", "Lyrics"},
    {"\xA9" "des", "Description", "Description"},
    {"desc", "Description", "Description"},
    {"ldes", "LongDescription", "Long Description"},
    {"aART", "AlbumArtist", "Album Artist"},
    {"trkn", "TrackNumber", "Track Number"},
    {"disk", "DiskNumber", "Disk Number"},
    {"tmpo", "BeatsPerMinute", "Beats Per Minute"},
    {"cpil", "Compilation", "Compilation"},
    {"pgap", "PlayGap", "Play Gap"},
    {"covr", "CoverArt", "Cover Art"},
    {"cprt", "Copyright", "Copyright"},
    {"rtng", "Rating", "Rating"},
    {"stik", "MediaType", "Media Type"},
    {"purd", "PurchaseDate", "Purchase Date"},
    {"tvsh", "TVShow", "TV Show"},
    {"tvsn", "TVSeason", "TV Season"},
    {"tven", "TVEpisodeID", "TV Episode ID"},
    {"tves", "TVEpisode", "TV Episode"},
};

std::string text_of(Data b) {
  std::string s = encoding::decode_utf8_or_latin1(b);
  return s;
}

std::string strip_nuls(std::string s) {
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::string decode_value(std::uint8_t type, Data v) {
  const std::size_t n = v.size();
  switch (type) {
    case 0: {
      if (n < 4) return "(Binary " + std::to_string(n) + " bytes)";
      const unsigned a = *get_u16be(v, 2);
      if (n < 6) return std::to_string(a);
      const unsigned b = *get_u16be(v, 4);
      return b == 0 ? std::to_string(a) : std::to_string(a) + " of " + std::to_string(b);
    }
    case 1: return text_of(v);
    case 2: return encoding::decode_utf16be(v);
    case 13:
    case 14: return binary_print(n);
    case 21:
      switch (n) {
        case 1: return std::to_string(std::int8_t(v[0]));
        case 2: return std::to_string(std::int16_t(*get_u16be(v, 0)));
        case 4: return std::to_string(std::int32_t(*get_u32be(v, 0)));
        case 8: return std::to_string(std::int64_t(*get_u64(v, 0, Endian::Big)));
        default: return "(Signed " + std::to_string(n) + " bytes)";
      }
    case 22:
      switch (n) {
        case 1: return std::to_string(unsigned(v[0]));
        case 2: return std::to_string(*get_u16be(v, 0));
        case 4: return std::to_string(*get_u32be(v, 0));
        default: return "(Unsigned " + std::to_string(n) + " bytes)";
      }
    default: return text_of(v);
  }
}

void parse_freeform(Data d, std::uint64_t p, std::uint64_t e, std::vector<Tag>& tags) {
  std::string mean, name, data;
  std::uint64_t c = p + 8;
  while (c + 8 <= e) {
    const std::uint64_t cs = *get_u32be(d, c);
    if (cs < 8 || cs > e - c) break;
    const std::uint32_t type = *get_u32be(d, c + 4);
    if (type == fourcc("mean") && cs >= 13) {
      mean = strip_nuls(text_of(d.subspan(c + 12, cs - 12)));
    } else if (type == fourcc("name") && cs >= 13) {
      name = strip_nuls(text_of(d.subspan(c + 12, cs - 12)));
    } else if (type == fourcc("data") && cs >= 17) {
      data = strip_nuls(text_of(d.subspan(c + 16, cs - 16)));
    }
    c += cs;
  }
  if (name.empty()) return;
  if (!mean.empty() && mean != "com.apple.iTunes") return;
  std::string tag_name, desc, text;
  if (name == "iTunNORM") {
    tag_name = "VolumeNormalization", desc = "Volume Normalization", text = itun_norm_print_conv(data);
  } else if (name == "iTunSMPB") {
    tag_name = "iTunSMPB", desc = "iTunSMPB", text = itun_norm_print_conv(data);
  } else if (name == "iTunEXTC") {
    tag_name = "ContentRating", desc = "Content Rating", text = data;
  } else {
    return;
  }
  if (text.empty()) return;
  push(tags, mk(std::move(tag_name), std::move(desc), Value::string(std::move(text))));
}

void parse_item(Data d, std::uint64_t p, std::uint64_t e, std::vector<Tag>& tags) {
  const std::uint32_t key = *get_u32be(d, p + 4);
  if (key == fourcc("----")) {
    if (e - p >= 16) parse_freeform(d, p, e, tags);
    return;
  }
  const ItemKey* found = nullptr;
  for (const auto& k : kItemKeys) {
    if (fourcc_of(k.key) == key) found = &k;
  }
  std::uint64_t c = p + 8;
  while (c + 16 <= e) {
    const std::uint64_t cs = *get_u32be(d, c);
    if (cs < 16 || cs > e - c) return;
    if (*get_u32be(d, c + 4) == fourcc("data")) {
      if (!found) return;
      std::string text = decode_value(d[c + 11], d.subspan(c + 16, cs - 16));
      if (key == fourcc("pgap")) {
        if (text == "1") text = "No Gap";
        else if (text == "0") text = "Insert Gap";
      }
      Tag t = mk(found->name, found->description, Value::string(std::move(text)));
      t.describes_file = key == fourcc("\xA9too");  // the muxer that wrote this file
      push(tags, std::move(t));
      return;
    }
    c += cs;
  }
}

}  // namespace

std::string itun_norm_print_conv(std::string_view text) {
  std::string out;
  std::string word;
  auto flush = [&] {
    if (word.empty()) return;
    std::size_t z = 0;
    while (z < word.size() && word[z] == '0') ++z;
    if (!out.empty()) out += ' ';
    out += z == word.size() ? "0" : word.substr(z);
    word.clear();
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t at = pos;
    const char32_t cp = encoding::next_code_point(text, pos);
    if (pos == at) break;
    if (encoding::is_unicode_whitespace(cp)) {
      flush();
    } else {
      word.append(text.substr(at, pos - at));
    }
  }
  flush();
  return out;
}

void parse_ilst(Data d, std::uint64_t start, std::uint64_t end, std::vector<Tag>& tags) {
  std::uint64_t p = start;
  while (p + 8 <= end) {
    const std::uint64_t size = *get_u32be(d, p);
    if (size < 8 || size > end - p) return;
    parse_item(d, p, p + size, tags);
    p += size;
  }
}

}  // namespace metaweft::formats::quicktime
