// The fallback read: the plain EXIF reader (libexif) over the file's container.
#include <cctype>
#include <cmath>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unordered_set>
#include <unistd.h>

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <libexif/exif-utils.h>

#include "metaweft/exif_block.hpp"
#include "metaweft/file_io.hpp"
#include "engine/metadata_engine.hpp"
#include "json_io.hpp"

namespace Snapmender_lib::engine::metadata_engine {

using models::metadata::CameraBodyInfo;

namespace {

// Lets unique_ptr release libexif objects by dropping their reference count rather than deleting
// them.
struct ExifDataDeleter {
  void operator()(ExifData* d) const { exif_data_unref(d); }
};
struct ExifLoaderDeleter {
  void operator()(ExifLoader* l) const { exif_loader_unref(l); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataDeleter>;

// Both the any-field check and the field walk below visit the directories in this order.
constexpr ExifIfd kAllIfds[] = {EXIF_IFD_0, EXIF_IFD_EXIF, EXIF_IFD_GPS,
                                EXIF_IFD_INTEROPERABILITY, EXIF_IFD_1};

// Null both when the directory is absent from the loaded data and when the tag is missing from it.
ExifEntry* entry(ExifData* d, unsigned tag, ExifIfd ifd) {
  return d->ifd[ifd] ? exif_content_get_entry(d->ifd[ifd], static_cast<ExifTag>(tag)) : nullptr;
}

std::string display(ExifEntry* e) {
  // libexif dresses the copyright up as "X (Photographer) - [None] (Editor)"; the text itself
  // is what a summary shows.
  if (e->tag == 0x8298 && e->format == EXIF_FORMAT_ASCII && e->data) {
    // Only the text before the first NUL is kept; anything stored after it is dropped.
    std::string raw(reinterpret_cast<const char*>(e->data), e->size);
    return json_io::sanitize_utf8(raw.substr(0, raw.find('\0')));
  }
  // Other tags use libexif's own rendering, cut to the buffer; the NUL set first keeps the result
  // empty if libexif writes nothing.
  char buf[1024];
  buf[0] = '\0';
  exif_entry_get_value(e, buf, sizeof buf);
  return json_io::sanitize_utf8(buf);
}

bool is_date_tag(unsigned tag) { return tag == 0x0132 || tag == 0x9003 || tag == 0x9004; }

// The EXIF "YYYY:MM:DD hh:mm:ss" date with hyphens in its date part, the form the page expects
// from this reader.
std::string hyphen_date(std::string s) {
  auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(s[i])) != 0; };
  // Only the colons at positions 4 and 7 become hyphens; the time part keeps its colons, and text
  // not starting with four digits, colon, two digits, colon, two digits passes through unchanged.
  if (s.size() >= 10 && digit(0) && digit(1) && digit(2) && digit(3) && s[4] == ':' && digit(5) &&
      digit(6) && s[7] == ':' && digit(8) && digit(9)) {
    s[4] = '-';
    s[7] = '-';
  }
  return s;
}

// Drops every leading and trailing double quote, so "Maker" in quotes comes out bare and a string
// of only quotes becomes empty.
std::string strip_quotes(std::string s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == '"') ++b;
  while (e > b && s[e - 1] == '"') --e;
  return s.substr(b, e - b);
}

}  // namespace

// The field of `tag` in directory `ifd` of the primary image, as the reader displays it.
std::optional<std::string> get_exif_string(ExifData* d, unsigned tag, ExifIfd ifd) {
  ExifEntry* e = entry(d, tag, ifd);
  if (!e) return std::nullopt;
  std::string text = display(e);
  return is_date_tag(tag) ? hyphen_date(std::move(text)) : text;
}

