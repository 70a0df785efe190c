#pragma once
// The sample decoders of the stream pass and the tag builders they share.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::quicktime_stream {

using Tags = std::vector<Tag>;

// Tags of group QuickTime/QuickTime; the GPS builders print degrees/minutes/seconds, "{:.4} m"
// and "{:.4}"; all but GPSDateTime and SampleTime-like texts are in family 2 "Location".
Tag mk_stream(std::string name, std::string description, Value value);
Tag mk_gps_lat(double v);
Tag mk_gps_lon(double v);
Tag mk_gps_alt(double v);
Tag mk_gps_spd(double v);
Tag mk_gps_trk(double v);
Tag mk_gps_dt(std::string text);

// The little-endian double at `pos`; the caller has checked the 8 bytes.
double get_f64_le(ByteSpan d, std::uint64_t pos);
// The little-endian float at `at`; 0 when the data ends first.
float f32le(ByteSpan b, std::uint64_t at);
// The first min(size, 14) bytes when all are ASCII digits.
std::optional<std::string> try_ascii_digits(ByteSpan d);

// Shared text rules: UTF-8 when valid, else Latin-1; numbers in the plain decimal syntax (sign,
// digits, point, exponent) or "inf"/"infinity"/"nan", nothing around them.
std::string text_of(ByteSpan d);
std::string text_of(std::string_view s);
std::optional<double> parse_number(std::string_view s);
std::string_view trim(std::string_view s);
// Shortest round-trip digits, never an exponent.
std::string shortest(double v);
// "DDMM.MMMM" as decimal degrees.
double nmea_degrees(double x);

// GPS samples.
bool parse_nmea_rmc(std::string_view text, Tags& out);
bool parse_nmea_gga(std::string_view text, Tags& out);
bool process_freegps(ByteSpan block, Tags& out);

// GoPro GPMF records of a "gpmd" sample between start and end.
bool process_gpmf_klv(ByteSpan sample, std::uint64_t start, std::uint64_t end, Tags& out);

// The other record decoders; each appends to `out`.
void decode_camm(ByteSpan sample, Tags& out);
bool decode_mebx(ByteSpan sample, Tags& out);
void decode_tx3g(ByteSpan sample, Tags& out);
void decode_plain_text(ByteSpan sample, Tags& out);
void decode_rvmi(ByteSpan sample, Tags& out);
void decode_video_records(ByteSpan sample, Tags& out);

}  // namespace metaweft::formats::quicktime_stream
