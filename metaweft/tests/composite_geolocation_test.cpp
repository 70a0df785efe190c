// The city database: parsing fixture files built here, nearest-city queries and the city
// composites. No real database is used or needed.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "composite/composite.hpp"
#include "composite/geolocation.hpp"
#include "composite_test_support.hpp"

using namespace comptest;
using metaweft::geolocation::GeolocationDb;
namespace geo = metaweft::geolocation;

namespace {

// The defaults e = 6, n = 1 and f = 5 are the nibbles that the first test expects to read back as
// population 1500000.
struct FixtureCity {
  double lat, lon;
  std::uint8_t country;
  std::uint16_t region, subregion, timezone;
  std::string name;
  std::uint8_t e = 6, n = 1, f = 5;
};

// Each int is stored as one char, so only its low byte is kept.
void put(std::string& out, std::initializer_list<int> bytes) {
  for (int b : bytes) out.push_back(static_cast<char>(b));
}

// A record is 13 fixed bytes, then the name, then a newline.
std::string record(const FixtureCity& c) {
  // Latitude -90..90 maps onto a 20-bit code, (lat + 90) / 180 * 1048576. At 90 this gives
  // 1048576, which the mask turns into 0, the same code as -90.
  const auto lat = static_cast<std::uint32_t>(std::lround((c.lat + 90) / 180 * 1048576)) & 0xFFFFF;
  const auto lon = static_cast<std::uint32_t>(std::lround((c.lon + 180) / 360 * 1048576)) & 0xFFFFF;
  std::string r;
  // The layout is latitude bits 19..12 and 11..4, then a byte sharing the low nibbles of latitude
  // (high) and longitude (low), then longitude bits 19..12 and 11..4, country, the e/n nibbles, f
  // with region bits 11..8, region low byte, subregion (15 bits), time-zone low byte, and a final
  // byte whose 0x80 bit holds time-zone bit 8.
  put(r, {int(lat >> 12), int((lat >> 4) & 0xFF), int(((lat & 0xF) << 4) | (lon & 0xF)), int(lon >> 12),
          int((lon >> 4) & 0xFF), c.country, (c.e << 4) | c.n, (c.f << 4) | (c.region >> 8), c.region & 0xFF,
          (c.subregion >> 8) & 0x7F, c.subregion & 0xFF, c.timezone & 0xFF, (c.timezone & 0x100) ? 0x80 : 0});
  return r + c.name + "\n";
}

// The length argument is needed: from a plain literal the string would stop at the first NUL and
// be empty.
const std::string kEnd("\0\0\0\0\0\0", 6);

// The file is the header line, an optional comment, the records, a terminator, and then four
// string lists, each ended by its own terminator.
struct Fixture {
  std::string count = "2";
  std::string comment;
  std::vector<FixtureCity> cities;
  // Each country line is a two-letter code followed by the name.
  std::vector<std::string> countries{"FRFrance", "USUnited States"};
  std::vector<std::string> regions{"Ile-de-France", "New York"};
  std::vector<std::string> subregions{"Paris", "Kings"};
  std::vector<std::string> timezones{"Europe/Paris", "America/New_York"};

