/*
 * Decodes an edited image held in memory into packed 8-bit RGB, choosing the decoder from the
 * lowercased file extension. Each format reader checks the claimed dimensions against the pixel
 * limit before taking pixel memory, and reports failure through Fail, which writes the message
 * into the caller's error string and yields no image. Alpha, wherever a format carries it, is
 * flattened onto white, as straight or premultiplied colour according to how the format stores it,
 * so the result never holds transparency; OpenEXR's linear light goes through tone_map. Animated
 * GIF and WebP give only their first frame.
 */
#include "engine/image_decoders.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include <gif_lib.h>
#include <png.h>
#include <qoi.h>
#include <squish.h>
#include <tiffio.h>
#include <turbojpeg.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include <ImfArray.h>
#include <ImfIO.h>
#include <ImfRgbaFile.h>

#include <fmt/format.h>

namespace Snapmender_lib::engine::image_decoders {

namespace {

using Span = std::span<const std::uint8_t>;
using Result = std::optional<RgbImage>;

// Binds the caller's error string once, so every decoder can write return fail(text) to store the
// message and hand back an empty result.
struct Fail {
  std::string& error;
  Result operator()(std::string text) const {
    error = std::move(text);
    return std::nullopt;
  }
};

// A zero side is rejected here too, and size_error tells the two cases apart; the product of two
// 32-bit sides fits in 64 bits, so the check cannot wrap.
bool too_large(std::uint64_t w, std::uint64_t h) { return w == 0 || h == 0 || w * h > kMaxPixels; }
constexpr const char* kTooLarge = "image dimensions exceed the limit of 300 megapixels";
constexpr const char* kEmpty = "image has no pixels";

const char* size_error(std::uint64_t w, std::uint64_t h) { return (w == 0 || h == 0) ? kEmpty : kTooLarge; }

// Three zeroed bytes per pixel, rows top to bottom with no padding.
RgbImage alloc(std::uint32_t w, std::uint32_t h) {
  RgbImage img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<std::size_t>(w) * h * 3);
  return img;
}

// A browser shows an image with alpha over a white page, blending the stored sRGB values; the
// final JPEG shows the same, so nothing kept under erased (transparent) pixels comes back.
std::uint8_t over_white(unsigned c, unsigned a) {
  // Rounded straight-alpha blend: c=0, a=128 gives (0 + 255*127 + 127)/255 = 127.
  return static_cast<std::uint8_t>((c * a + 255u * (255u - a) + 127u) / 255u);
}
// Premultiplied colour: white contributes what the alpha leaves uncovered.
std::uint8_t premultiplied_over_white(unsigned c, unsigned a) {
  // Example: c=100, a=200 gives 100 + 55 = 155; the min keeps bright colour under low alpha from
  // going past 255, and alpha above 255 counts as 255.
  return static_cast<std::uint8_t>(std::min(255u, c + (255u - std::min(a, 255u))));
}

// Ignore copies the colour and drops the fourth byte.
enum class Alpha { Ignore, Straight, Premultiplied };

// Packed RGBA pixels to RGB, their alpha (if any) composited over white.
RgbImage from_rgba(const std::uint8_t* rgba, std::uint32_t w, std::uint32_t h, Alpha alpha) {
  RgbImage img = alloc(w, h);
  std::size_t n = static_cast<std::size_t>(w) * h;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* s = rgba + i * 4;
    std::uint8_t* p = &img.pixels[i * 3];
    for (int c = 0; c < 3; ++c)
      p[c] = alpha == Alpha::Straight        ? over_white(s[c], s[3])
             : alpha == Alpha::Premultiplied ? premultiplied_over_white(s[c], s[3])
                                             : s[c];
  }
  return img;
}

std::uint32_t be32(Span d, std::size_t o) {
  return (std::uint32_t{d[o]} << 24) | (std::uint32_t{d[o + 1]} << 16) | (std::uint32_t{d[o + 2]} << 8) | d[o + 3];
}
std::uint32_t le32(Span d, std::size_t o) {
  return (std::uint32_t{d[o + 3]} << 24) | (std::uint32_t{d[o + 2]} << 16) | (std::uint32_t{d[o + 1]} << 8) | d[o];
}
std::uint16_t le16(Span d, std::size_t o) { return static_cast<std::uint16_t>(d[o] | (d[o + 1] << 8)); }

// ---- JPEG (TurboJPEG) ----

bool has_adobe_marker(Span d) {
  // Walks the marker segments from just after the start marker until the scan or end marker,
  // returning true at the first 0xEE segment whose payload begins with Adobe; a length under 2
  // ends the walk.
  std::size_t pos = 2;
  while (pos + 4 <= d.size() && d[pos] == 0xFF) {
    std::uint8_t m = d[pos + 1];
    if (m == 0xDA || m == 0xD9) break;
    std::size_t len = (std::size_t{d[pos + 2]} << 8) | d[pos + 3];
    if (len < 2) break;
    if (m == 0xEE && pos + 4 + 5 <= d.size() && std::memcmp(&d[pos + 4], "Adobe", 5) == 0) return true;
    pos += 2 + len;
  }
  return false;
}

