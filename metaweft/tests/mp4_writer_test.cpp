// MP4 and QuickTime writer: item lists and XMP packets rewritten, every other box and item kept,
// chunk offsets following the media data they point at.
#include <gtest/gtest.h>

#include "base/byte_reader.hpp"
#include "metaweft/metaweft.hpp"
#include "test_support.hpp"
#include "writer/container_writers.hpp"

namespace mw = metaweft;
namespace m4 = metaweft::writer::mp4_writer;
using mw::Error;
using mwtest::Bytes;
using mwtest::be32;
using mwtest::bytes;
using mwtest::cat;

namespace {

// Builds a compact box: a big-endian 32-bit size that counts the 8-byte header, then the
// four-letter type, then the body. For example, box("free", three zero bytes) is 11 bytes long.
// The overload below concatenates child boxes into the body first.
Bytes box(std::string_view type, const Bytes& body) { return cat({be32(std::uint32_t(8 + body.size())), bytes(type), body}); }
Bytes box(std::string_view type, std::initializer_list<Bytes> kids) { return box(type, cat(kids)); }
// Writes the high 32 bits first, then the low 32 bits, giving the 8-byte big-endian field that
// co64 entries and 64-bit box sizes use.
Bytes be64(std::uint64_t v) { return cat({be32(std::uint32_t(v >> 32)), be32(std::uint32_t(v))}); }

// Each item key is four raw bytes, with 0xA9 as the first byte, so it cannot be written as a plain
// string literal.
const m4::IlstKey kNam{0xA9, 'n', 'a', 'm'}, kArt{0xA9, 'A', 'R', 'T'}, kToo{0xA9, 't', 'o', 'o'};
// Copies the four key bytes one to one into a string so the key can serve as a box type for box().
std::string key(const m4::IlstKey& k) { return std::string(k.begin(), k.end()); }

// One list item: a box named by the key that holds a single data box. Its body is a 4-byte field
// of 1, a 4-byte zero field, then the text bytes. The writer's output is compared byte for byte
// against this layout.
Bytes item(const m4::IlstKey& k, std::string_view text) {
  return box(key(k), box("data", cat({be32(1), be32(0), bytes(text)})));
}
// Handler box: 8 zero bytes, the handler type "mdir", then 13 zero bytes. Both the inputs and the
// expected outputs use these exact bytes, so a new udta from the writer must repeat them.
const Bytes kHdlrMdir = box("hdlr", cat({Bytes(8, 0), bytes("mdir"), Bytes(13, 0)}));
// meta is built with a 4-byte zero version/flags field before its children. The mdta_meta case
// below deliberately leaves that field out.
Bytes meta(std::initializer_list<Bytes> kids) { return box("meta", cat({Bytes(4, 0), cat(kids)})); }
// The exact udta the writer is expected to append when moov has none: udta, meta, the mdir
// handler, and an ilst holding the given items in order.
Bytes new_udta(std::initializer_list<Bytes> items) { return box("udta", meta({kHdlrMdir, box("ilst", cat(items))})); }

// The explicit length of 16 keeps the embedded zero bytes, which a plain C-string constructor
// would stop at. The result is a 24-byte ftyp.
const Bytes kFtyp = box("ftyp", bytes(std::string("isom\0\0\2\0isomiso2", 16)));
const Bytes kMvhd = box("mvhd", Bytes(100, 0));
const Bytes kXmpUuid{0xBE, 0x7A, 0xCF, 0xCB, 0x97, 0xA9, 0x42, 0xE8, 0x9C, 0x71, 0x99, 0x94, 0x91, 0xE3, 0xAF, 0xAC};
// An XMP packet box: a uuid box whose body is the 16 bytes of kXmpUuid followed by the packet
// text.
Bytes xmp_box(std::string_view packet) { return box("uuid", cat({kXmpUuid, bytes(packet)})); }

// A track whose stco and co64 point at `at` and `at + 4`.
Bytes trak(std::uint32_t at) {
  // stco lists two 32-bit offsets (at, at + 4) and co64 lists one 64-bit offset (at + 4). Every
  // field has a fixed width, so the trak is 172 bytes whatever `at` is.
  return box("trak", {box("tkhd", Bytes(84, 0)),
                      box("mdia", {box("minf", {box("stbl", {box("stco", cat({be32(0), be32(2), be32(at), be32(at + 4)})),
                                                             box("co64", cat({be32(0), be32(1), be64(at + 4)}))})})})});
}
// Eight sample bytes: "AAAA" sits at the first chunk offset and "BBBB" at the second, so a moved
// offset can be checked by reading what it points at.
const Bytes kSamples = bytes("AAAABBBB");

// Reads a big-endian 32-bit value at the given offset. The result is dereferenced without a check,
// so callers must pass an offset with four bytes after it.
std::uint32_t u32_at(const Bytes& b, std::size_t at) { return *mw::get_u32be(b, at); }
// Returns the position of the first match, or npos if the needle does not appear.
std::size_t find(const Bytes& hay, std::string_view needle) {
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end());
  return it == hay.end() ? std::string::npos : std::size_t(it - hay.begin());
}

