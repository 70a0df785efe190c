// Canon custom functions: the 350D-family array (0x000F) and the grouped records (0x0099).

#include "metadata/makernotes_canon_custom.hpp"

#include <algorithm>
#include <cstdio>

#include "metadata/makernotes_canon_fields.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;
using namespace canon_fields;
using tags::makernotes::mk_canon_str;
using tags::makernotes::read_u16;
using tags::makernotes::read_u32;

// One 350D custom function: its tag name and the texts of its values.
struct Function {
  std::string_view name;
  Codes values;
};
// Value texts of the 350D functions; a value without a text prints as its decimal through named().
constexpr Code kSetButton[] = {{0, "Normal"},
                               {1, "Set: Quality"},
                               {2, "Set: Parameter"},
                               {3, "Set: Playback"},
                               {4, "Cross keys: AF point select"}};
constexpr Code kOffOn[] = {{0, "Off"}, {1, "On"}};
constexpr Code kFlashSync[] = {{0, "Auto"}, {1, "1/200 Fixed"}};
constexpr Code kShutterAeLock[] = {{0, "AF/AE lock"},
                                   {1, "AE lock/AF"},
                                   {2, "AF/AF lock, No AE lock"},
                                   {3, "AE/AF, No AE lock"}};
constexpr Code kAfAssist[] = {{0, "Emits"}, {1, "Does not emit"}, {2, "Only ext. flash emits"}};
constexpr Code kExposureSteps[] = {{0, "1/3 Stop"}, {1, "1/2 Stop"}};
constexpr Code kMirrorLockup[] = {{0, "Disable"}, {1, "Enable"}};
constexpr Code kEttl[] = {{0, "Evaluative"}, {1, "Average"}};
constexpr Code kCurtain[] = {{0, "1st-curtain sync"}, {1, "2nd-curtain sync"}};

// Indexed by function number.
constexpr Function k350DFunctions[] = {
    {"SetButtonCrossKeysFunc", kSetButton},   {"LongExposureNoiseReduction", kOffOn},
    {"FlashSyncSpeedAv", kFlashSync},         {"Shutter-AELock", kShutterAeLock},
    {"AFAssistBeam", kAfAssist},              {"ExposureLevelIncrements", kExposureSteps},
    {"MirrorLockup", kMirrorLockup},          {"ETTLII", kEttl},
    {"ShutterCurtainSync", kCurtain},
};