std::optional<double> extract_gps_coord_fallback(ExifData* d, unsigned coord_tag, unsigned ref_tag) {
  // The coordinate is refused unless the entry is RATIONAL and holds at least three values of
  // eight bytes each; they are read in the file's byte order.
  ExifEntry* e = entry(d, coord_tag, EXIF_IFD_GPS);
  if (!e || e->format != EXIF_FORMAT_RATIONAL || e->components < 3 || !e->data ||
      e->size < 3 * 8)
    return std::nullopt;
  ExifByteOrder bo = exif_data_get_byte_order(d);
  metaweft::Value::URational dms[3];
  for (int i = 0; i < 3; ++i) {
    ExifRational r = exif_get_rational(e->data + 8 * i, bo);
    dms[i] = {r.numerator, r.denominator};
  }
  std::string ref;
  // The reference is taken only when it is ASCII text, cut at its first NUL, and handed to
  // gps_coordinate with the three rationals.
  ExifEntry* re = entry(d, ref_tag, EXIF_IFD_GPS);
  if (re && re->format == EXIF_FORMAT_ASCII && re->data) {
    std::string raw(reinterpret_cast<const char*>(re->data), re->size);
    ref = json_io::sanitize_utf8(raw.substr(0, raw.find('\0')));
  }
  return gps_coordinate(dms, ref);
}

