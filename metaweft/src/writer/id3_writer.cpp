// ID3v2.4 tags for MP3 files (in front of the audio) and AIFF files (an "ID3 " chunk in FORM).
// An existing v2.3 or v2.4 tag is merged: every frame no pair replaces is carried over byte for
// byte, so pictures, lyrics and private frames survive a transfer.

#include <algorithm>
#include <string>
#include <string_view>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "formats/id3.hpp"
#include "writer/container_writers.hpp"

namespace metaweft::writer::id3_writer {
namespace {

constexpr std::uint64_t kMaxSynchsafe = (std::uint64_t(1) << 28) - 1;

std::optional<std::string_view> frame_id_of(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
      {"title", "TIT2"},   {"artist", "TPE1"},    {"albumartist", "TPE2"}, {"album", "TALB"},
      {"year", "TDRC"},    {"date", "TDRC"},      {"track", "TRCK"},       {"genre", "TCON"},
      {"comment", "COMM"}, {"composer", "TCOM"},  {"encoder", "TENC"},     {"encodedby", "TENC"},
      {"bpm", "TBPM"},     {"publisher", "TPUB"}, {"copyright", "TCOP"},   {"lyrics", "USLT"}};
  const std::string lower = encoding::to_lower(name);
  for (const auto& [n, id] : kTable)
    if (lower == n) return id;
  return std::nullopt;
}

void put_synchsafe(Bytes& out, std::uint64_t v) {
  for (int shift = 21; shift >= 0; shift -= 7) out.push_back(std::uint8_t((v >> shift) & 0x7F));
}
void put_u32be(Bytes& out, std::uint64_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void put_frame(Bytes& out, std::string_view id, std::uint8_t status, std::uint8_t format, ByteSpan data) {
  out.insert(out.end(), id.begin(), id.end());
  put_synchsafe(out, data.size());
  out.push_back(status);
  out.push_back(format);
  out.insert(out.end(), data.begin(), data.end());
}

struct NewFrame {
  std::string_view id;
  Bytes data;
};

Error damaged(std::string text) { return Error::invalid_data(std::move(text)); }

std::optional<std::uint64_t> synchsafe(ByteSpan d, std::uint64_t at) {
  std::uint64_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint8_t b = d[at + i];
    if (b & 0x80) return std::nullopt;
    v = (v << 7) | b;
  }
  return v;
}

// Does a COMM or USLT frame's description hold no text? Its language, its encoding and a
// UTF-16 byte order mark do not matter: every such frame is the comment readers show.
bool empty_description(ByteSpan d) {
  if (d.size() <= 4) return d.size() >= 1;
  if (d[0] != 1 && d[0] != 2) return d[4] == 0;
  std::uint64_t p = 4;
  if (p + 2 <= d.size() && ((d[p] == 0xFF && d[p + 1] == 0xFE) || (d[p] == 0xFE && d[p + 1] == 0xFF))) p += 2;
  return p + 2 > d.size() || (d[p] == 0 && d[p + 1] == 0);
}

bool valid_frame_id(ByteSpan id) {
  return std::all_of(id.begin(), id.end(), [](std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The old tag's frames that stay, re-encoded as v2.4 frames, and where the old tag ends.
struct OldTag {
  Bytes frames;
  std::uint64_t end = 0;
};

Result<OldTag> carry_old_tag(ByteSpan d, const std::vector<NewFrame>& fresh) {
  OldTag old;
  if (d.size() < 10 || !has_bytes_at(d, 0, "ID3")) return old;
  const std::uint8_t major = d[3];
  const std::uint8_t flags = d[5];
  if (major != 3 && major != 4) return damaged("cannot rewrite an ID3v2." + std::to_string(major) + " tag");
  if (flags & 0x80) return damaged("cannot rewrite an unsynchronised ID3 tag");
  const auto size = synchsafe(d, 6);
  if (!size) return damaged("damaged ID3 tag size");
  const std::uint64_t tag_end = 10 + *size;
  old.end = tag_end + (major == 4 && (flags & 0x10) ? 10 : 0);
  if (old.end > d.size()) return damaged("ID3 tag runs past the end of the file");

  std::uint64_t p = 10;
  if (flags & 0x40) {
    if (tag_end < 14) return damaged("damaged ID3 extended header");
    const auto ext = major == 4 ? synchsafe(d, 10) : std::optional<std::uint64_t>(*get_u32be(d, 10));
    if (!ext) return damaged("damaged ID3 extended header");
    p = (major == 3 ? 14 : 10) + *ext;
    if (p > tag_end) return damaged("damaged ID3 extended header");
  }

  const auto replaced = [&](std::string_view id, ByteSpan data) {
    for (const NewFrame& f : fresh) {
      if (f.id == "TDRC" && (id == "TYER" || id == "TDAT" || id == "TIME" || id == "TRDA")) return true;
      if (f.id != id) continue;
      if (id != "COMM" && id != "USLT") return true;
      return empty_description(data);
    }
    return false;
  };

  // Every frame is at least its 10-byte header long, so the walk always advances.
  while (p < tag_end) {
    if (d[p] == 0 || p + 10 > tag_end) {
      if (std::any_of(d.begin() + p, d.begin() + tag_end, [](std::uint8_t b) { return b != 0; }))
        return damaged("damaged ID3 frame");
      break;
    }
    const ByteSpan id = d.subspan(p, 4);
    const auto fsize = major == 4 ? synchsafe(d, p + 4) : std::optional<std::uint64_t>(*get_u32be(d, p + 4));
    if (!valid_frame_id(id) || !fsize || p + 10 + *fsize > tag_end) return damaged("damaged ID3 frame");
    std::uint8_t status = d[p + 8];
    std::uint8_t format = d[p + 9];
    std::uint64_t prefix = 0;  // group byte and data-length field before the frame's own data
    if (major == 3) {
      if (format & 0xC0) return damaged("cannot rewrite a compressed or encrypted ID3 frame");
      status = std::uint8_t((status & 0xE0) >> 1);
      format = std::uint8_t((format & 0x20) << 1);
      prefix = format ? 1 : 0;
    } else {
      if (format & 0x0E) return damaged("cannot rewrite a compressed, encrypted or unsynchronised ID3 frame");
      prefix = (format & 0x40 ? 1 : 0) + (format & 0x01 ? 4 : 0);
    }
    const ByteSpan data = d.subspan(p + 10, *fsize);
    const ByteSpan content = data.subspan(std::min<std::uint64_t>(prefix, data.size()));
    if (!replaced(as_chars(id), content)) put_frame(old.frames, as_chars(id), status, format, data);
    p += 10 + *fsize;
  }
  return old;
}

// `d` with its leading ID3 tag replaced by the merged one.
Result<Bytes> merge_tag(ByteSpan d, const std::vector<NewFrame>& fresh) {
  auto old = carry_old_tag(d, fresh);
  if (!old) return std::move(old).error();
  Bytes frames = std::move(old->frames);
  for (const NewFrame& f : fresh) {
    if (f.data.size() > kMaxSynchsafe) return damaged("ID3 frames too large");
    put_frame(frames, f.id, 0, 0, f.data);
  }
  if (frames.size() > kMaxSynchsafe) return damaged("ID3 frames too large");
  Bytes out = {'I', 'D', '3', 4, 0, 0};
  put_synchsafe(out, frames.size());
  out.insert(out.end(), frames.begin(), frames.end());
  out.insert(out.end(), d.begin() + old->end, d.end());
  return out;
}

// The text of every written frame that has a copy elsewhere in the file; repeated names are
// joined, as a place for one text holds them.
struct Written {
  std::string_view id;
  std::string text;
};
std::vector<Written> written_texts(const Pairs& pairs) {
  std::vector<Written> out;
  for (const auto& [name, value] : pairs) {
    auto id = frame_id_of(name);
    if (!id) continue;
    auto it = std::find_if(out.begin(), out.end(), [&](const Written& w) { return w.id == *id; });
    if (it == out.end()) out.push_back({*id, value});
    else it->text += ", " + value;
  }
  return out;
}

// `text` as Latin-1, a character outside it as '?', cut to `len` bytes and padded with zeros.
void put_latin1(std::uint8_t* field, std::size_t len, std::string_view text) {
  std::size_t n = 0, pos = 0;
  while (pos < text.size() && n < len) {
    const char32_t cp = encoding::next_code_point(text, pos);
    field[n++] = cp <= 0xFF ? std::uint8_t(cp) : std::uint8_t('?');
  }
  std::fill(field + n, field + len, std::uint8_t(0));
}

// The ID3v1 trailer after `audio_start` gets the written values in its fixed fields, so it never
// contradicts the ID3v2 tag; a genre the fixed list lacks leaves the genre unset.
void update_id3v1(Bytes& out, std::uint64_t audio_start, const std::vector<Written>& written) {
  if (out.size() < audio_start + 128 || !has_bytes_at(out, out.size() - 128, "TAG")) return;
  std::uint8_t* v1 = out.data() + out.size() - 128;
  auto value = [&](std::string_view id) -> const std::string* {
    for (const Written& w : written)
      if (w.id == id) return &w.text;
    return nullptr;
  };
  if (auto t = value("TIT2")) put_latin1(v1 + 3, 30, *t);
  if (auto t = value("TPE1")) put_latin1(v1 + 33, 30, *t);
  if (auto t = value("TALB")) put_latin1(v1 + 63, 30, *t);
  if (auto t = value("TDRC")) put_latin1(v1 + 93, 4, *t);
  if (auto t = value("TRCK")) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < t->size() && (*t)[i] >= '0' && (*t)[i] <= '9' && n <= 255; ++i)
      n = n * 10 + std::uint32_t((*t)[i] - '0');
    v1[126] = n <= 255 ? std::uint8_t(n) : 0;
    if (v1[126]) v1[125] = 0;
  }
  if (auto t = value("COMM")) put_latin1(v1 + 97, v1[125] == 0 && v1[126] != 0 ? 28 : 30, *t);
  if (auto t = value("TCON")) {
    const std::string name = encoding::ascii_lower(formats::id3::resolve_genre(*t));
    v1[127] = 255;
    for (std::uint32_t i = 0; i < 255; ++i)
      if (const char* g = formats::id3::genre_name(i); g && encoding::ascii_lower(g) == name) {
        v1[127] = std::uint8_t(i);
        break;
      }
  }
}

// The AIFF text chunk that holds the same value as a frame; readers show both.
std::optional<std::string_view> aiff_text_chunk_of(std::string_view frame) {
  if (frame == "TIT2") return "NAME";
  if (frame == "TPE1") return "AUTH";
  if (frame == "TCOP") return "(c) ";
  if (frame == "COMM") return "ANNO";
  return std::nullopt;
}

// An AIFF file: the tag goes into the first "ID3 " chunk, or a new chunk at the end of FORM.
// The first text chunk of a written value takes the new text, later ones of its kind go.
Result<Bytes> write_aiff(ByteSpan d, const std::vector<NewFrame>& fresh, const std::vector<Written>& written) {
  const std::uint64_t form_end = 8 + std::uint64_t(*get_u32be(d, 4));
  if (form_end < 12 || form_end > d.size()) return damaged("damaged AIFF FORM size");
  struct Chunk {
    std::uint64_t start, size;
  };
  std::vector<Chunk> chunks;
  std::optional<std::size_t> id3_index;
  // Every chunk moves the walk on by at least its 8-byte header.
  for (std::uint64_t p = 12; p < form_end;) {
    if (p + 8 > form_end) return damaged("damaged AIFF chunk");
    const std::uint64_t size = *get_u32be(d, p + 4);
    if (p + 8 + size > form_end) return damaged("damaged AIFF chunk");
    if (!id3_index && has_bytes_at(d, p, "ID3 ")) id3_index = chunks.size();
    chunks.push_back({p, size});
    // Some writers leave out the last chunk's pad byte.
    p += 8 + size + (size & 1);
  }

  Bytes out(d.begin(), d.begin() + 12);
  auto put_chunk = [&](ByteSpan id, ByteSpan data) {
    out.insert(out.end(), id.begin(), id.end());
    put_u32be(out, data.size());
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1) out.push_back(0);
  };
  const auto id3_id = as_bytes(std::string_view("ID3 "));
  std::vector<std::string_view> texts_done;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const Chunk& c = chunks[i];
    const ByteSpan id = d.subspan(c.start, 4), data = d.subspan(c.start + 8, c.size);
    if (id3_index == i) {
      auto merged = merge_tag(data, fresh);
      if (!merged) return std::move(merged).error();
      put_chunk(id, *merged);
      continue;
    }
    const Written* w = nullptr;
    for (const Written& x : written)
      if (auto text_id = aiff_text_chunk_of(x.id); text_id && as_chars(id) == *text_id) w = &x;
    if (!w) {
      put_chunk(id, data);
      continue;
    }
    if (std::find(texts_done.begin(), texts_done.end(), w->id) != texts_done.end()) continue;
    texts_done.push_back(w->id);
    put_chunk(id, as_bytes(w->text));
  }
  if (!id3_index) {
    auto merged = merge_tag({}, fresh);
    if (!merged) return std::move(merged).error();
    put_chunk(id3_id, *merged);
  }
  const std::uint64_t new_form = out.size() - 8;
  if (new_form > 0xFFFFFFFFu) return damaged("AIFF file too large");
  for (int i = 0; i < 4; ++i) out[4 + i] = std::uint8_t(new_form >> (24 - 8 * i));
  out.insert(out.end(), d.begin() + form_end, d.end());
  return out;
}

}  // namespace

