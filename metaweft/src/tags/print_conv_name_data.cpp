// Generated data: transcribed once from the value lists and then kept as plain source.
// Every row has its text; the two rows with the empty text answer absent. Where each text came
// from, for the rows that had none in the value lists, is in print_conv_sources.inc.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "tags/print_conv_generated.hpp"

namespace metaweft::tags::print_conv_generated {
namespace {

// Holds the value-to-text rows for every name, packed back to back, with each name's rows in one
// contiguous run. kNames finds a run through its first_row offset and row_count, so adding or
// removing a row here moves every later run. Every later first_row must then shift by the same
// amount, or tables_consistent fails the build. For example, AELock's run starts at row 89 because
// ADLBracketingType through AELExposureIndicator take up rows 0 to 88. The value field must hold
// both the negative values and 4294967295: brace initialization rejects a constant that does not
// fit. The checks put no order on the runs themselves, only on the values inside a run.
constexpr ValueRow kRows[] = {
    // ADLBracketingType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // AEBAutoCancel
    {0, "On"}, {1, "Off"},
    // AEBSequence
    {0, "0"}, {1, "1"}, {2, "2"},
    // AEBSequenceAutoCancel
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // AEBracketingSteps
    {0, "0"}, {32, "32"}, {48, "48"}, {64, "64"}, {80, "80"}, {129, "129"}, {130, "130"},
    {131, "131"}, {132, "132"}, {133, "133"}, {134, "134"}, {135, "135"}, {136, "136"},
    {145, "145"}, {146, "146"}, {147, "147"}, {148, "148"}, {149, "149"}, {150, "150"},
    {151, "151"}, {152, "152"}, {161, "161"}, {162, "162"}, {163, "163"}, {164, "164"},
    {165, "165"}, {166, "166"}, {167, "167"}, {168, "168"}, {177, "177"}, {178, "178"},
    {179, "179"}, {180, "180"}, {181, "181"}, {182, "182"}, {183, "183"}, {184, "184"},
    {193, "193"}, {194, "194"}, {195, "195"}, {196, "196"}, {197, "197"}, {198, "198"},
    {209, "209"}, {210, "210"}, {211, "211"}, {212, "212"}, {213, "213"}, {214, "214"},
    // AELButton
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // AELExposureIndicator
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // AELock
    {0, "Off"}, {1, "On"},
    // AELockMeterModeAfterFocus
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // AEProgramMode
    {0, "M, P or TAv"}, {1, "Av, B or X"}, {2, "Tv"}, {3, "Sv or Green Mode"},
    {8, "Hi-speed Program"}, {11, "Hi-speed Program (P-Shift)"}, {16, "DOF Program"},
    {19, "DOF Program (P-Shift)"}, {24, "MTF Program"}, {27, "MTF Program (P-Shift)"},
    {35, "Standard"}, {43, "Portrait"}, {51, "Landscape"}, {59, "Macro"}, {67, "Sport"},
    {75, "Night Scene Portrait"}, {83, "No Flash"}, {91, "Night Scene"}, {99, "Surf & Snow"},
    {104, "104"}, {107, "Text"}, {115, "Sunset"}, {123, "Kids"}, {131, "Pet"}, {139, "Candlelight"},
    {144, "144"}, {147, "Museum"}, {160, "160"}, {184, "Shallow DOF Program"}, {216, "216"},
    // AESetting
    {0, "Normal AE"}, {1, "Exposure Compensation"}, {2, "AE Lock"}, {3, "AE Lock + Exposure Comp."},
    {4, "No AE"},
    // AEStable
    {0, "No"}, {1, "Yes"},
    // AFAccelDecelTracking
    {127, "127"}, {2147483647, "2147483647"},
    // AFActivation
    {0, "0"}, {1, "1"},
    // AFAreaIllumination
    {0, "0"}, {1, "1"}, {2, "2"},
    // AFAreaMode
    {0, "0"}, {1, "1"}, {2, "2"},
    // AFAreaSelectMethod
    {0, "0"}, {1, "1"},
    // AFAreaSelectionMethod
    {0, "0"}, {1, "1"},
    // AFAssist
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // AFAssistBeam
    {0, "Emits"}, {1, "Does not emit"}, {2, "Only ext. flash emits"}, {3, "3"},
    // AFAssistLamp
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // AFButtonPressed
    {1, "1"}, {16, "16"},
    // AFCHold
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // AFFineTune
    {0, "Off"}, {1, "On"},
    // AFFineTuneAdj
    {0, "0"}, {58, "58"}, {59, "59"}, {60, "60"}, {61, "61"}, {62, "62"}, {194, "194"},
    {195, "195"}, {196, "196"}, {197, "197"}, {198, "198"}, {4158, "4158"}, {4290, "4290"},
    {8253, "8253"}, {8254, "8254"}, {8386, "8386"}, {8387, "8387"}, {12350, "12350"},
    {12482, "12482"}, {16444, "16444"}, {16445, "16445"}, {16446, "16446"}, {16578, "16578"},
    {16579, "16579"}, {16580, "16580"}, {24637, "24637"}, {24771, "24771"}, {32827, "32827"},
    {32828, "32828"}, {32829, "32829"}, {32963, "32963"}, {32964, "32964"}, {32965, "32965"},
    {41021, "41021"}, {41155, "41155"}, {49212, "49212"}, {49213, "49213"}, {49347, "49347"},
    {49348, "49348"}, {57405, "57405"}, {57539, "57539"},
    // AFHold
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // AFIlluminator
    {0, "0"}, {1, "1"}, {65535, "65535"},
    // AFMicroAdjMode
    {0, "Off"}, {1, "On"},
    // AFMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // AFOnAELockButtonSwitch
    {0, "Disable"}, {1, "Enable"},
    // AFPoint
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // AFPointAutoSelection
    {0, "0"}, {1, "1"}, {2, "2"},
    // AFPointBrightness
    {0, "0"}, {1, "1"},
    // AFPointDisplayDuringFocus
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // AFPointSel
    {0, "0"}, {1, "1"},
    // AFPointSelected
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    // AFPointsInFocus
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"},
    // AFPointsSelected
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"}, {30721, "30721"}, {98844, "98844"}, {262143, "262143"},
    {394688, "394688"}, {2147483647, "2147483647"}, {4294967295, "n/a"},
    // AFPointsUsed
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"},
    // AFSearch
    {0, "0"}, {1, "1"},
    // AFSensorActive
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // AFStable
    {0, "No"}, {1, "Yes"},
    // AFStatus
    {0, "0"}, {1, "1"},
    // AFStatusViewfinder
    {0, "0"}, {1, "1"},
    // AFSubjectDetection
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"},
    // AFTracking
    {0, "0"}, {1, "1"}, {2, "2"},
    // AFTrackingSensitivity
    {127, "127"}, {2147483647, "2147483647"},
    // AFType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // AFWithShutter
    {0, "On"}, {1, "Off"},
    // AIServoContinuousShooting
    {0, "0"}, {1, "1"},
    // AIServoFirstImagePriority
    {-1, "-1"}, {0, "0"}, {1, "1"},
    // AIServoImagePriority
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // AIServoSecondImagePriority
    {-1, "-1"}, {0, "0"}, {1, "1"},
    // AIServoTrackingMethod
    {0, "0"}, {1, "1"},
    // AIServoTrackingSensitivity
    {-2, "-2"}, {-1, "-1"}, {0, "0"}, {1, "1"}, {2, "2"},
    // AISubjectTrackingMode
    {0, "0"}, {256, "256"}, {257, "257"}, {258, "258"}, {259, "259"}, {512, "512"}, {513, "513"},
    {514, "514"}, {515, "515"}, {768, "768"}, {769, "769"}, {1024, "1024"}, {1025, "1025"},
    {1280, "1280"}, {1281, "1281"}, {1536, "1536"}, {1537, "1537"},
    // APP14Flags0
    {0, "0"}, {15, "15"},
    // AcidizerFlags
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // ActionPriority
    {0, "Off"}, {1, "On"},
    // AddAspectRatioInfo
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // AddIPTCInformation
    {0, "Disable"}, {1, "Enable"},
    // AddOriginalDecisionData
    {0, "Off"}, {1, "On"},
    // AdvancedFilter
    {65536, "65536"}, {131072, "131072"}, {196608, "196608"}, {262144, "262144"},
    {327680, "327680"}, {393217, "393217"}, {393218, "393218"}, {393219, "393219"},
    {393220, "393220"}, {393221, "393221"}, {393222, "393222"}, {458752, "458752"},
    {589824, "589824"}, {1048576, "1048576"}, {1245184, "1245184"}, {1245185, "1245185"},
    {1245186, "1245186"},
    // AirplaneMode
    {0, "Off"}, {1, "On"},
    // Alpha
    {0, "No Alpha Plane"}, {4, "Alpha Exists (W color component)"},
    {4096, "Alpha Exists (color not premultiplied)"}, {4100, "Alpha Exists (color premultiplied)"},
    // AlphaCompression
    {0, "0"}, {8, "8"},
    // AlphaDataDiscard
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // AlphaFiltering
    {0, "none"}, {1, "Horizontal"}, {2, "Vertical"}, {3, "Gradient"},
    // AntiFlicker
    {0, "Off"}, {1, "On"},
    // ApertureLock
    {0, "Off"}, {1, "On"},
    // ApplySettingsToLiveView
    {1, "On"}, {2, "Off"},
    // ArtMode
    {0, "0"}, {8, "8"}, {39, "39"}, {45, "45"}, {47, "47"}, {49, "49"}, {51, "51"}, {52, "52"},
    {62, "62"}, {64, "64"}, {67, "67"}, {68, "68"}, {69, "69"},
    // AspectRatio
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // AspectRatioType
    {0, "0"}, {1, "1"}, {2, "2"},
    // AssignBktButton
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // AssignFuncButton
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // AttachMethod
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Audio
    {1, "1"}, {2, "2"}, {3, "3"},
    // AudioChannelTypes
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"},
    // AudioCodec
    {193, "AC3"}, {16385, "MPEG"},
    // AudioCompression
    {0, "Enable"}, {1, "Disable"},
    // AudioType
    {0, "0"}, {1, "1"},
    // AutoAFPointColorTracking
    {0, "0"}, {1, "1"},
    // AutoAFPointSelEOSiTRAF
    {0, "Enable"}, {1, "Disable"},
    // AutoAreaAFStartingPoint
    {1, "1"}, {2, "2"},
    // AutoBracketModeM
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // AutoBracketOrder
    {0, "0"}, {1, "1"},
    // AutoBracketing
    {0, "0"}, {9, "9"}, {11, "11"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"},
    // AutoCaptureCriteriaSubjectType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // AutoCapturePreset
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // AutoCaptureRecordingTime
    {0, "0"}, {1, "1"}, {2, "5 Sec"}, {3, ""}, {4, "30 Sec"}, {5, "5"}, {6, "6"}, {7, "7"},
    {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"},
    // AutoCaptureWaitTime
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"},
    // AutoCapturedFrame
    {0, "0"}, {5, "5"},
    // AutoDistortionControl
    {0, "Off"}, {1, "On"},
    // AutoFlashISOSensitivity
    {0, "0"}, {1, "1"},
    // AutoFocus
    {0, "Off"}, {1, "On"},
    // AutoFocusModeRestrictions
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // AutoISO
    {1, "1"}, {2, "2"}, {7, "7"}, {8, "8"}, {10, "10"},
    // AutoLightingOptimizer
    {0, "Standard"}, {1, "Low"}, {2, "Strong"}, {3, "Off"},
    // AutoPortraitFramed
    {0, "No"}, {1, "Yes"},
    // AutomationAnimation
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    // AutomationFlags
    {0, "0"}, {1, "1"}, {2, "2"},
    // AvSettingWithoutLens
    {0, "Disable"}, {1, "Enable"},
    // BMPVersion
    {12, "OS/2 V1"}, {64, "OS/2 V2"},
    // BWMode
    {0, "0"}, {1, "1"}, {6, "6"},
    // BackgroundColorIndicator
    {0, "0"}, {1, "1"},
    // BackgroundTiling
    {0, "No"}, {1, "Yes"},
    // BatteryLevel
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {7, "7"}, {8, "8"}, {256, "256"},
    // BatteryState
    {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // BatteryType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // BayerPattern
    {1, "RGGB"}, {4, "GBRG"},
    // BleachBypassToning
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {65535, "65535"},
    // BlockShotAFResponse
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // BlurWarning
    {0, "0"}, {1, "1"},
    // BoundaryOrigin
    {0, "0"}, {1, "1"},
    // BracketIncrement
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"},
    // BracketProgram
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {7, "7"}, {9, "9"},
    // BracketSet
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // BracketSettings
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // BracketShotNumber
    {0, "0"}, {2, "2"}, {3, "3"}, {5, "5"}, {18, "18"}, {19, "19"}, {21, "21"}, {35, "35"},
    {37, "37"}, {53, "53"}, {69, "69"},
    // BracketingBurstOptions
    {1, "1"}, {2, "2"},
    // BurstMode
    {0, "Off"}, {1, "On"},
    // ButtonFunctionControlOff
    {0, "0"}, {1, "1"},
    // CCDScanMode
    {0, "0"}, {1, "1"},
    // CFAInterpolationAlgorithm
    {0, "0"}, {1, "1"},
    // CFAInterpolationMetric
    {0, "0"}, {1, "1"},
    // CFALayout
    {1, "Rectangular"}, {2, "Staggered layout A"}, {3, "Staggered layout B"},
    {4, "Staggered layout C"}, {5, "Staggered layout D"}, {6, "Staggered layout E"},
    {7, "Staggered layout F"}, {8, "Staggered layout G"}, {9, "Staggered layout H"},
    // CFAPattern
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // CPUArchitecture
    {1, "1"}, {2, "2"},
    // CPUByteOrder
    {1, "1"}, {2, "2"},
    // CPUType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {15, "15"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"},
    {23, "23"}, {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"}, {41, "41"}, {42, "42"},
    {43, "43"}, {44, "44"}, {45, "45"}, {46, "46"}, {47, "47"}, {48, "48"}, {49, "49"}, {50, "50"},
    {51, "51"}, {52, "52"}, {53, "53"}, {54, "54"}, {55, "55"}, {56, "56"}, {57, "57"}, {58, "58"},
    {59, "59"}, {60, "60"}, {61, "61"}, {62, "62"}, {63, "63"}, {64, "64"}, {65, "65"}, {66, "66"},
    {67, "67"}, {68, "68"}, {69, "69"}, {70, "70"}, {71, "71"}, {72, "72"}, {73, "73"}, {74, "74"},
    {75, "75"}, {76, "76"}, {77, "77"}, {78, "78"}, {79, "79"}, {87, "87"}, {88, "88"},
    {140, "140"}, {175, "175"}, {183, "183"}, {220, "220"}, {243, "243"}, {247, "247"},
    {257, "257"}, {21569, "21569"}, {36902, "36902"}, {36929, "36929"}, {36992, "36992"},
    {41872, "41872"},
    // CalibrationIlluminant1
    {0, "Unknown"}, {1, "Daylight"}, {2, "Fluorescent"}, {3, "Tungsten (Incandescent)"},
    {4, "Flash"}, {9, "Fine Weather"}, {10, "Cloudy"}, {11, "Shade"}, {12, "Daylight Fluorescent"},
    {13, "Day White Fluorescent"}, {14, "Cool White Fluorescent"}, {15, "White Fluorescent"},
    {16, "Warm White Fluorescent"}, {17, "Standard Light A"}, {18, "Standard Light B"},
    {19, "Standard Light C"}, {20, "D55"}, {21, "D65"}, {22, "D75"}, {23, "D50"},
    {24, "ISO Studio Tungsten"}, {255, "Other"},
    // CalibrationIlluminant2
    {0, "Unknown"}, {1, "Daylight"}, {2, "Fluorescent"}, {3, "Tungsten (Incandescent)"},
    {4, "Flash"}, {9, "Fine Weather"}, {10, "Cloudy"}, {11, "Shade"}, {12, "Daylight Fluorescent"},
    {13, "Day White Fluorescent"}, {14, "Cool White Fluorescent"}, {15, "White Fluorescent"},
    {16, "Warm White Fluorescent"}, {17, "Standard Light A"}, {18, "Standard Light B"},
    {19, "Standard Light C"}, {20, "D55"}, {21, "D65"}, {22, "D75"}, {23, "D50"},
    {24, "ISO Studio Tungsten"}, {255, "Other"},
    // CalibrationIlluminant3
    {0, "Unknown"}, {1, "Daylight"}, {2, "Fluorescent"}, {3, "Tungsten (Incandescent)"},
    {4, "Flash"}, {9, "Fine Weather"}, {10, "Cloudy"}, {11, "Shade"}, {12, "Daylight Fluorescent"},
    {13, "Day White Fluorescent"}, {14, "Cool White Fluorescent"}, {15, "White Fluorescent"},
    {16, "Warm White Fluorescent"}, {17, "Standard Light A"}, {18, "Standard Light B"},
    {19, "Standard Light C"}, {20, "D55"}, {21, "D65"}, {22, "D75"}, {23, "D50"},
    {24, "ISO Studio Tungsten"}, {255, "Other"},
    // CameraOrientation
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // CameraPictureStyle
    {33, "33"}, {34, "34"}, {35, "35"}, {129, "129"}, {130, "130"}, {131, "131"}, {132, "132"},
    {133, "133"}, {134, "134"},
    // CameraType
    {0, "0"}, {1, "1"}, {6, "6"},
    // CardShutterLock
    {0, "On"}, {1, "Off"},
    // CaseAutoSetting
    {-1, "-1"}, {0, "0"}, {1, "1"}, {2147483647, "2147483647"},
    // CasioImageSize
    {0, "0"}, {4, "4"}, {5, "5"}, {20, "20"}, {21, "21"}, {22, "22"}, {36, "36"},
    // CasioQuality
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Categories
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Category
    {0, "(none)"}, {4096, "Mii"}, {8192, "Man"}, {16384, "Woman"},
    // CenterWeightedAreaSize
    {0, "0"}, {1, "1"}, {4, "4"},
    // Channel1Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel1Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"}, {38, "LeftTotal"},
    {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"}, {42, "Mono"},
    {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"}, {100, "UseCoordinates"},
    {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"}, {203, "Ambisonic_Z"},
    {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"}, {301, "HeadphonesLeft"},
    {302, "HeadphonesRight"}, {304, "ClickTrack"}, {305, "ForeignLanguage"}, {400, "Discrete"},
    {65536, "Discrete_0"}, {65537, "Discrete_1"}, {65538, "Discrete_2"}, {65539, "Discrete_3"},
    {65540, "Discrete_4"}, {65541, "Discrete_5"}, {65542, "Discrete_6"}, {65543, "Discrete_7"},
    {65544, "Discrete_8"}, {65545, "Discrete_9"}, {65546, "Discrete_10"}, {65547, "Discrete_11"},
    {65548, "Discrete_12"}, {65549, "Discrete_13"}, {65550, "Discrete_14"}, {65551, "Discrete_15"},
    {131071, "Discrete_65535"}, {4294967295, "Unknown"},
    // Channel2Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel2Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"}, {38, "LeftTotal"},
    {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"}, {42, "Mono"},
    {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"}, {100, "UseCoordinates"},
    {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"}, {203, "Ambisonic_Z"},
    {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"}, {301, "HeadphonesLeft"},
    {302, "HeadphonesRight"}, {304, "ClickTrack"}, {305, "ForeignLanguage"}, {400, "Discrete"},
    {65536, "Discrete_0"}, {65537, "Discrete_1"}, {65538, "Discrete_2"}, {65539, "Discrete_3"},
    {65540, "Discrete_4"}, {65541, "Discrete_5"}, {65542, "Discrete_6"}, {65543, "Discrete_7"},
    {65544, "Discrete_8"}, {65545, "Discrete_9"}, {65546, "Discrete_10"}, {65547, "Discrete_11"},
    {65548, "Discrete_12"}, {65549, "Discrete_13"}, {65550, "Discrete_14"}, {65551, "Discrete_15"},
    {131071, "Discrete_65535"}, {4294967295, "Unknown"},
    // Channel3Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel3Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"}, {38, "LeftTotal"},
    {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"}, {42, "Mono"},
    {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"}, {100, "UseCoordinates"},
    {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"}, {203, "Ambisonic_Z"},
    {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"}, {301, "HeadphonesLeft"},
    {302, "HeadphonesRight"}, {304, "ClickTrack"}, {305, "ForeignLanguage"}, {400, "Discrete"},
    {65536, "Discrete_0"}, {65537, "Discrete_1"}, {65538, "Discrete_2"}, {65539, "Discrete_3"},
    {65540, "Discrete_4"}, {65541, "Discrete_5"}, {65542, "Discrete_6"}, {65543, "Discrete_7"},
    {65544, "Discrete_8"}, {65545, "Discrete_9"}, {65546, "Discrete_10"}, {65547, "Discrete_11"},
    {65548, "Discrete_12"}, {65549, "Discrete_13"}, {65550, "Discrete_14"}, {65551, "Discrete_15"},
    {131071, "Discrete_65535"}, {4294967295, "Unknown"},
    // Channel4Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel4Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"}, {38, "LeftTotal"},
    {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"}, {42, "Mono"},
    {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"}, {100, "UseCoordinates"},
    {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"}, {203, "Ambisonic_Z"},
    {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"}, {301, "HeadphonesLeft"},
    {302, "HeadphonesRight"}, {304, "ClickTrack"}, {305, "ForeignLanguage"}, {400, "Discrete"},
    {65536, "Discrete_0"}, {65537, "Discrete_1"}, {65538, "Discrete_2"}, {65539, "Discrete_3"},
    {65540, "Discrete_4"}, {65541, "Discrete_5"}, {65542, "Discrete_6"}, {65543, "Discrete_7"},
    {65544, "Discrete_8"}, {65545, "Discrete_9"}, {65546, "Discrete_10"}, {65547, "Discrete_11"},
    {65548, "Discrete_12"}, {65549, "Discrete_13"}, {65550, "Discrete_14"}, {65551, "Discrete_15"},
    {131071, "Discrete_65535"}, {4294967295, "Unknown"},
    // Channel5Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel5Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"}, {38, "LeftTotal"},
    {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"}, {42, "Mono"},
    {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"}, {100, "UseCoordinates"},
    {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"}, {203, "Ambisonic_Z"},
    {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"}, {301, "HeadphonesLeft"},
    {302, "HeadphonesRight"}, {304, "ClickTrack"}, {305, "ForeignLanguage"}, {400, "Discrete"},
    {65536, "Discrete_0"}, {65537, "Discrete_1"}, {65538, "Discrete_2"}, {65539, "Discrete_3"},
    {65540, "Discrete_4"}, {65541, "Discrete_5"}, {65542, "Discrete_6"}, {65543, "Discrete_7"},
    {65544, "Discrete_8"}, {65545, "Discrete_9"}, {65546, "Discrete_10"}, {65547, "Discrete_11"},
    {65548, "Discrete_12"}, {65549, "Discrete_13"}, {65550, "Discrete_14"}, {65551, "Discrete_15"},
    {131071, "Discrete_65535"}, {4294967295, "Unknown"},
    // Channel6Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel6Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"}, {38, "LeftTotal"},
    {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"}, {42, "Mono"},
    {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"}, {100, "UseCoordinates"},
    {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"}, {203, "Ambisonic_Z"},
    {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"}, {301, "HeadphonesLeft"},
    {302, "HeadphonesRight"}, {304, "ClickTrack"}, {305, "ForeignLanguage"}, {400, "Discrete"},
    {65536, "Discrete_0"}, {65537, "Discrete_1"}, {65538, "Discrete_2"}, {65539, "Discrete_3"},
    {65540, "Discrete_4"}, {65541, "Discrete_5"}, {65542, "Discrete_6"}, {65543, "Discrete_7"},
    {65544, "Discrete_8"}, {65545, "Discrete_9"}, {65546, "Discrete_10"}, {65547, "Discrete_11"},
    {65548, "Discrete_12"}, {65549, "Discrete_13"}, {65550, "Discrete_14"}, {65551, "Discrete_15"},
    {131071, "Discrete_65535"}, {4294967295, "Unknown"},
    // Channel7Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel7Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"}, {38, "LeftTotal"},
    {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"}, {42, "Mono"},
    {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"}, {100, "UseCoordinates"},
    {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"}, {203, "Ambisonic_Z"},
    {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"}, {301, "HeadphonesLeft"},
    {302, "HeadphonesRight"}, {304, "ClickTrack"}, {305, "ForeignLanguage"}, {400, "Discrete"},
    {65536, "Discrete_0"}, {65537, "Discrete_1"}, {65538, "Discrete_2"}, {65539, "Discrete_3"},
    {65540, "Discrete_4"}, {65541, "Discrete_5"}, {65542, "Discrete_6"}, {65543, "Discrete_7"},
    {65544, "Discrete_8"}, {65545, "Discrete_9"}, {65546, "Discrete_10"}, {65547, "Discrete_11"},
    {65548, "Discrete_12"}, {65549, "Discrete_13"}, {65550, "Discrete_14"}, {65551, "Discrete_15"},
    {131071, "Discrete_65535"}, {4294967295, "Unknown"},
    // Channel8Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel8Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"}, {38, "LeftTotal"},
    {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"}, {42, "Mono"},
    {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"}, {100, "UseCoordinates"},
    {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"}, {203, "Ambisonic_Z"},
    {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"}, {301, "HeadphonesLeft"},
    {302, "HeadphonesRight"}, {304, "ClickTrack"}, {305, "ForeignLanguage"}, {400, "Discrete"},
    {65536, "Discrete_0"}, {65537, "Discrete_1"}, {65538, "Discrete_2"}, {65539, "Discrete_3"},
    {65540, "Discrete_4"}, {65541, "Discrete_5"}, {65542, "Discrete_6"}, {65543, "Discrete_7"},
    {65544, "Discrete_8"}, {65545, "Discrete_9"}, {65546, "Discrete_10"}, {65547, "Discrete_11"},
    {65548, "Discrete_12"}, {65549, "Discrete_13"}, {65550, "Discrete_14"}, {65551, "Discrete_15"},
    {131071, "Discrete_65535"}, {4294967295, "Unknown"},
    // ChannelType
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // ChapterPhysicalEquivalent
    {10, "10"}, {20, "20"}, {30, "30"}, {40, "40"}, {50, "50"}, {60, "60"}, {70, "70"},
    // ChapterProcessCodecID
    {0, "0"}, {1, "1"},
    // ChapterProcessTime
    {0, "0"}, {1, "1"}, {2, "2"},
    // ChapterTranslateCodec
    {0, "0"}, {1, "1"},
    // CharacterSet
    {1, "38 characters ISO 646"}, {2, "65 characters ISO 646"}, {3, "95 characters ISO 646"},
    {4, "191 characters ISO 8850-1"}, {5, "ISO 2022"},
    {6, "Includes characters not ISO 2375 registered"},
    // ChartDepthUnits
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // ChartFormat
    {47500, "47500"}, {47501, "47501"}, {47502, "47502"}, {47503, "47503"}, {47504, "47504"},
    {47505, "47505"}, {47506, "47506"}, {47507, "47507"}, {47508, "47508"}, {47509, "47509"},
    {47510, "47510"},
    // ChartSoundingDatum
    {47600, "47600"}, {47601, "47601"}, {47602, "47602"}, {47603, "47603"}, {47604, "47604"},
    {47605, "47605"}, {47606, "47606"}, {47607, "47607"}, {47608, "47608"}, {47609, "47609"},
    {47610, "47610"}, {47611, "47611"}, {47612, "47612"}, {47613, "47613"},
    // ChromaFormat
    {0, "0"}, {2, "2"}, {3, "3"}, {7, "7"},
    // ChromaticAberrationCorrection
    {0, "0"}, {1, "1"}, {255, "255"},
    // ChromaticityColorant
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Clarity
    {-5000, "-5000"}, {-4000, "-4000"}, {-3000, "-3000"}, {-2000, "-2000"}, {-1000, "-1000"},
    {0, "0"}, {1000, "1000"}, {2000, "2000"}, {3000, "3000"}, {4000, "4000"}, {5000, "5000"},
    // ClassifyingCountryCodeMethod
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {10, "10"}, {11, "11"},
    {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    // CleanFaxData
    {0, "0"}, {1, "1"}, {2, "2"},
    // ClearRetouch
    {0, "Off"}, {1, "On"},
    // CmdDialsApertureSetting
    {1, "1"}, {2, "2"},
    // CmdDialsMenuAndPlayback
    {1, "1"}, {2, "2"}, {3, "3"},
    // CodePage
    {1252, "Windows Latin 1 (Western European)"}, {65001, "Unicode (UTF-8)"},
    // CodecDecodeAll
    {0, "No"}, {1, "Yes"},
    // CodingMethods
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // ColorAdjustmentMode
    {0, "Off"}, {1, "On"},
    // ColorChromeEffect
    {0, "0"}, {32, "32"}, {64, "64"},
    // ColorChromeFXBlue
    {0, "0"}, {32, "32"}, {64, "64"},
    // ColorClass
    {0, "0 (None)"}, {1, "1 (Winner)"}, {2, "2 (Winner alt)"}, {3, "3 (Superior)"},
    {4, "4 (Superior alt)"}, {5, "5 (Typical)"}, {6, "6 (Typical alt)"}, {7, "7 (Extras)"},
    {8, "8 (Trash)"},
    // ColorDataVersion
    {64, "64"}, {65, "65"},
    // ColorEffect
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {8, "8"},
    // ColorFilter
    {0, "0"}, {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // ColorMode
    {0, "0"}, {2, "2"}, {3, "3"},
    // ColorMoireReduction
    {0, "Off"}, {1, "On"},
    // ColorMoireReductionMode
    {0, "Off"}, {1, "Low"}, {2, "Medium"}, {3, "High"},
    // ColorRepresentation
    {0, "0"}, {256, "256"}, {768, "768"}, {769, "769"}, {770, "770"}, {771, "771"}, {772, "772"},
    {773, "773"}, {1024, "1024"}, {1025, "1025"}, {1026, "1026"}, {1027, "1027"}, {1028, "1028"},
    {1029, "1029"},
    // ColorSpace
    {0, "Calibrated RGB"}, {1, "Device RGB"}, {2, "Device CMYK"},
    // ColorSpecApproximation
    {0, "Not Specified"}, {1, "Accurate"}, {2, "Exceptional Quality"}, {3, "Reasonable Quality"},
    {4, "Poor Quality"},
    // ColorSpecMethod
    {1, "Enumerated"}, {2, "Restricted ICC"}, {3, "Any ICC"}, {4, "Vendor Color"},
    // ColorTemperatureSetting
    {0, "0"}, {2, "2"},
    // ColorTransform
    {0, "0"}, {1, "1"}, {2, "2"},
    // ColorType
    {8, "8"}, {10, "10"}, {12, "12"}, {14, "14"},
    // ColorimetricReference
    {0, "Scene-referred"}, {1, "Output-referred"}, {2, "Output-referred (HDR)"},
    // ColorimetricSpecification
    {0, "User-defined"}, {1, "Printing density"}, {4, "Unspecified video"}, {5, "SMPTE 274M"},
    {6, "ITU-R 709-4"}, {7, "ITU-R 601-5 system B or G (625)"}, {8, "ITU-R 601-5 system M (525)"},
    {9, "Composite video (NTSC)"}, {10, "Composite video (PAL)"}, {13, "SMPTE ADX"},
    {14, "ITU-R 2020"}, {15, "P3D65"}, {16, "P3DCI"}, {17, "P3D60"}, {18, "ACES"},
    // CommandDialFrameAdvanceZoom
    {0, "0"}, {1, "1"}, {2, "2"},
    // CommandDialPlaybackMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"},
    // CommandDialVideoPlaybackMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // ComponentsConfiguration
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {50, "50"}, {51, "51"}, {52, "52"}, {100, "100"}, {101, "101"}, {102, "102"}, {103, "103"},
    {150, "150"}, {151, "151"}, {152, "152"}, {153, "153"}, {154, "154"}, {155, "155"},
    {156, "156"},
    // CompositeImage
    {0, "Unknown"}, {1, "Not a Composite Image"}, {2, "General Composite Image"},
    {3, "Composite Image Captured While Shooting"},
    // CompositeImageMode
    {0, "0"}, {1, "1"}, {2, "2"}, {32, "32"}, {128, "128"}, {1024, "1024"},
    // Compression
    {0, "None"}, {1, "8-Bit RLE"}, {2, "4-Bit RLE"}, {3, "Bitfields"}, {4, "JPEG"}, {5, "PNG"},
    // CompressionClass
    {0, "Class 1 - 35mm film; Pictoral hard copy"}, {1, "Class 2 - Large format film"},
    {2, "Class 3 - Text and graphics, high resolution"},
    {3, "Class 4 - Text and graphics, high dynamic range"},
    // CompressionType
    {2, "2"}, {3, "3"}, {6, "6"}, {8, "8"}, {722, "722"}, {726, "726"}, {728, "728"},
    // ConstantFrameRate
    {0, "Unknown"}, {1, "Constant Frame Rate"}, {2, "Each Temporal Layer is Constant Frame Rate"},
    // ContentCompressionAlgorithm
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // ContentEncodingType
    {0, "0"}, {1, "1"},
    // ContentEncryptionAlgorithm
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // ContentSignatureAlgorithm
    {0, "0"}, {1, "1"},
    // ContentSignatureHashAlgorithm
    {0, "0"}, {1, "1"}, {2, "2"},
    // ContinuousBracketing
    {771, "771"}, {1795, "1795"},
    // ContinuousModeDisplay
    {0, "Off"}, {1, "On"},
    // Contrast
    {0, "Normal"}, {1, "Low"}, {2, "High"}, {16, "Normal"}, {17, "+1"}, {18, "-1"},
    // ContrastDetectAFInFocus
    {0, "No"}, {1, "Yes"},
    // ContrastHighlightShadowAdj
    {0, "Off"}, {1, "On"},
    // ControlDialSet
    {0, "0"}, {1, "1"},
    // ControlPanelCategory
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"},
    // ControlRingResponse
    {0, "0"}, {1, "1"},
    // ControlRingRotation
    {0, "0"}, {1, "1"},
    // ConvergenceBaseImage
    {0, "0"}, {1, "1"}, {255, "255"},
    // ConversionLens
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // CoordinateUnits
    {0, "0"}, {1, "1"},
    // CopyrightFlag
    {0, "0"}, {1, "1"},
    // CopyrightStatus
    {1, "1"}, {255, "255"},
    // CreativeStyle
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {8, "8"}, {9, "9"}, {11, "11"},
    {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    // CreativeStyleSetting
    {16, "16"}, {32, "32"}, {64, "64"}, {80, "80"}, {96, "96"}, {160, "160"},
    // CreativeStyleWasChanged
    {0, "No"}, {1, "Yes"},
    // CreatorAppID
    {0, "Unknown"}, {1, "Paint Shop Pro"},
    // CreatorSoftware
    {1, "Mobigen"}, {2, "Mobipocket"}, {200, "Kindlegen (Windows)"}, {201, "Kindlegen (Linux)"},
    {202, "Kindlegen (Mac)"},
    // CropAspectRatio
    {0, "Free"}, {1, "3:2"}, {2, "2:3"}, {3, "4:3"}, {4, "3:4"}, {5, "A-size Landscape"},
    {6, "A-size Portrait"}, {7, "Letter-size Landscape"}, {8, "Letter-size Portrait"}, {9, "4:5"},
    {10, "5:4"}, {11, "1:1"}, {12, "Circle"}, {65535, "Custom"},
    // CropMode
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"}, {8, "8"},
    // CropYCommonOffset
    {0, "0"}, {1, "1"},
    // Cropping
    {0, "Off"}, {1, "On"},
    // CrossProcess
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {33, "33"}, {34, "34"}, {35, "35"},
    // CustomRendered
    {0, "Normal"}, {1, "Custom"}, {2, "HDR (no original saved)"}, {3, "HDR (original saved)"},
    {4, "Original (for HDR)"}, {6, "Panorama"}, {7, "Portrait HDR"}, {8, "Portrait"},
    // CustomSettingsBank
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // CustomWBError
    {0, "0"}, {1, "1"},
    // CustomWBSetting
    {0, "0"}, {1, "1"},
    // DECPosition
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // DRangePriority
    {0, "0"}, {1, "1"},
    // DRangePriorityAuto
    {1, "1"}, {2, "2"}, {3, "3"},
    // DRangePriorityFixed
    {1, "1"}, {2, "2"},
    // DXCropAlert
    {0, "Off"}, {1, "On"},
    // DarkFocusEnvironment
    {1, "No"}, {2, "Yes"},
    // DataFormat
    {0, "0"}, {1, "1"},
    // DataSign
    {0, "Unsigned"}, {1, "Signed"},
    // DateStampMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // DayOfWeek
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // DefaultBlackRender
    {0, "Auto"}, {1, "None"},
    // DefaultEraseOption
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // DeltaType
    {0, "0"}, {1, "1"},
    // DepthFormat
    {0, "Unknown"}, {1, "Linear"}, {2, "Inverse"},
    // DepthMeasureType
    {0, "Unknown"}, {1, "Optical Axis"}, {2, "Optical Ray"},
    // DepthUnits
    {0, "Unknown"}, {1, "Meters"},
    // DestinationCity
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"},
    {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"},
    {33, "33"}, {34, "34"}, {35, "35"}, {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"},
    {41, "41"}, {42, "42"}, {43, "43"}, {44, "44"}, {45, "45"}, {46, "46"}, {47, "47"}, {48, "48"},
    {49, "49"}, {50, "50"}, {51, "51"}, {52, "52"}, {53, "53"}, {54, "54"}, {55, "55"}, {56, "56"},
    {57, "57"}, {58, "58"}, {59, "59"}, {60, "60"}, {61, "61"}, {62, "62"}, {63, "63"}, {64, "64"},
    {65, "65"}, {66, "66"}, {67, "67"}, {68, "68"}, {69, "69"}, {70, "70"}, {71, "71"}, {72, "72"},
    {73, "73"}, {74, "74"},
    // DestinationDST
    {0, "No"}, {1, "Yes"},
    // DeviceType
    {4096, "4096"}, {8192, "8192"}, {12288, "12288"}, {73728, "73728"}, {3145728, "3145728"},
    // DialDirectionTvAv
    {0, "0"}, {1, "1"},
    // DiffractionCompensation
    {0, "Off"}, {1, "On"},
    // DiffractionCorrection
    {0, "0"}, {1, "1"},
    // DigitalZoom
    {65536, "65536"}, {65537, "65537"}, {104857, "104857"}, {131072, "131072"}, {209715, "209715"},
    {262144, "262144"},
    // DigitalZoomOn
    {0, "Off"}, {1, "On"},
    // DisplayAllAFPoints
    {0, "Enable"}, {1, "Disable"},
    // DisplaySize
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // DisplayUnit
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // DisplayXResolutionUnit
    {-3, "-3"}, {-2, "-2"}, {-1, "-1"}, {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    {6, "6"},
    // DisplayYResolutionUnit
    {-3, "-3"}, {-2, "-2"}, {-1, "-1"}, {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    {6, "6"},
    // DisplayedUnitsX
    {1, "inches"}, {2, "cm"},
    // DisplayedUnitsY
    {1, "inches"}, {2, "cm"},
    // DistortionCompensation
    {-1, "-1"}, {1, "1"}, {2, "2"},
    // DistortionCorrParamsNumber
    {11, "11"}, {16, "16"},
    // DistortionCorrParamsPresent
    {0, "No"}, {1, "Yes"},
    // DistortionCorrection
    {0, "0"}, {1, "1"}, {17, "17"}, {255, "255"},
    // DistortionCorrection2
    {0, "Off"}, {1, "On"},
    // DistortionCorrectionSetting
    {0, "Off"}, {1, "On"},
    // DittoKey
    {0, "Same"}, {1, "New"},
    // DocFlags
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"},
    {13, "13"}, {14, "14"}, {15, "15"},
    // DriveMode
    {0, "0"}, {1, "1"}, {2, "2"},
    // DriveMode2
    {0, "0"}, {1, "1"}, {4, "4"}, {5, "5"}, {8, "8"}, {9, "9"}, {770, "770"}, {771, "771"},
    {1794, "1794"}, {1795, "1795"},
    // DynamicAFAreaSize
    {0, "0"}, {1, "1"}, {2, "2"},
    // DynamicAreaAFAssist
    {0, "0"}, {1, "1"},
    // DynamicRange
    {0, "0"}, {1, "1"},
    // DynamicRangeBoost
    {0, "Off"}, {1, "On"},
    // DynamicRangeExpansion
    {0, "0"}, {3, "3"}, {4, "4"}, {5, "5"},
    // DynamicRangeOptimizer
    {0, "Off"}, {1, "Standard"}, {2, "Advanced Auto"}, {3, "Auto"}, {8, "Advanced Lv1"},
    {9, "Advanced Lv2"}, {10, "Advanced Lv3"}, {11, "Advanced Lv4"}, {12, "Advanced Lv5"},
    {16, "Lv1"}, {17, "Lv2"}, {18, "Lv3"}, {19, "Lv4"}, {20, "Lv5"},
    // DynamicRangeOptimizerMode
    {0, "0"}, {1, "1"}, {2, "2"},
    // DynamicRangeOptimizerSetting
    {0, "0"}, {1, "1"}, {2, "2"},
    // DynamicRangeSetting
    {0, "0"}, {1, "1"}, {256, "256"}, {512, "512"}, {513, "513"}, {32768, "32768"},
    // ETTLII
    {0, "Evaluative"}, {1, "Average"},
    // EVFGrid
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // EVFImageFrame
    {0, "Off"}, {1, "On"},
    // EVFReleaseIndicator
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // EVFWarmDisplayMode
    {0, "0"}, {1, "1"}, {2, "2"},
    // EXRAuto
    {0, "0"}, {1, "1"},
    // EXRMode
    {256, "256"}, {512, "512"}, {768, "768"},
    // EasyExposureCompensation
    {0, "0"}, {1, "1"}, {2, "2"},
    // EdgeNoiseReduction
    {0, "Off"}, {1, "On"},
    // ElectronicFrontCurtainShutter
    {0, "Off"}, {1, "On"},
    // ElectronicVR
    {0, "Off"}, {1, "On"},
    // EmptySlotRelease
    {0, "0"}, {1, "1"},
    // Encryption
    {0, "None"}, {1, "Old Mobipocket"}, {2, "Mobipocket"},
    // EnergySavingMode
    {0, "Off"}, {1, "On"},
    // EnhanceDarkTones
    {0, "Off"}, {1, "On"},
    // Enhancement
    {0, "0"}, {1, "1"}, {3, "3"}, {5, "5"}, {9, "9"},
    // ExcursionTolerance
    {0, "0"}, {1, "1"},
    // ExposureBracketStepSize
    {3, "0.3"}, {4, "0.5"}, {5, "0.7"}, {8, "1.0"}, {11, "1.3"}, {12, "1.5"}, {13, "1.7"},
    {16, "2.0"},
    // ExposureBracketingIndicatorLast
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // ExposureCompAutoCancel
    {0, "Enable"}, {1, "Disable"},
    // ExposureCompStepSize
    {1, "1"}, {2, "2"}, {3, "3"},
    // ExposureCompensationMode
    {0, "0"}, {1, "1"},
    // ExposureControlStepSize
    {0, "0"}, {1, "1"}, {2, "2"},
    // ExposureDelayMode
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // ExposureIndicator
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // ExposureLevelIncrements
    {0, "1/3 Stop"}, {1, "1/2 Stop"},
    // ExposureMode
    {0, "Auto"}, {1, "Manual"}, {2, "Auto bracket"},
    // ExposureModeInManual
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // ExposureProgram
    {0, "Not Defined"}, {1, "Manual"}, {2, "Program AE"}, {3, "Aperture-priority AE"},
    {4, "Shutter speed priority AE"}, {5, "Creative (Slow speed)"}, {6, "Action (High speed)"},
    {7, "Portrait"}, {8, "Landscape"}, {9, "Bulb"},
    // ExposureWarning
    {0, "0"}, {1, "1"},
    // ExtendedMenuBanks
    {0, "Off"}, {1, "On"},
    // ExtendedPhotoShootingBanks
    {0, "On"}, {1, "Off"},
    // ExtendedShutterSpeeds
    {0, "Off"}, {1, "On"},
    // ExtendedWBDetect
    {0, "Off"}, {1, "On"},
    // ExternalFlashBounce
    {0, "No"}, {1, "Yes"},
    // ExternalFlashExposureComp
    {0, "0"}, {144, "144"}, {164, "164"}, {167, "167"}, {168, "168"}, {171, "171"}, {172, "172"},
    {175, "175"}, {176, "176"}, {179, "179"}, {180, "180"},
    // ExternalFlashFlags
    {0, "0"}, {2, "2"}, {4, "4"}, {7, "7"},
    // ExtraSamples
    {0, "Unspecified"}, {1, "Associated Alpha"}, {2, "Unassociated Alpha"},
    // EyeDetection
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // EyeStartAF
    {0, "On"}, {1, "Off"},
    // FaceDetect
    {0, "Off"}, {1, "On"},
    // FaceDetection
    {0, "0"}, {98, "98"},
    // FaceOrientation
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // FaceRecognition
    {0, "Off"}, {1, "On"},
    // FacesDetected
    {0, "No"}, {1, "Yes"},
    // FaxProfile
    {0, "Does not conform"}, {1, "Minimal B&W lossless, S"}, {2, "Extended B&W lossless, F"},
    {3, "Lossless JBIG B&W, J"}, {4, "Lossy color and grayscale, C"},
    {5, "Lossless color and grayscale, L"}, {6, "Mixed raster content, M"}, {7, "Profile T"},
    {255, "Multi Profiles"},
    // FileAttributes
    {0, "Read-only"}, {1, "Hidden"}, {2, "System"}, {3, "Volume"}, {4, "Directory"}, {5, "Archive"},
    {6, "6"}, {7, "Normal"}, {8, "Temporary"}, {9, "Sparse"}, {10, "Reparse point"},
    {11, "Compressed"}, {12, "Offline"}, {13, "Not indexed"}, {14, "Encrypted"},
    // FileFlags
    {0, "Debug"}, {1, "Pre-release"}, {2, "Patched"}, {3, "Private build"}, {4, "Info inferred"},
    {5, "Special build"},
    // FileFormat
    {65536, "65536"}, {65538, "65538"}, {65539, "65539"}, {131073, "131073"},
    // FileNumberMemory
    {0, "Off"}, {1, "On"},
    // FileNumberSequence
    {0, "Off"}, {1, "On"},
    // FileOS
    {1, "Win16"}, {2, "PM-16"}, {3, "PM-32"}, {4, "Win32"}, {65536, "DOS"},
    {65537, "Windows 16-bit"}, {65540, "Windows 32-bit"}, {131072, "OS/2 16-bit"},
    {131074, "OS/2 16-bit PM-16"}, {196608, "OS/2 32-bit"}, {196611, "OS/2 32-bit PM-32"},
    {262144, "Windows NT"}, {262148, "Windows NT 32-bit"},
    // FileSource
    {1, "Film Scanner"}, {2, "Reflection Print Scanner"}, {3, "Digital Camera"},
    // FillFlashAutoReduction
    {0, "Enable"}, {1, "Disable"},
    // FillMethod
    {0, "0"}, {1, "1"},
    // FillOrder
    {1, "Normal"}, {2, "Reversed"},
    // FilmGrainEffect
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // FilmMode
    {0, "0"}, {256, "256"}, {272, "272"}, {288, "288"}, {304, "304"}, {512, "512"}, {768, "768"},
    {1024, "1024"}, {1280, "1280"}, {1281, "1281"}, {1536, "1536"}, {1792, "1792"}, {2048, "2048"},
    {2304, "2304"}, {2560, "2560"}, {2816, "2816"},
    // FilterEffect
    {128, "128"}, {129, "129"}, {130, "130"}, {131, "131"}, {132, "132"}, {255, "255"},
    // FilterEffectAuto
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // FilterEffectMonochrome
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // FilterEffectUserDef1
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // FilterEffectUserDef2
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // FilterEffectUserDef3
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // FinishExposure
    {0, "0"}, {1, "1"},
    // FinishFileType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // FinishLook
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // FinishNoise
    {0, "0"}, {1, "1"}, {2, "2"},
    // FinishResolution
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // FinishSharpening
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Flags
    {0, "0"}, {1, "1"}, {3, "3"},
    // Flash
    {0, "No Flash"}, {1, "Fired"},
    // FlashAction
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // FlashAction2
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"},
    // FlashActionExternal
    {121, "Fired"}, {122, "Fired"}, {136, "Did not fire"},
    // FlashAttributes
    {0, "0"}, {3, "3"}, {4, "4"},
    // FlashBurstPriority
    {0, "0"}, {1, "1"},
    // FlashButtonFunction
    {0, "0"}, {1, "1"},
    // FlashColorFilter
    {0, "0"}, {1, "1"}, {2, "2"}, {9, "9"}, {10, "10"}, {65, "65"}, {66, "66"}, {67, "67"},
    {68, "68"}, {128, "128"},
    // FlashControl
    {0, "0"}, {1, "1"}, {2, "2"},
    // FlashControlMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // FlashCurtain
    {0, "0"}, {1, "1"}, {2, "2"},
    // FlashDefault
    {0, "0"}, {1, "1"},
    // FlashDevice
    {0, "0"}, {1, "1"}, {4, "4"}, {5, "5"},
    // FlashExposureCompArea
    {0, "0"}, {1, "1"},
    // FlashExposureIndicator
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // FlashExposureIndicatorLast
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // FlashExposureIndicatorNext
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // FlashExposureLock
    {0, "Off"}, {1, "On"},
    // FlashFired
    {0, "No"}, {1, "Yes"},
    // FlashFiring
    {0, "0"}, {1, "1"},
    // FlashFunction
    {0, "0"}, {768, "768"}, {4613, "4613"}, {4622, "4622"}, {4750, "4750"}, {4782, "4782"},
    {5134, "5134"}, {5262, "5262"}, {5504, "5504"}, {6030, "6030"},
    // FlashGNDistance
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"},
    {34, "34"}, {35, "35"}, {36, "36"}, {255, "255"},
    // FlashGroupCControlMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // FlashIlluminationPattern
    {0, "0"}, {1, "1"}, {2, "2"},
    // FlashIntensity
    {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"},
    // FlashLevel
    {-32768, "Low"}, {-9, "-9/3"}, {-8, "-8/3"}, {-7, "-7/3"}, {-6, "-6/3"}, {-5, "-5/3"},
    {-4, "-4/3"}, {-3, "-3/3"}, {-2, "-2/3"}, {-1, "-1/3"}, {0, "Normal"}, {1, "+1/3"}, {2, "+2/3"},
    {3, "+3/3"}, {4, "+4/3"}, {5, "+5/3"}, {6, "+6/3"}, {9, "+9/3"}, {128, "n/a"}, {32767, "High"},
    // FlashMasterControlMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // FlashMetering
    {0, "0"}, {1, "1"},
    // FlashMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // FlashModel
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {9, "9"},
    {11, "11"}, {13, "13"}, {15, "15"},
    // FlashRemoteControl
    {0, "0"}, {1, "1"}, {2, "2"},
    // FlashShutterSpeed
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"},
    // FlashStatus
    {0, "0"}, {2, "2"},
    // FlashStatusExternal
    {1, "1"}, {2, "2"}, {3, "3"},
    // FlashSyncSpeed
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // FlashSyncSpeedAv
    {0, "Auto"}, {1, "1/200 Fixed"},
    // FlashType
    {0, "0"}, {1, "1"}, {2, "2"},
    // FlashWarning
    {0, "0"}, {1, "1"},
    // FlashWirelessOption
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // FlickAdvanceDirection
    {0, "0"}, {1, "1"},
    // FlickerReduce
    {0, "Off"}, {1, "On"},
    // FlickerReductionIndicator
    {0, "On"}, {1, "Off"},
    // FlickerReductionShooting
    {0, "Off"}, {1, "On"},
    // FocalPlaneResolutionUnit
    {1, "No Absolute Unit"}, {2, "inches"}, {3, "centimeters"}, {4, "mm"}, {5, "um"},
    // FocalType
    {0, "0"}, {2, "2"},
    // FocusBracketing
    {0, "Off"}, {1, "On"},
    // FocusBracketingCropDepthComposite
    {0, "Off"}, {1, "On"},
    // FocusBracketingDepthComposite
    {0, "Off"}, {1, "On"},
    // FocusBracketingExposureSmoothing
    {0, "Off"}, {1, "On"},
    // FocusDisplayAIServoAndMF
    {0, "Enable"}, {1, "Disable"},
    // FocusHoldButton
    {0, "0"}, {1, "1"},
    // FocusMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {5, "5"}, {6, "6"}, {8, "8"},
    // FocusModeSetting
    {17, "17"}, {18, "18"}, {19, "19"}, {32, "32"}, {48, "48"},
    // FocusModeSwitch
    {0, "0"}, {1, "1"},
    // FocusPeakingDisplay
    {0, "Off"}, {1, "On"},
    // FocusPeakingHighlightColor
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // FocusPeakingLevel
    {0, "0"}, {1, "1"}, {2, "2"},
    // FocusPointBrightness
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // FocusPointLock
    {0, "Off"}, {1, "On"},
    // FocusPointPersistence
    {0, "0"}, {1, "1"},
    // FocusPointSelectionSpeed
    {1, "1"}, {2, "2"}, {3, "3"},
    // FocusPointWrap
    {0, "0"}, {1, "1"},
    // FocusRange
    {0, "0"}, {1, "1"},
    // FocusResult
    {0, "0"}, {1, "1"},
    // FocusRingRotation
    {0, "0"}, {1, "1"},
    // FocusShiftAutoReset
    {0, "Off"}, {1, "On"},
    // FocusShiftExposureLock
    {0, "Off"}, {1, "On"},
    // FocusStatus
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"},
    // FocusWarning
    {0, "0"}, {1, "1"},
    // FontFamily
    {0, "Don't Care"}, {1, "Roman"}, {2, "Swiss"}, {3, "Modern"}, {4, "Script"}, {5, "Decorative"},
    // FramingGridDisplay
    {1, "On"}, {2, "Off"},
    // FujiFlashMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {16, "16"}, {32768, "32768"},
    {33056, "33056"}, {33568, "33568"}, {38976, "38976"}, {39008, "39008"}, {39040, "39040"},
    {43296, "43296"}, {43552, "43552"}, {43808, "43808"}, {44320, "44320"}, {44576, "44576"},
    {44832, "44832"}, {51488, "51488"}, {51744, "51744"}, {52000, "52000"}, {52512, "52512"},
    {52768, "52768"}, {53024, "53024"}, {59680, "59680"},
    // FullHDHighSpeedRec
    {1, "Off"}, {2, "On"},
    // FullPressSnap
    {0, "Off"}, {1, "On"},
    // Func3Button
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    // GNDFilterType
    {0, "0"}, {1, "1"}, {2, "2"},
    // GPSAltitudeRef
    {0, "Above Sea Level"}, {1, "Below Sea Level"},
    // GPSDifferential
    {0, "No Correction"}, {1, "Differential Corrected"},
    // GPSMeasureMode
    {2, "2-Dimensional Measurement"}, {3, "3-Dimensional Measurement"},
    // GPSValid
    {0, "No"}, {1, "Yes"},
    // GTModelType
    {1, "1"}, {2, "2"}, {3, "3"}, {32767, "32767"},
    // GTRasterType
    {1, "1"}, {2, "2"}, {32767, "32767"},
    // GainControl
    {0, "None"}, {1, "Low gain up"}, {2, "High gain up"}, {3, "Low gain down"},
    {4, "High gain down"},
    // GenGraphicsMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {32, "32"},
    {33, "33"}, {34, "34"}, {35, "35"}, {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {49, "49"},
    {50, "50"}, {64, "64"}, {256, "256"}, {257, "257"}, {258, "258"}, {272, "272"},
    // GenericFlagData01
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // GeogAngularUnits
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // GeogAzimuthUnits
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // GeogEllipsoid
    {7001, "7001"}, {7002, "7002"}, {7003, "7003"}, {7004, "7004"}, {7005, "7005"}, {7006, "7006"},
    {7007, "7007"}, {7008, "7008"}, {7009, "7009"}, {7010, "7010"}, {7011, "7011"}, {7012, "7012"},
    {7013, "7013"}, {7014, "7014"}, {7015, "7015"}, {7016, "7016"}, {7017, "7017"}, {7018, "7018"},
    {7019, "7019"}, {7020, "7020"}, {7021, "7021"}, {7022, "7022"}, {7023, "7023"}, {7024, "7024"},
    {7025, "7025"}, {7026, "7026"}, {7027, "7027"}, {7028, "7028"}, {7029, "7029"}, {7030, "7030"},
    {7031, "7031"}, {7032, "7032"}, {7033, "7033"}, {7034, "7034"}, {7035, "7035"},
    {32767, "32767"},
    // GeogLinearUnits
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // GeogPrimeMeridian
    {8901, "8901"}, {8902, "8902"}, {8903, "8903"}, {8904, "8904"}, {8905, "8905"}, {8906, "8906"},
    {8907, "8907"}, {8908, "8908"}, {8909, "8909"}, {8910, "8910"}, {8911, "8911"},
    {32767, "32767"},
    // GrainEffectRoughness
    {0, "0"}, {32, "32"}, {64, "64"},
    // GrainEffectSize
    {0, "0"}, {16, "16"}, {32, "32"},
    // GripBatteryState
    {0, "0"}, {1, "Empty or Missing"}, {2, "Almost Empty"}, {3, "Running Low"}, {4, "Full"},
    {5, "5"},
    // GroupAreaC1
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // HCUsage
    {0, "0"}, {1, "1"}, {2, "2"},
    // HDMIBitDepth
    {1, "1"}, {2, "2"}, {5, "5"},
    // HDMIExternalRecorder
    {1, "On"}, {2, "Off"},
    // HDMIOutputHDR
    {2, "2"}, {3, "3"},
    // HDMIOutputRange
    {1, "1"}, {2, "2"}, {3, "3"},
    // HDMIOutputResolution
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // HDMIViewAssist
    {0, "Off"}, {1, "On"},
    // HDR
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // HDRImageType
    {3, "3"}, {4, "4"},
    // HDRLevel
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // HDRLevel2
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {255, "255"},
    // HDRSetting
    {1, "1"}, {16, "16"}, {17, "17"},
    // HDRSmoothing
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {48, "48"}, {255, "255"},
    // HandlerVendorID
    {1, "1"}, {20, "20"},
    // HasColorMap
    {0, "No"}, {1, "Yes"},
    // HasRealMergedData
    {0, "No"}, {1, "Yes"},
    // HighFrameRate
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // HighFrequencyFlickerReduction
    {0, "Off"}, {1, "On"},
    // HighISOMode
    {1, "On"}, {2, "Off"},
    // HighISONoiseReduction
    {0, "Standard"}, {1, "Low"}, {2, "Strong"}, {3, "Off"},
    // HighISONoiseReduction2
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {65535, "65535"},
    // HighSpeedSync
    {0, "Off"}, {1, "On"},
    // HighlightColorDistortReduct
    {0, "0"}, {1, "1"},
    // HighlightTonePriority
    {0, "Disable"}, {1, "Enable"},
    // HighlightWarning
    {0, "0"}, {1, "1"}, {2, "2"},
    // HometownCity
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"},
    {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"},
    {33, "33"}, {34, "34"}, {35, "35"}, {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"},
    {41, "41"}, {42, "42"}, {43, "43"}, {44, "44"}, {45, "45"}, {46, "46"}, {47, "47"}, {48, "48"},
    {49, "49"}, {50, "50"}, {51, "51"}, {52, "52"}, {53, "53"}, {54, "54"}, {55, "55"}, {56, "56"},
    {57, "57"}, {58, "58"}, {59, "59"}, {60, "60"}, {61, "61"}, {62, "62"}, {63, "63"}, {64, "64"},
    {65, "65"}, {66, "66"}, {67, "67"}, {68, "68"}, {69, "69"}, {70, "70"}, {71, "71"}, {72, "72"},
    {73, "73"}, {74, "74"},
    // HometownDST
    {0, "No"}, {1, "Yes"},
    // HostSoftwareRendering
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Hue
    {1, "1"}, {65535, "None"},
    // HueAdjust
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // HybridLogGamma
    {0, "Off"}, {1, "On"},
    // HyperlinksChanged
    {0, "No"}, {1, "Yes"},
    // IDCCreativeStyle
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // ISO
    {65534, "Auto 2"}, {65535, "Auto"},
    // ISOAutoHiLimit
    {36, "36"}, {38, "38"}, {39, "39"}, {40, "40"}, {42, "42"}, {44, "44"}, {45, "45"}, {46, "46"},
    {48, "48"}, {50, "50"}, {51, "51"}, {52, "52"}, {54, "54"}, {56, "56"}, {57, "57"}, {58, "58"},
    {60, "60"}, {62, "62"}, {63, "63"}, {64, "64"}, {66, "66"}, {68, "68"}, {69, "69"}, {70, "70"},
    {72, "72"}, {74, "74"}, {75, "75"}, {76, "76"}, {78, "78"}, {80, "80"}, {81, "81"}, {82, "82"},
    {84, "84"}, {86, "86"}, {87, "87"}, {88, "88"}, {90, "90"}, {96, "96"}, {102, "102"},
    {108, "108"}, {114, "114"},
    // ISOAutoShutterTime
    {-15, "-15"}, {-12, "-12"}, {-9, "-9"}, {-6, "-6"}, {-3, "-3"}, {0, "0"}, {1, "1"}, {2, "2"},
    {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"},
    {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"},
    {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"},
    {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"}, {34, "34"}, {35, "35"},
    {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"}, {41, "41"}, {42, "42"},
    // ISOSetting
    {0, "Auto"}, {174, "80 (Zone Matching Low)"}, {184, "200 (Zone Matching High)"},
    // ISOSpeedIncrements
    {0, "0"}, {1, "1"},
    // ISOStepSize
    {0, "0"}, {1, "1"}, {2, "2"},
    // IcingDetected
    {0, "0"}, {1, "1"}, {2, "2"},
    // Identification
    {25194, "25194"}, {27234, "27234"}, {42460, "42460"}, {42476, "42476"},
    // Illumination
    {0, "Off"}, {1, "On"},
    // ImageArea
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"},
    // ImageArrangement
    {0, "0"}, {1, "1"},
    // ImageAuthentication
    {0, "Off"}, {1, "On"},
    // ImageCaptureType
    {1, "1"}, {2, "2"}, {10, "10"}, {11, "11"}, {12, "12"},
    // ImageClass
    {0, "General Purpose"}, {4, "Tactical Imagery"},
    // ImageColorIndicator
    {0, "0"}, {1, "1"},
    // ImageDataDiscard
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // ImageDepthAxis
    {1, "1"}, {2, "2"}, {3, "3"},
    // ImageEffects
    {0, "0"}, {1, "1"}, {3, "3"}, {5, "5"}, {6, "6"}, {7, "7"}, {9, "9"}, {10, "10"}, {11, "11"},
    {12, "12"}, {13, "13"}, {15, "15"}, {17, "17"},
    // ImageGeneration
    {0, "0"}, {1, "1"},
    // ImageHeightAxis
    {1, "1"}, {2, "2"}, {3, "3"},
    // ImageMedium
    {0, "Color negative"}, {1, "Color reversal"}, {2, "Color hard copy"}, {3, "Thermal hard copy"},
    {4, "Black and white negative"}, {5, "Black and white reversal"},
    {6, "Black and white hard copy"}, {7, "Internegative"}, {8, "Synthetic image"},
    // ImageMode
    {0, "8-bit signed integer"}, {1, "16-bit signed integer"}, {2, "32-bit signed real"},
    {3, "complex 16-bit integer"}, {4, "complex 32-bit real"}, {6, "16-bit unsigned integer"},
    // ImagePixelFormat
    {0, "2-byte short integer"}, {1, "4-byte long integer"}, {2, "4-byte float"},
    {3, "8-byte double"},
    // ImageQuality
    {1, "1"}, {2, "2"}, {3, "3"}, {6, "6"}, {7, "7"}, {9, "9"}, {11, "11"}, {12, "12"},
    // ImageQuality2
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // ImageReviewMonitorOffTime
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // ImageRotated
    {0, "No"}, {1, "Yes"},
    // ImageSizeRAW
    {1, "1"}, {2, "2"}, {3, "3"},
    // ImageStabilization
    {0, "Off"}, {1, "On"}, {2, "Shoot Only"}, {3, "Panning"}, {4, "Dynamic"}, {256, "Off (2)"},
    {257, "On (2)"}, {258, "Shoot Only (2)"}, {259, "Panning (2)"}, {260, "Dynamic (2)"},
    // ImageStabilizationSetting
    {0, "Off"}, {1, "On"},
    // ImageTone
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {256, "256"}, {257, "257"}, {258, "258"}, {259, "259"},
    {260, "260"}, {261, "261"}, {262, "262"}, {263, "263"}, {264, "264"}, {265, "265"},
    {266, "266"}, {267, "267"}, {32768, "32768"}, {32769, "32769"}, {32770, "32770"},
    // ImageType
    {0, "0"}, {1, "1"},
    // ImageWidthAxis
    {1, "1"}, {2, "2"}, {3, "3"},
    // InclinationCorrection
    {0, "Off"}, {1, "On"},
    // Indexed
    {0, "Not indexed"}, {1, "Indexed"},
    // InfraredIlluminator
    {0, "Off"}, {1, "On"},
    // InitialAFPointAIServoAF
    {0, "0"}, {1, "1"}, {2, "2"},
    // InitialAFPointInServo
    {0, "0"}, {1, "1"}, {2, "2"},
    // InitialDisplayEffect
    {0, "Off"}, {1, "On"},
    // InkSet
    {1, "CMYK"}, {2, "Not CMYK"},
    // InstantPlaybackSetup
    {0, "0"}, {1, "1"}, {3, "3"},
    // InstrumentMode
    {1, "TEM"}, {2, "STEM"},
    // IntelligentAuto
    {0, "Off"}, {1, "On"},
    // IntelligentExposure
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // IntelligentResolution
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // InterchangeColorSpace
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // Interlace
    {0, "0"}, {8, "8"},
    // InterleavedField
    {0, "0"}, {1, "1"}, {2, "2"},
    // InternalFlash
    {0, "0"}, {1, "1"},
    // InteropIndex
    {3, "R03 - DCF option file (Adobe RGB)"}, {98, "R98 - DCF basic file (sRGB)"},
    // IntervalExposureSmoothing
    {0, "Off"}, {1, "On"},
    // IntervalPriority
    {0, "Off"}, {1, "On"},
    // Item00Type
    {271654917, "271654917"}, {603896814, "603896814"},
    // IterationEndAction
    {0, "0"}, {1, "1"}, {2, "2"},
    // JPEGProc
    {1, "Baseline"}, {14, "Lossless"},
    // JPEGProcess
    {1, "Baseline sequential DCT, Huffman coding, 8-bit samples"},
    {4, "Extended sequential DCT, Huffman coding, 12-bit samples"},
    // JPEGQuality
    {94, "94"}, {97, "97"},
    // JPEGSize
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // JPSFlags
    {0, "Half height"}, {1, "Half width"}, {2, "Left field first"},
    // JPSType
    {0, "Mono"}, {1, "Stereo"},
    // KeepExposure
    {0, "0"}, {1, "1"}, {2, "2"},
    // KeepExposureWithTeleconverter
    {1, "1"}, {2, "2"}, {3, "3"},
    // KeystoneDirection
    {0, "0"}, {1, "1"},
    // LCDDisplayAtPowerOn
    {0, "0"}, {1, "1"},
    // LCDIllumination
    {0, "Off"}, {1, "On"},
    // LCDIlluminationDuringBulb
    {0, "Off"}, {1, "On"},
    // LVShootingAreaDisplay
    {0, "0"}, {1, "1"},
    // LameMethod
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {8, "8"}, {9, "9"},
    // LameStereoMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"}, {7, "7"},
    // Language
    {4, "4"}, {5, "5"}, {7, "7"}, {15, "15"},
    // LanguageCode
    {1024, "1024"}, {1025, "1025"}, {1026, "1026"}, {1027, "1027"}, {1028, "1028"}, {1029, "1029"},
    {1030, "1030"}, {1031, "1031"}, {1032, "1032"}, {1033, "1033"}, {1034, "1034"}, {1035, "1035"},
    {1036, "1036"}, {1037, "1037"}, {1038, "1038"}, {1039, "1039"}, {1040, "1040"}, {1041, "1041"},
    {1042, "1042"}, {1043, "1043"}, {1044, "1044"}, {1045, "1045"}, {1046, "1046"}, {1047, "1047"},
    {1048, "1048"}, {1049, "1049"}, {1050, "1050"}, {1051, "1051"}, {1052, "1052"}, {1053, "1053"},
    {1054, "1054"}, {1055, "1055"}, {1056, "1056"}, {1057, "1057"}, {1058, "1058"}, {1059, "1059"},
    {1060, "1060"}, {1061, "1061"}, {1062, "1062"}, {1063, "1063"}, {1065, "1065"}, {1069, "1069"},
    {1071, "1071"}, {1078, "1078"}, {1086, "1086"}, {2052, "2052"}, {2055, "2055"}, {2057, "2057"},
    {2058, "2058"}, {2060, "2060"}, {2064, "2064"}, {2067, "2067"}, {2068, "2068"}, {2070, "2070"},
    {2074, "2074"}, {3081, "3081"}, {3084, "3084"}, {4108, "4108"},
    // LateralChromaticAberration
    {0, "0"}, {2, "2"}, {4294967295, "4294967295"},
    // LensAF
    {1, "1"}, {16, "16"},
    // LensAFStopButton
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // LensAttached
    {0, "No"}, {1, "Yes"},
    // LensControlRing
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // LensDriveNoAF
    {0, "0"}, {1, "1"},
    // LensDriveWhenAFImpossible
    {0, "0"}, {1, "1"},
    // LensFormat
    {0, "0"}, {1, "1"}, {2, "2"},
    // LensFunc2Button
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {19, "19"},
    {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"},
    {28, "28"},
    // LensID
    {1, "1"}, {2, "2"}, {4, "4"}, {8, "8"}, {9, "9"}, {11, "11"}, {12, "12"}, {13, "13"},
    {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {21, "21"}, {22, "22"}, {23, "23"},
    {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"},
    {32, "32"}, {35, "35"}, {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"}, {41, "41"},
    {42, "42"}, {43, "43"}, {44, "44"}, {45, "45"}, {46, "46"}, {47, "47"}, {48, "48"}, {49, "49"},
    {51, "51"}, {52, "52"}, {2305, "2305"}, {32768, "32768"}, {32769, "32769"},
    // LensModulationOptimizer
    {0, "Off"}, {1, "On"},
    // LensMount
    {1, "1"}, {16, "16"}, {17, "17"},
    // LensMount2
    {0, "0"}, {1, "1"}, {4, "4"}, {5, "5"},
    // LensMountType
    {0, "0"}, {1, "1"},
    // LensOSS
    {1, "1"}, {16, "16"}, {17, "17"},
    // LensSAM
    {1, "1"}, {16, "16"},
    // LensShutterLock
    {0, "On"}, {1, "Off"},
    // LightSource
    {0, "Unknown"}, {1, "Daylight"}, {2, "Fluorescent"}, {3, "Tungsten (Incandescent)"},
    {4, "Flash"}, {9, "Fine Weather"}, {10, "Cloudy"}, {11, "Shade"}, {12, "Daylight Fluorescent"},
    {13, "Day White Fluorescent"}, {14, "Cool White Fluorescent"}, {15, "White Fluorescent"},
    {16, "Warm White Fluorescent"}, {17, "Standard Light A"}, {18, "Standard Light B"},
    {19, "Standard Light C"}, {20, "D55"}, {21, "D65"}, {22, "D75"}, {23, "D50"},
    {24, "ISO Studio Tungsten"}, {255, "Other"},
    // LightSourceSpecial
    {0, "Off"}, {1, "On"},
    // LightSwitch
    {1, "1"}, {2, "2"},
    // LightingMode
    {0, "0"}, {1, "1"}, {5, "5"}, {6, "6"},
    // LimitAFAreaModeSel3D
    {1, "Limit"}, {2, "No Limit"},
    // LimitAFAreaModeSelAuto
    {0, "Limit"}, {1, "No Limit"},
    // LimitAFAreaModeSelD105
    {1, "Limit"}, {2, "No Limit"},
    // LimitAFAreaModeSelD25
    {1, "Limit"}, {2, "No Limit"},
    // LimitAFAreaModeSelD49
    {1, "Limit"}, {2, "No Limit"},
    // LimitAFAreaModeSelD9
    {1, "Limit"}, {2, "No Limit"},
    // LimitAFAreaModeSelGroup
    {1, "Limit"}, {2, "No Limit"},
    // LimitAFAreaModeSelGroupC1
    {1, "Limit"}, {2, "No Limit"},
    // LimitAFAreaModeSelGroupC2
    {1, "Limit"}, {2, "No Limit"},
    // LimitReleaseModeSelC120
    {0, "Limit"}, {1, "No Limit"},
    // LimitReleaseModeSelC30
    {0, "Limit"}, {1, "No Limit"},
    // LimitReleaseModeSelCH
    {0, "Limit"}, {1, "No Limit"},
    // LimitReleaseModeSelCL
    {0, "Limit"}, {1, "No Limit"},
    // LimitReleaseModeSelQ
    {0, "0"}, {1, "1"}, {2, "2"},
    // LimitReleaseModeSelSelf
    {0, "Limit"}, {1, "No Limit"},
    // LimitReleaseModeSelTimer
    {0, "0"}, {1, "1"}, {2, "2"},
    // LimitSelectableImageArea16To9
    {0, "Limit"}, {1, "No Limit"},
    // LimitSelectableImageArea1To1
    {0, "Limit"}, {1, "No Limit"},
    // LimitSelectableImageArea30x20
    {1, "Limit"}, {2, "No Limit"},
    // LimitSelectableImageArea5To4
    {1, "Limit"}, {2, "No Limit"},
    // LimitSelectableImageAreaDX
    {0, "Limit"}, {1, "No Limit"},
    // LinkVRToFocusPoint
    {0, "Off"}, {1, "On"},
    // LinksUpToDate
    {0, "No"}, {1, "Yes"},
    // LiveView
    {0, "Off"}, {1, "On"},
    // LiveViewAFSetting
    {0, "0"}, {1, "1"}, {2, "2"},
    // LiveViewButtonOptions
    {1, "1"}, {2, "2"}, {3, "3"},
    // LiveViewExposureSimulation
    {0, "0"}, {1, "1"},
    // LiveViewFocusMode
    {0, "0"}, {1, "1"}, {16, "16"},
    // LiveViewMetering
    {0, "0"}, {16, "16"}, {32, "32"},
    // LiveViewMonitorOffTime
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // LocalDeltaType
    {0, "0"}, {1, "1"},
    // LongExposureNRUsed
    {1, "No"}, {2, "Yes"},
    // LongExposureNoiseReduction
    {0, "Off"}, {1, "On"},
    // LowLightAF
    {1, "On"}, {2, "Off"},
    // MPImageFlags
    {2, "Representative image"}, {3, "Dependent child image"}, {4, "Dependent parent image"},
    // MPImageType
    {0, "Undefined"}, {65537, "Large Thumbnail (VGA equivalent)"},
    {65538, "Large Thumbnail (full HD equivalent)"}, {65539, "Large Thumbnail (4K equivalent)"},
    {65540, "Large Thumbnail (8K equivalent)"}, {65541, "Large Thumbnail (16K equivalent)"},
    {131073, "Multi-frame Panorama"}, {131074, "Multi-frame Disparity"}, {131075, "Multi-angle"},
    {196608, "Baseline MP Primary Image"}, {262144, "Original Preservation Image"},
    {327680, "Gain Map Image"},
    // MachineType
    {0, "0"}, {1, "1"}, {332, "Intel 386 or later, and compatibles"}, {333, "Intel i860"},
    {354, "MIPS R3000"}, {358, "MIPS little endian (R4000)"}, {360, "MIPS R10000"},
    {361, "MIPS little endian WCI v2"}, {387, "Alpha AXP (old)"}, {388, "Alpha AXP"},
    {418, "Hitachi SH3"}, {419, "419"}, {420, "420"}, {422, "Hitachi SH4"}, {424, "Hitachi SH5"},
    {448, "ARM little endian"}, {450, "Thumb"}, {452, "Thumb 2 little endian"}, {467, "467"},
    {496, "PowerPC little endian"}, {497, "PowerPC with floating point support"},
    {512, "Intel IA64"}, {614, "MIPS16"}, {616, "Motorola 68000 series"}, {644, "Alpha AXP 64-bit"},
    {870, "MIPS with FPU"}, {1126, "MIPS16 with FPU"}, {1312, "1312"}, {3311, "3311"},
    {3772, "3772"}, {14948, "14948"}, {20530, "RISC-V 32-bit"}, {20580, "RISC-V 64-bit"},
    {20776, "RISC-V 128-bit"}, {25138, "25138"}, {25188, "25188"}, {34404, "AMD AMD64"},
    {36929, "36929"}, {43620, "ARM64 little endian"}, {49390, "49390"}, {60448, "60448"},
    // Macro
    {0, "Off"}, {1, "On"},
    // MacroLED
    {0, "Off"}, {1, "On"},
    // MacroMode
    {0, "0"}, {1, "1"}, {2, "2"},
    // MagnifiedView
    {0, "0"}, {1, "1"},
    // MakerNoteSafety
    {0, "Unsafe"}, {1, "Safe"},
    // MandatoryBackground
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // ManualAFPointSelPattern
    {0, "0"}, {1, "1"},
    // ManualAFPointSelectPattern
    {0, "0"}, {1, "1"},
    // ManualFlashOutput
    {0, "0"}, {1280, "1280"}, {1282, "1282"}, {1284, "1284"}, {32767, "32767"},
    // ManualFocusPointIllumination
    {0, "0"}, {1, "1"},
    // ManualFocusRingInAFMode
    {0, "Off"}, {1, "On"},
    // ManualTv
    {0, "0"}, {1, "1"},
    // MatrixCoefficients
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    // MatrixMetering
    {0, "0"}, {1, "1"},
    // MaximumApertureLV
    {0, "Off"}, {1, "On"},
    // MeasurementGeometry
    {0, "0"}, {1, "0/45 or 45/0"}, {2, "0/d or d/0"},
    // MeasurementIlluminant
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // MeasurementObserver
    {1, "CIE 1931"}, {2, "CIE 1964"},
    // MemoAudioQuality
    {0, "0"}, {1, "1"},
    // MenuButtonReturn
    {0, "0"}, {1, "1"}, {2, "2"},
    // MenuMonitorOffTime
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // MeteringButton
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    // MeteringMode
    {0, "Unknown"}, {1, "Average"}, {2, "Center-weighted average"}, {3, "Spot"}, {4, "Multi-spot"},
    {5, "Multi-segment"}, {6, "Partial"}, {255, "Other"},
    // MeteringMode2
    {256, "256"}, {512, "512"}, {769, "769"}, {770, "770"}, {1024, "1024"}, {1280, "1280"},
    // MeteringOffScaleIndicator
    {0, "0"}, {1, "1"}, {255, "255"},
    // MicrophoneAttenuator
    {0, "Off"}, {1, "On"},
    // MicrophoneFrequencyResponse
    {0, "0"}, {1, "1"},
    // MicrophoneJackPower
    {0, "Off"}, {1, "On"},
    // MiniatureFilterOrientation
    {0, "Horizontal"}, {1, "Vertical"},
    // MinoltaImageSize
    {0, "0"}, {1, "1"}, {2, "2"},
    // MinoltaQuality
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // MirrorLockup
    {0, "Disable"}, {1, "Enable"}, {2, "2"},
    // MobiType
    {2, "2"}, {3, "3"}, {4, "4"}, {232, "232"}, {248, "248"}, {257, "257"}, {258, "258"},
    {259, "259"}, {513, "513"}, {514, "514"}, {515, "515"}, {516, "516"}, {517, "517"},
    {518, "518"},
    // Model
    {472, "472"}, {473, "473"}, {475, "475"}, {551, "551"}, {553, "553"}, {554, "554"},
    {555, "555"}, {573, "573"}, {575, "575"},
    // ModelingFlash
    {0, "Off"}, {1, "On"},
    // ModifiedSaturation
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // MonitorBrightness
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // MonitorDisplayOff
    {0, "0"}, {1, "1"},
    // MonochromeColor
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // MonochromeFilterEffect
    {-2, "None"}, {-1, "Yellow"}, {0, "Orange"}, {1, "Red"}, {2, "Green"},
    // MonochromeGrainEffect
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // MonochromeToningEffect
    {-2, "None"}, {-1, "Sepia"}, {0, "Blue"}, {1, "Purple"}, {2, "Green"},
    // MoonPhase
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // MovieAFAreaMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {11, "11"}, {12, "12"},
    {13, "13"},
    // MovieAFSpeedApply
    {0, "0"}, {1, "1"},
    // MovieAFTrackingSensitivity
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // MovieApertureLock
    {0, "Off"}, {1, "On"},
    // MovieAutoDistortionControl
    {0, "Off"}, {1, "On"},
    // MovieAutoFocusModeRestrictions
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // MovieDXCropAlert
    {0, "Off"}, {1, "On"},
    // MovieDiffractionCompensation
    {0, "Off"}, {1, "On"},
    // MovieEVFGrid
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // MovieElectronicVR
    {0, "Off"}, {1, "On"},
    // MovieFlickerReduction
    {0, "0"}, {1, "1"}, {2, "2"},
    // MovieFocusMode
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"},
    // MovieFocusPointLock
    {0, "Off"}, {1, "On"},
    // MovieFrameRate
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // MovieFrameRateH264
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // MovieFrameSize
    {1, "1"}, {2, "2"}, {3, "3"}, {7, "7"},
    // MovieFunc2Button
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // MovieFunc3Button
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // MovieHighISONoiseReduction
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // MovieHighResZoom
    {0, "Off"}, {1, "On"},
    // MovieHighlightDisplayPattern
    {1, "1"}, {2, "2"}, {3, "3"},
    // MovieHighlightDisplayThreshold
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // MovieISOAutoControlManualMode
    {0, "Off"}, {1, "On"},
    // MovieImageArea
    {0, "0"}, {1, "1"},
    // MovieLensControlRing
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // MovieLimitAFAreaModeSelAuto
    {0, "Limit"}, {1, "No Limit"},
    // MovieMeteringMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // MovieShutterButton
    {1, "1"}, {2, "2"},
    // MovieShutterSpeedLock
    {0, "Off"}, {1, "On"},
    // MovieSoundRecording
    {0, "0"}, {1, "1"}, {2, "2"},
    // MovieSubjectDetection
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // MovieToneMap
    {0, "0"}, {1, "1"}, {2, "2"},
    // MovieType
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // MovieVRMode
    {0, "0"}, {1, "1"}, {2, "2"},
    // MovieVibrationReduction
    {0, "0"}, {1, "1"}, {2, "2"},
    // MovieVibrationReductionSameAsPhoto
    {0, "No"}, {1, "Yes"},
    // MovieVignetteControl
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // MovieWhiteBalanceSameAsPhoto
    {1, "1"}, {2, "2"},
    // MovieZebraPattern
    {0, "0"}, {1, "1"},
    // MultiBurstMode
    {0, "Off"}, {1, "On"},
    // MultiControllerWhileMetering
    {0, "0"}, {1, "1"},
    // MultiExposure
    {0, "0"}, {1, "1"}, {2, "2"},
    // MultiExposureMode
    {0, "0"}, {1, "1"}, {3, "3"},
    // MultiExposureOverlayMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // MultiFrameNREffect
    {0, "0"}, {1, "1"},
    // MultiFrameNoiseReduction
    {0, "0"}, {1, "1"}, {255, "255"},
    // MultiProfiles
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"},
    // MultiSelector
    {1, "1"}, {2, "2"},
    // MultiSelectorLiveView
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // MultiSelectorLiveViewMode
    {0, "0"}, {1, "1"}, {3, "3"},
    // MultipleExposure
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // MultipleExposureMode
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Multishot
    {0, "0"}, {65536, "65536"},
    // MultishotOn
    {0, "No"}, {1, "Yes"},
    // NDFilter
    {0, "Off"}, {1, "On"},
    // NEFCompression
    {1, "Lossy (type 1)"}, {2, "Uncompressed"}, {3, "Lossless"}, {4, "Lossy (type 2)"},
    {5, "Striped packed 12 bits"}, {6, "Uncompressed (reduced to 12 bit)"}, {7, "Unpacked 12 bits"},
    {8, "Small"}, {9, "Packed 12 bits"}, {10, "Packed 14 bits"}, {13, "High Efficiency"},
    {14, "High Efficiency*"},
    // NeutralDensityFilter
    {0, "Off"}, {1, "On"},
    // NikonMeteringMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // NoiseReduction
    {64, "64"}, {128, "128"}, {256, "256"},
    // NoiseReduction2
    {0, "0"}, {1, "1"}, {2, "2"},
    // NoiseReductionMethod
    {0, "Faster"}, {1, "Better Quality"}, {2, "Better Quality 2013"},
    // NoiseReductionMode
    {0, "Off"}, {1, "On"},
    // OPIProxy
    {0, "Higher resolution image does not exist"}, {1, "Higher resolution image exists"},
    // ObjectCountryCodingMethod
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {13, "13"}, {14, "14"},
    {15, "15"}, {64, "64"},
    // ObjectFileType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // ObjectFlags
    {0, "No undefs"}, {1, "Incrementa link"}, {2, "Dyld link"}, {3, "Bind at load"},
    {4, "Prebound"}, {5, "Split segs"}, {6, "Lazy init"}, {7, "Two level"}, {8, "Force flat"},
    {9, "No multi defs"}, {10, "No fix prebinding"}, {11, "Prebindable"}, {12, "All mods bound"},
    {13, "Subsections via symbols"}, {14, "Canonical"}, {15, "Weak defines"}, {16, "Binds to weak"},
    {17, "Allow stack execution"}, {18, "Dead strippable dylib"}, {19, "Root safe"},
    {20, "No reexported dylibs"}, {21, "Random address"},
    // ObjectPreviewFileFormat
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"},
    {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"},
    // OneShotAFRelease
    {0, "0"}, {1, "1"},
    // OneTouchWB
    {0, "0"}, {1, "1"}, {2, "2"},
    // OperatingSystem
    {20, "20"}, {38, "38"}, {42, "42"}, {46, "46"},
    // OperationalMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // OpticalVR
    {1, "On"}, {2, "Off"},
    // OpticalZoomMode
    {1, "1"}, {2, "2"},
    // OpticalZoomOn
    {0, "Off"}, {1, "On"},
    // Orientation
    {0, "Horizontal (normal)"}, {1, "Mirror vertical"}, {2, "Mirror horizontal"}, {3, "Rotate 180"},
    {4, "Mirror horizontal and rotate 270 CW"}, {5, "Rotate 90 CW"}, {6, "Rotate 270 CW"},
    {7, "Mirror horizontal and rotate 90 CW"},
    // OrientationLinkedAF
    {0, "0"}, {1, "1"}, {2, "2"},
    // OrientationLinkedAFPoint
    {0, "0"}, {1, "1"},
    // PEType
    {263, "263"}, {267, "267"}, {523, "523"},
    // PackingMethod
    {48, "48"}, {49, "49"}, {50, "50"}, {51, "51"}, {52, "52"}, {53, "53"},
    // PanoramaDirection
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // PanoramicStitchCameraMotion
    {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // PanoramicStitchMapType
    {0, "0"}, {1, "1"}, {2, "2"}, {257, "257"}, {258, "258"},
    // PeripheralLighting
    {0, "Off"}, {1, "On"},
    // PhotoEffect
    {0, "Off"}, {1, "Vivid"}, {2, "Neutral"}, {3, "Smooth"}, {4, "Sepia"}, {5, "B&W"},
    {6, "Custom"}, {100, "My Color Data"},
    // PhotoShootingMenuBank
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // PhotoShootingMenuBankImageArea
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // PhotoStyle
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {8, "8"}, {9, "9"},
    {11, "11"}, {12, "12"}, {15, "15"}, {17, "17"}, {18, "18"},
    // PhotometricInterpretation
    {0, "WhiteIsZero"}, {1, "BlackIsZero"}, {2, "RGB"}, {3, "RGB Palette"},
    {4, "Transparency Mask"}, {5, "CMYK"}, {6, "YCbCr"}, {8, "CIELab"}, {9, "ICCLab"},
    {10, "ITULab"}, {32803, "Color Filter Array"}, {32844, "Pixar LogL"}, {32845, "Pixar LogLuv"},
    {32892, "Sequential Color Filter"}, {34892, "Linear Raw"}, {51177, "Depth Map"},
    {52527, "Semantic Mask"},
    // PhotoshopFormat
    {0, "Standard"}, {1, "Optimized"}, {257, "Progressive (3 scans)"},
    // PictureControlAdjust
    {0, "0"}, {1, "1"}, {2, "2"},
    // PictureEffect
    {0, "0"}, {3, "3"}, {9, "9"},
    // PictureFinish
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"},
    // PictureMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {48, "48"}, {64, "64"}, {256, "256"}, {512, "512"},
    {768, "768"},
    // PictureModeBWFilter
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // PictureModeTone
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // PictureStyle
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {33, "33"},
    {34, "34"}, {35, "35"}, {65, "65"}, {66, "66"}, {67, "67"}, {129, "129"}, {130, "130"},
    {131, "131"}, {132, "132"}, {133, "133"}, {134, "134"}, {135, "135"}, {136, "136"},
    {255, "255"}, {65535, "65535"},
    // PictureType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"},
    // PictureWizardMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {255, "255"},
    // PilotingMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // PixelFormat
    {5, "5"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {21, "21"}, {22, "22"}, {23, "23"},
    {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"},
    {32, "32"}, {33, "33"}, {34, "34"}, {35, "35"}, {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"},
    {40, "40"}, {41, "41"}, {42, "42"}, {43, "43"}, {44, "44"}, {45, "45"}, {46, "46"}, {47, "47"},
    {48, "48"}, {49, "49"}, {50, "50"}, {51, "51"}, {52, "52"}, {53, "53"}, {54, "54"}, {55, "55"},
    {56, "56"}, {57, "57"}, {58, "58"}, {59, "59"}, {61, "61"}, {62, "62"}, {63, "63"},
    // PixelShiftDelay
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // PixelShiftNumberShots
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // PixelShiftResolution
    {0, "Off"}, {1, "On"},
    // PixelShiftShooting
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // PixelUnits
    {0, "0"}, {1, "1"},
    // PlanarConfiguration
    {1, "Chunky"}, {2, "Planar"},
    // PlayDisplay
    {0, "0"}, {1, "1"},
    // PlaybackFlickDown
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // PlaybackFlickDownRating
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // PlaybackFlickUp
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // PlaybackFlickUpRating
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // PlaybackMonitorOffTime
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // PortraitImpressionBalance
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // PortraitRefiner
    {0, "0"}, {1, "1"}, {2, "2"},
    // PostReleaseBurstLength
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // PreReleaseBurstLength
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Predictor
    {1, "None"}, {2, "Horizontal differencing"}, {3, "Floating point"},
    {34892, "Horizontal difference X2"}, {34893, "Horizontal difference X4"},
    {34894, "Floating point X2"}, {34895, "Floating point X4"},
    // PreferSubSelectorCenter
    {1, "Off"}, {2, "On"},
    // PresetWhiteBalance
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // PreviewButton
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"},
    {34, "34"}, {35, "35"}, {36, "36"}, {39, "39"}, {40, "40"}, {41, "41"}, {42, "42"}, {43, "43"},
    {44, "44"}, {45, "45"}, {46, "46"}, {47, "47"}, {48, "48"}, {49, "49"}, {50, "50"}, {51, "51"},
    {52, "52"}, {53, "53"}, {54, "54"}, {55, "55"}, {56, "56"},
    // PreviewColorSpace
    {0, "Unknown"}, {1, "Gray Gamma 2.2"}, {2, "sRGB"}, {3, "Adobe RGB"}, {4, "ProPhoto RGB"},
    // PreviewImageValid
    {0, "No"}, {1, "Yes"},
    // PrimarySlot
    {1, "1"}, {2, "2"},
    // PrioritySetInAWB
    {0, "0"}, {1, "1"}, {2, "2"},
    // PrioritySetupShutterRelease
    {0, "0"}, {1, "1"},
    // ProbeMode
    {1, "Nano"}, {2, "Micro"},
    // ProfileEmbedPolicy
    {0, "Allow Copying"}, {1, "Embed if Used"}, {2, "Never Embed"}, {3, "No Restrictions"},
    // ProfileHueSatMapEncoding
    {0, "Linear"}, {1, "sRGB"},
    // ProfileLookTableEncoding
    {0, "Linear"}, {1, "sRGB"},
    // ProfileType
    {0, "Unspecified"}, {1, "Group 3 FAX"},
    // ProgramMode
    {0, "None"}, {1, "Portrait"}, {2, "Text"}, {3, "Night Portrait"}, {4, "Sunset"}, {5, "Sports"},
    // ProjCoordTrans
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {32767, "32767"},
    // ProjLinearUnits
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // ProjectionMode
    {1, "Diffraction"}, {2, "Imaging"},
    // ProjectionType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // PxShiftPeriphEdgeNR
    {0, "Off"}, {1, "On"},
    // Quality
    {1, "1"}, {2, "2"}, {3, "3"},
    // Quality2
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // QuantizationMethod
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // QuickControlDialInMeter
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // QuickShot
    {0, "Off"}, {1, "On"},
    // QuietShutterShootingSpeed
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // RAFCompression
    {0, "Uncompressed"}, {2, "Lossless"}, {3, "Lossy"},
    // RAWFileType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {65535, "65535"},
    // RFLensMFFocusRingSensitivity
    {0, "0"}, {1, "1"},
    // RFLensType
    {0, "0"}, {257, "257"}, {258, "258"}, {259, "259"}, {260, "260"}, {261, "261"}, {262, "262"},
    {263, "263"}, {264, "264"}, {265, "265"}, {266, "266"}, {267, "267"}, {268, "268"},
    {269, "269"}, {270, "270"}, {271, "271"}, {272, "272"}, {273, "273"}, {274, "274"},
    {275, "275"}, {276, "276"}, {277, "277"}, {278, "278"}, {279, "279"}, {280, "280"},
    {281, "281"}, {282, "282"}, {283, "283"}, {284, "284"}, {285, "285"}, {286, "286"},
    {287, "287"}, {288, "288"}, {289, "289"}, {290, "290"}, {291, "291"}, {292, "292"},
    {293, "293"}, {294, "294"}, {295, "295"}, {296, "296"}, {297, "297"}, {298, "298"},
    {299, "299"}, {300, "300"}, {301, "301"}, {302, "302"}, {303, "303"}, {304, "304"},
    {305, "305"}, {306, "306"}, {307, "307"}, {308, "308"}, {309, "309"}, {310, "310"},
    {311, "311"}, {312, "312"}, {313, "313"}, {314, "314"}, {315, "315"}, {316, "316"},
    {317, "317"}, {318, "318"}, {319, "319"}, {320, "320"}, {321, "321"}, {323, "323"},
    {324, "324"}, {325, "325"}, {326, "326"}, {327, "327"}, {328, "328"}, {330, "330"},
    {331, "331"}, {332, "332"},
    // RasterPadding
    {0, "0"}, {1, "1"}, {2, "2"}, {9, "9"}, {10, "10"},
    // RawAndJpgRecording
    {0, "Off"}, {1, "On"},
    // RawColorAdj
    {0, "Shot Settings"}, {1, "Faithful"}, {2, "Custom"},
    // RawDataByteOrder
    {0, "0"}, {1, "1"},
    // RawDataCFAPattern
    {0, "0"}, {1, "1"}, {65535, "65535"},
    // RawDevAutoGradation
    {0, "Off"}, {1, "On"},
    // RawDevColorSpace
    {0, "0"}, {1, "1"}, {2, "2"},
    // RawDevEngine
    {0, "0"}, {1, "1"},
    // RawDevNoiseReduction
    {0, "0"}, {1, "1"}, {2, "2"},
    // RawDevPMPictureTone
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // RawDevPM_BWFilter
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // RawDevPictureMode
    {1, "1"}, {2, "2"}, {3, "3"}, {256, "256"}, {512, "512"},
    // RawDevWhiteBalance
    {1, "1"}, {2, "2"},
    // RawDevelopmentProcess
    {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"},
    {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"},
    {19, "19"}, {20, "20"}, {21, "21"},
    // RawFormat
    {0, "Uncompressed"}, {1, "RAW 1"}, {2, "RAW 2"}, {3, "IIQ L"}, {5, "IIQ S"}, {6, "IIQ Sv2"},
    {8, "IIQ L16"},
    // RawJpgQuality
    {1, "Economy"}, {2, "Normal"}, {3, "Fine"}, {5, "Superfine"},
    // RawJpgSize
    {0, "Large"}, {1, "Medium"}, {2, "Small"},
    // RawZoomActive
    {0, "No"}, {1, "Yes"},
    // Reading1Description
    {0, "0"}, {3, "3"}, {7, "7"}, {8, "8"}, {9, "9"}, {11, "11"},
    // Reading1Units
    {13, "13"}, {27, "27"}, {29, "29"}, {36, "36"},
    // Reading2Description
    {0, "0"}, {3, "3"}, {7, "7"}, {8, "8"}, {9, "9"}, {11, "11"},
    // Reading2Units
    {13, "13"}, {27, "27"}, {29, "29"}, {36, "36"},
    // Reading3Description
    {0, "0"}, {3, "3"}, {7, "7"}, {8, "8"}, {9, "9"}, {11, "11"},
    // Reading3Units
    {13, "13"}, {27, "27"}, {29, "29"}, {36, "36"},
    // Reading4Description
    {0, "0"}, {3, "3"}, {7, "7"}, {8, "8"}, {9, "9"}, {11, "11"},
    // Reading4Units
    {13, "13"}, {27, "27"}, {29, "29"}, {36, "36"},
    // RearControPanelDisplay
    {1, "1"}, {2, "2"},
    // RecallShootFuncAFAreaMode
    {1, "Off"}, {2, "On"},
    // RecallShootFuncAperture
    {1, "Off"}, {2, "On"},
    // RecallShootFuncExposureComp
    {1, "Off"}, {2, "On"},
    // RecallShootFuncExposureMode
    {1, "Off"}, {2, "On"},
    // RecallShootFuncFocusTracking
    {1, "Off"}, {2, "On"},
    // RecallShootFuncISO
    {1, "Off"}, {2, "On"},
    // RecallShootFuncMeteringMode
    {1, "Off"}, {2, "On"},
    // RecallShootFuncShutterSpeed
    {1, "Off"}, {2, "On"},
    // RecallShootFuncWhiteBalance
    {1, "Off"}, {2, "On"},
    // RecordDisplay
    {0, "0"}, {1, "1"},
    // RecordLocationData
    {0, "Off"}, {1, "On"},
    // RecordMode
    {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {17, "17"}, {19, "19"}, {20, "20"},
    // RecordShutterRelease
    {0, "0"}, {1, "1"},
    // RecordingFormat
    {2, "2"}, {3, "3"},
    // RecordingMode
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {7, "7"}, {10, "10"}, {15, "15"}, {16, "16"},
    // RedEyeCorrection
    {0, "Off"}, {1, "Automatic"}, {2, "Click on Eyes"},
    // RedEyeReduction
    {0, "Off"}, {1, "On"},
    // RedEyeRemoval
    {0, "Off"}, {1, "On"},
    // ReleaseButtonToUseDial
    {0, "No"}, {1, "Yes"},
    // ReleaseMode
    {1, "1"}, {3, "3"}, {11, "11"}, {13, "13"}, {19, "19"},
    // RenderingIntent
    {1, "Graphic (LCS_GM_BUSINESS)"}, {2, "Proof (LCS_GM_GRAPHICS)"},
    {4, "Picture (LCS_GM_IMAGES)"}, {8, "Absolute Colorimetric (LCS_GM_ABS_COLORIMETRIC)"},
    // RepresentativeImage
    {0, "0"}, {1, "1"},
    // Resaved
    {0, "No"}, {1, "Yes"},
    // ResolutionUnit
    {1, "None"}, {2, "inches"}, {3, "cm"},
    // RetractLensOnPowerOff
    {0, "Enable"}, {1, "Disable"},
    // ReverseFocusRing
    {0, "0"}, {1, "1"},
    // ReverseIndicators
    {0, "0"}, {1, "1"},
    // RootNote
    {48, "48"}, {49, "49"}, {50, "50"}, {51, "51"}, {52, "52"}, {53, "53"}, {54, "54"}, {55, "55"},
    {56, "56"}, {57, "57"}, {58, "58"}, {59, "59"}, {60, "60"}, {61, "61"}, {62, "62"}, {63, "63"},
    {64, "64"}, {65, "65"}, {66, "66"}, {67, "67"}, {68, "68"}, {69, "69"}, {70, "70"}, {71, "71"},
    // Rotation
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // RunWindow
    {0, "Hide"}, {1, "Normal"}, {2, "Show Minimized"}, {3, "Show Maximized"},
    {4, "Show No Activate"}, {5, "Show"}, {6, "Minimized"}, {7, "Show Minimized No Activate"},
    {8, "Show NA"}, {9, "Restore"}, {10, "Show Default"},
    // SMPTEFormat
    {0, "0"}, {24, "24"}, {25, "25"}, {29, "29"}, {30, "30"},
    // SRAWQuality
    {0, "n/a"}, {1, "sRAW1 (mRAW)"}, {2, "sRAW2 (sRAW)"},
    // SafetyShift
    {0, "0"}, {1, "1"}, {2, "2"},
    // SafetyShiftInAvOrTv
    {0, "Disable"}, {1, "Enable"},
    // SampleStructure
    {0, "0"}, {1, "1"}, {2, "2"},
    // SamsungModelID
    {16781340, "16781340"}, {16781862, "16781862"}, {16781875, "16781875"}, {16781876, "16781876"},
    {16782092, "16782092"}, {16782119, "16782119"}, {24121419, "24121419"}, {24121422, "24121422"},
    {24121426, "24121426"}, {24121429, "24121429"}, {24122112, "24122112"}, {24122115, "24122115"},
    {33558598, "33558598"}, {33558600, "33558600"}, {33559313, "33559313"}, {33559317, "33559317"},
    {33559326, "33559326"}, {40899351, "40899351"}, {44040219, "44040219"}, {50331648, "50331648"},
    {60817432, "60817432"}, {67112991, "67112991"}, {67112994, "67112994"}, {67112997, "67112997"},
    {67113022, "67113022"}, {67113025, "67113025"}, {67113027, "67113027"}, {67113738, "67113738"},
    {67113742, "67113742"}, {67113747, "67113747"}, {77594645, "77594645"}, {77599579, "77599579"},
    {83886080, "83886080"}, {83890232, "83890232"}, {83890234, "83890234"}, {83890236, "83890236"},
    {83891006, "83891006"}, {94371855, "94371855"}, {94371870, "94371870"},
    {100667446, "100667446"}, {117445404, "117445404"}, {655519746, "655519746"},
    // SanyoQuality
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {256, "256"},
    {257, "257"}, {258, "258"}, {259, "259"}, {260, "260"}, {261, "261"}, {262, "262"},
    {263, "263"}, {512, "512"}, {513, "513"}, {514, "514"}, {515, "515"}, {516, "516"},
    {517, "517"}, {518, "518"}, {519, "519"},
    // Saturation
    {0, "Normal"}, {1, "Low"}, {2, "High"},
    // SaveFocus
    {1, "On"}, {2, "Off"},
    // SaveFocusPosition
    {0, "Off"}, {1, "On"},
    // ScaleCrop
    {0, "No"}, {1, "Yes"},
    // ScanImageEnhancer
    {0, "Off"}, {1, "On"},
    // ScanModeEnumeration
    {0, "Other"}, {1, "Raster"}, {2, "Serpentine"},
    // ScanningDirection
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // SceneBalanceAlgorithmCommand
    {0, "Neutral SBA On, Color SBA On"}, {1, "Neutral SBA Off, Color SBA Off"},
    {2, "Neutral SBA On, Color SBA Off"}, {3, "Neutral SBA Off, Color SBA On"},
    // SceneCaptureType
    {0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "Night"}, {4, "Other"},
    // SceneMode
    {1, "1"}, {3, "3"}, {4, "4"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"},
    {12, "12"}, {13, "13"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {25, "25"},
    {28, "28"}, {29, "29"}, {31, "31"}, {32, "32"}, {33, "33"}, {34, "34"},
    // SceneModeUsed
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {10, "10"},
    {11, "11"}, {12, "12"}, {13, "13"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"},
    {21, "21"}, {22, "22"}, {23, "23"}, {28, "28"},
    // SceneRecognition
    {0, "0"}, {256, "256"}, {259, "259"}, {261, "261"}, {512, "512"}, {768, "768"}, {1024, "1024"},
    // SceneSelect
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // SecondarySlotFunction
    {0, "0"}, {2, "2"}, {3, "3"},
    // SecurityClassification
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // SelectAFAreaSelectionMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // SelfTimer
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {258, "258"}, {266, "266"}, {778, "778"},
    // SelfTimerShotInterval
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // SelfTimerTime
    {0, "0"}, {4, "4"},
    // SensingMethod
    {1, "Not defined"}, {2, "One-chip color area"}, {3, "Two-chip color area"},
    {4, "Three-chip color area"}, {5, "Color sequential area"}, {6, "Monochrome linear"},
    {7, "Trilinear"}, {8, "Color sequential linear"},
    // SensitivityType
    {0, "Unknown"}, {1, "Standard Output Sensitivity"}, {2, "Recommended Exposure Index"},
    {3, "ISO Speed"}, {4, "Standard Output Sensitivity and Recommended Exposure Index"},
    {5, "Standard Output Sensitivity and ISO Speed"},
    {6, "Recommended Exposure Index and ISO Speed"},
    {7, "Standard Output Sensitivity, Recommended Exposure Index and ISO Speed"},
    // SensorCleaning
    {0, "Disable"}, {1, "Enable"},
    // SensorFieldOfViewName
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // SensorShield
    {0, "0"}, {1, "1"},
    // SensorType
    {0, "0"}, {1, "1"},
    // SeqFinal
    {0, "No"}, {1, "Yes"},
    // SequenceKind
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // SequenceLength
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {5, "5"}, {7, "7"}, {9, "9"}, {10, "10"},
    // SequenceNumber
    {0, "0"}, {255, "255"},
    // SequenceShotInterval
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // SequentialShot
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // SerialNumberFormat
    {2415919104, "2415919104"}, {2684354560, "2684354560"},
    // ServoAFCharacteristics
    {0, "0"}, {1, "1"},
    // SetButtonCrossKeysFunc
    {0, "Normal"}, {1, "Set: Quality"}, {2, "Set: Parameter"}, {3, "Set: Playback"},
    {4, "Cross keys: AF point select"},
    // SetButtonWhenShooting
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // SetClockFromLocationData
    {0, "Off"}, {1, "On"},
    // ShadingCompensation
    {0, "Off"}, {1, "On"},
    // ShadingCompensation2
    {0, "Off"}, {1, "On"},
    // ShadowCorrection
    {0, "0"}, {1, "1"}, {2, "2"},
    // SharedDoc
    {0, "No"}, {1, "Yes"},
    // Sharpening
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Sharpness
    {0, "Normal"}, {1, "Soft"}, {2, "Hard"}, {16, "16"}, {17, "17"}, {18, "18"},
    // SharpnessFrequency
    {0, "n/a"}, {1, "Lowest"}, {2, "Low"}, {3, "Standard"}, {4, "High"}, {5, "Highest"},
    // ShootingInfoMonitorOffTime
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // ShootingMode
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"},
    {34, "34"}, {35, "35"}, {36, "36"}, {37, "37"}, {39, "39"}, {41, "41"}, {42, "42"}, {43, "43"},
    {44, "44"}, {45, "45"}, {46, "46"}, {48, "48"}, {51, "51"}, {52, "52"}, {55, "55"}, {57, "57"},
    {59, "59"}, {60, "60"}, {62, "62"}, {63, "63"}, {64, "64"}, {66, "66"}, {67, "67"}, {68, "68"},
    {69, "69"}, {70, "70"}, {71, "71"}, {72, "72"}, {73, "73"}, {74, "74"}, {75, "75"}, {76, "76"},
    {77, "77"}, {78, "78"}, {79, "79"}, {80, "80"}, {81, "81"}, {82, "82"}, {83, "83"}, {84, "84"},
    {85, "85"}, {86, "86"}, {87, "87"}, {88, "88"}, {89, "89"}, {90, "90"}, {92, "92"},
    // ShortReleaseTimeLag
    {0, "Disable"}, {1, "Enable"},
    // Shutter
    {0, "0"}, {56, "56"},
    // ShutterCurtainSync
    {0, "1st-curtain sync"}, {1, "2nd-curtain sync"},
    // ShutterMode
    {0, "Mechanical"}, {1, "Electronic First Curtain"}, {2, "Electronic"},
    // ShutterReleaseMethod
    {0, "0"}, {2, "2"},
    // ShutterReleaseNoCFCard
    {0, "0"}, {1, "1"},
    // ShutterReleaseTiming
    {0, "0"}, {1, "1"},
    // ShutterReleaseWithoutLens
    {0, "Disable"}, {1, "Enable"},
    // ShutterSpeedLock
    {0, "Off"}, {1, "On"},
    // ShutterTrigger
    {0, "0"}, {15, "15"}, {195, "195"},
    // ShutterType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // SilentPhotography
    {0, "Off"}, {1, "On"},
    // SingleFrameBracketing
    {770, "770"}, {1794, "1794"},
    // SizeMode
    {0, "0"}, {1, "1"},
    // Slot2JpgSize
    {0, "0"}, {1, "1"}, {2, "2"},
    // SlowSync
    {0, "Off"}, {1, "On"},
    // SmartRange
    {0, "Off"}, {1, "On"},
    // SmileShutterMode
    {17, "17"}, {18, "18"}, {19, "19"},
    // SoftSkinEffect
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4294967295, "4294967295"},
    // Software
    {0, "PC Paintbrush 2.5"}, {2, "PC Paintbrush 2.8 (with palette)"},
    {3, "PC Paintbrush 2.8 (without palette)"}, {4, "PC Paintbrush for Windows"},
    {5, "PC Paintbrush 3.0+"},
    // SonyImageSize
    {0, "0"}, {1, "1"}, {2, "2"},
    // SonyQuality
    {0, "0"}, {32, "32"}, {34, "34"}, {48, "48"},
    // SonyRawFileType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"},
    // SortIndex
    {0, "0"}, {66, "66"}, {68, "68"}, {72, "72"}, {76, "76"}, {80, "80"}, {84, "84"}, {88, "88"},
    {96, "96"}, {104, "104"}, {112, "112"}, {120, "120"}, {128, "128"},
    // SpecialEffectSetting
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {16, "16"},
    // Speed
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // SportEvents
    {0, "0"}, {1, "1"}, {2, "2"},
    // SpotMeterLinkToAFPoint
    {0, "0"}, {1, "1"},
    // StarlightView
    {0, "Off"}, {1, "On"},
    // StartMovieShooting
    {0, "0"}, {1, "1"},
    // StepCropShooting
    {0, "0"}, {1, "1"}, {2, "2"},
    // StereoMode
    {0, "0"}, {1, "1"},
    // StorageMethod
    {82, "Padded"}, {89, "Linear"},
    // StoreByOrientation
    {0, "0"}, {1, "1"}, {2, "2"},
    // SubCommandDialFrameAdvanceZoom
    {0, "0"}, {1, "1"}, {2, "2"},
    // SubCommandDialPlaybackMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"},
    // SubCommandDialVideoPlaybackMode
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // SubDialFrameAdvance
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // SubDialFrameAdvanceRating0
    {1, "No"}, {2, "Yes"},
    // SubDialFrameAdvanceRating1
    {1, "No"}, {2, "Yes"},
    // SubDialFrameAdvanceRating2
    {1, "No"}, {2, "Yes"},
    // SubDialFrameAdvanceRating3
    {1, "No"}, {2, "Yes"},
    // SubDialFrameAdvanceRating4
    {1, "No"}, {2, "Yes"},
    // SubDialFrameAdvanceRating5
    {1, "No"}, {2, "Yes"},
    // SubSelector
    {1, "1"}, {2, "2"},
    // SubjectDetectStatus
    {0, "0"}, {257, "257"}, {258, "258"}, {260, "260"}, {515, "515"}, {516, "516"}, {771, "771"},
    {772, "772"},
    // SubjectDetection
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // SubjectDetectionAreaMF
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // SubjectDistanceRange
    {0, "Unknown"}, {1, "Macro"}, {2, "Close"}, {3, "Distant"},
    // SubjectMotion
    {0, "0"}, {1, "1"},
    // SubjectRecognition
    {0, "Off"}, {1, "On"},
    // SubjectSwitching
    {0, "0"}, {1, "1"}, {2, "2"}, {2147483647, "2147483647"},
    // SubjectToDetect
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Subsystem
    {0, "0"}, {1, "Native"}, {2, "Windows GUI"}, {3, "Windows command line"},
    {5, "OS/2 command line"}, {7, "POSIX command line"}, {9, "Windows CE GUI"},
    {10, "EFI application"}, {11, "EFI boot service"}, {12, "EFI runtime driver"}, {13, "EFI ROM"},
    {14, "XBOX"},
    // SuperimposedDisplay
    {0, "On"}, {1, "Off"},
    // SupplementalType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // SweepPanoramaDirection
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // SweepPanoramaSize
    {1, "1"}, {2, "2"},
    // SyncReleaseMode
    {0, "0"}, {1, "1"},
    // System
    {0, "0"}, {1, "1"},
    // T4Options
    {0, "0"}, {1, "1"}, {2, "2"},
    // TIFF_FXExtensions
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Tag9401
    {0, "0"}, {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {255, "255"},
    // TagDefault
    {0, "No"}, {1, "Yes"},
    // Tagged
    {0, "No"}, {1, "Yes"},
    // TargetFileAttributes
    {0, "Read-only"}, {1, "Hidden"}, {2, "System"}, {3, "Volume"}, {4, "Directory"}, {5, "Archive"},
    {6, "6"}, {7, "Normal"}, {8, "Temporary"}, {9, "Sparse"}, {10, "Reparse point"},
    {11, "Compressed"}, {12, "Offline"}, {13, "Not indexed"}, {14, "Encrypted"},
    // TargetImageType
    {0, "Real-world Subject"}, {1, "Written Document"},
    // TargetTypeValue
    {10, "10"}, {20, "20"}, {30, "30"}, {40, "40"}, {50, "50"}, {60, "60"}, {70, "70"},
    // Teleconverter
    {0, "0"}, {4, "4"}, {5, "5"}, {72, "72"}, {80, "80"}, {96, "96"}, {136, "136"}, {144, "144"},
    {160, "160"},
    // TerminationCondition
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // TextFace
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // TextStamp
    {1, "Off"}, {2, "On"},
    // TextToSpeech
    {0, "0"}, {1, "1"},
    // Thresholding
    {1, "No dithering or halftoning"}, {2, "Ordered dither or halftone"}, {3, "Randomized dither"},
    // TimeZone
    {3, "3"}, {5, "5"}, {6, "6"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"},
    {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"},
    // TimerRecording
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // ToneCurveColorSpace
    {0, "RGB"}, {1, "Luminance"},
    // ToneCurveInterpolation
    {0, "Curve"}, {1, "Straight"},
    // ToneCurveMode
    {0, "RGB"}, {1, "Luminance"},
    // ToneCurveProperty
    {0, "Shot Settings"}, {1, "Linear"}, {2, "Custom 1"}, {3, "Custom 2"}, {4, "Custom 3"},
    {5, "Custom 4"}, {6, "Custom 5"},
    // ToneCurveShape
    {0, "Curve"}, {1, "Straight"},
    // ToningEffect
    {128, "128"}, {129, "129"}, {130, "130"}, {131, "131"}, {132, "132"}, {133, "133"},
    {134, "134"}, {135, "135"}, {136, "136"}, {137, "137"}, {255, "255"},
    // ToningEffectAuto
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // ToningEffectMonochrome
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // ToningEffectUserDef1
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // ToningEffectUserDef2
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // ToningEffectUserDef3
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // TouchAE
    {0, "Off"}, {1, "On"},
    // TouchFn
    {0, "Off"}, {1, "On"},
    // TouchFnAreaTall
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // TrackDefault
    {0, "No"}, {1, "Yes"},
    // TrackForced
    {0, "No"}, {1, "Yes"},
    // TrackLacing
    {0, "No"}, {1, "Yes"},
    // TrackTranslateCodec
    {0, "0"}, {1, "1"},
    // TrackType
    {1, "Video"}, {2, "Audio"}, {3, "Complex"}, {16, "Logo"}, {17, "Subtitle"}, {18, "Buttons"},
    {32, "Control"},
    // TrackUsed
    {0, "No"}, {1, "Yes"},
    // TransferCharacteristic
    {0, "User-defined"}, {1, "Printing density"}, {2, "Linear"}, {3, "Logarithmic"},
    {4, "Unspecified video"}, {5, "SMPTE 274M"}, {6, "ITU-R 709-4"},
    {7, "ITU-R 601-5 system B or G (625)"}, {8, "ITU-R 601-5 system M (525)"},
    {9, "Composite video (NTSC)"}, {10, "Composite video (PAL)"}, {11, "Z (depth) - linear"},
    {12, "Z (depth) - homogeneous"}, {13, "SMPTE ADX"}, {14, "ITU-R 2020 NCL"},
    {15, "ITU-R 2020 CL"}, {16, "IEC 61966-2-4 xvYCC"}, {17, "ITU-R 2100 NCL/PQ"},
    {18, "ITU-R 2100 ICtCp/PQ"}, {19, "ITU-R 2100 NCL/HLG"}, {20, "ITU-R 2100 ICtCp/HLG"},
    {21, "RP 431-2:2011 Gama 2.6"}, {22, "IEC 61966-2-1 sRGB"},
    // TransferCharacteristics
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"},
    // Transformation
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // TrashButtonFunction
    {0, "0"}, {1, "1"},
    // USBPowerDelivery
    {0, "Off"}, {1, "On"},
    // USMLensElectronicMF
    {0, "0"}, {1, "1"}, {2, "2"},
    // USPTOOriginalContentType
    {0, "0"}, {1, "1"}, {2, "2"},
    // Uncompressed
    {0, "No"}, {1, "Yes"},
    // Unsharp1Color
    {0, "RGB"}, {1, "Red"}, {2, "Green"}, {3, "Blue"}, {4, "Yellow"}, {5, "Magenta"}, {6, "Cyan"},
    // Unsharp2Color
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Unsharp3Color
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Unsharp4Color
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // UnsharpMask
    {0, "Off"}, {1, "On"},
    // UseDialWithoutHold
    {0, "Off"}, {1, "On"},
    // UserDef1PictureStyle
    {65, "65"}, {66, "66"}, {67, "67"}, {129, "129"}, {130, "130"}, {131, "131"}, {132, "132"},
    {133, "133"}, {134, "134"}, {135, "135"},
    // UserDef2PictureStyle
    {65, "65"}, {66, "66"}, {67, "67"}, {129, "129"}, {130, "130"}, {131, "131"}, {132, "132"},
    {133, "133"}, {134, "134"}, {135, "135"},
    // UserDef3PictureStyle
    {65, "65"}, {66, "66"}, {67, "67"}, {129, "129"}, {130, "130"}, {131, "131"}, {132, "132"},
    {133, "133"}, {134, "134"}, {135, "135"},
    // UserProfile
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // VFDisplayIllumination
    {0, "0"}, {1, "1"}, {2, "2"},
    // VRMode
    {0, "0"}, {1, "1"}, {2, "2"},
    // VR_0x66
    {0, "0"}, {1, "1"}, {2, "2"},
    // VendorID
    {1, "1"}, {20, "20"},
    // VerticalAFOnButton
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"},
    // VerticalCSType
    {0, "0"}, {5001, "5001"}, {5002, "5002"}, {5003, "5003"}, {5004, "5004"}, {5005, "5005"},
    {5006, "5006"}, {5007, "5007"}, {5008, "5008"}, {5010, "5010"}, {5011, "5011"}, {5012, "5012"},
    {5013, "5013"}, {5014, "5014"}, {5015, "5015"}, {5016, "5016"}, {5017, "5017"}, {5018, "5018"},
    {5019, "5019"}, {5020, "5020"}, {5021, "5021"}, {5022, "5022"}, {5023, "5023"}, {5024, "5024"},
    {5025, "5025"}, {5026, "5026"}, {5027, "5027"}, {5028, "5028"}, {5029, "5029"}, {5030, "5030"},
    {5031, "5031"}, {5032, "5032"}, {5033, "5033"}, {5101, "5101"}, {5102, "5102"}, {5103, "5103"},
    {5104, "5104"}, {5105, "5105"}, {5106, "5106"}, {32767, "32767"},
    // VerticalDatum
    {0, "0"}, {5001, "5001"}, {5002, "5002"}, {5003, "5003"}, {5004, "5004"}, {5005, "5005"},
    {5006, "5006"}, {5007, "5007"}, {5008, "5008"}, {5010, "5010"}, {5011, "5011"}, {5012, "5012"},
    {5013, "5013"}, {5014, "5014"}, {5015, "5015"}, {5016, "5016"}, {5017, "5017"}, {5018, "5018"},
    {5019, "5019"}, {5020, "5020"}, {5021, "5021"}, {5022, "5022"}, {5023, "5023"}, {5024, "5024"},
    {5025, "5025"}, {5026, "5026"}, {5027, "5027"}, {5028, "5028"}, {5029, "5029"}, {5030, "5030"},
    {5031, "5031"}, {5032, "5032"}, {5033, "5033"}, {5101, "5101"}, {5102, "5102"}, {5103, "5103"},
    {5104, "5104"}, {5105, "5105"}, {5106, "5106"}, {32767, "32767"},
    // VerticalFuncButton
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"},
    // VerticalMovieAFOnButton
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"},
    // VerticalMovieFuncButton
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // VerticalMultiSelector
    {1, "1"}, {2, "2"},
    // VerticalMultiSelectorPlaybackMode
    {0, "0"}, {1, "1"},
    // VerticalUnits
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // VibrationReduction
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // VideoBurstMode
    {1, "1"}, {4, "4"}, {24, "24"}, {40, "40"}, {72, "72"}, {264, "264"}, {1032, "1032"},
    {2064, "2064"}, {2080, "2080"}, {4097, "4097"},
    // VideoBurstResolution
    {1, "1"}, {4, "4"},
    // VideoCompression
    {1, "1"}, {2, "2"},
    // VideoFullRangeFlag
    {0, "0"}, {1, "1"},
    // VideoPreburst
    {0, "0"}, {1, "1"},
    // VideoQuality
    {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"},
    // VideoRecordingMode
    {0, "0"}, {16, "16"}, {32, "32"}, {48, "48"},
    // VideoScanType
    {0, "Undetermined"}, {1, "Interlaced"}, {2, "Progressive"},
    // ViewInfoDuringExposure
    {0, "Disable"}, {1, "Enable"},
    // ViewModeShowEffectsOfSettings
    {0, "0"}, {1, "1"},
    // ViewType
    {0, "0"}, {1, "1"},
    // ViewfinderWarnings
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"}, {7, "7"},
    // ViewingMode
    {16, "16"}, {33, "33"}, {34, "34"},
    // ViewingMode2
    {0, "0"}, {16, "16"}, {33, "33"}, {34, "34"},
    // VignetteControl
    {0, "Off"}, {1, "Low"}, {3, "Normal"}, {5, "High"},
    // Vignetting
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // VignettingCorrection
    {256, "256"}, {257, "257"}, {272, "272"}, {511, "511"},
    // VirtualHorizonStyle
    {0, "0"}, {1, "1"},
    // VoiceMemo
    {0, "Off"}, {1, "On"},
    // VolumeType
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {255, "255"},
    // WBAdjLighting
    {0, "0"}, {256, "256"}, {512, "512"}, {513, "513"}, {514, "514"}, {768, "768"}, {769, "769"},
    {770, "770"}, {771, "771"}, {772, "772"}, {773, "773"}, {1024, "1024"}, {1025, "1025"},
    {1026, "1026"}, {1027, "1027"}, {1028, "1028"}, {1280, "1280"}, {1281, "1281"}, {1282, "1282"},
    {1283, "1283"}, {1284, "1284"}, {1536, "1536"},
    // WBAdjMode
    {1, "Use Gray Point"}, {2, "Recorded Value"}, {3, "Use Temperature"},
    {4, "Calculate Automatically"}, {5, "Auto2"}, {6, "Underwater"}, {7, "Auto1"},
    // WBBracketingSteps
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"},
    {24, "24"}, {32, "32"}, {33, "33"}, {34, "34"}, {35, "35"}, {36, "36"}, {37, "37"}, {38, "38"},
    {39, "39"}, {40, "40"},
    // WBMediaImageSizeSetting
    {0, "0"}, {1, "1"}, {2, "2"},
    // WhiteBalance
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // WhiteBalance2
    {0, "Auto"}, {1, "Auto (Keep Warm Color Off)"}, {16, "7500K (Fine Weather with Shade)"},
    {17, "6000K (Cloudy)"}, {18, "5300K (Fine Weather)"}, {20, "3000K (Tungsten light)"},
    {21, "3600K (Tungsten light-like)"}, {22, "Auto Setup"}, {23, "5500K (Flash)"},
    {33, "6600K (Daylight fluorescent)"}, {34, "4500K (Neutral white fluorescent)"},
    {35, "4000K (Cool white fluorescent)"}, {36, "White Fluorescent"},
    {48, "3600K (Tungsten light-like)"}, {67, "Underwater"}, {256, "One Touch WB 1"},
    {257, "One Touch WB 2"}, {258, "One Touch WB 3"}, {259, "One Touch WB 4"}, {512, "Custom WB 1"},
    {513, "Custom WB 2"}, {514, "Custom WB 3"}, {515, "Custom WB 4"},
    // WhiteBalanceAdj
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {8, "Shade"}, {9, "Kelvin"}, {30, "Manual (Click)"}, {31, "Shot Settings"},
    // WhiteBalanceBracketing
    {511, "511"}, {767, "767"}, {1023, "1023"},
    // WhiteBalanceDetected
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {16, "16"},
    // WhiteBalanceSet
    {0, "Auto"}, {1, "Daylight"}, {2, "Shade"}, {3, "Cloudy"}, {4, "Daylight Fluorescent"},
    {5, "Day White Fluorescent"}, {6, "White Fluorescent"}, {7, "Tungsten"}, {8, "Flash"},
    {9, "Manual"}, {10, "10"}, {11, "11"}, {12, "Set Color Temperature 1"},
    {13, "Set Color Temperature 2"}, {16, "16"},
    // WhiteBalanceSetting
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {32769, "32769"}, {32770, "32770"}, {32771, "32771"},
    // WhiteBalanceSetup
    {0, "0"}, {1, "1"},
    // WholeAreaTracking
    {0, "Off"}, {1, "On"},
    // WideAdapter
    {0, "0"}, {2, "2"},
    // WideRange
    {0, "Off"}, {1, "On"},
    // WindNoiseReduction
    {0, "Off"}, {1, "On"},
    // Word97
    {0, "No"}, {1, "Yes"},
    // WorkColorSpace
    {0, "sRGB"}, {1, "Adobe RGB"}, {2, "Wide Gamut RGB"}, {3, "Apple RGB"}, {4, "ColorMatch RGB"},
    // WorldTimeLocation
    {1, "1"}, {2, "2"},
    // YCbCrPositioning
    {1, "Centered"}, {2, "Co-sited"},
    // YMethod
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // ZebraPatternToneRange
    {0, "0"}, {1, "1"}, {2, "2"},
    // ZipCompression
    {0, "None"}, {1, "Shrunk"}, {2, "Reduced with compression factor 1"},
    {3, "Reduced with compression factor 2"}, {4, "Reduced with compression factor 3"},
    {5, "Reduced with compression factor 4"}, {6, "Imploded"}, {7, "7"}, {8, "Deflated"},
    {9, "Enhanced Deflate using Deflate64(tm)"}, {10, "10"}, {12, "BZIP2"}, {14, "LZMA (EFS)"},
    {18, "18"}, {19, "19"}, {96, "96"}, {97, "97"}, {98, "98"},
    // ZoneMatching
    {0, "ISO Setting Used"}, {1, "High Key"}, {2, "Low Key"},
    // ZoneMatchingOn
    {0, "Off"}, {1, "On"},
};

// Shorter names first, then byte order: the lookup compares lengths before bytes.
constexpr NameEntry kNames[] = {
    {"HDR", 3128, 3},
    {"Hue", 3270, 2},
    {"ISO", 3300, 2},
    {"Alpha", 433, 4},
    {"Audio", 489, 3},
    {"Flags", 2499, 3},
    {"Flash", 2502, 2},
    {"Macro", 3987, 2},
    {"Model", 4120, 9},
    {"Speed", 5817, 4},
    {"AELock", 89, 2},
    {"AFHold", 207, 4},
    {"AFMode", 216, 6},
    {"AFType", 352, 4},
    {"BWMode", 622, 3},
    {"ETTLII", 2163, 2},
    {"FileOS", 2387, 13},
    {"InkSet", 3554, 2},
    {"LensAF", 3710, 2},
    {"LensID", 3760, 45},
    {"PEType", 4523, 3},
    {"System", 5948, 2},
    {"Tagged", 5968, 2},
    {"VRMode", 6270, 3},
    {"Word97", 6687, 2},
    {"AFCHold", 160, 4},
    {"AFPoint", 224, 17},
    {"ArtMode", 453, 13},
    {"AutoISO", 589, 5},
    {"CPUType", 737, 76},
    {"Clarity", 1549, 11},
    {"EVFGrid", 2165, 9},
    {"EXRAuto", 2183, 2},
    {"EXRMode", 2185, 3},
    {"HCUsage", 3105, 3},
    {"Indexed", 3542, 2},
    {"JPSType", 3612, 2},
    {"LensOSS", 3816, 3},
    {"LensSAM", 3819, 2},
    {"Quality", 5006, 3},
    {"Resaved", 5302, 2},
    {"Shutter", 5736, 2},
    {"Tag9401", 5958, 8},
    {"TouchAE", 6109, 2},
    {"TouchFn", 6111, 2},
    {"VR_0x66", 6273, 3},
    {"YMethod", 6698, 6},
    {"AEStable", 130, 2},
    {"AFAssist", 146, 4},
    {"AFSearch", 317, 2},
    {"AFStable", 327, 2},
    {"AFStatus", 329, 2},
    {"Category", 918, 4},
    {"CodePage", 1584, 2},
    {"Contrast", 1787, 6},
    {"CropMode", 1871, 5},
    {"Cropping", 1878, 2},
    {"DataSign", 1921, 2},
    {"DittoKey", 2097, 2},
    {"DocFlags", 2099, 12},
    {"FilmMode", 2413, 16},
    {"GPSValid", 2905, 2},
    {"HDRLevel", 3133, 6},
    {"JPEGProc", 3598, 2},
    {"JPEGSize", 3604, 5},
    {"JPSFlags", 3609, 3},
    {"Language", 3645, 4},
    {"LiveView", 3901, 2},
    {"MacroLED", 3989, 2},
    {"ManualTv", 4015, 2},
    {"MobiType", 4106, 14},
    {"NDFilter", 4389, 2},
    {"OPIProxy", 4420, 2},
    {"Quality2", 5009, 4},
    {"RootNote", 5313, 24},
    {"Rotation", 5337, 3},
    {"SeqFinal", 5580, 2},
    {"SizeMode", 5764, 2},
    {"SlowSync", 5769, 2},
    {"Software", 5781, 5},
    {"TextFace", 6011, 7},
    {"TimeZone", 6025, 24},
    {"VendorID", 6276, 2},
    {"ViewType", 6486, 2},
    {"AELButton", 63, 4},
    {"AESetting", 125, 5},
    {"AudioType", 514, 2},
    {"AutoFocus", 582, 2},
    {"BurstMode", 709, 2},
    {"CFALayout", 719, 9},
    {"ColorMode", 1628, 3},
    {"ColorType", 1668, 4},
    {"DayOfWeek", 1927, 7},
    {"DeltaType", 1940, 2},
    {"DriveMode", 2111, 3},
    {"FileFlags", 2373, 6},
    {"FillOrder", 2407, 2},
    {"FlashMode", 2712, 4},
    {"FlashType", 2757, 3},
    {"FocalType", 2779, 2},
    {"FocusMode", 2793, 7},
    {"HDRLevel2", 3139, 5},
    {"HueAdjust", 3272, 7},
    {"ImageArea", 3408, 6},
    {"ImageMode", 3461, 6},
    {"ImageTone", 3508, 27},
    {"ImageType", 3535, 2},
    {"Interlace", 3580, 2},
    {"LensMount", 3807, 3},
    {"MacroMode", 3991, 3},
    {"MoonPhase", 4173, 8},
    {"MovieType", 4316, 6},
    {"Multishot", 4385, 2},
    {"OpticalVR", 4504, 2},
    {"Predictor", 4844, 7},
    {"ProbeMode", 4927, 2},
    {"QuickShot", 5026, 2},
    {"RawFormat", 5181, 7},
    {"RunWindow", 5340, 11},
    {"SaveFocus", 5436, 2},
    {"ScaleCrop", 5440, 2},
    {"SceneMode", 5464, 23},
    {"SelfTimer", 5536, 8},
    {"SharedDoc", 5629, 2},
    {"Sharpness", 5636, 6},
    {"SortIndex", 5799, 13},
    {"Subsystem", 5921, 12},
    {"T4Options", 5950, 3},
    {"TextStamp", 6018, 2},
    {"TrackType", 6130, 7},
    {"TrackUsed", 6137, 2},
    {"VoiceMemo", 6516, 2},
    {"WBAdjMode", 6545, 7},
    {"WideRange", 6683, 2},
    {"AFAreaMode", 139, 3},
    {"AFFineTune", 164, 2},
    {"AFPointSel", 251, 2},
    {"AFTracking", 347, 3},
    {"AudioCodec", 510, 2},
    {"BMPVersion", 620, 2},
    {"BracketSet", 684, 5},
    {"CFAPattern", 728, 5},
    {"CameraType", 891, 3},
    {"Categories", 911, 7},
    {"ColorClass", 1603, 9},
    {"ColorSpace", 1651, 3},
    {"DataFormat", 1919, 2},
    {"DepthUnits", 1948, 2},
    {"DeviceType", 2027, 5},
    {"DriveMode2", 2114, 10},
    {"Encryption", 2199, 3},
    {"EyeStartAF", 2335, 2},
    {"FaceDetect", 2337, 2},
    {"FaxProfile", 2349, 9},
    {"FileFormat", 2379, 4},
    {"FileSource", 2400, 3},
    {"FillMethod", 2405, 2},
    {"FinishLook", 2471, 17},
    {"FlashFired", 2619, 2},
    {"FlashLevel", 2686, 20},
    {"FlashModel", 2716, 12},
    {"FocusRange", 2829, 2},
    {"FontFamily", 2845, 6},
    {"HDRSetting", 3144, 3},
    {"ISOSetting", 3391, 3},
    {"ImageClass", 3423, 2},
    {"Item00Type", 3593, 2},
    {"LameMethod", 3630, 8},
    {"LensFormat", 3731, 3},
    {"LensMount2", 3810, 4},
    {"LowLightAF", 3929, 2},
    {"OneTouchWB", 4492, 3},
    {"PhotoStyle", 4564, 14},
    {"PixelUnits", 4793, 2},
    {"RFLensType", 5044, 75},
    {"RawJpgSize", 5192, 3},
    {"RecordMode", 5261, 8},
    {"Saturation", 5433, 3},
    {"SensorType", 5578, 2},
    {"Sharpening", 5631, 5},
    {"SmartRange", 5771, 2},
    {"StereoMode", 5833, 2},
    {"TagDefault", 5966, 2},
    {"Vignetting", 6506, 4},
    {"VolumeType", 6518, 5},
    {"AEBSequence", 7, 3},
    {"APP14Flags0", 394, 2},
    {"AntiFlicker", 447, 2},
    {"AspectRatio", 466, 4},
    {"BatteryType", 640, 4},
    {"BlurWarning", 661, 2},
    {"CCDScanMode", 713, 2},
    {"ChannelType", 1461, 7},
    {"ChartFormat", 1512, 11},
    {"ColorEffect", 1614, 7},
    {"ColorFilter", 1621, 7},
    {"Compression", 1746, 6},
    {"DECPosition", 1904, 4},
    {"DXCropAlert", 1915, 2},
    {"DepthFormat", 1942, 3},
    {"DigitalZoom", 2038, 6},
    {"DisplaySize", 2048, 5},
    {"DisplayUnit", 2053, 5},
    {"Enhancement", 2206, 5},
    {"FinishNoise", 2488, 3},
    {"FlashAction", 2504, 4},
    {"FlashDevice", 2545, 4},
    {"FlashFiring", 2621, 2},
    {"FlashStatus", 2743, 2},
    {"FocusResult", 2831, 2},
    {"FocusStatus", 2839, 4},
    {"Func3Button", 2882, 14},
    {"GTModelType", 2907, 4},
    {"GainControl", 2914, 5},
    {"GroupAreaC1", 3088, 17},
    {"HasColorMap", 3155, 2},
    {"HighISOMode", 3168, 2},
    {"HometownDST", 3263, 2},
    {"ISOStepSize", 3396, 3},
    {"ImageMedium", 3452, 9},
    {"JPEGProcess", 3600, 2},
    {"JPEGQuality", 3602, 2},
    {"LightSource", 3823, 22},
    {"LightSwitch", 3847, 2},
    {"MPImageType", 3934, 12},
    {"MachineType", 3946, 41},
    {"MovieVRMode", 4322, 3},
    {"MultishotOn", 4387, 2},
    {"ObjectFlags", 4438, 22},
    {"Orientation", 4510, 8},
    {"PhotoEffect", 4547, 8},
    {"PictureMode", 4614, 33},
    {"PictureType", 4683, 21},
    {"PixelFormat", 4723, 55},
    {"PlayDisplay", 4797, 2},
    {"PrimarySlot", 4920, 2},
    {"ProfileType", 4937, 2},
    {"ProgramMode", 4939, 6},
    {"RAWFileType", 5037, 5},
    {"RawColorAdj", 5126, 3},
    {"ReleaseMode", 5291, 5},
    {"SMPTEFormat", 5351, 5},
    {"SRAWQuality", 5356, 3},
    {"SafetyShift", 5359, 3},
    {"SceneSelect", 5515, 7},
    {"ShutterMode", 5740, 3},
    {"ShutterType", 5756, 4},
    {"SonyQuality", 5789, 4},
    {"SportEvents", 5821, 3},
    {"SubSelector", 5882, 2},
    {"TrackForced", 6124, 2},
    {"TrackLacing", 6126, 2},
    {"UnsharpMask", 6229, 2},
    {"UserProfile", 6263, 4},
    {"ViewingMode", 6495, 3},
    {"WideAdapter", 6681, 2},
    {"AFActivation", 134, 2},
    {"AFAssistBeam", 150, 4},
    {"AFAssistLamp", 154, 4},
    {"AFPointsUsed", 298, 19},
    {"AirplaneMode", 431, 2},
    {"ApertureLock", 449, 2},
    {"AttachMethod", 482, 7},
    {"BatteryLevel", 629, 7},
    {"BatteryState", 636, 4},
    {"BayerPattern", 644, 2},
    {"CPUByteOrder", 735, 2},
    {"CasioQuality", 907, 4},
    {"CharacterSet", 1482, 6},
    {"ChromaFormat", 1537, 4},
    {"CleanFaxData", 1574, 3},
    {"ClearRetouch", 1577, 2},
    {"CreatorAppID", 1850, 2},
    {"CrossProcess", 1880, 8},
    {"DynamicRange", 2129, 2},
    {"ElectronicVR", 2195, 2},
    {"ExposureMode", 2283, 3},
    {"ExtraSamples", 2328, 3},
    {"EyeDetection", 2331, 4},
    {"FilterEffect", 2429, 6},
    {"FlashAction2", 2508, 4},
    {"FlashControl", 2532, 3},
    {"FlashCurtain", 2540, 3},
    {"FlashDefault", 2543, 2},
    {"FlashWarning", 2760, 2},
    {"FocusWarning", 2843, 2},
    {"GTRasterType", 2911, 3},
    {"HDMIBitDepth", 3108, 3},
    {"HDRImageType", 3131, 2},
    {"HDRSmoothing", 3147, 6},
    {"HometownCity", 3188, 75},
    {"Illumination", 3406, 2},
    {"ImageEffects", 3434, 13},
    {"ImageQuality", 3471, 8},
    {"ImageRotated", 3491, 2},
    {"ImageSizeRAW", 3493, 3},
    {"InteropIndex", 3587, 2},
    {"KeepExposure", 3614, 3},
    {"LanguageCode", 3649, 58},
    {"LensAttached", 3720, 2},
    {"LightingMode", 3849, 4},
    {"MPImageFlags", 3931, 3},
    {"MeteringMode", 4069, 8},
    {"MirrorLockup", 4103, 3},
    {"MovieEVFGrid", 4213, 9},
    {"MovieToneMap", 4313, 3},
    {"PictureStyle", 4659, 24},
    {"PilotingMode", 4717, 6},
    {"RawDevEngine", 5139, 2},
    {"SanyoQuality", 5409, 24},
    {"SensorShield", 5576, 2},
    {"SequenceKind", 5582, 7},
    {"ShootingMode", 5654, 80},
    {"Slot2JpgSize", 5766, 3},
    {"TextToSpeech", 6020, 2},
    {"Thresholding", 6022, 3},
    {"ToningEffect", 6068, 11},
    {"TrackDefault", 6122, 2},
    {"Uncompressed", 6199, 2},
    {"VideoQuality", 6471, 4},
    {"ViewingMode2", 6498, 4},
    {"WhiteBalance", 6582, 22},
    {"ZoneMatching", 6725, 3},
    {"AEBAutoCancel", 5, 2},
    {"AEProgramMode", 95, 30},
    {"AFFineTuneAdj", 166, 41},
    {"AFIlluminator", 211, 3},
    {"AFWithShutter", 356, 2},
    {"AcidizerFlags", 396, 5},
    {"Channel1Flags", 925, 3},
    {"Channel1Label", 928, 64},
    {"Channel2Flags", 992, 3},
    {"Channel2Label", 995, 64},
    {"Channel3Flags", 1059, 3},
    {"Channel3Label", 1062, 64},
    {"Channel4Flags", 1126, 3},
    {"Channel4Label", 1129, 64},
    {"Channel5Flags", 1193, 3},
    {"Channel5Label", 1196, 64},
    {"Channel6Flags", 1260, 3},
    {"Channel6Label", 1263, 64},
    {"Channel7Flags", 1327, 3},
    {"Channel7Label", 1330, 64},
    {"Channel8Flags", 1394, 3},
    {"Channel8Label", 1397, 64},
    {"CodingMethods", 1588, 7},
    {"CopyrightFlag", 1824, 2},
    {"CreativeStyle", 1828, 14},
    {"CustomWBError", 1900, 2},
    {"DateStampMode", 1923, 4},
    {"DigitalZoomOn", 2044, 2},
    {"EVFImageFrame", 2174, 2},
    {"FaceDetection", 2339, 2},
    {"FacesDetected", 2347, 2},
    {"FlashFunction", 2623, 10},
    {"FlashMetering", 2710, 2},
    {"FlickerReduce", 2768, 2},
    {"FujiFlashMode", 2853, 25},
    {"FullPressSnap", 2880, 2},
    {"GNDFilterType", 2896, 3},
    {"GeogEllipsoid", 3004, 36},
    {"HDMIOutputHDR", 3113, 2},
    {"HighFrameRate", 3159, 7},
    {"HighSpeedSync", 3179, 2},
    {"IcingDetected", 3399, 3},
    {"ImageQuality2", 3479, 5},
    {"InternalFlash", 3585, 2},
    {"LensDriveNoAF", 3727, 2},
    {"LensMountType", 3814, 2},
    {"LinksUpToDate", 3899, 2},
    {"MagnifiedView", 3994, 2},
    {"MeteringMode2", 4077, 6},
    {"ModelingFlash", 4129, 2},
    {"MultiExposure", 4342, 3},
    {"MultiProfiles", 4357, 11},
    {"MultiSelector", 4368, 2},
    {"OpticalZoomOn", 4508, 2},
    {"PackingMethod", 4526, 6},
    {"PictureEffect", 4601, 3},
    {"PictureFinish", 4604, 10},
    {"PreviewButton", 4859, 54},
    {"RasterPadding", 5119, 5},
    {"RawJpgQuality", 5188, 4},
    {"RawZoomActive", 5195, 2},
    {"Reading1Units", 5203, 4},
    {"Reading2Units", 5213, 4},
    {"Reading3Units", 5223, 4},
    {"Reading4Units", 5233, 4},
    {"RecordDisplay", 5257, 2},
    {"RecordingMode", 5273, 9},
    {"RedEyeRemoval", 5287, 2},
    {"SceneModeUsed", 5487, 21},
    {"SelfTimerTime", 5548, 2},
    {"SensingMethod", 5550, 8},
    {"SonyImageSize", 5786, 3},
    {"StarlightView", 5826, 2},
    {"StorageMethod", 5835, 2},
    {"SubjectMotion", 5908, 2},
    {"Teleconverter", 5994, 9},
    {"ToneCurveMode", 6057, 2},
    {"Unsharp1Color", 6201, 7},
    {"Unsharp2Color", 6208, 7},
    {"Unsharp3Color", 6215, 7},
    {"Unsharp4Color", 6222, 7},
    {"VerticalDatum", 6331, 40},
    {"VerticalUnits", 6425, 24},
    {"VideoPreburst", 6469, 2},
    {"VideoScanType", 6479, 3},
    {"WBAdjLighting", 6523, 22},
    {"WhiteBalance2", 6604, 23},
    {"AFMicroAdjMode", 214, 2},
    {"AFSensorActive", 319, 8},
    {"ActionPriority", 401, 2},
    {"AdvancedFilter", 414, 17},
    {"AlphaFiltering", 443, 4},
    {"AutoBracketing", 529, 7},
    {"BoundaryOrigin", 663, 2},
    {"BracketProgram", 677, 7},
    {"CasioImageSize", 900, 7},
    {"CodecDecodeAll", 1586, 2},
    {"ColorTransform", 1665, 3},
    {"CompositeImage", 1736, 4},
    {"ControlDialSet", 1797, 2},
    {"ConversionLens", 1818, 4},
    {"CustomRendered", 1888, 8},
    {"DRangePriority", 1908, 2},
    {"DestinationDST", 2025, 2},
    {"FileAttributes", 2358, 15},
    {"FinishExposure", 2465, 2},
    {"FinishFileType", 2467, 4},
    {"FlashIntensity", 2681, 5},
    {"FlashSyncSpeed", 2748, 7},
    {"FocusPointLock", 2820, 2},
    {"FocusPointWrap", 2827, 2},
    {"GPSAltitudeRef", 2899, 2},
    {"GPSMeasureMode", 2903, 2},
    {"HDMIViewAssist", 3126, 2},
    {"HybridLogGamma", 3279, 2},
    {"ISOAutoHiLimit", 3302, 41},
    {"Identification", 3402, 4},
    {"ImageDepthAxis", 3431, 3},
    {"ImageWidthAxis", 3537, 3},
    {"InstrumentMode", 3559, 2},
    {"LameStereoMode", 3638, 7},
    {"LocalDeltaType", 3923, 2},
    {"MatrixMetering", 4032, 2},
    {"MeteringButton", 4060, 9},
    {"MinoltaQuality", 4097, 6},
    {"MovieFocusMode", 4227, 4},
    {"MovieFrameRate", 4233, 9},
    {"MovieFrameSize", 4251, 4},
    {"MovieImageArea", 4285, 2},
    {"MultiBurstMode", 4338, 2},
    {"NEFCompression", 4391, 12},
    {"NoiseReduction", 4409, 3},
    {"ObjectFileType", 4433, 5},
    {"ProjCoordTrans", 4945, 29},
    {"ProjectionMode", 4998, 2},
    {"ProjectionType", 5000, 4},
    {"RAFCompression", 5034, 3},
    {"ResolutionUnit", 5304, 3},
    {"SamsungModelID", 5367, 42},
    {"SensorCleaning", 5566, 2},
    {"SequenceLength", 5589, 8},
    {"SequenceNumber", 5597, 2},
    {"SequentialShot", 5603, 4},
    {"ShutterTrigger", 5753, 3},
    {"SoftSkinEffect", 5776, 5},
    {"TimerRecording", 6049, 4},
    {"ToneCurveShape", 6066, 2},
    {"Transformation", 6181, 8},
    {"VerticalCSType", 6291, 40},
    {"VideoBurstMode", 6453, 10},
    {"WorkColorSpace", 6689, 5},
    {"ZipCompression", 6707, 18},
    {"ZoneMatchingOn", 6728, 2},
    {"AFButtonPressed", 158, 2},
    {"AFPointSelected", 253, 9},
    {"AFPointsInFocus", 262, 11},
    {"AspectRatioType", 470, 3},
    {"AssignBktButton", 473, 4},
    {"AutomationFlags", 615, 3},
    {"BracketSettings", 689, 7},
    {"CPUArchitecture", 733, 2},
    {"CardShutterLock", 894, 2},
    {"CaseAutoSetting", 896, 4},
    {"ChartDepthUnits", 1488, 24},
    {"ColorSpecMethod", 1659, 4},
    {"CompressionType", 1756, 7},
    {"CoordinateUnits", 1822, 2},
    {"CopyrightStatus", 1826, 2},
    {"CreatorSoftware", 1852, 5},
    {"CropAspectRatio", 1857, 14},
    {"CustomWBSetting", 1902, 2},
    {"DestinationCity", 1950, 75},
    {"DisplayedUnitsX", 2078, 2},
    {"DisplayedUnitsY", 2080, 2},
    {"ExposureProgram", 2291, 10},
    {"ExposureWarning", 2301, 2},
    {"FaceOrientation", 2341, 4},
    {"FaceRecognition", 2345, 2},
    {"FilmGrainEffect", 2409, 4},
    {"FlashAttributes", 2515, 3},
    {"FlashGNDistance", 2633, 37},
    {"FocusBracketing", 2781, 2},
    {"FocusHoldButton", 2791, 2},
    {"FocusModeSwitch", 2805, 2},
    {"GPSDifferential", 2901, 2},
    {"GenGraphicsMode", 2919, 31},
    {"GeogLinearUnits", 3040, 24},
    {"GrainEffectSize", 3079, 3},
    {"HDMIOutputRange", 3115, 3},
    {"HandlerVendorID", 3153, 2},
    {"ImageGeneration", 3447, 2},
    {"ImageHeightAxis", 3449, 3},
    {"IntelligentAuto", 3561, 2},
    {"LCDIllumination", 3624, 2},
    {"LensControlRing", 3722, 5},
    {"LensFunc2Button", 3734, 26},
    {"LensShutterLock", 3821, 2},
    {"MakerNoteSafety", 3996, 2},
    {"MonochromeColor", 4153, 6},
    {"MovieAFAreaMode", 4181, 10},
    {"NoiseReduction2", 4412, 3},
    {"OperatingSystem", 4495, 4},
    {"OperationalMode", 4499, 5},
    {"OpticalZoomMode", 4506, 2},
    {"PhotoshopFormat", 4595, 3},
    {"PictureModeTone", 4653, 6},
    {"PixelShiftDelay", 4778, 6},
    {"PlaybackFlickUp", 4811, 6},
    {"PortraitRefiner", 4833, 3},
    {"ProjLinearUnits", 4974, 24},
    {"RecordingFormat", 5271, 2},
    {"RedEyeReduction", 5285, 2},
    {"RenderingIntent", 5296, 4},
    {"SampleStructure", 5364, 3},
    {"SensitivityType", 5558, 8},
    {"SonyRawFileType", 5793, 6},
    {"SubjectToDetect", 5916, 5},
    {"SyncReleaseMode", 5946, 2},
    {"TargetImageType", 5985, 2},
    {"TargetTypeValue", 5987, 7},
    {"TouchFnAreaTall", 6113, 9},
    {"VignetteControl", 6502, 4},
    {"WhiteBalanceAdj", 6627, 10},
    {"WhiteBalanceSet", 6655, 15},
    {"AFPointsSelected", 273, 25},
    {"AlphaCompression", 437, 2},
    {"AlphaDataDiscard", 439, 4},
    {"AssignFuncButton", 477, 5},
    {"AudioCompression", 512, 2},
    {"AutoBracketModeM", 522, 5},
    {"AutoBracketOrder", 527, 2},
    {"BackgroundTiling", 627, 2},
    {"BracketIncrement", 665, 12},
    {"ColorDataVersion", 1612, 2},
    {"CompressionClass", 1752, 4},
    {"DepthMeasureType", 1945, 3},
    {"EmptySlotRelease", 2197, 2},
    {"EnergySavingMode", 2202, 2},
    {"EnhanceDarkTones", 2204, 2},
    {"ExtendedWBDetect", 2309, 2},
    {"FileNumberMemory", 2383, 2},
    {"FilterEffectAuto", 2435, 6},
    {"FinishResolution", 2491, 4},
    {"FinishSharpening", 2495, 4},
    {"FlashColorFilter", 2522, 10},
    {"FlashControlMode", 2535, 5},
    {"FlashSyncSpeedAv", 2755, 2},
    {"FocusModeSetting", 2800, 5},
    {"GeogAngularUnits", 2956, 24},
    {"GeogAzimuthUnits", 2980, 24},
    {"GripBatteryState", 3082, 6},
    {"HighlightWarning", 3185, 3},
    {"IDCCreativeStyle", 3283, 17},
    {"ImageArrangement", 3414, 2},
    {"ImageCaptureType", 3418, 5},
    {"ImageDataDiscard", 3427, 4},
    {"ImagePixelFormat", 3467, 4},
    {"InterleavedField", 3582, 3},
    {"IntervalPriority", 3591, 2},
    {"LensAFStopButton", 3712, 8},
    {"LiveViewMetering", 3914, 3},
    {"MemoAudioQuality", 4049, 2},
    {"MenuButtonReturn", 4051, 3},
    {"MinoltaImageSize", 4094, 3},
    {"MovieDXCropAlert", 4209, 2},
    {"MovieFunc2Button", 4255, 7},
    {"MovieFunc3Button", 4262, 4},
    {"MovieHighResZoom", 4270, 2},
    {"MultipleExposure", 4378, 4},
    {"OneShotAFRelease", 4490, 2},
    {"PrioritySetInAWB", 4922, 3},
    {"RawDataByteOrder", 5129, 2},
    {"RawDevColorSpace", 5136, 3},
    {"RedEyeCorrection", 5282, 3},
    {"ReverseFocusRing", 5309, 2},
    {"SceneCaptureType", 5459, 5},
    {"SceneRecognition", 5508, 7},
    {"ShadowCorrection", 5626, 3},
    {"ShutterSpeedLock", 5751, 2},
    {"SmileShutterMode", 5773, 3},
    {"StepCropShooting", 5830, 3},
    {"SubjectDetection", 5892, 8},
    {"SubjectSwitching", 5912, 4},
    {"SupplementalType", 5935, 4},
    {"ToningEffectAuto", 6079, 6},
    {"USBPowerDelivery", 6191, 2},
    {"VideoCompression", 6465, 2},
    {"YCbCrPositioning", 6696, 2},
    {"ADLBracketingType", 0, 5},
    {"AEBracketingSteps", 14, 49},
    {"AFPointBrightness", 244, 2},
    {"AudioChannelTypes", 492, 18},
    {"AutoCapturePreset", 544, 5},
    {"AutoCapturedFrame", 576, 2},
    {"BracketShotNumber", 696, 11},
    {"CameraOrientation", 879, 3},
    {"ColorChromeEffect", 1597, 3},
    {"ColorChromeFXBlue", 1600, 3},
    {"ConstantFrameRate", 1763, 3},
    {"CropYCommonOffset", 1876, 2},
    {"DialDirectionTvAv", 2032, 2},
    {"DynamicAFAreaSize", 2124, 3},
    {"DynamicRangeBoost", 2131, 2},
    {"ExposureDelayMode", 2253, 6},
    {"ExposureIndicator", 2259, 22},
    {"ExtendedMenuBanks", 2303, 2},
    {"FlashExposureLock", 2617, 2},
    {"FlashShutterSpeed", 2731, 12},
    {"FocusPeakingLevel", 2813, 3},
    {"FocusRingRotation", 2833, 2},
    {"GenericFlagData01", 2950, 6},
    {"GeogPrimeMeridian", 3064, 12},
    {"HasRealMergedData", 3157, 2},
    {"HyperlinksChanged", 3281, 2},
    {"KeystoneDirection", 3620, 2},
    {"LiveViewAFSetting", 3903, 3},
    {"LiveViewFocusMode", 3911, 3},
    {"ManualFlashOutput", 4006, 5},
    {"MaximumApertureLV", 4034, 2},
    {"MonitorBrightness", 4136, 15},
    {"MonitorDisplayOff", 4151, 2},
    {"MovieAFSpeedApply", 4191, 2},
    {"MovieApertureLock", 4200, 2},
    {"MovieElectronicVR", 4222, 2},
    {"MovieMeteringMode", 4294, 4},
    {"MovieZebraPattern", 4336, 2},
    {"MultiExposureMode", 4345, 3},
    {"NikonMeteringMode", 4405, 4},
    {"PanoramaDirection", 4532, 4},
    {"PictureWizardMode", 4704, 13},
    {"PlaybackFlickDown", 4799, 6},
    {"PreviewColorSpace", 4913, 5},
    {"PreviewImageValid", 4918, 2},
    {"RawDataCFAPattern", 5131, 3},
    {"RawDevPM_BWFilter", 5149, 5},
    {"RawDevPictureMode", 5154, 5},
    {"ReverseIndicators", 5311, 2},
    {"SaveFocusPosition", 5438, 2},
    {"ScanImageEnhancer", 5442, 2},
    {"ScanningDirection", 5447, 8},
    {"SilentPhotography", 5760, 2},
    {"SweepPanoramaSize", 5944, 2},
    {"TIFF_FXExtensions", 5953, 5},
    {"ToneCurveProperty", 6059, 7},
    {"WBBracketingSteps", 6552, 27},
    {"WhiteBalanceSetup", 6677, 2},
    {"WholeAreaTracking", 6679, 2},
    {"WorldTimeLocation", 6694, 2},
    {"AFAreaIllumination", 136, 3},
    {"AFAreaSelectMethod", 142, 2},
    {"AFStatusViewfinder", 331, 2},
    {"AFSubjectDetection", 333, 14},
    {"AddAspectRatioInfo", 403, 7},
    {"AddIPTCInformation", 410, 2},
    {"AutoPortraitFramed", 598, 2},
    {"BleachBypassToning", 646, 10},
    {"CameraPictureStyle", 882, 9},
    {"ChapterProcessTime", 1477, 3},
    {"ChartSoundingDatum", 1523, 14},
    {"CompositeImageMode", 1740, 6},
    {"CustomSettingsBank", 1896, 4},
    {"DRangePriorityAuto", 1910, 3},
    {"DefaultBlackRender", 1934, 2},
    {"DefaultEraseOption", 1936, 4},
    {"DisplayAllAFPoints", 2046, 2},
    {"EVFWarmDisplayMode", 2180, 3},
    {"EdgeNoiseReduction", 2191, 2},
    {"ExcursionTolerance", 2211, 2},
    {"ExternalFlashFlags", 2324, 4},
    {"FileNumberSequence", 2385, 2},
    {"FlashBurstPriority", 2518, 2},
    {"FlashRemoteControl", 2728, 3},
    {"FramingGridDisplay", 2851, 2},
    {"FullHDHighSpeedRec", 2878, 2},
    {"ISOAutoShutterTime", 3343, 48},
    {"ISOSpeedIncrements", 3394, 2},
    {"ImageStabilization", 3496, 10},
    {"IterationEndAction", 3595, 3},
    {"LightSourceSpecial", 3845, 2},
    {"LinkVRToFocusPoint", 3897, 2},
    {"LongExposureNRUsed", 3925, 2},
    {"MatrixCoefficients", 4017, 15},
    {"MenuMonitorOffTime", 4054, 6},
    {"ModifiedSaturation", 4131, 5},
    {"MovieFrameRateH264", 4242, 9},
    {"MovieShutterButton", 4298, 2},
    {"MultiFrameNREffect", 4352, 2},
    {"NoiseReductionMode", 4418, 2},
    {"PeripheralLighting", 4545, 2},
    {"PixelShiftShooting", 4790, 3},
    {"PresetWhiteBalance", 4853, 6},
    {"ProfileEmbedPolicy", 4929, 4},
    {"QuantizationMethod", 5013, 8},
    {"RawAndJpgRecording", 5124, 2},
    {"RawDevWhiteBalance", 5159, 2},
    {"RecallShootFuncISO", 5249, 2},
    {"RecordLocationData", 5259, 2},
    {"SerialNumberFormat", 5607, 2},
    {"SharpnessFrequency", 5642, 6},
    {"ShutterCurtainSync", 5738, 2},
    {"StartMovieShooting", 5828, 2},
    {"StoreByOrientation", 5837, 3},
    {"SubjectRecognition", 5910, 2},
    {"UseDialWithoutHold", 6231, 2},
    {"VerticalAFOnButton", 6278, 13},
    {"VerticalFuncButton", 6371, 32},
    {"VibrationReduction", 6449, 4},
    {"VideoFullRangeFlag", 6467, 2},
    {"VideoRecordingMode", 6475, 4},
    {"ViewfinderWarnings", 6488, 7},
    {"WindNoiseReduction", 6685, 2},
    {"AutoCaptureWaitTime", 563, 13},
    {"AutomationAnimation", 600, 15},
    {"BlockShotAFResponse", 656, 5},
    {"ColorAdjustmentMode", 1595, 2},
    {"ColorMoireReduction", 1631, 2},
    {"ColorRepresentation", 1637, 14},
    {"ContentEncodingType", 1770, 2},
    {"ControlRingResponse", 1811, 2},
    {"ControlRingRotation", 1813, 2},
    {"DRangePriorityFixed", 1913, 2},
    {"DynamicAreaAFAssist", 2127, 2},
    {"DynamicRangeSetting", 2157, 6},
    {"EVFReleaseIndicator", 2176, 4},
    {"ExternalFlashBounce", 2311, 2},
    {"FlashActionExternal", 2512, 3},
    {"FlashButtonFunction", 2520, 2},
    {"FlashStatusExternal", 2745, 3},
    {"FlashWirelessOption", 2762, 4},
    {"FocusPeakingDisplay", 2807, 2},
    {"FocusShiftAutoReset", 2835, 2},
    {"ImageAuthentication", 3416, 2},
    {"ImageColorIndicator", 3425, 2},
    {"InfraredIlluminator", 3544, 2},
    {"IntelligentExposure", 3563, 4},
    {"LCDDisplayAtPowerOn", 3622, 2},
    {"MandatoryBackground", 3998, 4},
    {"MeasurementGeometry", 4036, 3},
    {"MeasurementObserver", 4047, 2},
    {"MicrophoneJackPower", 4090, 2},
    {"MovieFocusPointLock", 4231, 2},
    {"MovieSoundRecording", 4302, 3},
    {"OrientationLinkedAF", 4518, 3},
    {"PictureModeBWFilter", 4647, 6},
    {"PlanarConfiguration", 4795, 2},
    {"PxShiftPeriphEdgeNR", 5004, 2},
    {"RawDevAutoGradation", 5134, 2},
    {"RawDevPMPictureTone", 5144, 5},
    {"Reading1Description", 5197, 6},
    {"Reading2Description", 5207, 6},
    {"Reading3Description", 5217, 6},
    {"Reading4Description", 5227, 6},
    {"RepresentativeImage", 5300, 2},
    {"SafetyShiftInAvOrTv", 5362, 2},
    {"ScanModeEnumeration", 5444, 3},
    {"ShadingCompensation", 5622, 2},
    {"ShortReleaseTimeLag", 5734, 2},
    {"SubDialFrameAdvance", 5863, 7},
    {"SubjectDetectStatus", 5884, 8},
    {"SuperimposedDisplay", 5933, 2},
    {"ToneCurveColorSpace", 6053, 2},
    {"TrackTranslateCodec", 6128, 2},
    {"TrashButtonFunction", 6189, 2},
    {"USMLensElectronicMF", 6193, 3},
    {"VirtualHorizonStyle", 6514, 2},
    {"WhiteBalanceSetting", 6670, 7},
    {"AELExposureIndicator", 67, 22},
    {"AFAccelDecelTracking", 132, 2},
    {"AFPointAutoSelection", 241, 3},
    {"AIServoImagePriority", 363, 4},
    {"AvSettingWithoutLens", 618, 2},
    {"ChromaticityColorant", 1544, 5},
    {"ContinuousBracketing", 1783, 2},
    {"ControlPanelCategory", 1799, 12},
    {"ConvergenceBaseImage", 1815, 3},
    {"CreativeStyleSetting", 1842, 6},
    {"DarkFocusEnvironment", 1917, 2},
    {"DistortionCorrection", 2089, 4},
    {"ExposureCompStepSize", 2245, 3},
    {"ExposureModeInManual", 2286, 5},
    {"FilterEffectUserDef1", 2447, 6},
    {"FilterEffectUserDef2", 2453, 6},
    {"FilterEffectUserDef3", 2459, 6},
    {"FocusPointBrightness", 2816, 4},
    {"GrainEffectRoughness", 3076, 3},
    {"HDMIExternalRecorder", 3111, 2},
    {"HDMIOutputResolution", 3118, 8},
    {"InitialDisplayEffect", 3552, 2},
    {"InstantPlaybackSetup", 3556, 3},
    {"LimitAFAreaModeSel3D", 3853, 2},
    {"LimitAFAreaModeSelD9", 3863, 2},
    {"LimitReleaseModeSelQ", 3879, 3},
    {"MicrophoneAttenuator", 4086, 2},
    {"MovieLensControlRing", 4287, 5},
    {"MovieVignetteControl", 4330, 4},
    {"MultipleExposureMode", 4382, 3},
    {"NeutralDensityFilter", 4403, 2},
    {"NoiseReductionMethod", 4415, 3},
    {"PictureControlAdjust", 4598, 3},
    {"PixelShiftResolution", 4788, 2},
    {"RawDevNoiseReduction", 5141, 3},
    {"RecordShutterRelease", 5269, 2},
    {"SequenceShotInterval", 5599, 4},
    {"ShadingCompensation2", 5624, 2},
    {"ShutterReleaseMethod", 5743, 2},
    {"ShutterReleaseTiming", 5747, 2},
    {"SpecialEffectSetting", 5812, 5},
    {"SubjectDistanceRange", 5904, 4},
    {"TargetFileAttributes", 5970, 15},
    {"TerminationCondition", 6003, 8},
    {"ToningEffectUserDef1", 6091, 6},
    {"ToningEffectUserDef2", 6097, 6},
    {"ToningEffectUserDef3", 6103, 6},
    {"UserDef1PictureStyle", 6233, 10},
    {"UserDef2PictureStyle", 6243, 10},
    {"UserDef3PictureStyle", 6253, 10},
    {"VideoBurstResolution", 6463, 2},
    {"VignettingCorrection", 6510, 4},
    {"WhiteBalanceDetected", 6640, 15},
    {"AEBSequenceAutoCancel", 10, 4},
    {"AFAreaSelectionMethod", 144, 2},
    {"AFTrackingSensitivity", 350, 2},
    {"AIServoTrackingMethod", 370, 2},
    {"AISubjectTrackingMode", 377, 17},
    {"AutoDistortionControl", 578, 2},
    {"AutoLightingOptimizer", 594, 4},
    {"ChapterProcessCodecID", 1475, 2},
    {"ChapterTranslateCodec", 1480, 2},
    {"ColorimetricReference", 1672, 3},
    {"ContinuousModeDisplay", 1785, 2},
    {"DiffractionCorrection", 2036, 2},
    {"DistortionCorrection2", 2093, 2},
    {"DynamicRangeExpansion", 2133, 4},
    {"DynamicRangeOptimizer", 2137, 14},
    {"ExtendedShutterSpeeds", 2307, 2},
    {"FlashExposureCompArea", 2549, 2},
    {"FlickAdvanceDirection", 2766, 2},
    {"FocusPointPersistence", 2822, 2},
    {"HighISONoiseReduction", 3170, 4},
    {"HighlightTonePriority", 3183, 2},
    {"HostSoftwareRendering", 3265, 5},
    {"InclinationCorrection", 3540, 2},
    {"InitialAFPointInServo", 3549, 3},
    {"IntelligentResolution", 3567, 5},
    {"InterchangeColorSpace", 3572, 8},
    {"LVShootingAreaDisplay", 3628, 2},
    {"LimitAFAreaModeSelD25", 3859, 2},
    {"LimitAFAreaModeSelD49", 3861, 2},
    {"LimitReleaseModeSelCH", 3875, 2},
    {"LimitReleaseModeSelCL", 3877, 2},
    {"LiveViewButtonOptions", 3906, 3},
    {"MeasurementIlluminant", 4039, 8},
    {"MonochromeGrainEffect", 4164, 4},
    {"MovieFlickerReduction", 4224, 3},
    {"MovieShutterSpeedLock", 4300, 2},
    {"MovieSubjectDetection", 4305, 8},
    {"MultiSelectorLiveView", 4370, 5},
    {"PhotoShootingMenuBank", 4555, 4},
    {"PixelShiftNumberShots", 4784, 4},
    {"PlaybackFlickUpRating", 4817, 6},
    {"PreReleaseBurstLength", 4840, 4},
    {"RawDevelopmentProcess", 5161, 20},
    {"RetractLensOnPowerOff", 5307, 2},
    {"SecondarySlotFunction", 5522, 3},
    {"SelfTimerShotInterval", 5544, 4},
    {"SensorFieldOfViewName", 5568, 8},
    {"SetButtonWhenShooting", 5616, 4},
    {"SingleFrameBracketing", 5762, 2},
    {"VFDisplayIllumination", 6267, 3},
    {"VerticalMultiSelector", 6421, 2},
    {"ZebraPatternToneRange", 6704, 3},
    {"AFOnAELockButtonSwitch", 222, 2},
    {"AutoAFPointSelEOSiTRAF", 518, 2},
    {"BracketingBurstOptions", 707, 2},
    {"CFAInterpolationMetric", 717, 2},
    {"CalibrationIlluminant1", 813, 22},
    {"CalibrationIlluminant2", 835, 22},
    {"CalibrationIlluminant3", 857, 22},
    {"CenterWeightedAreaSize", 922, 3},
    {"ColorSpecApproximation", 1654, 5},
    {"DisplayXResolutionUnit", 2058, 10},
    {"DisplayYResolutionUnit", 2068, 10},
    {"DistortionCompensation", 2082, 3},
    {"ExposureCompAutoCancel", 2243, 2},
    {"FillFlashAutoReduction", 2403, 2},
    {"FilterEffectMonochrome", 2441, 6},
    {"FlashExposureIndicator", 2551, 22},
    {"FlashGroupCControlMode", 2670, 8},
    {"FlashMasterControlMode", 2706, 4},
    {"FocusShiftExposureLock", 2837, 2},
    {"HighISONoiseReduction2", 3174, 5},
    {"LimitAFAreaModeSelAuto", 3855, 2},
    {"LimitAFAreaModeSelD105", 3857, 2},
    {"LimitReleaseModeSelC30", 3873, 2},
    {"LiveViewMonitorOffTime", 3917, 6},
    {"MonochromeFilterEffect", 4159, 5},
    {"MonochromeToningEffect", 4168, 5},
    {"PanoramicStitchMapType", 4540, 5},
    {"PlaybackMonitorOffTime", 4823, 6},
    {"PostReleaseBurstLength", 4836, 4},
    {"RearControPanelDisplay", 5237, 2},
    {"ReleaseButtonToUseDial", 5289, 2},
    {"SecurityClassification", 5525, 5},
    {"ServoAFCharacteristics", 5609, 2},
    {"SetButtonCrossKeysFunc", 5611, 5},
    {"ShutterReleaseNoCFCard", 5745, 2},
    {"SpotMeterLinkToAFPoint", 5824, 2},
    {"SubjectDetectionAreaMF", 5900, 4},
    {"SweepPanoramaDirection", 5939, 5},
    {"ToneCurveInterpolation", 6055, 2},
    {"ToningEffectMonochrome", 6085, 6},
    {"TransferCharacteristic", 6139, 23},
    {"ViewInfoDuringExposure", 6482, 2},
    {"WhiteBalanceBracketing", 6637, 3},
    {"AddOriginalDecisionData", 412, 2},
    {"ApplySettingsToLiveView", 451, 2},
    {"AutoAreaAFStartingPoint", 520, 2},
    {"AutoFlashISOSensitivity", 580, 2},
    {"CmdDialsApertureSetting", 1579, 2},
    {"CmdDialsMenuAndPlayback", 1581, 3},
    {"ColorMoireReductionMode", 1633, 4},
    {"ColorTemperatureSetting", 1663, 2},
    {"CommandDialPlaybackMode", 1693, 12},
    {"ComponentsConfiguration", 1713, 23},
    {"ContrastDetectAFInFocus", 1793, 2},
    {"CreativeStyleWasChanged", 1848, 2},
    {"DiffractionCompensation", 2034, 2},
    {"ExposureBracketStepSize", 2213, 8},
    {"ExposureControlStepSize", 2250, 3},
    {"ExposureLevelIncrements", 2281, 2},
    {"InitialAFPointAIServoAF", 3546, 3},
    {"LensModulationOptimizer", 3805, 2},
    {"LimitAFAreaModeSelGroup", 3865, 2},
    {"LimitReleaseModeSelC120", 3871, 2},
    {"LimitReleaseModeSelSelf", 3882, 2},
    {"ManualAFPointSelPattern", 4002, 2},
    {"ManualFocusRingInAFMode", 4013, 2},
    {"MovieVibrationReduction", 4325, 3},
    {"ObjectPreviewFileFormat", 4460, 30},
    {"PlaybackFlickDownRating", 4805, 6},
    {"PreferSubSelectorCenter", 4851, 2},
    {"QuickControlDialInMeter", 5021, 5},
    {"RecallShootFuncAperture", 5241, 2},
    {"TransferCharacteristics", 6162, 19},
    {"VerticalMovieAFOnButton", 6403, 13},
    {"VerticalMovieFuncButton", 6416, 5},
    {"WBMediaImageSizeSetting", 6579, 3},
    {"AutoAFPointColorTracking", 516, 2},
    {"AutoCaptureRecordingTime", 549, 14},
    {"BackgroundColorIndicator", 625, 2},
    {"ButtonFunctionControlOff", 711, 2},
    {"EasyExposureCompensation", 2188, 3},
    {"ExposureCompensationMode", 2248, 2},
    {"FlashIlluminationPattern", 2678, 3},
    {"FlickerReductionShooting", 2772, 2},
    {"FocalPlaneResolutionUnit", 2774, 5},
    {"FocusDisplayAIServoAndMF", 2789, 2},
    {"FocusPointSelectionSpeed", 2824, 3},
    {"LimitReleaseModeSelTimer", 3884, 3},
    {"MultiExposureOverlayMode", 4348, 4},
    {"MultiFrameNoiseReduction", 4354, 3},
    {"OrientationLinkedAFPoint", 4521, 2},
    {"ProfileHueSatMapEncoding", 4933, 2},
    {"ProfileLookTableEncoding", 4935, 2},
    {"SetClockFromLocationData", 5620, 2},
    {"USPTOOriginalContentType", 6196, 3},
    {"AELockMeterModeAfterFocus", 91, 4},
    {"AFPointDisplayDuringFocus", 246, 5},
    {"AIServoContinuousShooting", 358, 2},
    {"AIServoFirstImagePriority", 360, 3},
    {"AutoFocusModeRestrictions", 584, 5},
    {"CFAInterpolationAlgorithm", 715, 2},
    {"ChapterPhysicalEquivalent", 1468, 7},
    {"ColorimetricSpecification", 1675, 15},
    {"ContentSignatureAlgorithm", 1778, 2},
    {"DynamicRangeOptimizerMode", 2151, 3},
    {"ExternalFlashExposureComp", 2313, 11},
    {"FlickerReductionIndicator", 2770, 2},
    {"ImageReviewMonitorOffTime", 3484, 7},
    {"ImageStabilizationSetting", 3506, 2},
    {"IntervalExposureSmoothing", 3589, 2},
    {"LCDIlluminationDuringBulb", 3626, 2},
    {"LensDriveWhenAFImpossible", 3729, 2},
    {"LimitAFAreaModeSelGroupC1", 3867, 2},
    {"LimitAFAreaModeSelGroupC2", 3869, 2},
    {"MeteringOffScaleIndicator", 4083, 3},
    {"MultiSelectorLiveViewMode", 4375, 3},
    {"ObjectCountryCodingMethod", 4422, 11},
    {"PhotometricInterpretation", 4578, 17},
    {"PortraitImpressionBalance", 4829, 4},
    {"QuietShutterShootingSpeed", 5028, 6},
    {"RecallShootFuncAFAreaMode", 5239, 2},
    {"SelectAFAreaSelectionMode", 5530, 6},
    {"ShutterReleaseWithoutLens", 5749, 2},
    {"AIServoSecondImagePriority", 367, 3},
    {"AIServoTrackingSensitivity", 372, 5},
    {"ContentEncryptionAlgorithm", 1772, 6},
    {"ContrastHighlightShadowAdj", 1795, 2},
    {"DistortionCorrParamsNumber", 2085, 2},
    {"ExtendedPhotoShootingBanks", 2305, 2},
    {"FlashExposureIndicatorLast", 2573, 22},
    {"FlashExposureIndicatorNext", 2595, 22},
    {"FocusPeakingHighlightColor", 2809, 4},
    {"LateralChromaticAberration", 3707, 3},
    {"LimitSelectableImageAreaDX", 3895, 2},
    {"LiveViewExposureSimulation", 3909, 2},
    {"LongExposureNoiseReduction", 3927, 2},
    {"ManualAFPointSelectPattern", 4004, 2},
    {"MiniatureFilterOrientation", 4092, 2},
    {"MovieAFTrackingSensitivity", 4193, 7},
    {"MovieAutoDistortionControl", 4202, 2},
    {"MovieHighISONoiseReduction", 4266, 4},
    {"ShootingInfoMonitorOffTime", 5648, 6},
    {"SubCommandDialPlaybackMode", 5843, 12},
    {"SubDialFrameAdvanceRating0", 5870, 2},
    {"SubDialFrameAdvanceRating1", 5872, 2},
    {"SubDialFrameAdvanceRating2", 5874, 2},
    {"SubDialFrameAdvanceRating3", 5876, 2},
    {"SubDialFrameAdvanceRating4", 5878, 2},
    {"SubDialFrameAdvanceRating5", 5880, 2},
    {"CommandDialFrameAdvanceZoom", 1690, 3},
    {"ContentCompressionAlgorithm", 1766, 4},
    {"DistortionCorrParamsPresent", 2087, 2},
    {"DistortionCorrectionSetting", 2095, 2},
    {"HighlightColorDistortReduct", 3181, 2},
    {"MicrophoneFrequencyResponse", 4088, 2},
    {"MovieLimitAFAreaModeSelAuto", 4292, 2},
    {"PanoramicStitchCameraMotion", 4536, 4},
    {"PrioritySetupShutterRelease", 4925, 2},
    {"RecallShootFuncExposureComp", 5243, 2},
    {"RecallShootFuncExposureMode", 5245, 2},
    {"RecallShootFuncMeteringMode", 5251, 2},
    {"RecallShootFuncShutterSpeed", 5253, 2},
    {"RecallShootFuncWhiteBalance", 5255, 2},
    {"ClassifyingCountryCodeMethod", 1560, 14},
    {"CommandDialVideoPlaybackMode", 1705, 8},
    {"DynamicRangeOptimizerSetting", 2154, 3},
    {"LimitSelectableImageArea1To1", 3889, 2},
    {"LimitSelectableImageArea5To4", 3893, 2},
    {"ManualFocusPointIllumination", 4011, 2},
    {"MovieDiffractionCompensation", 4211, 2},
    {"MovieHighlightDisplayPattern", 4272, 3},
    {"MovieWhiteBalanceSameAsPhoto", 4334, 2},
    {"MultiControllerWhileMetering", 4340, 2},
    {"RFLensMFFocusRingSensitivity", 5042, 2},
    {"RecallShootFuncFocusTracking", 5247, 2},
    {"SceneBalanceAlgorithmCommand", 5455, 4},
    {"ChromaticAberrationCorrection", 1541, 3},
    {"ContentSignatureHashAlgorithm", 1780, 3},
    {"ElectronicFrontCurtainShutter", 2193, 2},
    {"FocusBracketingDepthComposite", 2785, 2},
    {"HighFrequencyFlickerReduction", 3166, 2},
    {"KeepExposureWithTeleconverter", 3617, 3},
    {"LimitSelectableImageArea16To9", 3887, 2},
    {"LimitSelectableImageArea30x20", 3891, 2},
    {"MovieISOAutoControlManualMode", 4283, 2},
    {"ViewModeShowEffectsOfSettings", 6484, 2},
    {"AutoCaptureCriteriaSubjectType", 536, 8},
    {"MovieAutoFocusModeRestrictions", 4204, 5},
    {"MovieHighlightDisplayThreshold", 4275, 8},
    {"PhotoShootingMenuBankImageArea", 4559, 5},
    {"SubCommandDialFrameAdvanceZoom", 5840, 3},
    {"ExposureBracketingIndicatorLast", 2221, 22},
    {"SubCommandDialVideoPlaybackMode", 5855, 8},
    {"FocusBracketingExposureSmoothing", 2787, 2},
    {"FocusBracketingCropDepthComposite", 2783, 2},
    {"VerticalMultiSelectorPlaybackMode", 6423, 2},
    {"MovieVibrationReductionSameAsPhoto", 4328, 2},
};

// The lookups rely on these orders; breaking one fails the build, not a user's file.
consteval bool rows_rising(std::span<const ValueRow> rows) {
  // Compares each row with the one before it, starting at index 1, so a span of zero or one rows
  // passes without any comparison. The callers rule out runs that short. The test rejects equal
  // neighbours as well as falling ones, so the same value entered twice in one name's run fails.
  // For AEBracketingSteps, 80 followed by 129 passes, but a second {80, ...} right after the first
  // would return false. The comparison is signed, so runs such as FlashLevel or FilterEffectAuto
  // must list their negative values first.
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i - 1].value >= rows[i].value) return false;
  // Reached only when every adjacent pair rose strictly, which is what lets a reader of one run
  // stop scanning once it passes the value it wants.
  return true;
}

// Orders names by length first and then by bytes. This is the same order the comment above kNames
// describes. This function is what enforces it on that table at compile time.
consteval bool shorter_first_less(std::string_view a, std::string_view b) {
  // A length difference decides on its own: "ISO" (3) comes before "Alpha" (5) whatever the bytes.
  // At equal length, std::string_view compares byte by byte, so uppercase comes before lowercase.
  // "AFPointSelected" and "AFPointsInFocus" both have 15 characters and differ first at 'S' versus
  // 's', so Selected must come first, as it does. Equal names give false, so a name entered twice
  // breaks the order check.
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Walks kNames once and checks four rules for each entry: names are in strictly rising order, each
// run has at least two rows, each run lies inside kRows, and the values in each run rise. It also
// checks that the runs' sizes add up to exactly the number of rows. The function is consteval and
// is used only in the static_assert below. Any false result therefore stops compilation instead of
// producing a table that a lookup would misread at run time.
consteval bool tables_consistent() {
  // Sum of all row_count values seen so far. At the end it is compared with the size of kRows, so
  // a row that belongs to no run changes the total and fails the check.
  std::size_t rows_seen = 0;
  // Visits the entries in table order. The order check below compares each entry with the previous
  // one, so the sequence must be followed as written.
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    // Reference into the constant array; the entry is only read.
    const NameEntry& e = kNames[i];
    // Skips the first entry, which has no predecessor. After that, each name must sort strictly
    // after the one before it by length and then by bytes. For example, "Hue" after "HDR" passes
    // because 'u' is greater than 'D' at the same length of 3. Swapping two adjacent entries, or
    // inserting a new name in the wrong place, returns false here. A duplicated name is caught
    // here too.
    if (i > 0 && !shorter_first_less(kNames[i - 1].name, e.name)) return false;
    // Rejects a run of fewer than two rows, including an empty one. It also rejects any run that
    // ends past the last row of kRows. For ZoneMatchingOn, 6728 + 2 must not exceed the row count.
    // This test must come before the subspan on the next line, because subspan requires the offset
    // and length to fit. Checking first turns a bad range into a clean false instead of an invalid
    // constant evaluation.
    if (e.row_count < 2 || e.first_row + e.row_count > std::size(kRows)) return false;
    // Views exactly this entry's rows, without copying, and requires their values to rise
    // strictly. The range is already known to be in bounds at this point. For AEBracketingSteps
    // this checks rows 14 through 62, which run from value 0 up to 214.
    if (!rows_rising(std::span<const ValueRow>(kRows).subspan(e.first_row, e.row_count)))
      return false;
    // Adds this run's size to the total compared at the end. With AEBSequence (3 rows) and
    // AEBSequenceAutoCancel (4 rows), for example, those two entries add 7.
    rows_seen += e.row_count;
  }
  // Passes only when the sizes of all runs add up to the exact length of kRows. An entry whose
  // row_count is one too small or too large fails here even if its range was in bounds.
  return rows_seen == std::size(kRows);
}
// Evaluates the whole consistency check during compilation, so a table edit that breaks any of the
// rules stops the build at this assertion. Nothing about the layout needs to be checked again at
// run time.
static_assert(tables_consistent());

// Builds the open-addressed slot table that maps a name to its index in kNames. Each name goes in
// at the slot name_slot gives for it. If that slot is taken, the name moves forward one slot at a
// time, wrapping at kIndexSlots, until it finds a free one. Any code that reads name_slots() has
// to probe the same way: start at name_slot(name), step by one with wrap-around, and stop at
// kEmptySlot. Otherwise it will miss names that were displaced by a collision.
consteval std::array<std::uint16_t, kIndexSlots> build_name_slots() {
  // Value-initialization sets every slot to zero, which is also the index of kNames[0] ("HDR").
  // The next line overwrites every slot so that only kEmptySlot marks a free one.
  std::array<std::uint16_t, kIndexSlots> slots{};
  // Marks every slot free with kEmptySlot, the one value the probe loop below treats as unused.
  for (auto& s : slots) s = kEmptySlot;
  // Inserts the names in kNames order. When two names start at the same slot, the one listed
  // earlier in kNames keeps it and the later one moves forward. Reordering kNames therefore
  // changes where names land, but not whether they can be found.
  for (std::size_t n = 0; n < std::size(kNames); ++n) {
    // Takes the start slot from name_slot for this name. The first probe indexes slots with it
    // directly, so its result must be below kIndexSlots.
    std::size_t i = name_slot(kNames[n].name);
    while (slots[i] != kEmptySlot) i = (i + 1) % kIndexSlots;
    // Stores the entry's position in kNames, not the name itself, as a 16-bit index. A reader
    // compares the name at that position with the name it wants and keeps probing on a mismatch.
    slots[i] = static_cast<std::uint16_t>(n);
  }
  // Returns the filled table by value. Because the function is consteval, the table exists only as
  // the constant below.
  return slots;
}
// The slot table is computed entirely at compile time, so there is no run-time setup, and the
// table is ready before any code reads it.
constexpr auto kNameSlots = build_name_slots();
// Keeps the names below half of kIndexSlots. This guarantees the probe loop always finds a free
// slot and ends, and it keeps the runs of probes after a collision short. Adding enough names to
// reach half the slots stops the build here until kIndexSlots is made larger.
static_assert(std::size(kNames) < kIndexSlots / 2);

}  // namespace

// Exposes the compile-time slot table as a read-only span. Each slot holds either kEmptySlot or an
// index into name_entries().
std::span<const std::uint16_t> name_slots() { return kNameSlots; }
// Exposes the names in their length-then-bytes order. Each entry's first_row and row_count select
// its run within name_rows(); for example, "AELock" gives rows 89 and 90.
std::span<const NameEntry> name_entries() { return kNames; }
// Exposes every value row as one read-only span. The array has static storage, so the span stays
// valid for the life of the program. A name's rows are found only through its NameEntry offset and
// count, and each run is sorted by value.
std::span<const ValueRow> name_rows() { return kRows; }

}  // namespace metaweft::tags::print_conv_generated
