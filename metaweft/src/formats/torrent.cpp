// BitTorrent metainfo: one bencoded dictionary read by its own bounded parser.

#include "formats/torrent.hpp"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"

namespace metaweft::formats::torrent {

namespace {

// Metainfo nests a few levels; deeper values are malformed. The tree is charged to the copy
// budget as it grows (small values cost more as nodes than as bytes); past it the file is
// treated as malformed too.
constexpr std::uint32_t kMaxDepth = 64;

// One parsed bencode value. Byte strings are views into the input, so the tree must not outlive
// the input buffer. A Dict keeps its keys in file order and allows duplicates.
struct Bencode {
  struct Int {
    std::int64_t v;
  };
  struct Bytes {
    ByteSpan v;  // a view into the file
  };
  using List = std::vector<Bencode>;
  using Dict = std::vector<std::pair<std::string, Bencode>>;
  std::variant<Int, Bytes, List, Dict> v;
};

// One value at `pos` into `out`; false when it is malformed.
bool parse_bencode(ByteSpan d, std::size_t& pos, std::uint32_t depth, Bencode& out) {
  // depth is 1 at the root, and anything nested past kMaxDepth fails.
  if (pos >= d.size() || depth > kMaxDepth) return false;
  const std::string_view t = as_chars(d);
  const char c = t[pos];
  if (c == 'i') {
    // An integer is the digits between 'i' and the next 'e': "i42e" gives 42, and pos moves past
    // the 'e'.
    const std::size_t e = t.find('e', pos + 1);
    if (e == std::string_view::npos) return false;
    auto v = misc::parse_i64_decimal(t.substr(pos + 1, e - pos - 1));
    if (!v) return false;
    pos = e + 1;
    out.v = Bencode::Int{*v};
    return true;
  }
  if (c >= '0' && c <= '9') {
    // A byte string is a decimal length, a colon, then the data: "4:spam" gives a view of "spam".
    // from_chars must consume every digit up to the colon, and sub_span rejects a length that runs
    // past the end.
    const std::size_t colon = t.find(':', pos);
    if (colon == std::string_view::npos) return false;
    std::uint64_t len = 0;
    const auto [end, ec] = std::from_chars(t.data() + pos, t.data() + colon, len);
    if (ec != std::errc() || end != t.data() + colon) return false;
    auto bytes = sub_span(d, colon + 1, len);
    if (!bytes) return false;
    pos = colon + 1 + bytes->size();
    out.v = Bencode::Bytes{*bytes};
    return true;
  }
  if (c == 'l') {
    Bencode::List list;
    for (++pos; pos < d.size() && t[pos] != 'e';) {
      Bencode item;
      // Each item charges one node to the budget, and a failed charge fails the whole parse.
      if (!parse_bencode(d, pos, depth + 1, item) || !read_budget::charge(sizeof(Bencode))) return false;
      list.push_back(std::move(item));
    }
    // A missing closing 'e' at the end of the input is accepted, and the list simply ends there.
    if (pos < d.size()) ++pos;
    out.v = std::move(list);
    return true;
  }
  if (c == 'd') {
    Bencode::Dict dict;
    for (++pos; pos < d.size() && t[pos] != 'e';) {
      Bencode key, value;
      if (!parse_bencode(d, pos, depth + 1, key)) return false;
      // Keys must be byte strings; an integer or container key fails the parse. Each entry charges
      // its node size plus its key length.
      const auto* bytes = std::get_if<Bencode::Bytes>(&key.v);
      if (!bytes || !parse_bencode(d, pos, depth + 1, value) ||
          !read_budget::charge(sizeof(Bencode::Dict::value_type) + bytes->v.size()))
        return false;
      dict.emplace_back(encoding::decode_utf8_or_latin1(bytes->v), std::move(value));
    }
    if (pos < d.size()) ++pos;
    out.v = std::move(dict);
    return true;
  }
  return false;
}

// Only integers and byte strings that are valid UTF-8 convert. Other byte strings and containers
// give nothing, and callers skip them.
std::optional<std::string> bencode_to_string(const Bencode& b) {
  if (auto* i = std::get_if<Bencode::Int>(&b.v)) return std::to_string(i->v);
  if (auto* s = std::get_if<Bencode::Bytes>(&b.v); s && encoding::is_valid_utf8(s->v)) return std::string(as_chars(s->v));
  return std::nullopt;
}

// Collects tags while charging them to the read budget. Once a tag charge fails, full_ is latched
// and every later add is ignored.
class Out {
 public:
  bool full() const { return full_; }
  std::vector<Tag> tags;

  void add(std::string name, std::string description, Value value) {
    if (full_) return;
    const std::string* text = value.get_if<std::string>();
    const auto* bin = value.get_if<Value::Binary>();
    // Name and text are counted twice and the description once. A binary payload is charged
    // separately, and a failed payload charge drops only that tag without latching full_.
    const std::uint64_t size = 2 * name.size() + description.size() + (text ? 2 * text->size() : 0);
    if (!read_budget::charge_tag(size)) {
      full_ = true;
      return;
    }
    if (bin && !read_budget::charge(bin->bytes.size())) return;
    std::string print = value.to_display_string();
    tags.push_back(misc::make_tag(TagGroup{"Torrent", "Torrent", "Document"}, std::move(name), std::move(description),
                                  std::move(value), std::move(print)));
  }
  void text(const std::string& name, const Bencode& b, std::string description = {}) {
    // An empty description falls back to the name.
    if (auto s = bencode_to_string(b)) add(name, description.empty() ? name : description, Value::string(std::move(*s)));
  }