Result decode_jpeg(Span d, Fail fail) {
  // The TurboJPEG handle is destroyed on every return path.
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
  if (!tj) return fail("cannot start the JPEG decoder");
  // The library takes the data size as unsigned long.
  if (d.size() > ULONG_MAX) return fail("image data too large");
  int w = 0, h = 0, subsamp = 0, cs = 0;
  if (tjDecompressHeader3(tj.get(), d.data(), static_cast<unsigned long>(d.size()), &w, &h, &subsamp, &cs) != 0)
    return fail(tjGetErrorStr2(tj.get()));
  if (w <= 0 || h <= 0 || too_large(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h)))
    return fail(size_error(static_cast<std::uint64_t>(std::max(w, 0)), static_cast<std::uint64_t>(std::max(h, 0))));
  // Pitch 0 means packed rows, written straight into the buffer given.
  auto decompress = [&](std::uint8_t* out, int pf) {
    if (tjDecompress2(tj.get(), d.data(), static_cast<unsigned long>(d.size()), out, w, 0, h, pf, 0) == 0)
      return true;
    return tjGetErrorCode(tj.get()) == TJERR_WARNING;  // damaged data still yields pixels
  };
  RgbImage img = alloc(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
  // Other colourspaces decode straight to RGB; CMYK and YCCK come back as four channels and are
  // converted below.
  if (cs != TJCS_CMYK && cs != TJCS_YCCK) {
    if (!decompress(img.pixels.data(), TJPF_RGB)) return fail(tjGetErrorStr2(tj.get()));
    return img;
  }
  PixelBuffer cmyk(static_cast<std::size_t>(w) * h * 4);
  if (!decompress(cmyk.data(), TJPF_CMYK)) return fail(tjGetErrorStr2(tj.get()));
  // Adobe writes CMYK inverted: the stored values are already 255 - ink.
  bool inverted = has_adobe_marker(d);
  std::size_t n = static_cast<std::size_t>(w) * h;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned c = cmyk[i * 4], m = cmyk[i * 4 + 1], y = cmyk[i * 4 + 2], k = cmyk[i * 4 + 3];
    // Files without the Adobe marker hold ink values, flipped here, so both kinds reach the
    // formula as 255 minus ink.
    if (!inverted) {
      c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
    }
    // Each channel is (255-ink)(255-K)/255 rounded: stored C=255, K=127 in an Adobe file gives
    // (255*127 + 127)/255 = 127.
    img.pixels[i * 3] = static_cast<std::uint8_t>((c * k + 127) / 255);
    img.pixels[i * 3 + 1] = static_cast<std::uint8_t>((m * k + 127) / 255);
    img.pixels[i * 3 + 2] = static_cast<std::uint8_t>((y * k + 127) / 255);
  }
  return img;
}

// ---- PNG (libpng simplified API) ----

Result decode_png(Span d, Fail fail) {
  // The simplified API needs the struct zeroed and its version set before the first call.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, d.data(), d.size())) return fail(png.message);
  // A successful begin-read leaves state in the png_image, so this return and the finish-read
  // failures below free it first.
  if (too_large(png.width, png.height)) {
    png_image_free(&png);
    return fail(size_error(png.width, png.height));
  }
  bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Asking libpng for RGB or RGBA lets it convert palette, grey and 16-bit input into 8-bit
  // channels.
  png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  if (!alpha) {
    RgbImage img = alloc(png.width, png.height);
    if (!png_image_finish_read(&png, nullptr, img.pixels.data(), 0, nullptr)) {
      std::string msg = png.message;
      png_image_free(&png);
      return fail(msg);
    }
    return img;
  }
  // PNG_IMAGE_SIZE uses the format just set, so this buffer holds four bytes per pixel.
  PixelBuffer rgba(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    std::string msg = png.message;
    png_image_free(&png);
    return fail(msg);
  }
  return from_rgba(rgba.data(), png.width, png.height, Alpha::Straight);
}

// ---- WebP ----

Result decode_webp(Span d, Fail fail) {
  WebPBitstreamFeatures f;
  // Size and flags come from the headers alone, before any decoding.
  if (WebPGetFeatures(d.data(), d.size(), &f) != VP8_STATUS_OK) return fail("invalid WebP data");
  if (f.width <= 0 || f.height <= 0 || too_large(static_cast<std::uint64_t>(f.width), static_cast<std::uint64_t>(f.height)))
    return fail(kTooLarge);
  // Animated files go through the demuxing decoder with threads off; the canvas size is checked
  // again and only the first frame, composed on the whole canvas, is kept.
  if (f.has_animation) {
    WebPAnimDecoderOptions opt;
    if (!WebPAnimDecoderOptionsInit(&opt)) return fail("cannot start the WebP decoder");
    opt.color_mode = MODE_RGBA;
    opt.use_threads = 0;
    WebPData wd{d.data(), d.size()};
    std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> dec(WebPAnimDecoderNew(&wd, &opt),
                                                                     WebPAnimDecoderDelete);
    if (!dec) return fail("invalid animated WebP data");
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(dec.get(), &info)) return fail("invalid animated WebP data");
    if (too_large(info.canvas_width, info.canvas_height)) return fail(size_error(info.canvas_width, info.canvas_height));
    // The frame buffer belongs to the decoder; from_rgba copies it before dec is deleted on
    // return.
    std::uint8_t* buf = nullptr;
    int ts = 0;
    if (!WebPAnimDecoderGetNext(dec.get(), &buf, &ts) || !buf) return fail("cannot decode the first WebP frame");
    return from_rgba(buf, info.canvas_width, info.canvas_height, Alpha::Straight);
  }
  // libwebp checks the frame's partitions before it takes pixel memory: a few bytes claiming
  // 16383 x 16383 fail at once instead of after a gigabyte is zeroed for them.
  int w = 0, h = 0;
  if (f.has_alpha) {
    std::unique_ptr<std::uint8_t, void (*)(void*)> rgba(WebPDecodeRGBA(d.data(), d.size(), &w, &h), WebPFree);
    // A decode whose size differs from what the header reported is refused.
    if (!rgba || w != f.width || h != f.height) return fail("cannot decode WebP data");
    return from_rgba(rgba.get(), static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), Alpha::Straight);
  }
  std::unique_ptr<std::uint8_t, void (*)(void*)> rgb(WebPDecodeRGB(d.data(), d.size(), &w, &h), WebPFree);
  if (!rgb || w != f.width || h != f.height) return fail("cannot decode WebP data");
  RgbImage img;
  img.width = static_cast<std::uint32_t>(w);
  img.height = static_cast<std::uint32_t>(h);
  // The pixels are copied out so the library's buffer can be released with WebPFree on return.
  img.pixels.assign(rgb.get(), rgb.get() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  return img;
}

// ---- GIF (first frame; transparent and uncovered canvas pixels white) ----

