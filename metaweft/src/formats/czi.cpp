/*
 * Reads a CZI (ZISRAW) file: header tags for the version and the two GUIDs, then the metadata
 * segment found through the offset at byte 92, whose XML is walked so that each leaf element's
 * text and each attribute becomes a tag. A tag's name is the joined path of its enclosing
 * non-wrapper element names, shortened by czi_shorten_tag_name, which applies the ordered kRules
 * table. Regex-like rules are carried out with plain string searches and fixed replacements. Name
 * text, XML size and tag count are all charged to the read budget, and the walk stops early once
 * any of them is used up.
 */
#include "formats/czi.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/xml_adapter.hpp"

namespace metaweft::formats::czi {
namespace {

// Segment ids are 16 bytes padded with NULs; the explicit length keeps the NULs inside the views.
constexpr std::string_view kFileId{"ZISRAWFILE\0\0\0\0\0\0", 16};
constexpr std::string_view kMetadataId{"ZISRAWMETADATA\0\0", 16};
// The metadata segment's XML begins this many bytes after the segment start, and the segment must
// have room for that lead.
constexpr std::uint64_t kXmlOffset = 288;
// Real element paths are a few hundred bytes; a longer one gives no tag, so a hostile nesting
// of long names cannot make every leaf cost many passes over a huge name.
constexpr std::size_t kMaxPath = 4096;

// The first `what` at or after `from`. std::string::find compares at every position that
// starts like `what`, a compare per byte on a long name of one repeated letter; memmem stays
// linear there but costs more per call, so it serves only names longer than real ones.
std::size_t find_in(std::string_view s, std::string_view what, std::size_t from = 0) {
  // A start past the end finds nothing. Texts of up to 256 bytes use the library find; longer ones
  // use memmem from `from` onward.
  if (from > s.size()) return std::string_view::npos;
  if (s.size() <= 256) return s.find(what, from);
  const void* hit = memmem(s.data() + from, s.size() - from, what.data(), what.size());
  return hit ? std::size_t(static_cast<const char*>(hit) - s.data()) : std::string_view::npos;
}

// Every non-overlapping occurrence, left to right.
std::string replace_all(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t hit; (hit = find_in(s, from, at)) != std::string_view::npos; at = hit + from.size()) {
    out.append(s.substr(at, hit - at));
    out.append(to);
  }
  if (at == 0) return std::string(s);
  out.append(s.substr(at));
  return out;
}

void replace_all_in(std::string& s, std::string_view from, std::string_view to) {
  // Skips the copy in replace_all when `from` does not occur.
  if (find_in(s, from) != std::string::npos) s = replace_all(s, from, to);
}

// Each replacement shortens the text, so the repetition ends.
void replace_all_until_stable(std::string& s, std::string_view from, std::string_view to) {
  while (find_in(s, from) != std::string::npos) s = replace_all(s, from, to);
}

// Replacing every `unit unit tail` by `unit tail` until nothing changes leaves one `unit`
// of every run before `tail`; dropping the run at each `unit tail` reaches that text in one
// pass instead of one pass per extra unit.
void fold_runs_before(std::string& s, std::string_view unit, std::string_view tail) {
  // Example with unit "ab" and tail "X": "ababX" keeps "ab" as text before the hit, strips the
  // trailing "ab" units, then appends "abX", giving "abX". A run that touches an earlier `sought`
  // is trimmed only back to that earlier match.
  const std::string sought = std::string(unit) + std::string(tail);
  std::size_t hit = find_in(s, sought);
  if (hit == std::string::npos) return;
  std::string out;
  std::size_t at = 0;
  for (; hit != std::string::npos; at = hit + sought.size(), hit = find_in(s, sought, at)) {
    out.append(s, at, hit - at);
    while (out.ends_with(unit)) out.resize(out.size() - unit.size());
    out.append(sought);
  }
  out.append(s, at);
  s = std::move(out);
}

// Only the first of Hardware/Software found is handled, and only its first occurrence. The whole
// run of "Autofocus" after it collapses, so "FocusHardwareAutofocusAutofocusX" becomes
// "AutofocusHardwareX".
std::string focus_autofocus(std::string s) {
  static constexpr std::string_view kAutofocus = "Autofocus";
  for (std::string_view word : {std::string_view("Hardware"), std::string_view("Software")}) {
    const std::string sought = "Focus" + std::string(word) + "Autofocus";
    const std::size_t at = find_in(s, sought);
    if (at == std::string::npos) continue;
    std::size_t end = at + sought.size();
    while (s.compare(end, kAutofocus.size(), kAutofocus) == 0) end += kAutofocus.size();
    return s.substr(0, at) + "Autofocus" + std::string(word) + s.substr(end);
  }
  return s;
}

// The nine grouped patterns, each carried out as fixed replacements.
bool run_procedure(std::string_view pattern, std::string& s) {
  if (pattern == "ManagerContrastManager(Contrast)?") {
    replace_all_in(s, "ManagerContrastManagerContrast", "ManagerContrast");
    replace_all_in(s, "ManagerContrastManager", "ManagerContrast");
  } else if (pattern == "(ParfocalParcentralValues?)+ParfocalParcentralValues?") {
    replace_all_in(s, "ParfocalParcentralValuesParfocalParcentralValue", "Parcentral");
    replace_all_in(s, "ParfocalParcentralValueParfocalParcentralValue", "Parcentral");
    replace_all_in(s, "ParfocalParcentralValue", "Parcentral");
  } else if (pattern == "(ApoTomeDepthInfo)+Element") {
    fold_runs_before(s, "ApoTomeDepthInfo", "Element");
    replace_all_in(s, "ApoTomeDepthInfoElement", "ApoTomeDepth");
  } else if (pattern == "(ApoTomeClickStopInfo)+Element") {
    replace_all_in(s, "ApoTomeClickStopInfoElement", "ApoTomeClickStop");
  } else if (pattern == "(Devices?)+Device") {
    // Repeats until a full pass changes nothing, because one pass can leave a new pair behind. For
    // example, "DevicesDevicesDevice" becomes "DevicesDevice" after one pass and "Device" after
    // the next.
    for (;;) {
      const std::string before = s;
      replace_all_in(s, "DevicesDevice", "Device");
      replace_all_in(s, "DeviceDevice", "Device");
      if (s == before) break;
    }
  } else if (pattern == "(BeamPathNode)+") {
    replace_all_until_stable(s, "BeamPathNodeBeamPathNode", "BeamPathNode");
  } else if (pattern == "LightSourcess?LightSource(Settings)?(LightSource)?") {
    for (std::string_view from :
         {"LightSourcessLightSourceSettingsLightSource", "LightSourcessLightSourceSettings",
          "LightSourcessLightSourceLightSource", "LightSourcessLightSource",
          "LightSourcesLightSourceSettingsLightSource", "LightSourcesLightSourceSettings",
          "LightSourcesLightSourceLightSource", "LightSourcesLightSource"})
      replace_all_in(s, from, "LightSource");
  } else if (pattern == "TimeSeries(TimeSeries|Setups)") {
    replace_all_in(s, "TimeSeriesTimeSeries", "TimeSeries");
    replace_all_in(s, "TimeSeriesSetups", "TimeSeries");
  } else if (pattern == "Focus(Hardware|Software)(Autofocus)+") {
    s = focus_autofocus(std::move(s));
  } else {
    return false;
  }
  return true;
}

// Selects how czi_shorten_tag_name applies a rule's `sought` and `replaced_by`.
enum class Kind : std::uint8_t {
  Every,     // every occurrence
  Pattern,   // regex_replace: "^" prefix, plain first occurrence, or a grouped pattern
  Optional,  // regex_replace_first: "text?" removed
  KeepLast,  // only the last "Interval" stays
};

struct Rule {
  Kind kind;
  std::string_view sought;
  std::string_view replaced_by;
};

// Rules run in this order, and each one sees the output of those before it. "ExptBlocksAcqBlock"
// can only match after "Experiment"→"Expt" and "Acquisition"→"Acq" have run. Pairs such as
// "TrackTrack" appear twice because rules in between can form new occurrences.
constexpr std::array<Rule, 104> kRules{{
    {Kind::Pattern, "^DevicesDevice", "Device"},
    {Kind::Every, "LightPathNode", ""},
    {Kind::Every, "Successors", ""},
    {Kind::Every, "ExperimentExperiment", "Experiment"},
    {Kind::Pattern, "ObjectivesObjective", "Objective"},
    {Kind::Every, "ChannelsChannel", "Channel"},
    {Kind::Every, "TubeLensesTubeLens", "TubeLens"},
    {Kind::Pattern, "^ExperimentHardwareSettingsPoolHardwareSetting", "HardwareSetting"},
    {Kind::Every, "SharpnessMeasureSetSharpnessMeasure", "Sharpness"},
    {Kind::Every, "FocusSetupAutofocusSetup", "Autofocus"},
    {Kind::Every, "TracksTrack", "Track"},
    {Kind::Every, "ChannelRefsChannelRef", "ChannelRef"},
    {Kind::Every, "ChangerChanger", "Changer"},
    {Kind::Every, "ElementsChangerElement", "Changer"},
    {Kind::Every, "ChangerElements", "Changer"},
    {Kind::Every, "ContrastChangerContrast", "Contrast"},
    {Kind::Every, "KeyFunctionsKeyFunction", "KeyFunction"},
    {Kind::Pattern, "ManagerContrastManager(Contrast)?", "ManagerContrast"},
    {Kind::Every, "ObjectiveChangerObjective", "ObjectiveChanger"},
    {Kind::Every, "ManagerLightManager", "ManagerLight"},
    {Kind::Every, "WavelengthAreasWavelengthArea", "WavelengthArea"},
    {Kind::Every, "ReflectorChangerReflector", "ReflectorChanger"},
    {Kind::Pattern, "^StageStageAxesStageAxis", "StageAxis"},
    {Kind::Every, "ShutterChangerShutter", "ShutterChanger"},
    {Kind::Every, "OnOffChangerOnOff", "OnOffChanger"},
    {Kind::Every, "UnsharpMaskStateUnsharpMask", "UnsharpMask"},
    {Kind::Every, "Acquisition", "Acq"},
    {Kind::Every, "Continuous", "Cont"},
    {Kind::Every, "Resolution", "Res"},
    {Kind::Every, "Experiment", "Expt"},
    {Kind::Every, "Threshold", "Thresh"},
    {Kind::Every, "Reference", "Ref"},
    {Kind::Every, "Magnification", "Mag"},
    {Kind::Every, "Original", "Orig"},
    {Kind::Every, "FocusSetupFocusStrategySetup", "Focus"},
    {Kind::Every, "ParametersParameter", "Parameter"},
    {Kind::Every, "IntervalInfo", "Interval"},
    {Kind::Every, "ExptBlocksAcqBlock", "AcqBlock"},
    {Kind::Every, "MicroscopesMicroscope", "Microscope"},
    {Kind::Every, "TimeSeriesInterval", "TimeSeries"},
    {Kind::KeepLast, "Interval", ""},
    {Kind::Every, "SingleTileRegionsSingleTileRegion", "SingleTileRegion"},
    {Kind::Every, "AcquisitionMode", ""},
    {Kind::Every, "DetectorsDetector", "Detector"},
    {Kind::Every, "Setting", ""},
    {Kind::Every, "TrackTrack", "Track"},
    {Kind::Every, "AnalogOutMaximumsAnalogOutMaximum", "AnalogOutMaximum"},
    {Kind::Every, "AnalogOutMinimumsAnalogOutMinimum", "AnalogOutMinimum"},
    {Kind::Every, "DigitalOutLabelsDigitalOutLabelLabel", "DigitalOutLabelLabel"},
    {Kind::Every, "FocusDefiniteFocus", "FocusDefinite"},
    {Kind::Every, "ChangerChanger", "Changer"},
    {Kind::Every, "Calibration", "Cal"},
    {Kind::Every, "LightSwitchChangerRLTLSwitch", "LightSwitchChangerRLTL"},
    {Kind::Every, "Parameters", ""},
    {Kind::Every, "Fluorescence", "Fluor"},
    {Kind::Every, "CameraGeometryCameraGeometry", "CameraGeometry"},
    {Kind::Every, "CameraCamera", "Camera"},
    {Kind::Every, "DetectorsCamera", "Camera"},
    {Kind::Every, "FilterChangerLeftChangerEmissionFilter", "LeftChangerEmissionFilter"},
    {Kind::Every, "SwitchingStatesSwitchingState", "SwitchingState"},
    {Kind::Every, "Information", "Info"},
    {Kind::Every, "SubDimensions", ""},
    {Kind::Every, "SubDimension", ""},
    {Kind::Optional, "Setups?", ""},
    {Kind::Optional, "Parameters?", ""},
    {Kind::Every, "Calculate", "Calc"},
    {Kind::Every, "Visibility", "Vis"},
    {Kind::Every, "Orientation", "Orient"},
    {Kind::Every, "ListItems", "Items"},
    {Kind::Every, "Increment", "Incr"},
    {Kind::Every, "Parameter", "Param"},
    {Kind::Pattern, "(ParfocalParcentralValues?)+ParfocalParcentralValues?", "Parcentral"},
    {Kind::Every, "ParcentralParcentral", "Parcentral"},
    {Kind::Every, "CorrFocusCorrection", "FocusCorr"},
    {Kind::Pattern, "(ApoTomeDepthInfo)+Element", "ApoTomeDepth"},
    {Kind::Pattern, "(ApoTomeClickStopInfo)+Element", "ApoTomeClickStop"},
    {Kind::Every, "DepthDepth", "Depth"},
    {Kind::Pattern, "(Devices?)+Device", "Device"},
    {Kind::Pattern, "(BeamPathNode)+", "BeamPathNode"},
    {Kind::Every, "BeamPathsBeamPath", "BeamPath"},
    {Kind::Every, "BeamPathBeamPath", "BeamPath"},
    {Kind::Every, "Configuration", "Config"},
    {Kind::Every, "StageAxesStageAxis", "StageAxis"},
    {Kind::Every, "RangesRange", "Range"},
    {Kind::Every, "DataGridDatasGridData", "DataGrid"},
    {Kind::Every, "DataMicroscopeDatasMicroscopeData", "DataMicroscope"},
    {Kind::Every, "DataWegaDatasWegaData", "DataWega"},
    {Kind::Every, "ClickStopPositionsClickStopPosition", "ClickStopPosition"},
    {Kind::Pattern, "LightSourcess?LightSource(Settings)?(LightSource)?", "LightSource"},
    {Kind::Every, "FilterSetsFilterSet", "FilterSet"},
    {Kind::Every, "EmissionFiltersEmissionFilter", "EmissionFilter"},
    {Kind::Every, "ExcitationFiltersExcitationFilter", "ExcitationFilter"},
    {Kind::Every, "FiltersFilter", "Filter"},
    {Kind::Every, "DichroicsDichroic", "Dichronic"},
    {Kind::Every, "WavelengthsWavelength", "Wavelength"},
    {Kind::Every, "MultiTrackSetup", "MultiTrack"},
    {Kind::Every, "TrackTrack", "Track"},
    {Kind::Every, "DataGrabberSetup", "DataGrabber"},
    {Kind::Every, "CameraFrameSetup", "CameraFrame"},
    {Kind::Pattern, "TimeSeries(TimeSeries|Setups)", "TimeSeries"},
    {Kind::Every, "FocusFocus", "Focus"},
    {Kind::Every, "FocusAutofocus", "Autofocus"},
    {Kind::Pattern, "Focus(Hardware|Software)(Autofocus)+", "Autofocus"},
    {Kind::Every, "AutofocusAutofocus", "Autofocus"},
}};

// Removes the first occurrence of `word` while another begins after its end, in one pass: the
// kept text `out` holds no occurrence, so after a removal the next first one either straddles
// the end of `out` or lies in the untouched rest s[at..].
void keep_last(std::string& s, std::string_view word) {
  // With no occurrence there is nothing to do; `last` marks the one that must remain.
  const std::size_t last = s.rfind(word);
  if (last == std::string::npos) return;
  std::string out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tail = std::min(out.size(), word.size() - 1);
    // The seam joins up to seven kept characters with up to seven upcoming ones, so an occurrence
    // formed only by joining text around a removal is still found. Its end position in `s` is
    // `end`.
    const std::string seam = out.substr(out.size() - tail) + s.substr(at, word.size() - 1);
    const std::size_t across = find_in(seam, word);
    if (across != std::string::npos) {
      const std::size_t end = at + across + word.size() - tail;
      if (last < end) break;
      out.resize(out.size() - tail + across);
      at = end;
      continue;
    }
    const std::size_t hit = find_in(s, word, at);
    // Trace for "IntervalAIntervalBInterval": the first two occurrences are skipped, and the one
    // at index 18 is the last, so the result is "ABInterval".
    if (hit == std::string::npos || last < hit + word.size()) break;
    out.append(s, at, hit - at);
    at = hit + word.size();
  }
  out.append(s, at);
  s = std::move(out);
}

