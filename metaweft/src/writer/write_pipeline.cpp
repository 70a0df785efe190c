// Write side of the handle: queue, plan, writer, temporary file and rename.
#include <sys/stat.h>

#include <cerrno>

#include "metaweft/metaweft.hpp"
#include "writer/write_file.hpp"
#include "writer/write_plan.hpp"

namespace metaweft {

// Splits at the first colon only: "XMP:dc:Title" gives group "XMP" and tag "dc:Title"; a name
// without a colon has no group. A nullopt value queues a deletion. Each call appends, so a later
// value of the same name is resolved by the plan, not here.
void Metaweft::set_new_value(std::string_view tag, std::optional<std::string> value) {
  NewValue nv;
  if (auto colon = tag.find(':'); colon != std::string_view::npos) {
    nv.group = std::string(tag.substr(0, colon));
    nv.tag = std::string(tag.substr(colon + 1));
  } else {
    nv.tag = std::string(tag);
  }
  nv.value = std::move(value);
  new_values.push_back(std::move(nv));
}

void Metaweft::set_new_list(std::string_view tag, std::vector<std::string> items) {
  std::string joined;
  // Items {"a", "b"} give the text "a, b"; the items are also kept on the entry set_new_value just
  // appended, for writers that take lists.
  for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? ", " : "") + items[i];
  set_new_value(tag, std::move(joined));
  new_values.back().items = std::move(items);
}

Result<Bytes> Metaweft::apply_changes(std::span<const std::uint8_t> data, FileType kind) const {
  auto plan = write_plan::plan_changes(new_values, data, kind);
  if (!plan) return std::move(plan).error();
  return write_plan::execute_plan(*plan, data, kind);
}

Result<Metaweft::WriteReport> Metaweft::write_info_report(std::string_view src,
                                                          std::string_view dst) const {
  // What the destination is before anything is read: the rename happens only while it still is.
  using write_file::Replace;
  Replace how;
  struct ::stat before{};
  const bool in_place = src == dst;
  const bool known = stat_admitted(src, before);
  if (in_place) {
    how.kind = Replace::Kind::Overwrite;
    if (known) how.expected = write_file::identity_of(before);
  } else {
    how.kind = Replace::Kind::NewFile;
    how.mode = before.st_mode & 0777;
    // Taken before reading, so replace_file refuses the rename if the destination changes
    // meanwhile; the new file gets the source's permission bits.
    auto at = write_file::identity_at(dst);
    if (!at) return std::move(at).error();
    how.expected = *at;
  }
  // Reading comes first, so a read failure is reported as such; only a readable source whose stat
  // failed gives ENOENT.
  auto data = read_regular_file(src);
  if (!data) return std::move(data).error();
  if (!known) return Error::io(ENOENT);
  auto kind = detect_file_type(*data, src);
  if (!kind) return std::move(kind).error();
  auto plan = write_plan::plan_changes(new_values, *data, *kind);
  if (!plan) return std::move(plan).error();
  auto bytes = write_plan::execute_plan(*plan, *data, *kind);
  if (!bytes) return std::move(bytes).error();
  if (auto w = write_file::replace_file(dst, *bytes, how); !w) return std::move(w).error();
  // count covers every queued value, placed or not; plan->placed says which ones were written.
  return WriteReport{static_cast<std::uint32_t>(new_values.size()), plan->placed};
}

Result<std::uint32_t> Metaweft::write_info(std::string_view src, std::string_view dst) const {
  auto r = write_info_report(src, dst);
  if (!r) return std::move(r).error();
  return r->count;
}

}  // namespace metaweft
