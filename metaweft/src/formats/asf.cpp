/*
 * Reads tag values from the header of an ASF file by walking its objects, each a 16-byte GUID, a
 * 64-bit little-endian size that counts the 24-byte object header, and a body. read_asf checks the
 * header GUID and limits the walk to the header's declared size. parse_asf_objects picks a parser
 * for each body by its GUID and recurses into Header Extension objects up to a fixed depth. Every
 * parser appends to one shared Out, which charges each tag to read_budget before keeping it and
 * records the names kept so that Metadata records can skip names already present. The current
 * stream's tags are held aside and are only placed in the list when finish runs after the walk.
 */
#include "formats/asf.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"

namespace metaweft::formats::asf {
namespace {

using Guid = std::array<std::uint8_t, 16>;

// GUIDs as they lie in the file (first three fields little-endian).
constexpr Guid kHeader{0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kHeaderExtension{0xB5, 0x03, 0xBF, 0x5F, 0x2E, 0xA9, 0xCF, 0x11, 0x8E, 0xE3, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kFileProperties{0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kStreamProperties{0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11, 0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kContentDescription{0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kExtendedContent{0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11, 0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};
constexpr Guid kMetadata{0xEA, 0xCB, 0xF8, 0xC5, 0xAF, 0x5B, 0x77, 0x48, 0x84, 0x67, 0xAA, 0x8C, 0x44, 0xFA, 0x4C, 0xCA};
constexpr Guid kMetadataLibrary{0x94, 0x1C, 0x23, 0x44, 0x98, 0x94, 0xD1, 0x49, 0xA1, 0x41, 0x1D, 0x13, 0x4E, 0x45, 0x70, 0x54};
constexpr Guid kCodecList{0x40, 0x52, 0xD1, 0x86, 0x1D, 0x31, 0xD0, 0x11, 0xA3, 0xA4, 0x00, 0xA0, 0xC9, 0x03, 0x48, 0xF6};

// Bounds the recursion through nested Header Extension objects: a nested walk is entered only
// while depth is below this, so at most 8 levels of extension are followed below the top level.
constexpr int kMaxExtensionDepth = 8;
// Caps the Codec List entries read, whatever count the object declares.
constexpr std::uint32_t kMaxCodecEntries = 20;

// Names, with any "WM/" prefix already removed, for which Extended Content and Metadata records
// become tags; records with other names are dropped. The declared size must be kept in step with
// the list, since more initializers than 125 will not compile.
constexpr std::array<std::string_view, 125> kKnownNames{
    "DRM", "ISRC", "MCDI", "Mood", "Text", "Year", "IsVBR", "Title", "Codec", "DVDID", "Genre", "Track",
    "Rating", "Lyrics", "Period", "Writer", "VBRPeak", "GenreID", "Picture", "HasAudio", "HasImage",
    "HasVideo", "NSC_Name", "Seekable", "Category", "Composer", "Director", "Language", "Producer",
    "Provider", "Subtitle", "ToolName", "HasScript", "NSC_Email", "NSC_Phone", "PeakValue", "Stridable",
    "AuthorURL", "Conductor", "EncodedBy", "PartOfSet", "Publisher", "Is_Trusted", "AlbumTitle",
    "InitialKey", "MediaIsSAP", "ModifiedBy", "UserWebURL", "VideoWidth", "NSC_Address", "AlbumArtist",
    "MediaIsLive", "MediaIsTape", "PeakBitrate", "ToolVersion", "TrackNumber", "VideoHeight",
    "WMContentID", "PictureType", "Is_Protected", "AudioFileURL", "EncodingTime", "MediaCredits",
    "MediaIsDelay", "PromotionURL", "AlbumCoverURL", "MediaIsFinale", "MediaIsRepeat", "MediaIsStereo",
    "PlaylistDelay", "ProviderStyle", "NumberOfFrames", "OptimalBitrate", "Signature_Name",
    "ASFPacketCount", "AudioSourceURL", "BeatsPerMinute", "OriginalArtist", "ParentalRating",
    "ProtectionType", "ProviderRating", "StreamTypeInfo", "VideoFrameRate", "WMCollectionID",
    "NSC_Description", "ContainerFormat", "MediaIsPremiere", "PictureMIMEType", "EncodingSettings",
    "MediaIsSubtitled", "MediaStationName", "OriginalFileName", "OriginalLyricist", "RadioStationName",
    "SharedUserRating", "WMADRCPeakTarget", "HasAttachedImages", "ProviderCopyright", "RadioStationOwner",
    "ContentDistributor", "OriginalAlbumTitle", "PictureDescription", "Lyrics_Synchronised",
    "MediaClassPrimaryID", "OriginalReleaseTime", "OriginalReleaseYear", "SubtitleDescription",
    "WMADRCAverageTarget", "WMADRCPeakReference", "WMCollectionGroupID", "ASFLeakyBucketPairs",
    "MediaOriginalChannel", "MediaStationCallSign", "ParentalRatingReason", "UniqueFileIdentifier",
    "HasFileTransferStream", "MediaClassSecondaryID", "SubscriptionContentID", "VideoClosedCaptioning",
    "HasArbitraryDataStream", "ASFSecurityObjectsSize", "WMADRCAverageReference", "ContentGroupDescription",
    "MediaNetworkAffiliation", "MediaOriginalBroadcastDateTime"};

// The set is built once, on the first call, and later lookups hash the name instead of scanning
// the array.
bool is_known_asf_tag(std::string_view name) {
  static const std::unordered_set<std::string_view> known(kKnownNames.begin(), kKnownNames.end());
  return known.contains(name);
}

// Named codec ids map to fixed text, and any other id falls back to four hex digits, e.g. 0x0011
// gives "0x0011".
std::string audio_codec_text(std::uint16_t tag) {
  switch (tag) {
    case 0x0001: return "PCM";
    case 0x0002: return "Microsoft ADPCM";
    case 0x0003: return "IEEE Float";
    case 0x0006: return "a-Law";
    case 0x0007: return "u-Law";
    case 0x0055: return "MPEG";
    case 0x0160: return "Windows Media Audio V1 / DivX audio (WMA) / Alex AC3 Audio";
    case 0x0161: return "Windows Media Audio V2 V7 V8 V9 / DivX audio (WMA) / Alex AC3 Audio";
    case 0x0162: return "Windows Media Audio 9 Professional";
    case 0x0163: return "Windows Media Audio 9 Lossless";
    case 0x0200: return "Creative ADPCM";
    case 0x0270: return "ATRAC3";
    default: break;
  }
  // "0x", four hex digits and the terminator fit in 8 bytes, because a 16-bit value never needs
  // more than four digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%04X", unsigned(tag));
  return buf;
}

// Indexed by the picture-type byte. parse_picture maps values above 20 to "Unknown", so these 21
// entries must stay in this order.
constexpr std::array<const char*, 21> kPictureTypes{
    "Other", "32x32 PNG Icon", "Other Icon", "Front Cover", "Back Cover", "Leaflet", "Media",
    "Lead Artist", "Artist", "Conductor", "Band", "Composer", "Lyricist", "Recording Studio or Location",
    "Recording Session", "Performance", "Capture from Movie or Video", "Bright(ly) Colored Fish",
    "Illustration", "Band Logo", "Publisher Logo"};

// Returns false when fewer than 16 bytes lie at off, so callers can test a GUID near the end of a
// span without checking its length first.
bool guid_is(ByteSpan d, std::uint64_t off, const Guid& g) {
  auto s = sub_span(d, off, 16);
  return s && std::equal(g.begin(), g.end(), s->begin());
}

// Callers check that 16 bytes are there.
std::string guid_text(ByteSpan g) {
  // The 36-character GUID text plus its terminator fits in 40 bytes. The first three fields are
  // read little-endian and the last eight bytes are printed as they lie, so bytes 01 02 03 04 at
  // the start print as "04030201-".
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                unsigned(*get_u32le(g, 0)), unsigned(*get_u16le(g, 4)), unsigned(*get_u16le(g, 6)), g[8], g[9],
                g[10], g[11], g[12], g[13], g[14], g[15]);
  return buf;
}

// UTF-16LE with trailing U+0000 characters removed.
std::string utf16_text(ByteSpan b) {
  // Stored strings often end with a zero terminator. Dropping it makes a value that holds only
  // zeros come out empty, and the callers skip empty text.
  std::string s = encoding::decode_utf16le(b);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// Strips every leading "WM/".
std::string_view short_name(std::string_view n) {
  while (n.starts_with("WM/")) n.remove_prefix(3);
  return n;
}

// A 64-bit count as the tag's value: exact beyond 32 bits.
Value count_value(std::uint64_t v) {
  // Counts up to 0xFFFFFFFF stay 32-bit integers, and larger ones, e.g. 5000000000, are stored as
  // a double.
  return v <= 0xFFFFFFFFu ? Value::u32(std::uint32_t(v)) : Value::f64(double(v));
}

// mm:ss.ss from 100-ns units, the seconds rounded to hundredths before the minutes are split off.
std::string minutes_text(std::uint64_t units) {
  // cs is hundredths of a second (100000 units each), rounded half up. For example, 1234567890
  // units gives 12345 with a remainder of 67890, so cs is 12346, which prints as "2:03.46".
  const std::uint64_t cs = units / 100000 + (units % 100000 >= 50000 ? 1 : 0);
  // 48 bytes hold a 20-digit minute count plus ":ss.ss".
  char buf[48];
  std::snprintf(buf, sizeof buf, "%llu:%02u.%02u", static_cast<unsigned long long>(cs / 6000),
                unsigned(cs % 6000 / 100), unsigned(cs % 100));
  return buf;
}

// Precision falls as the rate grows: 9500 gives "9.50 kbps", 64000 gives "64.0 kbps", and 128900
// is truncated to "128 kbps".
std::string bitrate_text(std::uint32_t bps) {
  const double k = bps / 1000.0;
  if (k < 10) return text_number::fixed(k, 2) + " kbps";
  if (k < 100) return text_number::fixed(k, 1) + " kbps";
  return std::to_string(std::uint32_t(k)) + " kbps";
}

// The tag list with the names made so far beside it, and the last stream's four stream tags
// held back: each Stream Properties object replaces the previous one's, so they are placed
// once, at the end, where the last stream put them. The held set is charged once: a set that
// replaces it pays only for what it needs beyond the bytes already charged.
struct Out {
  // Tags kept so far, in output order, not counting the held stream tags.
  std::vector<Tag> tags;
  // Names of tags that passed the charge in add. Held stream tags are built with make and never
  // enter this set. parse_metadata reads it to skip names that are already present.
  std::unordered_set<std::string> names;
  // Only the most recent Stream Properties object's tags. Each new stream clears and refills this.
  std::vector<Tag> stream_tags;
  // Index in tags where finish inserts the held set. It is set to tags.size() when a stream is
  // parsed, so the held tags land just before that stream's codec and size tags.
  std::size_t stream_at = 0;
  // Text budget already paid for a held set, so a replacement set pays only for the excess.
  std::uint64_t stream_charged = 0;

  // Builds a tag without charging it. The print text is taken before v is moved into the tag.
  static Tag make(std::string_view name, std::string_view description, Value v) {
    std::string print = v.to_display_string();
    return misc::make_tag(TagGroup{"ASF", "ASF", "Video"}, std::string(name), std::string(description), std::move(v),
                          std::move(print));
  }
  // Approximate memory of a tag: the struct plus its text lengths, with a string payload counted
  // again on top of its print text.
  static std::uint64_t cost(const Tag& t) {
    std::uint64_t n = sizeof(Tag) + t.name.size() + t.description.size() + t.print_value.size();
    if (auto* s = t.raw_value.get_if<Value::String>()) n += s->size();
    return n;
  }
  // The text charge comes first, and the binary payload is charged only if that succeeds. The tag
  // is kept only if both charges succeed.
  static bool charge(const Tag& t) {
    const auto* b = t.raw_value.get_if<Value::Binary>();
    return read_budget::charge_text(cost(t)) && (!b || read_budget::charge(b->bytes.size()));
  }
  // Example: if the first set cost 400 and was charged, a second set costing 450 charges 50 more
  // and one costing 380 charges nothing. If the extra charge is refused, the held set is emptied
  // and stream_charged keeps its old value.
  void charge_stream_tags() {
    std::uint64_t need = 0;
    for (const Tag& t : stream_tags) need += cost(t);
    if (need <= stream_charged) return;
    if (read_budget::charge_text(need - stream_charged))
      stream_charged = need;
    else
      stream_tags.clear();
  }
  // The name is recorded only after the charge succeeds, so a refused tag does not make
  // parse_metadata skip a later record with the same name.
  void add(std::string_view name, std::string_view description, Value v) {
    Tag t = make(name, description, std::move(v));
    if (!charge(t)) return;
    names.insert(t.name);
    tags.push_back(std::move(t));
  }
  // The tag's name doubles as its description.
  void add_text(std::string_view name, std::string text) { add(name, name, Value::string(std::move(text))); }
  // Must run once, after the walk. stream_at never exceeds tags.size(), because tags only grow
  // after it is set.
  void finish() {
    tags.insert(tags.begin() + std::ptrdiff_t(stream_at), std::make_move_iterator(stream_tags.begin()),
                std::make_move_iterator(stream_tags.end()));
  }
};

// 80 bytes cover the fields read here: a 16-byte GUID, six 64-bit values and four 32-bit values,
// read in order by the advancing reader.
void parse_file_properties(ByteSpan b, Out& out) {
  if (b.size() < 80) return;
  ByteReader r(b, Endian::Little);
  out.add("FileID", "File ID", Value::string(guid_text(r.bytes(16))));
  out.add("FileLength", "File Length", count_value(r.u64()));
  const std::uint64_t created = r.u64();
  // created counts 100-ns units, and dividing by 10^7 gives seconds. Values below the threshold
  // are dropped, which keeps the unsigned subtraction from going below zero.
  if (created != 0 && created >= 116444736000000000ULL)
    out.add("CreationDate", "Creation Date",
            Value::string(local_date::utc_datetime(std::int64_t(created / 10000000 - 11644473600ULL)) + "Z"));
  out.add("DataPackets", "Data Packets", count_value(r.u64()));
  const std::uint64_t play = r.u64();
  const std::uint64_t send = r.u64();
  // preroll is in milliseconds and is scaled to 100-ns units. If the product would overflow it
  // saturates to the maximum instead, so play cannot exceed it and no Duration is written.
  const std::uint64_t preroll = r.u64();
  // The play duration counts the preroll (milliseconds) that precedes the first presented sample.
  const std::uint64_t preroll_units =
      preroll > std::numeric_limits<std::uint64_t>::max() / 10000 ? std::numeric_limits<std::uint64_t>::max()
                                                                   : preroll * 10000;
  // Example: play 1234567890 and preroll 3000 ms give 30000000 units to subtract, leaving
  // 1204567890, which prints as "2:00.46". A play value not above the preroll gives no Duration.
  if (play > preroll_units) out.add("Duration", "Duration", Value::string(minutes_text(play - preroll_units)));
  // A zero send duration or a zero bitrate is not written.
  if (send) out.add("SendDuration", "Send Duration", Value::string(minutes_text(send)));
  out.add("Preroll", "Preroll", count_value(preroll));
  out.add("Flags", "Flags", Value::u32(r.u32()));
  out.add("MinPacketSize", "Min Packet Size", Value::u32(r.u32()));
  out.add("MaxPacketSize", "Max Packet Size", Value::u32(r.u32()));
  if (const std::uint32_t rate = r.u32()) out.add("MaxBitrate", "Max Bitrate", Value::string(bitrate_text(rate)));
}

// Compared at body offset 0 (stream type) and offset 16 (error correction) in
// parse_stream_properties.
constexpr Guid kAudioStream{0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11, 0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};
constexpr Guid kVideoStream{0xC0, 0xEF, 0x19, 0xBC, 0x4D, 0x5B, 0xCF, 0x11, 0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};
constexpr Guid kNoErrorCorrection{0x00, 0x57, 0xFB, 0x20, 0x55, 0x5B, 0xCF, 0x11, 0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};
constexpr Guid kAudioSpread{0x50, 0xCD, 0xC3, 0xBF, 0x8F, 0x61, 0xCF, 0x11, 0x8B, 0xB2, 0x00, 0xAA, 0x00, 0xB4, 0xE2, 0x20};

// Bodies shorter than 54 bytes give no tags. The fixed fields read before the type-specific part
// end at byte 50.
void parse_stream_properties(ByteSpan b, Out& out) {
  if (b.size() < 54) return;
  const bool audio = guid_is(b, 0, kAudioStream);
  const bool video = guid_is(b, 0, kVideoStream);
  // Each stream replaces the held set and moves stream_at to the current end, so only the last
  // stream's four stream tags reach the output.
  out.stream_tags.clear();
  out.stream_at = out.tags.size();
  if (audio || video) out.stream_tags.push_back(Out::make("StreamType", "Stream Type", Value::string(audio ? "Audio" : "Video")));
  // Either GUID qualifies, and the second test chooses the text.
  if (guid_is(b, 16, kNoErrorCorrection) || guid_is(b, 16, kAudioSpread))
    out.stream_tags.push_back(Out::make("ErrorCorrectionType", "Error Correction Type",
                                        Value::string(guid_is(b, 16, kAudioSpread) ? "Audio Spread" : "No Error Correction")));
  // The offset is in 100-ns units, so 5000000 prints as "0.5 s".
  const std::uint64_t offset = *get_u64(b, 32, Endian::Little);
  out.stream_tags.push_back(Out::make("TimeOffset", "Time Offset",
                                      Value::string(value::format_float_positional(double(offset) / 1e7) + " s")));
  // The low 7 bits are the stream number and the top bit adds the suffix: 0x8003 gives "3
  // (encrypted)".
  const std::uint16_t flags = *get_u16le(b, 48);
  out.stream_tags.push_back(Out::make("StreamNumber", "Stream Number",
                                      Value::string(std::to_string(flags & 0x7F) + (flags & 0x8000 ? " (encrypted)" : ""))));
  // The held set is charged before the audio or video tags below are charged.
  out.charge_stream_tags();
  // Audio fields are read at offsets 54 to 61 from bodies of at least 70 bytes, and video fields
  // at 54 to 61 from bodies of at least 65 bytes. Shorter bodies keep only the stream tags.
  if (audio && b.size() >= 70) {
    out.add("AudioCodecID", "Audio Codec ID", Value::string(audio_codec_text(*get_u16le(b, 54))));
    out.add("AudioChannels", "Audio Channels", Value::u16(*get_u16le(b, 56)));
    out.add("AudioSampleRate", "Audio Sample Rate", Value::u32(*get_u32le(b, 58)));
  } else if (video && b.size() >= 65) {
    out.add("ImageWidth", "Image Width", Value::u32(*get_u32le(b, 54)));
    out.add("ImageHeight", "Image Height", Value::u32(*get_u32le(b, 58)));
  }
}

// Five 16-bit lengths fill bytes 0 to 9, and the first four give the byte lengths of the strings
// that follow from offset 10 in kNames order. A string running past the body stops the loop, but
// the strings before it are kept. Empty strings are skipped.
void parse_content_description(ByteSpan b, Out& out) {
  if (b.size() < 10) return;
  static constexpr const char* kNames[] = {"Title", "Author", "Copyright", "Description"};
  std::uint64_t at = 10;
  for (int i = 0; i < 4; ++i) {
    const std::uint16_t len = *get_u16le(b, 2 * i);
    auto s = sub_span(b, at, len);
    if (!s) return;
    at += len;
    std::string text = utf16_text(*s);
    if (!text.empty()) out.add_text(kNames[i], std::move(text));
  }
}

// A value's text by its type; `bool_bytes` is how many bytes a BOOL is read from (0: too short).
std::string typed_text(ByteSpan v, std::uint16_t type, std::size_t bool_bytes) {
  switch (type) {
    case 0: return utf16_text(v);
    // Binary values are shown as a size note rather than as their bytes.
    case 1: return "(Binary data " + std::to_string(v.size()) + " bytes, use -b option to extract)";
    case 2: {
      if (bool_bytes == 0) return {};
      // Any nonzero byte among the first bool_bytes bytes makes the value True.
      for (std::size_t i = 0; i < bool_bytes; ++i)
        if (v[i] != 0) return "True";
      return "False";
    }
    // A value too short for its numeric type, or of an unlisted type, gives empty text, and
    // callers skip empty text.
    case 3: if (auto x = get_u32le(v, 0)) return std::to_string(*x); break;
    case 4: if (auto x = get_u64(v, 0, Endian::Little)) return std::to_string(*x); break;
    case 5: if (auto x = get_u16le(v, 0)) return std::to_string(*x); break;
    case 6: if (v.size() >= 16) return guid_text(v); break;
    default: break;
  }
  return {};
}

// Value text of a Metadata or Metadata Library record.
std::string parse_typed_value(ByteSpan v, std::uint16_t type) { return typed_text(v, type, v.size() >= 2 ? 2 : 0); }

// Offset of the first zero UTF-16 unit at or after `from` (stepping by units), or the value's
// size when there is none.
std::size_t zero_unit(ByteSpan v, std::size_t from) {
  // Scans in 2-byte steps from from, so a trailing odd byte is never examined.
  for (std::size_t i = from; i + 2 <= v.size(); i += 2)
    if (v[i] == 0 && v[i + 1] == 0) return i;
  return v.size();
}

// Layout: a type byte, a 32-bit data length at offset 1, a UTF-16 MIME type from offset 5, a
// UTF-16 description, and then the picture bytes. Values under 6 bytes give no tags.
void parse_picture(ByteSpan v, Out& out) {
  if (v.size() < 6) return;
  const std::uint8_t type = v[0];
  const std::uint32_t length = *get_u32le(v, 1);
  out.add("PictureType", "Picture Type", Value::string(type <= 20 ? kPictureTypes[type] : "Unknown"));
  const std::size_t mime_end = zero_unit(v, 5);
  std::string mime = utf16_text(v.subspan(5, mime_end - 5));
  if (!mime.empty()) out.add("PictureMIMEType", "Picture MIME Type", Value::string(std::move(mime)));
  // Without a terminator mime_end is the value's size, and the min calls keep both starts inside
  // the value.
  const std::size_t desc_start = std::min(v.size(), mime_end + 2);
  const std::size_t desc_end = zero_unit(v, desc_start);
  // The description is not turned into a tag. Its end only locates the picture bytes.
  const std::size_t start = std::min(v.size(), desc_end + 2);
  // With no bytes after the description, no Picture tag is made.
  if (start >= v.size()) return;
  // The length is clamped to the bytes that remain, and the sum is taken in 64 bits so it cannot
  // wrap. Example: a 100-byte value with start 40 and length 80 yields 60 bytes.
  const std::size_t end = std::min<std::uint64_t>(v.size(), std::uint64_t(start) + length);
  // An extended content value is at most 64 KiB: the copy is charged as the tag is added.
  out.add("Picture", "Picture", Value::binary(Bytes(v.begin() + std::ptrdiff_t(start), v.begin() + std::ptrdiff_t(end))));
}

// Record layout: a 16-bit name length, the name, a 16-bit type, a 16-bit value length and the
// value. A record that runs past the body stops the whole object, and the records before it are
// kept.
void parse_extended_content(ByteSpan b, Out& out) {
  const auto count = get_u16le(b, 0);
  if (!count) return;
  std::uint64_t at = 2;
  for (unsigned i = 0; i < *count && in_range(b.size(), at, 6); ++i) {
    const std::uint16_t name_len = *get_u16le(b, at);
    auto name_bytes = sub_span(b, at + 2, name_len);
    if (!name_bytes) return;
    at += 2 + std::uint64_t(name_len);
    const auto type = get_u16le(b, at);
    const auto value_len = get_u16le(b, at + 2);
    if (!type || !value_len) return;
    auto value = sub_span(b, at + 4, *value_len);
    if (!value) return;
    at += 4 + std::uint64_t(*value_len);

    const std::string full = utf16_text(*name_bytes);
    const std::string_view name = short_name(full);
    // Binary values of these two names are shown as GUID text, and a binary Picture is split into
    // picture tags. Every other record becomes text and is kept only if its name is listed and the
    // text is non-empty.
    if (*type == 1 && (name == "MediaClassPrimaryID" || name == "MediaClassSecondaryID") && value->size() == 16) {
      out.add_text(name, guid_text(*value));
    } else if (*type == 1 && name == "Picture") {
      parse_picture(*value, out);
    } else {
      // Here a BOOL is read from 4 bytes when the value has them, otherwise from 2, so the value
      // 00 00 01 00 gives True.
      const std::size_t bool_bytes = value->size() >= 4 ? 4 : value->size() >= 2 ? 2 : 0;
      std::string text = typed_text(*value, *type, bool_bytes);
      if (!name.empty() && !text.empty() && is_known_asf_tag(name)) out.add_text(name, std::move(text));
    }
  }
}

// Metadata (skip_present) and Metadata Library objects.
void parse_metadata(ByteSpan b, Out& out, bool skip_present) {
  const auto count = get_u16le(b, 0);
  if (!count) return;
  std::uint64_t at = 2;
  for (unsigned i = 0; i < *count && in_range(b.size(), at, 12); ++i) {
    const std::uint16_t name_len = *get_u16le(b, at + 4);
    const std::uint16_t type = *get_u16le(b, at + 6);
    const std::uint32_t value_len = *get_u32le(b, at + 8);
    auto name_bytes = sub_span(b, at + 12, name_len);
    if (!name_bytes) return;
    auto value = sub_span(b, at + 12 + name_len, value_len);
    if (!value) return;
    // The 64-bit sum keeps a large 32-bit value length from wrapping the offset.
    at += 12 + std::uint64_t(name_len) + value_len;

    const std::string full = utf16_text(*name_bytes);
    const std::string_view name = short_name(full);
    // Unlisted or empty names skip only their own record, while a truncated record ends the
    // object.
    if (name.empty() || !is_known_asf_tag(name)) continue;
    if (skip_present && out.names.contains(std::string(name))) continue;
    std::string text = parse_typed_value(*value, type);
    if (!text.empty()) out.add_text(name, std::move(text));
  }
}

// A 16-byte field that is not read comes before the 32-bit count at offset 16. Each entry is a
// type, a name and a description (lengths in UTF-16 units), then information bytes (length in
// bytes) that are skipped unread. A skip past the end ends the loop at the next range check.
void parse_codec_list(ByteSpan b, Out& out) {
  if (b.size() < 20) return;
  const std::uint32_t count = std::min(*get_u32le(b, 16), kMaxCodecEntries);
  std::uint64_t at = 20;
  for (std::uint32_t i = 0; i < count && in_range(b.size(), at, 6); ++i) {
    const std::uint16_t type = *get_u16le(b, at);
    const std::uint64_t name_len = 2 * std::uint64_t(*get_u16le(b, at + 2));
    auto name = sub_span(b, at + 4, name_len);
    if (!name) return;
    at += 4 + name_len;
    const auto desc_len = get_u16le(b, at);
    if (!desc_len) return;
    auto desc = sub_span(b, at + 2, 2 * std::uint64_t(*desc_len));
    if (!desc) return;
    at += 2 + desc->size();
    const auto info_len = get_u16le(b, at);
    if (!info_len) return;
    at += 2 + std::uint64_t(*info_len);
    // Only types 1 and 2 make tags. A later entry of the same type adds more tags under the same
    // names.
    if (type == 1) {
      out.add("VideoCodecName", "Video Codec Name", Value::string(utf16_text(*name)));
      out.add("VideoCodecDescription", "Video Codec Description", Value::string(utf16_text(*desc)));
    } else if (type == 2) {
      out.add("AudioCodecName", "Audio Codec Name", Value::string(utf16_text(*name)));
      out.add("AudioCodecDescription", "Audio Codec Description", Value::string(utf16_text(*desc)));
    }
  }
}

// Each object needs a 24-byte header before bound. The test pos <= bound keeps the subtraction
// from wrapping.
void parse_asf_objects(ByteSpan d, std::uint64_t pos, std::uint64_t bound, Out& out, int depth) {
  while (pos <= bound && bound - pos >= 24) {
    const std::uint64_t size = *get_u64(d, pos + 16, Endian::Little);
    // A size below 24 would leave pos unchanged, so the walk stops, and it also stops when an
    // object claims to extend past bound.
    if (size < 24 || size > bound - pos) return;
    const ByteSpan body = d.subspan(std::size_t(pos + 24), std::size_t(size - 24));
    // Index of this object's first tag, used to mark which of its tags describe the file.
    const std::size_t from = out.tags.size();
    if (guid_is(d, pos, kFileProperties)) {
      // How the file is packed and streamed; its creation date is the recording's.
      parse_file_properties(body, out);
      for (std::size_t i = from; i < out.tags.size(); ++i)
        out.tags[i].describes_file = out.tags[i].name != "CreationDate";
    } else if (guid_is(d, pos, kStreamProperties)) {
      parse_stream_properties(body, out);
      // Both the tags added to the list and the held stream tags are marked.
      misc::mark_describes_file(out.tags, from);
      misc::mark_describes_file(out.stream_tags, 0);
    } else if (guid_is(d, pos, kContentDescription)) {
      parse_content_description(body, out);
    } else if (guid_is(d, pos, kExtendedContent)) {
      parse_extended_content(body, out);
    } else if (guid_is(d, pos, kMetadata)) {
      parse_metadata(body, out, true);
    } else if (guid_is(d, pos, kMetadataLibrary)) {
      parse_metadata(body, out, false);
    } else if (guid_is(d, pos, kCodecList)) {
      parse_codec_list(body, out);
      misc::mark_describes_file(out.tags, from);
    } else if (guid_is(d, pos, kHeaderExtension) && depth < kMaxExtensionDepth && body.size() > 22) {
      // The extension's data length is a 32-bit value at body offset 18, and the data starts at
      // 22. The inner bound is clamped to the body, and the nested walk uses offsets within the
      // body.
      const std::uint64_t inner = std::min<std::uint64_t>(body.size(), 22 + std::uint64_t(*get_u32le(body, 18)));
      parse_asf_objects(body, 22, inner, out, depth + 1);
    }
    // The size is at least 24 here, so the walk always moves forward.
    pos += size;
  }
}

}  // namespace

Result<std::vector<Tag>> read_asf(std::span<const std::uint8_t> data) {
  // The header object is a GUID, a 64-bit size at 16, and 6 more bytes that are not read, so
  // nested objects begin at 30.
  if (data.size() < 30 || !guid_is(data, 0, kHeader)) return Error::invalid_data("not an ASF file");
  // Only the header is walked: the bound is the smaller of the file size and the header's declared
  // size.
  const std::uint64_t bound = std::min<std::uint64_t>(data.size(), *get_u64(data, 16, Endian::Little));
  Out out;
  parse_asf_objects(data, 30, bound, out, 0);
  // Places the last stream's held tags before the list is returned.
  out.finish();
  return std::move(out.tags);
}

}  // namespace metaweft::formats::asf