// Maps a grouped-record function id to its tag name; searched linearly by function2_name.
struct Identifier {
  std::uint16_t id;
  std::string_view name;
};
// 0x103 is absent here because function2_name names it from the model.
constexpr Identifier kFunctions2[] = {
    {0x101, "ExposureLevelIncrements"}, {0x102, "ISOSpeedIncrements"},
    {0x104, "AEBAutoCancel"}, {0x105, "AEBSequence"}, {0x106, "AEBShotCount"},
    {0x107, "SpotMeterLinkToAFPoint"}, {0x108, "SafetyShift"}, {0x109, "UsableShootingModes"},
    {0x10A, "UsableMeteringModes"}, {0x10B, "ExposureModeInManual"},
    {0x10C, "ShutterSpeedRange"}, {0x10D, "ApertureRange"},
    {0x10E, "ApplyShootingMeteringMode"}, {0x10F, "FlashSyncSpeedAv"},
    {0x110, "AEMicroadjustment"}, {0x111, "FEMicroadjustment"},
    {0x112, "SameExposureForNewAperture"}, {0x113, "ExposureCompAutoCancel"},
    {0x114, "AELockMeterModeAfterFocus"}, {0x201, "LongExposureNoiseReduction"},
    {0x202, "HighISONoiseReduction"}, {0x203, "HighlightTonePriority"},
    {0x204, "AutoLightingOptimizer"}, {0x304, "ETTLII"}, {0x305, "ShutterCurtainSync"},
    {0x306, "FlashFiring"}, {0x407, "ViewInfoDuringExposure"},
    {0x408, "LCDIlluminationDuringBulb"}, {0x409, "InfoButtonWhenShooting"},
    {0x40A, "ViewfinderWarnings"}, {0x40B, "LVShootingAreaDisplay"},
    {0x40C, "LVShootingAreaDisplay"}, {0x501, "USMLensElectronicMF"},
    {0x502, "AIServoTrackingSensitivity"}, {0x503, "AIServoImagePriority"},
    {0x504, "AIServoTrackingMethod"}, {0x505, "LensDriveNoAF"}, {0x506, "LensAFStopButton"},
    {0x507, "AFMicroadjustment"}, {0x508, "AFPointAreaExpansion"},
    {0x509, "SelectableAFPoint"}, {0x50A, "SwitchToRegisteredAFPoint"},
    {0x50B, "AFPointAutoSelection"}, {0x50C, "AFPointDisplayDuringFocus"},
    {0x50D, "AFPointBrightness"}, {0x50E, "AFAssistBeam"}, {0x50F, "AFPointSelectionMethod"},
    {0x510, "VFDisplayIllumination"}, {0x511, "AFDuringLiveView"},
    {0x512, "SelectAFAreaSelectMode"}, {0x513, "ManualAFPointSelectPattern"},
    {0x514, "DisplayAllAFPoints"}, {0x515, "FocusDisplayAIServoAndMF"},
    {0x516, "OrientationLinkedAFPoint"}, {0x517, "MultiControllerWhileMetering"},
    {0x518, "AccelerationTracking"}, {0x519, "AIServoFirstImagePriority"},
    {0x51A, "AIServoSecondImagePriority"}, {0x51B, "AFAreaSelectMethod"},
    {0x51C, "AutoAFPointColorTracking"}, {0x51D, "VFDisplayIllumination"},
    {0x51E, "InitialAFPointAIServoAF"}, {0x60F, "MirrorLockup"},
    {0x610, "ContinuousShootingSpeed"}, {0x611, "ContinuousShotLimit"},
    {0x612, "RestrictDriveModes"}, {0x701, "ShutterButtonAFOnButton"},
    {0x702, "AFOnAELockButtonSwitch"}, {0x703, "QuickControlDialInMeter"},
    {0x704, "SetButtonWhenShooting"}, {0x705, "ManualTv"}, {0x706, "DialDirectionTvAv"},
    {0x707, "AvSettingWithoutLens"}, {0x708, "WBMediaImageSizeSetting"},
    {0x709, "LockMicrophoneButton"}, {0x70A, "ButtonFunctionControlOff"},
    {0x70B, "AssignFuncButton"}, {0x70C, "CustomControls"}, {0x70D, "StartMovieShooting"},
    {0x70E, "FlashButtonFunction"}, {0x70F, "MultiFunctionLock"},
    {0x710, "TrashButtonFunction"}, {0x711, "ShutterReleaseWithoutLens"},
    {0x712, "ControlRingRotation"}, {0x713, "FocusRingRotation"},
    {0x714, "RFLensMFFocusRingSensitivity"}, {0x715, "CustomizeDials"},
    {0x80B, "FocusingScreen"}, {0x80C, "TimerLength"}, {0x80D, "ShortReleaseTimeLag"},
    {0x80E, "AddAspectRatioInfo"}, {0x80F, "AddOriginalDecisionData"},
    {0x810, "LiveViewExposureSimulation"}, {0x811, "LCDDisplayAtPowerOn"},
    {0x812, "MemoAudioQuality"}, {0x813, "DefaultEraseOption"},
    {0x814, "RetractLensOnPowerOff"}, {0x815, "AddIPTCInformation"},
    {0x816, "AudioCompression"},
};

// 0x103 becomes ISOSpeedRange when the model contains "1D" and ISOExpansion otherwise; ids found
// nowhere are named in hex, e.g. 0x90A gives CustomFunc-0x090A, and ids above 0xFFFF print more
// than four digits.
std::string function2_name(std::uint32_t id, std::string_view model) {
  if (id == 0x103)
    return model.find("1D") != std::string_view::npos ? "ISOSpeedRange" : "ISOExpansion";
  for (const Identifier& f : kFunctions2)
    if (f.id == id) return std::string(f.name);
  char buf[32];
  std::snprintf(buf, sizeof buf, "CustomFunc-0x%04X", id);
  return buf;
}

