/*
 * Reads the city database file and answers nearest-city queries from it. parse checks a text
 * header and then reads fixed-size city records, each followed by a name line. After the records
 * come a country list and three plain name lists, each section closed by an end mark that starts
 * with four zero bytes. find_nearest scans every record, picks the closest one and resolves that
 * record's indexes into the name lists. load_default tries the paths from search_paths in order
 * and keeps the first file that reads and parses.
 */
#include "composite/geolocation.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"

namespace metaweft::geolocation {
namespace {

// Each city record is 13 packed bytes followed by its name up to a line feed, so a record needs at
// least 14 bytes.
constexpr std::size_t kRecordFixed = 13;
constexpr double kPi = 3.14159265358979323846;

// Checks bounds first, so a short tail reads as no end mark instead of reading past the data.
bool four_zeros(ByteSpan d, std::size_t pos) {
  return in_range(d.size(), pos, 4) && d[pos] == 0 && d[pos + 1] == 0 && d[pos + 2] == 0 &&
         d[pos + 3] == 0;
}

// Returns zero once pos passes the end, so loops guarded by it stop instead of underflowing.
std::size_t remaining(ByteSpan d, std::size_t pos) { return pos <= d.size() ? d.size() - pos : 0; }

// The line from `pos` to the next line feed (or the end); `pos` moves past the line feed.
ByteSpan take_line(ByteSpan d, std::size_t& pos) {
  const auto begin = d.begin() + static_cast<std::ptrdiff_t>(pos);
  const auto lf = std::find(begin, d.end(), std::uint8_t{0x0A});
  const std::size_t end = static_cast<std::size_t>(lf - d.begin());
  ByteSpan line = d.subspan(pos, end - pos);
  pos = lf == d.end() ? d.size() : end + 1;
  return line;
}

// Accepts an optional leading '+' followed by digits only; from_chars rejects values too large for
// 64 bits.
std::optional<std::uint64_t> parse_count(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint64_t out = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return out;
}

// Rounds to four decimals, so 12.345678 becomes 12.3457.
double round4(double x) { return std::round(x * 10000.0) / 10000.0; }

// The error_code overloads keep a missing path from throwing. Non-regular files such as
// directories are refused before opening.
std::optional<std::vector<std::uint8_t>> read_whole(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::filesystem::path> executable_dir() {
  std::error_code ec;
#if defined(__APPLE__)
  // The first call, with a zero size, only reports the buffer size that is needed.
  std::uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::string buf(size, '\0');
  if (_NSGetExecutablePath(buf.data(), &size) != 0) return std::nullopt;
  std::filesystem::path exe = std::filesystem::canonical(buf.c_str(), ec);
#else
  // Elsewhere the /proc/self/exe link names the running program. Where the link is absent, ec is
  // set and no directory is returned.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
#endif
  if (ec || exe.empty() || !exe.has_parent_path()) return std::nullopt;
  return exe.parent_path();
}

}  // namespace

std::vector<std::string> read_string_list(std::span<const std::uint8_t> data, std::size_t& pos) {
  std::vector<std::string> out;
  // Reads one name per line until an end mark is found or fewer than 6 bytes remain. pos is left
  // on the mark so that the caller can skip it.
  while (remaining(data, pos) >= 6) {
    if (four_zeros(data, pos)) break;
    out.push_back(encoding::decode_utf8_or_latin1(take_line(data, pos)));
  }
  return out;
}

std::optional<GeolocationDb> GeolocationDb::parse(std::span<const std::uint8_t> data) {
  const auto lf = std::find(data.begin(), data.end(), std::uint8_t{0x0A});
  if (lf == data.end()) return std::nullopt;
  const ByteSpan header = data.first(static_cast<std::size_t>(lf - data.begin()));
  if (!encoding::is_valid_utf8(header)) return std::nullopt;
  const std::string_view text(reinterpret_cast<const char*>(header.data()), header.size());
  // The header line must be valid UTF-8, start with "Geolocation" and carry the record count after
  // a tab.
  if (text.substr(0, 11) != "Geolocation") return std::nullopt;
  const auto tab = text.find('\t');
  if (tab == std::string_view::npos) return std::nullopt;
  const auto count = parse_count(text.substr(tab + 1));
  if (!count) return std::nullopt;

  GeolocationDb db;
  std::size_t pos = header.size() + 1;
  // An optional comment line starting with '#' follows the header and is skipped.
  if (pos < data.size() && data[pos] == '#') take_line(data, pos);

  // The count only sizes the reservation, and never beyond what the bytes could hold.
  db.cities.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(*count, data.size() / (kRecordFixed + 1))));
  while (remaining(data, pos) >= 6) {
    // The 6-byte end mark of the city section is consumed here. A tail too short for a record also
    // ends the section.
    if (four_zeros(data, pos)) {
      pos += 6;
      break;
    }
    if (remaining(data, pos) < kRecordFixed + 1) break;
    const ByteSpan r = data.subspan(pos, kRecordFixed);
    CityRecord c;
    // Latitude and longitude take 20 bits each: two whole bytes apiece plus one nibble of byte 2,
    // the high nibble for latitude and the low nibble for longitude.
    c.latitude_code = (std::uint32_t(r[0]) << 12) | (std::uint32_t(r[1]) << 4) | (r[2] >> 4);
    c.longitude_code = (std::uint32_t(r[3]) << 12) | (std::uint32_t(r[4]) << 4) | (r[2] & 0x0F);
    c.country_index = r[5];
    // population_code keeps bytes 5 to 8 whole. Its low 12 bits double as the region index, and
    // its upper nibbles hold the population digits read in find_nearest.
    c.population_code = (std::uint32_t(r[5]) << 24) | (std::uint32_t(r[6]) << 16) |
                        (std::uint32_t(r[7]) << 8) | std::uint32_t(r[8]);
    c.region_index = static_cast<std::uint16_t>(c.population_code & 0x0FFF);
    // The subregion takes 15 bits from bytes 9 and 10. The timezone's ninth bit is the top bit of
    // byte 12.
    c.subregion_index = static_cast<std::uint16_t>(((r[9] << 8) | r[10]) & 0x7FFF);
    c.timezone_index = static_cast<std::uint16_t>(r[11] | ((r[12] & 0x80) << 1));
    pos += kRecordFixed;
    c.name = encoding::decode_utf8_or_latin1(take_line(data, pos));
    db.cities.push_back(std::move(c));
  }

