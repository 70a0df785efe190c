#include "commands/generate.hpp"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <turbojpeg.h>

#include "engine/jpeg_segments.hpp"
#include "engine/metadata_engine.hpp"
#include "file_util.hpp"
#include "path_rules.hpp"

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
  if (!folder.empty() && ::stat(folder.c_str(), &st) != 0) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "Failed to create output directory: " + os_error_text(ec.value());
  }

  auto read_edited = file_util::read_file(edited_path);
  if (!read_edited) return "Failed to open edited image: " + file_util::failure_text(read_edited.error());
  std::vector<std::uint8_t> edited = std::move(*read_edited);
  auto name = path_rules::file_name(edited_path);
  std::string ext = name ? path_rules::extension(*name).value_or("") : "";
  std::string error;
  auto image = engine::image_decoders::decode(edited, ext, error);
  if (!image) return "Failed to decode edited image: " + error;
  std::vector<std::uint8_t>().swap(edited);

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
  std::string target = output_path;
  struct stat out_st {};
  if (::lstat(output_path.c_str(), &out_st) == 0) {
    if (S_ISLNK(out_st.st_mode)) {
      if (char* real = ::realpath(output_path.c_str(), nullptr)) {
        target = real;
        std::free(real);
      }
    }
    struct stat orig_st {};
    if (::stat(output_path.c_str(), &out_st) == 0 && ::stat(original_path.c_str(), &orig_st) == 0 &&
        out_st.st_dev == orig_st.st_dev && out_st.st_ino == orig_st.st_ino)
      return std::string("Failed to create output file: the output path is the original photo itself; "
                         "the original is never overwritten");
    if (::stat(output_path.c_str(), &out_st) == 0 && S_ISDIR(out_st.st_mode))
      return "Failed to create output file: " + os_error_text(EISDIR);
  }
  std::string target_dir = path_rules::parent(target).value_or("");
  std::string target_name = path_rules::file_name(target).value_or("output");
  if (auto refusal = metaweft::read_only_refusal(target)) return "Failed to create output file: " + refusal->text;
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
  if (auto synced = metaweft::sync_parent_folder(target); !synced)
    return "Failed to write output JPEG: " + file_util::failure_text(synced.error());

  GenerateResult r;
  r.success = true;
  r.output_path = output_path;
  r.file_size_bytes = ::stat(output_path.c_str(), &out_st) == 0 ? static_cast<std::uint64_t>(out_st.st_size) : 0;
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