  std::string bytes() const {
    std::string out = "Geolocation2\t" + count + "\n" + comment;
    for (const auto& c : cities) out += record(c);
    out += kEnd;
    // The list order, countries, regions, subregions then time zones, is the order the parser
    // assigns them.
    for (const auto* list : {&countries, &regions, &subregions, &timezones}) {
      for (const auto& line : *list) out += line + "\n";
      out += kEnd;
    }
    return out;
  }
  std::optional<GeolocationDb> parse() const {
    const std::string b = bytes();
    return GeolocationDb::parse({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()});
  }
};

Fixture two_cities() {
  Fixture f;
  // Paris uses index 0 in every list and New York City index 1, so each city takes its matching
  // line.
  f.cities = {{48.8566, 2.3522, 0, 0, 0, 0, "Paris"}, {40.7128, -74.006, 1, 1, 1, 1, "New York City"}};
  return f;
}

std::optional<GeolocationDb> parse_text(const std::string& s) {
  return GeolocationDb::parse({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

}  // namespace

TEST(Geolocation, ParsesAndAnswersTheNearestCity) {
  auto db = two_cities().parse();
  ASSERT_TRUE(db);
  ASSERT_EQ(db->cities.size(), 2u);
  auto city = db->find_nearest(48.0, 2.0);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->name, "Paris");
  EXPECT_EQ(city->country_code, "FR");
  EXPECT_EQ(city->country, "France");
  EXPECT_EQ(city->region, "Ile-de-France");
  EXPECT_EQ(city->subregion, "Paris");
  EXPECT_EQ(city->timezone, "Europe/Paris");
  EXPECT_EQ(city->population, 1500000u);
  // The city's own position, at four decimals.
  EXPECT_EQ(city->latitude, std::round(city->latitude * 10000) / 10000);
  EXPECT_NEAR(city->latitude, 48.8566, 2e-4);
  auto ny = db->find_nearest(41, -73);
  ASSERT_TRUE(ny);
  EXPECT_EQ(ny->name, "New York City");
  EXPECT_EQ(ny->timezone, "America/New_York");
}

TEST(Geolocation, RejectsBadHeaders) {
  // The same valid body follows each bad header, so only the header can cause the rejection.
  const std::string body = two_cities().bytes().substr(std::string("Geolocation2\t2\n").size());
  // The bad headers are: a space for the tab, an empty count, a lone sign, a negative count,
  // trailing letters, a leading space, an overflowing count, the wrong case, a short magic word,
  // and a non-ASCII byte.
  for (const char* header : {"Geolocation2 2\n", "Geolocation2\t\n", "Geolocation2\t+\n", "Geolocation2\t-\n",
                             "Geolocation2\t-1\n", "Geolocation2\t12a\n", "Geolocation2\t 2\n",
                             "Geolocation2\t99999999999999999999\n", "geolocation2\t2\n", "Geo\t2\n",
                             "Geolocation\xff\t2\n"})
    EXPECT_FALSE(parse_text(header + body)) << header;
  // A header without its closing newline is rejected.
  EXPECT_FALSE(parse_text("Geolocation\t2"));
  // The shorter magic "Geolocation" with a "+2" count is accepted, although a lone "+" is not.
  EXPECT_TRUE(parse_text("Geolocation\t+2\n" + body));
}

TEST(Geolocation, TheCountOnlySizesTheReservation) {
  // The largest 64-bit value is included; the city count still comes only from the records.
  for (const char* count : {"0", "1", "1000", "18446744073709551615"}) {
    auto f = two_cities();
    f.count = count;
    auto db = f.parse();
    ASSERT_TRUE(db) << count;
    EXPECT_EQ(db->cities.size(), 2u) << count;
    EXPECT_EQ(db->find_nearest(41, -73)->name, "New York City") << count;
  }
}

TEST(Geolocation, SectionRules) {
  // One comment line is skipped; a second is read as a city record.
  auto f = two_cities();
  f.comment = "# made for a test\n";
  EXPECT_EQ(f.parse()->cities.size(), 2u);
  f.comment = "# one\n# second line, long enough\n";
  // The second comment line is taken as a record, giving three cities.
  EXPECT_EQ(f.parse()->cities.size(), 3u);

  // A one-character country line takes no index; an empty region line does.
  f = two_cities();
  // The one-character line "X" is skipped, so "FRFrance" stays at index 0 and Paris is still in
  // France.
  f.countries = {"X", "FRFrance", "USUnited States"};
  // An empty region line still takes index 0, so Paris gets an empty region and two regions are
  // kept.
  f.regions = {"", "New York"};
  auto db = f.parse();
  ASSERT_TRUE(db);
  EXPECT_EQ(db->countries.size(), 2u);
  auto paris = db->find_nearest(48.8, 2.3);
  EXPECT_EQ(paris->country, "France");
  EXPECT_EQ(paris->region, "");
  EXPECT_EQ(db->regions.size(), 2u);

  // Indices beyond their lists.
  f = two_cities();
  f.cities[0].country = 7;
  f.cities[0].subregion = 300;
  f.cities[0].timezone = 0x1FF;
  paris = f.parse()->find_nearest(48.8, 2.3);
  EXPECT_EQ(paris->country_code, "??");
  EXPECT_EQ(paris->country, "Unknown");
  EXPECT_EQ(paris->subregion, "");
  EXPECT_EQ(paris->timezone, "");

  // Nine-bit time-zone index.
  f = two_cities();
  // 300 zones make index 257 reachable, and it needs bit 8, so the record's last byte carries
  // 0x80.
  f.timezones.assign(300, "tz");
  f.timezones[257] = "Zone 257";
  f.cities[0].timezone = 257;
  EXPECT_EQ(f.parse()->find_nearest(48.8, 2.3)->timezone, "Zone 257");

  // A valid header and nothing else.
  db = parse_text("Geolocation\t5\n");
  ASSERT_TRUE(db);
  EXPECT_FALSE(db->find_nearest(0, 0));

  // Names that are not UTF-8 are Latin-1.
  f = two_cities();
  // The lone 0xE9 byte is not valid UTF-8 and is read as Latin-1 é.
  f.cities[0].name = "Orl\xe9" "ans";
  EXPECT_EQ(f.parse()->find_nearest(48.8, 2.3)->name, "Orl\u00e9ans");
}

TEST(Geolocation, DistanceRules) {
  Fixture f;
  // For cities at the same distance, the first one listed wins.
  f.cities = {{10, 10, 0, 0, 0, 0, "First"}, {10, 10, 0, 0, 0, 0, "Second"}};
  EXPECT_EQ(f.parse()->find_nearest(10, 10)->name, "First");
  // No wrap across the date line.
  f.cities = {{0, -179.9, 0, 0, 0, 0, "West edge"}, {0, 170, 0, 0, 0, 0, "Far east"}};
  EXPECT_EQ(f.parse()->find_nearest(0, 179.9)->name, "Far east");
  // A latitude code of 1.
  std::string south = "Geolocation\t1\n";
  // The third byte 0x10 puts 1 in the latitude's low nibble, giving -90 + 180 / 1048576 ≈
  // -89.99983, which rounds to -89.9998.
  put(south, {0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  south += "South\n" + kEnd;
  auto db = parse_text(south);
  ASSERT_TRUE(db);
  EXPECT_DOUBLE_EQ(db->find_nearest(0, 0)->latitude, -89.9998);
  // A query that is not a number still answers with the first city.
  EXPECT_EQ(db->find_nearest(NAN, 0)->name, "South");
}

TEST(Geolocation, DamagedSectionsEndEarly) {
  const std::string whole = two_cities().bytes();
  // Every prefix length is tried, from empty to whole: prefixes shorter than the header are
  // rejected, and all longer ones parse with at most two cities, with a query that must not fail.
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    auto db = parse_text(whole.substr(0, cut));
    if (cut < std::string("Geolocation2\t2\n").size()) {
      EXPECT_FALSE(db);
      continue;
    }
    ASSERT_TRUE(db) << cut;
    EXPECT_LE(db->cities.size(), 2u);
    (void)db->find_nearest(1, 1);
  }
  std::size_t pos = 0;
  // Reading stops at the terminator, and pos ends at 5, the length of "a\nbb\n", so "c" is never
  // read.
  const std::string list = "a\nbb\n" + kEnd + "c\n";
  const auto names = geo::read_string_list({reinterpret_cast<const std::uint8_t*>(list.data()), list.size()}, pos);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "bb"}));
  EXPECT_EQ(pos, 5u);
}