  if (remaining(data, pos) >= 6) {
    while (remaining(data, pos) >= 6) {
      if (four_zeros(data, pos)) break;
      const std::string line = encoding::decode_utf8_or_latin1(take_line(data, pos));
      if (line.size() < 2) continue;
      // The code is the first two characters, the name the rest.
      std::size_t cut = 0;
      // Steps over two code points rather than two bytes, so a multi-byte character in the code is
      // not cut in half.
      for (int k = 0; k < 2 && cut < line.size(); ++k) encoding::next_code_point(line, cut);
      db.countries.emplace_back(line.substr(0, cut), line.substr(cut));
    }
  }

  // Each list may begin with a 6-byte end mark left by the previous section. The mark is skipped
  // only when its first byte is zero.
  for (auto* list : {&db.regions, &db.subregions, &db.timezones}) {
    if (remaining(data, pos) >= 6 && data[pos] == 0) pos += 6;
    *list = read_string_list(data, pos);
  }
  return db;
}

std::optional<City> GeolocationDb::find_nearest(double latitude, double longitude) const {
  if (cities.empty()) return std::nullopt;
  // Codes map linearly onto degrees: 2^20 steps span 180 degrees of latitude and 360 degrees of
  // longitude. A latitude code of 524288 therefore gives 0.
  auto lat_of = [](const CityRecord& c) { return c.latitude_code * 180.0 / 1048576.0 - 90.0; };
  auto lon_of = [](const CityRecord& c) { return c.longitude_code * 360.0 / 1048576.0 - 180.0; };
  double best = DBL_MAX;
  std::size_t best_i = 0;
  for (std::size_t i = 0; i < cities.size(); ++i) {
    const double pc = lat_of(cities[i]);
    const double lc = lon_of(cities[i]);
    const double dphi = (latitude - pc) * kPi / 180.0;
    // The longitude difference is scaled by the cosine of the mean latitude. Comparing squared
    // distances keeps the same order without a square root, and the strict less-than keeps the
    // first of two equally near cities.
    const double dlam = (longitude - lc) * kPi / 180.0 * std::cos(((latitude + pc) * 0.5) * kPi / 180.0);
    const double d = dphi * dphi + dlam * dlam;
    if (d < best) {
      best = d;
      best_i = i;
    }
  }
  const CityRecord& r = cities[best_i];
  City city;
  city.name = r.name;
  if (r.country_index < countries.size()) {
    city.country_code = countries[r.country_index].first;
    city.country = countries[r.country_index].second;
  } else {
    city.country_code = "??";
    city.country = "Unknown";
  }
  auto at = [](const std::vector<std::string>& list, std::size_t i) {
    return i < list.size() ? list[i] : std::string();
  };
  city.region = at(regions, r.region_index);
  city.subregion = at(subregions, r.subregion_index);
  city.timezone = at(timezones, r.timezone_index);
  // Three nibbles give an exponent, a units digit and a tenths digit: e=6, n=2 and f=5 build
  // "2.5e+06", which parses as 2500000.
  const unsigned e = (r.population_code >> 20) & 0x0F;
  const unsigned n = (r.population_code >> 16) & 0x0F;
  const unsigned f = (r.population_code >> 12) & 0x0F;
  const std::string pop = std::to_string(n) + "." + std::to_string(f) + "e+0" + std::to_string(e);
  const double p = std::strtod(pop.c_str(), nullptr);
  city.population = p >= 0 && p < 1.8e19 ? static_cast<std::uint64_t>(p) : 0;
  city.latitude = round4(lat_of(r));
  city.longitude = round4(lon_of(r));
  return city;
}

std::vector<std::string> search_paths() {
  std::vector<std::string> paths = {"/usr/share/metaweft/Geolocation.dat",
                                    "/usr/local/share/metaweft/Geolocation.dat"};
  // The directory beside the executable is tried last, after the two system directories.
  if (auto dir = executable_dir()) paths.push_back((*dir / "Geolocation.dat").string());
  return paths;
}

std::optional<GeolocationDb> GeolocationDb::load_default() {
  for (const auto& path : search_paths()) {
    auto bytes = read_whole(path);
    // A file that cannot be read or parsed does not stop the search; the next path is tried.
    if (!bytes) continue;
    if (auto db = parse(*bytes)) return db;
  }
  return std::nullopt;
}

}  // namespace metaweft::geolocation
