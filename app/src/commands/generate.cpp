#include "commands/generate.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <turbojpeg.h>

#include "engine/jpeg_segments.hpp"
#include "engine/metadata_engine.hpp"
#include "file_util.hpp"
#include "metaweft/exif_block.hpp"
#include "metaweft/metaweft.hpp"
#include "path_rules.hpp"
#include "text_case.hpp"

namespace Snapmender_lib::commands::generate {

using engine::image_decoders::RgbImage;
using engine::jpeg_segments::JpegSegments;
using engine::jpeg_segments::ParseError;
using engine::metadata_engine::os_error_text;

json_io::Json to_json(const GenerateResult& r) {
  return json_io::Json{{"success", r.success},
                       {"outputPath", r.output_path},
                       {"fileSizeBytes", r.file_size_bytes},
                       {"fieldsEmbedded", r.fields_embedded},
                       {"error", json_io::opt(r.error)}};
}

std::string get_default_output_path(std::string_view edited_path, const std::optional<std::string>& output_dir) {
  auto name = path_rules::file_name(edited_path);
  std::string stem = name ? path_rules::stem(*name) : std::string();
  std::string folder;
  if (output_dir && !output_dir->empty()) folder = *output_dir;
  else if (auto p = path_rules::parent(edited_path)) folder = *p;
  else folder = ".";
  return json_io::sanitize_utf8(path_rules::join(folder, stem + "_final.jpg"));
}

std::optional<std::vector<std::uint8_t>> encode_jpeg(const RgbImage& img, int quality, std::string& error) {
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitCompress(), tjDestroy);
  if (!tj) {
    error = "cannot start the JPEG encoder";
    return std::nullopt;
  }
  if (img.width > INT_MAX / 3 || img.height > INT_MAX) {
    error = "image too large for the JPEG encoder";
    return std::nullopt;
  }
  unsigned char* out = nullptr;
  unsigned long size = 0;
  int rc = tjCompress2(tj.get(), img.pixels.data(), static_cast<int>(img.width), 0, static_cast<int>(img.height),
                       TJPF_RGB, &out, &size, TJSAMP_420, quality, 0);
  if (rc != 0) {
    error = tjGetErrorStr2(tj.get());
    if (out) tjFree(out);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(out, out + size);
  tjFree(out);
  return bytes;
}

namespace {

constexpr std::size_t kMaxExifBlock = 65533 - 6;  // one APP1 segment after "Exif\0\0"
constexpr std::uint32_t kThumbnailSide = 160;
constexpr int kThumbnailQuality = 80;

// Viewers turn an image by its own EXIF Orientation; the final JPEG keeps the edited copy's
// pixels as they are stored, so it carries that Orientation too (1 when it has none).
std::uint16_t edited_orientation(std::span<const std::uint8_t> data, std::string_view ext) {
  static constexpr std::string_view kCarriers[] = {"jpg", "jpeg", "jfif", "png", "apng", "webp", "tif", "tiff"};
  const std::string lower = text_case::to_lower(ext);
  if (std::find(std::begin(kCarriers), std::end(kCarriers), lower) == std::end(kCarriers)) return 1;
  metaweft::Metaweft mw;
  mw.requested_tags = {"Orientation"};
  auto tags = mw.extract_info_from_bytes(data, "edited." + lower);
  if (!tags) return 1;
  for (const auto& t : *tags) {
    if (t.name != "Orientation" || t.group.family1 != "IFD0") continue;
    const auto v = t.raw_value.as_f64();
    if (v && *v >= 1 && *v <= 8 && *v == static_cast<int>(*v)) return static_cast<std::uint16_t>(*v);
  }
  return 1;
}

// The image with its longer side at most `longest`, aspect kept; each pixel is the mean of the
// pixels it covers.
RgbImage shrink(const RgbImage& img, std::uint32_t longest) {
  const std::uint64_t w = img.width, h = img.height;
  std::uint64_t tw = w, th = h;
  if (w >= h && w > longest) tw = longest, th = std::max<std::uint64_t>(1, (h * longest + w / 2) / w);
  if (h > w && h > longest) th = longest, tw = std::max<std::uint64_t>(1, (w * longest + h / 2) / h);
  RgbImage out;
  out.width = static_cast<std::uint32_t>(tw);
  out.height = static_cast<std::uint32_t>(th);
  out.pixels.resize(tw * th * 3);
  for (std::uint64_t ty = 0; ty < th; ++ty) {
    const std::uint64_t y0 = ty * h / th, y1 = std::max(y0 + 1, (ty + 1) * h / th);
    for (std::uint64_t tx = 0; tx < tw; ++tx) {
      const std::uint64_t x0 = tx * w / tw, x1 = std::max(x0 + 1, (tx + 1) * w / tw);
      std::uint64_t sum[3] = {0, 0, 0};
      for (std::uint64_t y = y0; y < y1; ++y)
        for (std::uint64_t x = x0; x < x1; ++x)
          for (int c = 0; c < 3; ++c) sum[c] += img.pixels[(y * w + x) * 3 + c];
      const std::uint64_t n = (y1 - y0) * (x1 - x0);
      for (int c = 0; c < 3; ++c) out.pixels[(ty * tw + tx) * 3 + c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

// The original's EXIF block fitted to the final image. When the new thumbnail would take it past
// one APP1 segment, the thumbnail goes (IFD1 dropped). A block the merge cannot read stays as it is.
std::optional<std::string> fit_exif(std::vector<std::uint8_t>& exif, metaweft::exif_block::NewImage image) {
  auto fitted = metaweft::exif_block::fit_to_new_image(exif, image);
  if (!fitted) return std::nullopt;
  if (fitted->size() > kMaxExifBlock && image.thumbnail && !image.thumbnail->empty()) {
    image.thumbnail.emplace();
    fitted = metaweft::exif_block::fit_to_new_image(exif, image);
  }
  if (!fitted || fitted->size() > kMaxExifBlock)
    return fmt::format("the EXIF block would take {} bytes, more than one APP1 segment holds", fitted ? fitted->size() : 0);
  exif = std::move(*fitted);
  return std::nullopt;
}

Platform& platform_slot() {
  static Platform p = default_platform();
  return p;
}

// A fresh file beside the target, so the target is replaced only by a finished file.
int create_temp(const std::string& dir, const std::string& name, std::string& temp_path) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 rng{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = path_rules::join(dir, fmt::format(".{}.{}-{}-{:08x}.tmp", name, ::getpid(), counter++, rng()));
    int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -errno;
  }
  return -EEXIST;
}

// Finals this run of the program wrote (or is writing), by output path: a generation replaces
// only its own pair's final; any other file keeps its name and the new final takes a free one.
struct OwnFinal {
  std::string original, edited;
  bool written = false;  // false while the call that chose the name is still writing
  dev_t dev = 0;
  ino_t ino = 0;
};
std::mutex g_finals_mutex;
std::unordered_map<std::string, OwnFinal> g_finals;
constexpr unsigned kMaxNameNumber = 10000;

// "holiday_final.jpg" -> "holiday_final-2.jpg".
std::optional<std::string> numbered_name(const std::string& path, unsigned n) {
  auto name = path_rules::file_name(path);
  auto folder = path_rules::parent(path);
  if (!name || !folder) return std::nullopt;
  auto ext = path_rules::extension(*name);
  return path_rules::join(*folder, fmt::format("{}-{}{}", path_rules::stem(*name), n, ext ? "." + *ext : ""));
}

// The path this pair's final goes to: the requested one or the first numbered one that holds no
// file, or holds the file this run wrote there for the same pair. It stays reserved for the pair.
std::optional<std::string> reserve_output(const std::string& requested, const std::string& original,
                                          const std::string& edited) {
  std::lock_guard lock(g_finals_mutex);
  for (unsigned n = 1; n <= kMaxNameNumber; ++n) {
    std::optional<std::string> candidate = n == 1 ? std::optional(requested) : numbered_name(requested, n);
    if (!candidate) return std::nullopt;
    struct stat st {};
    // A path that cannot be looked at (a file as parent folder) fails when the file is created.
    const bool exists = ::lstat(candidate->c_str(), &st) == 0;
    auto own = g_finals.find(*candidate);
    if (own != g_finals.end()) {
      if (own->second.original != original || own->second.edited != edited) continue;
      if (!exists || !own->second.written || (st.st_dev == own->second.dev && st.st_ino == own->second.ino))
        return candidate;
      continue;  // replaced by someone else since
    }
    if (exists) continue;
    g_finals.emplace(*candidate, OwnFinal{original, edited});
    return candidate;
  }
  return std::nullopt;
}

// Ends a reservation: the written file becomes this run's own, a failed write frees the name.
void settle_output(const std::string& path, bool written) {
  std::lock_guard lock(g_finals_mutex);
  auto own = g_finals.find(path);
  if (own == g_finals.end()) return;
  struct stat st {};
  if (written && ::lstat(path.c_str(), &st) == 0) {
    own->second.written = true;
    own->second.dev = st.st_dev;
    own->second.ino = st.st_ino;
  } else if (!own->second.written) {
    g_finals.erase(own);
  }
}

}  // namespace

Platform default_platform() {
  Platform p;
  p.encode = encode_jpeg;
  p.read_original = file_util::read_file;
  p.write_all = [](int fd, const std::vector<std::uint8_t>& data) {
    std::size_t done = 0;
    while (done < data.size()) {
      ssize_t n = ::write(fd, data.data() + done, data.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += static_cast<std::size_t>(n);
    }
    return 0;
  };
  p.rename = [](const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  };
  return p;
}

void set_platform_for_testing(Platform p) {
  Platform d = default_platform();
  Platform& slot = platform_slot();
  slot.encode = p.encode ? p.encode : d.encode;
  slot.read_original = p.read_original ? p.read_original : d.read_original;
  slot.write_all = p.write_all ? p.write_all : d.write_all;
  slot.rename = p.rename ? p.rename : d.rename;
}

GenerateOutcome generate_jpeg(const std::string& original_path, const std::string& edited_path,
                              const std::string& output_path, std::uint8_t quality_in) {
  const Platform& io = platform_slot();
  int quality = quality_in == 0 ? 1 : quality_in > 100 ? 100 : quality_in;
  auto missing = [](std::string text) {
    GenerateResult r;
    r.error = std::move(text);
    return r;
  };
  struct stat st {};
  if (::stat(original_path.c_str(), &st) != 0) return missing("Original file not found: " + original_path);
  if (::stat(edited_path.c_str(), &st) != 0) return missing("Edited file not found: " + edited_path);

  std::string folder = path_rules::parent(output_path).value_or("");
  // A gated call reaches only folders that exist and were checked: it makes none.
  if (!folder.empty() && !metaweft::current_open_gate() && ::stat(folder.c_str(), &st) != 0) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "Failed to create output directory: " + os_error_text(ec.value());
  }

  auto name = path_rules::file_name(edited_path);
  std::string ext = name ? path_rules::extension(*name).value_or("") : "";
  std::string error;
  std::optional<engine::image_decoders::RgbImage> image;
  std::uint16_t orientation = 1;
  // The edited copy is mapped, not copied: the decoder and the orientation read touch only what
  // they need of it (a long trailer stays on disk).
  auto read_edited = metaweft::read_file_with(edited_path, [&](std::span<const std::uint8_t> edited) {
    image = engine::image_decoders::decode(edited, ext, error);
    if (image) orientation = edited_orientation(edited, ext);
    return image.has_value();
  });
  if (!read_edited) return "Failed to open edited image: " + file_util::failure_text(read_edited.error());
  if (!image) return "Failed to decode edited image: " + error;
  metaweft::exif_block::NewImage fitted{orientation, image->width, image->height, {}};
  // The thumbnail shows the edit; without one the original's would be kept.
  std::string thumb_error;
  fitted.thumbnail = encode_jpeg(shrink(*image, kThumbnailSide), kThumbnailQuality, thumb_error)
                         .value_or(std::vector<std::uint8_t>{});

  auto encoded = io.encode(*image, quality, error);
  if (!encoded) return "Failed to encode JPEG: " + error;
  image.reset();

  auto read_original = io.read_original(original_path);
  if (!read_original) return "Failed to read original file: " + file_util::failure_text(read_original.error());
  std::vector<std::uint8_t> original = std::move(*read_original);
  ParseError perr;
  auto source = JpegSegments::parse(original, &perr);
  if (!source) return "Failed to parse original JPEG: " + perr.text;
  auto exif = source->exif();
  if (exif) {
    if (auto too_big = fit_exif(*exif, std::move(fitted))) return "Failed to write output JPEG: " + *too_big;
  }
  auto icc = source->icc_profile();
  std::vector<engine::jpeg_segments::Segment> app13;
  for (const auto& s : source->segments())
    if (s.marker == 0xED) app13.push_back(s);
  source.reset();
  std::vector<std::uint8_t>().swap(original);

  auto out = JpegSegments::parse(std::move(*encoded), &perr);
  if (!out) return "Failed to parse encoded JPEG: " + perr.text;
  std::uint32_t fields = 0;
  if (exif) {
    out->set_exif(*exif);
    ++fields;
  }
  if (icc) {
    out->set_icc_profile(*icc);
    ++fields;
  }
  // Photoshop resources may continue from one APP13 segment into the next: keep their order.
  std::size_t position = 1;
  for (auto& s : app13) {
    out->insert(position++, std::move(s));
    ++fields;
  }
  std::vector<std::uint8_t> bytes = out->encode();
  out.reset();

  // The camera original is never the file that gets replaced.
  struct stat out_st {};
  {
    struct stat orig_st {};
    if (::stat(output_path.c_str(), &out_st) == 0 && ::stat(original_path.c_str(), &orig_st) == 0 &&
        out_st.st_dev == orig_st.st_dev && out_st.st_ino == orig_st.st_ino)
      return std::string("Failed to create output file: the output path is the original photo itself; "
                         "the original is never overwritten");
  }
  auto chosen = reserve_output(output_path, original_path, edited_path);
  if (!chosen) return "Failed to create output file: no free file name beside " + output_path;
  const std::string written_path = *chosen;
  bool done = false;
  struct Settle {
    const std::string& path;
    bool& done;
    ~Settle() { settle_output(path, done); }
  } settle{written_path, done};
  std::string target = written_path;
  if (::lstat(written_path.c_str(), &out_st) == 0) {
    if (S_ISLNK(out_st.st_mode)) {
      if (char* real = ::realpath(written_path.c_str(), nullptr)) {
        target = real;
        std::free(real);
      }
    }
    if (::stat(written_path.c_str(), &out_st) == 0 && S_ISDIR(out_st.st_mode))
      return "Failed to create output file: " + os_error_text(EISDIR);
  }
  auto anchored = metaweft::WriteTarget::open(target);
  if (!anchored) return "Failed to create output file: " + file_util::failure_text(anchored.error());
  std::string target_name = path_rules::file_name(target).value_or("output");
  const std::string shown_target = target;
  target = anchored->path();
  std::string target_dir = path_rules::parent(target).value_or("");
  if (auto refusal = metaweft::read_only_refusal(target, shown_target))
    return "Failed to create output file: " + refusal->text;
  std::string temp;
  int fd = create_temp(target_dir, target_name, temp);
  if (fd < 0) return "Failed to create output file: " + os_error_text(-fd);
  int err = io.write_all(fd, bytes);
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err) err = io.rename(temp, target);
  if (err) {
    ::unlink(temp.c_str());
    return "Failed to write output JPEG: " + os_error_text(err);
  }
  done = true;
  if (auto synced = metaweft::sync_parent_folder(target); !synced)
    return "Failed to write output JPEG: " + file_util::failure_text(synced.error());

  GenerateResult r;
  r.success = true;
  r.output_path = written_path;
  r.file_size_bytes = ::stat(written_path.c_str(), &out_st) == 0 ? static_cast<std::uint64_t>(out_st.st_size) : 0;
  r.fields_embedded = fields;
  return r;
}

Reply cmd_generate_jpeg(const Payload& payload) {
  Args args("generate_jpeg", payload);
  std::string original = args.text("originalPath");
  std::string edited = args.text("editedPath");
  std::string output = args.text("outputPath");
  std::uint8_t quality = args.u8("quality");
  auto outcome = generate_jpeg(original, edited, output, quality);
  if (auto* text = std::get_if<std::string>(&outcome)) return Reply::reject(std::move(*text));
  return Reply::resolve(to_json(std::get<GenerateResult>(outcome)));
}

Reply cmd_get_default_output_path(const Payload& payload) {
  Args args("get_default_output_path", payload);
  std::string edited = args.text("editedPath");
  auto dir = args.optional_text("outputDir");
  return Reply::resolve(json_io::Json(get_default_output_path(edited, dir)));
}

}  // namespace Snapmender_lib::commands::generate
