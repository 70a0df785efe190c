// APEv2 tags, the Monkey's Audio header and duration, and the Musepack stream header, on
// built fixtures and on files written by mpcenc and python3-mutagen.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_budget.hpp"
#include "formats/ape.hpp"
#include "test_support.hpp"

namespace mw = metaweft;
namespace ape = metaweft::formats::ape;
using namespace std::string_view_literals;
using B = std::vector<std::uint8_t>;
using mw::Tag;
using mwtest::bytes;
using mwtest::cat;
using mwtest::le16;
using mwtest::le32;
using mwtest::names;
using mwtest::pairs;
using mwtest::Pairs;
using mwtest::print_of;

namespace {

using Names = std::vector<std::string>;

// The item type lives in flag bits 1–2; type 1 marks binary data, and the Locator item below uses
// type 2.
constexpr std::uint32_t kBinary = 1u << 1;

// An APEv2 item: value size, flags, the key with its terminating zero byte, then the value bytes.
B item(std::string_view key, const B& value, std::uint32_t flags = 0) {
  return cat({le32(std::uint32_t(value.size())), le32(flags), bytes(key), {0}, value});
}
B text_item(std::string_view key, std::string_view value) { return item(key, bytes(value)); }
// The items and a footer; `count` < 0 counts the items given.
B ape_tag(std::initializer_list<B> items, long count = -1, std::uint32_t flags = 0) {
  const B body = cat(items);
  // The 32-byte footer: preamble, version 2000, tag size counting items plus footer, item count,
  // flags and 8 reserved bytes. For one item "Title"="T" (4+4+5+1+1 = 15 bytes), the size is 47.
  return cat({body, bytes("APETAGEX"), le32(2000), le32(std::uint32_t(body.size() + 32)),
              le32(std::uint32_t(count < 0 ? long(items.size()) : count)), le32(flags), B(8, 0)});
}
// A file that is only an APE tag: a header (not read) in front of the items.
B bare(const B& tag) { return cat({bytes("APETAGEX"), le32(2000), B(20, 0), tag}); }
// A 128-byte ID3v1 trailer with title "Old title" and 255 in its last byte.
B id3v1() {
  B t = cat({bytes("TAG"), bytes("Old title")});
  t.resize(128, 0);
  t[127] = 255;
  return t;
}

// A version-3990 Monkey's Audio descriptor (52 bytes) and header.
B mac3990(std::uint32_t blocks_per_frame, std::uint32_t final_blocks, std::uint32_t frames, std::uint32_t rate,
          std::uint32_t header_length = 24) {
  // The descriptor is "MAC ", version 3990, two zero bytes, descriptor length 52, header length
  // and 36 zero bytes, which is 52 bytes in all. The header follows: compression level 2000,
  // flags, blocks per frame, final frame blocks, total frames, 16 bits, 2 channels and the rate.
  return cat({bytes("MAC "), le16(3990), le16(0), le32(52), le32(header_length), B(36, 0), le16(2000), le16(0),
              le32(blocks_per_frame), le32(final_blocks), le32(frames), le16(16), le16(2), le32(rate)});
}

// A reader's tags under a fresh copy budget; a failure is reported and gives no tags.
template <class Reader>
std::vector<Tag> tags_of(Reader reader, const B& d) {
  mw::read_budget::start(d.size());
  auto r = reader(d);
  EXPECT_TRUE(r) << r.error().debug_string();
  return r ? *r : std::vector<Tag>{};
}
std::vector<Tag> read_ape(const B& d) { return tags_of(ape::read_ape, d); }
std::vector<Tag> read_mpc(const B& d) { return tags_of(ape::read_mpc, d); }

}  // namespace