// Two lowercase digits per byte with no separators, so a 16-byte GUID gives 32 characters.
std::string hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// The names of the open non-wrapper elements, joined. The text is kept only while it fits
// kMaxPath: deeper names are counted but not stored, and a path that does not fit gives no tag.
class Path {
 public:
  void push(std::string_view name) {
    // A name is stored only while every shallower name is stored and the total fits. After one
    // name is skipped, deeper names are only counted until the stack pops back.
    if (stored_ == lengths_.size() && text_.size() + name.size() <= kMaxPath) {
      text_.append(name);
      ++stored_;
    }
    lengths_.push_back(name.size());
  }
  void pop() {
    if (lengths_.empty()) return;
    // Text is removed only when the top name was stored; popping an empty path does nothing.
    if (stored_ == lengths_.size()) {
      text_.resize(text_.size() - lengths_.back());
      --stored_;
    }
    lengths_.pop_back();
  }
  bool empty() const { return lengths_.empty(); }
  // The path with `tail` appended, or nothing when it would be too long.
  std::optional<std::string> name(std::string_view tail = {}) const {
    // Gives nothing while any open name is unstored, or when adding `tail` would pass kMaxPath.
    if (stored_ != lengths_.size() || text_.size() + tail.size() > kMaxPath) return std::nullopt;
    return text_ + std::string(tail);
  }