// ftyp, moov (mvhd, trak), mdat: the track points at mdat's samples.
Bytes fast_start(const Bytes& extra_moov = {}) {
  // extra_moov lets a caller place additional boxes after the trak inside moov. Their size is
  // counted in the sample offset below.
  Bytes moov_without_trak = cat({kMvhd, extra_moov});
  // The samples start after ftyp, moov's header, mvhd plus extra, the trak and mdat's header.
  // trak(0) gives the right size because the trak's length does not depend on its argument. With
  // no extra boxes this is 24 + 8 + 108 + 172 + 8 = 320.
  const std::uint32_t samples = std::uint32_t(kFtyp.size() + 8 + moov_without_trak.size() + trak(0).size() + 8);
  return cat({kFtyp, box("moov", {kMvhd, trak(samples), extra_moov}), box("mdat", kSamples)});
}

// Builds a file with moov before mdat. Writing two items must add a udta at the end of moov and
// shift every chunk offset by that udta's size.
TEST(Mp4Writer, ItemsGoIntoUdtaAndChunkOffsetsFollowTheMediaData) {
  const Bytes in = fast_start();
  auto out = m4::write_mp4(in, {{kNam, "Title"}, {kArt, "Artist"}}, std::nullopt);
  ASSERT_TRUE(out) << out.error().debug_string();
  const Bytes udta = new_udta({item(kNam, "Title"), item(kArt, "Artist")});
  // mdat is the last box, so its 8 sample bytes are the last 8 bytes of the output.
  const std::uint32_t samples = std::uint32_t(out->size() - kSamples.size());
  EXPECT_EQ(*out, cat({kFtyp, box("moov", {kMvhd, trak(samples), udta}), box("mdat", kSamples)}));
  // Every chunk offset moved by exactly the growth of moov and still points at its samples.
  EXPECT_EQ(samples - (in.size() - kSamples.size()), udta.size());
  // find returns the position of the type "stco". The type plus 4 is the version/flags field, plus
  // 8 is the entry count, and plus 12 and plus 16 are the two offsets.
  const std::size_t stco = find(*out, "stco");
  EXPECT_EQ(Bytes(out->begin() + u32_at(*out, stco + 12), out->begin() + u32_at(*out, stco + 12) + 4), bytes("AAAA"));
  EXPECT_EQ(Bytes(out->begin() + u32_at(*out, stco + 16), out->begin() + u32_at(*out, stco + 16) + 4), bytes("BBBB"));

  // mdat before moov: the offsets stay.
  const Bytes slow = cat({kFtyp, box("mdat", kSamples), box("moov", {kMvhd, trak(std::uint32_t(kFtyp.size() + 8))})});
  // In this layout the samples start at 24 + 8 = 32. Growing moov after mdat moves nothing that
  // the offsets point at, so trak(32) comes back unchanged.
  out = m4::write_mp4(slow, {{kNam, "T"}}, std::nullopt);
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, cat({kFtyp, box("mdat", kSamples),
                       box("moov", {kMvhd, trak(std::uint32_t(kFtyp.size() + 8)), new_udta({item(kNam, "T")})})}));
}

