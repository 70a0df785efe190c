/*
 * Holds tag-definition tables for TIFF/EXIF directories (GPS, Interop, Exif IFD, IFD0 and a wider
 * fallback list) plus GeoTIFF keys, and turns the raw values of selected tags into display text.
 * Each ExifTagDef row gives a name, a description, a category and a numeric id, and rows are found
 * only by linear scan, so a lookup returns the first row with a matching id. A reader picks a
 * directory's table with table_for_directory, finds a row with find_tag, and asks print_conv for
 * readable text. An empty result from print_conv means no conversion applies and the caller keeps
 * its own default text. The arrays live in an unnamed namespace and are reached from outside only
 * through the exported spans and lookup functions.
 */
#include "tags/exif.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/encoding.hpp"

namespace metaweft::tags::exif {
namespace {

// clang-format off
constexpr ExifTagDef GPS_ROWS[] = {
    {"GPSVersionID", "GPS Version ID", "Location", 0x0000},
    {"GPSLatitudeRef", "GPS Latitude Ref", "Location", 0x0001},
    {"GPSLatitude", "GPS Latitude", "Location", 0x0002},
    {"GPSLongitudeRef", "GPS Longitude Ref", "Location", 0x0003},
    {"GPSLongitude", "GPS Longitude", "Location", 0x0004},
    {"GPSAltitudeRef", "GPS Altitude Ref", "Location", 0x0005},
    {"GPSAltitude", "GPS Altitude", "Location", 0x0006},
    {"GPSTimeStamp", "GPS Time Stamp", "Time", 0x0007},
    {"GPSSatellites", "GPS Satellites", "Location", 0x0008},
    {"GPSStatus", "GPS Status", "Location", 0x0009},
    {"GPSMeasureMode", "GPS Measure Mode", "Location", 0x000A},
    {"GPSDOP", "GPS Dilution Of Precision", "Location", 0x000B},
    {"GPSSpeedRef", "GPS Speed Ref", "Location", 0x000C},
    {"GPSSpeed", "GPS Speed", "Location", 0x000D},
    {"GPSTrackRef", "GPS Track Ref", "Location", 0x000E},
    {"GPSTrack", "GPS Track", "Location", 0x000F},
    {"GPSImgDirectionRef", "GPS Img Direction Ref", "Location", 0x0010},
    {"GPSImgDirection", "GPS Img Direction", "Location", 0x0011},
    {"GPSMapDatum", "GPS Map Datum", "Location", 0x0012},
    {"GPSDestLatitudeRef", "GPS Dest Latitude Ref", "Location", 0x0013},
    {"GPSDestLatitude", "GPS Dest Latitude", "Location", 0x0014},
    {"GPSDestLongitudeRef", "GPS Dest Longitude Ref", "Location", 0x0015},
    {"GPSDestLongitude", "GPS Dest Longitude", "Location", 0x0016},
    {"GPSDestBearingRef", "GPS Dest Bearing Ref", "Location", 0x0017},
    {"GPSDestBearing", "GPS Dest Bearing", "Location", 0x0018},
    {"GPSDestDistanceRef", "GPS Dest Distance Ref", "Location", 0x0019},
    {"GPSDestDistance", "GPS Dest Distance", "Location", 0x001A},
    {"GPSProcessingMethod", "GPS Processing Method", "Location", 0x001B},
    {"GPSAreaInformation", "GPS Area Information", "Location", 0x001C},
    {"GPSDateStamp", "GPS Date Stamp", "Time", 0x001D},
    {"GPSDifferential", "GPS Differential", "Location", 0x001E},
    {"GPSHPositioningError", "GPS Horizontal Positioning Error", "Location", 0x001F},
};
// Interop ids 0x0001 and 0x0002 are the same numbers as GPSLatitudeRef and GPSLatitude in the GPS
// table. The directory name therefore picks the table, and the two lists are never merged.
constexpr ExifTagDef INTEROP_ROWS[] = {
    {"InteropIndex", "Interoperability Index", "Image", 0x0001},
    {"InteropVersion", "Interoperability Version", "Image", 0x0002},
};
// Rows for the Exif sub-directory, grouped by category rather than sorted by id. find_tag scans
// every row, so reordering changes nothing unless two rows share an id. The 0xA005 row is the
// pointer that leads to the Interop directory.
constexpr ExifTagDef EXIF_IFD_ROWS[] = {
    {"ExposureTime", "Exposure Time", "Camera", 0x829A},
    {"FNumber", "F Number", "Camera", 0x829D},
    {"ExposureProgram", "Exposure Program", "Camera", 0x8822},
    {"ISO", "ISO Speed", "Camera", 0x8827},
    {"SensitivityType", "Sensitivity Type", "Camera", 0x8830},
    {"ShutterSpeedValue", "Shutter Speed Value", "Camera", 0x9201},
    {"ApertureValue", "Aperture Value", "Camera", 0x9202},
    {"BrightnessValue", "Brightness Value", "Camera", 0x9203},
    {"ExposureCompensation", "Exposure Compensation", "Camera", 0x9204},
    {"MaxApertureValue", "Max Aperture Value", "Camera", 0x9205},
    {"MeteringMode", "Metering Mode", "Camera", 0x9207},
    {"LightSource", "Light Source", "Camera", 0x9208},
    {"Flash", "Flash", "Camera", 0x9209},
    {"FocalLength", "Focal Length", "Camera", 0x920A},
    {"Noise", "Noise", "Camera", 0x920D},
    {"MakerNote", "Maker Note", "Camera", 0x927C},
    {"FocalPlaneXResolution", "Focal Plane X Resolution", "Camera", 0xA20E},
    {"FocalPlaneYResolution", "Focal Plane Y Resolution", "Camera", 0xA20F},
    {"FocalPlaneResolutionUnit", "Focal Plane Resolution Unit", "Camera", 0xA210},
    {"SensingMethod", "Sensing Method", "Camera", 0xA217},
    {"FileSource", "File Source", "Camera", 0xA300},
    {"SceneType", "Scene Type", "Camera", 0xA301},
    {"CustomRendered", "Custom Rendered", "Camera", 0xA401},
    {"ExposureMode", "Exposure Mode", "Camera", 0xA402},
    {"WhiteBalance", "White Balance", "Camera", 0xA403},
    {"DigitalZoomRatio", "Digital Zoom Ratio", "Camera", 0xA404},
    {"FocalLengthIn35mmFormat", "Focal Length In 35mm Format", "Camera", 0xA405},
    {"SceneCaptureType", "Scene Capture Type", "Camera", 0xA406},
    {"Contrast", "Contrast", "Camera", 0xA408},
    {"Saturation", "Saturation", "Camera", 0xA409},
    {"Sharpness", "Sharpness", "Camera", 0xA40A},
    {"OwnerName", "Owner Name", "Camera", 0xA430},
    {"SerialNumber", "Serial Number", "Camera", 0xA431},
    {"LensInfo", "Lens Info", "Camera", 0xA432},
    {"LensMake", "Lens Make", "Camera", 0xA433},
    {"LensModel", "Lens Model", "Camera", 0xA434},
    {"LensSerialNumber", "Lens Serial Number", "Camera", 0xA435},
    {"SubjectDistance", "Subject Distance", "Camera", 0x9206},
    {"SubjectArea", "Subject Area", "Camera", 0x9214},
    {"ExposureIndex", "Exposure Index", "Camera", 0xA215},
    {"CFAPattern", "CFA Pattern", "Camera", 0xA302},
    {"GainControl", "Gain Control", "Camera", 0xA407},
    {"DeviceSettingDescription", "Device Setting Description", "Camera", 0xA40B},
    {"SubjectDistanceRange", "Subject Distance Range", "Camera", 0xA40C},
    {"ExifVersion", "Exif Version", "Image", 0x9000},
    {"ComponentsConfiguration", "Components Configuration", "Image", 0x9101},
    {"CompressedBitsPerPixel", "Compressed Bits Per Pixel", "Image", 0x9102},
    {"UserComment", "User Comment", "Image", 0x9286},
    {"FlashpixVersion", "Flashpix Version", "Image", 0xA000},
    {"ColorSpace", "Color Space", "Image", 0xA001},
    {"ExifImageWidth", "Exif Image Width", "Image", 0xA002},
    {"ExifImageHeight", "Exif Image Height", "Image", 0xA003},
    {"InteropOffset", "Interoperability IFD Pointer", "Image", 0xA005},
    {"ImageUniqueID", "Image Unique ID", "Image", 0xA420},
    {"CompositeImage", "Composite Image", "Image", 0xA460},
    {"SourceImageNumberOfCompositeImage", "Source Image Number", "Image", 0xA461},
    {"SourceExposureTimesOfCompositeImage", "Source Exposure Times", "Image", 0xA462},
    {"Gamma", "Gamma", "Image", 0xA500},
    {"PrintImageMatching", "Print Image Matching", "Image", 0xC4A5},
    {"DateTimeOriginal", "Date/Time Original", "Time", 0x9003},
    {"CreateDate", "Create Date", "Time", 0x9004},
    {"OffsetTime", "Offset Time", "Time", 0x9010},
    {"OffsetTimeOriginal", "Offset Time Original", "Time", 0x9011},
    {"OffsetTimeDigitized", "Offset Time Digitized", "Time", 0x9012},
    {"SubSecTime", "Sub Sec Time", "Time", 0x9290},
    {"SubSecTimeOriginal", "Sub Sec Time Original", "Time", 0x9291},
    {"SubSecTimeDigitized", "Sub Sec Time Digitized", "Time", 0x9292},
};
// IFD0 rows, also returned for any directory name table_for_directory does not recognise. The
// table holds the pointer rows 0x8769 and 0x8825 that lead to the Exif and GPS directories, plus
// DNG and GeoTIFF rows. Its ids 0x830E and 0x85D8 are the ones print_conv renders as lists of
// doubles.
constexpr ExifTagDef IFD0_ROWS[] = {
    {"SubfileType", "Subfile Type", "Image", 0x00FE},
    {"OldSubfileType", "Old Subfile Type", "Image", 0x00FF},
    {"ImageWidth", "Image Width", "Image", 0x0100},
    {"ImageHeight", "Image Height", "Image", 0x0101},
    {"BitsPerSample", "Bits Per Sample", "Image", 0x0102},
    {"Compression", "Compression", "Image", 0x0103},
    {"PhotometricInterpretation", "Photometric Interpretation", "Image", 0x0106},
    {"Thresholding", "Thresholding", "Image", 0x0107},
    {"FillOrder", "Fill Order", "Image", 0x010A},
    {"DocumentName", "Document Name", "Image", 0x010D},
    {"ImageDescription", "Image Description", "Image", 0x010E},
    {"StripOffsets", "Strip Offsets", "Image", 0x0111},
    {"Orientation", "Orientation", "Image", 0x0112},
    {"SamplesPerPixel", "Samples Per Pixel", "Image", 0x0115},
    {"RowsPerStrip", "Rows Per Strip", "Image", 0x0116},
    {"StripByteCounts", "Strip Byte Counts", "Image", 0x0117},
    {"MinSampleValue", "Min Sample Value", "Image", 0x0118},
    {"MaxSampleValue", "Max Sample Value", "Image", 0x0119},
    {"XResolution", "X Resolution", "Image", 0x011A},
    {"YResolution", "Y Resolution", "Image", 0x011B},
    {"PlanarConfiguration", "Planar Configuration", "Image", 0x011C},
    {"PageName", "Page Name", "Image", 0x011D},
    {"ResolutionUnit", "Resolution Unit", "Image", 0x0128},
    {"PageNumber", "Page Number", "Image", 0x0129},
    {"TransferFunction", "Transfer Function", "Image", 0x012D},
    {"Software", "Software", "Image", 0x0131},
    {"HostComputer", "Host Computer", "Image", 0x013C},
    {"Predictor", "Predictor", "Image", 0x013D},
    {"WhitePoint", "White Point", "Image", 0x013E},
    {"PrimaryChromaticities", "Primary Chromaticities", "Image", 0x013F},
    {"ColorMap", "Color Map", "Image", 0x0140},
    {"HalftoneHints", "Halftone Hints", "Image", 0x0141},
    {"TileWidth", "Tile Width", "Image", 0x0142},
    {"TileLength", "Tile Length", "Image", 0x0143},
    {"SampleFormat", "Sample Format", "Image", 0x0153},
    {"ThumbnailOffset", "Thumbnail Offset", "Image", 0x0201},
    {"ThumbnailLength", "Thumbnail Length", "Image", 0x0202},
    {"YCbCrCoefficients", "YCbCr Coefficients", "Image", 0x0211},
    {"YCbCrSubSampling", "YCbCr Sub Sampling", "Image", 0x0212},
    {"YCbCrPositioning", "YCbCr Positioning", "Image", 0x0213},
    {"ReferenceBlackWhite", "Reference Black White", "Image", 0x0214},
    {"ApplicationNotes", "Application Notes (XMP)", "Image", 0x02BC},
    {"Rating", "Rating", "Image", 0x4746},
    {"RatingPercent", "Rating Percent", "Image", 0x4749},
    {"CFARepeatPatternDim", "CFA Repeat Pattern Dim", "Image", 0x828D},
    {"CFAPattern2", "CFA Pattern 2", "Image", 0x828E},
    {"IPTC-NAA", "IPTC-NAA", "Image", 0x83BB},
    {"PhotoshopSettings", "Photoshop Settings", "Image", 0x8649},
    {"ExifOffset", "Exif IFD Pointer", "Image", 0x8769},
    {"ICC_Profile", "ICC Profile", "Image", 0x8773},
    {"IntergraphMatrix", "Intergraph Matrix", "Image", 0x8680},
    {"TIFF-EPStandardID", "TIFF-EP Standard ID", "Image", 0x9216},
    {"DNGVersion", "DNG Version", "Image", 0xC612},
    {"DNGBackwardVersion", "DNG Backward Version", "Image", 0xC613},
    {"ColorMatrix1", "Color Matrix 1", "Image", 0xC621},
    {"ColorMatrix2", "Color Matrix 2", "Image", 0xC622},
    {"Make", "Camera Make", "Camera", 0x010F},
    {"Model", "Camera Model", "Camera", 0x0110},
    {"UniqueCameraModel", "Unique Camera Model", "Camera", 0xC614},
    {"AsShotNeutral", "As Shot Neutral", "Camera", 0xC628},
    {"CameraCalibration1", "Camera Calibration 1", "Camera", 0xC623},
    {"CameraCalibration2", "Camera Calibration 2", "Camera", 0xC624},
    {"CameraSerialNumber", "Camera Serial Number", "Camera", 0xC62F},
    {"DNGLensInfo", "DNG Lens Info", "Camera", 0xC630},
    {"CalibrationIlluminant1", "Calibration Illuminant 1", "Camera", 0xC65A},
    {"CalibrationIlluminant2", "Calibration Illuminant 2", "Camera", 0xC65B},
    {"ModifyDate", "Modify Date", "Time", 0x0132},
    {"Artist", "Artist", "Author", 0x013B},
    {"Copyright", "Copyright", "Author", 0x8298},
    {"GPSInfo", "GPS Info IFD Pointer", "Location", 0x8825},
    {"PixelScale", "Pixel Scale", "Location", 0x830E},
    {"ModelTransform", "Model Transform", "Location", 0x85D8},
    {"GeoTiffDirectory", "GeoTiff Directory", "Location", 0x87AF},
    {"GeoTiffDoubleParams", "GeoTiff Double Params", "Location", 0x87B0},
    {"GeoTiffAsciiParams", "GeoTiff ASCII Params", "Location", 0x87B1},
};
// A wide list of ids in one table, with description and category spellings that can differ from
// the per-directory tables for the same id: Make is described "Make" here and "Camera Make" in
// IFD0. table_for_directory never returns it; it is reachable only through EXIF_FALLBACK_TAGS.
// Some names, such as JPEGTables, FlashEnergy and OwnerName, appear under two different ids; since
// find_tag matches on the id, each id still resolves to a single row.
constexpr ExifTagDef EXIF_FALLBACK_ROWS[] = {
    {"InteropIndex", "Interop Index", "Image", 0x0001},
    {"InteropVersion", "Interop Version", "Image", 0x0002},
    {"ProcessingSoftware", "Processing Software", "Image", 0x000B},
    {"SubfileType", "Subfile Type", "Image", 0x00FE},
    {"OldSubfileType", "Old Subfile Type", "Image", 0x00FF},
    {"ImageWidth", "Image Width", "Image", 0x0100},
    {"ImageHeight", "Image Height", "Image", 0x0101},
    {"BitsPerSample", "Bits Per Sample", "Image", 0x0102},
    {"Compression", "Compression", "Image", 0x0103},
    {"PhotometricInterpretation", "Photometric Interpretation", "Image", 0x0106},
    {"Thresholding", "Thresholding", "Image", 0x0107},
    {"CellWidth", "Cell Width", "Image", 0x0108},
    {"CellLength", "Cell Length", "Image", 0x0109},
    {"FillOrder", "Fill Order", "Image", 0x010A},
    {"DocumentName", "Document Name", "Image", 0x010D},
    {"ImageDescription", "Image Description", "Image", 0x010E},
    {"Make", "Make", "Camera", 0x010F},
    {"Model", "Model", "Camera", 0x0110},
    {"Orientation", "Orientation", "Image", 0x0112},
    {"SamplesPerPixel", "Samples Per Pixel", "Image", 0x0115},
    {"RowsPerStrip", "Rows Per Strip", "Image", 0x0116},
    {"MinSampleValue", "Min Sample Value", "Image", 0x0118},
    {"MaxSampleValue", "Max Sample Value", "Image", 0x0119},
    {"XResolution", "XResolution", "Image", 0x011A},
    {"YResolution", "YResolution", "Image", 0x011B},
    {"PlanarConfiguration", "Planar Configuration", "Image", 0x011C},
    {"PageName", "Page Name", "Image", 0x011D},
    {"XPosition", "XPosition", "Image", 0x011E},
    {"YPosition", "YPosition", "Image", 0x011F},
    {"FreeOffsets", "Free Offsets", "Image", 0x0120},
    {"FreeByteCounts", "Free Byte Counts", "Image", 0x0121},
    {"GrayResponseUnit", "Gray Response Unit", "Image", 0x0122},
    {"GrayResponseCurve", "Gray Response Curve", "Image", 0x0123},
    {"T4Options", "T4Options", "Image", 0x0124},
    {"T6Options", "T6Options", "Image", 0x0125},
    {"ResolutionUnit", "Resolution Unit", "Image", 0x0128},
    {"PageNumber", "Page Number", "Image", 0x0129},
    {"TransferFunction", "Transfer Function", "Image", 0x012D},
    {"Software", "Software", "Image", 0x0131},
    {"ModifyDate", "Modify Date", "Time", 0x0132},
    {"Artist", "Artist", "Author", 0x013B},
    {"HostComputer", "Host Computer", "Image", 0x013C},
    {"Predictor", "Predictor", "Image", 0x013D},
    {"WhitePoint", "White Point", "Image", 0x013E},
    {"PrimaryChromaticities", "Primary Chromaticities", "Image", 0x013F},
    {"ColorMap", "Color Map", "Image", 0x0140},
    {"HalftoneHints", "Halftone Hints", "Image", 0x0141},
    {"TileWidth", "Tile Width", "Image", 0x0142},
    {"TileLength", "Tile Length", "Image", 0x0143},
    {"TileOffsets", "Tile Offsets", "Image", 0x0144},
    {"TileByteCounts", "Tile Byte Counts", "Image", 0x0145},
    {"CleanFaxData", "Clean Fax Data", "Image", 0x0147},
    {"InkSet", "Ink Set", "Image", 0x014C},
    {"TargetPrinter", "Target Printer", "Image", 0x0151},
    {"ExtraSamples", "Extra Samples", "Image", 0x0152},
    {"SampleFormat", "Sample Format", "Image", 0x0153},
    {"Indexed", "Indexed", "Image", 0x015A},
    {"JPEGTables", "JPEGTables", "Image", 0x015B},
    {"OPIProxy", "OPIProxy", "Image", 0x015F},
    {"GlobalParametersIFD", "Global Parameters IFD", "Image", 0x0190},
    {"ProfileType", "Profile Type", "Image", 0x0191},
    {"FaxProfile", "Fax Profile", "Image", 0x0192},
    {"CodingMethods", "Coding Methods", "Image", 0x0193},
    {"JPEGTables", "JPEGTables", "Image", 0x01B5},
    {"JPEGProc", "JPEGProc", "Image", 0x0200},
    {"JPEGQTables", "JPEGQTables", "Image", 0x0207},
    {"JPEGDCTables", "JPEGDCTables", "Image", 0x0208},
    {"JPEGACTables", "JPEGACTables", "Image", 0x0209},
    {"YCbCrCoefficients", "YCb Cr Coefficients", "Image", 0x0211},
    {"YCbCrSubSampling", "YCb Cr Sub Sampling", "Image", 0x0212},
    {"YCbCrPositioning", "YCb Cr Positioning", "Image", 0x0213},
    {"ReferenceBlackWhite", "Reference Black White", "Image", 0x0214},
    {"ApplicationNotes", "Application Notes", "Image", 0x02BC},
    {"RenderingIntent", "Rendering Intent", "Image", 0x0303},
    {"RelatedImageFileFormat", "Related Image File Format", "Image", 0x1000},
    {"RelatedImageWidth", "Related Image Width", "Image", 0x1001},
    {"RelatedImageHeight", "Related Image Height", "Image", 0x1002},
    {"Rating", "Rating", "Image", 0x4746},
    {"XP_DIP_XML", "XP_DIP_XML", "Image", 0x4747},
    {"StitchInfo", "Stitch Info", "Image", 0x4748},
    {"RatingPercent", "Rating Percent", "Image", 0x4749},
    {"ResolutionXUnit", "Resolution XUnit", "Image", 0x5001},
    {"GridSize", "Grid Size", "Image", 0x5011},
    {"ColorTransferFunction", "Color Transfer Function", "Image", 0x501A},
    {"ThumbnailData", "Thumbnail Data", "Image", 0x501B},
    {"ThumbnailDateTime", "Thumbnail Date Time", "Time", 0x5033},
    {"SonyRawFileType", "Sony Raw File Type", "Image", 0x7000},
    {"SonyToneCurve", "Sony Tone Curve", "Image", 0x7010},
    {"VignettingCorrection", "Vignetting Correction", "Image", 0x7031},
    {"VignettingCorrParams", "Vignetting Corr Params", "Image", 0x7032},
    {"ChromaticAberrationCorrection", "Chromatic Aberration Correction", "Image", 0x7034},
    {"ChromaticAberrationCorrParams", "Chromatic Aberration Corr Params", "Image", 0x7035},
    {"DistortionCorrection", "Distortion Correction", "Image", 0x7036},
    {"DistortionCorrParams", "Distortion Corr Params", "Image", 0x7037},
    {"SonyRawImageSize", "Sony Raw Image Size", "Image", 0x7038},
    {"BlackLevel", "Black Level", "Image", 0x7310},
    {"WB_RGGBLevels", "WB_RGGBLevels", "Image", 0x7313},
    {"SonyCropTopLeft", "Sony Crop Top Left", "Image", 0x74C7},
    {"SonyCropSize", "Sony Crop Size", "Image", 0x74C8},
    {"WangTag1", "Wang Tag1", "Image", 0x80A3},
    {"WangAnnotation", "Wang Annotation", "Image", 0x80A4},
    {"WangTag3", "Wang Tag3", "Image", 0x80A5},
    {"WangTag4", "Wang Tag4", "Image", 0x80A6},
    {"CFARepeatPatternDim", "CFARepeat Pattern Dim", "Image", 0x828D},
    {"CFAPattern2", "CFAPattern2", "Image", 0x828E},
    {"BatteryLevel", "Battery Level", "Image", 0x828F},
    {"KodakIFD", "Kodak IFD", "Image", 0x8290},
    {"Copyright", "Copyright", "Author", 0x8298},
    {"ExposureTime", "Exposure Time", "Time", 0x829A},
    {"FNumber", "FNumber", "Image", 0x829D},
    {"MDFileTag", "MDFile Tag", "Image", 0x82A5},
    {"PixelScale", "Pixel Scale", "Image", 0x830E},
    {"IPTC", "IPTC", "Image", 0x83BB},
    {"IntergraphMatrix", "Intergraph Matrix", "Image", 0x8480},
    {"ModelTiePoint", "Model Tie Point", "Camera", 0x8482},
    {"RasterPadding", "Raster Padding", "Image", 0x84E3},
    {"ImageColorIndicator", "Image Color Indicator", "Image", 0x84E7},
    {"BackgroundColorIndicator", "Background Color Indicator", "Image", 0x84E8},
    {"HCUsage", "HCUsage", "Image", 0x84EE},
    {"SEMInfo", "SEMInfo", "Image", 0x8546},
    {"AFCP_IPTC", "AFCP_IPTC", "Image", 0x8568},
    {"ModelTransform", "Model Transform", "Camera", 0x85D8},
    {"WB_GRGBLevels", "WB_GRGBLevels", "Image", 0x8602},
    {"LeafData", "Leaf Data", "Image", 0x8606},
    {"PhotoshopSettings", "Photoshop Settings", "Image", 0x8649},
    {"ExifOffset", "Exif Offset", "Image", 0x8769},
    {"ICC_Profile", "ICC_Profile", "Image", 0x8773},
    {"TIFF_FXExtensions", "TIFF_FXExtensions", "Image", 0x877F},
    {"MultiProfiles", "Multi Profiles", "Image", 0x8780},
    {"SharedData", "Shared Data", "Image", 0x8781},
    {"GeoTiffDirectory", "Geo Tiff Directory", "Image", 0x87AF},
    {"GeoTiffDoubleParams", "Geo Tiff Double Params", "Image", 0x87B0},
    {"GeoTiffAsciiParams", "Geo Tiff Ascii Params", "Image", 0x87B1},
    {"ExposureProgram", "Exposure Program", "Camera", 0x8822},
    {"SpectralSensitivity", "Spectral Sensitivity", "Image", 0x8824},
    {"GPSInfo", "GPSInfo", "Location", 0x8825},
    {"ISO", "ISO", "Camera", 0x8827},
    {"TimeZoneOffset", "Time Zone Offset", "Time", 0x882A},
    {"SelfTimerMode", "Self Timer Mode", "Time", 0x882B},
    {"SensitivityType", "Sensitivity Type", "Camera", 0x8830},
    {"StandardOutputSensitivity", "Standard Output Sensitivity", "Image", 0x8831},
    {"RecommendedExposureIndex", "Recommended Exposure Index", "Image", 0x8832},
    {"ISOSpeed", "ISOSpeed", "Camera", 0x8833},
    {"ISOSpeedLatitudeyyy", "ISOSpeed Latitudeyyy", "Camera", 0x8834},
    {"ISOSpeedLatitudezzz", "ISOSpeed Latitudezzz", "Camera", 0x8835},
    {"LeafSubIFD", "Leaf Sub IFD", "Image", 0x888A},
    {"ExifVersion", "Exif Version", "Image", 0x9000},
    {"DateTimeOriginal", "Date Time Original", "Time", 0x9003},
    {"CreateDate", "Create Date", "Time", 0x9004},
    {"GooglePlusUploadCode", "Google Plus Upload Code", "Image", 0x9009},
    {"OffsetTime", "Offset Time", "Time", 0x9010},
    {"OffsetTimeOriginal", "Offset Time Original", "Time", 0x9011},
    {"OffsetTimeDigitized", "Offset Time Digitized", "Time", 0x9012},
    {"ComponentsConfiguration", "Components Configuration", "Image", 0x9101},
    {"CompressedBitsPerPixel", "Compressed Bits Per Pixel", "Image", 0x9102},
    {"ShutterSpeedValue", "Shutter Speed Value", "Camera", 0x9201},
    {"ApertureValue", "Aperture Value", "Camera", 0x9202},
    {"BrightnessValue", "Brightness Value", "Image", 0x9203},
    {"ExposureCompensation", "Exposure Compensation", "Camera", 0x9204},
    {"MaxApertureValue", "Max Aperture Value", "Image", 0x9205},
    {"SubjectDistance", "Subject Distance", "Image", 0x9206},
    {"MeteringMode", "Metering Mode", "Camera", 0x9207},
    {"LightSource", "Light Source", "Image", 0x9208},
    {"Flash", "Flash", "Camera", 0x9209},
    {"FocalLength", "Focal Length", "Image", 0x920A},
    {"FlashEnergy", "Flash Energy", "Camera", 0x920B},
    {"FocalPlaneResolutionUnit", "Focal Plane Resolution Unit", "Image", 0x9210},
    {"ImageNumber", "Image Number", "Image", 0x9211},
    {"SecurityClassification", "Security Classification", "Image", 0x9212},
    {"ImageHistory", "Image History", "Image", 0x9213},
    {"SubjectArea", "Subject Area", "Image", 0x9214},
    {"SensingMethod", "Sensing Method", "Image", 0x9217},
    {"UserComment", "User Comment", "Image", 0x9286},
    {"SubSecTime", "Sub Sec Time", "Time", 0x9290},
    {"SubSecTimeOriginal", "Sub Sec Time Original", "Time", 0x9291},
    {"SubSecTimeDigitized", "Sub Sec Time Digitized", "Time", 0x9292},
    {"MSPropertySetStorage", "MSProperty Set Storage", "Image", 0x9330},
    {"MSDocumentTextPosition", "MSDocument Text Position", "Image", 0x9331},
    {"ImageSourceData", "Image Source Data", "Image", 0x935C},
    {"AmbientTemperature", "Ambient Temperature", "Image", 0x9400},
    {"Humidity", "Humidity", "Image", 0x9401},
    {"Pressure", "Pressure", "Image", 0x9402},
    {"WaterDepth", "Water Depth", "Image", 0x9403},
    {"Acceleration", "Acceleration", "Image", 0x9404},
    {"CameraElevationAngle", "Camera Elevation Angle", "Image", 0x9405},
    {"XiaomiSettings", "Xiaomi Settings", "Image", 0x9999},
    {"XiaomiModel", "Xiaomi Model", "Image", 0x9A00},
    {"XPTitle", "XPTitle", "Image", 0x9C9B},
    {"XPComment", "XPComment", "Image", 0x9C9C},
    {"XPAuthor", "XPAuthor", "Author", 0x9C9D},
    {"XPKeywords", "XPKeywords", "Image", 0x9C9E},
    {"XPSubject", "XPSubject", "Image", 0x9C9F},
    {"FlashpixVersion", "Flashpix Version", "Camera", 0xA000},
    {"ColorSpace", "Color Space", "Image", 0xA001},
    {"ExifImageWidth", "Exif Image Width", "Image", 0xA002},
    {"ExifImageHeight", "Exif Image Height", "Image", 0xA003},
    {"RelatedSoundFile", "Related Sound File", "Image", 0xA004},
    {"InteropOffset", "Interop Offset", "Image", 0xA005},
    {"SamsungRawPointersOffset", "Samsung Raw Pointers Offset", "Image", 0xA010},
    {"SamsungRawPointersLength", "Samsung Raw Pointers Length", "Image", 0xA011},
    {"SamsungRawByteOrder", "Samsung Raw Byte Order", "Image", 0xA101},
    {"SamsungRawUnknown", "Samsung Raw Unknown", "Image", 0xA102},
    {"FlashEnergy", "Flash Energy", "Camera", 0xA20B},
    {"SpatialFrequencyResponse", "Spatial Frequency Response", "Image", 0xA20C},
    {"FocalPlaneXResolution", "Focal Plane XResolution", "Image", 0xA20E},
    {"FocalPlaneYResolution", "Focal Plane YResolution", "Image", 0xA20F},
    {"FocalPlaneResolutionUnit", "Focal Plane Resolution Unit", "Image", 0xA210},
    {"SubjectLocation", "Subject Location", "Image", 0xA214},
    {"ExposureIndex", "Exposure Index", "Camera", 0xA215},
    {"SensingMethod", "Sensing Method", "Image", 0xA217},
    {"FileSource", "File Source", "Image", 0xA300},
    {"SceneType", "Scene Type", "Image", 0xA301},
    {"CFAPattern", "CFAPattern", "Image", 0xA302},
    {"CustomRendered", "Custom Rendered", "Camera", 0xA401},
    {"ExposureMode", "Exposure Mode", "Camera", 0xA402},
    {"WhiteBalance", "White Balance", "Camera", 0xA403},
    {"DigitalZoomRatio", "Digital Zoom Ratio", "Camera", 0xA404},
    {"FocalLengthIn35mmFormat", "Focal Length In35mm Format", "Image", 0xA405},
    {"SceneCaptureType", "Scene Capture Type", "Camera", 0xA406},
    {"GainControl", "Gain Control", "Camera", 0xA407},
    {"Contrast", "Contrast", "Camera", 0xA408},
    {"Saturation", "Saturation", "Camera", 0xA409},
    {"Sharpness", "Sharpness", "Camera", 0xA40A},
    {"DeviceSettingDescription", "Device Setting Description", "Image", 0xA40B},
    {"SubjectDistanceRange", "Subject Distance Range", "Image", 0xA40C},
    {"ImageUniqueID", "Image Unique ID", "Image", 0xA420},
    {"OwnerName", "Owner Name", "Author", 0xA430},
    {"SerialNumber", "Serial Number", "Camera", 0xA431},
    {"LensInfo", "Lens Info", "Camera", 0xA432},
    {"LensMake", "Lens Make", "Camera", 0xA433},
    {"LensModel", "Lens Model", "Camera", 0xA434},
    {"LensSerialNumber", "Lens Serial Number", "Camera", 0xA435},
    {"ImageTitle", "Image Title", "Image", 0xA436},
    {"Photographer", "Photographer", "Image", 0xA437},
    {"ImageEditor", "Image Editor", "Image", 0xA438},
    {"CameraFirmware", "Camera Firmware", "Image", 0xA439},
    {"RAWDevelopingSoftware", "RAWDeveloping Software", "Image", 0xA43A},
    {"ImageEditingSoftware", "Image Editing Software", "Image", 0xA43B},
    {"MetadataEditingSoftware", "Metadata Editing Software", "Image", 0xA43C},
    {"CompositeImage", "Composite Image", "Image", 0xA460},
    {"CompositeImageCount", "Composite Image Count", "Image", 0xA461},
    {"CompositeImageExposureTimes", "Composite Image Exposure Times", "Time", 0xA462},
    {"GDALMetadata", "GDALMetadata", "Image", 0xA480},
    {"GDALNoData", "GDALNo Data", "Image", 0xA481},
    {"Gamma", "Gamma", "Image", 0xA500},
    {"HasselbladRawImage", "Hasselblad Raw Image", "Image", 0xB4C3},
    {"PixelFormat", "Pixel Format", "Image", 0xBC01},
    {"Transformation", "Transformation", "Image", 0xBC02},
    {"Uncompressed", "Uncompressed", "Image", 0xBC03},
    {"ImageType", "Image Type", "Image", 0xBC04},
    {"ImageOffset", "Image Offset", "Image", 0xBCC0},
    {"ImageByteCount", "Image Byte Count", "Image", 0xBCC1},
    {"AlphaOffset", "Alpha Offset", "Image", 0xBCC2},
    {"AlphaByteCount", "Alpha Byte Count", "Image", 0xBCC3},
    {"ImageDataDiscard", "Image Data Discard", "Image", 0xBCC4},
    {"AlphaDataDiscard", "Alpha Data Discard", "Image", 0xBCC5},
    {"Annotations", "Annotations", "Image", 0xC44F},
    {"PrintIM", "Print IM", "Image", 0xC4A5},
    {"HasselbladXML", "Hasselblad XML", "Image", 0xC519},
    {"HasselbladExif", "Hasselblad Exif", "Image", 0xC51B},
    {"OriginalFileName", "Original File Name", "Image", 0xC573},
    {"USPTOOriginalContentType", "USPTOOriginal Content Type", "Image", 0xC580},
    {"CR2CFAPattern", "CR2CFAPattern", "Image", 0xC5E0},
    {"DNGVersion", "DNGVersion", "Image", 0xC612},
    {"DNGBackwardVersion", "DNGBackward Version", "Image", 0xC613},
    {"UniqueCameraModel", "Unique Camera Model", "Image", 0xC614},
    {"LocalizedCameraModel", "Localized Camera Model", "Image", 0xC615},
    {"CFAPlaneColor", "CFAPlane Color", "Image", 0xC616},
    {"CFALayout", "CFALayout", "Image", 0xC617},
    {"LinearizationTable", "Linearization Table", "Image", 0xC618},
    {"BlackLevelRepeatDim", "Black Level Repeat Dim", "Image", 0xC619},
    {"BlackLevel", "Black Level", "Image", 0xC61A},
    {"BlackLevelDeltaH", "Black Level Delta H", "Image", 0xC61B},
    {"BlackLevelDeltaV", "Black Level Delta V", "Image", 0xC61C},
    {"WhiteLevel", "White Level", "Image", 0xC61D},
    {"DefaultScale", "Default Scale", "Image", 0xC61E},
    {"DefaultCropOrigin", "Default Crop Origin", "Image", 0xC61F},
    {"DefaultCropSize", "Default Crop Size", "Image", 0xC620},
    {"ColorMatrix1", "Color Matrix1", "Image", 0xC621},
    {"ColorMatrix2", "Color Matrix2", "Image", 0xC622},
    {"CameraCalibration1", "Camera Calibration1", "Image", 0xC623},
    {"CameraCalibration2", "Camera Calibration2", "Image", 0xC624},
    {"ReductionMatrix1", "Reduction Matrix1", "Image", 0xC625},
    {"ReductionMatrix2", "Reduction Matrix2", "Image", 0xC626},
    {"AnalogBalance", "Analog Balance", "Image", 0xC627},
    {"AsShotNeutral", "As Shot Neutral", "Image", 0xC628},
    {"AsShotWhiteXY", "As Shot White XY", "Image", 0xC629},
    {"BaselineExposure", "Baseline Exposure", "Image", 0xC62A},
    {"BaselineNoise", "Baseline Noise", "Image", 0xC62B},
    {"BaselineSharpness", "Baseline Sharpness", "Image", 0xC62C},
    {"BayerGreenSplit", "Bayer Green Split", "Image", 0xC62D},
    {"LinearResponseLimit", "Linear Response Limit", "Image", 0xC62E},
    {"CameraSerialNumber", "Camera Serial Number", "Image", 0xC62F},
    {"DNGLensInfo", "DNGLens Info", "Image", 0xC630},
    {"ChromaBlurRadius", "Chroma Blur Radius", "Image", 0xC631},
    {"AntiAliasStrength", "Anti Alias Strength", "Image", 0xC632},
    {"ShadowScale", "Shadow Scale", "Image", 0xC633},
    {"MakerNoteSafety", "Maker Note Safety", "Camera", 0xC635},
    {"RawImageSegmentation", "Raw Image Segmentation", "Image", 0xC640},
    {"CalibrationIlluminant1", "Calibration Illuminant1", "Image", 0xC65A},
    {"CalibrationIlluminant2", "Calibration Illuminant2", "Image", 0xC65B},
    {"BestQualityScale", "Best Quality Scale", "Image", 0xC65C},
    {"RawDataUniqueID", "Raw Data Unique ID", "Image", 0xC65D},
    {"AliasLayerMetadata", "Alias Layer Metadata", "Image", 0xC660},
    {"OriginalRawFileName", "Original Raw File Name", "Image", 0xC68B},
    {"OriginalRawFileData", "Original Raw File Data", "Image", 0xC68C},
    {"ActiveArea", "Active Area", "Image", 0xC68D},
    {"MaskedAreas", "Masked Areas", "Image", 0xC68E},
    {"AsShotICCProfile", "As Shot ICCProfile", "Image", 0xC68F},
    {"AsShotPreProfileMatrix", "As Shot Pre Profile Matrix", "Image", 0xC690},
    {"CurrentICCProfile", "Current ICCProfile", "Image", 0xC691},
    {"CurrentPreProfileMatrix", "Current Pre Profile Matrix", "Image", 0xC692},
    {"ColorimetricReference", "Colorimetric Reference", "Image", 0xC6BF},
    {"SRawType", "SRaw Type", "Image", 0xC6C5},
    {"PanasonicTitle", "Panasonic Title", "Image", 0xC6D2},
    {"PanasonicTitle2", "Panasonic Title2", "Image", 0xC6D3},
    {"CameraCalibrationSig", "Camera Calibration Sig", "Image", 0xC6F3},
    {"ProfileCalibrationSig", "Profile Calibration Sig", "Image", 0xC6F4},
    {"ProfileIFD", "Profile IFD", "Image", 0xC6F5},
    {"AsShotProfileName", "As Shot Profile Name", "Image", 0xC6F6},
    {"NoiseReductionApplied", "Noise Reduction Applied", "Camera", 0xC6F7},
    {"ProfileName", "Profile Name", "Image", 0xC6F8},
    {"ProfileHueSatMapDims", "Profile Hue Sat Map Dims", "Image", 0xC6F9},
    {"ProfileHueSatMapData1", "Profile Hue Sat Map Data1", "Image", 0xC6FA},
    {"ProfileHueSatMapData2", "Profile Hue Sat Map Data2", "Image", 0xC6FB},
    {"ProfileToneCurve", "Profile Tone Curve", "Image", 0xC6FC},
    {"ProfileEmbedPolicy", "Profile Embed Policy", "Image", 0xC6FD},
    {"ProfileCopyright", "Profile Copyright", "Author", 0xC6FE},
    {"ForwardMatrix1", "Forward Matrix1", "Image", 0xC714},
    {"ForwardMatrix2", "Forward Matrix2", "Image", 0xC715},
    {"PreviewApplicationName", "Preview Application Name", "Image", 0xC716},
    {"PreviewApplicationVersion", "Preview Application Version", "Image", 0xC717},
    {"PreviewSettingsName", "Preview Settings Name", "Image", 0xC718},
    {"PreviewSettingsDigest", "Preview Settings Digest", "Image", 0xC719},
    {"PreviewColorSpace", "Preview Color Space", "Image", 0xC71A},
    {"PreviewDateTime", "Preview Date Time", "Time", 0xC71B},
    {"RawImageDigest", "Raw Image Digest", "Image", 0xC71C},
    {"OriginalRawFileDigest", "Original Raw File Digest", "Image", 0xC71D},
    {"ProfileLookTableDims", "Profile Look Table Dims", "Image", 0xC725},
    {"ProfileLookTableData", "Profile Look Table Data", "Image", 0xC726},
    {"OpcodeList1", "Opcode List1", "Image", 0xC740},
    {"OpcodeList2", "Opcode List2", "Image", 0xC741},
    {"OpcodeList3", "Opcode List3", "Image", 0xC74E},
    {"NoiseProfile", "Noise Profile", "Image", 0xC761},
    {"TimeCodes", "Time Codes", "Time", 0xC763},
    {"FrameRate", "Frame Rate", "Image", 0xC764},
    {"TStop", "TStop", "Image", 0xC772},
    {"ReelName", "Reel Name", "Image", 0xC789},
    {"OriginalDefaultFinalSize", "Original Default Final Size", "Image", 0xC791},
    {"OriginalBestQualitySize", "Original Best Quality Size", "Image", 0xC792},
    {"OriginalDefaultCropSize", "Original Default Crop Size", "Image", 0xC793},
    {"CameraLabel", "Camera Label", "Image", 0xC7A1},
    {"ProfileHueSatMapEncoding", "Profile Hue Sat Map Encoding", "Image", 0xC7A3},
    {"ProfileLookTableEncoding", "Profile Look Table Encoding", "Image", 0xC7A4},
    {"BaselineExposureOffset", "Baseline Exposure Offset", "Image", 0xC7A5},
    {"DefaultBlackRender", "Default Black Render", "Image", 0xC7A6},
    {"NewRawImageDigest", "New Raw Image Digest", "Image", 0xC7A7},
    {"RawToPreviewGain", "Raw To Preview Gain", "Image", 0xC7A8},
    {"CacheVersion", "Cache Version", "Image", 0xC7AA},
    {"DefaultUserCrop", "Default User Crop", "Image", 0xC7B5},
    {"NikonNEFInfo", "Nikon NEFInfo", "Image", 0xC7D5},
    {"ZIFMetadata", "ZIFMetadata", "Image", 0xC7D7},
    {"ZIFAnnotations", "ZIFAnnotations", "Image", 0xC7D8},
    {"DepthFormat", "Depth Format", "Image", 0xC7E9},
    {"DepthNear", "Depth Near", "Image", 0xC7EA},
    {"DepthFar", "Depth Far", "Image", 0xC7EB},
    {"DepthUnits", "Depth Units", "Image", 0xC7EC},
    {"DepthMeasureType", "Depth Measure Type", "Image", 0xC7ED},
    {"EnhanceParams", "Enhance Params", "Image", 0xC7EE},
    {"ProfileGainTableMap", "Profile Gain Table Map", "Image", 0xCD2D},
    {"SemanticName", "Semantic Name", "Image", 0xCD2E},
    {"SemanticInstanceID", "Semantic Instance ID", "Image", 0xCD30},
    {"CalibrationIlluminant3", "Calibration Illuminant3", "Image", 0xCD31},
    {"CameraCalibration3", "Camera Calibration3", "Image", 0xCD32},
    {"ColorMatrix3", "Color Matrix3", "Image", 0xCD33},
    {"ForwardMatrix3", "Forward Matrix3", "Image", 0xCD34},
    {"IlluminantData1", "Illuminant Data1", "Image", 0xCD35},
    {"IlluminantData2", "Illuminant Data2", "Image", 0xCD36},
    {"IlluminantData3", "Illuminant Data3", "Image", 0xCD37},
    {"MaskSubArea", "Mask Sub Area", "Image", 0xCD38},
    {"ProfileHueSatMapData3", "Profile Hue Sat Map Data3", "Image", 0xCD39},
    {"ReductionMatrix3", "Reduction Matrix3", "Image", 0xCD3A},
    {"RGBTables", "RGBTables", "Image", 0xCD3F},
    {"ProfileGainTableMap2", "Profile Gain Table Map2", "Image", 0xCD40},
    {"JUMBF", "JUMBF", "Image", 0xCD41},
    {"ColumnInterleaveFactor", "Column Interleave Factor", "Image", 0xCD43},
    {"ImageSequenceInfo", "Image Sequence Info", "Image", 0xCD44},
    {"ImageStats", "Image Stats", "Image", 0xCD46},
    {"ProfileDynamicRange", "Profile Dynamic Range", "Image", 0xCD47},
    {"ProfileGroupName", "Profile Group Name", "Image", 0xCD48},
    {"JXLDistance", "JXLDistance", "Image", 0xCD49},
    {"JXLEffort", "JXLEffort", "Image", 0xCD4A},
    {"JXLDecodeSpeed", "JXLDecode Speed", "Image", 0xCD4B},
    {"SEAL", "SEAL", "Image", 0xCEA1},
    {"Padding", "Padding", "Image", 0xEA1C},
    {"OffsetSchema", "Offset Schema", "Image", 0xEA1D},
    {"OwnerName", "Owner Name", "Author", 0xFDE8},
    {"SerialNumber", "Serial Number", "Camera", 0xFDE9},
    {"Lens", "Lens", "Camera", 0xFDEA},
    {"KDC_IFD", "KDC_IFD", "Image", 0xFE00},
    {"RawFile", "Raw File", "Image", 0xFE4C},
    {"Converter", "Converter", "Image", 0xFE4D},
    {"WhiteBalance", "White Balance", "Camera", 0xFE4E},
    {"Exposure", "Exposure", "Camera", 0xFE51},
    {"Shadows", "Shadows", "Image", 0xFE52},
    {"Brightness", "Brightness", "Image", 0xFE53},
    {"Contrast", "Contrast", "Camera", 0xFE54},
    {"Saturation", "Saturation", "Camera", 0xFE55},
    {"Sharpness", "Sharpness", "Camera", 0xFE56},
    {"Smoothness", "Smoothness", "Image", 0xFE57},
    {"MoireFilter", "Moire Filter", "Image", 0xFE58},
};
// GeoTIFF key rows give the key number, name and description. Keys fall in blocks starting at
// 1024, 2048, 3072 and 4096, with 1 alone before them. find_geotiff_key scans the rows in order.
constexpr GeoTiffKeyDef GEOTIFF_KEY_ROWS[] = {
    {1, "GeoTiffVersion", ""},
    {1024, "GTModelType", "GT Model Type"},
    {1025, "GTRasterType", "GT Raster Type"},
    {1026, "GTCitation", "GT Citation"},
    {2048, "GeographicType", "Geographic Type"},
    {2049, "GeogCitation", "Geog Citation"},
    {2050, "GeogGeodeticDatum", "Geog Geodetic Datum"},
    {2051, "GeogPrimeMeridian", "Geog Prime Meridian"},
    {2052, "GeogLinearUnits", "Geog Linear Units"},
    {2053, "GeogLinearUnitSize", "Geog Linear Unit Size"},
    {2054, "GeogAngularUnits", "Geog Angular Units"},
    {2055, "GeogAngularUnitSize", "Geog Angular Unit Size"},
    {2056, "GeogEllipsoid", "Geog Ellipsoid"},
    {2057, "GeogSemiMajorAxis", "Geog Semi Major Axis"},
    {2058, "GeogSemiMinorAxis", "Geog Semi Minor Axis"},
    {2059, "GeogInvFlattening", "Geog Inv Flattening"},
    {2060, "GeogAzimuthUnits", "Geog Azimuth Units"},
    {2061, "GeogPrimeMeridianLong", "Geog Prime Meridian Long"},
    {2062, "GeogToWGS84", "Geog To WGS84"},
    {3072, "ProjectedCSType", "Projected CS Type"},
    {3073, "PCSCitation", "PCS Citation"},
    {3074, "Projection", "Projection"},
    {3075, "ProjCoordTrans", "Proj Coord Trans"},
    {3076, "ProjLinearUnits", "Proj Linear Units"},
    {3077, "ProjLinearUnitSize", "Proj Linear Unit Size"},
    {3078, "ProjStdParallel1", "Proj Std Parallel 1"},
    {3079, "ProjStdParallel2", "Proj Std Parallel 2"},
    {3080, "ProjNatOriginLong", "Proj Nat Origin Long"},
    {3081, "ProjNatOriginLat", "Proj Nat Origin Lat"},
    {3082, "ProjFalseEasting", "Proj False Easting"},
    {3083, "ProjFalseNorthing", "Proj False Northing"},
    {3084, "ProjFalseOriginLong", "Proj False Origin Long"},
    {3085, "ProjFalseOriginLat", "Proj False Origin Lat"},
    {3086, "ProjFalseOriginEasting", "Proj False Origin Easting"},
    {3087, "ProjFalseOriginNorthing", "Proj False Origin Northing"},
    {3088, "ProjCenterLong", "Proj Center Long"},
    {3089, "ProjCenterLat", "Proj Center Lat"},
    {3090, "ProjCenterEasting", "Proj Center Easting"},
    {3091, "ProjCenterNorthing", "Proj Center Northing"},
    {3092, "ProjScaleAtNatOrigin", "Proj Scale At Nat Origin"},
    {3093, "ProjScaleAtCenter", "Proj Scale At Center"},
    {3094, "ProjAzimuthAngle", "Proj Azimuth Angle"},
    {3095, "ProjStraightVertPoleLong", "Proj Straight Vert Pole Long"},
    {4096, "VerticalCSType", "Vertical CS Type"},
    {4097, "VerticalCitation", "Vertical Citation"},
    {4098, "VerticalDatum", "Vertical Datum"},
    {4099, "VerticalUnits", "Vertical Units"},
};
// clang-format on

std::optional<std::uint64_t> integer_of(const Value& v) {
  // Only unsigned 8-, 16- and 32-bit values count as integers. Signed, rational, floating, string
  // and list values give nothing, so every lookup-based print falls back to the caller's default
  // text for them.
  if (auto p = v.get_if<Value::U8>()) return *p;
  if (auto p = v.get_if<Value::U16>()) return *p;
  if (auto p = v.get_if<Value::U32>()) return *p;
  return std::nullopt;
}

// One number-to-text pair for print_conv's tables. The value is unsigned 64-bit so that it
// compares directly with integer_of's result.
struct Name {
  std::uint64_t value;
  const char* text;
};

// Takes the array by reference, so N is deduced and the loop knows the size. It returns nothing
// both when the value is not an unsigned integer and when the number has no row, as for
// Orientation 9.
template <std::size_t N>
std::optional<std::string> lookup(const Name (&names)[N], const Value& v) {
  auto x = integer_of(v);
  if (!x) return std::nullopt;
  for (const auto& n : names)
    if (n.value == *x) return std::string(n.text);
  return std::nullopt;
}

// 400 bytes hold any finite double printed with "%f": the largest double runs to about 309 integer
// digits before the decimals, so one-decimal output always fits.
std::string fixed(double x, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  return buf;
}

// Compression names. Codes 9 to 32772, and all others not listed, return nothing from lookup.
constexpr Name kCompression[] = {{1, "Uncompressed"}, {2, "CCITT 1D"}, {3, "T4/Group 3 Fax"},
                                 {4, "T6/Group 4 Fax"}, {5, "LZW"}, {6, "JPEG (old-style)"},
                                 {7, "JPEG"}, {8, "Adobe Deflate"}, {32773, "PackBits"},
                                 {34712, "JPEG 2000"}};
constexpr Name kPhotometric[] = {{0, "WhiteIsZero"}, {1, "BlackIsZero"}, {2, "RGB"},
                                 {3, "RGB Palette"}, {4, "Transparency Mask"}, {5, "CMYK"},
                                 {6, "YCbCr"}, {8, "CIELab"}};
// Orientation values 1 to 8; anything else returns nothing.
constexpr Name kOrientation[] = {{1, "Horizontal (normal)"},
                                 {2, "Mirror horizontal"},
                                 {3, "Rotate 180"},
                                 {4, "Mirror vertical"},
                                 {5, "Mirror horizontal and rotate 270 CW"},
                                 {6, "Rotate 90 CW"},
                                 {7, "Mirror horizontal and rotate 90 CW"},
                                 {8, "Rotate 270 CW"}};
// ResolutionUnit 1 to 3; print_conv uses it in every directory.
constexpr Name kResolutionUnit[] = {{1, "No Absolute Unit"}, {2, "inches"}, {3, "centimeters"}};
// Only 1 and 2 have names.
constexpr Name kYCbCrPositioning[] = {{1, "Centered"}, {2, "Co-sited"}};
// GPSAltitudeRef, converted only inside the GPS directory.
constexpr Name kAltitudeRef[] = {{0, "Above Sea Level"}, {1, "Below Sea Level"}};
// ExposureProgram 0 to 8, converted only in the Exif directory.
constexpr Name kExposureProgram[] = {{0, "Not Defined"},
                                     {1, "Manual"},
                                     {2, "Program AE"},
                                     {3, "Aperture-priority AE"},
                                     {4, "Shutter speed priority AE"},
                                     {5, "Creative (Slow speed)"},
                                     {6, "Action (High speed)"},
                                     {7, "Portrait"},
                                     {8, "Landscape"}};
// 255 is the only name above 6; other values return nothing.
constexpr Name kMeteringMode[] = {{0, "Unknown"}, {1, "Average"}, {2, "Center-weighted average"},
                                  {3, "Spot"}, {4, "Multi-spot"}, {5, "Multi-segment"},
                                  {6, "Partial"}, {255, "Other"}};
// Covers 0 to 4, 9 to 11 and 255; other light sources, such as 17 to 24, return nothing.
constexpr Name kLightSource[] = {{0, "Unknown"}, {1, "Daylight"}, {2, "Fluorescent"},
                                 {3, "Tungsten (Incandescent)"}, {4, "Flash"},
                                 {9, "Fine Weather"}, {10, "Cloudy"}, {11, "Shade"},
                                 {255, "Other"}};
// 65535 fits a 16-bit value, which integer_of accepts, so a U16 ColorSpace of 65535 prints
// "Uncalibrated".
constexpr Name kColorSpace[] = {{1, "sRGB"}, {2, "Adobe RGB"}, {65535, "Uncalibrated"}};
// Sensing methods 1 to 5, 7 and 8; 6 has no row.
constexpr Name kSensingMethod[] = {{1, "Not defined"},
                                   {2, "One-chip color area"},
                                   {3, "Two-chip color area"},
                                   {4, "Three-chip color area"},
                                   {5, "Color sequential area"},
                                   {7, "Trilinear"},
                                   {8, "Color sequential linear"}};
// Matched against the first byte of an Undefined value through first_byte, not through lookup.
constexpr Name kFileSource[] = {{1, "Film Scanner"}, {2, "Reflection Print Scanner"},
                                {3, "Digital Camera"}};
constexpr Name kCustomRendered[] = {{0, "Normal"}, {1, "Custom"}};
constexpr Name kExposureMode[] = {{0, "Auto"}, {1, "Manual"}, {2, "Auto bracket"}};
// Only 0 and 1; any other white balance value keeps the default print.
constexpr Name kWhiteBalance[] = {{0, "Auto"}, {1, "Manual"}};
constexpr Name kSceneCaptureType[] = {{0, "Standard"}, {1, "Landscape"}, {2, "Portrait"},
                                      {3, "Night"}};
// Shared by Contrast and Saturation, which use the same three words.
constexpr Name kNormalLowHigh[] = {{0, "Normal"}, {1, "Low"}, {2, "High"}};
// Sharpness uses Soft and Hard where the shared table says Low and High.
constexpr Name kSharpness[] = {{0, "Normal"}, {1, "Soft"}, {2, "Hard"}};

// Accepts only unsigned rationals; a zero denominator returns nothing and avoids the division.
std::optional<std::string> exposure_time(const Value& v) {
  const auto* r = v.get_if<Value::URational>();
  if (!r || r->den == 0) return std::nullopt;
  // A numerator of 1 prints the denominator directly without rounding: 1/250 gives "1/250 s".
  if (r->num == 1) return "1/" + std::to_string(r->den) + " s";
  // A zero time has no reciprocal; the caller's default text ("0") is the honest print.
  if (r->num == 0) return std::nullopt;
  const double t = double(r->num) / double(r->den);
  // One second or longer prints as a decimal: 5/2 gives 2.5 followed by " s".
  if (t >= 1) return value::format_float_positional(t) + " s";
  // Below one second with a numerator other than 1, the reciprocal is rounded: 10/1250 gives
  // "1/125 s" and 3/1000 gives "1/333 s".
  const double recip = std::round(double(r->den) / double(r->num));
  return "1/" + std::to_string(static_cast<std::uint64_t>(recip)) + " s";
}

// The version is four Undefined bytes split into two-digit halves, so "0230" prints "02.30". The
// length check counts bytes of the decoded string, and any other length returns nothing.
std::optional<std::string> version_text(const Value& v) {
  const auto* u = v.get_if<Value::Undefined>();
  if (!u) return std::nullopt;
  const std::string s = encoding::decode_utf8_or_latin1(u->bytes);
  if (s.size() != 4) return std::nullopt;
  // A cut inside a multi-byte character would make invalid UTF-8.
  if ((static_cast<unsigned char>(s[2]) & 0xC0) == 0x80) return std::nullopt;
  return s.substr(0, 2) + "." + s.substr(2);
}

// Each byte names one component: bytes 1, 2, 3, 0 print "Y, Cb, Cr, -", and bytes of 7 or more
// print "?". An empty byte list returns an empty string, not nothing.
std::optional<std::string> components(const Value& v) {
  const auto* u = v.get_if<Value::Undefined>();
  if (!u) return std::nullopt;
  static constexpr const char* kNames[] = {"-", "Y", "Cb", "Cr", "R", "G", "B"};
  std::string out;
  for (std::size_t i = 0; i < u->bytes.size(); ++i) {
    if (i) out += ", ";
    const auto b = u->bytes[i];
    out += b < 7 ? kNames[b] : "?";
  }
  return out;
}

// Only the first byte is consulted, and an empty value returns nothing. It takes a pointer and a
// count so that a case in print_conv can pass its own local table.
std::optional<std::string> first_byte(const Value& v, const Name* names, std::size_t n) {
  const auto* u = v.get_if<Value::Undefined>();
  if (!u || u->bytes.empty()) return std::nullopt;
  for (std::size_t i = 0; i < n; ++i)
    if (names[i].value == u->bytes[0]) return std::string(names[i].text);
  return std::nullopt;
}

// Accepts only a one-character String. N, S, E and W get names; lowercase letters and anything
// else return nothing. print_conv calls it only for the GPS directory.
std::optional<std::string> gps_ref(const Value& v) {
  const auto* s = v.get_if<Value::String>();
  if (!s || s->size() != 1) return std::nullopt;
  switch ((*s)[0]) {
    case 'N': return "North";
    case 'S': return "South";
    case 'E': return "East";
    case 'W': return "West";
    default: return std::nullopt;
  }
}

// Floating values print with 15 significant digits through format_g_prec, and an F32 is widened to
// double first. Any other type uses the value's own display string.
std::string double_text(const Value& v) {
  if (auto f = v.get_if<Value::F32>()) return value::format_g_prec(15, double(*f));
  if (auto d = v.get_if<Value::F64>()) return value::format_g_prec(15, *d);
  return v.to_display_string();
}

}  // namespace

// Exported views over the internal arrays. The arrays have static storage, so the views stay valid
// for the whole run, and each view's size comes from its array's bounds.
const std::span<const ExifTagDef> GPS_TAGS{GPS_ROWS};
const std::span<const ExifTagDef> INTEROP_TAGS{INTEROP_ROWS};
const std::span<const ExifTagDef> EXIF_IFD_TAGS{EXIF_IFD_ROWS};
const std::span<const ExifTagDef> IFD0_TAGS{IFD0_ROWS};
const std::span<const ExifTagDef> EXIF_FALLBACK_TAGS{EXIF_FALLBACK_ROWS};

const std::span<const GeoTiffKeyDef> GEOTIFF_KEYS{GEOTIFF_KEY_ROWS};

// Scans in table order and returns a pointer into the static table, or nullptr when the key is
// absent. The pointer is never to be freed.
const GeoTiffKeyDef* find_geotiff_key(std::uint16_t key) {
  for (const auto& row : GEOTIFF_KEY_ROWS)
    if (row.key == key) return &row;
  return nullptr;
}

// The same first-match scan over any caller-supplied table, EXIF_FALLBACK_TAGS included. It
// returns nullptr when no row has the id.
const ExifTagDef* find_tag(std::span<const ExifTagDef> table, std::uint16_t id) {
  for (const auto& row : table)
    if (row.id == id) return &row;
  return nullptr;
}

// Compares the names exactly and case-sensitively. Only "GPS", "ExifIFD" and "InteropIFD" pick
// their own tables; every other string gets the IFD0 rows.
std::span<const ExifTagDef> table_for_directory(std::string_view ifd_name) {
  if (ifd_name == "GPS") return GPS_ROWS;
  if (ifd_name == "ExifIFD") return EXIF_IFD_ROWS;
  if (ifd_name == "InteropIFD") return INTEROP_ROWS;
  return IFD0_ROWS;
}

// Prints a List element by element through double_text, joined by single spaces with none
// trailing. A non-list value is printed as one number the same way. An empty list gives an empty
// string.
std::string format_geotiff_doubles(const Value& value) {
  if (const auto* l = value.get_if<Value::List>()) {
    std::string out;
    for (std::size_t i = 0; i < l->size(); ++i) {
      if (i) out += ' ';
      out += double_text((*l)[i]);
    }
    return out;
  }
  return double_text(value);
}

// Works in two stages. The first switch holds conversions that apply outside the Exif directory:
// GPS-only refs, tags converted in every directory, and the GeoTIFF double lists. Only the Exif
// directory reaches the second switch.
std::optional<std::string> print_conv(std::string_view dir, std::uint16_t id, const Value& v) {
  // The directory flags use the same exact names as table_for_directory.
  const bool gps = dir == "GPS";
  const bool exif = dir == "ExifIFD";
  switch (id) {
    case 0x0001:
    // GPSLatitudeRef and GPSLongitudeRef inside GPS. In other directories these ids, such as
    // InteropIndex, return nothing at once and never reach the second switch.
    case 0x0003: return gps ? gps_ref(v) : std::nullopt;
    // Altitude reference 0 or 1 inside GPS; outside GPS this id also returns nothing.
    case 0x0005: return gps ? lookup(kAltitudeRef, v) : std::nullopt;
    // Compression, PhotometricInterpretation, Orientation, ResolutionUnit and YCbCrPositioning are
    // converted in every directory, Exif IFD included.
    case 0x0103: return lookup(kCompression, v);
    case 0x0106: return lookup(kPhotometric, v);
    case 0x0112: return lookup(kOrientation, v);
    case 0x0128: return lookup(kResolutionUnit, v);
    case 0x0213: return lookup(kYCbCrPositioning, v);
    case 0x830E:
    // PixelScale and ModelTransform are always converted to text in any directory and never return
    // nothing.
    case 0x85D8: return format_geotiff_doubles(v);
    default: break;
  }
  // Every case below is Exif-directory only; the same ids seen in IFD0 or GPS keep the caller's
  // default text.
  if (!exif) return std::nullopt;
  switch (id) {
    case 0x829A: return exposure_time(v);
    case 0x829D: {
      // Uses whatever number Value::as_f64 gives and prints one decimal, so 2.8 gives "f/2.8" and
      // 4 gives "f/4.0".
      auto x = v.as_f64();
      if (!x) return std::nullopt;
      return "f/" + fixed(*x, 1);
    }
    case 0x8822: return lookup(kExposureProgram, v);
    case 0x9000:
    // ExifVersion and FlashpixVersion share the four-byte version print.
    case 0xA000: return version_text(v);
    case 0x9101: return components(v);
    case 0x9207: return lookup(kMeteringMode, v);
    case 0x9208: return lookup(kLightSource, v);
    case 0x9209: {
      auto x = integer_of(v);
      if (!x) return std::nullopt;
      // Only bit 0 is examined: 0x19 prints "Fired" and 0x10 prints "No Flash". Non-integer values
      // return nothing.
      return std::string((*x & 1) ? "Fired" : "No Flash");
    }
    case 0x920A: {
      auto x = v.as_f64();
      if (!x) return std::nullopt;
      // One decimal and a unit, so 50 prints "50.0 mm".
      return fixed(*x, 1) + " mm";
    }
    case 0xA001: return lookup(kColorSpace, v);
    case 0xA217: return lookup(kSensingMethod, v);
    // FileSource reads its first byte, so 3 prints "Digital Camera".
    case 0xA300: return first_byte(v, kFileSource, std::size(kFileSource));
    case 0xA301: {
      // SceneType has a name only for byte value 1; any other byte returns nothing.
      static constexpr Name kScene[] = {{1, "Directly photographed"}};
      return first_byte(v, kScene, 1);
    }
    case 0xA401: return lookup(kCustomRendered, v);
    case 0xA402: return lookup(kExposureMode, v);
    case 0xA403: return lookup(kWhiteBalance, v);
    case 0xA405: {
      auto x = integer_of(v);
      // A zero 35 mm focal length returns nothing, so the caller's default applies; 35 prints "35
      // mm".
      if (!x || *x == 0) return std::nullopt;
      return std::to_string(*x) + " mm";
    }
    case 0xA406: return lookup(kSceneCaptureType, v);
    case 0xA408:
    // Contrast and Saturation share the normal/low/high names.
    case 0xA409: return lookup(kNormalLowHigh, v);
    case 0xA40A: return lookup(kSharpness, v);
    // Any Exif id not listed returns nothing, so the caller prints the raw value its own way.
    default: return std::nullopt;
  }
}

}  // namespace metaweft::tags::exif