 private:
  // The concatenation of the first `stored_` open names.
  std::string text_;
  // One length per open non-wrapper element, whether or not its name is stored.
  std::vector<std::size_t> lengths_;
  std::size_t stored_ = 0;
};

// Elements with these local names are left out of paths at any depth, not only at the top.
bool is_wrapper(std::string_view name) {
  return name == "ImageDocument" || name == "Metadata" || name == "Information";
}

// One frame per open element, wrappers included. `has_child` is set when another element starts
// inside, so only childless elements report text.
struct Frame {
  bool wrapper;
  bool has_child;
};

}  // namespace

// There are three forms. "^lead" replaces a literal prefix, so "DevicesDeviceX" with
// "^DevicesDevice" gives "DeviceX". A pattern with no '(' replaces its first literal occurrence.
// Any other pattern goes to run_procedure by exact string, and the `replacement` argument is then
// unused.
std::string regex_replace(std::string_view text, std::string_view pattern, std::string_view replacement) {
  if (pattern.starts_with('^')) {
    const std::string_view lead = pattern.substr(1);
    if (!text.starts_with(lead)) return std::string(text);
    return std::string(replacement) + std::string(text.substr(lead.size()));
  }
  std::string s(text);
  if (pattern.find('(') == std::string_view::npos) {
    const std::size_t at = find_in(s, pattern);
    if (at != std::string::npos) s.replace(at, pattern.size(), replacement);
    return s;
  }
  run_procedure(pattern, s);
  return s;
}

