// Read side of the handle: detection, the reader, the extension fallback and the finishing.
#include "metaweft/metaweft.hpp"

#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/path_util.hpp"
#include "base/read_budget.hpp"
#include "engine/dispatch.hpp"
#include "engine/file_tags.hpp"
#include "engine/finish.hpp"
#include "engine/text_stats.hpp"
#include "formats/pdf.hpp"
#include "metadata/exif.hpp"

namespace metaweft {
namespace {

// The path's extension as the extension table is keyed: A-Z lower-cased; nullopt when there
// is none or it is not UTF-8.
std::optional<std::string> table_extension(std::string_view path) {
  auto ext = path_util::extension(path);
  if (!ext || !encoding::is_valid_utf8(*ext)) return std::nullopt;
  for (char& c : *ext)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return ext;
}

}  // namespace

Result<std::vector<Tag>> Metaweft::process_file(FileType kind,
                                                std::span<const std::uint8_t> data) const {
  const auto choice = dispatch::choose_reader(kind, data);
  if (choice.outcome == dispatch::Outcome::NoReader)
    return Error::unsupported_file_type(std::string(file_type::description(kind)));
  auto r = dispatch::run_reader(choice.reader, data, extract_embedded);
  if (!r && choice.outcome == dispatch::Outcome::Quiet) return std::vector<Tag>{};
  return r;
}

Result<std::vector<Tag>> Metaweft::process_by_extension(std::span<const std::uint8_t> data,
                                                        std::string_view path) {
  const auto ext = table_extension(path);
  if (!ext) return Error::unsupported_file_type("");
  const auto choice = dispatch::choose_by_extension(*ext, data);
  if (!choice) return Error::unsupported_file_type(*ext);
  switch (choice->action) {
    case dispatch::ExtAction::Empty: return std::vector<Tag>{};
    case dispatch::ExtAction::Text: return text_stats::compute_text_tags(data, false);
    case dispatch::ExtAction::Csv: return text_stats::compute_text_tags(data, true);
    case dispatch::ExtAction::ReadUnmasked: return dispatch::run_reader(choice->reader, data, false);
    case dispatch::ExtAction::ReadMasked: {
      auto r = dispatch::run_reader(choice->reader, data, false);
      if (!r) return std::vector<Tag>{};
      return r;
    }
  }
  return std::vector<Tag>{};
}

Result<std::vector<Tag>> Metaweft::extract_info_from_bytes(std::span<const std::uint8_t> data,
                                                           std::string_view path) const {
  // Options that deep readers consult; set on every read so none leaks from the last one.
  metadata::exif::SHOW_UNKNOWN = show_unknown;
  formats::pdf::PROCESS_COMPRESSED = process_compressed;
  read_budget::start(data.size());

  std::optional<FileType> kind;
  std::optional<file_tags::KindFacts> row_kind;
  std::vector<Tag> tags;
  if (auto detected = detect_file_type(data, path)) {
    kind = *detected;
    auto r = process_file(*kind, data);
    if (!r) r = process_by_extension(data, path);
    if (!r) return std::move(r).error();
    tags = std::move(*r);
  } else {
    auto r = process_by_extension(data, path);
    if (!r) return std::move(r).error();
    tags = std::move(*r);
    // Detection named no kind: the row that read the file says what it is.
    row_kind = dispatch::extension_kind(*table_extension(path));
  }
  // A read that left tags or bytes out at a copy bound says so once.
  if (std::string shortfall = read_budget::shortfall(); !shortfall.empty())
    tags.push_back(formats::misc::warning_tag(std::move(shortfall)));
  if (row_kind) file_tags::append_file_tags(tags, *row_kind, data, path);
  else file_tags::append_file_tags(tags, kind, data, path);
  return finish::finish_tags(std::move(tags), *this);
}

}  // namespace metaweft
