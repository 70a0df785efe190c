// The final JPEG from a 12-megapixel edited copy (PNG and JPEG), beside the bare codec path of
// the same input: the metadata work should cost little next to decoding and encoding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <png.h>
#include <turbojpeg.h>

#include "commands/generate.hpp"
#include "file_util.hpp"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
namespace gen = Snapmender_lib::commands::generate;

namespace {

// Each edited copy is 4000 by 3000, 12,000,000 pixels, so its RGB buffer is 36,000,000 bytes; 92
// is the quality every benchmark's output JPEG is encoded at.
constexpr int kW = 4000, kH = 3000, kQuality = 92;

// Photo-like content: smooth shading with fine noise, so both codecs do realistic work.
Bytes make_pixels() {
  Bytes rgb(static_cast<std::size_t>(kW) * kH * 3);
  // A fixed seed gives the same pixels on every run, so results compare across runs; each channel
  // takes its own draw of -6 to 6.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> noise(-6, 6);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Pixels are packed row after row, three bytes each: pixel (x, y) starts at (y * 4000 + x) *
      // 3.
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kW + x) * 3];
      double a = std::sin(x * 0.004) * std::cos(y * 0.003);
      p[0] = static_cast<std::uint8_t>(std::clamp(128 + 100 * a + noise(rng), 0.0, 255.0));
      p[1] = static_cast<std::uint8_t>(std::clamp(110 + 80 * std::sin((x + y) * 0.002) + noise(rng), 0.0, 255.0));
      p[2] = static_cast<std::uint8_t>(std::clamp(90 + 60 * std::cos(y * 0.005) + noise(rng), 0.0, 255.0));
    }
  return rgb;
}

// Pitch 0 tells the encoder rows are packed at w * 3 bytes; output uses 4:2:0 chroma subsampling,
// and the encoder's buffer is copied into a vector and then freed.
Bytes encode_jpeg(const Bytes& rgb, int w, int h, int q) {
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_420, q, 0);
  Bytes b(out, out + size);
  tjFree(out);
  tjDestroy(tj);
  return b;
}

void write(const std::string& p, const Bytes& b) {
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Built once, it writes the inputs into one temp folder: a small original, the edited copy as PNG
// and as JPEG from the same pixels, plus the output path that every benchmark overwrites.
struct Fixture {
  fs::path dir = fs::temp_directory_path() / "snapmender-generate-bench";
  std::string original, png, jpeg, out;
  Fixture() {
    fs::create_directories(dir);
    original = (dir / "original.jpg").string();
    png = (dir / "edited.png").string();
    jpeg = (dir / "edited.jpg").string();
    out = (dir / "out.jpg").string();
    Bytes rgb = make_pixels();
    // An original with an EXIF block, like a camera file.
    Bytes small(64 * 48 * 3, 128);
    Bytes orig = encode_jpeg(small, 64, 48, 90);
    Bytes exif = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0};
    // 20,000 zero bytes pad the block; its length field then counts everything but the marker: 24
    // + 20,000 - 2 = 20,022, stored high byte first.
    exif.resize(exif.size() + 20000, 0);
    exif[2] = static_cast<std::uint8_t>((exif.size() - 2) >> 8);
    exif[3] = static_cast<std::uint8_t>((exif.size() - 2) & 0xFF);
    // Offset 2 puts the block right after the JPEG's start marker, where a camera file carries it.
    orig.insert(orig.begin() + 2, exif.begin(), exif.end());
    write(original, orig);
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = kW;
    img.height = kH;
    img.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&img, png.c_str(), 0, rgb.data(), 0, nullptr);
    // The edited JPEG is stored at quality 95, above the 92 used when re-encoding.
    write(jpeg, encode_jpeg(rgb, kW, kH, 95));
  }
  ~Fixture() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir, ec);
  }
};

// A function-local static builds the files on first use, shares them across all four benchmarks
// and removes them at program exit.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_GenerateFromPng(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    auto r = gen::generate_jpeg(f.original, f.png, f.out, kQuality);
    if (!std::holds_alternative<gen::GenerateResult>(r)) state.SkipWithError("generate failed");
  }
}

// Only the codec work of generate: read, decode to RGB, encode at the same quality, write; no
// metadata, segments or temp file.
void BM_BarePng(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    Bytes data = Snapmender_lib::file_util::read_file(f.png).value();
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&img, data.data(), data.size());
    img.format = PNG_FORMAT_RGB;
    // With the format set to RGB this is width * height * 3, 36,000,000 bytes here.
    Bytes rgb(PNG_IMAGE_SIZE(img));
    png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr);
    write(f.out, encode_jpeg(rgb, static_cast<int>(img.width), static_cast<int>(img.height), kQuality));
  }
}

void BM_GenerateFromJpeg(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    auto r = gen::generate_jpeg(f.original, f.jpeg, f.out, kQuality);
    if (!std::holds_alternative<gen::GenerateResult>(r)) state.SkipWithError("generate failed");
  }
}

void BM_BareJpeg(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    Bytes data = Snapmender_lib::file_util::read_file(f.jpeg).value();
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, cs = 0;
    // The header read gives the size to allocate before the full decode.
    tjDecompressHeader3(tj, data.data(), data.size(), &w, &h, &sub, &cs);
    Bytes rgb(static_cast<std::size_t>(w) * h * 3);
    tjDecompress2(tj, data.data(), data.size(), rgb.data(), w, 0, h, TJPF_RGB, 0);
    tjDestroy(tj);
    write(f.out, encode_jpeg(rgb, w, h, kQuality));
  }
}

}  // namespace

// MinTime(3) keeps each benchmark iterating for at least three seconds of measured time.
BENCHMARK(BM_GenerateFromPng)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_BarePng)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_GenerateFromJpeg)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_BareJpeg)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_MAIN();