// The pattern must end in '?'. After the '?' is stripped, the whole word is tried first and then
// the word minus its last letter; only the first occurrence of the first form found is erased.
// "Setups?" on "ASetupB" gives "AB".
std::string regex_replace_first(std::string_view text, std::string_view pattern) {
  std::string s(text);
  if (!pattern.ends_with('?')) return s;
  while (pattern.ends_with('?')) pattern.remove_suffix(1);
  for (std::string_view sought : {pattern, pattern.substr(0, pattern.empty() ? 0 : pattern.size() - 1)}) {
    if (sought.empty()) break;
    const std::size_t at = find_in(s, sought);
    if (at != std::string::npos) {
      s.erase(at, sought.size());
      break;
    }
  }
  return s;
}

std::string czi_shorten_tag_name(std::string_view name) {
  // A leading "HardwareSetting" (15 characters) is dropped before any rule runs. The result can be
  // empty.
  std::string s(name.starts_with("HardwareSetting") ? name.substr(15) : name);
  for (const Rule& r : kRules) {
    switch (r.kind) {
      case Kind::Every: replace_all_in(s, r.sought, r.replaced_by); break;
      case Kind::Pattern: s = regex_replace(s, r.sought, r.replaced_by); break;
      case Kind::Optional: s = regex_replace_first(s, r.sought); break;
      case Kind::KeepLast: keep_last(s, r.sought); break;
    }
  }
  return s;
}

