/*
 * Tests the binary property list parser on files assembled byte by byte. Builder lays out header,
 * objects, offset table and trailer, and the small encoders make markers with one-byte references.
 * parse_one wraps a value as the only entry of a top dictionary under key k, and value_of returns
 * that entry or nullopt, which separates an invalid object from a failed file. Tests cover header
 * and trailer checks, scalar decoding, extended counts, container filtering, limits on
 * self-reference and sharing, deep cloning, and random damage. TzGuard pins TZ for the date tests.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/plist.hpp"

namespace pl = metaweft::formats::plist;
using PV = pl::PlistValue;
using namespace std::string_literals;

namespace {

// A binary property list from raw objects: object i is objs[i]; references are one byte.
struct Builder {
  // Encoded objects in order; an object's index is the number references use.
  std::vector<std::string> objs;
  std::string header = "bplist00";
  // Bytes per offset-table entry, written big-endian.
  std::uint8_t offset_size = 2;
  // Stored only in the trailer. dict() and array() always emit one-byte references, so any other
  // value makes the parser read them differently, which DictCutOffAtTheEndOfTheData relies on.
  std::uint8_t ref_size = 1;
  std::optional<std::uint64_t> count;  // overrides
  // Index of the top object; it defaults to object 0.
  std::uint64_t top = 0;
  // Added to the real table offset so the trailer can point somewhere else.
  std::int64_t table_shift = 0;

  // Returns the new index as one byte, which matches the one-byte references but wraps past 255
  // objects.
  std::uint8_t add(std::string o) {
    objs.push_back(std::move(o));
    return std::uint8_t(objs.size() - 1);
  }
  std::vector<std::uint8_t> build() const {
    std::string d = header;
    std::vector<std::uint64_t> offs;
    // Records each object's offset before appending it.
    for (const auto& o : objs) offs.push_back(d.size()), d += o;
    const std::uint64_t table = d.size();
    for (auto off : offs)
      for (int b = offset_size - 1; b >= 0; --b) d += char(b < 8 ? (off >> (8 * b)) & 0xFF : 0);
    // The trailer keeps offset size at byte 6 and reference size at byte 7, then big-endian 64-bit
    // count, top and table offset at bytes 8, 16 and 24.
    std::string trailer(32, '\0');
    trailer[6] = char(offset_size);
    trailer[7] = char(ref_size);
    auto put64 = [&](int at, std::uint64_t v) {
      for (int i = 0; i < 8; ++i) trailer[at + i] = char((v >> (56 - 8 * i)) & 0xFF);
    };
    put64(8, count.value_or(objs.size()));
    put64(16, top);
    put64(24, table + table_shift);
    d += trailer;
    return {d.begin(), d.end()};
  }
};

// Puts the length in the low four bits of marker 0x5_, so it only works for strings shorter than
// 15 bytes. ExtendedCounts builds longer ones by hand.
std::string ascii(std::string_view s) { return char(0x50 | s.size()) + std::string(s); }
// A dictionary marker with the pair count, then all key references, then all value references, one
// byte each. It has the same limit of fewer than 15 entries.
std::string dict(std::vector<std::uint8_t> keys, std::vector<std::uint8_t> vals) {
  std::string o(1, char(0xD0 | keys.size()));
  for (auto k : keys) o += char(k);
  for (auto v : vals) o += char(v);
  return o;
}
std::string array(std::vector<std::uint8_t> refs) {
  std::string o(1, char(0xA0 | refs.size()));
  for (auto r : refs) o += char(r);
  return o;
}
// Marker 0x23 followed by the double's bits in big-endian order. The shifts work on the integer,
// so host byte order does not matter.
std::string real64(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, 8);
  std::string o = "\x23";
  for (int i = 7; i >= 0; --i) o += char((b >> (8 * i)) & 0xFF);
  return o;
}
// The same eight bytes with marker 0x33. ScalarObjects shows that 0.0 is 2001:01:01 00:00:00.
std::string date(double x) {
  std::string o = real64(x);
  o[0] = '\x33';
  return o;
}

// {"k": value}
std::optional<PV::Dict> parse_one(const std::string& value) {
  // Object 0 is {ref 1: ref 2}, object 1 is the key k and object 2 is the value under test.
  Builder b;
  b.add(dict({1}, {2}));
  b.add(ascii("k"));
  b.add(value);
  return pl::parse_binary_plist(b.build());
}

std::optional<PV> value_of(const std::string& value) {
  auto d = parse_one(value);
  if (!d || !d->count("k")) return std::nullopt;
  return d->at("k");
}

// Sets TZ for one scope and puts it back, or unsets it, in the destructor, so an ASSERT that
// returns early still restores it.
class TzGuard {
 public:
  explicit TzGuard(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
  }
  ~TzGuard() {
    if (old_) ::setenv("TZ", old_->c_str(), 1);
    else ::unsetenv("TZ");
  }

 private:
  std::optional<std::string> old_;
};

}  // namespace

TEST(BinaryPlist, HeaderAndTrailerChecks) {
  Builder ok;
  ok.add(dict({1}, {2}));
  ok.add(ascii("k"));
  ok.add("\x10\x05");
  ASSERT_TRUE(pl::parse_binary_plist(ok.build()));

  // The magic is compared case-sensitively, but a different version suffix is still accepted.
  auto v1 = ok;
  v1.header = "bplist01";
  EXPECT_TRUE(pl::parse_binary_plist(v1.build()));
  auto bad = ok;
  bad.header = "bplisT00";
  EXPECT_FALSE(pl::parse_binary_plist(bad.build()));

  // 39 bytes cannot hold the 8-byte header plus the 32-byte trailer.
  std::vector<std::uint8_t> small(39, 0);
  std::memcpy(small.data(), "bplist00", 8);
  EXPECT_FALSE(pl::parse_binary_plist(small));

  auto ref0 = ok;
  ref0.ref_size = 0;
  EXPECT_FALSE(pl::parse_binary_plist(ref0.build()));
  auto off0 = ok;
  off0.offset_size = 0;
  EXPECT_FALSE(pl::parse_binary_plist(off0.build()));
  auto top = ok;
  // With three objects, index 3 is one past the last object.
  top.top = 3;
  EXPECT_FALSE(pl::parse_binary_plist(top.build()));
  auto past = ok;
  past.table_shift = 33;  // the table ends one byte past the data
  EXPECT_FALSE(pl::parse_binary_plist(past.build()));
  auto huge = ok;
  huge.count = std::numeric_limits<std::uint64_t>::max();  // count x size overflows
  huge.top = 0;
  EXPECT_FALSE(pl::parse_binary_plist(huge.build()));
  auto wide = ok;
  wide.offset_size = 9;  // only the last 8 bytes of an entry count
  EXPECT_TRUE(pl::parse_binary_plist(wide.build()));

  // A valid file whose top object is not a dictionary is rejected.
  for (const std::string& top_obj : {array({}), ascii("x"), "\x10\x01"s}) {
    Builder b;
    b.add(top_obj);
    EXPECT_FALSE(pl::parse_binary_plist(b.build()));
  }
}

TEST(BinaryPlist, ScalarObjects) {
  // UTC0 makes every date print with +00:00.
  TzGuard tz("UTC0");
  // Integers of 1, 2 and 4 bytes read unsigned, so 255 and 4294967295 come out, but 8 bytes read
  // signed, so all-ones is -1. A 16-byte integer keeps its low 8 bytes, giving 2. Dates drop their
  // fraction toward zero (-0.5 gives the epoch second), and NaN also gives the epoch. A lone
  // UTF-16 high surrogate becomes U+FFFD.
  const std::vector<std::pair<std::string, PV>> cases = {
      {"\x10\xFF", PV{std::int64_t(255)}},
      {"\x11\x01\x00"s, PV{std::int64_t(256)}},
      {"\x12\xFF\xFF\xFF\xFF", PV{std::int64_t(4294967295)}},
      {"\x13" + std::string(8, '\xFF'), PV{std::int64_t(-1)}},
      {"\x14" + std::string(8, '\xFF') + std::string(7, '\0') + "\x02", PV{std::int64_t(2)}},
      {"\x22\x3F\x80\x00\x00"s, PV{1.0}},
      {real64(-2.5), PV{-2.5}},
      {"\x08", PV{false}},
      {"\x09", PV{true}},
      {"\x00"s, PV{PV::Null{}}},
      {"\x0F", PV{PV::Null{}}},
      {date(0.0), PV{PV::Date{"2001:01:01 00:00:00+00:00"}}},
      {date(-0.5), PV{PV::Date{"2001:01:01 00:00:00+00:00"}}},
      {date(std::nan("")), PV{PV::Date{"2001:01:01 00:00:00+00:00"}}},
      {ascii("caf\xE9"), PV{"caf\xC3\xA9"s}},
      {"\x62\x00\x41\xD8\x00"s, PV{"A\xEF\xBF\xBD"s}},  // lone high surrogate
      {"\x42\x01\x02"s, PV{PV::Data{1, 2}}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto v = value_of(cases[i].first);
    ASSERT_TRUE(v) << i;
    EXPECT_EQ(*v, cases[i].second) << i;
  }
  // Invalid objects leave their entry out.
  for (const std::string& bad : {"\x21\0\0"s, "\x80\x01"s, "\x70"s, "\xF0"s})
    EXPECT_FALSE(value_of(bad)) << testing::PrintToString(bad);
}

// Far-out dates must still produce text rather than fail. 1e300 prints the same as the largest
// int64 Unix time, so the conversion saturates instead of overflowing.
TEST(BinaryPlist, ExtremeDatesEndWithAText) {
  TzGuard tz("UTC0");
  const double cases[] = {1e300, -1e300, 9.3e18, -9.3e18, std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  for (double x : cases) {
    auto v = value_of(date(x));
    ASSERT_TRUE(v) << x;
    ASSERT_TRUE(v->get_if<PV::Date>()) << x;
    EXPECT_FALSE(v->get_if<PV::Date>()->text.empty());
  }
  EXPECT_EQ(value_of(date(1e300))->get_if<PV::Date>()->text, "292277026596:12:04 15:30:07+00:00");
  EXPECT_EQ(value_of(date(-1e300))->get_if<PV::Date>()->text, "-292277022627:01:27 08:29:52+00:00");
  EXPECT_EQ(pl::unix_ts_to_exif_date(std::numeric_limits<std::int64_t>::max()),
            "292277026596:12:04 15:30:07+00:00");
}

// Marker low bits of 0xF mean an integer object follows with the real count. 0x10 0x14 gives 20
// bytes and 0x11 0x01 0x2C gives 300 characters.
TEST(BinaryPlist, ExtendedCounts) {
  std::string data20(20, 'x');
  auto d = value_of("\x4F\x10\x14" + data20);
  ASSERT_TRUE(d);
  EXPECT_EQ(*d->get_if<PV::Data>(), PV::Data(data20.begin(), data20.end()));
  std::string s300(300, 'a');
  auto s = value_of("\x5F\x11\x01\x2C" + s300);
  ASSERT_TRUE(s);
  EXPECT_EQ(*s->get_if<std::string>(), s300);
  EXPECT_FALSE(value_of("\x5F\x11\x01"s));  // the count runs past the data
  // On a four-byte integer object, read_length gives the count 256 and 5, the offset just past the
  // integer.
  auto r = pl::read_length(std::vector<std::uint8_t>{0x12, 0, 0, 1, 0}, 0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->first, 256u);
  EXPECT_EQ(r->second, 5u);
}

TEST(BinaryPlist, ContainersKeepWhatIsValid) {
  {  // an integer key is left out; a duplicate key keeps the later value
    Builder b;
    // Key 1 is the integer 7 and is dropped. Keys 2 and 2 are both "name", with values 1 and then
    // 2, so the later one wins.
    b.add(dict({1, 2, 2}, {3, 3, 4}));
    b.add("\x10\x07");
    b.add(ascii("name"));
    b.add("\x10\x01");
    b.add("\x10\x02");
    auto d = pl::parse_binary_plist(b.build());
    ASSERT_TRUE(d);
    ASSERT_EQ(d->size(), 1u);
    EXPECT_EQ(d->at("name"), PV{std::int64_t(2)});
  }
  {  // an unsupported value (a UID) and a reference past the objects are left out
    Builder b;
    // "a" maps to a UID and is dropped. "b" maps to the array [2, 7, 1], where 7 is past the six
    // objects, leaving ["b", "a"]. Key "c" refers to value 9, which does not exist.
    b.add(dict({1, 2, 5}, {3, 4, 9}));
    b.add(ascii("a"));
    b.add(ascii("b"));
    b.add("\x80\x01");
    b.add(array({2, 7, 1}));
    b.add(ascii("c"));
    auto d = pl::parse_binary_plist(b.build());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->size(), 1u);
    auto arr = d->at("b").get_if<PV::Array>();
    ASSERT_TRUE(arr);
    EXPECT_EQ(*arr, (PV::Array{PV{"b"s}, PV{"a"s}}));
  }
}

TEST(BinaryPlist, DictCutOffAtTheEndOfTheData) {
  // The dictionary is the last object; with 20-byte references its key reference ends inside
  // the data and its value reference past it.
  Builder b;
  b.add(ascii("k"));
  b.add("\xD1");
  b.top = 1;
  b.offset_size = 1;
  b.ref_size = 20;
  auto bytes = b.build();
  // 8 header bytes, 2 for the string, 1 for the dictionary marker at offset 10, 2 table bytes and
  // 32 trailer bytes make 45. The 20-byte key reference covers bytes 11 to 30, and the value
  // reference would need bytes 31 to 50.
  ASSERT_EQ(bytes.size(), 45u);
  EXPECT_FALSE(pl::parse_binary_plist(bytes));
}

TEST(BinaryPlist, SelfReferenceAndSharingAreBounded) {
  {  // {"a": [self, self]} refers back to itself
    Builder b;
    b.add(dict({1}, {2}));
    b.add(ascii("a"));
    // The array at index 2 lists itself twice, so unrolling it never ends unless the parser stops
    // it.
    b.add(array({2, 2}));
    auto d = pl::parse_binary_plist(b.build());
    ASSERT_TRUE(d);
    int depth = 0;
    const PV* v = &d->at("a");
    while (auto* a = v->get_if<PV::Array>()) {
      ++depth;
      if (a->empty()) break;
      v = &(*a)[0];
    }
    // Only a range is checked: the nesting must be cut somewhere between 11 and 70 levels.
    EXPECT_GT(depth, 10);
    EXPECT_LE(depth, 70);
  }
  {  // a chain of arrays each listing the next one 14 times: 14^20 paths without a limit
    Builder b;
    b.add(dict({1}, {2}));
    b.add(ascii("a"));
    // The array at index 2+i lists object 3+i fourteen times, and the integer at index 22 ends the
    // chain.
    for (int i = 0; i < 20; ++i) b.add(array(std::vector<std::uint8_t>(14, std::uint8_t(3 + i))));
    b.add("\x10\x01");
    pl::ParseLimits small;
    small.max_steps = 10000;
    auto d = pl::parse_binary_plist(b.build(), small);
    // The top dictionary and its key survive even when the step budget runs out partway through.
    ASSERT_TRUE(d);  // the top dictionary survives; the cut-off parts are left out
    EXPECT_TRUE(d->count("a"));
    // The default limits must still accept the same file.
    auto full = pl::parse_binary_plist(b.build());
    ASSERT_TRUE(full);
  }
}

TEST(BinaryPlist, CloneIsDeep) {
  PV v{PV::Dict{{"x", PV{PV::Array{PV{"s"s}, PV{PV::Data{1, 2, 3}}}}}}};
  PV c = v.clone();
  // Changing the nested array in the clone must leave the original's two elements alone.
  std::get<PV::Array>(std::get<PV::Dict>(c.v).at("x").v).push_back(PV{true});
  EXPECT_EQ(std::get<PV::Array>(std::get<PV::Dict>(v.v).at("x").v).size(), 2u);
  EXPECT_NE(c, v);
}

// Truncations and byte flips of a valid file, each in a buffer of exactly its size.
TEST(BinaryPlist, DamagedFilesStayInBounds) {
  Builder b;
  // Key a maps to an array that contains the array itself plus the data and the integer. Key b
  // maps to the data and the UTF-16 key c maps to a date, so damage can land in every object kind.
  b.add(dict({1, 2, 3}, {4, 5, 6}));
  b.add(ascii("a"));
  b.add(ascii("b"));
  b.add("\x61\x00\x63"s);
  b.add(array({4, 5, 7}));
  b.add("\x4F\x10\x05" "12345"s);
  b.add(date(1e9));
  b.add("\x13\x01\x02\x03\x04\x05\x06\x07\x08"s);
  const auto good = b.build();
  ASSERT_TRUE(pl::parse_binary_plist(good));
  // A fixed seed makes the 3000 rounds the same on every run.
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::uint8_t> mutated = good;
    // Every third round first truncates to a random length from 0 to the full size, then 1 to 4
    // random bytes are overwritten.
    if (round % 3 == 0) mutated.resize(rng() % (good.size() + 1));
    for (int k = 0; k < 1 + round % 4 && !mutated.empty(); ++k) mutated[rng() % mutated.size()] = std::uint8_t(rng());
    // The bytes are copied to their own heap block and the span covers only the mutated length, so
    // the parser gets no readable tail past the data. The result is discarded: the round passes
    // when the call returns.
    auto exact = std::make_unique<std::uint8_t[]>(mutated.size() + 1);
    std::copy(mutated.begin(), mutated.end(), exact.get());
    (void)pl::parse_binary_plist(std::span<const std::uint8_t>(exact.get(), mutated.size()));
  }
}