// Caps on the group and entry counts read from the data, so a huge count cannot drive the loops
// past these numbers; the byte bounds can still end them earlier.
constexpr std::uint32_t kMaxGroups = 20;
constexpr std::uint32_t kMaxEntries = 50;

}  // namespace

std::vector<Tag> decode_canon_custom_functions(Span bytes, bool big_endian,
                                               std::string_view model) {
  std::vector<Tag> out;
  // Word 0 is the record length in bytes and must equal the size or the size minus 2; with at
  // least four bytes the subtraction cannot wrap, and a 20-byte record passes with 20 or 18.
  if (bytes.size() < 4) return out;
  const std::uint16_t length = read_u16(bytes, 0, big_endian);
  if (length != bytes.size() && length != bytes.size() - 2) return out;
  // Only the 350D family is decoded, matched by any of its three model names; other models give no
  // tags.
  if (model.find("350D") == std::string_view::npos &&
      model.find("REBEL XT") == std::string_view::npos &&
      model.find("Kiss Digital N") == std::string_view::npos)
    return out;
  // Each later word packs the function number in its high byte and the value in its low byte:
  // 0x0301 is function 3, Shutter-AELock, value 1, AE lock/AF; function numbers from 9 up have no
  // entry and are skipped.
  for (std::size_t at = 2; at + 2 <= bytes.size(); at += 2) {
    const std::uint16_t w = read_u16(bytes, at, big_endian);
    const std::uint8_t f = w >> 8;
    const std::uint8_t v = w & 0xFF;
    if (f >= std::size(k350DFunctions)) continue;
    out.push_back(mk_canon_str(k350DFunctions[f].name, named(k350DFunctions[f].values, v)));
  }
  return out;
}

std::vector<Tag> decode_canon_custom_functions2(Span bytes, bool big_endian,
                                                std::string_view model) {
  std::vector<Tag> out;
  const std::uint64_t size = bytes.size();
  // Header: a 16-bit size at 0 that must be at least 8 and a 32-bit group count at 4; groups start
  // at byte 8.
  if (size < 8 || read_u16(bytes, 0, big_endian) < 8) return out;
  const std::uint32_t groups = std::min(read_u32(bytes, 4, big_endian), kMaxGroups);
  std::uint64_t p = 8;
  for (std::uint32_t g = 0; g < groups; ++g) {
    // A group head is 12 bytes: the length at p + 4 counts from p + 4 itself, so the group ends at
    // p + 4 + length, and the entry count sits at p + 8.
    if (p + 12 > size) break;
    const std::uint32_t length = read_u32(bytes, p + 4, big_endian);
    const std::uint32_t entries = std::min(read_u32(bytes, p + 8, big_endian), kMaxEntries);
    const std::uint64_t end = p + 4 + std::uint64_t(length);
    if (length < 8 || end > size) break;
    std::uint64_t q = p + 12;
    for (std::uint32_t e = 0; e < entries; ++e) {
      // An entry is a 32-bit id, a 32-bit value count n and n 32-bit values; only the first value
      // is kept, 0 when n is 0.
      if (q + 8 > end) break;
      const std::uint32_t id = read_u32(bytes, q, big_endian);
      const std::uint32_t n = read_u32(bytes, q + 4, big_endian);
      const std::uint64_t next = q + 8 + 4 * std::uint64_t(n);
      // Values overrunning the group end stop the group after stepping over the 8-byte entry head.
      if (next > end) {
        q += 8;
        break;
      }
      const std::uint32_t value = n == 0 ? 0 : read_u32(bytes, q + 8, big_endian);
      q = next;
      // Entries with id 0 are consumed but give no tag.
      if (id != 0) out.push_back(mk_canon_str(function2_name(id, model), std::to_string(value)));
    }
    // The next group is read where the entries stopped, not at end: a group at 8 with length 20
    // and one entry with n = 1 ends at 32, its value is read at 28, and the next group starts at
    // 32.
    p = q;
  }
  return out;
}

}  // namespace metaweft::metadata::makernotes