// Text and CDATA build up until the next start or end tag clears them, so a leaf's own content is
// what gets reported. An End or Error event stops the walk, and the tags added so far are kept.
void czi_parse_xml(std::string_view xml, std::vector<Tag>& tags) {
  misc::ChargedTags out(tags);
  // The shortening works on a copy of each name: charged, so a flood of leaves whose names
  // shorten to nothing still ends.
  const auto add = [&](const std::string& path, std::string_view text) {
    // The path is charged before it is shortened, so names that shorten to nothing still use up
    // the budget.
    if (!read_budget::charge_text(path.size())) return false;
    std::string name = czi_shorten_tag_name(path);
    if (!name.empty()) out.add(misc::mktag("ZISRAW", name, name, Value::string(std::string(text))));
    return !out.full();
  };
  xml_adapter::XmlPullReader reader(xml);
  Path path;
  std::vector<Frame> frames;
  std::string text;
  for (;;) {
    const xml_adapter::XmlEvent& ev = reader.next();
    using K = xml_adapter::XmlEventKind;
    if (ev.kind == K::End || ev.kind == K::Error) return;
    if (ev.kind == K::Text || ev.kind == K::CData) {
      text += ev.text;
      continue;
    }
    if (ev.kind == K::StartElement) {
      // The parent is marked so that it reports no text of its own.
      if (!frames.empty()) frames.back().has_child = true;
      text.clear();
      const bool wrapper = is_wrapper(ev.name.local);
      frames.push_back({wrapper, false});
      // Wrappers add nothing to the path, and their attributes give no tags.
      if (wrapper) continue;
      path.push(ev.name.local);
      for (const xml_adapter::XmlAttr& a : ev.attrs) {
        // Namespace and schema-instance attributes are skipped. Every other attribute gives a tag
        // named path plus attribute name, even when its trimmed value is empty.
        if (a.prefix == "xsi" || a.prefix == "xmlns" || a.local.starts_with("xmlns")) continue;
        const std::optional<std::string> name = path.name(a.local);
        if (name && !add(*name, encoding::trim_whitespace(a.value))) return;
      }
      continue;
    }
    // An end tag with no open frame is ignored.
    if (ev.kind != K::EndElement || frames.empty()) continue;
    const Frame f = frames.back();
    frames.pop_back();
    if (!f.wrapper) {
      const std::string_view value = encoding::trim_whitespace(text);
      // A leaf gives a tag only when its trimmed text is non-empty.
      if (!f.has_child && !value.empty()) {
        const std::optional<std::string> name = path.name();
        if (name && !add(*name, value)) return;
      }
      path.pop();
    }
    text.clear();
  }
}

