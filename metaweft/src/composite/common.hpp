#pragma once
// Shared pieces of the composite computations: name look-ups over tag lists, the numbers tags
// carry, and composite tag builders.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"
#include "metaweft/value.hpp"

namespace metaweft::geolocation {
struct GeolocationDb;
}

namespace metaweft::composite {

// The full Unicode lower-case form of a name (an ASCII fast path gives the same result).
std::string lower_name(std::string_view name);

// A tag list with the lower-cased names of its tags, computed once per tag.
class LoweredList {
 public:
  explicit LoweredList(const std::vector<Tag>& tags) : tags_(&tags) { sync(); }
  // Lower-cases the names of tags appended since the last call.
  void sync();
  std::size_t size() const { return lower_.size(); }
  const Tag& tag(std::size_t i) const { return (*tags_)[i]; }
  const std::string& lower(std::size_t i) const { return lower_[i]; }

 private:
  const std::vector<Tag>* tags_;
  std::vector<std::string> lower_;
};

// What a look-up walks: the first list, then (for a combined list) the composites made so far.
// The counts are fixed when the view is made, so later composites stay outside it.
class TagView {
 public:
  explicit TagView(const LoweredList& a) : a_(&a), na_(a.size()) {}
  TagView(const LoweredList& a, const LoweredList& b)
      : a_(&a), na_(a.size()), b_(&b), nb_(b.size()) {}
  // First tag whose lower-cased name equals the lower-cased `name`, any group.
  const Tag* find(std::string_view name) const;
  // First tag whose name equals `name` exactly.
  const Tag* find_exact(std::string_view name) const;
  template <class F>
  const Tag* find_if(F pred) const {
    for (std::size_t i = 0; i < na_; ++i)
      if (pred(a_->tag(i))) return &a_->tag(i);
    for (std::size_t i = 0; b_ && i < nb_; ++i)
      if (pred(b_->tag(i))) return &b_->tag(i);
    return nullptr;
  }

 private:
  const LoweredList* a_;
  std::size_t na_;
  const LoweredList* b_ = nullptr;
  std::size_t nb_ = 0;
};

const Tag* find_tag(const TagView& list, std::string_view name);
std::optional<double> find_tag_f64(const TagView& list, std::string_view name);
std::optional<std::string> find_tag_value(const TagView& list, std::string_view name);
bool present(const TagView& list, std::string_view name);
// The print value of the first tag of that name, or the empty text.
std::string print_or_empty(const TagView& list, std::string_view name);

// The same look-ups over a plain list (one linear scan each).
const Tag* find_tag(const std::vector<Tag>& tags, std::string_view name);
std::optional<double> find_tag_f64(const std::vector<Tag>& tags, std::string_view name);
std::optional<std::string> find_tag_value(const std::vector<Tag>& tags, std::string_view name);

// The number a tag carries by the framework's rules (raw value, list, then print value).
std::optional<double> tag_f64(const Tag& t);

Tag mk_composite(std::string name, std::string description, Value value);
Tag mk_composite_raw(std::string name, std::string description, Value value, std::string print);
inline Tag mk_text(std::string name, std::string description, std::string text) {
  return mk_composite(std::move(name), std::move(description), Value::string(std::move(text)));
}

// Given code when present; else from the PhotometricInterpretation print value.
std::optional<std::uint32_t> photometric_fallback(const TagView& list,
                                                  std::optional<std::uint32_t> code);

// ---- value helpers ----

// Raw U8/U16/U32 taken unchanged.
std::optional<std::uint32_t> int_code(const Value& v);
// A single numeric value (rationals need a non-zero denominator).
std::optional<double> single_number(const Value& v);

// ---- composite families, each appending to `out` ----

void compute_canon(const TagView& in, std::vector<Tag>& out);
void compute_gps(const TagView& in, std::vector<Tag>& out);
// Supplies the city database when first needed; null when there is none.
using DbSource = std::function<const geolocation::GeolocationDb*()>;
void compute_geolocation_group(const TagView& in, const DbSource& db, std::vector<Tag>& out);
void compute_exposure(const TagView& in, std::vector<Tag>& out);
void compute_image_size(const TagView& combined, std::vector<Tag>& out);
void compute_megapixels(const TagView& combined, std::vector<Tag>& out);
void compute_light_value(const TagView& combined, std::vector<Tag>& out);
void compute_subsec_dates(const TagView& in, std::vector<Tag>& out);
void compute_35efl(const TagView& in, std::vector<Tag>& out);
void compute_balances(const TagView& combined, std::vector<Tag>& out);
void compute_dof(const TagView& combined, std::vector<Tag>& out);
void compute_hyperfocal(const TagView& combined, std::vector<Tag>& out);
std::optional<Tag> compute_date_time_created(const TagView& in);
std::optional<Tag> compute_date_time_original(const TagView& in, const TagView& comp);
std::optional<Tag> compute_gps_date_time(const TagView& in);
std::optional<Tag> compute_digital_creation_date_time(const TagView& in);
std::optional<Tag> compute_date_created(const TagView& in);
std::optional<Tag> compute_lens_id_from_text(const TagView& in, const TagView& comp);
std::optional<Tag> compute_nikon_serial(const TagView& in);
std::optional<Tag> compute_nikon_auto_focus(const TagView& in, const TagView& comp);
std::optional<Tag> compute_nikon_lens_spec(const TagView& in);
std::optional<Tag> compute_nikon_lens_id(const TagView& in, const TagView& comp);
std::optional<Tag> compute_advanced_scene_mode(const TagView& in);
std::optional<Tag> compute_cfa_pattern(const TagView& in);
std::optional<Tag> compute_thumbnail_tiff(const TagView& in);

// The Nikon lens name of an 8-byte key: exact match, else the single row equal but for byte 6.
std::optional<std::string> nikon_lens_name(const std::uint8_t key[8]);

// The composite tags with the given city database (absent: no city composites).
std::vector<Tag> compute_composite_tags_with(const std::vector<Tag>& tags, const DbSource& db);

}  // namespace metaweft::composite