 private:
  bool full_ = false;
};

std::string create_date(std::int64_t unix_seconds) {
  return local_date::format_with_offset(unix_seconds, local_date::tz_fixed_offset());
}

void read_files(const Bencode::List& files, Out& out) {
  std::size_t n = 0;
  // Entries are numbered by position, counting non-dictionary entries too, so a skipped entry
  // leaves a gap in the File numbers.
  for (const Bencode& entry : files) {
    ++n;
    const auto* dict = std::get_if<Bencode::Dict>(&entry.v);
    if (!dict) continue;
    const std::string prefix = "File" + std::to_string(n);
    for (const auto& [key, value] : *dict) {
      if (out.full()) return;
      if (key == "length") {
        if (auto* i = std::get_if<Bencode::Int>(&value.v))
          out.add(prefix + "Length", prefix + "Length", Value::string(convert_file_size(i->v)));
      } else if (key == "path") {
        const auto* parts = std::get_if<Bencode::List>(&value.v);
        if (!parts) continue;
        std::string path;
        bool first = true;
        // Path parts that are not UTF-8 text are left out, and the rest are joined with '/'. An
        // empty list still emits an empty path tag.
        for (const Bencode& p : *parts)
          if (auto s = bencode_to_string(p)) {
            path += (first ? "" : "/") + *s;
            first = false;
          }
        out.add(prefix + "Path", prefix + "Path", Value::string(std::move(path)));
      }
    }
  }
}

void read_info(const Bencode::Dict& info, Out& out) {
  const Bencode::List* files = nullptr;
  // files is only remembered in this loop and read afterwards, so File tags always follow the
  // other info tags whatever the key order.
  for (const auto& [key, value] : info) {
    if (key == "name") {
      out.text("Name", value);
    } else if (key == "pieces") {
      if (auto* b = std::get_if<Bencode::Bytes>(&value.v)) out.add("Pieces", "Pieces", Value::binary(Bytes(b->v.begin(), b->v.end())));
    } else if (key == "length") {
      // A single-file length shares the File1Length name with the first entry of a files list.
      if (auto* i = std::get_if<Bencode::Int>(&value.v)) out.add("File1Length", "File 1 Length", Value::string(convert_file_size(i->v)));
    } else if (key == "piece length") {
      if (auto* i = std::get_if<Bencode::Int>(&value.v)) out.add("PieceLength", "Piece Length", Value::string(std::to_string(i->v)));
    } else if (key == "files") {
      if (auto* l = std::get_if<Bencode::List>(&value.v)) files = l;
    }
  }
  if (files) read_files(*files, out);
}

}  // namespace

std::string convert_file_size(std::int64_t size) {
  char buf[48];
  // Uses decimal units: 1,500,000 gives "1.5 MB" and 999 gives "999 bytes". Negative sizes fall
  // through to the bytes form.
  if (size >= 1'000'000'000)
    std::snprintf(buf, sizeof buf, "%.1f GB", double(size) / 1e9);
  else if (size >= 1'000'000)
    std::snprintf(buf, sizeof buf, "%.1f MB", double(size) / 1e6);
  else if (size >= 1000)
    std::snprintf(buf, sizeof buf, "%.1f kB", double(size) / 1e3);
  else
    std::snprintf(buf, sizeof buf, "%lld bytes", static_cast<long long>(size));
  return buf;
}

Result<std::vector<Tag>> read_torrent(std::span<const std::uint8_t> data) {
  // A leading 'd' means a successful parse yields a Dict, so the std::get below holds. Bytes after
  // the root value are ignored.
  if (data.empty() || data[0] != 'd') return Error::invalid_data("not a torrent file");
  std::size_t pos = 0;
  Bencode root;
  if (!parse_bencode(data, pos, 1, root)) return Error::invalid_data("invalid bencode");
  Out out;
  for (const auto& [key, value] : std::get<Bencode::Dict>(root.v)) {
    if (out.full()) break;
    if (key == "announce") {
      out.text("Announce", value);
    } else if (key == "announce-list") {
      const auto* list = std::get_if<Bencode::List>(&value.v);
      if (!list) continue;
      // Announce URLs are numbered across all tiers together, and k advances only when a tag is
      // emitted.
      std::size_t k = 1;
      auto one = [&](const Bencode& b) {
        if (auto s = bencode_to_string(b)) {
          const std::string name = "AnnounceList" + std::to_string(k++);
          out.add(name, name, Value::string(std::move(*s)));
        }
      };
      // A tier that is a list adds each of its URLs; a tier that is a bare string counts as one
      // URL.
      for (const Bencode& tier : *list) {
        if (auto* urls = std::get_if<Bencode::List>(&tier.v))
          for (const Bencode& u : *urls) one(u);
        else
          one(tier);
      }
    } else if (key == "comment") {
      out.text("Comment", value);
    } else if (key == "created by") {
      out.text("Creator", value);
    } else if (key == "encoding") {
      out.text("Encoding", value);
    } else if (key == "url-list") {
      if (auto* list = std::get_if<Bencode::List>(&value.v)) {
        // Numbers come from position, so an item that is not text leaves a gap.
        for (std::size_t i = 0; i < list->size(); ++i) out.text("URLList" + std::to_string(i + 1), (*list)[i]);
      } else {
        out.text("URLList1", value);
      }
    } else if (key == "creation date") {
      if (auto* i = std::get_if<Bencode::Int>(&value.v)) out.add("CreateDate", "Create Date", Value::string(create_date(i->v)));
    } else if (key == "info") {
      if (auto* info = std::get_if<Bencode::Dict>(&value.v)) read_info(*info, out);
    }
  }
  // A well-formed dictionary with no recognised key is still rejected.
  if (out.tags.empty()) return Error::invalid_data("no torrent data found");
  return std::move(out.tags);
}

}  // namespace metaweft::formats::torrent