struct GifSource {
  // The whole file and the position the read callback advances.
  Span data;
  std::size_t pos = 0;
};

// giflib's read callback: copies up to n bytes, fewer near the end, and returns how many it
// copied; a negative n copies nothing.
int gif_read(GifFileType* g, GifByteType* out, int n) {
  auto* src = static_cast<GifSource*>(g->UserData);
  std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), src->data.size() - src->pos);
  std::memcpy(out, src->data.data() + src->pos, take);
  src->pos += take;
  return static_cast<int>(take);
}

Result decode_gif(Span d, Fail fail) {
  GifSource src{d, 0};
  int err = 0;
  GifFileType* raw = DGifOpen(&src, gif_read, &err);
  if (!raw) return fail(GifErrorString(err) ? GifErrorString(err) : "invalid GIF data");
  // DGifCloseFile releases the handle, so it serves as the deleter; its error code is ignored.
  std::unique_ptr<GifFileType, void (*)(GifFileType*)> g(raw, [](GifFileType* p) {
    int e = 0;
    DGifCloseFile(p, &e);
  });
  auto gif_fail = [&]() {
    const char* m = GifErrorString(g->Error);
    return fail(m ? m : "invalid GIF data");
  };
  // The logical screen size sets the output size; the frame is drawn onto it at its own offset.
  std::uint32_t cw = static_cast<std::uint32_t>(std::max(g->SWidth, 0));
  std::uint32_t ch = static_cast<std::uint32_t>(std::max(g->SHeight, 0));
  if (too_large(cw, ch)) return fail(size_error(cw, ch));
  // The transparent index comes from the latest graphics control extension read before the image.
  int transparent = NO_TRANSPARENT_COLOR;
  // Records are capped at 2^20, so a file of endless records cannot keep the loop going.
  for (int guard = 0; guard < 1 << 20; ++guard) {
    GifRecordType type;
    if (DGifGetRecordType(g.get(), &type) == GIF_ERROR) return gif_fail();
    if (type == TERMINATE_RECORD_TYPE) return fail("GIF file holds no image");
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(g.get(), &code, &ext) == GIF_ERROR) return gif_fail();
      // Only a block of at least four bytes is turned into a control block.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
        GraphicsControlBlock gcb;
        if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
      }
      // Each extension's remaining sub-blocks are read through before the next record.
      while (ext) {
        if (DGifGetExtensionNext(g.get(), &ext) == GIF_ERROR) return gif_fail();
      }
      continue;
    }
    // Records of any other type are skipped.
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(g.get()) == GIF_ERROR) return gif_fail();
    const GifImageDesc& desc = g->Image;
    if (desc.Width <= 0 || desc.Height <= 0 || too_large(static_cast<std::uint64_t>(desc.Width), static_cast<std::uint64_t>(desc.Height)))
      return fail(kTooLarge);
    // The frame's own colour table is used first, else the global one.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : g->SColorMap;
    if (!map) return fail("GIF image has no color table");
    std::vector<GifPixelType> frame(static_cast<std::size_t>(desc.Width) * desc.Height);
    auto read_row = [&](int y) {
      return DGifGetLine(g.get(), &frame[static_cast<std::size_t>(y) * desc.Width], desc.Width) != GIF_ERROR;
    };
    if (desc.Interlace) {
      // Interlaced rows arrive in four passes, every 8th row from 0, every 8th from 4, every 4th
      // from 2 and every 2nd from 1, and each is stored at its own row.
      static constexpr int offsets[] = {0, 4, 2, 1}, jumps[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = offsets[pass]; y < desc.Height; y += jumps[pass])
          if (!read_row(y)) return gif_fail();
    } else {
      for (int y = 0; y < desc.Height; ++y)
        if (!read_row(y)) return gif_fail();
    }
    // The canvas starts white, so pixels the frame does not reach, the transparent index and
    // indices past the table all show white.
    RgbImage img = alloc(cw, ch);
    std::fill(img.pixels.begin(), img.pixels.end(), std::uint8_t{255});  // transparent shows white
    for (int y = 0; y < desc.Height; ++y) {
      // Offsets are widened to 64 bits so offset plus row or column cannot overflow; parts of the
      // frame outside the canvas are clipped.
      std::int64_t cy = std::int64_t{desc.Top} + y;
      if (cy < 0 || cy >= ch) continue;
      for (int x = 0; x < desc.Width; ++x) {
        std::int64_t cx = std::int64_t{desc.Left} + x;
        if (cx < 0 || cx >= cw) continue;
        int idx = frame[static_cast<std::size_t>(y) * desc.Width + x];
        if (idx == transparent || idx >= map->ColorCount) continue;
        const GifColorType& c = map->Colors[idx];
        std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(cy) * cw + static_cast<std::size_t>(cx)) * 3];
        p[0] = c.Red;
        p[1] = c.Green;
        p[2] = c.Blue;
      }
    }
    return img;
  }
  return fail("GIF file holds no image");
}

// ---- TIFF ----

struct TiffSource {
  // A memory source for libtiff; error keeps the first message libtiff reports.
  Span data;
  std::uint64_t pos = 0;
  std::string error;
};

