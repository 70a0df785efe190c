#pragma once
// The optional city database (Geolocation.dat) and nearest-city queries.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace metaweft::geolocation {

struct CityRecord {
  std::string name;
  std::uint32_t latitude_code = 0;   // 20 significant bits
  std::uint32_t longitude_code = 0;  // 20 significant bits
  std::uint32_t population_code = 0;
  std::uint16_t region_index = 0;
  std::uint16_t subregion_index = 0;
  std::uint16_t timezone_index = 0;  // 9 significant bits
  std::uint8_t country_index = 0;
};

struct City {
  std::string name;
  std::string country_code;
  std::string country;
  std::string region;
  std::string subregion;
  std::string timezone;
  std::uint64_t population = 0;
  double latitude = 0;
  double longitude = 0;
};

struct GeolocationDb {
  std::vector<CityRecord> cities;
  std::vector<std::pair<std::string, std::string>> countries;
  std::vector<std::string> regions;
  std::vector<std::string> subregions;
  std::vector<std::string> timezones;

  // The first installed database that reads and parses; absent when there is none.
  static std::optional<GeolocationDb> load_default();
  // Absent when the header is invalid; damage after it only shortens the sections.
  static std::optional<GeolocationDb> parse(std::span<const std::uint8_t> data);
  // Absent only when the database holds no city.
  std::optional<City> find_nearest(double latitude, double longitude) const;
};

// One name section from `pos`; leaves `pos` at the section's end mark or where reading stopped.
std::vector<std::string> read_string_list(std::span<const std::uint8_t> data, std::size_t& pos);

// The places load_default looks at, in order. Paths relative to the working directory are not
// among them, so a file planted there cannot change what a read reports.
std::vector<std::string> search_paths();

}  // namespace metaweft::geolocation