TEST(MonkeysAudio, HeaderAndDuration) {
  // Duration is (frames − 1) × blocks per frame + final blocks, divided by the rate: (3 − 1) ×
  // 44100 + 22050 = 110250, and 110250 / 44100 = 2.5 s.
  const auto tags = read_ape(mac3990(44100, 22050, 3, 44100));
  EXPECT_EQ(pairs(tags), (Pairs{{"CompressionLevel", "2000"}, {"BlocksPerFrame", "44100"},
                                {"FinalFrameBlocks", "22050"}, {"TotalFrames", "3"}, {"BitsPerSample", "16"},
                                {"Channels", "2"}, {"SampleRate", "44100"}, {"Duration", "2.50 s"}}));
  EXPECT_EQ(tags[0].group, (mw::TagGroup{"APE", "Main", "Audio"}));
  EXPECT_EQ(tags[0].description, "");
  EXPECT_EQ(tags[0].raw_value, mw::Value::string("2000"));
  EXPECT_EQ(tags.back().group, (mw::TagGroup{"Composite", "Main", "Audio"}));
  EXPECT_EQ(tags.back().raw_value, mw::Value::string("2.500000"));

  // A short header stops after the fields it holds; a descriptor outside the data gives none,
  // while the APE tag is still read.
  EXPECT_EQ(names(read_ape(mac3990(1, 1, 1, 1, 16))),
            (Names{"CompressionLevel", "BlocksPerFrame", "FinalFrameBlocks", "TotalFrames"}));
  B outside = cat({mac3990(1, 1, 1, 1), ape_tag({text_item("Title", "T")})});
  // Byte 8 is the low byte of the descriptor length; 0xF0 makes it 240, beyond the 123 bytes of
  // data.
  outside[8] = 0xF0;
  EXPECT_EQ(pairs(read_ape(outside)), (Pairs{{"Title", "T"}}));

  // Version 3970 and older: fixed offsets, no blocks per frame and so no duration.
  const B old = cat({bytes("MAC "), le16(3950), le16(1000), le16(0), le16(1), le32(22050), B(8, 0), le32(9), le32(7)});
  EXPECT_EQ(pairs(read_ape(old)), (Pairs{{"CompressionLevel", "1000"}, {"Channels", "1"}, {"SampleRate", "22050"},
                                         {"TotalFrames", "9"}, {"FinalFrameBlocks", "7"}}));
  // 30 bytes hold the total frame count, which ends at offset 28, but not the final frame blocks,
  // which need 32.
  EXPECT_EQ(names(read_ape(B(old.begin(), old.begin() + 30))),
            (Names{"CompressionLevel", "Channels", "SampleRate", "TotalFrames"}));
}

TEST(MonkeysAudio, DurationTexts) {
  struct Case {
    const char* per_frame;
    const char* frames;
    const char* final_blocks;
    const char* rate;
    const char* raw;
    const char* print;
  };
  // Each case follows (frames − 1) × per frame + final, divided by the rate. For example, (2453 −
  // 1) × 1 + 1 = 2453 and 2453 / 10 = 245.3 s, printed as 4:05.30. Likewise "+0" per frame gives 3
  // / 4 = 0.75 s, and 2 × (2^64 − 1) rounds in double to 36893488147419103232.
  const Case cases[] = {
      {"1", "2453", "1", "10", "245.300000", "4:05.30"},
      {"1", "7451", "1", "2", "3725.500000", "1:02:05.50"},
      // Rounded to hundredths before minutes are split off.
      {"1", "119996", "1", "1000", "119.996000", "2:00.00"},
      {"1", "59996", "1", "1000", "59.996000", "1:00.00"},
      {"+0", "1", "3", "4", "0.750000", "0.75 s"},
      // Item texts near 2^64 are multiplied in double, without wrapping.
      {"18446744073709551615", "3", "0", "1", "36893488147419103232.000000", "10248191152060862:00:32.00"},
  };
  for (const Case& c : cases) {
    const auto tags = read_ape(bare(ape_tag({text_item("Blocks Per Frame", c.per_frame), text_item("Total Frames", c.frames),
                                        text_item("Final Frame Blocks", c.final_blocks),
                                        text_item("Sample Rate", c.rate)})));
    ASSERT_EQ(tags.back().name, "Duration") << c.frames;
    EXPECT_EQ(tags.back().raw_value, mw::Value::string(c.raw)) << c.frames;
    EXPECT_EQ(tags.back().print_value, c.print) << c.frames;
  }
  // A rate or frame count of 0, or a text that is no number, gives no duration.
  for (auto [frames, rate] : {std::pair{"0", "44100"}, std::pair{"3", "0"}, std::pair{"3", "fast"}})
    EXPECT_EQ(mwtest::find(read_ape(bare(ape_tag({text_item("Blocks Per Frame", "1"), text_item("Total Frames", frames),
                                             text_item("Final Frame Blocks", "1"), text_item("Sample Rate", rate)}))),
                           "Duration"),
              nullptr);
}

