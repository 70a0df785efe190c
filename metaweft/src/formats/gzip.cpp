#include "formats/gzip.hpp"

#include "local_date.hpp"

namespace metaweft::formats::gzip {

std::string gzip_unix_to_datetime(std::int64_t unix_seconds) {
  return local_date::local_datetime(unix_seconds);
}

}  // namespace metaweft::formats::gzip
