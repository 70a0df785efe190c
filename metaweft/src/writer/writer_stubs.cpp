// Writers that have not landed yet. Each answers the marker that the dispatch turns into its
// own refusal ("writing not yet supported for …"); a writer that lands deletes its stub here.

#include "writer/container_writers.hpp"
#include "writer/exif_writer.hpp"
#include "writer/iptc_writer.hpp"
#include "writer/xmp_writer.hpp"

namespace metaweft::writer {
namespace {
Error not_built() { return Error::unsupported_file_type(std::string(kWriterNotBuilt)); }
}  // namespace


namespace tiff_writer {
Result<Bytes> write_tiff(ByteView, const std::vector<std::pair<std::uint16_t, Bytes>>&) { return not_built(); }
}
namespace png_writer {
Result<Bytes> write_png(ByteView, const Pairs&, const std::optional<Bytes>&,
                        const std::vector<std::string>&) { return not_built(); }
}
namespace gif_writer {
Result<Bytes> write_gif(ByteView, const std::optional<std::string>&) { return not_built(); }
}
namespace webp_writer {
Result<Bytes> write_webp(ByteView, const std::optional<Bytes>&, const std::optional<std::string>&,
                         bool, bool) { return not_built(); }
}
namespace jp2_writer {
Result<Bytes> write_jp2(ByteView, const std::optional<std::string>&, const std::optional<Bytes>&) {
  return not_built();
}
}
namespace mp4_writer {
Result<Bytes> write_mp4(ByteView, const std::vector<std::pair<IlstKey, std::string>>&,
                        const std::optional<std::string>&) { return not_built(); }
}
namespace matroska_writer {
Result<Bytes> write_matroska(ByteView, const Pairs&) { return not_built(); }
}
namespace id3_writer {
Result<Bytes> write_id3(ByteView, const Pairs&) { return not_built(); }
}
namespace flac_writer {
Result<Bytes> write_flac(ByteView, const Pairs&) { return not_built(); }
}
namespace ogg_writer {
Result<Bytes> write_ogg(ByteView, const Pairs&) { return not_built(); }
}
namespace pdf_writer {
Result<Bytes> write_pdf(ByteView, const Pairs&) { return not_built(); }
}
namespace ps_writer {
Result<Bytes> write_postscript(ByteView, const Pairs&) { return not_built(); }
}

}  // namespace metaweft::writer
