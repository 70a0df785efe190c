#pragma once
// The container writers: each takes the whole file and what to write, returns the new file.
// None touches the file system.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/value.hpp"
#include "writer/exif_writer.hpp"

namespace metaweft::writer {

using ByteView = std::span<const std::uint8_t>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace jpeg_writer {
// What a JPEG already carries: its standard XMP packet and the data of its IPTC resources.
struct CurrentBlocks {
  std::optional<std::string> xmp;
  Bytes iptc;
};
Result<CurrentBlocks> current_blocks(ByteView data);

Result<Bytes> write_jpeg(ByteView data, const std::optional<Bytes>& exif,
                         const std::optional<std::string>& xmp, const std::optional<Bytes>& iptc,
                         const std::optional<std::string>& comment, bool remove_exif,
                         bool remove_xmp, bool remove_iptc, bool remove_comment);
}
namespace tiff_writer {
// The new file and, per update, whether an IFD0 or ExifIFD entry took it.
struct TiffWrite {
  Bytes bytes;
  std::vector<bool> applied;
};
// Updates existing entries in place; each takes the update's type and count = length / size.
Result<TiffWrite> write_tiff(ByteView data, const std::vector<exif_writer::IfdEntry>& updates);
}
namespace png_writer {
// Pairs whose name is no PNG keyword (see is_keyword) or whose text holds NUL are not written.
Result<Bytes> write_png(ByteView data, const Pairs& texts, const std::optional<Bytes>& exif,
                        const std::vector<std::string>& remove);
// 1 to 79 Latin-1 printing characters, no leading, trailing or double space.
bool is_keyword(std::string_view name);
}
namespace gif_writer {
Result<Bytes> write_gif(ByteView data, const std::optional<std::string>& comment);
}
namespace webp_writer {
Result<Bytes> write_webp(ByteView data, const std::optional<Bytes>& exif,
                         const std::optional<std::string>& xmp, bool remove_exif, bool remove_xmp);
// The file's first "XMP " chunk.
std::optional<std::string> current_xmp(ByteView data);
}
namespace psd_writer {
// The packet of the first XMP resource and the data of every IPTC resource, in file order.
Result<jpeg_writer::CurrentBlocks> current_blocks(ByteView data);
// Every XMP resource becomes the packet; the first IPTC resource takes the block and later ones
// go; an IPTC digest resource follows the block. Every other byte is kept.
Result<Bytes> write_psd(ByteView data, const std::optional<Bytes>& iptc,
                        const std::optional<std::string>& xmp);
}
namespace jp2_writer {
// JP2 or a JPEG XL container, told apart by the signature box. Every XMP box (XMP uuid, "xml "
// holding a packet, JPEG XL "brob" of XML) gets the packet; a file without one gains a box.
Result<Bytes> write_jp2(ByteView data, const std::optional<std::string>& xmp,
                        const std::optional<Bytes>& exif);
// The packet of the file's first XMP box; InvalidData for damage or a "brob" that does not
// decompress.
Result<std::optional<std::string>> current_xmp(ByteView data);
}
namespace mp4_writer {
using IlstKey = std::array<std::uint8_t, 4>;
Result<Bytes> write_mp4(ByteView data, const std::vector<std::pair<IlstKey, std::string>>& items,
                        const std::optional<std::string>& xmp);
// The item-list key of a tag name (compared after lower-casing).
std::optional<IlstKey> tag_to_ilst_key(std::string_view name);
// The file's own XMP packet: the first XMP uuid box at the top level or in moov, or
// moov/udta/XMP_. The writer replaces that box's packet with the one it is given.
std::optional<std::string> current_xmp(ByteView data);
// A part of the file copied unchanged: where it was and where it now starts.
struct Moved {
  std::uint64_t old_start, old_end, new_start;
};
// Moves the chunk offsets stored at `positions` of `out` (true: 64-bit) with the part they
// point into; a 32-bit one that would pass 4 GiB is InvalidData.
Result<bool> remap_chunk_offsets(Bytes& out, const std::vector<std::pair<std::size_t, bool>>& positions,
                                 const std::vector<Moved>& moved);
}
namespace matroska_writer {
Result<Bytes> write_matroska(ByteView data, const Pairs& pairs);
}
namespace id3_writer {
Result<Bytes> write_id3(ByteView data, const Pairs& pairs);
}
namespace flac_writer {
Result<Bytes> write_flac(ByteView data, const Pairs& pairs);
}
namespace ogg_writer {
Result<Bytes> write_ogg(ByteView data, const Pairs& pairs);
}
// With `changed`, one flag per pair: did it change the file?
namespace pdf_writer {
Result<Bytes> write_pdf(ByteView data, const Pairs& pairs, std::vector<bool>* changed = nullptr);
}
namespace ps_writer {
Result<Bytes> write_postscript(ByteView data, const Pairs& pairs, std::vector<bool>* changed = nullptr);
}

// Marker text of a writer that has not landed; the dispatch turns it into its own refusal.
inline constexpr std::string_view kWriterNotBuilt = "\x01writer not built";

}  // namespace metaweft::writer