TEST(ApeTag, KeyNames) {
  // Words are capitalised with spaces and punctuation dropped, and an all-caps word is lowered
  // after its first letter. Underscores stay, and a non-ASCII first letter such as ç is
  // upper-cased too.
  const std::pair<const char*, const char*> cases[] = {
      {"Album Artist", "AlbumArtist"},      {"ALBUM", "Album"},
      {"Cover Art (front)", "CoverArtFront"}, {"Tool Version", "ToolVersion"},
      {"Media Jukebox: Date", "MediaJukeboxDate"}, {"REPLAYGAIN_TRACK_GAIN", "Replaygain_track_gain"},
      {"\xC3\xA7" "a-va 2", "\xC3\x87" "a-va2"},
  };
  for (auto [key, name] : cases) EXPECT_EQ(names(read_ape(bare(ape_tag({text_item(key, "v")})))), Names{name}) << key;
}

TEST(ApeTag, ItemWalk) {
  // A cover value is a file name, a zero byte, then the image bytes; the reader splits this into a
  // …Desc tag and a binary tag.
  const B cover = cat({bytes("front.jpg"), {0}, {0xFF, 0xD8, 0xFF, 0xD9}});
  const B items = bare(ape_tag({text_item("Title", "T\xE9"), item("Cover Art (Front)", cover, kBinary),
                           item("Cover Art (Back)", {1, 2, 3}, kBinary), item("Blob", {0, 1}, kBinary),
                           item("Locator", bytes("http://x"), 2u << 1)}));
  const auto tags = read_ape(items);
  // The Latin-1 byte 0xE9 in the title value comes out as UTF-8 é.
  EXPECT_EQ(pairs(tags), (Pairs{{"Title", "T\xC3\xA9"}, {"CoverArtFrontDesc", "front.jpg"},
                                {"CoverArtFront", "(Binary data 4 bytes)"}, {"CoverArtBack", "(Binary data 3 bytes)"},
                                {"Blob", "(Binary data 2 bytes)"}, {"Locator", "http://x"}}));
  EXPECT_EQ(tags[2].raw_value, mw::Value::binary({0xFF, 0xD8, 0xFF, 0xD9}));

  struct Case {
    const char* what;
    B data;
    Names expect;
  };
  const Case cases[] = {
      {"a bare tag behind an ID3v1 trailer", cat({items, id3v1()}),
       {"Title", "CoverArtFrontDesc", "CoverArtFront", "CoverArtBack", "Blob", "Locator"}},
      {"header flag bit 29", bare(ape_tag({text_item("Title", "T")}, -1, 1u << 29)), {}},
      {"item count 0", bare(ape_tag({text_item("Title", "T")}, 0)), {}},
      {"the count ends the walk", bare(ape_tag({text_item("A", "1"), text_item("B", "2")}, 1)), {"A"}},
      {"a value past the footer", [] {
         B d = bare(ape_tag({text_item("A", "1"), text_item("B", "2"), text_item("C", "3")}));
         // bare() adds 32 header bytes, and items A and B take 11 bytes each, so offset 54 is the
         // low byte of C's value size. A size of 9 runs past the footer.
         d[32 + 22] = 9;  // the value size of "C"
         return d;
       }(), {"A", "B"}},
      {"a key without its zero byte", bare(ape_tag({text_item("A", "1"), cat({le32(1), le32(0), bytes("Key")})})), {"A"}},
      {"a key that is not UTF-8 counts as an item", bare(ape_tag({text_item("\xFF", "1"), text_item("B", "2")}, 2)),
       {"B"}},
      {"a skipped key can use up the count", bare(ape_tag({text_item("\xFF", "1"), text_item("B", "2")}, 1)), {}},
      {"a tag size larger than the data", [] {
         B d = bare(ape_tag({text_item("A", "1")}));
         // The footer starts 32 bytes from the end and its size field at footer offset 12, so this
         // is the size's second byte. 0xFF raises the size to at least 65280, more than the data
         // holds.
         d[d.size() - 19] = 0xFF;
         return d;
       }(), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(read_ape(c.data)), c.expect) << c.what;

  // Each input is cut short inside its signature, and all three are rejected with the same
  // message.
  for (const B& bad : {bytes("MAC"), bytes("MAC!xxxxxxxxxxxxxxxx"), bytes("APETAGE")}) {
    auto r = ape::read_ape(bad);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text, "not an APE file");
  }
}

