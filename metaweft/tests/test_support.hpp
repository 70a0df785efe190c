#pragma once
// Helpers the engine tests share: byte builders, file reading, tag look-ups and a scratch folder.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metaweft/tag.hpp"

namespace mwtest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes(std::string_view s) { return {s.begin(), s.end()}; }
inline Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
inline Bytes le16(unsigned v) { return {std::uint8_t(v), std::uint8_t(v >> 8)}; }
inline Bytes le32(std::uint32_t v) {
  return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}
inline Bytes be16(unsigned v) { return {std::uint8_t(v >> 8), std::uint8_t(v)}; }
inline Bytes be32(std::uint32_t v) {
  return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

inline Bytes read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// A folder of this test process's own under the system temporary folder, e.g. mw_png_test_<pid>.
inline std::filesystem::path temp_dir(std::string_view suite) {
  std::filesystem::path d = std::filesystem::temp_directory_path() /
                            ("mw_" + std::string(suite) + "_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d;
}

inline const metaweft::Tag* find(const std::vector<metaweft::Tag>& tags, std::string_view name) {
  for (const metaweft::Tag& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}
inline std::string print_of(const std::vector<metaweft::Tag>& tags, std::string_view name) {
  const metaweft::Tag* t = find(tags, name);
  return t ? t->print_value : "<none>";
}
inline std::vector<std::string> names(const std::vector<metaweft::Tag>& tags) {
  std::vector<std::string> out;
  for (const metaweft::Tag& t : tags) out.push_back(t.name);
  return out;
}
using Pairs = std::vector<std::pair<std::string, std::string>>;
// Name and print value of each tag from index `from` on.
inline Pairs pairs(const std::vector<metaweft::Tag>& tags, std::size_t from = 0) {
  Pairs out;
  for (std::size_t i = from; i < tags.size(); ++i) out.emplace_back(tags[i].name, tags[i].print_value);
  return out;
}

}  // namespace mwtest
