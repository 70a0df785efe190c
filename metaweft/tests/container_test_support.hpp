#pragma once
// Helpers of the container reader tests: a reader run with a fresh copy budget, and byte
// builders the shared test support does not have.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/read_budget.hpp"
#include "metaweft/tag.hpp"
#include "test_support.hpp"

namespace mwtest::containers {

// The reader's tags for `b` (a failure fails the test and gives none).
template <class Reader>
std::vector<metaweft::Tag> ok(Reader reader, const Bytes& b) {
  metaweft::read_budget::start(b.size());
  auto r = reader(b);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().debug_string());
  return r.ok() ? std::move(*r) : std::vector<metaweft::Tag>{};
}
// The reader's error text for `b`, or "<ok>".
template <class Reader>
std::string err(Reader reader, const Bytes& b) {
  metaweft::read_budget::start(b.size());
  auto r = reader(b);
  return r.ok() ? "<ok>" : r.error().text;
}

inline std::size_t count(const std::vector<metaweft::Tag>& tags, std::string_view name) {
  std::size_t n = 0;
  for (const metaweft::Tag& t : tags) n += t.name == name;
  return n;
}
inline void append(Bytes& out, const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); }
inline Bytes le64(std::uint64_t v) { return cat({le32(std::uint32_t(v)), le32(std::uint32_t(v >> 32))}); }
inline Bytes be64(std::uint64_t v) { return cat({be32(std::uint32_t(v >> 32)), be32(std::uint32_t(v))}); }

// Wall-clock seconds that `f` takes.
template <class F>
double seconds(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace mwtest::containers