TEST(Geolocation, SearchPathsAreAbsolute) {
  const auto paths = geo::search_paths();
  ASSERT_GE(paths.size(), 2u);
  EXPECT_EQ(paths[0], "/usr/share/metaweft/Geolocation.dat");
  EXPECT_EQ(paths[1], "/usr/local/share/metaweft/Geolocation.dat");
  for (const auto& p : paths) EXPECT_EQ(p.front(), '/') << p;
}

TEST(Geolocation, CityComposites) {
  auto f = two_cities();
  f.regions = {"", "New York"};
  const auto db = f.parse();
  ASSERT_TRUE(db);
  // The position is given in degrees and minutes with zero seconds, so 48°51' is 48.85 and 2°21'
  // is 2.35.
  auto dms = [](std::uint32_t d, std::uint32_t m) {
    return Value::list({Value::urational(d, 1), Value::urational(m, 1), Value::urational(0, 1)});
  };
  std::vector<Tag> paris{tag("GPSLatitude", "48 51 0", dms(48, 51)), text("GPSLatitudeRef", "North"),
                         tag("GPSLongitude", "2 21 0", dms(2, 21)), text("GPSLongitudeRef", "East")};
  int calls = 0;
  // calls counts how often the database provider is asked for the database.
  auto with_db = [&](const std::vector<Tag>& tags) {
    return metaweft::composite::compute_composite_tags_with(tags, [&] {
      ++calls;
      return &*db;
    });
  };
  auto out = with_db(paris);
  std::vector<std::string> got;
  for (const auto& t : out)
    if (t.name.rfind("GPS", 0) == 0) got.push_back(t.name + "=" + t.print_value);
  // There is no GPSRegion, because Paris's region line is empty.
  EXPECT_EQ(got, (std::vector<std::string>{"GPSPosition=48.850000 deg, 2.350000 deg", "GPSCity=Paris",
                                           "GPSCountryCode=FR", "GPSCountry=France", "GPSSubregion=Paris",
                                           "GPSTimezone=Europe/Paris"}));
  EXPECT_EQ(calls, 1);

  // Minutes that are not numbers: a position, but no city and no database use.
  paris[0].raw_value = Value::list({Value::urational(48, 1), Value::string("x"), Value::urational(0, 1)});
  out = with_db(paris);
  EXPECT_NE(find(out, "GPSPosition"), nullptr);
  EXPECT_EQ(find(out, "GPSCity"), nullptr);
  EXPECT_EQ(calls, 1);

  // Without a database: a position, no city.
  paris[0].raw_value = dms(48, 51);
  // With no provider, there is a position but no city.
  out = composites(paris);
  EXPECT_NE(find(out, "GPSPosition"), nullptr);
  EXPECT_EQ(find(out, "GPSCity"), nullptr);
}
