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

namespace id3_writer {
Result<Bytes> write_id3(ByteView, const Pairs&) { return not_built(); }
}

}  // namespace metaweft::writer
