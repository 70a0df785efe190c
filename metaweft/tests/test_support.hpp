#pragma once
// Helpers the engine tests share: byte builders, file reading, tag look-ups and a scratch folder.

#include <sys/wait.h>
#include <zlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "corpus.hpp"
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

// `in` deflated at level 9: a zlib stream (window bits 15) or raw deflate (-15).
inline Bytes deflate_bytes(const Bytes& in, int window_bits) {
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&zs, uLong(in.size())));
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = uInt(in.size());
  zs.next_out = out.data();
  zs.avail_out = uInt(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// A raw deflate stream of `mib` MiB of spaces (or `fill`): one flushed 1 MiB block repeated,
// then an empty final block. Small to build, slow to inflate.
inline Bytes space_bomb(std::size_t mib, std::uint8_t fill = ' ') {
  const Bytes mb(1u << 20, fill);
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  Bytes block(deflateBound(&zs, uLong(mb.size())) + 64);
  zs.next_in = const_cast<Bytef*>(mb.data());
  zs.avail_in = uInt(mb.size());
  zs.next_out = block.data();
  zs.avail_out = uInt(block.size());
  deflate(&zs, Z_FULL_FLUSH);
  block.resize(zs.total_out);
  deflateEnd(&zs);
  Bytes out;
  for (std::size_t i = 0; i < mib; ++i) out.insert(out.end(), block.begin(), block.end());
  out.push_back(0x03);
  out.push_back(0x00);
  return out;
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

// A scratch folder for files real tools write, removed at the end of its scope; `cd` prefixes
// a shell command to run there.
struct ToolDir {
  explicit ToolDir(std::string_view suite) : dir(temp_dir(suite)), cd("cd '" + dir.string() + "' && ") {}
  ~ToolDir() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string cd;
};

// ASCII text as UTF-16LE code units followed by a 0 unit.
inline Bytes utf16le_z(std::string_view ascii) {
  Bytes out;
  for (char c : ascii) out.insert(out.end(), {std::uint8_t(c), 0});
  out.insert(out.end(), {0, 0});
  return out;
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

// Sets TZ (nullptr: unset) for one scope and puts the old value back.
class TzGuard {
 public:
  explicit TzGuard(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    if (tz) ::setenv("TZ", tz, 1);
    else ::unsetenv("TZ");
  }
  ~TzGuard() {
    if (had_) ::setenv("TZ", old_.c_str(), 1);
    else ::unsetenv("TZ");
  }
  TzGuard(const TzGuard&) = delete;
  TzGuard& operator=(const TzGuard&) = delete;

 private:
  std::string old_;
  bool had_ = false;
};

// A shell command run quietly; true when it exits 0.
inline bool run(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }

// What a shell command printed, standard error included.
inline std::string capture(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  char buf[4096];
  for (std::size_t n; p && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  if (p) ::pclose(p);
  return out;
}

// A small image encoded by cjpeg, without its JFIF segment (so it begins FF D8 FF DB); empty
// when the tools fail. `dir` holds the scratch file.
inline Bytes cjpeg_without_jfif(const std::filesystem::path& dir) {
  const std::filesystem::path out = dir / "cjpeg_plain.jpg";
  if (!run("convert -size 16x8 xc:orange ppm:- | cjpeg -outfile '" + out.string() + "'")) return {};
  Bytes jpeg = read_file(out);
  std::filesystem::remove(out);
  if (jpeg.size() < 6 || jpeg[3] != 0xE0) return {};
  jpeg.erase(jpeg.begin() + 2, jpeg.begin() + 4 + (jpeg[4] << 8 | jpeg[5]));
  return jpeg;
}

// What metaweft-dump printed for a file: "family0 TAB family1 TAB name TAB value" lines.
struct Dump {
  int status = -1;
  std::string out;
  std::string value(std::string_view key) const {
    const std::string k = "\n" + std::string(key) + "\t";
    const std::string text = "\n" + out;
    auto at = text.find(k);
    if (at == std::string::npos) return "<none>";
    at += k.size();
    return text.substr(at, text.find('\n', at) - at);
  }
  // Lines that start with `prefix`.
  std::size_t count(std::string_view prefix) const {
    std::size_t n = 0;
    const std::string text = "\n" + out;
    const std::string k = "\n" + std::string(prefix);
    for (auto at = text.find(k); at != std::string::npos; at = text.find(k, at + 1)) ++n;
    return n;
  }
};
inline Dump dump(const std::filesystem::path& file, std::string_view options = {}) {
  const std::string cmd = std::string(MW_BINARY_DIR) + "/metaweft/metaweft-dump " + std::string(options) + " '" +
                          file.string() + "' 2>/dev/null";
  Dump d;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return d;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) d.out.append(buf, n);
  const int st = ::pclose(p);
  d.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return d;
}

}  // namespace mwtest