Result<std::vector<Tag>> read_czi(std::span<const std::uint8_t> data) {
  // Files under 100 bytes, or with the wrong file id, are an error. The size check also covers the
  // fixed header reads below.
  if (data.size() < 100 || !has_bytes_at(data, 0, kFileId)) return Error::invalid_data("not a ZISRAW/CZI file");
  std::vector<Tag> tags;
  misc::ChargedTags out(tags);
  // The version is two little-endian 32-bit words at 32 and 36, printed as "major.minor". The
  // GUIDs at 48 and 64 are printed as raw hex.
  const std::uint32_t major = *get_u32le(data, 32);
  const std::uint32_t minor = *get_u32le(data, 36);
  out.add(misc::mktag("ZISRAW", "ZISRAWVersion", "ZISRAW Version",
                      Value::string(std::to_string(major) + "." + std::to_string(minor))));
  out.add(misc::mktag("ZISRAW", "PrimaryFileGUID", "Primary File GUID", Value::string(hex(data.subspan(48, 16)))));
  out.add(misc::mktag("ZISRAW", "FileGUID", "File GUID", Value::string(hex(data.subspan(64, 16)))));

  // A zero offset, a segment without room for its lead or a wrong segment id ends the read with
  // only the header tags.
  const std::uint64_t at = *get_u64(data, 92, Endian::Little);
  if (at == 0 || !in_range(data.size(), at, kXmlOffset) || !has_bytes_at(data, at, kMetadataId)) return tags;
  const std::uint32_t xml_size = *get_u32le(data, at + 32);
  // The XML's declared size must fit inside the file; otherwise only the header tags are kept.
  const std::optional<ByteSpan> xml = sub_span(data, at + kXmlOffset, xml_size);
  if (!xml) return tags;
  // The XML is given as a size message and not as its text.
  out.add(misc::mktag("ZISRAW", "XML", "XML",
                      Value::string("(Binary data " + std::to_string(xml_size) + " bytes, use -b option to extract)")));
  // The XML parser keeps its own copy of the text.
  if (out.full() || !encoding::is_valid_utf8(*xml) || !read_budget::charge(xml->size())) return tags;
  czi_parse_xml(as_chars(*xml), tags);
  return tags;
}

}  // namespace metaweft::formats::czi
