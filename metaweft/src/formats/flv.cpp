/*
 * Reads Flash Video metadata into FLV tags. read_flv checks the header and walks the tag stream.
 * It takes codec fields from the first audio tag and the first video tag, and the AMF values of
 * the first script tag. read_metadata hands the script data to AmfWalk, whose object, value,
 * nested and strict_array recurse over one shared ByteReader and emit each value through put,
 * named by lookup_tag. A refused budget charge or an unknown AMF type moves that reader to its
 * end, which ends every loop of the walk. Last, header flags add HasAudio and HasVideo when
 * missing, and of tags with one name only the last is kept.
 */
#include "formats/flv.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"
#include "formats/media_text.hpp"

namespace metaweft::formats::flv {
namespace {

// Nesting limit for objects and ECMA arrays. Reaching it ends the whole walk rather than skipping
// the branch, since the skipped value's length is not known.
constexpr int kMaxDepth = 64;

// Every tag and text copied from the file is charged; past the budget the walk ends.
bool emit(std::vector<Tag>& tags, const std::string& name, const std::string& description, std::string text) {
  // The charge counts the name and the text twice each, plus the description. When the charge is
  // refused nothing is pushed, and false tells the caller to stop.
  if (!read_budget::charge_text(sizeof(Tag) + 2 * name.size() + description.size() + 2 * text.size())) return false;
  tags.push_back(misc::mktag("FLV", name, description, Value::string(std::move(text))));
  return true;
}

// Removes every trailing c. It is used on fixed-point text, first with '0' and then with '.', so
// "29.9700000000" becomes "29.97".
std::string strip_trailing(std::string s, char c) {
  while (!s.empty() && s.back() == c) s.pop_back();
  return s;
}

std::string ucfirst(std::string_view s) {
  if (s.empty()) return {};
  std::size_t pos = 0;
  // next_code_point moves pos past the first code point only, so just that code point is
  // upper-cased even when it spans several bytes: "hasFoo" becomes "HasFoo".
  encoding::next_code_point(s, pos);
  return encoding::to_upper(s.substr(0, pos)) + std::string(s.substr(pos));
}

// Keys missing from the table fall back to ucfirst, so "encoder" becomes "Encoder". This includes
// prefixed nested names such as "CuePoint0Name".
std::string lookup_tag(const std::string& key) {
  static const std::unordered_map<std::string_view, const char*> kNames{
      {"purl", "URL"}, {"pmsg", "Message"}, {"width", "ImageWidth"}, {"height", "ImageHeight"},
      {"stereo", "Stereo"}, {"datasize", "DataSize"}, {"duration", "Duration"},
      {"filesize", "FileSizeBytes"}, {"hasAudio", "HasAudio"}, {"hasVideo", "HasVideo"},
      {"audiosize", "AudioSize"}, {"createdby", "CreatedBy"}, {"cuePoints", "CuePoint"},
      {"framerate", "FrameRate"}, {"starttime", "StartTime"}, {"videosize", "VideoSize"},
      {"audiodelay", "AudioDelay"}, {"bytelength", "ByteLength"}, {"sourcedata", "SourceData"},
      {"hasMetadata", "HasMetadata"}, {"audiocodecid", "AudioCodecID"}, {"canSeekToEnd", "CanSeekToEnd"},
      {"creationdate", "CreateDate"}, {"hasCuePoints", "HasCuePoints"}, {"hasKeyframes", "HasKeyFrames"},
      {"metadatadate", "MetadataDate"}, {"videocodecid", "VideoCodecID"}, {"audiodatarate", "AudioBitrate"},
      {"canseekontime", "CanSeekOnTime"}, {"lasttimestamp", "LastTimeStamp"},
      {"totaldatarate", "TotalDataRate"}, {"totalduration", "TotalDuration"},
      {"videodatarate", "VideoBitrate"}, {"httphostheader", "HTTPHostHeader"},
      {"keyframesTimes", "KeyFramesTimes"}, {"audiosamplerate", "AudioSampleRate"},
      {"audiosamplesize", "AudioSampleSize"}, {"metadatacreator", "MetadataCreator"},
      {"lastkeyframetimestamp", "LastKeyFrameTime"}, {"keyframesFilepositions", "KeyFramePositions"}};
  auto it = kNames.find(key);
  return it != kNames.end() ? it->second : ucfirst(key);
}

// The script data's keys that muxers and metadata injectors fill with the streams' coding and
// the file's layout.
bool stream_key(std::string_view key) {
  // An exact, case-sensitive match. Nested entries are looked up by their prefixed name and so
  // never match.
  static constexpr std::string_view kKeys[] = {
      "width", "height", "duration", "datasize", "filesize", "hasAudio", "hasVideo", "audiosize",
      "framerate", "starttime", "videosize", "audiodelay", "bytelength", "hasMetadata", "audiocodecid",
      "canSeekToEnd", "hasCuePoints", "hasKeyframes", "videocodecid", "audiodatarate", "canseekontime",
      "lasttimestamp", "totaldatarate", "totalduration", "videodatarate", "keyframesTimes",
      "audiosamplerate", "audiosamplesize", "lastkeyframetimestamp", "keyframesFilepositions", "stereo",
      "encoder", "metadatacreator"};
  return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

// Halves away from zero; x * 10^p and back without overflow for any exponent a double has.
double scale10(double x, int p) {
  // Applying the exponent in steps of at most 300 keeps each factor finite, so pow never sees an
  // exponent outside a double's range. For example, p = 320 multiplies by 1e300 and then by 1e20.
  while (p > 300) { x *= 1e300; p -= 300; }
  while (p < -300) { x *= 1e-300; p += 300; }
  return x * std::pow(10.0, p);
}

std::string number_text(const std::string& name, double v) {
  // Durations are seconds and bitrates are kilobits per second, hence the factor 1000. Frame rate
  // is rounded to three decimals: 29.97002997 gives floor(29970.03 + 0.5) / 1000 = 29.97.
  if (name == "Duration" || name == "StartTime" || name == "TotalDuration") return flv_convert_duration(v);
  if (name == "AudioBitrate" || name == "VideoBitrate") return flv_convert_bitrate(v * 1000);
  if (name == "FrameRate") return flv_format_number(std::floor(v * 1000 + 0.5) / 1000);
  return flv_format_number(v);
}

// AMF dates: milliseconds since 1970 in the proleptic Gregorian calendar, any finite value.
// Doubles with exact remainders keep it closed-form; whole-number results are exact below 2^53.
std::optional<std::string> date_text(double ms, std::int16_t offset) {
  // An infinite or NaN date yields no tag at all.
  if (!std::isfinite(ms)) return std::nullopt;
  const double s = ms / 1000;
  double whole = std::floor(s);
  // The fraction is rounded to microseconds, and a fraction that rounds up to a full second
  // carries into whole. For example, 0.9999996 s gives whole 1 and micro 0.
  double micro = std::round((s - whole) * 1e6);
  if (micro >= 1e6) { whole += 1; micro = 0; }
  // fmod keeps the sign of whole, so negative times are shifted into 0..86399 and days is floored
  // toward minus infinity. For example, whole -1 gives secs 86399 and days -1.
  double secs = std::fmod(whole, 86400.0);
  if (secs < 0) secs += 86400;
  const double days = (whole - secs) / 86400;
  // Days from 0000-03-01 in 400-year eras of 146097 days.
  const double z = days + 719468;
  double doe = std::fmod(z, 146097.0);
  if (doe < 0) doe += 146097;
  const double era = (z - doe) / 146097;
  const long d = static_cast<long>(doe);
  // Year of era from day of era, corrected for the leap days at 4-, 100- and 400-year steps. The
  // result is always 0..399.
  const long yoe = (d - d / 1460 + d / 36524 - d / 146096) / 365;
  const long doy = d - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long day = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March, so mp 10 and 11 are January and February of the next year. That
  // is why year gets one added when month <= 2.
  const long month = mp < 10 ? mp + 3 : mp - 9;
  const double year = era * 400 + double(yoe) + (month <= 2 ? 1 : 0);
  const long sec = static_cast<long>(secs);
  char y[400];
  // The year is printed with %f because era can take it past the range of long. It has at least
  // four digits and a leading minus when negative.
  std::snprintf(y, sizeof y, "%s%04.0f", year < 0 ? "-" : "", std::fabs(year));
  char buf[512];
  int n = std::snprintf(buf, sizeof buf, "%s:%02ld:%02ld %02ld:%02ld:%02ld", y, month, day, sec / 3600,
                        sec % 3600 / 60, sec % 60);
  // Microseconds are written only when nonzero.
  if (micro != 0) n += std::snprintf(buf + n, sizeof buf - std::size_t(n), ".%06ld", static_cast<long>(micro));
  // offset is in minutes and is written as a ±HH:MM suffix, so -90 gives "-01:30". The date and
  // time fields are not shifted by it.
  const int mag = std::abs(int(offset));
  std::snprintf(buf + n, sizeof buf - std::size_t(n), "%s%02d:%02d", offset < 0 ? "-" : "+", mag / 60, mag % 60);
  return std::string(buf);
}

std::string text_of(ByteSpan b) { return encoding::decode_utf8_or_latin1(b); }

// The length of valid UTF-8 text without its trailing Unicode white space.
std::size_t trimmed_size(std::string_view t) {
  // Each round steps back over continuation bytes (10xxxxxx) to the first byte of the last code
  // point, and cuts that code point off if it is white space. For example, "ab  " leaves 2.
  while (!t.empty()) {
    std::size_t start = t.size() - 1;
    while (start > 0 && (std::uint8_t(t[start]) & 0xC0) == 0x80) --start;
    std::size_t pos = start;
    if (!encoding::is_unicode_whitespace(encoding::next_code_point(t, pos))) break;
    t = t.substr(0, start);
  }
  return t.size();
}

// One metadata walk over a script tag's data; stop() ends it at every level.
struct AmfWalk {
  // One cursor over the whole script tag data. Every method reads from it and checks remaining()
  // before each read.
  ByteReader r;
  std::vector<Tag>& tags;

  // Seeking to the end makes every remaining() and at_end() check fail, so each loop up the
  // recursion ends without further reads.
  void stop() { r.seek(r.size()); }
  void put(const std::string& lookup, std::string text) {
    const std::string name = lookup_tag(lookup);
    // A refused budget ends the walk. Otherwise the new tag describes the file when its lookup key
    // is a stream key.
    if (!emit(tags, name, name, std::move(text))) return stop();
    tags.back().describes_file = stream_key(lookup);
  }

  // The body of a scalar of `type` (the type byte already read) as text; nullopt when it
  // does not fit, which leaves the cursor after the fields it did read.
  std::optional<std::string> scalar(std::uint8_t type, bool trim) {
    // Number: one big-endian double.
    if (type == 0) {
      if (r.remaining() < 8) return std::nullopt;
      return flv_format_number(r.f64());
    }
    if (type == 1) {
      if (r.remaining() < 1) return std::nullopt;
      // Any nonzero boolean byte reads as "Yes".
      return r.u8() ? "Yes" : "No";
    }
    // A string.
    if (r.remaining() < 2) return std::nullopt;
    const std::uint16_t n = r.u16be();
    // The length is charged before the copy. A refused charge returns nullopt after the length
    // field has already been consumed.
    if (r.remaining() < n || !read_budget::charge_text(n)) return std::nullopt;
    std::string s = text_of(r.bytes(n));
    // Top-level values drop trailing white space; strict-array items keep it.
    if (trim) s.resize(trimmed_size(s));
    return s;
  }

  void object(const std::string& prefix, int depth) {
    // Pairs are read until the 00 00 09 end marker, which is consumed, or until fewer than three
    // bytes remain.
    while (r.remaining() >= 3) {
      const auto at = r.pos();
      if (r.data()[at] == 0 && r.data()[at + 1] == 0 && r.data()[at + 2] == 9) {
        r.skip(3);
        return;
      }
      const std::uint16_t klen = r.u16be();
      // A key that runs past the data returns without reading a value.
      if (r.remaining() < klen) return;
      std::string key = text_of(r.bytes(klen));
      if (r.at_end()) return;
      std::string entry, lookup;
      if (prefix.empty()) {
        lookup = key;
        // At top level the raw key is also the lookup. cuePoints becomes the CuePoint prefix, so
        // its array items come out as CuePoint0..., CuePoint1....
        entry = key == "cuePoints" ? "CuePoint" : key;
      } else {
        // Under a "CuePoint" prefix (8 characters) followed by digits, "parameters" becomes
        // "Parameter", giving "CuePoint0Parameter". Deeper levels whose prefix already has
        // Parameter after the digits keep the key.
        if (key == "parameters" && prefix.starts_with("CuePoint")) {
          std::size_t i = 8;
          while (i < prefix.size() && prefix[i] >= '0' && prefix[i] <= '9') ++i;
          if (i > 8 && !std::string_view(prefix).substr(i).starts_with("Parameter")) key = "Parameter";
        }
        // A nested name is the prefix plus the key with its first letter upper-cased, and that
        // joined name is also the lookup.
        entry = prefix + ucfirst(key);
        lookup = entry;
      }
      value(r.u8(), entry, lookup, depth);
    }
  }

  // An ECMA array (8) has a 4-byte count before its key/value pairs, which is skipped; the pairs
  // are then read like an object (3).
  void nested(bool ecma, const std::string& prefix, int depth) {
    if (depth >= kMaxDepth) return stop();
    if (ecma) {
      if (r.remaining() < 4) return;
      r.skip(4);
    }
    object(prefix, depth + 1);
  }

  void value(std::uint8_t type, const std::string& entry, const std::string& lookup, int depth) {
    switch (type) {
      case 0: {
        if (r.remaining() < 8) return;
        // The number is formatted through its mapped name, so a duration of 3725 comes out as
        // "1:02:05".
        put(lookup, number_text(lookup_tag(lookup), r.f64()));
        return;
      }
      case 1: case 2:
        if (auto s = scalar(type, true)) put(lookup, std::move(*s));
        return;
      case 3: case 8: return nested(type == 8, entry, depth);
      // Null, undefined and object-end markers have no body and give no tag.
      case 5: case 6: case 9: return;
      case 10: return strict_array(entry, lookup, depth);
      case 11: {
        // A date is 8 bytes of milliseconds followed by a signed 16-bit offset in minutes.
        if (r.remaining() < 10) return;
        const double ms = r.f64();
        const auto offset = std::int16_t(r.u16be());
        if (auto d = date_text(ms, offset)) put(lookup, std::move(*d));
        return;
      }
      // Long strings and XML have a 32-bit length, which is charged before the copy.
      case 12: case 15: {
        if (r.remaining() < 4) return;
        const std::uint32_t n = r.u32be();
        if (r.remaining() < n || !read_budget::charge_text(n)) return;
        put(lookup, text_of(r.bytes(n)));
        return;
      }
      // An unknown type has no known body length, so nothing after it can be located.
      default: return stop();
    }
  }

  // Scalars are joined with ", " into one tag, so [1, 2.5] gives "1, 2.5". Objects and ECMA arrays
  // become entries prefixed with the array name and index, such as CuePoint0. A short or refused
  // scalar ends the array, keeping what was joined so far.
  void strict_array(const std::string& entry, const std::string& lookup, int depth) {
    if (r.remaining() < 4) return;
    const std::uint32_t count = r.u32be();
    std::string joined;
    bool any = false;
    for (std::uint32_t i = 0; i < count && !r.at_end(); ++i) {
      const std::uint8_t type = r.u8();
      if (type == 3 || type == 8) {
        if (depth >= kMaxDepth) { stop(); break; }
        if (type == 8) {
          if (r.remaining() < 4) break;
          r.skip(4);
        }
        object(entry + std::to_string(i), depth + 1);
        continue;
      }
      // Any other type above 2 ends the walk.
      if (type > 2) { stop(); break; }
      auto s = scalar(type, false);
      // Each item is charged again with room for its separator.
      if (!s || !read_budget::charge_text(s->size() + 2)) break;
      if (any) joined += ", ";
      joined += *s;
      any = true;
    }
    if (any) put(lookup, std::move(joined));
  }
};

// Indexed by the high four bits of the first audio data byte, so every index 0..15 has an entry.
constexpr const char* kAudioEncodings[16] = {
    "Uncompressed", "ADPCM", "MP3", "Uncompressed LE", "Nellymoser 16kHz", "Nellymoser 8kHz", "Nellymoser",
    "G711 A-law", "G711 mu-law", "Unknown", "AAC", "Speex", "Unknown", "Unknown", "MP3 8kHz", "Device-specific"};
// Indexed by bits 2-3 of that same byte.
constexpr const char* kSampleRates[4] = {"5512", "11025", "22050", "44100"};

const char* video_encoding(unsigned id) {
  static constexpr const char* kNames[] = {"Sorenson H.263", "Screen video", "On2 VP6", "On2 VP6 with alpha",
                                           "Screen video v2", "H.264"};
  // Codec ids 2..7 have names; all others are "Unknown".
  return id >= 2 && id <= 7 ? kNames[id - 2] : "Unknown";
}

void read_metadata(ByteSpan data, std::vector<Tag>& tags) {
  const std::uint64_t size = data.size();
  // The data must begin with an AMF string (type 2). size >= 3 guarantees the 2-byte length read
  // below.
  if (size < 3 || data[0] != 2) return;
  const std::uint64_t n = *get_u16be(data, 1);
  // The name must be the 10 bytes "onMetaData", with at least one byte after it.
  if (n + 3 > size || !has_bytes_at(data, 3, "onMetaData") || n != 10 || n + 3 >= size) return;
  std::uint64_t start;
  // An object marker starts the pairs right after itself; an ECMA array marker also skips its
  // 4-byte count. Any other marker yields no tags.
  if (data[n + 3] == 3) start = n + 4;
  else if (data[n + 3] == 8 && n + 8 <= size) start = n + 8;
  else return;
  AmfWalk walk{ByteReader(data), tags};
  walk.r.seek(start);
  walk.object("", 0);
}

}  // namespace

std::string flv_format_number(double v) {
  // NaN and infinities fail the magnitude test and reach their named cases below. Values of 1e15
  // and more print in fixed-point even when they are whole.
  if (std::fabs(v) < 1e15 && v == std::trunc(v)) return std::to_string(static_cast<long long>(v));
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  return strip_trailing(strip_trailing(text_number::fixed(v, 10), '0'), '.');
}

std::string flv_convert_bitrate(double b) {
  static constexpr const char* kUnits[] = {"bps", "kbps", "Mbps", "Gbps"};
  int unit = 0;
  // NaN goes straight to the Gbps unit and prints "NaN Gbps".
  if (std::isnan(b)) unit = 3;
  else
    while (unit < 3 && b >= 1000) { b /= 1000; ++unit; }
  std::string number;
  if (std::isnan(b)) number = "NaN";
  else if (b >= 100 || std::isinf(b)) number = text_number::fixed(b, 0);
  else if (b == 0) number = "0";
  else {
    // p shifts the value so three significant digits sit before the point. 1.2345 gives p 2,
    // round(123.45) = 123, and back 1.23; 12.345 gives p 1 and 12.3.
    const int p = 2 - int(std::floor(std::log10(std::fabs(b))));
    const double x = scale10(std::round(scale10(b, p)), -p);
    // A value that rounds to a whole number prints without decimals: 0.9999 gives p 3,
    // round(999.9) = 1000, and so "1".
    number = x == std::trunc(x) ? text_number::fixed(x, 0)
                                : strip_trailing(strip_trailing(text_number::fixed(x, 6), '0'), '.');
  }
  return number + " " + kUnits[unit];
}

std::string flv_convert_duration(double s) {
  if (s == 0) return "0 s";
  // A NaN duration prints as "0:00:00".
  if (std::isnan(s)) return "0:00:00";
  // A negative value keeps its minus and formats its magnitude.
  const std::string sign = s < 0 ? "-" : "";
  s = std::fabs(s);
  if (s < 30) return sign + text_number::fixed(s, 2) + " s";
  // From 30 s on, the value is rounded to whole seconds; saturate_u64 bounds huge values so the
  // conversion cannot overflow.
  const std::uint64_t total = media_text::saturate_u64(s + 0.5);
  const std::uint64_t hours = total / 3600;
  char buf[96];
  // Exactly 24 hours still prints "24:00:00". 90061 s has 25 hours and prints "1d 1:01:01".
  if (hours <= 24)
    std::snprintf(buf, sizeof buf, "%llu:%02u:%02u", static_cast<unsigned long long>(hours),
                  unsigned(total % 3600 / 60), unsigned(total % 60));
  else
    std::snprintf(buf, sizeof buf, "%llud %u:%02u:%02u", static_cast<unsigned long long>(hours / 24),
                  unsigned(hours % 24), unsigned(total % 3600 / 60), unsigned(total % 60));
  return sign + buf;
}

Result<std::vector<Tag>> read_flv(std::span<const std::uint8_t> d) {
  // The header is nine bytes: "FLV", version 1, flags at offset 4 (0x04 audio, 0x01 video), and
  // the header length at offset 5.
  if (d.size() < 9 || !has_bytes_at(d, 0, std::string_view("FLV\x01", 4)))
    return Error::invalid_data("not an FLV file");
  const std::uint8_t flags = d[4];
  const std::uint64_t header = *get_u32be(d, 5);
  // Tags start after the header and the 4-byte previous-tag-size field that follows it. A header
  // length too large for that leaves pos where the range check below ends the loop.
  std::uint64_t pos = header + 4 <= d.size() ? header + 4 : header;

  std::vector<Tag> tags;
  bool meta_seen = false, audio_seen = false, video_seen = false;
  while (in_range(d.size(), pos, 11)) {
    // The scan ends once metadata has been seen, along with each stream whose flag is set.
    if (meta_seen && (!(flags & 0x04) || audio_seen) && (!(flags & 0x01) || video_seen)) break;
    const std::uint8_t type = d[pos];
    // A tag header is the type byte, a 24-bit big-endian data size, then timestamp and stream id,
    // 11 bytes in all.
    const std::uint32_t size = (std::uint32_t(d[pos + 1]) << 16) | (std::uint32_t(d[pos + 2]) << 8) | d[pos + 3];
    const std::uint64_t data_start = pos + 11;
    if (!in_range(d.size(), data_start, size)) break;
    const ByteSpan data = d.subspan(data_start, size);
    const std::size_t from = tags.size();
    // The first data byte packs codec (high four bits), rate, sample size and channels. For
    // example, 0x2F gives codec 2 "MP3", "44100", 16 bits, stereo.
    if (type == 8 && size != 0 && !audio_seen) {
      const unsigned b = data[0];
      emit(tags, "AudioCodecID", "Audio Codec ID", std::to_string(b >> 4));
      emit(tags, "AudioSampleRate", "Audio Sample Rate", kSampleRates[(b >> 2) & 3]);
      emit(tags, "AudioBitsPerSample", "Audio Bits Per Sample", b & 2 ? "16" : "8");
      emit(tags, "AudioChannels", "Audio Channels", b & 1 ? "2 (stereo)" : "1 (mono)");
      emit(tags, "AudioEncoding", "Audio Encoding", kAudioEncodings[b >> 4]);
      misc::mark_describes_file(tags, from);
      audio_seen = true;
    } else if (type == 9 && size != 0 && !video_seen) {
      // The low four bits are the codec id: 0x17 gives 7, "H.264".
      emit(tags, "VideoCodecID", "Video Codec ID", std::to_string(data[0] & 0x0F));
      emit(tags, "VideoEncoding", "Video Encoding", video_encoding(data[0] & 0x0F));
      misc::mark_describes_file(tags, from);
      video_seen = true;
    } else if (type == 18 && !meta_seen) {
      read_metadata(data, tags);
      meta_seen = true;
    }
    // Skips the data and the 4-byte previous-tag-size trailer after it.
    pos = data_start + size + 4;
  }

  const auto has = [&](std::string_view name) {
    for (const Tag& t : tags)
      if (t.name == name) return true;
    return false;
  };
  const std::size_t from = tags.size();
  // Flags add these tags only when the metadata gave none.
  if ((flags & 0x04) && !has("HasAudio")) emit(tags, "HasAudio", "Has Audio", "Yes");
  if ((flags & 0x01) && !has("HasVideo")) emit(tags, "HasVideo", "Has Video", "Yes");
  misc::mark_describes_file(tags, from);

  // Of several tags with one name only the last stays, in emission order.
  std::unordered_map<std::string_view, std::size_t> last;
  // A later index overwrites an earlier one, so for a name given both by a codec byte and by
  // metadata, such as AudioCodecID, the one later in file order wins. The string_view keys point
  // into names that stay unchanged until the move below.
  for (std::size_t i = 0; i < tags.size(); ++i) last[tags[i].name] = i;
  std::vector<bool> keep(tags.size());
  // Survivors keep their emission order.
  for (const auto& [name, i] : last) keep[i] = true;
  std::vector<Tag> out;
  for (std::size_t i = 0; i < tags.size(); ++i)
    if (keep[i]) out.push_back(std::move(tags[i]));
  return out;
}

}  // namespace metaweft::formats::flv
