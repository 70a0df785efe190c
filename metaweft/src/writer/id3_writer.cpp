// ID3v2.4 tags for MP3 files (in front of the audio) and AIFF files (an "ID3 " chunk in FORM).
// An existing v2.3 or v2.4 tag is merged: every frame no pair replaces is carried over byte for
// byte, so pictures, lyrics and private frames survive a transfer.

#include <algorithm>
#include <string>
#include <string_view>

#include "byte_reader.hpp"
#include "encoding.hpp"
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

// Does a COMM or USLT frame's description hold no bytes at all? A UTF-16 one holding only its
// byte-order mark is a description of its own and stays.
bool empty_description(ByteSpan d) {
  if (d.size() < 5) return false;
  const bool wide = d[0] == 1 || d[0] == 2;
  return d[4] == 0 && (!wide || (d.size() >= 6 && d[5] == 0));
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

// An AIFF file: the tag goes into the first "ID3 " chunk, or a new chunk at the end of FORM.
Result<Bytes> write_aiff(ByteSpan d, const std::vector<NewFrame>& fresh) {
  const std::uint64_t form_end = 8 + std::uint64_t(*get_u32be(d, 4));
  if (form_end < 12 || form_end > d.size()) return damaged("damaged AIFF FORM size");
  std::uint64_t p = 12;
  std::optional<std::uint64_t> id3_at;
  bool missing_pad = false;
  // Every chunk moves the walk on by at least its 8-byte header.
  while (p < form_end) {
    if (p + 8 > form_end) return damaged("damaged AIFF chunk");
    const std::uint64_t size = *get_u32be(d, p + 4);
    const std::uint64_t end = p + 8 + size;
    if (end > form_end) return damaged("damaged AIFF chunk");
    if (!id3_at && has_bytes_at(d, p, "ID3 ")) id3_at = p;
    p = end + (size & 1);
    // Some writers leave out the last chunk's pad byte.
    if (p > form_end) missing_pad = true;
  }

  Bytes out(d.begin(), d.begin() + 12);
  Bytes chunk_data;
  std::uint64_t rest = form_end;
  if (id3_at) {
    const std::uint64_t size = *get_u32be(d, *id3_at + 4);
    auto merged = merge_tag(d.subspan(*id3_at + 8, size), fresh);
    if (!merged) return std::move(merged).error();
    chunk_data = std::move(*merged);
    out.insert(out.end(), d.begin() + 12, d.begin() + *id3_at);
    rest = std::min(form_end, *id3_at + 8 + size + (size & 1));
  } else {
    auto merged = merge_tag({}, fresh);
    if (!merged) return std::move(merged).error();
    chunk_data = std::move(*merged);
    out.insert(out.end(), d.begin() + 12, d.begin() + form_end);
    if (missing_pad) out.push_back(0);
  }
  const char id[] = {'I', 'D', '3', ' '};
  out.insert(out.end(), id, id + 4);
  put_u32be(out, chunk_data.size());
  out.insert(out.end(), chunk_data.begin(), chunk_data.end());
  if (chunk_data.size() & 1) out.push_back(0);
  if (id3_at) out.insert(out.end(), d.begin() + rest, d.begin() + form_end);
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
  if (d.size() >= 12 && has_bytes_at(d, 0, "FORM") && (has_bytes_at(d, 8, "AIFF") || has_bytes_at(d, 8, "AIFC")))
    return write_aiff(d, fresh);
  return merge_tag(d, fresh);
}

}  // namespace metaweft::writer::id3_writer