// The input already has a udta with a name box, an mdir meta holding keys and an ilst, and a
// trailing free box. Each case rewrites only the ilst.
TEST(Mp4Writer, ExistingItemsAndChildrenKept) {
  // covr carries a data type field of 13 instead of 1. It must pass through untouched, wherever it
  // stands.
  const Bytes covr = box("covr", box("data", cat({be32(13), be32(0), bytes("JPEG")})));
  const Bytes keys = box("keys", Bytes(8, 0));
  const Bytes free = box("free", Bytes(3, 0));
  // This list holds two ©nam items with covr between them and ©too last. That layout is what the
  // cases below check for replacement order and for dropping duplicates.
  const Bytes ilst_old = box("ilst", {item(kNam, "Old"), covr, item(kNam, "Second"), item(kToo, "Lavf")});
  const Bytes in = cat({kFtyp, box("mdat", kSamples),
                        box("moov", {kMvhd, box("udta", {box("name", bytes("n")), meta({kHdlrMdir, keys, ilst_old}), free})})});
  struct Case {
    const char* what;
    std::vector<std::pair<m4::IlstKey, std::string>> items;
    Bytes ilst;
  };
  const Case cases[] = {
      {"first ©nam replaced in place, second dropped, covr and ©too kept, new key last",
       {{kNam, "New"}, {kArt, "A"}},
       box("ilst", {item(kNam, "New"), covr, item(kToo, "Lavf"), item(kArt, "A")})},
      {"two values of one key are one item with a data atom each, where the first old one stood",
       {{kToo, "x"}, {kToo, "y"}},
       box("ilst", {item(kNam, "Old"), covr, item(kNam, "Second"),
                    box(key(kToo), cat({box("data", cat({be32(1), be32(0), bytes("x")})),
                                        box("data", cat({be32(1), be32(0), bytes("y")}))}))})},
  };
  // Each case must return every byte outside the ilst unchanged: ftyp, mdat, mvhd, the name box,
  // the handler, keys and the free box.
  for (const auto& c : cases) {
    auto out = m4::write_mp4(in, c.items, std::nullopt);
    ASSERT_TRUE(out) << c.what;
    EXPECT_EQ(*out, cat({kFtyp, box("mdat", kSamples),
                         box("moov", {kMvhd, box("udta", {box("name", bytes("n")), meta({kHdlrMdir, keys, c.ilst}), free})})}))
        << c.what;
  }
  // Packet only: the item list stays as it was and a uuid box ends moov.
  auto out = m4::write_mp4(in, {}, std::string("<x/>"));
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, cat({kFtyp, box("mdat", kSamples),
                       box("moov", {kMvhd, box("udta", {box("name", bytes("n")), meta({kHdlrMdir, keys, ilst_old}), free}),
                                    xmp_box("<x/>")})}));
  // Not an iTunes list: not ours to edit.
  const Bytes mdta = box("hdlr", cat({Bytes(8, 0), bytes("mdta"), Bytes(13, 0)}));
  auto refused = m4::write_mp4(cat({kFtyp, box("moov", {kMvhd, box("udta", meta({mdta, ilst_old}))})}), {{kNam, "x"}}, std::nullopt);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, Error::Kind::InvalidData);
}