Result<Bytes> write_id3(ByteView d, const Pairs& pairs) {
  std::vector<NewFrame> fresh;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto& [name, value] = pairs[i];
    auto id = frame_id_of(name);
    if (!id) continue;
    // Adjacent pairs of one name are a list's items: a v2.4 text frame holds them separated by
    // NUL, a comment or lyrics frame one text.
    if (i > 0 && !fresh.empty() && fresh.back().id == *id && encoding::to_lower(pairs[i - 1].first) == encoding::to_lower(name)) {
      if ((*id)[0] == 'T') fresh.back().data.push_back(0);
      else fresh.back().data.insert(fresh.back().data.end(), {',', ' '});
      fresh.back().data.insert(fresh.back().data.end(), value.begin(), value.end());
      continue;
    }
    NewFrame f{*id, {3}};
    // Language "XXX" and an empty description: the form every reader takes as the comment.
    if (*id == "COMM" || *id == "USLT") f.data.insert(f.data.end(), {'X', 'X', 'X', 0});
    f.data.insert(f.data.end(), value.begin(), value.end());
    fresh.push_back(std::move(f));
  }
  if (fresh.empty()) return Bytes(d.begin(), d.end());
  const std::vector<Written> written = written_texts(pairs);
  if (d.size() >= 12 && has_bytes_at(d, 0, "FORM") && (has_bytes_at(d, 8, "AIFF") || has_bytes_at(d, 8, "AIFC")))
    return write_aiff(d, fresh, written);
  auto out = merge_tag(d, fresh);
  if (!out) return out;
  update_id3v1(*out, 10 + (std::uint64_t((*out)[6]) << 21 | std::uint64_t((*out)[7]) << 14 |
                           std::uint64_t((*out)[8]) << 7 | (*out)[9]), written);
  return out;
}

}  // namespace metaweft::writer::id3_writer