tmsize_t tiff_read(thandle_t h, void* buf, tmsize_t n) {
  auto* s = static_cast<TiffSource*>(h);
  // Reads at or past the end return 0 bytes.
  if (n < 0 || s->pos >= s->data.size()) return 0;
  std::size_t take = std::min<std::uint64_t>(static_cast<std::uint64_t>(n), s->data.size() - s->pos);
  std::memcpy(buf, s->data.data() + s->pos, take);
  s->pos += take;
  return static_cast<tmsize_t>(take);
}
// The file is opened for reading only; every write fails.
tmsize_t tiff_write(thandle_t, void*, tmsize_t) { return -1; }
toff_t tiff_seek(thandle_t h, toff_t off, int whence) {
  auto* s = static_cast<TiffSource*>(h);
  // The offset is added without a limit; tiff_read then returns nothing for positions past the
  // data.
  std::uint64_t base = whence == SEEK_CUR ? s->pos : whence == SEEK_END ? s->data.size() : 0;
  s->pos = base + off;
  return s->pos;
}
int tiff_close(thandle_t) { return 0; }
toff_t tiff_size(thandle_t h) { return static_cast<TiffSource*>(h)->data.size(); }
// Returning 0 reports no mapping, so libtiff reads through tiff_read.
int tiff_map(thandle_t, void**, toff_t*) { return 0; }
void tiff_unmap(thandle_t, void*, toff_t) {}
int tiff_error(TIFF*, void* user, const char* module, const char* fmt_text, va_list ap) {
  auto* s = static_cast<TiffSource*>(user);
  // Only the first error is kept; later ones do not overwrite it.
  if (s->error.empty()) {
    char buf[512];
    std::vsnprintf(buf, sizeof buf, fmt_text, ap);
    s->error = module ? fmt::format("{}: {}", module, buf) : std::string(buf);
  }
  return 1;
}
int tiff_warning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

Result decode_tiff(Span d, Fail fail) {
  TiffSource src{d, 0, {}};
  std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> opts(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
  TIFFOpenOptionsSetErrorHandlerExtR(opts.get(), tiff_error, &src);
  TIFFOpenOptionsSetWarningHandlerExtR(opts.get(), tiff_warning, &src);
  // No single libtiff allocation may exceed four bytes per pixel of the largest allowed image plus
  // 4096, which covers the raster below.
  TIFFOpenOptionsSetMaxSingleMemAlloc(opts.get(), static_cast<tmsize_t>(kMaxPixels * 4 + 4096));
  // The m in the mode turns memory mapping off.
  std::unique_ptr<TIFF, void (*)(TIFF*)> tif(
      TIFFClientOpenExt("edited image", "rm", &src, tiff_read, tiff_write, tiff_seek, tiff_close, tiff_size,
                        tiff_map, tiff_unmap, opts.get()),
      TIFFClose);
  if (!tif) return fail(src.error.empty() ? "invalid TIFF data" : src.error);
  std::uint32_t w = 0, h = 0;
  // A missing width or height stays 0, which too_large then rejects as empty.
  TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h);
  if (too_large(w, h)) return fail(size_error(w, h));
  // The pixels as stored: the final JPEG carries the file's Orientation for viewers to apply.
  std::uint16_t orientation = ORIENTATION_TOPLEFT;
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_ORIENTATION, &orientation);
  // Orientation values outside the defined range fall back to top-left.
  if (orientation < ORIENTATION_TOPLEFT || orientation > ORIENTATION_LEFTBOT) orientation = ORIENTATION_TOPLEFT;
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(w) * h);
  // Stop at the first strip or tile that cannot be read: going on would hand back its pixels
  // as black, and a few hundred bytes could claim a whole image of them.
  if (!TIFFReadRGBAImageOriented(tif.get(), w, h, raster.data(), orientation, 1))
    return fail(src.error.empty() ? "cannot decode TIFF image" : src.error);
  RgbImage img = alloc(w, h);
  // libtiff hands back associated (premultiplied) alpha for either kind of stored alpha, and
  // 255 for images without one.
  for (std::size_t i = 0; i < raster.size(); ++i) {
    // Example: black at half alpha comes back as R=0, A=128 and becomes 0 + 127 = 127.
    const unsigned a = TIFFGetA(raster[i]);
    img.pixels[i * 3] = premultiplied_over_white(TIFFGetR(raster[i]), a);
    img.pixels[i * 3 + 1] = premultiplied_over_white(TIFFGetG(raster[i]), a);
    img.pixels[i * 3 + 2] = premultiplied_over_white(TIFFGetB(raster[i]), a);
  }
  return img;
}

// ---- OpenEXR ----

class MemoryIStream : public Imf::IStream {
 public:
  explicit MemoryIStream(Span d) : Imf::IStream("edited image"), d_(d) {}
  // A read past the end throws, which decode_exr catches; the return value says whether data
  // remains after the bytes just read.
  bool read(char c[], int n) override {
    if (n < 0 || pos_ > d_.size() || static_cast<std::uint64_t>(n) > d_.size() - pos_)
      throw std::runtime_error("unexpected end of OpenEXR data");
    std::memcpy(c, d_.data() + pos_, static_cast<std::size_t>(n));
    pos_ += static_cast<std::uint64_t>(n);
    return pos_ < d_.size();
  }
  uint64_t tellg() override { return pos_; }
  void seekg(uint64_t pos) override { pos_ = pos; }

 private:
  Span d_;
  std::uint64_t pos_ = 0;
};

