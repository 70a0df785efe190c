/*
 * Provides the shared helpers that composite-tag steps use, and the routine that runs those steps
 * in a fixed order. Look-ups compare names case-insensitively through LoweredList, which caches
 * one lower-cased name per tag, and TagView, which searches one list or two in turn. The numeric
 * helpers turn a tag's raw value, or failing that its printed text, into a double.
 * compute_composite_tags_with hands each step the input tags together with the composites made so
 * far, so a later step can read what an earlier one produced.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/encoding.hpp"
#include "base/text_number.hpp"
#include "composite/common.hpp"
#include "composite/composite.hpp"
#include "composite/geolocation.hpp"

namespace metaweft::composite {

using text_number::contains;
using text_number::parse_f64;

// ---- names and look-ups ----

std::string lower_name(std::string_view name) {
  // Pure ASCII names are lowered byte by byte. Any byte at or above 0x80 hands the whole name to
  // encoding::to_lower instead.
  const bool ascii = std::all_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) return encoding::to_lower(name);
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Lowers only the names of tags appended since the last call, which keeps the cache index-aligned
// with the tag list. It must run after the list grows and before a look-up reads the new entries.
void LoweredList::sync() {
  while (lower_.size() < tags_->size()) lower_.push_back(lower_name((*tags_)[lower_.size()].name));
}

// Lowers the wanted name once and compares it with the cached lower-cased names. It searches the
// first list before the second, so on a duplicate name the first list wins. It returns null when
// neither list holds the name.
const Tag* TagView::find(std::string_view name) const {
  const std::string want = lower_name(name);
  for (std::size_t i = 0; i < na_; ++i)
    if (a_->lower(i) == want) return &a_->tag(i);
  for (std::size_t i = 0; b_ && i < nb_; ++i)
    if (b_->lower(i) == want) return &b_->tag(i);
  return nullptr;
}

// Unlike find, the name must match exactly, case included.
const Tag* TagView::find_exact(std::string_view name) const {
  return find_if([&](const Tag& t) { return t.name == name; });
}

const Tag* find_tag(const TagView& list, std::string_view name) { return list.find(name); }

std::optional<double> find_tag_f64(const TagView& list, std::string_view name) {
  const Tag* t = list.find(name);
  if (!t) return std::nullopt;
  return tag_f64(*t);
}

std::optional<std::string> find_tag_value(const TagView& list, std::string_view name) {
  const Tag* t = list.find(name);
  if (!t) return std::nullopt;
  return t->print_value;
}

bool present(const TagView& list, std::string_view name) { return list.find(name) != nullptr; }

std::string print_or_empty(const TagView& list, std::string_view name) {
  const Tag* t = list.find(name);
  return t ? t->print_value : std::string();
}

// Unlike the TagView overload, this one has no cache and lowers every tag name on each call.
const Tag* find_tag(const std::vector<Tag>& tags, std::string_view name) {
  const std::string want = lower_name(name);
  for (const Tag& t : tags)
    if (lower_name(t.name) == want) return &t;
  return nullptr;
}

std::optional<double> find_tag_f64(const std::vector<Tag>& tags, std::string_view name) {
  const Tag* t = find_tag(tags, name);
  if (!t) return std::nullopt;
  return tag_f64(*t);
}

std::optional<std::string> find_tag_value(const std::vector<Tag>& tags, std::string_view name) {
  const Tag* t = find_tag(tags, name);
  if (!t) return std::nullopt;
  return t->print_value;
}

// ---- numbers ----

std::optional<double> single_number(const Value& v) {
  // Only single numeric kinds count; lists, text and other kinds give nothing. Zero and negative
  // numbers are returned as they are.
  switch (v.kind()) {
    case Value::Kind::U8:
    case Value::Kind::U16:
    case Value::Kind::U32:
    case Value::Kind::I16:
    case Value::Kind::I32:
    case Value::Kind::F32:
    case Value::Kind::F64:
    case Value::Kind::URational:
    case Value::Kind::IRational: return v.as_f64();
    default: return std::nullopt;
  }
}

// Only unsigned 8-, 16- and 32-bit values qualify; signed, floating and rational values give
// nothing.
std::optional<std::uint32_t> int_code(const Value& v) {
  if (auto* x = v.get_if<Value::U8>()) return *x;
  if (auto* x = v.get_if<Value::U16>()) return *x;
  if (auto* x = v.get_if<Value::U32>()) return *x;
  return std::nullopt;
}

namespace {

std::string_view strip_suffixes(std::string_view s, std::string_view suffix) {
  // Removes the suffix as many times as it repeats, so "5 mm mm" becomes "5".
  while (s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix)
    s.remove_suffix(suffix.size());
  return s;
}

// Keeps only the text after the last comma. It then tries the whole piece, the piece without a
// trailing " mm" or " m", and finally its first word. For "24, 70 mm" the piece is "70 mm", which
// yields 70. Zero and negative results are rejected.
std::optional<double> f64_from_print(std::string_view text) {
  auto comma = text.rfind(',');
  std::string_view piece = encoding::trim_whitespace(comma == std::string_view::npos ? text : text.substr(comma + 1));
  std::optional<double> v = parse_f64(piece);
  if (!v) v = parse_f64(encoding::trim_whitespace(strip_suffixes(piece, " mm")));
  if (!v) v = parse_f64(encoding::trim_whitespace(strip_suffixes(piece, " m")));
  if (!v) {
    auto w = encoding::split_whitespace(piece);
    if (!w.empty()) v = parse_f64(w.front());
  }
  if (v && *v > 0) return v;
  return std::nullopt;
}

}  // namespace

// A single number is returned even when it is zero or negative. A list is scanned from its last
// element for the first positive number, so [24, 70] gives 70. Anything else falls back to the
// printed value.
std::optional<double> tag_f64(const Tag& t) {
  const Value& v = t.raw_value;
  if (auto n = single_number(v)) return n;
  if (auto* list = v.get_if<Value::List>()) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      auto n = single_number(*it);
      if (n && *n > 0) return n;
    }
    return std::nullopt;
  }
  return f64_from_print(t.print_value);
}

// ---- builders ----

Tag mk_composite(std::string name, std::string description, Value value) {
  std::string print = value.to_display_string();
  return mk_composite_raw(std::move(name), std::move(description), std::move(value),
                          std::move(print));
}

Tag mk_composite_raw(std::string name, std::string description, Value value, std::string print) {
  Tag t;
  // The id is built from the name before the name is moved into the tag; swapping these two lines
  // would build the id from a moved-from string.
  t.id = TagId::text(name);
  t.name = std::move(name);
  t.description = std::move(description);
  t.group = TagGroup{"Composite", "Composite", "Other"};
  t.print_value = std::move(print);
  t.raw_value = std::move(value);
  t.priority = 0;
  return t;
}

// A known code wins. Otherwise a PhotometricInterpretation whose print contains "RGB" gives 2, any
// other print gives 1, and a missing tag gives nothing.
std::optional<std::uint32_t> photometric_fallback(const TagView& list,
                                                  std::optional<std::uint32_t> code) {
  if (code) return code;
  const Tag* t = list.find("PhotometricInterpretation");
  if (!t) return std::nullopt;
  return contains(t->print_value, "RGB") ? 2u : 1u;
}

// ---- the order of computation ----

namespace {

void append(std::vector<Tag>& to, std::vector<Tag>& block) {
  to.insert(to.end(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
  block.clear();
}

void push(std::vector<Tag>& to, std::optional<Tag> t) {
  if (t) to.push_back(std::move(*t));
}

}  // namespace

std::vector<Tag> compute_composite_tags_with(const std::vector<Tag>& tags, const DbSource& db) {
  // Input names are lowered once. The composites' cache is re-synced before each view so that
  // later steps can find composites added by earlier ones.
  const LoweredList input(tags);
  const TagView in(input);
  std::vector<Tag> comps;
  LoweredList lowered(comps);
  // Gives a view over the input and then the composites, so an input tag shadows a composite of
  // the same name.
  auto combined = [&] {
    lowered.sync();
    return TagView(input, lowered);
  };
  // Gives a view of the composites alone, for steps that must skip their work when an earlier step
  // already made a tag such as LensID.
  auto comp_view = [&] {
    lowered.sync();
    return TagView(lowered);
  };

  std::vector<Tag> block;
  const Tag* make = in.find("Make");
  // The Canon composites are computed only when the Make print contains "Canon".
  if (make && contains(make->print_value, "Canon")) {
    compute_canon(in, block);
    append(comps, block);
  }
  compute_gps(in, comps);
  compute_exposure(in, comps);
  // From here on the order matters: these steps read the combined view, so they see the composites
  // pushed before them.
  compute_image_size(combined(), comps);
  compute_megapixels(combined(), comps);
  compute_light_value(combined(), comps);
  compute_subsec_dates(in, comps);
  compute_geolocation_group(in, db, block);
  append(comps, block);
  // compute_35efl may add LensID, and compute_lens_id_from_text and compute_nikon_lens_id below
  // check for it before adding their own.
  compute_35efl(in, block);
  append(comps, block);

  compute_balances(combined(), comps);
  {
    const TagView second = combined();
    compute_dof(second, comps);
    compute_hyperfocal(second, comps);
  }
  push(comps, compute_date_time_created(in));
  push(comps, compute_date_time_original(in, comp_view()));
  push(comps, compute_gps_date_time(in));
  push(comps, compute_digital_creation_date_time(in));
  push(comps, compute_lens_id_from_text(in, comp_view()));
  push(comps, compute_nikon_serial(in));
  push(comps, compute_nikon_auto_focus(in, comp_view()));
  push(comps, compute_nikon_lens_spec(in));
  push(comps, compute_nikon_lens_id(in, comp_view()));
  push(comps, compute_date_created(in));
  push(comps, compute_advanced_scene_mode(in));
  push(comps, compute_cfa_pattern(in));
  push(comps, compute_thumbnail_tiff(in));
  return comps;
}

std::vector<Tag> compute_composite_tags(const std::vector<Tag>& tags) {
  // The database getter is passed as a callable, so the database loads only when a step calls it.
  // The geolocation step calls it only after both GPS coordinates parse.
  return compute_composite_tags_with(tags, [] { return compute_geolocation::DB.get(); });
}

}  // namespace metaweft::composite
