/*
 * Reads tags from an Ogg stream by rebuilding its first packets from the pages' segment tables. It
 * then hands those packets either to the FLAC-in-Ogg path or to the Vorbis, Opus and Theora header
 * readers. After that it derives an approximate duration from the last page's granule position and
 * the SampleRate tag, except for Opus streams. All tags go through mk, which charges the read
 * budget before adding a tag. The packet readers must run before the duration step, because the
 * rate is taken from the tags they produce.
 */
#include "formats/ogg.hpp"

#include <string>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/flac.hpp"

namespace metaweft::formats::ogg {
namespace {

void mk(std::vector<Tag>& tags, const char* name, const char* description, Value raw) {
  Tag t;
  t.print_value = raw.to_display_string();
  // The charge covers the tag, three copies of the name and two of the printed value; when the
  // budget refuses it, the tag is silently dropped.
  if (!read_budget::charge_text(sizeof(Tag) + 3 * std::string_view(name).size() + 2 * t.print_value.size())) return;
  t.id = TagId::text(name);
  t.name = name;
  t.description = description;
  t.group = TagGroup{"Vorbis", "Ogg", "Audio"};
  t.raw_value = std::move(raw);
  tags.push_back(std::move(t));
}

// The first packets of the file: at least three complete ones unless the pages end first.
std::vector<Bytes> collect_packets(ByteSpan d) {
  std::vector<Bytes> packets;
  Bytes buffer;
  // Byte 26 of a page header is its segment count, so each page needs 27 header bytes before its
  // segment table.
  for (std::uint64_t page = 0; in_range(d.size(), page, 27) && packets.size() < 3;) {
    if (!has_bytes_at(d, page, "OggS")) break;
    const std::uint64_t segments = d[page + 26];
    // Data starts after the segment table: a page at 0 with 3 segments has its data at 30.
    std::uint64_t pos = page + 27 + segments;
    if (pos > d.size()) break;
    bool cut = false;
    for (std::uint64_t i = 0; i < segments; ++i) {
      const std::uint8_t length = d[page + 27 + i];
      // A segment running past the file or over the budget stops the whole collection; the packets
      // finished so far are kept and the partial buffer is lost.
      if (!in_range(d.size(), pos, length) || !read_budget::charge(length)) { cut = true; break; }
      buffer.insert(buffer.end(), d.begin() + pos, d.begin() + pos + length);
      pos += length;
      // A lacing value below 255 ends a packet. The buffer survives across pages, so lacing 255,
      // 255, 10 gives one packet of 520 bytes even when it spans pages.
      if (length < 255) packets.push_back(std::move(buffer)), buffer.clear();
    }
    if (cut) break;
    // The next page begins right after this page's data.
    page = pos;
  }
  return packets;
}

void read_flac_packets(const std::vector<Bytes>& packets, std::vector<Tag>& tags) {
  for (const Bytes& p : packets) {
    if (p.size() < 4) continue;
    // Packets other than the 0x7F mapping header are FLAC metadata blocks with a 4-byte header; a
    // type of 4 in the low 7 bits is a Vorbis comment block, and the top bit (the last-block flag)
    // is ignored.
    if (p.size() == 4 || p[0] != 0x7F) {
      if ((p[0] & 0x7F) == 4) flac::parse_vorbis_comments(ByteSpan(p).subspan(4), tags);
      continue;
    }
    // The mapping header is 0x7F, "FLAC", two version bytes and a two-byte header count, which is
    // 9 bytes before the native stream.
    if (p.size() < 9 || !has_bytes_at(p, 1, "FLAC")) continue;
    Bytes stream;
    // When the native "fLaC" signature is missing after those 9 bytes, it is prepended so
    // read_flac sees a complete stream.
    if (!(p.size() >= 13 && has_bytes_at(p, 9, "fLaC"))) stream = {'f', 'L', 'a', 'C'};
    stream.insert(stream.end(), p.begin() + 9, p.end());
    if (auto r = flac::read_flac(stream)) tags.insert(tags.end(), r->begin(), r->end());
  }
}

void read_codec_packets(const std::vector<Bytes>& packets, std::vector<Tag>& tags) {
  for (const Bytes& p : packets) {
    if (p.size() < 7) continue;
    const ByteSpan b(p);
    // Comment packets continue before the marking at the end, so only identification-header tags
    // from this point are marked as describing the file.
    const std::size_t from = tags.size();
    // The type byte 3 and "vorbis" make a 7-byte prefix before the comment data.
    if (p[0] == 3 && has_bytes_at(b, 1, "vorbis")) {
      flac::parse_vorbis_comments(b.subspan(7), tags);
      continue;
    }
    if (p.size() > 7 && has_bytes_at(b, 0, "OpusTags")) {
      flac::parse_vorbis_comments(b.subspan(8), tags);
      continue;
    }
    // The rest are the streams' identification headers: how the samples and frames are coded.
    if (p[0] == 1 && has_bytes_at(b, 1, "vorbis")) {
      // 30 bytes cover every field read here: the version at 7, the channels at 11, the rate at 12
      // and the nominal bitrate at 20.
      if (p.size() < 30) continue;
      mk(tags, "VorbisVersion", "Vorbis Version", Value::u32(*get_u32le(b, 7)));
      mk(tags, "AudioChannels", "Audio Channels", Value::u8(p[11]));
      mk(tags, "SampleRate", "Sample Rate", Value::u32(*get_u32le(b, 12)));
      // The bitrate is read signed, and zero or negative means it is not given. 128000 prints "128
      // kbps"; the integer division turns 127999 into "127 kbps".
      const auto nominal = std::int32_t(*get_u32le(b, 20));
      if (nominal >= 1)
        mk(tags, "NominalBitrate", "Nominal Bitrate", Value::string(std::to_string(nominal / 1000) + " kbps"));
    } else if (p.size() > 7 && has_bytes_at(b, 0, "OpusHead")) {
      if (p.size() < 19) continue;
      // The high and low nibbles print apart: 0x01 gives "0/1".
      mk(tags, "OpusVersion", "Opus Version", Value::string(std::to_string(p[8] >> 4) + "/" + std::to_string(p[8] & 15)));
      mk(tags, "AudioChannels", "Audio Channels", Value::u8(p[9]));
      mk(tags, "SampleRate", "Sample Rate", Value::u32(*get_u32le(b, 12)));
      // The gain is a signed value in 1/256 dB: raw 256 gives "1.00 dB", raw -512 gives "-2.00
      // dB".
      const auto gain = std::int16_t(*get_u16le(b, 16));
      mk(tags, "OutputGain", "Output Gain", Value::string(text_number::fixed(gain / 256.0, 2) + " dB"));
    } else if (p.size() > 7 && p[0] == 0x80 && has_bytes_at(b, 1, "theora")) {
      if (p.size() < 42) continue;
      mk(tags, "VideoFormat", "Video Format",
         Value::string("Theora " + std::to_string(p[7]) + "." + std::to_string(p[8]) + "." + std::to_string(p[9])));
      // Width and height are stored in 16-pixel units: 40 gives 640.
      mk(tags, "ImageWidth", "Image Width", Value::u32(std::uint32_t(*get_u16be(b, 10)) * 16));
      mk(tags, "ImageHeight", "Image Height", Value::u32(std::uint32_t(*get_u16be(b, 12)) * 16));
    }
    // This runs for every packet that reaches it, including unrecognised ones, which add nothing
    // to mark.
    misc::mark_describes_file(tags, from);
  }
}

// The last valid granule position among the pages of the last 64 KiB.
std::optional<std::uint64_t> last_granule(ByteSpan d) {
  // Only the final 64 KiB is searched, so a last page further back is not seen.
  const std::uint64_t start = d.size() > 65536 ? d.size() - 65536 : 0;
  if (start + 27 > d.size()) return std::nullopt;
  std::optional<std::uint64_t> found;
  // The scan is byte by byte for "OggS", and each later page overwrites the find, so the last page
  // wins. Its granule is at offset 6; 0 and all-ones are skipped.
  for (std::uint64_t p = start; p + 4 <= d.size();) {
    if (!has_bytes_at(d, p, "OggS")) { ++p; continue; }
    if (auto g = get_u64(d, p + 6, Endian::Little); g && *g != 0 && *g != UINT64_MAX) found = *g;
    // Stops once no further 27-byte page header could fit after this magic.
    if (p + 31 > d.size()) break;
    p += 4;
  }
  return found;
}

}  // namespace

Result<std::vector<Tag>> read_ogg(std::span<const std::uint8_t> d) {
  if (d.size() < 27 || !has_bytes_at(d, 0, "OggS")) return Error::invalid_data("not an OGG file");
  const std::vector<Bytes> packets = collect_packets(d);
  std::vector<Tag> tags;
  // Only a first packet of 0x7F followed by "FLAC" selects the FLAC mapping; every other stream
  // goes to the codec readers.
  if (!packets.empty() && packets[0].size() >= 5 && packets[0][0] == 0x7F && has_bytes_at(packets[0], 1, "FLAC"))
    read_flac_packets(packets, tags);
  else
    read_codec_packets(packets, tags);

  // Opus streams skip the duration step entirely.
  for (const Tag& t : tags)
    if (t.name == "OpusVersion") return tags;
  std::uint32_t rate = 0;
  for (const Tag& t : tags) {
    if (t.name != "SampleRate") continue;
    // The first SampleRate tag decides; if its raw value is none of these widths, the break still
    // leaves the rate at 0.
    if (auto v = t.raw_value.get_if<std::uint32_t>()) rate = *v;
    else if (auto v16 = t.raw_value.get_if<std::uint16_t>()) rate = *v16;
    else if (auto v8 = t.raw_value.get_if<std::uint8_t>()) rate = *v8;
    break;
  }
  // Without a rate there is no duration, which also avoids dividing by zero.
  if (rate == 0) return tags;
  const std::size_t from = tags.size();
  // Granule 441000 at rate 44100 prints "10.00 s (approx)".
  if (auto g = last_granule(d))
    mk(tags, "Duration", "Duration", Value::string(text_number::fixed(double(*g) / rate, 2) + " s (approx)"));
  // Only the Duration tag, when one was added, is marked.
  misc::mark_describes_file(tags, from);
  return tags;
}

}  // namespace metaweft::formats::ogg
