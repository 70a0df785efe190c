/*
 * Tests the capped inflater on zlib and raw deflate streams. Each case checks the status, the
 * output length and that the output is a prefix of the original text. A cut stream and a highly
 * compressible input check what is kept when decoding stops early: bytes decoded before a cut are
 * returned, and output never grows past the cap.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/inflate.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
using mw::inflate::Status;
using mw::inflate::Stream;
using mwtest::Bytes;

using mwtest::deflate_bytes;

TEST(Inflate, StreamKindsStatusesAndCap) {
  std::string s;
  // Two thousand multiples of 7919 make text long enough that the output size is meaningful.
  for (int i = 0; i < 2000; ++i) s += std::to_string(i * 7919) + ' ';
  const Bytes text = mwtest::bytes(s);
  // Window bits 15 produce a zlib-wrapped stream and -15 raw deflate, following zlib's convention.
  const Bytes z = deflate_bytes(text, 15);
  const Bytes raw = deflate_bytes(text, -15);
  const Bytes cut_raw(raw.begin(), raw.begin() + raw.size() / 2);
  Bytes bad_z = z;
  bad_z[0] = 0x79;  // header check fails
  struct Case {
    const char* what;
    Bytes in;
    Stream kind;
    std::size_t cap;
    Status status;
    std::size_t size;
  };
  const Case cases[] = {
      {"zlib whole", z, Stream::Zlib, 1 << 20, Status::Complete, text.size()},
      {"raw whole", raw, Stream::RawDeflate, 1 << 20, Status::Complete, text.size()},
      {"cap equal to the size", z, Stream::Zlib, text.size(), Status::Complete, text.size()},
      {"one byte over the cap", z, Stream::Zlib, text.size() - 1, Status::OverCap, text.size() - 1},
      {"raw read as zlib", raw, Stream::Zlib, 1 << 20, Status::Damaged, 0},
      {"bad header", bad_z, Stream::Zlib, 1 << 20, Status::Damaged, 0},
      {"empty input", {}, Stream::RawDeflate, 1 << 20, Status::Damaged, 0},
  };
  for (const Case& c : cases) {
    const auto r = mw::inflate::inflate_capped(c.in, c.kind, c.cap);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.bytes.size(), c.size) << c.what;
    EXPECT_TRUE(std::equal(r.bytes.begin(), r.bytes.end(), text.begin())) << c.what;
  }
  // A stream cut half-way keeps the bytes that came before the cut.
  const auto cut = mw::inflate::inflate_capped(cut_raw, Stream::RawDeflate, 1 << 20);
  EXPECT_EQ(cut.status, Status::Damaged);
  EXPECT_GT(cut.bytes.size(), 0u);
  EXPECT_TRUE(std::equal(cut.bytes.begin(), cut.bytes.end(), text.begin()));
}

TEST(Inflate, BombStopsAtTheCap) {
  // 64 MiB of spaces compresses to very little; decoding must stop at the 1 MiB cap.
  const Bytes bomb = deflate_bytes(Bytes(64u << 20, ' '), -15);
  const auto r = mw::inflate::inflate_capped(bomb, Stream::RawDeflate, 1u << 20);
  EXPECT_EQ(r.status, Status::OverCap);
  EXPECT_EQ(r.bytes.size(), 1u << 20);
}