// Each case gives the input, the items, the optional packet and the exact expected bytes.
TEST(Mp4Writer, PacketPlacesAndOtherLayouts) {
  struct Case {
    const char* what;
    Bytes in;
    std::vector<std::pair<m4::IlstKey, std::string>> items;
    std::optional<std::string> xmp;
    Bytes out;
  };
  // This meta has no 4-byte version/flags field and sits directly in moov. It must be kept as it
  // is, while the items go into a new udta.
  const Bytes mdta_meta = box("meta", {box("hdlr", cat({Bytes(8, 0), bytes("mdta"), Bytes(13, 0)})), box("keys", Bytes(8, 0))});
  // A pict-handler meta with an iloc box. A case in the last test refuses a file that has this box
  // plus a moov placed before mdat.
  const Bytes heif_meta = meta({box("hdlr", cat({Bytes(8, 0), bytes("pict"), Bytes(13, 0)})), box("iloc", Bytes(8, 0))});
  // In the size-0 case, the last box runs to the end of the file. Before a new moov is appended
  // after it, its size field must hold its real length, here 8 + 8 = 16.
  const Case cases[] = {
      // Changed: the file's packet box is replaced where it stands instead of adding a second one.
      {"top-level XMP box replaced in place", cat({kFtyp, xmp_box("<old/>"), box("moov", {kMvhd})}), {}, "<new packet/>",
       cat({kFtyp, xmp_box("<new packet/>"), box("moov", {kMvhd})})},
      {"udta XMP_ replaced in place", cat({kFtyp, box("moov", {kMvhd, box("udta", {box("XMP_", bytes("<o/>"))})})}), {}, "<n/>",
       cat({kFtyp, box("moov", {kMvhd, box("udta", {box("XMP_", bytes("<n/>"))})})})},
      {"HEIF without moov: moov appended", cat({kFtyp, heif_meta, box("mdat", kSamples)}), {{kNam, "T"}}, "<p/>",
       cat({kFtyp, heif_meta, box("mdat", kSamples), box("moov", {new_udta({item(kNam, "T")}), xmp_box("<p/>")})})},
      {"meta directly in moov kept, items in a new udta", cat({kFtyp, box("moov", {kMvhd, mdta_meta})}), {{kNam, "T"}}, {},
       cat({kFtyp, box("moov", {kMvhd, mdta_meta, new_udta({item(kNam, "T")})})})},
      // Changed: fewer than 8 trailing bytes are kept.
      {"no items and no packet: same bytes", cat({kFtyp, box("moov", {kMvhd}), bytes("tail")}), {}, {},
       cat({kFtyp, box("moov", {kMvhd}), bytes("tail")})},
      {"a last box of size 0 gets its size before a new moov", cat({kFtyp, be32(0), bytes("mdat"), kSamples}), {{kNam, "T"}}, {},
       cat({kFtyp, box("mdat", kSamples), box("moov", {new_udta({item(kNam, "T")})})})},
  };
  // print the error text when writing fails, then compare the whole output.
  for (const auto& c : cases) {
    auto out = m4::write_mp4(c.in, c.items, c.xmp);
    ASSERT_TRUE(out) << c.what << ": " << out.error().debug_string();
    EXPECT_EQ(*out, c.out) << c.what;
  }
  // current_xmp finds the packet both in a top-level uuid box and in a udta XMP_ box. The HEIF
  // input has neither, so it returns nothing.
  EXPECT_EQ(*m4::current_xmp(cases[0].in), "<old/>");
  EXPECT_EQ(*m4::current_xmp(cases[1].in), "<o/>");
  EXPECT_FALSE(m4::current_xmp(cases[2].in));
  // Both spellings map to the key 0xA9 'c' 'm' 't'; a name that differs by an extra letter maps to
  // no key.
  for (const char* name : {"Comment", "COMMENT"}) EXPECT_EQ(m4::tag_to_ilst_key(name), (m4::IlstKey{0xA9, 'c', 'm', 't'}));
  EXPECT_FALSE(m4::tag_to_ilst_key("Comments"));
}