Result decode_exr(Span d, Fail fail) {
  try {
    MemoryIStream stream(d);
    // The file is read with one thread.
    Imf::RgbaInputFile file(stream, 1);
    Imath::Box2i dw = file.dataWindow();
    // The data window may start anywhere, including at negative coordinates; its size is computed
    // in 64 bits.
    std::int64_t w64 = std::int64_t{dw.max.x} - dw.min.x + 1, h64 = std::int64_t{dw.max.y} - dw.min.y + 1;
    if (w64 <= 0 || h64 <= 0 || too_large(static_cast<std::uint64_t>(w64), static_cast<std::uint64_t>(h64)))
      return fail(w64 <= 0 || h64 <= 0 ? kEmpty : kTooLarge);
    auto w = static_cast<std::size_t>(w64), h = static_cast<std::size_t>(h64);
    std::vector<Imf::Rgba> px(w * h);
    // The base is shifted so pixel (min.x, min.y) lands at px[0], with x stride 1 and y stride w
    // in Rgba units.
    file.setFrameBuffer(px.data() - static_cast<std::ptrdiff_t>(dw.min.x) -
                            static_cast<std::ptrdiff_t>(dw.min.y) * static_cast<std::ptrdiff_t>(w),
                        1, w);
    file.readPixels(dw.min.y, dw.max.y);
    RgbImage img = alloc(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    // OpenEXR colour is premultiplied linear light; files without alpha read as 1.
    for (std::size_t i = 0; i < px.size(); ++i) {
      float a = px[i].a;
      // The white that shows through: 0 when opaque, 1 - a when partly covered, 1 when a is zero,
      // negative or NaN. Example: r=0.25, a=0.5 gives 0.75, which tone_map turns into 224.
      const float uncovered = a >= 1.0f ? 0.0f : a > 0.0f ? 1.0f - a : 1.0f;
      img.pixels[i * 3] = tone_map(px[i].r + uncovered);
      img.pixels[i * 3 + 1] = tone_map(px[i].g + uncovered);
      img.pixels[i * 3 + 2] = tone_map(px[i].b + uncovered);
    }
    return img;
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

// ---- The portable anymap family (P1-P7) ----

class PnmReader {
 public:
  explicit PnmReader(Span d) : d_(d) {}
  std::size_t pos = 0;

  // A comment runs from # to the end of its line.
  void skip_space_and_comments() {
    while (pos < d_.size()) {
      if (d_[pos] == '#') {
        while (pos < d_.size() && d_[pos] != '\n' && d_[pos] != '\r') ++pos;
      } else if (std::isspace(d_[pos])) {
        ++pos;
      } else {
        break;
      }
    }
  }
  // Reads an unsigned decimal after white space and comments; no digits, or a value past 32 bits,
  // gives nullopt. The limit is checked after each digit, so the sum never wraps.
  std::optional<std::uint32_t> number() {
    skip_space_and_comments();
    std::uint64_t v = 0;
    std::size_t start = pos;
    while (pos < d_.size() && std::isdigit(d_[pos])) {
      v = v * 10 + (d_[pos] - '0');
      if (v > UINT32_MAX) return std::nullopt;
      ++pos;
    }
    if (pos == start) return std::nullopt;
    return static_cast<std::uint32_t>(v);
  }
  // Reads a header keyword of at most 64 bytes after spaces or tabs on the same line.
  std::string word() {
    std::string w;
    while (pos < d_.size() && (d_[pos] == ' ' || d_[pos] == '\t')) ++pos;
    while (pos < d_.size() && !std::isspace(d_[pos]) && w.size() < 64) w.push_back(static_cast<char>(d_[pos++]));
    return w;
  }
  void skip_line() {
    while (pos < d_.size() && d_[pos] != '\n') ++pos;
    if (pos < d_.size()) ++pos;
  }
  std::size_t remaining() const { return pos <= d_.size() ? d_.size() - pos : 0; }
  std::uint8_t at(std::size_t i) const { return d_[i]; }
  std::size_t size() const { return d_.size(); }

 private:
  Span d_;
};

Result decode_pnm(Span d, Fail fail) {
  if (d.size() < 2 || d[0] != 'P' || d[1] < '1' || d[1] > '7') return fail("not a portable anymap file");
  int kind = d[1] - '0';
  PnmReader r(d);
  r.pos = 2;
  std::uint32_t w = 0, h = 0, maxval = 1, depth = 0;
  // PAM: KEY value lines until ENDHDR; unknown keys are skipped with the rest of their line, and
  // all four numeric keys must have appeared.
  if (kind == 7) {
    bool have_w = false, have_h = false, have_d = false, have_m = false;
    for (int lines = 0;; ++lines) {
      // More than 1000 header lines, or running out of data, means no ENDHDR was found.
      if (lines > 1000 || r.remaining() == 0) return fail("PAM header without ENDHDR");
      r.skip_space_and_comments();
      std::string key = r.word();
      if (key == "ENDHDR") {
        r.skip_line();
        break;
      }
      auto read_num = [&](std::uint32_t& out, bool& have) {
        auto v = r.number();
        if (!v) return false;
        out = *v;
        have = true;
        return true;
      };
      if (key == "WIDTH") { if (!read_num(w, have_w)) return fail("bad PAM WIDTH"); }
      else if (key == "HEIGHT") { if (!read_num(h, have_h)) return fail("bad PAM HEIGHT"); }
      else if (key == "DEPTH") { if (!read_num(depth, have_d)) return fail("bad PAM DEPTH"); }
      else if (key == "MAXVAL") { if (!read_num(maxval, have_m)) return fail("bad PAM MAXVAL"); }
      r.skip_line();
    }
    if (!have_w || !have_h || !have_d || !have_m) return fail("incomplete PAM header");
    if (depth < 1 || depth > 4) return fail("unsupported PAM depth");
  } else {
    // P1 to P6: width and height, then the maximum value except for the bitmaps P1 and P4, which
    // keep 1.
    auto vw = r.number(), vh = r.number();
    if (!vw || !vh) return fail("bad anymap header");
    w = *vw;
    h = *vh;
    if (kind != 1 && kind != 4) {
      auto vm = r.number();
      if (!vm) return fail("bad anymap header");
      maxval = *vm;
    }
    // Three samples per pixel for P3 and P6, one for the others.
    depth = (kind == 3 || kind == 6) ? 3 : 1;
    if (kind >= 4) {
      // P4 to P6 need exactly one white-space byte before the binary raster.
      if (r.pos >= d.size() || !std::isspace(d[r.pos])) return fail("bad anymap header");
      ++r.pos;  // the single white-space character before the raster
    }
  }
  if (maxval < 1 || maxval > 65535) return fail("anymap maximum value out of range");
  if (too_large(w, h)) return fail(size_error(w, h));
  std::size_t n = static_cast<std::size_t>(w) * h;
  // Every pixel needs at least this many bytes: refuse short files before taking pixel memory.
  std::size_t min_bytes = kind == 4 ? ((static_cast<std::size_t>(w) + 7) / 8) * h
                          : kind == 1 ? n
                          : kind <= 3 ? n * depth
                                      : n * depth * (maxval > 255 ? 2 : 1);
  // Example: a P4 of width 10 needs 2 bytes per row; a 10x10 P6 with maximum 65535 needs 100*3*2 =
  // 600 bytes.
  if (r.remaining() < min_bytes) return fail(kind <= 1 || kind == 4 ? "truncated bitmap data" : "truncated anymap data");
  RgbImage img = alloc(w, h);
  // Scales to 0..255 with rounding, clamping samples above the maximum: with maximum 1023, v=512
  // gives (512*255 + 511)/1023 = 128.
  auto scale = [&](std::uint32_t v) -> std::uint8_t {
    v = std::min(v, maxval);
    return static_cast<std::uint8_t>((v * 255u + maxval / 2) / maxval);
  };
  // PAM depths 2 and 4 carry a straight alpha sample last (GRAYSCALE_ALPHA, RGB_ALPHA).
  const bool has_alpha = kind == 7 && (depth == 2 || depth == 4);
  // Depth 1 or 2 is grey copied to all three channels; depth 3 or 4 is RGB.
  auto put = [&](std::size_t i, const std::uint32_t* s) {
    std::uint8_t* p = &img.pixels[i * 3];
    if (depth <= 2) {
      p[0] = p[1] = p[2] = scale(s[0]);
    } else {
      p[0] = scale(s[0]);
      p[1] = scale(s[1]);
      p[2] = scale(s[2]);
    }
    if (has_alpha) {
      const std::uint8_t a = scale(s[depth - 1]);
      for (int c = 0; c < 3; ++c) p[c] = over_white(p[c], a);
    }
  };
  if (kind == 1 || kind == 4) {  // bitmaps: 1 is black
    if (kind == 1) {
      for (std::size_t i = 0; i < n; ++i) {
        r.skip_space_and_comments();
        // Plain bitmaps may separate digits by white space or comments, but any other byte fails.
        if (r.pos >= d.size() || (d[r.pos] != '0' && d[r.pos] != '1')) return fail("truncated bitmap data");
        std::uint8_t v = d[r.pos++] == '1' ? 0 : 255;
        std::memset(&img.pixels[i * 3], v, 3);
      }
      return img;
    }
    std::size_t row_bytes = (static_cast<std::size_t>(w) + 7) / 8;
    // Dividing instead of multiplying keeps the row check from overflowing.
    if (r.remaining() / row_bytes < h) return fail("truncated bitmap data");
    for (std::size_t y = 0; y < h; ++y)
      for (std::size_t x = 0; x < w; ++x) {
        // Bits run most significant first, each row padded to a whole byte.
        bool black = (d[r.pos + y * row_bytes + x / 8] >> (7 - x % 8)) & 1;
        std::memset(&img.pixels[(y * w + x) * 3], black ? 0 : 255, 3);
      }
    return img;
  }
  std::uint32_t s[4];
  // Plain P2 and P3 samples are decimal numbers separated by white space.
  if (kind == 2 || kind == 3) {
    for (std::size_t i = 0; i < n; ++i) {
      for (std::uint32_t c = 0; c < depth; ++c) {
        auto v = r.number();
        if (!v) return fail("truncated anymap data");
        s[c] = *v;
      }
      put(i, s);
    }
    return img;
  }
  // Binary samples take one byte, or two big-endian bytes when the maximum exceeds 255.
  std::size_t bps = maxval > 255 ? 2 : 1;
  if (r.remaining() / (bps * depth) < n) return fail("truncated anymap data");
  for (std::size_t i = 0; i < n; ++i) {
    for (std::uint32_t c = 0; c < depth; ++c) {
      std::size_t o = r.pos + (i * depth + c) * bps;
      s[c] = bps == 2 ? (std::uint32_t{d[o]} << 8 | d[o + 1]) : d[o];
    }
    put(i, s);
  }
  return img;
}

// ---- Farbfeld ----

Result decode_farbfeld(Span d, Fail fail) {
  // Magic, big-endian 32-bit width and height, then 16-bit big-endian RGBA at eight bytes per
  // pixel.
  if (d.size() < 16 || std::memcmp(d.data(), "farbfeld", 8) != 0) return fail("not a farbfeld file");
  std::uint32_t w = be32(d, 8), h = be32(d, 12);
  if (too_large(w, h)) return fail(size_error(w, h));
  std::size_t n = static_cast<std::size_t>(w) * h;
  // Dividing instead of multiplying keeps the length check from overflowing.
  if ((d.size() - 16) / 8 < n) return fail("truncated farbfeld data");
  RgbImage img = alloc(w, h);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t a = std::uint64_t{d[16 + i * 8 + 6]} << 8 | d[16 + i * 8 + 7];
    for (int c = 0; c < 3; ++c) {
      std::size_t o = 16 + i * 8 + static_cast<std::size_t>(c) * 2;
      std::uint64_t v = std::uint64_t{d[o]} << 8 | d[o + 1];
      v = (v * a + 65535 * (65535 - a) + 32767) / 65535;  // straight alpha over white
      // Then 16 bits to 8 with rounding: 65535 becomes 255 and 32768 becomes 128.
      img.pixels[i * 3 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((v * 255 + 32767) / 65535);
    }
  }
  return img;
}

// ---- DDS (BC1-BC5 blocks through libsquish) ----

Result decode_dds(Span d, Fail fail) {
  // Needs the magic and a 124-byte header; height precedes width in it.
  if (d.size() < 128 || std::memcmp(d.data(), "DDS ", 4) != 0 || le32(d, 4) != 124) return fail("not a DDS file");
  std::uint32_t h = le32(d, 12), w = le32(d, 16);
  std::uint32_t pf_flags = le32(d, 80);
  std::string four(reinterpret_cast<const char*>(&d[84]), 4);
  std::size_t offset = 128;
  int flags = 0;
  constexpr std::uint32_t kFourCC = 0x4;
  // Only FourCC pixel formats are decoded.
  if (!(pf_flags & kFourCC)) return fail("unsupported DDS pixel format (only BC1-BC5 blocks are decoded)");
  if (four == "DXT1") flags = squish::kDxt1;
  else if (four == "DXT2" || four == "DXT3") flags = squish::kDxt3;
  else if (four == "DXT4" || four == "DXT5") flags = squish::kDxt5;
  else if (four == "ATI1" || four == "BC4U") flags = squish::kBc4;
  else if (four == "ATI2" || four == "BC5U") flags = squish::kBc5;
  else if (four == "DX10") {
    // The DX10 header adds 20 bytes, moving the blocks to offset 148; its format number picks the
    // block type, and any number not listed leaves flags zero for the refusal below.
    if (d.size() < 148) return fail("truncated DDS header");
    std::uint32_t dxgi = le32(d, 128);
    offset = 148;
    if (dxgi >= 70 && dxgi <= 72) flags = squish::kDxt1;
    else if (dxgi >= 73 && dxgi <= 75) flags = squish::kDxt3;
    else if (dxgi >= 76 && dxgi <= 78) flags = squish::kDxt5;
    else if (dxgi == 79 || dxgi == 80) flags = squish::kBc4;
    else if (dxgi == 82 || dxgi == 83) flags = squish::kBc5;
  }
  if (!flags) return fail("unsupported DDS pixel format (only BC1-BC5 blocks are decoded)");
  // Each side is also capped at 2^24 so the int casts for libsquish hold.
  if (too_large(w, h) || w > (1u << 24) || h > (1u << 24)) return fail(size_error(w, h));
  // Blocks cover 4x4 pixels, partial blocks rounded up; DXT1 and BC4 blocks take 8 bytes, the
  // others 16. Example: 10x6 pixels is 3*2 = 6 blocks.
  std::uint64_t blocks = ((std::uint64_t{w} + 3) / 4) * ((std::uint64_t{h} + 3) / 4);
  std::uint64_t need = blocks * ((flags & (squish::kDxt1 | squish::kBc4)) ? 8 : 16);
  if (d.size() - offset < need) return fail("truncated DDS data");
  PixelBuffer rgba(static_cast<std::size_t>(w) * h * 4);
  squish::DecompressImage(rgba.data(), static_cast<int>(w), static_cast<int>(h), d.data() + offset, flags);
  // BC4 and BC5 hold no alpha; DXT2 and DXT4 store premultiplied colour.
  const Alpha alpha = (flags & (squish::kBc4 | squish::kBc5)) ? Alpha::Ignore
                      : (four == "DXT2" || four == "DXT4") ? Alpha::Premultiplied
                                                          : Alpha::Straight;
  return from_rgba(rgba.data(), w, h, alpha);
}

// ---- QOI ----

Result decode_qoi(Span d, Fail fail) {
  // The header is 14 bytes and the stream ends with an 8-byte marker.
  if (d.size() < 14 + 8 || std::memcmp(d.data(), "qoif", 4) != 0) return fail("not a QOI file");
  std::uint32_t w = be32(d, 4), h = be32(d, 8);
  if (too_large(w, h)) return fail(size_error(w, h));
  // qoi_decode takes the data size as int.
  if (d.size() > static_cast<std::size_t>(INT_MAX)) return fail("image data too large");
  // One byte of data gives at most 62 pixels (a run); the decoder would repeat the last pixel
  // over whatever the data does not cover.
  if (std::uint64_t{w} * h > (d.size() - 14 - 8) * std::uint64_t{62}) return fail("truncated QOI data");
  qoi_desc desc{};
  // Four channels are requested; the library's buffer is released with free.
  std::unique_ptr<void, void (*)(void*)> px(qoi_decode(d.data(), static_cast<int>(d.size()), &desc, 4), std::free);
  if (!px) return fail("invalid QOI data");
  return from_rgba(static_cast<const std::uint8_t*>(px.get()), desc.width, desc.height, Alpha::Straight);
}

// ---- ICO (PNG entries to libpng, BMP entries here) ----

Result decode_ico_bmp(Span e, Fail fail) {
  // The entry holds a bitmap info header with no file header before it.
  if (e.size() < 40) return fail("truncated ICO bitmap");
  std::uint32_t hdr = le32(e, 0);
  auto w = static_cast<std::int32_t>(le32(e, 4));
  // The stored height counts both the colour rows and the mask rows, so it is halved: 64 stored
  // means 32 pixel rows.
  auto h2 = static_cast<std::int32_t>(le32(e, 8));
  std::uint16_t bpp = le16(e, 14);
  std::uint32_t compression = le32(e, 16);
  std::uint32_t colors_used = le32(e, 32);
  if (hdr < 40 || hdr > e.size() || w <= 0 || h2 <= 1) return fail("bad ICO bitmap header");
  // Only uncompressed bitmaps, plus 32-bit bitfields, which are read here as plain BGRA.
  if (compression != 0 && !(compression == 3 && bpp == 32)) return fail("unsupported ICO bitmap compression");
  std::uint32_t h = static_cast<std::uint32_t>(h2) / 2;
  if (too_large(static_cast<std::uint32_t>(w), h)) return fail(size_error(static_cast<std::uint32_t>(w), h));
  std::size_t pos = hdr;
  std::vector<std::array<std::uint8_t, 3>> palette;
  if (bpp <= 8) {
    if (bpp != 1 && bpp != 4 && bpp != 8) return fail("unsupported ICO bit depth");
    // Palette entries are four bytes in BGR order, stored as RGB; colors_used caps the count, and
    // 0 means all 2^bpp.
    std::size_t count = colors_used ? std::min<std::uint32_t>(colors_used, 1u << bpp) : (1u << bpp);
    if ((e.size() - pos) / 4 < count) return fail("truncated ICO palette");
    for (std::size_t i = 0; i < count; ++i, pos += 4) palette.push_back({e[pos + 2], e[pos + 1], e[pos]});
  } else if (bpp != 24 && bpp != 32) {
    return fail("unsupported ICO bit depth");
  }
  // Rows are padded to four bytes: width 10 at 4 bpp is 40 bits, rounded to 64, so 8 bytes.
  std::size_t row = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
  if ((e.size() - pos) / row < h) return fail("truncated ICO bitmap");
  // Transparency: a 32-bit bitmap's own alpha when it has any, else the 1-bit AND mask after the
  // colour rows (1 is transparent) when the entry holds it. Either shows white, as in a browser.
  bool use_alpha = false;
  if (bpp == 32)
    for (std::size_t y = 0; y < h && !use_alpha; ++y)
      for (std::size_t x = 0; x < static_cast<std::size_t>(w) && !use_alpha; ++x)
        use_alpha = e[pos + y * row + x * 4 + 3] != 0;
  const std::size_t mask_row = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
  const std::size_t mask_at = pos + row * h;
  // The mask is used only when all its rows fit inside the entry.
  const bool use_mask = !use_alpha && mask_at <= e.size() && (e.size() - mask_at) / mask_row >= h;
  RgbImage img = alloc(static_cast<std::uint32_t>(w), h);
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* src = e.data() + pos + (h - 1 - y) * row;  // rows are stored bottom-up
    const std::uint8_t* mask = use_mask ? e.data() + mask_at + (h - 1 - y) * mask_row : nullptr;
    for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x) {
      std::uint8_t* p = &img.pixels[(y * static_cast<std::size_t>(w) + x) * 3];
      if (bpp >= 24) {
        const std::uint8_t* s = src + x * (bpp / 8);
        const unsigned a = use_alpha ? s[3] : 255;
        p[0] = over_white(s[2], a);
        p[1] = over_white(s[1], a);
        p[2] = over_white(s[0], a);
      } else {
        std::size_t bit = x * bpp;
        // Pixels under 8 bits are packed high bits first: at 4 bpp, x=1 takes the low nibble of
        // the row's first byte.
        unsigned idx = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // An index beyond the palette gives black.
        if (idx < palette.size()) std::memcpy(p, palette[idx].data(), 3);
        else std::memset(p, 0, 3);
      }
      // A set mask bit turns the pixel white whatever its colour.
      if (mask && ((mask[x / 8] >> (7 - x % 8)) & 1)) std::memset(p, 255, 3);
    }
  }
  return img;
}

Result decode_ico(Span d, Fail fail) {
  // Reserved 0, type 1 or 2, then the entry count.
  if (d.size() < 6 || le16(d, 0) != 0 || (le16(d, 2) != 1 && le16(d, 2) != 2)) return fail("not an ICO file");
  std::size_t count = le16(d, 4);
  if (count == 0) return fail("ICO file holds no image");
  // Each directory entry is 16 bytes.
  if ((d.size() - 6) / 16 < count) return fail("truncated ICO directory");
  std::size_t best = 0;
  std::uint64_t best_key = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t o = 6 + i * 16;
    // A stored 0 means 256. The key orders by area and then bit count, so 256x256 beats 48x48 at
    // any depth, and on a tie the earlier entry stays.
    std::uint64_t w = d[o] ? d[o] : 256, h = d[o + 1] ? d[o + 1] : 256;
    std::uint64_t key = (w * h) << 16 | le16(d, o + 6);
    if (key > best_key) {
      best_key = key;
      best = o;
    }
  }
  std::uint64_t size = le32(d, best + 8), offset = le32(d, best + 12);
  // Offset and size are checked against the file without overflow.
  if (offset > d.size() || size > d.size() - offset) return fail("ICO entry runs past the end of the file");
  Span entry = d.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
  static constexpr std::uint8_t png_sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // An entry starting with the PNG signature goes to the PNG decoder; any other is read as a
  // bitmap.
  if (entry.size() >= 8 && std::memcmp(entry.data(), png_sig, 8) == 0) return decode_png(entry, fail);
  return decode_ico_bmp(entry, fail);
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Alpha counts only when some pixel's fourth byte is non-zero; otherwise it is ignored and every
// pixel is opaque.
RgbImage rgba_over_white(const std::uint8_t* rgba, std::uint32_t w, std::uint32_t h) {
  // Writers of 32-bit BMP and TGA files often leave the fourth byte zero in opaque images.
  const std::size_t n = static_cast<std::size_t>(w) * h;
  bool any = false;
  for (std::size_t i = 0; i < n && !any; ++i) any = rgba[i * 4 + 3] != 0;
  return from_rgba(rgba, w, h, any ? Alpha::Straight : Alpha::Ignore);
}

std::uint8_t tone_map(float linear) {
  if (!(linear > 0.0f)) return 0;  // negatives and NaN
  // Gamma 2.2 with rounding: 0.5 gives 186, and 1.0 or more gives 255.
  float z = std::pow(linear, 1.0f / 2.2f) * 255.0f + 0.5f;
  return z >= 255.0f ? 255 : static_cast<std::uint8_t>(z);
}

std::optional<RgbImage> decode(std::span<const std::uint8_t> data, std::string_view extension,
                               std::string& error) {
  Fail fail{error};
  std::string ext = lower(extension);
  // The extension is compared lowercased, so JPG and Jpeg both match.
  if (ext == "jpg" || ext == "jpeg" || ext == "jfif") return decode_jpeg(data, fail);
  if (ext == "png" || ext == "apng") return decode_png(data, fail);
  if (ext == "gif") return decode_gif(data, fail);
  if (ext == "webp") return decode_webp(data, fail);
  if (ext == "tif" || ext == "tiff") return decode_tiff(data, fail);
  // These three go to decode_with_stb, which is handed the error string itself.
  if (ext == "bmp" || ext == "tga" || ext == "hdr") return decode_with_stb(data, error);
  if (ext == "ico") return decode_ico(data, fail);
  if (ext == "dds") return decode_dds(data, fail);
  if (ext == "exr") return decode_exr(data, fail);
  if (ext == "pbm" || ext == "pgm" || ext == "ppm" || ext == "pnm" || ext == "pam") return decode_pnm(data, fail);
  if (ext == "qoi") return decode_qoi(data, fail);
  if (ext == "ff") return decode_farbfeld(data, fail);
  if (ext == "avif") return fail("the AVIF format is recognised but no AVIF decoder is available");
  return fail("The image format could not be determined");
}

}  // namespace Snapmender_lib::engine::image_decoders