Outcome<PhotoMetadata> read_metadata_fallback(const std::string& path) {
  // Reached only after a whole read of the same regular file; never waits on a swapped-in FIFO.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // The open errno is passed on as is; admit_opened may then refuse the opened descriptor, which
  // is closed before the refusal is returned.
  if (fd < 0) return MetadataError::io_error(errno);
  if (auto refusal = metaweft::admit_opened(fd, path)) {
    ::close(fd);
    return MetadataError::io_text(refusal->text);
  }
  std::unique_ptr<ExifLoader, ExifLoaderDeleter> loader(exif_loader_new());
  unsigned char buf[8192];
  int read_errno = 0;
  // The file goes to the loader in 8 KiB chunks: EINTR retries the read, another read error is
  // kept for after the close, and the loop ends at end of file or once the loader says it needs no
  // more data.
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read_errno = errno;
      break;
    }
    if (n == 0 || !exif_loader_write(loader.get(), buf, static_cast<unsigned>(n))) break;
  }
  ::close(fd);
  if (read_errno)
    return MetadataError::read_error("Fallback EXIF reader error: " + os_error_text(read_errno));

  const unsigned char* block = nullptr;
  unsigned int block_size = 0;
  // The buffer stays owned by the loader, which lives until the function returns, so
  // exif_data_load_data can still read it.
  exif_loader_get_buf(loader.get(), &block, &block_size);
  if (!block || block_size == 0)
    return MetadataError::read_error("Fallback EXIF reader error: no EXIF data found");
  ExifDataPtr data(exif_data_new());
  if (!data) return MetadataError::read_error("Fallback EXIF reader error: out of memory");
  // Report what the file holds: no mandatory entries made up, no values fixed.
  exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(data.get(), block, block_size);
  ExifData* d = data.get();
  bool any = false;
  // Entries in any of the five directories count; the fallback fails when none holds one, even
  // though a block was found.
  for (ExifIfd ifd : kAllIfds) any = any || (d->ifd[ifd] && d->ifd[ifd]->count > 0);
  if (!any) return MetadataError::read_error("Fallback EXIF reader error: no EXIF fields found");

  FieldMap fields;
  std::unordered_set<std::string> file_fields;
  for (ExifIfd ifd : kAllIfds) {
    ExifContent* c = d->ifd[ifd];
    if (!c) continue;
    using metaweft::exif_block::Directory;
    // IFD0 and IFD1 both map to Image, so the second image's directory is checked as the main
    // one's.
    const Directory dir = ifd == EXIF_IFD_GPS                ? Directory::Gps
                          : ifd == EXIF_IFD_INTEROPERABILITY ? Directory::Interop
                          : ifd == EXIF_IFD_EXIF             ? Directory::Exif
                                                             : Directory::Image;
    for (unsigned i = 0; i < c->count; ++i) {
      ExifEntry* e = c->entries[i];
      const char* name = exif_tag_get_name_in_ifd(e->tag, ifd);
      // An unnamed tag gets a decimal number after the prefix: tag 0xC000 becomes the key
      // Tag0x49152.
      std::string key = name ? name : "Tag0x" + std::to_string(e->tag);
      std::string text = display(e);
      // Membership follows the last entry seen under a key, so a later directory's entry with the
      // same name can add or remove the key.
      if (metaweft::exif_block::entry_describes_file(static_cast<std::uint16_t>(e->tag), dir))
        file_fields.insert(key);
      else
        file_fields.erase(key);
      fields.set(key, is_date_tag(e->tag) ? hyphen_date(std::move(text)) : std::move(text));
    }
  }

  // Summary text fields have quotes stripped; the values read with get_exif_string directly below
  // keep theirs.
  auto text = [&](unsigned tag, ExifIfd ifd) -> std::optional<std::string> {
    auto v = get_exif_string(d, tag, ifd);
    if (v) v = strip_quotes(std::move(*v));
    return v;
  };
  PhotoMetadata out;
  CameraBodyInfo camera{text(0x010F, EXIF_IFD_0), text(0x0110, EXIF_IFD_0),
                        text(0xA431, EXIF_IFD_EXIF)};
  models::metadata::LensInfo lens{text(0xA434, EXIF_IFD_EXIF), get_exif_string(d, 0x920A, EXIF_IFD_EXIF),
                                  get_exif_string(d, 0xA405, EXIF_IFD_EXIF)};
  models::metadata::ExposureInfo exposure;
  exposure.aperture = get_exif_string(d, 0x829D, EXIF_IFD_EXIF);
  exposure.shutter_speed = get_exif_string(d, 0x829A, EXIF_IFD_EXIF);
  // ISO is read as a number from a SHORT or LONG entry in the file's byte order; any other format
  // falls back to parsing the displayed text.
  if (ExifEntry* e = entry(d, 0x8827, EXIF_IFD_EXIF)) {
    ExifByteOrder bo = exif_data_get_byte_order(d);
    if (e->format == EXIF_FORMAT_SHORT && e->components > 0 && e->data && e->size >= 2)
      exposure.iso = exif_get_short(e->data, bo);
    else if (e->format == EXIF_FORMAT_LONG && e->components > 0 && e->data && e->size >= 4)
      exposure.iso = exif_get_long(e->data, bo);
    else
      exposure.iso = parse_iso(display(e));
  }
  exposure.exposure_compensation = get_exif_string(d, 0x9204, EXIF_IFD_EXIF);
  exposure.metering_mode = get_exif_string(d, 0x9207, EXIF_IFD_EXIF);
  exposure.flash = get_exif_string(d, 0x9209, EXIF_IFD_EXIF);

  models::metadata::GpsPositionInfo gps;
  gps.latitude = extract_gps_coord_fallback(d, 2, 1);
  gps.longitude = extract_gps_coord_fallback(d, 4, 3);
  // Altitude accepts an unsigned or signed rational or, failing both, the displayed text; a
  // non-finite result, such as a division by a zero denominator, is dropped.
  if (ExifEntry* e = entry(d, 6, EXIF_IFD_GPS)) {
    ExifByteOrder bo = exif_data_get_byte_order(d);
    std::optional<double> alt;
    if (e->format == EXIF_FORMAT_RATIONAL && e->components > 0 && e->data && e->size >= 8) {
      ExifRational r = exif_get_rational(e->data, bo);
      alt = static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
    } else if (e->format == EXIF_FORMAT_SRATIONAL && e->components > 0 && e->data && e->size >= 8) {
      ExifSRational r = exif_get_srational(e->data, bo);
      alt = static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
    } else {
      alt = parse_decimal(display(e));
    }
    if (alt && std::isfinite(*alt)) gps.altitude = alt;
  }
  models::metadata::DateTimeInfo dt{text(0x9003, EXIF_IFD_EXIF), text(0x9004, EXIF_IFD_EXIF),
                                    text(0x0132, EXIF_IFD_0)};
  models::metadata::CopyrightInfo copyright{text(0x8298, EXIF_IFD_0), text(0x013B, EXIF_IFD_0)};

  // A group is attached only when one of the members tested here is set, so GPS holding only an
  // altitude, or an exposure with only compensation, metering or flash, is left out.
  if (camera.make || camera.model) out.camera = std::move(camera);
  if (lens.model || lens.focal_length) out.lens = std::move(lens);
  if (exposure.aperture || exposure.shutter_speed || exposure.iso) out.exposure = std::move(exposure);
  if (gps.latitude || gps.longitude) out.gps = gps;
  if (dt.original || dt.digitized || dt.modified) out.datetime = std::move(dt);
  if (copyright.copyright || copyright.artist) out.copyright = std::move(copyright);
  // Raw fields and their file flags are returned even when every summary group is empty.
  out.raw_fields = std::move(fields);
  out.file_fields = std::move(file_fields);
  return out;
}

}  // namespace Snapmender_lib::engine::metadata_engine
