// Olympus sub-directories (Equipment, CameraSettings, RawDevelopment, ImageProcessing,
// FocusInfo), the TextInfo record and the tags made after an Olympus note's walk.

#include <cstdio>
#include <optional>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "metadata/makernotes.hpp"
#include "metadata/makernotes_olympus.hpp"
#include "tags/makernotes.hpp"

namespace metaweft::metadata::makernotes {
namespace {

using Span = std::span<const std::uint8_t>;
using tags::makernotes::read_u16;
using tags::makernotes::read_u32;

// One row of a sub-directory name table: the 16-bit entry id as read from the directory, and the
// tag name it becomes. Entries whose id has no row are dropped by read_olympus_subdir.
struct SubRow {
  std::uint16_t id;
  const char* name;
};
// Maps a code string built by equipment_print to a display name. The key is matched as whole text
// with exact string_view equality, so spacing and hex case must match the snprintf formats
// exactly.
struct KeyName {
  const char* key;
  const char* name;
};

// clang-format off
constexpr SubRow kEquipment[] = {
    {0x0000, "EquipmentVersion"}, {0x0100, "CameraType2"}, {0x0101, "SerialNumber"},
    {0x0102, "InternalSerialNumber"}, {0x0103, "FocalPlaneDiagonal"},
    {0x0104, "BodyFirmwareVersion"}, {0x0201, "LensType"}, {0x0202, "LensSerialNumber"},
    {0x0203, "LensModel"}, {0x0204, "LensFirmwareVersion"}, {0x0205, "MaxApertureAtMinFocal"},
    {0x0206, "MaxApertureAtMaxFocal"}, {0x0207, "MinFocalLength"}, {0x0208, "MaxFocalLength"},
    {0x020A, "MaxAperture"}, {0x020B, "LensProperties"}, {0x0301, "Extender"},
    {0x0302, "ExtenderSerialNumber"}, {0x0303, "ExtenderModel"},
    {0x0304, "ExtenderFirmwareVersion"}, {0x0403, "ConversionLens"}, {0x1000, "FlashType"},
    {0x1001, "FlashModel"}, {0x1002, "FlashFirmwareVersion"}, {0x1003, "FlashSerialNumber"},
};
// Chosen for parent 0x2020. PreviewImageStart and PreviewImageLength here are the names
// olympus_post_walk later looks up to cut the PreviewImage out of the block.
constexpr SubRow kCameraSettings[] = {
    {0x0000, "CameraSettingsVersion"}, {0x0100, "PreviewImageValid"},
    {0x0101, "PreviewImageStart"}, {0x0102, "PreviewImageLength"}, {0x0200, "ExposureMode"},
    {0x0201, "AELock"}, {0x0202, "MeteringMode"}, {0x0203, "ExposureShift"}, {0x0204, "NDFilter"},
    {0x0300, "MacroMode"}, {0x0301, "FocusMode"}, {0x0302, "FocusProcess"}, {0x0303, "AFSearch"},
    {0x0304, "AFAreas"}, {0x0305, "AFPointSelected"}, {0x0306, "AFFineTune"},
    {0x0307, "AFFineTuneAdj"}, {0x0308, "FocusBracketStepSize"},
    {0x0309, "AISubjectTrackingMode"}, {0x030A, "AFTargetInfo"}, {0x030B, "SubjectDetectInfo"},
    {0x0400, "FlashMode"}, {0x0401, "FlashExposureComp"}, {0x0403, "FlashRemoteControl"},
    {0x0404, "FlashControlMode"}, {0x0405, "FlashIntensity"}, {0x0406, "ManualFlashStrength"},
    {0x0500, "WhiteBalance2"}, {0x0501, "WhiteBalanceTemperature"},
    {0x0502, "WhiteBalanceBracket"}, {0x0503, "CustomSaturation"}, {0x0504, "ModifiedSaturation"},
    {0x0505, "ContrastSetting"}, {0x0506, "SharpnessSetting"}, {0x0507, "ColorSpace"},
    {0x0509, "SceneMode"}, {0x050A, "NoiseReduction"}, {0x050B, "DistortionCorrection"},
    {0x050C, "ShadingCompensation"}, {0x050D, "CompressionFactor"}, {0x050F, "Gradation"},
    {0x0520, "PictureMode"}, {0x0521, "PictureModeSaturation"}, {0x0522, "PictureModeHue"},
    {0x0523, "PictureModeContrast"}, {0x0524, "PictureModeSharpness"},
    {0x0525, "PictureModeBWFilter"}, {0x0526, "PictureModeTone"}, {0x0527, "NoiseFilter"},
    {0x0529, "ArtFilter"}, {0x052C, "MagicFilter"}, {0x052D, "PictureModeEffect"},
    {0x052E, "ToneLevel"}, {0x052F, "ArtFilterEffect"}, {0x0532, "ColorCreatorEffect"},
    {0x0537, "MonochromeProfileSettings"}, {0x0538, "FilmGrainEffect"},
    {0x0539, "ColorProfileSettings"}, {0x053A, "MonochromeVignetting"},
    {0x053B, "MonochromeColor"}, {0x0600, "DriveMode"}, {0x0601, "PanoramaMode"},
    {0x0603, "ImageQuality2"}, {0x0604, "ImageStabilization"}, {0x0804, "StackedImage"},
    {0x0821, "ISOAutoSettings"}, {0x0900, "ManometerPressure"}, {0x0901, "ManometerReading"},
    {0x0902, "ExtendedWBDetect"}, {0x0903, "RollAngle"}, {0x0904, "PitchAngle"},
    {0x0908, "DateTimeUTC"},
};
// Shared by two parents: table_for returns it for both 0x2030 and 0x2031, so entries from either
// get the same RawDev names.
constexpr SubRow kRawDevelopment[] = {
    {0x0000, "RawDevVersion"}, {0x0100, "RawDevExposureBiasValue"},
    {0x0101, "RawDevWhiteBalanceValue"}, {0x0102, "RawDevWBFineAdjustment"},
    {0x0103, "RawDevGrayPoint"}, {0x0104, "RawDevSaturationEmphasis"},
    {0x0105, "RawDevMemoryColorEmphasis"}, {0x0106, "RawDevContrastValue"},
    {0x0107, "RawDevSharpnessValue"}, {0x0108, "RawDevColorSpace"}, {0x0109, "RawDevEngine"},
    {0x010A, "RawDevNoiseReduction"}, {0x010B, "RawDevEditStatus"}, {0x010C, "RawDevSettings"},
};
// Chosen for parent 0x2040; rows are searched linearly, so their order only matters if an id were
// listed twice.
constexpr SubRow kImageProcessing[] = {
    {0x0000, "ImageProcessingVersion"}, {0x0100, "WB_RBLevels"}, {0x0102, "WB_RBLevels3000K"},
    {0x0103, "WB_RBLevels3300K"}, {0x0104, "WB_RBLevels3600K"}, {0x0105, "WB_RBLevels3900K"},
    {0x0106, "WB_RBLevels4000K"}, {0x0107, "WB_RBLevels4300K"}, {0x0108, "WB_RBLevels4500K"},
    {0x0109, "WB_RBLevels4800K"}, {0x010A, "WB_RBLevels5300K"}, {0x010B, "WB_RBLevels6000K"},
    {0x010C, "WB_RBLevels6600K"}, {0x010D, "WB_RBLevels7500K"}, {0x010E, "WB_RBLevelsCWB1"},
    {0x010F, "WB_RBLevelsCWB2"}, {0x0110, "WB_RBLevelsCWB3"}, {0x0111, "WB_RBLevelsCWB4"},
    {0x0113, "WB_GLevel3000K"}, {0x0114, "WB_GLevel3300K"}, {0x0115, "WB_GLevel3600K"},
    {0x0116, "WB_GLevel3900K"}, {0x0117, "WB_GLevel4000K"}, {0x0118, "WB_GLevel4300K"},
    {0x0119, "WB_GLevel4500K"}, {0x011A, "WB_GLevel4800K"}, {0x011B, "WB_GLevel5300K"},
    {0x011C, "WB_GLevel6000K"}, {0x011D, "WB_GLevel6600K"}, {0x011E, "WB_GLevel7500K"},
    {0x011F, "WB_GLevel"}, {0x0200, "ColorMatrix"}, {0x0300, "Enhancer"},
    {0x0301, "EnhancerValues"}, {0x0310, "CoringFilter"}, {0x0311, "CoringValues"},
    {0x0600, "BlackLevel2"}, {0x0610, "GainBase"}, {0x0611, "ValidBits"}, {0x0612, "CropLeft"},
    {0x0613, "CropTop"}, {0x0614, "CropWidth"}, {0x0615, "CropHeight"}, {0x0635, "UnknownBlock1"},
    {0x0636, "UnknownBlock2"}, {0x0805, "SensorCalibration"}, {0x1010, "NoiseReduction2"},
    {0x1011, "DistortionCorrection2"}, {0x1012, "ShadingCompensation2"},
    {0x101C, "MultipleExposureMode"}, {0x1103, "UnknownBlock3"}, {0x1104, "UnknownBlock4"},
    {0x1112, "AspectRatio"}, {0x1113, "AspectFrame"}, {0x1200, "FacesDetected"},
    {0x1201, "FaceDetectArea"}, {0x1202, "MaxFaces"}, {0x1203, "FaceDetectFrameSize"},
    {0x1207, "FaceDetectFrameCrop"}, {0x1306, "CameraTemperature"},
    {0x1900, "KeystoneCompensation"}, {0x1901, "KeystoneDirection"}, {0x1906, "KeystoneValue"},
    {0x2110, "GNDFilterType"},
};
// Chosen for parent 0x2050.
constexpr SubRow kFocusInfo[] = {
    {0x0000, "FocusInfoVersion"}, {0x0210, "SceneDetect"}, {0x0300, "ZoomStepCount"},
    {0x0301, "FocusStepCount"}, {0x0303, "FocusStepInfinity"}, {0x0304, "FocusStepNear"},
    {0x0305, "FocusDistance"}, {0x0308, "AFPoint"}, {0x031B, "AFPointDetails"},
    {0x0328, "AFInfo"}, {0x1201, "ExternalFlash"}, {0x1204, "ExternalFlashBounce"},
    {0x1205, "ExternalFlashZoom"}, {0x1208, "InternalFlash"}, {0x1209, "ManualFlash"},
    {0x120A, "MacroLED"}, {0x1500, "SensorTemperature"}, {0x1600, "ImageStabilization"},
};
// Keys come from LensType bytes 0, 2 and 3. Byte 0 is lowercase hex without padding, and the other
// two are two-digit lowercase hex; byte 1 is never used. For example, bytes 00 xx 19 10 give "0 19
// 10", and a first byte of 0xF7 gives "f7 ...".
constexpr KeyName kLenses[] = {
    {"0 00 00", "None"},
    {"0 01 00", "Olympus Zuiko Digital ED 50mm F2.0 Macro"},
    {"0 01 01", "Olympus Zuiko Digital 40-150mm F3.5-4.5"},
    {"0 01 10", "Olympus M.Zuiko Digital ED 14-42mm F3.5-5.6"},
    {"0 02 00", "Olympus Zuiko Digital ED 150mm F2.0"},
    {"0 02 10", "Olympus M.Zuiko Digital 17mm F2.8 Pancake"},
    {"0 03 00", "Olympus Zuiko Digital ED 300mm F2.8"},
    {"0 03 10", "Olympus M.Zuiko Digital ED 14-150mm F4.0-5.6 [II]"},
    {"0 04 10", "Olympus M.Zuiko Digital ED 9-18mm F4.0-5.6"},
    {"0 05 00", "Olympus Zuiko Digital 14-54mm F2.8-3.5"},
    {"0 05 01", "Olympus Zuiko Digital Pro ED 90-250mm F2.8"},
    {"0 05 10", "Olympus M.Zuiko Digital ED 14-42mm F3.5-5.6 L"},
    {"0 06 00", "Olympus Zuiko Digital ED 50-200mm F2.8-3.5"},
    {"0 06 01", "Olympus Zuiko Digital ED 8mm F3.5 Fisheye"},
    {"0 06 10", "Olympus M.Zuiko Digital ED 40-150mm F4.0-5.6"},
    {"0 07 00", "Olympus Zuiko Digital 11-22mm F2.8-3.5"},
    {"0 07 01", "Olympus Zuiko Digital 18-180mm F3.5-6.3"},
    {"0 07 10", "Olympus M.Zuiko Digital ED 12mm F2.0"},
    {"0 08 01", "Olympus Zuiko Digital 70-300mm F4.0-5.6"},
    {"0 08 10", "Olympus M.Zuiko Digital ED 75-300mm F4.8-6.7"},
    {"0 09 10", "Olympus M.Zuiko Digital 14-42mm F3.5-5.6 II"},
    {"0 10 01", "Kenko Tokina Reflex 300mm F6.3 MF Macro"},
    {"0 10 10", "Olympus M.Zuiko Digital ED 12-50mm F3.5-6.3 EZ"},
    {"0 11 10", "Olympus M.Zuiko Digital 45mm F1.8"},
    {"0 12 10", "Olympus M.Zuiko Digital ED 60mm F2.8 Macro"},
    {"0 13 10", "Olympus M.Zuiko Digital 14-42mm F3.5-5.6 II R"},
    {"0 14 10", "Olympus M.Zuiko Digital ED 40-150mm F4.0-5.6 R"},
    {"0 15 00", "Olympus Zuiko Digital ED 7-14mm F4.0"},
    {"0 15 10", "Olympus M.Zuiko Digital ED 75mm F1.8"},
    {"0 16 10", "Olympus M.Zuiko Digital 17mm F1.8"},
    {"0 17 00", "Olympus Zuiko Digital Pro ED 35-100mm F2.0"},
    {"0 18 00", "Olympus Zuiko Digital 14-45mm F3.5-5.6"},
    {"0 18 10", "Olympus M.Zuiko Digital ED 75-300mm F4.8-6.7 II"},
    {"0 19 10", "Olympus M.Zuiko Digital ED 12-40mm F2.8 Pro"},
    {"0 20 00", "Olympus Zuiko Digital 35mm F3.5 Macro"},
    {"0 20 10", "Olympus M.Zuiko Digital ED 40-150mm F2.8 Pro"},
    {"0 21 10", "Olympus M.Zuiko Digital ED 14-42mm F3.5-5.6 EZ"},
    {"0 22 00", "Olympus Zuiko Digital 17.5-45mm F3.5-5.6"},
    {"0 22 10", "Olympus M.Zuiko Digital 25mm F1.8"},
    {"0 23 00", "Olympus Zuiko Digital ED 14-42mm F3.5-5.6"},
    {"0 23 10", "Olympus M.Zuiko Digital ED 7-14mm F2.8 Pro"},
    {"0 24 00", "Olympus Zuiko Digital ED 40-150mm F4.0-5.6"},
    {"0 24 10", "Olympus M.Zuiko Digital ED 300mm F4.0 IS Pro"},
    {"0 25 10", "Olympus M.Zuiko Digital ED 8mm F1.8 Fisheye Pro"},
    {"0 26 10", "Olympus M.Zuiko Digital ED 12-100mm F4.0 IS Pro"},
    {"0 27 10", "Olympus M.Zuiko Digital ED 30mm F3.5 Macro"},
    {"0 28 10", "Olympus M.Zuiko Digital ED 25mm F1.2 Pro"},
    {"0 29 10", "Olympus M.Zuiko Digital ED 17mm F1.2 Pro"},
    {"0 30 00", "Olympus Zuiko Digital ED 50-200mm F2.8-3.5 SWD"},
    {"0 30 10", "Olympus M.Zuiko Digital ED 45mm F1.2 Pro"},
    {"0 31 00", "Olympus Zuiko Digital ED 12-60mm F2.8-4.0 SWD"},
    {"0 32 00", "Olympus Zuiko Digital ED 14-35mm F2.0 SWD"},
    {"0 32 10", "Olympus M.Zuiko Digital ED 12-200mm F3.5-6.3"},
    {"0 33 00", "Olympus Zuiko Digital 25mm F2.8"},
    {"0 33 10", "Olympus M.Zuiko Digital 150-400mm F4.5 TC1.25x IS Pro"},
    {"0 34 00", "Olympus Zuiko Digital ED 9-18mm F4.0-5.6"},
    {"0 34 10", "Olympus M.Zuiko Digital ED 12-45mm F4.0 Pro"},
    {"0 35 00", "Olympus Zuiko Digital 14-54mm F2.8-3.5 II"},
    {"0 35 10", "Olympus M.Zuiko 100-400mm F5.0-6.3"},
    {"0 36 10", "Olympus M.Zuiko Digital ED 8-25mm F4 Pro"},
    {"0 37 10", "Olympus M.Zuiko Digital ED 40-150mm F4.0 Pro"},
    {"0 38 10", "Olympus M.Zuiko Digital ED 20mm F1.4 Pro"},
    {"0 39 10", "Olympus M.Zuiko Digital ED 90mm F3.5 Macro IS Pro"},
    {"0 40 10", "Olympus M.Zuiko Digital ED 150-600mm F5.0-6.3"},
    {"0 41 10", "OM System M.Zuiko Digital ED 50-200mm F2.8 IS Pro"},
    {"1 01 00", "Sigma 18-50mm F3.5-5.6 DC"},
    {"1 01 10", "Sigma 30mm F2.8 EX DN"},
    {"1 02 00", "Sigma 55-200mm F4.0-5.6 DC"},
    {"1 02 10", "Sigma 19mm F2.8 EX DN"},
    {"1 03 00", "Sigma 18-125mm F3.5-5.6 DC"},
    {"1 03 10", "Sigma 30mm F2.8 DN | A"},
    {"1 04 00", "Sigma 18-125mm F3.5-5.6 DC"},
    {"1 04 10", "Sigma 19mm F2.8 DN | A"},
    {"1 05 00", "Sigma 30mm F1.4 EX DC HSM"},
    {"1 05 10", "Sigma 60mm F2.8 DN | A"},
    {"1 06 00", "Sigma APO 50-500mm F4.0-6.3 EX DG HSM"},
    {"1 06 10", "Sigma 30mm F1.4 DC DN | C"},
    {"1 07 00", "Sigma Macro 105mm F2.8 EX DG"},
    {"1 07 10", "Sigma 16mm F1.4 DC DN | C (017)"},
    {"1 08 00", "Sigma APO Macro 150mm F2.8 EX DG HSM"},
    {"1 09 00", "Sigma 18-50mm F2.8 EX DC Macro"},
    {"1 10 00", "Sigma 24mm F1.8 EX DG Aspherical Macro"},
    {"1 11 00", "Sigma APO 135-400mm F4.5-5.6 DG"},
    {"1 12 00", "Sigma APO 300-800mm F5.6 EX DG HSM"},
    {"1 13 00", "Sigma 30mm F1.4 EX DC HSM"},
    {"1 14 00", "Sigma APO 50-500mm F4.0-6.3 EX DG HSM"},
    {"1 15 00", "Sigma 10-20mm F4.0-5.6 EX DC HSM"},
    {"1 16 00", "Sigma APO 70-200mm F2.8 II EX DG Macro HSM"},
    {"1 17 00", "Sigma 50mm F1.4 EX DG HSM"},
    {"2 01 00", "Leica D Vario Elmarit 14-50mm F2.8-3.5 Asph."},
    {"2 01 10", "Lumix G Vario 14-45mm F3.5-5.6 Asph. Mega OIS"},
    {"2 02 00", "Leica D Summilux 25mm F1.4 Asph."},
    {"2 02 10", "Lumix G Vario 45-200mm F4.0-5.6 Mega OIS"},
    {"2 03 00", "Leica D Vario Elmar 14-50mm F3.8-5.6 Asph. Mega OIS"},
    {"2 03 01", "Leica D Vario Elmar 14-50mm F3.8-5.6 Asph."},
    {"2 03 10", "Lumix G Vario HD 14-140mm F4.0-5.8 Asph. Mega OIS"},
    {"2 04 00", "Leica D Vario Elmar 14-150mm F3.5-5.6"},
    {"2 04 10", "Lumix G Vario 7-14mm F4.0 Asph."},
    {"2 05 10", "Lumix G 20mm F1.7 Asph."},
    {"2 06 10", "Leica DG Macro-Elmarit 45mm F2.8 Asph. Mega OIS"},
    {"2 07 10", "Lumix G Vario 14-42mm F3.5-5.6 Asph. Mega OIS"},
    {"2 08 10", "Lumix G Fisheye 8mm F3.5"},
    {"2 09 10", "Lumix G Vario 100-300mm F4.0-5.6 Mega OIS"},
    {"2 10 10", "Lumix G 14mm F2.5 Asph."},
    {"2 11 10", "Lumix G 12.5mm F12 3D"},
    {"2 12 10", "Leica DG Summilux 25mm F1.4 Asph."},
    {"2 13 10", "Lumix G X Vario PZ 45-175mm F4.0-5.6 Asph. Power OIS"},
    {"2 14 10", "Lumix G X Vario PZ 14-42mm F3.5-5.6 Asph. Power OIS"},
    {"2 15 10", "Lumix G X Vario 12-35mm F2.8 Asph. Power OIS"},
    {"2 16 10", "Lumix G Vario 45-150mm F4.0-5.6 Asph. Mega OIS"},
    {"2 17 10", "Lumix G X Vario 35-100mm F2.8 Power OIS"},
    {"2 18 10", "Lumix G Vario 14-42mm F3.5-5.6 II Asph. Mega OIS"},
    {"2 19 10", "Lumix G Vario 14-140mm F3.5-5.6 Asph. Power OIS"},
    {"2 20 10", "Lumix G Vario 12-32mm F3.5-5.6 Asph. Mega OIS"},
    {"2 21 10", "Leica DG Nocticron 42.5mm F1.2 Asph. Power OIS"},
    {"2 22 10", "Leica DG Summilux 15mm F1.7 Asph."},
    {"2 23 10", "Lumix G Vario 35-100mm F4.0-5.6 Asph. Mega OIS"},
    {"2 24 10", "Lumix G Macro 30mm F2.8 Asph. Mega OIS"},
    {"2 25 10", "Lumix G 42.5mm F1.7 Asph. Power OIS"},
    {"2 26 10", "Lumix G 25mm F1.7 Asph."},
    {"2 27 10", "Leica DG Vario-Elmar 100-400mm F4.0-6.3 Asph. Power OIS"},
    {"2 28 10", "Lumix G Vario 12-60mm F3.5-5.6 Asph. Power OIS"},
    {"2 29 10", "Leica DG Summilux 12mm F1.4 Asph."},
    {"2 30 10", "Leica DG Vario-Elmarit 12-60mm F2.8-4 Asph. Power OIS"},
    {"2 31 10", "Lumix G Vario 45-200mm F4.0-5.6 II"},
    {"2 32 10", "Lumix G Vario 100-300mm F4.0-5.6 II"},
    {"2 33 10", "Lumix G X Vario 12-35mm F2.8 II Asph. Power OIS"},
    {"2 34 10", "Lumix G Vario 35-100mm F2.8 II"},
    {"2 35 10", "Leica DG Vario-Elmarit 8-18mm F2.8-4 Asph."},
    {"2 36 10", "Leica DG Elmarit 200mm F2.8 Power OIS"},
    {"2 37 10", "Leica DG Vario-Elmarit 50-200mm F2.8-4 Asph. Power OIS"},
    {"2 38 10", "Leica DG Vario-Summilux 10-25mm F1.7 Asph."},
    {"2 39 10", "Leica DG Summilux 25mm F1.4 II Asph."},
    {"2 40 10", "Leica DG Vario-Summilux 25-50mm F1.7 Asph."},
    {"2 41 10", "Leica DG Summilux 9mm F1.7 Asph."},
    {"3 01 00", "Leica D Vario Elmarit 14-50mm F2.8-3.5 Asph."},
    {"3 02 00", "Leica D Summilux 25mm F1.4 Asph."},
    {"5 01 10", "Tamron 14-150mm F3.5-5.8 Di III"},
    {"18 01 10", "Venus Optics Laowa 50mm F2.8 2x Macro"},
    {"f7 03 10", "LAOWA C&D-Dreamer MFT 7.5mm F2.0"},
    {"f7 10 10", "LAOWA C&D-Dreamer MFT 6.0mm F2.0"},
};
// Keys come from Extender bytes 0 and 2 in the same format, e.g. bytes 00 xx 10 give "0 10". Any
// code missing here is printed as the key text itself.
constexpr KeyName kExtenders[] = {
    {"0 00", "None"},
    {"0 04", "Olympus Zuiko Digital EC-14 1.4x Teleconverter"},
    {"0 08", "Olympus EX-25 Extension Tube"},
    {"0 10", "Olympus Zuiko Digital EC-20 2.0x Teleconverter"},
};
// clang-format on

constexpr std::uint64_t kMaxSubEntries = 100;

// Picks the name table from the parent maker-note tag. Any other parent yields an empty span, so
// row_name finds nothing and read_olympus_subdir returns no tags for it.
std::span<const SubRow> table_for(std::uint16_t parent) {
  switch (parent) {
    case 0x2010: return kEquipment;
    case 0x2020: return kCameraSettings;
    case 0x2030: case 0x2031: return kRawDevelopment;
    case 0x2040: return kImageProcessing;
    case 0x2050: return kFocusInfo;
    default: return {};
  }
}

// Linear search that returns the first row with this id, or nullptr when the id is absent.
const char* row_name(std::span<const SubRow> table, std::uint16_t id) {
  for (const SubRow& r : table)
    if (r.id == id) return r.name;
  return nullptr;
}

// Linear search by exact text; the first matching row wins, and nullopt means the caller prints
// the raw key.
std::optional<std::string_view> key_name(std::span<const KeyName> table, std::string_view key) {
  for (const KeyName& r : table)
    if (key == r.key) return r.name;
  return std::nullopt;
}

// Only the types 3 to 13 have a unit size here; any other type counts one byte per value.
std::uint64_t sub_unit_size(std::uint16_t type) {
  // Indexed by type minus 3: type 3 is 2 bytes, 4 is 4, 5 is 8, 6 and 7 are 1, 8 is 2, 9 is 4, 10
  // is 8, 11 is 4, 12 is 8 and 13 is 4. So type 5 with count 3 sizes to 24 bytes.
  static constexpr std::uint8_t kSizes[] = {2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
  return type >= 3 && type <= 13 ? kSizes[type - 3] : 1;
}

// Out-of-range indexes read as 0, so a short value still yields a complete key instead of reading
// past the span.
std::uint8_t byte_or_zero(Span b, std::size_t i) { return i < b.size() ? b[i] : 0; }

// LensType and Extender of the Equipment directory print as names of their code bytes.
std::string equipment_print(std::uint16_t id, std::uint16_t type, std::uint32_t count, Span b,
                            const Value& value) {
  // Sixteen bytes hold the longest possible key, "ff ff ff" plus its terminator, and snprintf
  // truncates rather than overflowing.
  char key[16];
  // LensType must be byte-typed with at least 4 values. Bytes 00 xx 19 10 give key "0 19 10",
  // which prints "Olympus M.Zuiko Digital ED 12-40mm F2.8 Pro". An unmatched key is printed as the
  // key string.
  if (id == 0x0201 && type == 1 && count > 3) {
    std::snprintf(key, sizeof key, "%x %02x %02x", byte_or_zero(b, 0), byte_or_zero(b, 2),
                  byte_or_zero(b, 3));
    return std::string(key_name(kLenses, key).value_or(key));
  }
  // Extender needs at least 3 bytes. Bytes 00 xx 04 give "0 04", which prints as the EC-14
  // teleconverter. A print of "None" here is what olympus_post_walk turns into ExtenderStatus 0.
  if (id == 0x0301 && type == 1 && count > 2) {
    std::snprintf(key, sizeof key, "%x %02x", byte_or_zero(b, 0), byte_or_zero(b, 2));
    return std::string(key_name(kExtenders, key).value_or(key));
  }
  // Any other id, or a LensType or Extender with another type or too few values, falls back to the
  // value's generic display text.
  return value.to_display_string();
}

// Every tag goes in group MakerNotes/Olympus with the given family2. An empty description is
// replaced by the tag name, so callers pass one only when it should differ.
Tag olympus_tag(std::string name, std::string family2, Value raw, std::string print,
                std::string description = {}) {
  if (description.empty()) description = name;
  return formats::misc::make_tag(TagGroup{"MakerNotes", "Olympus", std::move(family2)},
                                 std::move(name), std::move(description), std::move(raw),
                                 std::move(print));
}

// Returns the first tag with exactly this name, or nullptr. olympus_post_walk uses it both to test
// whether a tag exists and to fetch one.
const Tag* first_named(const std::vector<Tag>& tags, std::string_view name) {
  for (const Tag& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}

// Widens a U8, U16 or U32 raw value to 64 bits. A null tag or any other value kind gives nullopt,
// which stops the preview from being built.
std::optional<std::uint64_t> unsigned_of(const Tag* t) {
  if (!t) return std::nullopt;
  if (auto* x = t->raw_value.get_if<Value::U8>()) return *x;
  if (auto* x = t->raw_value.get_if<Value::U16>()) return *x;
  if (auto* x = t->raw_value.get_if<Value::U32>()) return *x;
  return std::nullopt;
}

}  // namespace

// Reads one directory at `offset` in `data`: a 16-bit entry count, then 12-byte entries of id,
// type, count and a 4-byte inline value or offset. Large values are located by offsets counted
// from the start of `data`, not from the directory. Only ids named in the parent's table become
// tags.
std::vector<Tag> read_olympus_subdir(Span data, std::uint64_t offset, bool be,
                                     std::uint16_t parent_tag) {
  std::vector<Tag> out;
  // Without room for the 2-byte count there is nothing to read, and the result is empty.
  if (!in_range(data.size(), offset, 2)) return out;
  // Caps the entry count, so a stored count of 0xFFFF still reads at most 100 entries.
  const std::uint64_t count = std::min<std::uint64_t>(read_u16(data, offset, be), kMaxSubEntries);
  const auto table = table_for(parent_tag);
  for (std::uint64_t i = 0; i < count; ++i) {
    // Entries follow the 2-byte count at a 12-byte stride, e.g. entry 3 starts at offset + 38.
    const std::uint64_t at = offset + 2 + 12 * i;
    // Break, not continue: each later entry lies further on, so none of them can fit either.
    if (!in_range(data.size(), at, 12)) break;
    const std::uint16_t id = read_u16(data, at, be);
    const char* name = row_name(table, id);
    // Unknown ids are skipped before their type or count are read.
    if (!name) continue;
    const std::uint16_t type = read_u16(data, at + 2, be);
    const std::uint32_t n = read_u32(data, at + 4, be);
    // Computed in 64 bits: a 32-bit count times the largest unit size of 8 cannot overflow.
    const std::uint64_t size = sub_unit_size(type) * n;
    Span bytes;
    // Values of up to 4 bytes sit inline in the entry's last field at at + 8. That field is in
    // range because the whole 12-byte entry was checked. Type 3 with count 2 (4 bytes) is inline,
    // while type 4 with count 2 (8 bytes) goes through the offset.
    if (size < 5) {
      bytes = data.subspan(static_cast<std::size_t>(at + 8), static_cast<std::size_t>(size));
    } else {
      // The last field is an offset into `data`. If sub_span cannot place `size` bytes there, only
      // this entry is dropped and the loop goes on.
      auto located = sub_span(data, read_u32(data, at + 8, be), size);
      if (!located) continue;
      bytes = *located;
    }
    // When charge_mn_value refuses the value, the entry is skipped before any decoding, so a
    // refused entry leaves no tag at all.
    if (!charge_mn_value(type, n, size)) continue;
    Value value = decode_mn_value(bytes, type, n, be);
    // Only Equipment entries (parent 0x2010) get the lens and extender code-to-name printing.
    std::string print = parent_tag == 0x2010 ? equipment_print(id, type, n, bytes, value)
                                             : value.to_display_string();
    // All sub-directory tags go to family2 "Camera", with the description equal to the name.
    out.push_back(olympus_tag(name, "Camera", std::move(value), std::move(print)));
  }
  return out;
}

// Turns a TextInfo record into string tags, one per key=value piece of the decoded text. The split
// is at the first '=', so "a=b=c" gives key "a" with value "b=c". A key that appears twice yields
// two tags.
std::vector<Tag> decode_olympus_text_info(Span bytes) {
  std::vector<Tag> out;
  const std::string text = encoding::decode_utf8_or_latin1(bytes);
  for (std::string_view piece : encoding::split_whitespace(text)) {
    // Pieces beginning with '[' are dropped even if they contain '='.
    if (piece.starts_with('[')) continue;
    const auto eq = piece.find('=');
    // Both sides must be non-empty: "=x", "x=" and a bare "x" are all skipped.
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == piece.size()) continue;
    const std::string_view key = piece.substr(0, eq);
    const std::string value(piece.substr(eq + 1));
    // The key "Type" is renamed CameraType, and every other key is used as the tag name unchanged.
    // The raw value and the print are the same string.
    out.push_back(olympus_tag(key == "Type" ? "CameraType" : std::string(key), "Camera",
                              Value::string(value), value));
  }
  return out;
}

// Runs once the walk is done. It adds a PreviewImage cut from `data` at PreviewImageStart and
// PreviewImageLength, and an ExtenderStatus derived from Extender's printed name. Each is added
// only when no tag of that name exists yet, so a second call adds nothing.
void olympus_post_walk(Span data, bool /*big_endian*/, std::vector<Tag>& tags) {
  if (!first_named(tags, "PreviewImage")) {
    // The start is an offset from the beginning of `data`. Both values must be unsigned integer
    // tags, or no preview is made.
    const auto start = unsigned_of(first_named(tags, "PreviewImageStart"));
    const auto length = unsigned_of(first_named(tags, "PreviewImageLength"));
    // A zero start or length, or a span that in_range rejects, means no PreviewImage tag at all.
    // This differs from a budget refusal, which still keeps the tag.
    if (start && length && *start != 0 && *length != 0 &&
        in_range(data.size(), *start, *length)) {
      // Past the copy budget the tag stays, without its bytes.
      Bytes image;
      // The bytes are copied only after the read budget accepts the full declared length.
      if (read_budget::charge(*length))
        image.assign(data.begin() + static_cast<std::ptrdiff_t>(*start),
                     data.begin() + static_cast<std::ptrdiff_t>(*start + *length));
      // The print reports the declared length, e.g. 4096 gives "(Binary data 4096 bytes, use -b
      // option to extract)", even when the budget left the bytes out.
      tags.push_back(olympus_tag("PreviewImage", "Image", Value::binary(std::move(image)),
                                 "(Binary data " + std::to_string(*length) +
                                     " bytes, use -b option to extract)",
                                 "Preview Image"));
    }
  }
  // Only made when an Extender tag exists. A print of exactly "None" gives 0, "Not attached"; any
  // other print, including an unmatched code key such as "0 0c", gives 1, "Attached".
  if (!first_named(tags, "ExtenderStatus")) {
    if (const Tag* ext = first_named(tags, "Extender")) {
      const bool none = ext->print_value == "None";
      tags.push_back(olympus_tag("ExtenderStatus", "Camera", Value::u32(none ? 0 : 1),
                                 none ? "Not attached" : "Attached", "Extender Status"));
    }
  }
}

}  // namespace metaweft::metadata::makernotes