TEST(ApeTag, MillionItemsStayBounded) {
  const B one = text_item("K", "v");
  B body;
  body.reserve(one.size() * 1000000);
  for (int i = 0; i < 1000000; ++i) body.insert(body.end(), one.begin(), one.end());
  // 1,000,000 items of 11 bytes each sit behind a bare preamble, while the footer's count claims
  // 0xFFFFFFFF. The test only bounds the result: more than 1000 tags and no more than the items
  // present.
  const B d = cat({bytes("APETAGEX"), body, bytes("APETAGEX"), le32(2000), le32(std::uint32_t(body.size() + 32)),
                   le32(0xFFFFFFFF), le32(0), B(8, 0)});
  const auto tags = read_ape(d);
  EXPECT_GT(tags.size(), 1000u);
  EXPECT_LE(tags.size(), 1000000u);
}

// ---- Musepack ----

namespace {

// A stream-version-7 header.
B sv7(std::uint32_t profile, std::uint32_t encoder, std::uint32_t rate_index = 1) {
  // As the expectations below read them: word 3 holds the rate index at bit 16, the profile at bit
  // 20 and max band 27 at bit 24. Word 4 holds track gain 0xFFF0 over peak 0x7FFF, and word 5
  // holds album gain 5 over peak 100. Bit 19 of word 6 shows as FastSeek Yes, and the encoder
  // version is the top byte of word 7.
  return cat({bytes("MP+"), {0x17}, le32(1234), le32((rate_index << 16) | (profile << 20) | (27u << 24)),
              le32((0xFFF0u << 16) | 0x7FFF), le32((5u << 16) | 100), le32(1u << 19), le32(encoder << 24), le32(0)});
}
B id3v2_title(std::string_view title) {
  // A TIT2 frame whose size counts one encoding byte plus the title. The header is "ID3", version
  // 3, zero flags, and a size held in the last byte. For "Song" that is 15 + 10 = 25, the ID3Size
  // expected below.
  const B frame = cat({bytes("TIT2"), mwtest::be32(std::uint32_t(title.size() + 1)), {0, 0, 0}, bytes(title)});
  return cat({bytes("ID3"), {3, 0, 0, 0, 0, 0, std::uint8_t(frame.size())}, frame});
}

}  // namespace

TEST(Musepack, StreamHeader) {
  // The 64 filler bytes separate the stream header from the APE tag at the end.
  const auto tags = read_mpc(cat({id3v2_title("Song"), sv7(10, 115), B(64, 0xFF), ape_tag({text_item("Artist", "A")})}));
  EXPECT_EQ(pairs(tags), (Pairs{{"Title", "Song"}, {"ID3Size", "25"}, {"TotalFrames", "1234"}, {"SampleRate", "48000"},
                                {"Quality", "5 (Standard)"}, {"MaxBand", "27"}, {"ReplayGainTrackPeak", "32767"},
                                {"ReplayGainTrackGain", "65520"}, {"ReplayGainAlbumPeak", "100"},
                                {"ReplayGainAlbumGain", "5"}, {"FastSeek", "Yes"}, {"Gapless", "No"},
                                {"EncoderVersion", "1.1.5"}, {"Artist", "A"}}));
  const Tag* quality = mwtest::find(tags, "Quality");
  EXPECT_EQ(quality->raw_value, mw::Value::string("10"));
  EXPECT_EQ(quality->group, (mw::TagGroup{"MPC", "Main", "Audio"}));
  EXPECT_EQ(mwtest::find(tags, "Gapless")->raw_value, mw::Value::string("0"));
  EXPECT_EQ(mwtest::find(tags, "Artist")->group, (mw::TagGroup{"MPC", "Main", "Audio"}));

  const auto other = read_mpc(sv7(3, 98, 3));
  EXPECT_EQ(print_of(other, "Quality"), "3");
  EXPECT_EQ(print_of(other, "EncoderVersion"), "98");
  EXPECT_EQ(print_of(other, "SampleRate"), "32000");
  EXPECT_EQ(print_of(read_mpc(sv7(1, 0)), "Quality"), "Unstable/Experimental");

  // Stream version 8, and an ID3v2 size past the data (read from offset 0): no header tags.
  // The 0xFF 0xFB bytes would pass for an MPEG audio frame; Musepack files show none.
  EXPECT_EQ(names(read_mpc(cat({bytes("MPCK"), {0xFF, 0xFB, 0x90, 0x64}, B(40, 0)}))), Names{});
  B past = cat({id3v2_title("X"), sv7(10, 115)});
  // Byte 6 is the first byte of the ID3v2 size; 0x7F pushes the size far beyond the data, so the
  // header is looked for at offset 0, where "ID3" stands.
  past[6] = 0x7F;
  EXPECT_EQ(mwtest::find(read_mpc(past), "Quality"), nullptr);
  auto tiny = ape::read_mpc(bytes("MP+"));
  ASSERT_FALSE(tiny);
  EXPECT_EQ(tiny.error().text, "not an MPC file");
}

