/*
 * Reads Matroska/EBML metadata into Matroska tags. read_matroska checks the EBML magic and turns
 * the EBML header's children into document tags. It then reads the Segment that must follow
 * directly, walking its top-level children until the first Cluster: Info goes to read_info, Tracks
 * to read_track (with read_video and read_audio for its sub-elements), Chapters are counted and
 * Tags go to read_tags. Every walk runs through for_children over read_element_header, and every
 * tag goes through add, which charges the read budget first. Header, track and most info tags, and
 * track-level or muxer tag texts, are also passed to misc::mark_describes_file.
 */
#include "formats/matroska.hpp"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/media_text.hpp"

namespace metaweft::formats::matroska {
namespace {

// IDs keep their marker bits, as read_element_header returns them; a Cluster ends the segment
// walk, so nothing after the first Cluster is read.
constexpr std::uint32_t kEbml = 0x1A45DFA3, kSegment = 0x18538067, kCluster = 0x1F43B675;

// A child element inside its parent: its ID, where its content starts and how long it is.
struct Child {
  std::uint32_t id;
  std::uint64_t start;
  std::uint64_t size;
  ByteSpan content;
};

// Calls fn(child) for each child of [start, end) that lies inside `limit`; stops at the first
// header that does not read or child that runs past. Each step moves at least two bytes.
template <class Fn>
void for_children(ByteSpan d, std::uint64_t start, std::uint64_t end, std::uint64_t limit, Fn&& fn) {
  // `end` bounds where headers may start and `limit` where contents may end; limit may exceed end,
  // as in the EBML header walk, whose limit is the data size. A callback returning false stops the
  // walk.
  for (std::uint64_t pos = start; pos < end;) {
    auto h = read_element_header(d, pos);
    if (!h) return;
    const std::uint64_t content = pos + h->header_length;
    if (!in_range(limit, content, h->size)) return;
    if (!fn(Child{h->id, content, h->size, d.subspan(content, h->size)})) return;
    pos = content + h->size;
  }
}
template <class Fn>
void for_children(ByteSpan d, const Child& parent, Fn&& fn) {
  const std::uint64_t end = parent.start + parent.size;
  // Children must end inside the parent's content; these callbacks cannot stop the walk early.
  for_children(d, parent.start, end, end, [&](const Child& c) { fn(c); return true; });
}

// The low 64 bits of a big-endian unsigned content.
std::uint64_t read_uint(ByteSpan b) {
  // Empty content gives 0; past 8 bytes the leading ones are shifted out. 01 00 gives 256.
  std::uint64_t v = 0;
  for (std::uint8_t x : b) v = (v << 8) | x;
  return v;
}

std::int64_t read_int(ByteSpan b) {
  if (b.empty()) return 0;
  std::uint64_t v = read_uint(b);
  // Sign-extends contents shorter than 8 bytes: FF FE gives 0xFFFE, then every bit above 16 is
  // set, giving -2.
  if (b.size() < 8 && (b[0] & 0x80)) v |= ~std::uint64_t(0) << (8 * b.size());
  return static_cast<std::int64_t>(v);
}

double read_float(ByteSpan b) {
  // Only 4- and 8-byte floats are read; any other size, empty included, gives 0.0.
  if (b.size() == 4) {
    const std::uint32_t u = std::uint32_t(read_uint(b));
    return double(std::bit_cast<float>(u));
  }
  if (b.size() == 8) return std::bit_cast<double>(read_uint(b));
  return 0.0;
}

std::string read_string(ByteSpan b) {
  std::string s = encoding::decode_utf8_or_latin1(b);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// Every tag and the text it copies are charged; past the budget tags are dropped.
void add(std::vector<Tag>& tags, const std::string& name, const std::string& description, Value raw) {
  Tag t;
  // The display text is built first because its length is part of the charge; a refused charge
  // drops the tag without an error.
  t.print_value = raw.to_display_string();
  if (!read_budget::charge_text(sizeof(Tag) + 2 * name.size() + description.size() + 2 * t.print_value.size()))
    return;
  t.id = TagId::text(name);
  t.name = name;
  t.description = description;
  t.group = TagGroup{"Matroska", "Matroska", "Video"};
  t.raw_value = std::move(raw);
  tags.push_back(std::move(t));
}
void add_text(std::vector<Tag>& tags, const std::string& name, const std::string& description, std::string s) {
  add(tags, name, description, Value::string(std::move(s)));
}
void add_u32(std::vector<Tag>& tags, const char* name, const char* description, ByteSpan b) {
  // Keeps only the low 32 bits of the integer.
  add(tags, name, description, Value::u32(std::uint32_t(read_uint(b))));
}

void read_info(ByteSpan d, const Child& info, std::vector<Tag>& tags) {
  // The default scale is 1,000,000 ns, and Duration uses the scale seen so far, so a Duration
  // stored before TimecodeScale is scaled by the default. Duration 5000.0 at the default gives
  // 5000 * 1e6 / 1e9 = 5 s, printed "0:05.00".
  std::uint64_t scale = 1000000;
  for_children(d, info, [&](const Child& c) {
    // The title and the date say what the file holds; the rest how it was muxed.
    const std::size_t from = tags.size();
    // Tags this child adds, from `from` on, are marked unless the child is Title or
    // DateTimeOriginal.
    const bool stored = c.id != 0x7BA9 && c.id != 0x4461;
    switch (c.id) {
      case 0x2AD7B1:
        scale = read_uint(c.content);
        add_text(tags, "TimecodeScale", "Timecode Scale", std::to_string(scale) + " ns");
        break;
      case 0x4489:
        add_text(tags, "Duration", "Duration",
                 media_text::minutes_duration(read_float(c.content) * double(scale) / 1e9));
        break;
      case 0x4461:
        // The date is signed nanoseconds from 2001; dividing by 1e9 (toward zero) and adding
        // 978307200 gives Unix seconds as plain digits, so 0 gives "978307200".
        add_text(tags, "DateTimeOriginal", "Date/Time Original",
                 std::to_string(read_int(c.content) / 1000000000 + 978307200));
        break;
      case 0x7BA9: add_text(tags, "Title", "Title", read_string(c.content)); break;
      case 0x4D80: add_text(tags, "MuxingApp", "Muxing Application", read_string(c.content)); break;
      case 0x5741: add_text(tags, "WritingApp", "Writing Application", read_string(c.content)); break;
      default: break;
    }
    if (stored) misc::mark_describes_file(tags, from);
  });
}

const char* track_type_text(std::uint64_t t) {
  switch (t) {
    case 1: return "Video";
    case 2: return "Audio";
    case 3: return "Complex";
    case 0x10: return "Logo";
    case 0x11: return "Subtitle";
    case 0x12: return "Buttons";
    case 0x20: return "Control";
    default: return "Unknown";
  }
}

void read_video(ByteSpan d, const Child& video, std::vector<Tag>& tags) {
  for_children(d, video, [&](const Child& c) {
    switch (c.id) {
      // Scan type codes 0 to 2 have names; any other prints Unknown.
      case 0x9A: {
        const std::uint64_t v = read_uint(c.content);
        add_text(tags, "VideoScanType", "Video Scan Type",
                 v == 0 ? "Undetermined" : v == 1 ? "Interlaced" : v == 2 ? "Progressive" : "Unknown");
        break;
      }
      case 0xB0: add_u32(tags, "ImageWidth", "Image Width", c.content); break;
      case 0xBA: add_u32(tags, "ImageHeight", "Image Height", c.content); break;
      case 0x54B0: add_u32(tags, "DisplayWidth", "Display Width", c.content); break;
      case 0x54BA: add_u32(tags, "DisplayHeight", "Display Height", c.content); break;
      default: break;
    }
  });
}

void read_audio(ByteSpan d, const Child& audio, std::vector<Tag>& tags) {
  for_children(d, audio, [&](const Child& c) {
    switch (c.id) {
      case 0xB5: {
        // The sample-rate float is truncated, becomes 0 for NaN or negatives and is clamped to 32
        // bits: 44100.0 gives 44100.
        const std::uint64_t rate = media_text::saturate_u64(std::trunc(read_float(c.content)));
        add(tags, "AudioSampleRate", "Audio Sample Rate",
            Value::u32(std::uint32_t(std::min<std::uint64_t>(rate, UINT32_MAX))));
        break;
      }
      case 0x9F: add_u32(tags, "AudioChannels", "Audio Channels", c.content); break;
      case 0x6264: add_u32(tags, "AudioBitsPerSample", "Audio Bits Per Sample", c.content); break;
      default: break;
    }
  });
}

void read_track(ByteSpan d, const Child& entry, std::vector<Tag>& tags) {
  // A first pass finds the track type so that the codec ID and frame rate below do not depend on
  // child order; with several TrackType children the last wins.
  std::uint64_t type = 0;
  for_children(d, entry, [&](const Child& c) {
    if (c.id == 0x83) type = read_uint(c.content);
  });
  const auto yes_no = [&](const char* name, const char* description, ByteSpan b) {
    add_text(tags, name, description, read_uint(b) ? "Yes" : "No");
  };
  for_children(d, entry, [&](const Child& c) {
    switch (c.id) {
      case 0x83: add_text(tags, "TrackType", "Track Type", track_type_text(read_uint(c.content))); break;
      case 0xD7: add_u32(tags, "TrackNumber", "Track Number", c.content); break;
      case 0x73C5: {
        char buf[24];
        // At least 8 hex digits, zero-padded; 24 bytes hold all 16 digits of a 64-bit UID.
        std::snprintf(buf, sizeof buf, "%08llx", static_cast<unsigned long long>(read_uint(c.content)));
        add_text(tags, "TrackUID", "Track UID", buf);
        break;
      }
      case 0xB9: yes_no("TrackUsed", "Track Used", c.content); break;
      case 0x88: yes_no("TrackDefault", "Track Default", c.content); break;
      case 0x55AA: yes_no("TrackForced", "Track Forced", c.content); break;
      case 0xAA: yes_no("CodecDecodeAll", "Codec Decode All", c.content); break;
      case 0x23314F:
        add_text(tags, "TrackTimecodeScale", "Track Timecode Scale",
                 value::format_float_positional(read_float(c.content)));
        break;
      case 0x23E383: {
        // Nanoseconds per frame, truncated to milliseconds: 41708333 prints "41 ms", and for a
        // video track 1e9 / 41708333 = 23.976... is printed with no decimals; 0 adds no frame
        // rate.
        const std::uint64_t ns = read_uint(c.content);
        add_text(tags, "DefaultDuration", "Default Duration", std::to_string(ns / 1000000) + " ms");
        if (ns != 0 && type == 1)
          add_text(tags, "VideoFrameRate", "Video Frame Rate", text_number::fixed(1e9 / double(ns), 0));
        break;
      }
      case 0x86: {
        // The codec ID tag is named after the type from the first pass: VideoCodecID, AudioCodecID
        // or CodecID.
        const char* name = type == 1 ? "VideoCodecID" : type == 2 ? "AudioCodecID" : "CodecID";
        add_text(tags, name, name, read_string(c.content));
        break;
      }
      case 0x258688: add_text(tags, "CodecName", "Codec Name", read_string(c.content)); break;
      case 0x536E: add_text(tags, "TrackName", "Track Name", read_string(c.content)); break;
      case 0x22B59C: add_text(tags, "TrackLanguage", "Track Language", read_string(c.content)); break;
      case 0xE0: read_video(d, c, tags); break;
      case 0xE1: read_audio(d, c, tags); break;
      default: break;
    }
  });
}

// What muxers write about the streams they stored, whatever the tag's target.
bool muxer_statistic(std::string_view name) {
  return name == "ENCODER" || name == "DURATION" || name == "BPS" || name == "NUMBER_OF_FRAMES" ||
         name == "NUMBER_OF_BYTES" || name.starts_with("_STATISTICS_");
}

void read_tags(ByteSpan d, const Child& tags_element, std::vector<Tag>& tags) {
  for_children(d, tags_element, [&](const Child& tag) {
    // Only Tag elements (0x7373) are read; a Targets child (0x63C0) holding a TagTrackUID (0x63C5)
    // makes every SimpleTag of this Tag track-level.
    if (tag.id != 0x7373) return;
    // Tags aimed at one track (ffmpeg's handler, vendor, encoder and duration of each stream)
    // describe that stream, not the file's content.
    bool track_level = false;
    for_children(d, tag, [&](const Child& c) {
      if (c.id == 0x63C0)
        for_children(d, c, [&](const Child& target) { track_level = track_level || target.id == 0x63C5; });
    });
    for_children(d, tag, [&](const Child& simple) {
      if (simple.id != 0x67C8) return;
      std::string name, text;
      // The last TagName and TagString of a SimpleTag win; nested SimpleTags are not read, and a
      // missing name or value adds nothing. The name serves as both tag name and description.
      for_children(d, simple, [&](const Child& c) {
        if (c.id == 0x45A3) name = read_string(c.content);
        else if (c.id == 0x4487) text = read_string(c.content);
      });
      if (name.empty() || text.empty()) return;
      const std::size_t from = tags.size();
      const bool stored = track_level || muxer_statistic(name);
      add_text(tags, name, name, std::move(text));
      if (stored) misc::mark_describes_file(tags, from);
    });
  });
}

}  // namespace

Result<ElementHeader> read_element_header(std::span<const std::uint8_t> d, std::uint64_t pos) {
  // The ID length is one more than the leading zero bits of the first byte, 1 to 4: 0x1A gives 4
  // bytes, and a first byte below 0x10 would need more and is refused.
  if (pos >= d.size()) return Error::invalid_data("unexpected end of EBML data");
  const std::uint8_t first = d[pos];
  if (first == 0) return Error::invalid_data("invalid EBML VInt");
  if (first < 0x10) return Error::invalid_data("EBML element ID too long");
  const unsigned id_len = unsigned(std::countl_zero(first)) + 1;
  if (!in_range(d.size(), pos, id_len)) return Error::invalid_data("EBML element ID too long");
  std::uint32_t id = 0;
  for (unsigned i = 0; i < id_len; ++i) id = (id << 8) | d[pos + i];

  const std::uint64_t at = pos + id_len;
  if (at >= d.size()) return Error::invalid_data("unexpected end of EBML data");
  const std::uint8_t s0 = d[at];
  if (s0 == 0) return Error::invalid_data("invalid EBML VInt");
  // The size is a VInt of width 1 to 8 taken from its first byte's leading zeros, marker bit
  // masked off: 0x82 gives width 1 and size 2, 0x40 0x05 width 2 and size 5.
  const unsigned width = unsigned(std::countl_zero(s0)) + 1;
  if (!in_range(d.size(), at, width)) return Error::invalid_data("EBML VInt exceeds data");
  std::uint64_t size = s0 & (0xFFu >> width);
  for (unsigned i = 1; i < width; ++i) size = (size << 8) | d[at + i];
  // All value bits set means unknown size: a 1-byte 0xFF gives 127, equal to (1 << 7) - 1, so
  // kUnknownSize is returned.
  const std::uint64_t all_ones = (std::uint64_t(1) << (7 * width)) - 1;
  return ElementHeader{id, size == all_ones ? kUnknownSize : size, id_len + width, width};
}

Result<std::vector<Tag>> read_matroska(std::span<const std::uint8_t> d) {
  if (d.size() < 4 || read_uint(d.first(4)) != kEbml) return Error::invalid_data("not a Matroska/EBML file");
  auto ebml = read_element_header(d, 0);
  if (!ebml) return std::move(ebml).error();

  std::vector<Tag> tags;
  // The EBML size is clamped to the data size before the addition so a huge size cannot overflow;
  // the Segment is looked for right at this end.
  const std::uint64_t ebml_end = ebml->header_length + std::min<std::uint64_t>(ebml->size, d.size());
  for_children(d, ebml->header_length, std::min<std::uint64_t>(ebml_end, d.size()), d.size(), [&](const Child& c) {
    switch (c.id) {
      case 0x4282: add_text(tags, "DocType", "Document Type", read_string(c.content)); break;
      case 0x4285: add_u32(tags, "DocTypeReadVersion", "Doc Type Read Version", c.content); break;
      case 0x4286: add_u32(tags, "EBMLVersion", "EBML Version", c.content); break;
      case 0x4287: add_u32(tags, "DocTypeVersion", "Document Type Version", c.content); break;
      default: break;
    }
    return true;
  });
  misc::mark_describes_file(tags, 0);

  const std::uint64_t seg_pos = ebml_end;
  // Fewer than four bytes after the EBML header, or no Segment there, leaves only the header tags.
  if (!in_range(d.size(), seg_pos, 4)) return tags;
  auto seg = read_element_header(d, seg_pos);
  if (!seg || seg->id != kSegment) return tags;
  const std::uint64_t start = seg_pos + seg->header_length;
  // A segment whose size runs past the data is read to the end of the data.
  const std::uint64_t end = in_range(d.size(), start, seg->size) ? start + seg->size : d.size();
  for_children(d, start, end, end, [&](const Child& c) {
    switch (c.id) {
      case kCluster: return false;
      case 0x1549A966: read_info(d, c, tags); break;
      case 0x1654AE6B: {
        const std::size_t from = tags.size();
        // Empty TrackEntry elements are skipped; all tags from the Tracks element are marked.
        for_children(d, c, [&](const Child& entry) {
          if (entry.id == 0xAE && entry.size > 0) read_track(d, entry, tags);
        });
        misc::mark_describes_file(tags, from);
        break;
      }
      case 0x1043A770: {
        std::uint32_t count = 0;
        // Counts ChapterAtom children directly inside each edition; nested atoms are not counted,
        // and a count of zero adds no tag.
        for_children(d, c, [&](const Child& edition) {
          for_children(d, edition, [&](const Child& atom) { count += atom.id == 0xB6; });
        });
        if (count) add(tags, "ChapterCount", "Chapter Count", Value::u32(count));
        break;
      }
      case 0x1254C367: read_tags(d, c, tags); break;
      default: break;
    }
    return true;
  });
  return tags;
}

}  // namespace metaweft::formats::matroska