// Each case writes one ©nam item. An empty error string means the write must succeed.
TEST(Mp4Writer, RefusalsAndAbsoluteOffsetsItCannotFollow) {
  const Bytes mvex = box("mvex", Bytes(8, 0));
  const Bytes heif_meta = meta({box("hdlr", cat({Bytes(8, 0), bytes("pict"), Bytes(13, 0)})), box("iloc", Bytes(8, 0))});
  struct Case {
    const char* what;
    Bytes in;
    std::string error;  // empty: written
  };
  // Fragmented and HEIF files are refused only when the growing moov sits before the moof, mfra or
  // mdat that would move. When moov is last, nothing shifts and the write succeeds.
  const Case cases[] = {
      {"fragmented, moov grows before moof", cat({kFtyp, box("moov", {kMvhd, mvex}), box("moof", Bytes(8, 0)), box("mdat", kSamples)}),
       "rewriting fragmented MP4 files is not supported yet"},
      {"fragmented, nothing moves", cat({kFtyp, box("moof", Bytes(8, 0)), box("mdat", kSamples), box("moov", {kMvhd, mvex})}), ""},
      {"mfra after a growing moov", cat({kFtyp, box("moov", {kMvhd}), box("mfra", Bytes(8, 0))}),
       "rewriting fragmented MP4 files is not supported yet"},
      {"HEIF sequence with iloc, moov before mdat", cat({kFtyp, heif_meta, box("moov", {kMvhd}), box("mdat", kSamples)}),
       "rewriting HEIF item locations is not supported yet"},
      {"HEIF sequence with iloc, moov last", cat({kFtyp, heif_meta, box("mdat", kSamples), box("moov", {kMvhd})}), ""},
      {"too small", bytes("1234567"), "file too small for MP4"},
      {"box below 8 bytes", cat({kFtyp, be32(4), bytes("free")}), "damaged MP4 box structure"},
      {"box past the end", cat({kFtyp, be32(100), bytes("mdat")}), "damaged MP4 box structure"},
      {"child past its container", cat({kFtyp, box("moov", {be32(100), bytes("trak")})}), "damaged MP4 box structure"},
      {"moov with a 64-bit size", cat({kFtyp, be32(1), bytes("moov"), be64(16 + kMvhd.size()), kMvhd}),
       "MP4 moov box with a 64-bit size is not supported"},
  };
  // Every refusal must be of kind InvalidData and carry exactly the listed message.
  for (const auto& c : cases) {
    auto out = m4::write_mp4(c.in, {{kNam, "T"}}, std::nullopt);
    if (c.error.empty()) {
      EXPECT_TRUE(out) << c.what;
    } else {
      ASSERT_FALSE(out) << c.what;
      EXPECT_EQ(out.error().kind, Error::Kind::InvalidData) << c.what;
      EXPECT_EQ(out.error().text, c.error) << c.what;
    }
  }
  // A 32-bit chunk offset pushed past 4 GiB fails; a 64-bit one moves.
  Bytes out = cat({be32(0xFFFFFF00u), be64(0xFFFFFF00u)});
  // Here the offset 0xFFFFFF00 lies between the first two values and moves up by 0xFFFFFF80 -
  // 0xFFFFFE00 = 0x180. That gives 0x1'0000'0080, which a 32-bit field cannot hold.
  const std::vector<m4::Moved> moved{{0xFFFFFE00u, 0x1'0000'0000u, 0xFFFFFF80u}};
  // Each entry names a byte position in `out` and whether the field there is 64-bit. {0, false} is
  // the 32-bit value at byte 0.
  auto r = m4::remap_chunk_offsets(out, {{0, false}}, moved);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text, "MP4 chunk offset would pass 4 GiB");
  // {4, true} is the 64-bit field at byte 4, which takes the new value and is checked in place.
  ASSERT_TRUE(m4::remap_chunk_offsets(out, {{4, true}}, moved));
  EXPECT_EQ(Bytes(out.begin() + 4, out.end()), be64(0x1'0000'0080u));
}

// Round trip: the written file is parsed again by the library's own reader, and the non-ASCII
// title must come back intact.
TEST(Mp4Writer, WrittenFilesReadBack) {
  auto out = m4::write_mp4(fast_start(), {{kNam, "Zoë"}}, std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'/>"));
  ASSERT_TRUE(out);
  mw::Metaweft h;
  auto tags = h.extract_info_from_bytes(*out, "x.mp4");
  ASSERT_TRUE(tags) << tags.error().debug_string();
  EXPECT_EQ(mwtest::print_of(*tags, "Title"), "Zoë");
}

}  // namespace
