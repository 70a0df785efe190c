/*
 * Reads a JPEG's metadata by walking its marker segments from just after the start marker up to
 * the first start-of-scan, handing each frame header and each APPn or comment payload to a decoder
 * chosen by marker and leading signature. Decoded tags go straight into one WalkState, which also
 * collects the pieces that span segments or are needed later: chunked blocks, extended XMP pieces,
 * FPXR entries and APP13 payload ranges. After the walk, finish joins those pieces and reads the
 * trailers that follow the image data. Each segment's new tags are charged to the read budget
 * before the next segment is read, and a refused charge ends the walk.
 */
#include "formats/jpeg.hpp"

#include <string_view>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "formats/canon_raw.hpp"
#include "formats/icc.hpp"
#include "formats/jpeg_app12.hpp"
#include "formats/jpeg_appn.hpp"
#include "formats/jpeg_extended_xmp.hpp"
#include "formats/jpeg_flir.hpp"
#include "formats/jpeg_flir_chunks.hpp"
#include "formats/jpeg_fpxr.hpp"
#include "formats/jpeg_gopro.hpp"
#include "formats/jpeg_hdr.hpp"
#include "formats/jpeg_infray.hpp"
#include "formats/jpeg_jps.hpp"
#include "formats/jpeg_jumbf.hpp"
#include "formats/jpeg_meta_ifd.hpp"
#include "formats/jpeg_mpf.hpp"
#include "formats/jpeg_photoshop.hpp"
#include "formats/jpeg_qualcomm.hpp"
#include "formats/jpeg_ricoh.hpp"
#include "formats/jpeg_small_appn.hpp"
#include "formats/jpeg_trailers.hpp"
#include "metadata/exif.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::formats::jpeg {
namespace {

using namespace std::string_view_literals;

// 29 bytes with the closing NUL; app1 asks for 30 so at least one packet byte follows.
constexpr std::string_view kXmpId = "http://ns.adobe.com/xap/1.0/\0"sv;            // 29 bytes
// 35 bytes; app1 reads the 32 bytes after it, a big-endian word at 71 and the data from 75,
// leaving bytes 67 to 70 unread.
constexpr std::string_view kExtendedXmpId = "http://ns.adobe.com/xmp/extension/\0"sv;  // 35 bytes
// 27 bytes, the length dispatch skips before calling parse_qualcomm.
constexpr std::string_view kQualcommId = "\x1A" "Qualcomm Camera Attributes"sv;      // 27 bytes

// What the walk gathers for the after-walk steps; lives for one read.
struct WalkState {
  // The whole file; every payload_pos and recorded payload range is an offset into it.
  FileSpan file;
  std::vector<Tag> out;
  // Collects the app1 segments with the "FLIR\0" prefix; add returns an optional joined block,
  // which is decoded only when it begins with one of two four-byte signatures.
  FlirChunkTable flir;
  // Gathered in file order and joined into whole packets only in finish, since one packet may span
  // many APP1 segments.
  std::vector<ExtendedXmpPiece> extended_xmp;
  // Filled across all FPXR APP2 segments; fpxr_seen makes finish decode the list even when no
  // entry was added to it.
  std::vector<FpxrEntry> fpxr;
  bool fpxr_seen = false;
  // Set by an APP2 segment with "IJPEG\0" at offset 4; only later segments are affected, as their
  // APP3 to APP9 payloads then go to the decode_infray_* decoders before any other signature is
  // tried.
  bool infray = false;
  // Start and end file offsets of each APP13 payload of eight bytes or more, handed to
  // find_trailer_places in finish.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> app13_payloads;
};

bool starts(ByteSpan d, std::string_view id) { return has_bytes_at(d, 0, id); }

void append(std::vector<Tag>& out, std::vector<Tag>&& tags) {
  for (Tag& t : tags) out.push_back(std::move(t));
}
// Drops a failed sub-decoder's error, so one damaged segment costs only its own tags and never
// fails the whole read.
void append(std::vector<Tag>& out, Result<std::vector<Tag>>&& tags) {
  if (tags.ok()) append(out, std::move(*tags));
}

// Signatures are tried in order; the byte-order branch needs "II" or "MM", "HEAP" at offset 6 and
// at least 14 bytes, and feeds the payload both to read_crw and to the free-bytes search.
void app0(WalkState& st, ByteSpan d) {
  if (starts(d, "JFIF\0"sv)) {
    decode_jfif(d, st.out);
  } else if (starts(d, "JFXX\0"sv)) {
    decode_jfxx(d, st.out);
  } else if ((starts(d, "II") || starts(d, "MM")) && has_bytes_at(d, 6, "HEAP") && d.size() >= 14) {
    append(st.out, canon_raw::read_crw(d));
    append(st.out, extract_ciff_freebytes(d));
  } else if (starts(d, "AVI1") && d.size() >= 5 && d[4] <= 2) {
    decode_avi1(d, st.out);
  }
}

// Payloads under five bytes are ignored; the Exif branch drops its six-byte header so the reader
// starts at the TIFF data, and the size of 7 leaves at least one byte of it.
void app1(WalkState& st, ByteSpan d) {
  if (d.size() < 5) return;
  if (d.size() >= 7 && starts(d, "Exif\0\0"sv)) {
    append(st.out, metadata::exif::ExifReader::read(d.subspan(6)));
  } else if (d.size() >= 30 && starts(d, kXmpId)) {
    append(st.out, metadata::xmp::XmpReader::read(d.subspan(kXmpId.size())));
  } else if (starts(d, "QVCI\0"sv)) {
    decode_casio_qvci(d, st.out);
  } else if (starts(d, "FLIR\0"sv)) {
    if (d.size() < 8) return;
    auto block = st.flir.add(d);
    if (block && block->size() >= 4 &&
        (starts(*block, "FFF\0"sv) || starts(*block, "AFF\0"sv)))
      append(st.out, decode_flir_fff(*block));
  } else if (d.size() >= 76 && starts(d, kExtendedXmpId)) {
    // A size of 76 or more leaves at least one data byte after offset 75.
    st.extended_xmp.push_back(ExtendedXmpPiece{as_chars(d.subspan(35, 32)),
                                               *get_u32be(d, 71), d.subspan(75)});
  }
}

// payload_pos is the payload's file offset, passed on because parse_mpf works against the whole
// file.
void app2(WalkState& st, ByteSpan d, std::uint64_t payload_pos) {
  const auto mpf = [&] {
    const std::size_t from = st.out.size();
    append(st.out, parse_mpf(d, st.file, static_cast<std::size_t>(payload_pos)));
    misc::mark_describes_file(st.out, from);  // the index of the images this file holds
  };
  // A bare four-byte "MPF\0" payload still reaches parse_mpf, since the size test below would
  // otherwise drop it.
  if (d.size() < 5) {
    if (d.size() == 4 && starts(d, "MPF\0"sv)) mpf();
    return;
  }
  // The first four bytes are not checked; the signature sits at offset 4.
  if (d.size() >= 11 && has_bytes_at(d, 4, "IJPEG\0"sv)) {
    append(st.out, decode_infray_version(d));
    st.infray = true;
  } else if (d.size() >= 8 && starts(d, "FPXR\0"sv)) {
    accumulate_fpxr(d, st.fpxr);
    st.fpxr_seen = true;
  } else if (starts(d, "MPF\0"sv)) {
    mpf();
  } else if (d.size() >= 15 && starts(d, "ICC_PROFILE\0"sv)) {
    // Each ICC chunk is parsed on its own, after its 12-byte name and its sequence and count
    // bytes.
    append(st.out, icc::parse_icc_tags(d.subspan(14)));
  }
}

void imaging_data(WalkState& st, ByteSpan d) {
  // A refused charge drops both the copy and the tag.
  if (!read_budget::charge(d.size())) return;
  Tag t;
  t.name = "ImagingData";
  t.description = "Imaging Data";
  t.group = TagGroup{"APP3", "InfiRay", "Image"};
  t.print_value = binary_print(d.size());
  t.id = TagId::text(t.name);
  t.raw_value = Value::binary(Bytes(d.begin(), d.end()));
  st.out.push_back(std::move(t));
}

// Each APPn marker can hold several formats told apart by their leading bytes, each test with its
// own minimum size; for APP3 to APP9 a seen version segment takes precedence over every signature.
void dispatch(WalkState& st, std::uint8_t m, ByteSpan d, std::uint64_t payload_pos) {
  switch (m) {
    case 0xE0: app0(st, d); return;
    case 0xE1: app1(st, d); return;
    case 0xE2: app2(st, d, payload_pos); return;
    case 0xE3:
      // A non-empty APP3 after the version segment is kept as raw bytes; otherwise the JPS test
      // needs 14 bytes and the three six-byte prefixes need 9, the prefix being skipped before
      // parsing.
      if (st.infray && !d.empty()) imaging_data(st, d);
      else if (d.size() >= 14 && starts(d, "_JPSJPS_")) append(st.out, parse_jps(d));
      else if (d.size() >= 9 && (starts(d, "Meta\0\0"sv) || starts(d, "META\0\0"sv) ||
                                 starts(d, "Exif\0\0"sv)))
        append(st.out, parse_meta_ifd(d.subspan(6)));
      return;
    case 0xE4:
      if (st.infray) append(st.out, decode_infray_factory(d));
      return;
    case 0xE5:
      if (st.infray) append(st.out, decode_infray_picture(d));
      else if (d.size() >= 7 && starts(d, "RMETA\0"sv)) append(st.out, parse_ricoh_rmeta(d.subspan(6)));
      return;
    case 0xE6:
      if (st.infray) {
        append(st.out, decode_infray_mixmode(d));
      } else if (d.size() < 5) {
        return;
      } else if (d.size() >= 7 && starts(d, "GoPro\0"sv)) {
        append(st.out, parse_gopro_gpmf(d.subspan(6)));
      } else if (starts(d, "NITF\0"sv) || starts(d, "NTIF\0"sv)) {
        append(st.out, process_nitf(d.subspan(5)));
      } else if (d.size() >= 7 && starts(d, "EPPIM\0"sv)) {
        append(st.out, process_eppim(d.subspan(6)));
      }
      return;
    case 0xE7:
      if (st.infray) append(st.out, decode_infray_opmode(d));
      else if (d.size() >= 28 && starts(d, kQualcommId)) append(st.out, parse_qualcomm(d.subspan(27)));
      return;
    case 0xE8:
      if (st.infray) append(st.out, decode_infray_isothermal(d));
      else if (starts(d, "SPIFF\0"sv)) append(st.out, process_spiff(d.subspan(6)));
      return;
    case 0xE9:
      if (st.infray) {
        append(st.out, decode_infray_sensor(d));
      } else if (starts(d, "Media Jukebox\0"sv)) {
        // The XML handed on starts at the first '<' anywhere in the payload, prefix included; a
        // payload without one yields nothing.
        for (std::size_t i = 0; i < d.size(); ++i)
          if (d[i] == '<') { append(st.out, process_media_jukebox_xml(d.subspan(i))); break; }
      }
      return;
    // APP10 is never decoded.
    case 0xEA: return;
    case 0xEB:
      if (starts(d, "HDR_RI ")) append(st.out, process_jpeg_hdr(d));
      else if (starts(d, "JP")) append(st.out, process_jumbf_app11(d));
      return;
    case 0xEC:
      // Any APP12 not starting with "Ducky" is read as picture-info text, the whole payload
      // included.
      if (starts(d, "Ducky")) append(st.out, process_ducky(d.subspan(5)));
      else append(st.out, process_app12_picture_info(d));
      return;
    case 0xED:
      // Payloads under eight bytes are neither decoded nor recorded for the trailer search.
      if (d.size() < 8) return;
      // Recorded before decoding, so each APP13 of eight bytes or more is listed whether or not a
      // signature below matches; the 14-byte second prefix is skipped before reading the block.
      st.app13_payloads.emplace_back(payload_pos, payload_pos + d.size());
      if (d.size() >= 10 && starts(d, "Adobe_CM")) decode_adobe_cm(d, st.out);
      else if (d.size() >= 15 && starts(d, "Photoshop 3.0\0"sv)) append(st.out, read_photoshop_block(d.subspan(14)));
      return;
    case 0xEE:
      if (d.size() >= 12 && starts(d, "Adobe")) decode_adobe_app14(d, st.out);
      return;
    // APP15 goes to process_graphicconverter whatever its bytes.
    case 0xEF: append(st.out, process_graphicconverter(d)); return;
    case 0xFE: decode_comment(d, st.out); return;
    default: return;
  }
}

// The start-of-frame markers C0 to CF, less C4 and CC, which in this range are not frame headers.
bool is_frame_header(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xCC; }

// The walk starts at offset 2, just after FF D8, and resyncs on stray bytes one at a time.
void walk(WalkState& st) {
  const FileSpan f = st.file;
  if (f.size() < 6) return;
  for (std::uint64_t p = 2; p + 4 <= f.size();) {
    if (f[p] != 0xFF) { ++p; continue; }
    const std::uint8_t m = f[p + 1];
    // FF 00 and FF FF hold no segment and are stepped over in pairs.
    if (m == 0x00 || m == 0xFF) { p += 2; continue; }
    // Start of scan ends the walk; data after the image is left to the trailer readers in finish.
    if (m == 0xDA) return;
    // Restart markers and a repeated FF D8 carry no length field.
    if (m >= 0xD0 && m <= 0xD8) { p += 2; continue; }
    // The length counts itself but not the marker, so the payload starts at p + 4 and is l - 2
    // bytes long; for example FF E1 00 10 at offset 2 gives a 14-byte payload at 6 and the next
    // marker at 20.
    const std::uint16_t l = *get_u16be(f, p + 2);
    const bool fits = l >= 2 && p + 2 + l <= f.size();
    // Segments can be four bytes long: each one's tags are paid for before the next is read.
    const read_budget::Mark before = read_budget::mark(st.out);
    // A frame header needs its six fixed bytes, hence a length of 8 or more.
    if (is_frame_header(m) && l >= 8 && fits)
      frame_header_tags(m, f.subspan(static_cast<std::size_t>(p + 4), l - 2u), st.out);
    if (fits && ((m >= 0xE0 && m <= 0xEF) || m == 0xFE))
      dispatch(st, m, f.subspan(static_cast<std::size_t>(p + 4), l - 2u), p + 4);
    // A segment running past the end of the file, or a charge the budget refuses, ends the walk.
    if (!read_budget::charge_new_tags(st.out, before) || !fits) return;
    p += 2 + l;
  }
}

// Order matters: FPXR and joined extended XMP first, then the AFCP trailer, whose findings reach
// find_trailer_places through the handoff along with the APP13 ranges, then the other trailers;
// the IPTC digest check comes after all trailer readers and flir_fixup runs last over all tags.
void finish(WalkState& st) {
  if (st.fpxr_seen) append(st.out, decode_fpxr_entries(st.fpxr));
  for (const Bytes& packet : join_extended_xmp(st.extended_xmp))
    append(st.out, metadata::xmp::XmpReader::read(packet));
  IptcHandoff handoff(st.file.size());
  read_afcp_trailer(st.file, st.out, handoff);
  const TrailerPlaces places = find_trailer_places(st.file, st.app13_payloads, handoff);
  read_photo_mechanic_trailer(st.file, places.photo_mechanic, st.out);
  read_fotostation_trailer(st.file, places.fotostation, st.out);
  read_later_photoshop(st.file, places.later_photoshop, st.out);
  read_canon_vrd_trailer(places.canon_vrd, st.out);
  read_samsung_trailer(st.file, places.samsung, st.out);
  read_mie_trailer(st.file, places.mie, st.out);
  check_iptc_digest(st.out);
  flir_fixup(st.file, st.out);
}

}  // namespace

// Fails only when the data does not open with FF D8; damaged segments after that just yield fewer
// tags.
Result<std::vector<Tag>> read_jpeg(std::span<const std::uint8_t> data) {
  if (data.size() < 2 || data[0] != 0xFF || data[1] != 0xD8)
    return Error::invalid_data("not a JPEG file");
  WalkState st;
  st.file = data;
  walk(st);
  finish(st);
  return std::move(st.out);
}

}  // namespace metaweft::formats::jpeg