// ---- Files from real encoders ----

TEST(ApeFiles, MusepackAndMonkeysAudioWithMutagenTags) {
  // Skipped unless mpcenc, sox and the mutagen module are all available.
  if (!mwtest::run("(command -v mpcenc && command -v sox && /usr/bin/python3 -c 'import mutagen')"))
    GTEST_SKIP() << "mpcenc, sox or python3-mutagen is not installed";
  mwtest::ToolDir dir("ape");
  ASSERT_TRUE(mwtest::run(dir.cd + "sox -n -r 44100 -c 2 -b 16 tone.wav synth 1 sine 440 && "
                                   "mpcenc --silent tone.wav plain.mpc && cp plain.mpc tagged.mpc"));
  {
    // A 3990 header of 1.5 s at 8000 Hz; the ID3v1 trailer follows mutagen's tag.
    B mac = mac3990(8000, 4000, 2, 8000);
    // Padding to 200 bytes gives mutagen room to append after the header. Duration is (2 − 1) ×
    // 8000 + 4000 = 12000 blocks, and 12000 / 8000 = 1.5 s.
    mac.resize(200, 0);
    std::ofstream(dir.dir / "tone.ape", std::ios::binary).write(reinterpret_cast<const char*>(mac.data()),
                                                                 std::streamsize(mac.size()));
  }
  ASSERT_TRUE(mwtest::run(dir.cd + "/usr/bin/python3 -c '"
                                   "from mutagen.apev2 import APEv2, APEValue, BINARY\n"
                                   "for f in (\"tagged.mpc\", \"tone.ape\"):\n"
                                   "    t = APEv2()\n"
                                   "    t[\"Title\"] = \"Tone\"\n"
                                   "    t[\"Artist\"] = \"Sox\"\n"
                                   "    t[\"Cover Art (Front)\"] = APEValue(b\"front.jpg\\x00\\xff\\xd8\\xff\\xd9\", BINARY)\n"
                                   "    t.save(f)\n'"));

  const auto plain = mwtest::dump(dir.dir / "plain.mpc");
  ASSERT_EQ(plain.status, 0) << plain.out;
  // The untagged encoder output yields no MPC or ID3 rows in the dump.
  EXPECT_EQ(plain.count("MPC\t"), 0u) << plain.out;
  EXPECT_EQ(plain.count("ID3\t"), 0u) << plain.out;

  const auto mpc = mwtest::dump(dir.dir / "tagged.mpc");
  ASSERT_EQ(mpc.status, 0) << mpc.out;
  for (auto [name, value] : Pairs{{"Title", "Tone"}, {"Artist", "Sox"}, {"CoverArtFrontDesc", "front.jpg"},
                                  {"CoverArtFront", "(Binary data 4 bytes)"}})
    EXPECT_EQ(mpc.value("MPC\tMain\t" + name), value) << name << "\n" << mpc.out;

  {
    const B v1 = id3v1();
    std::ofstream(dir.dir / "tone.ape", std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(v1.data()), std::streamsize(v1.size()));
  }
  const B ape_bytes = mwtest::read_file(dir.dir / "tone.ape");
  // With a 128-byte ID3v1 trailer after it, the 32-byte APE footer starts 160 bytes before the
  // end.
  ASSERT_EQ(std::string(ape_bytes.end() - 160, ape_bytes.end() - 152), "APETAGEX");
  const auto mac = mwtest::dump(dir.dir / "tone.ape");
  ASSERT_EQ(mac.status, 0) << mac.out;
  for (auto [name, value] : Pairs{{"CompressionLevel", "2000"}, {"SampleRate", "8000"}, {"TotalFrames", "2"},
                                  {"Title", "Tone"}, {"Artist", "Sox"}, {"CoverArtFrontDesc", "front.jpg"}})
    EXPECT_EQ(mac.value("APE\tMain\t" + name), value) << name << "\n" << mac.out;
  EXPECT_EQ(mac.value("Composite\tMain\tDuration"), "1.50 s") << mac.out;
}
