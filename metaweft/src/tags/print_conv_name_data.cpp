// Generated data: transcribed once from the value lists and then kept as plain source.
// A row whose text is nullptr has its value fixed but no wording yet; it answers absent, as does
// a row with the empty text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "tags/print_conv_generated.hpp"

namespace metaweft::tags::print_conv_generated {
namespace {

constexpr ValueRow kRows[] = {
    // ADLBracketingType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // AEBAutoCancel
    {0, "On"}, {1, "Off"},
    // AEBSequence
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // AEBSequenceAutoCancel
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AEBracketingSteps
    {0, nullptr}, {32, nullptr}, {48, nullptr}, {64, nullptr}, {80, nullptr}, {129, nullptr},
    {130, nullptr}, {131, nullptr}, {132, nullptr}, {133, nullptr}, {134, nullptr}, {135, nullptr},
    {136, nullptr}, {145, nullptr}, {146, nullptr}, {147, nullptr}, {148, nullptr}, {149, nullptr},
    {150, nullptr}, {151, nullptr}, {152, nullptr}, {161, nullptr}, {162, nullptr}, {163, nullptr},
    {164, nullptr}, {165, nullptr}, {166, nullptr}, {167, nullptr}, {168, nullptr}, {177, nullptr},
    {178, nullptr}, {179, nullptr}, {180, nullptr}, {181, nullptr}, {182, nullptr}, {183, nullptr},
    {184, nullptr}, {193, nullptr}, {194, nullptr}, {195, nullptr}, {196, nullptr}, {197, nullptr},
    {198, nullptr}, {209, nullptr}, {210, nullptr}, {211, nullptr}, {212, nullptr}, {213, nullptr},
    {214, nullptr},
    // AELButton
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AELExposureIndicator
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // AELock
    {0, "Off"}, {1, "On"},
    // AELockMeterModeAfterFocus
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AEProgramMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {8, nullptr}, {11, nullptr},
    {16, nullptr}, {19, nullptr}, {24, nullptr}, {27, nullptr}, {35, nullptr}, {43, nullptr},
    {51, nullptr}, {59, nullptr}, {67, nullptr}, {75, nullptr}, {83, nullptr}, {91, nullptr},
    {99, nullptr}, {104, nullptr}, {107, nullptr}, {115, nullptr}, {123, nullptr}, {131, nullptr},
    {139, nullptr}, {144, nullptr}, {147, nullptr}, {160, nullptr}, {184, nullptr}, {216, nullptr},
    // AESetting
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // AEStable
    {0, "No"}, {1, "Yes"},
    // AFAccelDecelTracking
    {127, nullptr}, {2147483647, nullptr},
    // AFActivation
    {0, nullptr}, {1, nullptr},
    // AFAreaIllumination
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // AFAreaMode
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // AFAreaSelectMethod
    {0, nullptr}, {1, nullptr},
    // AFAreaSelectionMethod
    {0, nullptr}, {1, nullptr},
    // AFAssist
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AFAssistBeam
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AFAssistLamp
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // AFButtonPressed
    {1, nullptr}, {16, nullptr},
    // AFCHold
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AFFineTune
    {0, "Off"}, {1, "On"},
    // AFFineTuneAdj
    {0, nullptr}, {58, nullptr}, {59, nullptr}, {60, nullptr}, {61, nullptr}, {62, nullptr},
    {194, nullptr}, {195, nullptr}, {196, nullptr}, {197, nullptr}, {198, nullptr},
    {4158, nullptr}, {4290, nullptr}, {8253, nullptr}, {8254, nullptr}, {8386, nullptr},
    {8387, nullptr}, {12350, nullptr}, {12482, nullptr}, {16444, nullptr}, {16445, nullptr},
    {16446, nullptr}, {16578, nullptr}, {16579, nullptr}, {16580, nullptr}, {24637, nullptr},
    {24771, nullptr}, {32827, nullptr}, {32828, nullptr}, {32829, nullptr}, {32963, nullptr},
    {32964, nullptr}, {32965, nullptr}, {41021, nullptr}, {41155, nullptr}, {49212, nullptr},
    {49213, nullptr}, {49347, nullptr}, {49348, nullptr}, {57405, nullptr}, {57539, nullptr},
    // AFHold
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AFIlluminator
    {0, nullptr}, {1, nullptr}, {65535, nullptr},
    // AFMicroAdjMode
    {0, "Off"}, {1, "On"},
    // AFMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // AFOnAELockButtonSwitch
    {0, "Disable"}, {1, "Enable"},
    // AFPoint
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    // AFPointAutoSelection
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // AFPointBrightness
    {0, nullptr}, {1, nullptr},
    // AFPointDisplayDuringFocus
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // AFPointSel
    {0, nullptr}, {1, nullptr},
    // AFPointSelected
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr},
    // AFPointsInFocus
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr},
    // AFPointsSelected
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {30721, nullptr}, {98844, nullptr}, {262143, nullptr}, {394688, nullptr},
    {2147483647, nullptr}, {4294967295, "n/a"},
    // AFPointsUsed
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr},
    // AFSearch
    {0, nullptr}, {1, nullptr},
    // AFSensorActive
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // AFStable
    {0, "No"}, {1, "Yes"},
    // AFStatus
    {0, nullptr}, {1, nullptr},
    // AFStatusViewfinder
    {0, nullptr}, {1, nullptr},
    // AFSubjectDetection
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr},
    // AFTracking
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // AFTrackingSensitivity
    {127, nullptr}, {2147483647, nullptr},
    // AFType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AFWithShutter
    {0, "On"}, {1, "Off"},
    // AIServoContinuousShooting
    {0, nullptr}, {1, nullptr},
    // AIServoFirstImagePriority
    {-1, nullptr}, {0, nullptr}, {1, nullptr},
    // AIServoImagePriority
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AIServoSecondImagePriority
    {-1, nullptr}, {0, nullptr}, {1, nullptr},
    // AIServoTrackingMethod
    {0, nullptr}, {1, nullptr},
    // AIServoTrackingSensitivity
    {-2, nullptr}, {-1, nullptr}, {0, nullptr}, {1, nullptr}, {2, nullptr},
    // AISubjectTrackingMode
    {0, nullptr}, {256, nullptr}, {257, nullptr}, {258, nullptr}, {259, nullptr}, {512, nullptr},
    {513, nullptr}, {514, nullptr}, {515, nullptr}, {768, nullptr}, {769, nullptr},
    {1024, nullptr}, {1025, nullptr}, {1280, nullptr}, {1281, nullptr}, {1536, nullptr},
    {1537, nullptr},
    // APP14Flags0
    {0, nullptr}, {15, nullptr},
    // AcidizerFlags
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // ActionPriority
    {0, "Off"}, {1, "On"},
    // AddAspectRatioInfo
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // AddIPTCInformation
    {0, "Disable"}, {1, "Enable"},
    // AddOriginalDecisionData
    {0, "Off"}, {1, "On"},
    // AdvancedFilter
    {65536, nullptr}, {131072, nullptr}, {196608, nullptr}, {262144, nullptr}, {327680, nullptr},
    {393217, nullptr}, {393218, nullptr}, {393219, nullptr}, {393220, nullptr}, {393221, nullptr},
    {393222, nullptr}, {458752, nullptr}, {589824, nullptr}, {1048576, nullptr},
    {1245184, nullptr}, {1245185, nullptr}, {1245186, nullptr},
    // AirplaneMode
    {0, "Off"}, {1, "On"},
    // Alpha
    {0, "No Alpha Plane"}, {4, "Alpha Exists (W color component)"},
    {4096, "Alpha Exists (color not premultiplied)"}, {4100, "Alpha Exists (color premultiplied)"},
    // AlphaCompression
    {0, nullptr}, {8, nullptr},
    // AlphaDataDiscard
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AlphaFiltering
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AntiFlicker
    {0, "Off"}, {1, "On"},
    // ApertureLock
    {0, "Off"}, {1, "On"},
    // ApplySettingsToLiveView
    {1, "On"}, {2, "Off"},
    // ArtMode
    {0, nullptr}, {8, nullptr}, {39, nullptr}, {45, nullptr}, {47, nullptr}, {49, nullptr},
    {51, nullptr}, {52, nullptr}, {62, nullptr}, {64, nullptr}, {67, nullptr}, {68, nullptr},
    {69, nullptr},
    // AspectRatio
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AspectRatioType
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // AssignBktButton
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // AssignFuncButton
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // AttachMethod
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr},
    // Audio
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AudioChannelTypes
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    // AudioCodec
    {193, nullptr}, {16385, nullptr},
    // AudioCompression
    {0, "Enable"}, {1, "Disable"},
    // AudioType
    {0, nullptr}, {1, nullptr},
    // AutoAFPointColorTracking
    {0, nullptr}, {1, nullptr},
    // AutoAFPointSelEOSiTRAF
    {0, "Enable"}, {1, "Disable"},
    // AutoAreaAFStartingPoint
    {1, nullptr}, {2, nullptr},
    // AutoBracketModeM
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // AutoBracketOrder
    {0, nullptr}, {1, nullptr},
    // AutoBracketing
    {0, nullptr}, {9, nullptr}, {11, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr},
    // AutoCaptureCriteriaSubjectType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // AutoCapturePreset
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // AutoCaptureRecordingTime
    {0, nullptr}, {1, nullptr}, {2, "5 Sec"}, {3, ""}, {4, "30 Sec"}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr},
    // AutoCaptureWaitTime
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr},
    // AutoCapturedFrame
    {0, nullptr}, {5, nullptr},
    // AutoDistortionControl
    {0, "Off"}, {1, "On"},
    // AutoFlashISOSensitivity
    {0, nullptr}, {1, nullptr},
    // AutoFocus
    {0, "Off"}, {1, "On"},
    // AutoFocusModeRestrictions
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // AutoISO
    {1, nullptr}, {2, nullptr}, {7, nullptr}, {8, nullptr}, {10, nullptr},
    // AutoLightingOptimizer
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // AutoPortraitFramed
    {0, "No"}, {1, "Yes"},
    // AutomationAnimation
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr},
    // AutomationFlags
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // AvSettingWithoutLens
    {0, "Disable"}, {1, "Enable"},
    // BMPVersion
    {12, nullptr}, {64, nullptr},
    // BWMode
    {0, nullptr}, {1, nullptr}, {6, nullptr},
    // BackgroundColorIndicator
    {0, nullptr}, {1, nullptr},
    // BackgroundTiling
    {0, "No"}, {1, "Yes"},
    // BatteryLevel
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {7, nullptr}, {8, nullptr},
    {256, nullptr},
    // BatteryState
    {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // BatteryType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // BayerPattern
    {1, nullptr}, {4, nullptr},
    // BleachBypassToning
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {65535, nullptr},
    // BlockShotAFResponse
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // BlurWarning
    {0, nullptr}, {1, nullptr},
    // BoundaryOrigin
    {0, nullptr}, {1, nullptr},
    // BracketIncrement
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    // BracketProgram
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {7, nullptr},
    {9, nullptr},
    // BracketSet
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // BracketSettings
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // BracketShotNumber
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr}, {18, nullptr}, {19, nullptr},
    {21, nullptr}, {35, nullptr}, {37, nullptr}, {53, nullptr}, {69, nullptr},
    // BracketingBurstOptions
    {1, nullptr}, {2, nullptr},
    // BurstMode
    {0, "Off"}, {1, "On"},
    // ButtonFunctionControlOff
    {0, nullptr}, {1, nullptr},
    // CCDScanMode
    {0, nullptr}, {1, nullptr},
    // CFAInterpolationAlgorithm
    {0, nullptr}, {1, nullptr},
    // CFAInterpolationMetric
    {0, nullptr}, {1, nullptr},
    // CFALayout
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr},
    // CFAPattern
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // CPUArchitecture
    {1, nullptr}, {2, nullptr},
    // CPUByteOrder
    {1, nullptr}, {2, nullptr},
    // CPUType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {15, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr},
    {36, nullptr}, {37, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr},
    {42, nullptr}, {43, nullptr}, {44, nullptr}, {45, nullptr}, {46, nullptr}, {47, nullptr},
    {48, nullptr}, {49, nullptr}, {50, nullptr}, {51, nullptr}, {52, nullptr}, {53, nullptr},
    {54, nullptr}, {55, nullptr}, {56, nullptr}, {57, nullptr}, {58, nullptr}, {59, nullptr},
    {60, nullptr}, {61, nullptr}, {62, nullptr}, {63, nullptr}, {64, nullptr}, {65, nullptr},
    {66, nullptr}, {67, nullptr}, {68, nullptr}, {69, nullptr}, {70, nullptr}, {71, nullptr},
    {72, nullptr}, {73, nullptr}, {74, nullptr}, {75, nullptr}, {76, nullptr}, {77, nullptr},
    {78, nullptr}, {79, nullptr}, {87, nullptr}, {88, nullptr}, {140, nullptr}, {175, nullptr},
    {183, nullptr}, {220, nullptr}, {243, nullptr}, {247, nullptr}, {257, nullptr},
    {21569, nullptr}, {36902, nullptr}, {36929, nullptr}, {36992, nullptr}, {41872, nullptr},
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
    {33, nullptr}, {34, nullptr}, {35, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr},
    {132, nullptr}, {133, nullptr}, {134, nullptr},
    // CameraType
    {0, nullptr}, {1, nullptr}, {6, nullptr},
    // CardShutterLock
    {0, "On"}, {1, "Off"},
    // CaseAutoSetting
    {-1, nullptr}, {0, nullptr}, {1, nullptr}, {2147483647, nullptr},
    // CasioImageSize
    {0, nullptr}, {4, nullptr}, {5, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr},
    {36, nullptr},
    // CasioQuality
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Categories
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // Category
    {0, "(none)"}, {4096, "Mii"}, {8192, "Man"}, {16384, "Woman"},
    // CenterWeightedAreaSize
    {0, nullptr}, {1, nullptr}, {4, nullptr},
    // Channel1Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel1Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"},
    {38, "LeftTotal"}, {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"},
    {42, "Mono"}, {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"},
    {100, "UseCoordinates"}, {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"},
    {203, "Ambisonic_Z"}, {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"},
    {301, "HeadphonesLeft"}, {302, "HeadphonesRight"}, {304, "ClickTrack"},
    {305, "ForeignLanguage"}, {400, "Discrete"}, {65536, "Discrete_0"}, {65537, "Discrete_1"},
    {65538, "Discrete_2"}, {65539, "Discrete_3"}, {65540, "Discrete_4"}, {65541, "Discrete_5"},
    {65542, "Discrete_6"}, {65543, "Discrete_7"}, {65544, "Discrete_8"}, {65545, "Discrete_9"},
    {65546, "Discrete_10"}, {65547, "Discrete_11"}, {65548, "Discrete_12"}, {65549, "Discrete_13"},
    {65550, "Discrete_14"}, {65551, "Discrete_15"}, {131071, "Discrete_65535"},
    {4294967295, "Unknown"},
    // Channel2Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel2Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"},
    {38, "LeftTotal"}, {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"},
    {42, "Mono"}, {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"},
    {100, "UseCoordinates"}, {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"},
    {203, "Ambisonic_Z"}, {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"},
    {301, "HeadphonesLeft"}, {302, "HeadphonesRight"}, {304, "ClickTrack"},
    {305, "ForeignLanguage"}, {400, "Discrete"}, {65536, "Discrete_0"}, {65537, "Discrete_1"},
    {65538, "Discrete_2"}, {65539, "Discrete_3"}, {65540, "Discrete_4"}, {65541, "Discrete_5"},
    {65542, "Discrete_6"}, {65543, "Discrete_7"}, {65544, "Discrete_8"}, {65545, "Discrete_9"},
    {65546, "Discrete_10"}, {65547, "Discrete_11"}, {65548, "Discrete_12"}, {65549, "Discrete_13"},
    {65550, "Discrete_14"}, {65551, "Discrete_15"}, {131071, "Discrete_65535"},
    {4294967295, "Unknown"},
    // Channel3Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel3Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"},
    {38, "LeftTotal"}, {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"},
    {42, "Mono"}, {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"},
    {100, "UseCoordinates"}, {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"},
    {203, "Ambisonic_Z"}, {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"},
    {301, "HeadphonesLeft"}, {302, "HeadphonesRight"}, {304, "ClickTrack"},
    {305, "ForeignLanguage"}, {400, "Discrete"}, {65536, "Discrete_0"}, {65537, "Discrete_1"},
    {65538, "Discrete_2"}, {65539, "Discrete_3"}, {65540, "Discrete_4"}, {65541, "Discrete_5"},
    {65542, "Discrete_6"}, {65543, "Discrete_7"}, {65544, "Discrete_8"}, {65545, "Discrete_9"},
    {65546, "Discrete_10"}, {65547, "Discrete_11"}, {65548, "Discrete_12"}, {65549, "Discrete_13"},
    {65550, "Discrete_14"}, {65551, "Discrete_15"}, {131071, "Discrete_65535"},
    {4294967295, "Unknown"},
    // Channel4Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel4Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"},
    {38, "LeftTotal"}, {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"},
    {42, "Mono"}, {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"},
    {100, "UseCoordinates"}, {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"},
    {203, "Ambisonic_Z"}, {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"},
    {301, "HeadphonesLeft"}, {302, "HeadphonesRight"}, {304, "ClickTrack"},
    {305, "ForeignLanguage"}, {400, "Discrete"}, {65536, "Discrete_0"}, {65537, "Discrete_1"},
    {65538, "Discrete_2"}, {65539, "Discrete_3"}, {65540, "Discrete_4"}, {65541, "Discrete_5"},
    {65542, "Discrete_6"}, {65543, "Discrete_7"}, {65544, "Discrete_8"}, {65545, "Discrete_9"},
    {65546, "Discrete_10"}, {65547, "Discrete_11"}, {65548, "Discrete_12"}, {65549, "Discrete_13"},
    {65550, "Discrete_14"}, {65551, "Discrete_15"}, {131071, "Discrete_65535"},
    {4294967295, "Unknown"},
    // Channel5Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel5Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"},
    {38, "LeftTotal"}, {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"},
    {42, "Mono"}, {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"},
    {100, "UseCoordinates"}, {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"},
    {203, "Ambisonic_Z"}, {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"},
    {301, "HeadphonesLeft"}, {302, "HeadphonesRight"}, {304, "ClickTrack"},
    {305, "ForeignLanguage"}, {400, "Discrete"}, {65536, "Discrete_0"}, {65537, "Discrete_1"},
    {65538, "Discrete_2"}, {65539, "Discrete_3"}, {65540, "Discrete_4"}, {65541, "Discrete_5"},
    {65542, "Discrete_6"}, {65543, "Discrete_7"}, {65544, "Discrete_8"}, {65545, "Discrete_9"},
    {65546, "Discrete_10"}, {65547, "Discrete_11"}, {65548, "Discrete_12"}, {65549, "Discrete_13"},
    {65550, "Discrete_14"}, {65551, "Discrete_15"}, {131071, "Discrete_65535"},
    {4294967295, "Unknown"},
    // Channel6Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel6Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"},
    {38, "LeftTotal"}, {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"},
    {42, "Mono"}, {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"},
    {100, "UseCoordinates"}, {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"},
    {203, "Ambisonic_Z"}, {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"},
    {301, "HeadphonesLeft"}, {302, "HeadphonesRight"}, {304, "ClickTrack"},
    {305, "ForeignLanguage"}, {400, "Discrete"}, {65536, "Discrete_0"}, {65537, "Discrete_1"},
    {65538, "Discrete_2"}, {65539, "Discrete_3"}, {65540, "Discrete_4"}, {65541, "Discrete_5"},
    {65542, "Discrete_6"}, {65543, "Discrete_7"}, {65544, "Discrete_8"}, {65545, "Discrete_9"},
    {65546, "Discrete_10"}, {65547, "Discrete_11"}, {65548, "Discrete_12"}, {65549, "Discrete_13"},
    {65550, "Discrete_14"}, {65551, "Discrete_15"}, {131071, "Discrete_65535"},
    {4294967295, "Unknown"},
    // Channel7Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel7Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"},
    {38, "LeftTotal"}, {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"},
    {42, "Mono"}, {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"},
    {100, "UseCoordinates"}, {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"},
    {203, "Ambisonic_Z"}, {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"},
    {301, "HeadphonesLeft"}, {302, "HeadphonesRight"}, {304, "ClickTrack"},
    {305, "ForeignLanguage"}, {400, "Discrete"}, {65536, "Discrete_0"}, {65537, "Discrete_1"},
    {65538, "Discrete_2"}, {65539, "Discrete_3"}, {65540, "Discrete_4"}, {65541, "Discrete_5"},
    {65542, "Discrete_6"}, {65543, "Discrete_7"}, {65544, "Discrete_8"}, {65545, "Discrete_9"},
    {65546, "Discrete_10"}, {65547, "Discrete_11"}, {65548, "Discrete_12"}, {65549, "Discrete_13"},
    {65550, "Discrete_14"}, {65551, "Discrete_15"}, {131071, "Discrete_65535"},
    {4294967295, "Unknown"},
    // Channel8Flags
    {0, "Rectangular"}, {1, "Spherical"}, {2, "Meters"},
    // Channel8Label
    {0, "Unused"}, {1, "Left"}, {2, "Right"}, {3, "Center"}, {4, "LFEScreen"}, {5, "LeftSurround"},
    {6, "RightSurround"}, {7, "LeftCenter"}, {8, "RightCenter"}, {9, "CenterSurround"},
    {10, "LeftSurroundDirect"}, {11, "RightSurroundDirect"}, {12, "TopCenterSurround"},
    {13, "VerticalHeightLeft"}, {14, "VerticalHeightCenter"}, {15, "VerticalHeightRight"},
    {16, "TopBackLeft"}, {17, "TopBackCenter"}, {18, "TopBackRight"}, {33, "RearSurroundLeft"},
    {34, "RearSurroundRight"}, {35, "LeftWide"}, {36, "RightWide"}, {37, "LFE2"},
    {38, "LeftTotal"}, {39, "RightTotal"}, {40, "HearingImpaired"}, {41, "Narration"},
    {42, "Mono"}, {43, "DialogCentricMix"}, {44, "CenterSurroundDirect"}, {45, "Haptic"},
    {100, "UseCoordinates"}, {200, "Ambisonic_W"}, {201, "Ambisonic_X"}, {202, "Ambisonic_Y"},
    {203, "Ambisonic_Z"}, {204, "MS_Mid"}, {205, "MS_Side"}, {206, "XY_X"}, {207, "XY_Y"},
    {301, "HeadphonesLeft"}, {302, "HeadphonesRight"}, {304, "ClickTrack"},
    {305, "ForeignLanguage"}, {400, "Discrete"}, {65536, "Discrete_0"}, {65537, "Discrete_1"},
    {65538, "Discrete_2"}, {65539, "Discrete_3"}, {65540, "Discrete_4"}, {65541, "Discrete_5"},
    {65542, "Discrete_6"}, {65543, "Discrete_7"}, {65544, "Discrete_8"}, {65545, "Discrete_9"},
    {65546, "Discrete_10"}, {65547, "Discrete_11"}, {65548, "Discrete_12"}, {65549, "Discrete_13"},
    {65550, "Discrete_14"}, {65551, "Discrete_15"}, {131071, "Discrete_65535"},
    {4294967295, "Unknown"},
    // ChannelType
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr},
    // ChapterPhysicalEquivalent
    {10, nullptr}, {20, nullptr}, {30, nullptr}, {40, nullptr}, {50, nullptr}, {60, nullptr},
    {70, nullptr},
    // ChapterProcessCodecID
    {0, nullptr}, {1, nullptr},
    // ChapterProcessTime
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ChapterTranslateCodec
    {0, nullptr}, {1, nullptr},
    // CharacterSet
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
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
    {47500, nullptr}, {47501, nullptr}, {47502, nullptr}, {47503, nullptr}, {47504, nullptr},
    {47505, nullptr}, {47506, nullptr}, {47507, nullptr}, {47508, nullptr}, {47509, nullptr},
    {47510, nullptr},
    // ChartSoundingDatum
    {47600, nullptr}, {47601, nullptr}, {47602, nullptr}, {47603, nullptr}, {47604, nullptr},
    {47605, nullptr}, {47606, nullptr}, {47607, nullptr}, {47608, nullptr}, {47609, nullptr},
    {47610, nullptr}, {47611, nullptr}, {47612, nullptr}, {47613, nullptr},
    // ChromaFormat
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {7, nullptr},
    // ChromaticAberrationCorrection
    {0, nullptr}, {1, nullptr}, {255, nullptr},
    // ChromaticityColorant
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Clarity
    {-5000, nullptr}, {-4000, nullptr}, {-3000, nullptr}, {-2000, nullptr}, {-1000, nullptr},
    {0, nullptr}, {1000, nullptr}, {2000, nullptr}, {3000, nullptr}, {4000, nullptr},
    {5000, nullptr},
    // ClassifyingCountryCodeMethod
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr},
    // CleanFaxData
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ClearRetouch
    {0, "Off"}, {1, "On"},
    // CmdDialsApertureSetting
    {1, nullptr}, {2, nullptr},
    // CmdDialsMenuAndPlayback
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // CodePage
    {1252, nullptr}, {65001, nullptr},
    // CodecDecodeAll
    {0, "No"}, {1, "Yes"},
    // CodingMethods
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // ColorAdjustmentMode
    {0, "Off"}, {1, "On"},
    // ColorChromeEffect
    {0, nullptr}, {32, nullptr}, {64, nullptr},
    // ColorChromeFXBlue
    {0, nullptr}, {32, nullptr}, {64, nullptr},
    // ColorClass
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr},
    // ColorDataVersion
    {64, nullptr}, {65, nullptr},
    // ColorEffect
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {8, nullptr},
    // ColorFilter
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr},
    // ColorMode
    {0, nullptr}, {2, nullptr}, {3, nullptr},
    // ColorMoireReduction
    {0, "Off"}, {1, "On"},
    // ColorMoireReductionMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ColorRepresentation
    {0, nullptr}, {256, nullptr}, {768, nullptr}, {769, nullptr}, {770, nullptr}, {771, nullptr},
    {772, nullptr}, {773, nullptr}, {1024, nullptr}, {1025, nullptr}, {1026, nullptr},
    {1027, nullptr}, {1028, nullptr}, {1029, nullptr},
    // ColorSpace
    {0, "Calibrated RGB"}, {1, "Device RGB"}, {2, "Device CMYK"},
    // ColorSpecApproximation
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // ColorSpecMethod
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // ColorTemperatureSetting
    {0, nullptr}, {2, nullptr},
    // ColorTransform
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ColorType
    {8, nullptr}, {10, nullptr}, {12, nullptr}, {14, nullptr},
    // ColorimetricReference
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ColorimetricSpecification
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr},
    {8, nullptr}, {9, nullptr}, {10, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr},
    {16, nullptr}, {17, nullptr}, {18, nullptr},
    // CommandDialFrameAdvanceZoom
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // CommandDialPlaybackMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    // CommandDialVideoPlaybackMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // ComponentsConfiguration
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {50, nullptr}, {51, nullptr}, {52, nullptr},
    {100, nullptr}, {101, nullptr}, {102, nullptr}, {103, nullptr}, {150, nullptr}, {151, nullptr},
    {152, nullptr}, {153, nullptr}, {154, nullptr}, {155, nullptr}, {156, nullptr},
    // CompositeImage
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // CompositeImageMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {32, nullptr}, {128, nullptr}, {1024, nullptr},
    // Compression
    {0, "None"}, {1, "8-Bit RLE"}, {2, "4-Bit RLE"}, {3, "Bitfields"}, {4, "JPEG"}, {5, "PNG"},
    // CompressionClass
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // CompressionType
    {2, nullptr}, {3, nullptr}, {6, nullptr}, {8, nullptr}, {722, nullptr}, {726, nullptr},
    {728, nullptr},
    // ConstantFrameRate
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ContentCompressionAlgorithm
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ContentEncodingType
    {0, nullptr}, {1, nullptr},
    // ContentEncryptionAlgorithm
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // ContentSignatureAlgorithm
    {0, nullptr}, {1, nullptr},
    // ContentSignatureHashAlgorithm
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ContinuousBracketing
    {771, nullptr}, {1795, nullptr},
    // ContinuousModeDisplay
    {0, "Off"}, {1, "On"},
    // Contrast
    {0, "Normal"}, {1, "Low"}, {2, "High"}, {16, "Normal"}, {17, "+1"}, {18, "-1"},
    // ContrastDetectAFInFocus
    {0, "No"}, {1, "Yes"},
    // ContrastHighlightShadowAdj
    {0, "Off"}, {1, "On"},
    // ControlDialSet
    {0, nullptr}, {1, nullptr},
    // ControlPanelCategory
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    // ControlRingResponse
    {0, nullptr}, {1, nullptr},
    // ControlRingRotation
    {0, nullptr}, {1, nullptr},
    // ConvergenceBaseImage
    {0, nullptr}, {1, nullptr}, {255, nullptr},
    // ConversionLens
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // CoordinateUnits
    {0, nullptr}, {1, nullptr},
    // CopyrightFlag
    {0, nullptr}, {1, nullptr},
    // CopyrightStatus
    {1, nullptr}, {255, nullptr},
    // CreativeStyle
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {8, nullptr}, {9, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr},
    // CreativeStyleSetting
    {16, nullptr}, {32, nullptr}, {64, nullptr}, {80, nullptr}, {96, nullptr}, {160, nullptr},
    // CreativeStyleWasChanged
    {0, "No"}, {1, "Yes"},
    // CreatorAppID
    {0, nullptr}, {1, nullptr},
    // CreatorSoftware
    {1, nullptr}, {2, nullptr}, {200, nullptr}, {201, nullptr}, {202, nullptr},
    // CropAspectRatio
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {65535, nullptr},
    // CropMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr}, {8, nullptr},
    // CropYCommonOffset
    {0, nullptr}, {1, nullptr},
    // Cropping
    {0, "Off"}, {1, "On"},
    // CrossProcess
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {33, nullptr},
    {34, nullptr}, {35, nullptr},
    // CustomRendered
    {0, "Normal"}, {1, "Custom"}, {2, "HDR (no original saved)"}, {3, "HDR (original saved)"},
    {4, "Original (for HDR)"}, {6, "Panorama"}, {7, "Portrait HDR"}, {8, "Portrait"},
    // CustomSettingsBank
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // CustomWBError
    {0, nullptr}, {1, nullptr},
    // CustomWBSetting
    {0, nullptr}, {1, nullptr},
    // DECPosition
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // DRangePriority
    {0, nullptr}, {1, nullptr},
    // DRangePriorityAuto
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // DRangePriorityFixed
    {1, nullptr}, {2, nullptr},
    // DXCropAlert
    {0, "Off"}, {1, "On"},
    // DarkFocusEnvironment
    {1, "No"}, {2, "Yes"},
    // DataFormat
    {0, nullptr}, {1, nullptr},
    // DataSign
    {0, nullptr}, {1, nullptr},
    // DateStampMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // DayOfWeek
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr},
    // DefaultBlackRender
    {0, nullptr}, {1, nullptr},
    // DefaultEraseOption
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // DeltaType
    {0, nullptr}, {1, nullptr},
    // DepthFormat
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // DepthMeasureType
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // DepthUnits
    {0, nullptr}, {1, nullptr},
    // DestinationCity
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr},
    {24, nullptr}, {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr},
    {30, nullptr}, {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr},
    {36, nullptr}, {37, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr},
    {42, nullptr}, {43, nullptr}, {44, nullptr}, {45, nullptr}, {46, nullptr}, {47, nullptr},
    {48, nullptr}, {49, nullptr}, {50, nullptr}, {51, nullptr}, {52, nullptr}, {53, nullptr},
    {54, nullptr}, {55, nullptr}, {56, nullptr}, {57, nullptr}, {58, nullptr}, {59, nullptr},
    {60, nullptr}, {61, nullptr}, {62, nullptr}, {63, nullptr}, {64, nullptr}, {65, nullptr},
    {66, nullptr}, {67, nullptr}, {68, nullptr}, {69, nullptr}, {70, nullptr}, {71, nullptr},
    {72, nullptr}, {73, nullptr}, {74, nullptr},
    // DestinationDST
    {0, "No"}, {1, "Yes"},
    // DeviceType
    {4096, nullptr}, {8192, nullptr}, {12288, nullptr}, {73728, nullptr}, {3145728, nullptr},
    // DialDirectionTvAv
    {0, nullptr}, {1, nullptr},
    // DiffractionCompensation
    {0, "Off"}, {1, "On"},
    // DiffractionCorrection
    {0, nullptr}, {1, nullptr},
    // DigitalZoom
    {65536, nullptr}, {65537, nullptr}, {104857, nullptr}, {131072, nullptr}, {209715, nullptr},
    {262144, nullptr},
    // DigitalZoomOn
    {0, "Off"}, {1, "On"},
    // DisplayAllAFPoints
    {0, "Enable"}, {1, "Disable"},
    // DisplaySize
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // DisplayUnit
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // DisplayXResolutionUnit
    {-3, nullptr}, {-2, nullptr}, {-1, nullptr}, {0, nullptr}, {1, nullptr}, {2, nullptr},
    {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // DisplayYResolutionUnit
    {-3, nullptr}, {-2, nullptr}, {-1, nullptr}, {0, nullptr}, {1, nullptr}, {2, nullptr},
    {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // DisplayedUnitsX
    {1, nullptr}, {2, nullptr},
    // DisplayedUnitsY
    {1, nullptr}, {2, nullptr},
    // DistortionCompensation
    {-1, nullptr}, {1, nullptr}, {2, nullptr},
    // DistortionCorrParamsNumber
    {11, nullptr}, {16, nullptr},
    // DistortionCorrParamsPresent
    {0, "No"}, {1, "Yes"},
    // DistortionCorrection
    {0, nullptr}, {1, nullptr}, {17, nullptr}, {255, nullptr},
    // DistortionCorrection2
    {0, "Off"}, {1, "On"},
    // DistortionCorrectionSetting
    {0, "Off"}, {1, "On"},
    // DittoKey
    {0, nullptr}, {1, nullptr},
    // DocFlags
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {8, nullptr}, {9, nullptr},
    {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr},
    // DriveMode
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // DriveMode2
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {5, nullptr}, {8, nullptr}, {9, nullptr},
    {770, nullptr}, {771, nullptr}, {1794, nullptr}, {1795, nullptr},
    // DynamicAFAreaSize
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // DynamicAreaAFAssist
    {0, nullptr}, {1, nullptr},
    // DynamicRange
    {0, nullptr}, {1, nullptr},
    // DynamicRangeBoost
    {0, "Off"}, {1, "On"},
    // DynamicRangeExpansion
    {0, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // DynamicRangeOptimizer
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {8, nullptr}, {9, nullptr},
    {10, nullptr}, {11, nullptr}, {12, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr},
    // DynamicRangeOptimizerMode
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // DynamicRangeOptimizerSetting
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // DynamicRangeSetting
    {0, nullptr}, {1, nullptr}, {256, nullptr}, {512, nullptr}, {513, nullptr}, {32768, nullptr},
    // ETTLII
    {0, nullptr}, {1, nullptr},
    // EVFGrid
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr},
    // EVFImageFrame
    {0, "Off"}, {1, "On"},
    // EVFReleaseIndicator
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // EVFWarmDisplayMode
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // EXRAuto
    {0, nullptr}, {1, nullptr},
    // EXRMode
    {256, nullptr}, {512, nullptr}, {768, nullptr},
    // EasyExposureCompensation
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // EdgeNoiseReduction
    {0, "Off"}, {1, "On"},
    // ElectronicFrontCurtainShutter
    {0, "Off"}, {1, "On"},
    // ElectronicVR
    {0, "Off"}, {1, "On"},
    // EmptySlotRelease
    {0, nullptr}, {1, nullptr},
    // Encryption
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // EnergySavingMode
    {0, "Off"}, {1, "On"},
    // EnhanceDarkTones
    {0, "Off"}, {1, "On"},
    // Enhancement
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {5, nullptr}, {9, nullptr},
    // ExcursionTolerance
    {0, nullptr}, {1, nullptr},
    // ExposureBracketStepSize
    {3, nullptr}, {4, nullptr}, {5, nullptr}, {8, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {16, nullptr},
    // ExposureBracketingIndicatorLast
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // ExposureCompAutoCancel
    {0, "Enable"}, {1, "Disable"},
    // ExposureCompStepSize
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ExposureCompensationMode
    {0, nullptr}, {1, nullptr},
    // ExposureControlStepSize
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ExposureDelayMode
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // ExposureIndicator
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // ExposureLevelIncrements
    {0, nullptr}, {1, nullptr},
    // ExposureMode
    {0, "Auto"}, {1, "Manual"}, {2, "Auto bracket"},
    // ExposureModeInManual
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // ExposureProgram
    {0, "Not Defined"}, {1, "Manual"}, {2, "Program AE"}, {3, "Aperture-priority AE"},
    {4, "Shutter speed priority AE"}, {5, "Creative (Slow speed)"}, {6, "Action (High speed)"},
    {7, "Portrait"}, {8, "Landscape"}, {9, "Bulb"},
    // ExposureWarning
    {0, nullptr}, {1, nullptr},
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
    {0, nullptr}, {144, nullptr}, {164, nullptr}, {167, nullptr}, {168, nullptr}, {171, nullptr},
    {172, nullptr}, {175, nullptr}, {176, nullptr}, {179, nullptr}, {180, nullptr},
    // ExternalFlashFlags
    {0, nullptr}, {2, nullptr}, {4, nullptr}, {7, nullptr},
    // ExtraSamples
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // EyeDetection
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // EyeStartAF
    {0, "On"}, {1, "Off"},
    // FaceDetect
    {0, "Off"}, {1, "On"},
    // FaceDetection
    {0, nullptr}, {98, nullptr},
    // FaceOrientation
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FaceRecognition
    {0, "Off"}, {1, "On"},
    // FacesDetected
    {0, "No"}, {1, "Yes"},
    // FaxProfile
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {255, nullptr},
    // FileAttributes
    {0, "Read-only"}, {1, "Hidden"}, {2, "System"}, {3, "Volume"}, {4, "Directory"},
    {5, "Archive"}, {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr},
    {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, "Encrypted"},
    // FileFlags
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // FileFormat
    {65536, nullptr}, {65538, nullptr}, {65539, nullptr}, {131073, nullptr},
    // FileNumberMemory
    {0, "Off"}, {1, "On"},
    // FileNumberSequence
    {0, "Off"}, {1, "On"},
    // FileOS
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {65536, nullptr}, {65537, nullptr},
    {65540, nullptr}, {131072, nullptr}, {131074, nullptr}, {196608, nullptr}, {196611, nullptr},
    {262144, nullptr}, {262148, nullptr},
    // FileSource
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FillFlashAutoReduction
    {0, "Enable"}, {1, "Disable"},
    // FillMethod
    {0, nullptr}, {1, nullptr},
    // FillOrder
    {1, nullptr}, {2, nullptr},
    // FilmGrainEffect
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FilmMode
    {0, nullptr}, {256, nullptr}, {272, nullptr}, {288, nullptr}, {304, nullptr}, {512, nullptr},
    {768, nullptr}, {1024, nullptr}, {1280, nullptr}, {1281, nullptr}, {1536, nullptr},
    {1792, nullptr}, {2048, nullptr}, {2304, nullptr}, {2560, nullptr}, {2816, nullptr},
    // FilterEffect
    {128, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr}, {132, nullptr}, {255, nullptr},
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
    {0, nullptr}, {1, nullptr},
    // FinishFileType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FinishLook
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    // FinishNoise
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // FinishResolution
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FinishSharpening
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Flags
    {0, nullptr}, {1, nullptr}, {3, nullptr},
    // Flash
    {0, "No Flash"}, {1, "Fired"},
    // FlashAction
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FlashAction2
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // FlashActionExternal
    {121, "Fired"}, {122, "Fired"}, {136, "Did not fire"},
    // FlashAttributes
    {0, nullptr}, {3, nullptr}, {4, nullptr},
    // FlashBurstPriority
    {0, nullptr}, {1, nullptr},
    // FlashButtonFunction
    {0, nullptr}, {1, nullptr},
    // FlashColorFilter
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {9, nullptr}, {10, nullptr}, {65, nullptr},
    {66, nullptr}, {67, nullptr}, {68, nullptr}, {128, nullptr},
    // FlashControl
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // FlashControlMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // FlashCurtain
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // FlashDefault
    {0, nullptr}, {1, nullptr},
    // FlashDevice
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {5, nullptr},
    // FlashExposureCompArea
    {0, nullptr}, {1, nullptr},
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
    {0, nullptr}, {1, nullptr},
    // FlashFunction
    {0, nullptr}, {768, nullptr}, {4613, nullptr}, {4622, nullptr}, {4750, nullptr},
    {4782, nullptr}, {5134, nullptr}, {5262, nullptr}, {5504, nullptr}, {6030, nullptr},
    // FlashGNDistance
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {255, nullptr},
    // FlashGroupCControlMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // FlashIlluminationPattern
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // FlashIntensity
    {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr},
    // FlashLevel
    {-32768, "Low"}, {-9, "-9/3"}, {-8, "-8/3"}, {-7, "-7/3"}, {-6, "-6/3"}, {-5, "-5/3"},
    {-4, "-4/3"}, {-3, "-3/3"}, {-2, "-2/3"}, {-1, "-1/3"}, {0, "Normal"}, {1, "+1/3"},
    {2, "+2/3"}, {3, "+3/3"}, {4, "+4/3"}, {5, "+5/3"}, {6, "+6/3"}, {9, "+9/3"}, {128, "n/a"},
    {32767, "High"},
    // FlashMasterControlMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FlashMetering
    {0, nullptr}, {1, nullptr},
    // FlashMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FlashModel
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {9, nullptr}, {11, nullptr}, {13, nullptr}, {15, nullptr},
    // FlashRemoteControl
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // FlashShutterSpeed
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    // FlashStatus
    {0, nullptr}, {2, nullptr},
    // FlashStatusExternal
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FlashSyncSpeed
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // FlashSyncSpeedAv
    {0, nullptr}, {1, nullptr},
    // FlashType
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // FlashWarning
    {0, nullptr}, {1, nullptr},
    // FlashWirelessOption
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FlickAdvanceDirection
    {0, nullptr}, {1, nullptr},
    // FlickerReduce
    {0, "Off"}, {1, "On"},
    // FlickerReductionIndicator
    {0, "On"}, {1, "Off"},
    // FlickerReductionShooting
    {0, "Off"}, {1, "On"},
    // FocalPlaneResolutionUnit
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // FocalType
    {0, nullptr}, {2, nullptr},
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
    {0, nullptr}, {1, nullptr},
    // FocusMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr}, {6, nullptr},
    {8, nullptr},
    // FocusModeSetting
    {17, nullptr}, {18, nullptr}, {19, nullptr}, {32, nullptr}, {48, nullptr},
    // FocusModeSwitch
    {0, nullptr}, {1, nullptr},
    // FocusPeakingDisplay
    {0, "Off"}, {1, "On"},
    // FocusPeakingHighlightColor
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FocusPeakingLevel
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // FocusPointBrightness
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // FocusPointLock
    {0, "Off"}, {1, "On"},
    // FocusPointPersistence
    {0, nullptr}, {1, nullptr},
    // FocusPointSelectionSpeed
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // FocusPointWrap
    {0, nullptr}, {1, nullptr},
    // FocusRange
    {0, nullptr}, {1, nullptr},
    // FocusResult
    {0, nullptr}, {1, nullptr},
    // FocusRingRotation
    {0, nullptr}, {1, nullptr},
    // FocusShiftAutoReset
    {0, "Off"}, {1, "On"},
    // FocusShiftExposureLock
    {0, "Off"}, {1, "On"},
    // FocusStatus
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr},
    // FocusWarning
    {0, nullptr}, {1, nullptr},
    // FontFamily
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // FramingGridDisplay
    {1, "On"}, {2, "Off"},
    // FujiFlashMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {16, nullptr},
    {32768, nullptr}, {33056, nullptr}, {33568, nullptr}, {38976, nullptr}, {39008, nullptr},
    {39040, nullptr}, {43296, nullptr}, {43552, nullptr}, {43808, nullptr}, {44320, nullptr},
    {44576, nullptr}, {44832, nullptr}, {51488, nullptr}, {51744, nullptr}, {52000, nullptr},
    {52512, nullptr}, {52768, nullptr}, {53024, nullptr}, {59680, nullptr},
    // FullHDHighSpeedRec
    {1, "Off"}, {2, "On"},
    // FullPressSnap
    {0, "Off"}, {1, "On"},
    // Func3Button
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr},
    // GNDFilterType
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // GPSAltitudeRef
    {0, nullptr}, {1, nullptr},
    // GPSDifferential
    {0, nullptr}, {1, nullptr},
    // GPSMeasureMode
    {2, nullptr}, {3, nullptr},
    // GPSValid
    {0, "No"}, {1, "Yes"},
    // GTModelType
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {32767, nullptr},
    // GTRasterType
    {1, nullptr}, {2, nullptr}, {32767, nullptr},
    // GainControl
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // GenGraphicsMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {32, nullptr}, {33, nullptr},
    {34, nullptr}, {35, nullptr}, {36, nullptr}, {37, nullptr}, {38, nullptr}, {39, nullptr},
    {49, nullptr}, {50, nullptr}, {64, nullptr}, {256, nullptr}, {257, nullptr}, {258, nullptr},
    {272, nullptr},
    // GenericFlagData01
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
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
    {7001, nullptr}, {7002, nullptr}, {7003, nullptr}, {7004, nullptr}, {7005, nullptr},
    {7006, nullptr}, {7007, nullptr}, {7008, nullptr}, {7009, nullptr}, {7010, nullptr},
    {7011, nullptr}, {7012, nullptr}, {7013, nullptr}, {7014, nullptr}, {7015, nullptr},
    {7016, nullptr}, {7017, nullptr}, {7018, nullptr}, {7019, nullptr}, {7020, nullptr},
    {7021, nullptr}, {7022, nullptr}, {7023, nullptr}, {7024, nullptr}, {7025, nullptr},
    {7026, nullptr}, {7027, nullptr}, {7028, nullptr}, {7029, nullptr}, {7030, nullptr},
    {7031, nullptr}, {7032, nullptr}, {7033, nullptr}, {7034, nullptr}, {7035, nullptr},
    {32767, nullptr},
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
    {8901, nullptr}, {8902, nullptr}, {8903, nullptr}, {8904, nullptr}, {8905, nullptr},
    {8906, nullptr}, {8907, nullptr}, {8908, nullptr}, {8909, nullptr}, {8910, nullptr},
    {8911, nullptr}, {32767, nullptr},
    // GrainEffectRoughness
    {0, nullptr}, {32, nullptr}, {64, nullptr},
    // GrainEffectSize
    {0, nullptr}, {16, nullptr}, {32, nullptr},
    // GripBatteryState
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // GroupAreaC1
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    // HCUsage
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // HDMIBitDepth
    {1, nullptr}, {2, nullptr}, {5, nullptr},
    // HDMIExternalRecorder
    {1, "On"}, {2, "Off"},
    // HDMIOutputHDR
    {2, nullptr}, {3, nullptr},
    // HDMIOutputRange
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // HDMIOutputResolution
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // HDMIViewAssist
    {0, "Off"}, {1, "On"},
    // HDR
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // HDRImageType
    {3, nullptr}, {4, nullptr},
    // HDRLevel
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // HDRLevel2
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {255, nullptr},
    // HDRSetting
    {1, nullptr}, {16, nullptr}, {17, nullptr},
    // HDRSmoothing
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {48, nullptr}, {255, nullptr},
    // HandlerVendorID
    {1, nullptr}, {20, nullptr},
    // HasColorMap
    {0, "No"}, {1, "Yes"},
    // HasRealMergedData
    {0, "No"}, {1, "Yes"},
    // HighFrameRate
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // HighFrequencyFlickerReduction
    {0, "Off"}, {1, "On"},
    // HighISOMode
    {1, "On"}, {2, "Off"},
    // HighISONoiseReduction
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // HighISONoiseReduction2
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {65535, nullptr},
    // HighSpeedSync
    {0, "Off"}, {1, "On"},
    // HighlightColorDistortReduct
    {0, nullptr}, {1, nullptr},
    // HighlightTonePriority
    {0, "Disable"}, {1, "Enable"},
    // HighlightWarning
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // HometownCity
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr},
    {24, nullptr}, {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr},
    {30, nullptr}, {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr},
    {36, nullptr}, {37, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr},
    {42, nullptr}, {43, nullptr}, {44, nullptr}, {45, nullptr}, {46, nullptr}, {47, nullptr},
    {48, nullptr}, {49, nullptr}, {50, nullptr}, {51, nullptr}, {52, nullptr}, {53, nullptr},
    {54, nullptr}, {55, nullptr}, {56, nullptr}, {57, nullptr}, {58, nullptr}, {59, nullptr},
    {60, nullptr}, {61, nullptr}, {62, nullptr}, {63, nullptr}, {64, nullptr}, {65, nullptr},
    {66, nullptr}, {67, nullptr}, {68, nullptr}, {69, nullptr}, {70, nullptr}, {71, nullptr},
    {72, nullptr}, {73, nullptr}, {74, nullptr},
    // HometownDST
    {0, "No"}, {1, "Yes"},
    // HostSoftwareRendering
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Hue
    {1, nullptr}, {65535, "None"},
    // HueAdjust
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // HybridLogGamma
    {0, "Off"}, {1, "On"},
    // HyperlinksChanged
    {0, "No"}, {1, "Yes"},
    // IDCCreativeStyle
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    // ISO
    {65534, "Auto 2"}, {65535, "Auto"},
    // ISOAutoHiLimit
    {36, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {42, nullptr}, {44, nullptr},
    {45, nullptr}, {46, nullptr}, {48, nullptr}, {50, nullptr}, {51, nullptr}, {52, nullptr},
    {54, nullptr}, {56, nullptr}, {57, nullptr}, {58, nullptr}, {60, nullptr}, {62, nullptr},
    {63, nullptr}, {64, nullptr}, {66, nullptr}, {68, nullptr}, {69, nullptr}, {70, nullptr},
    {72, nullptr}, {74, nullptr}, {75, nullptr}, {76, nullptr}, {78, nullptr}, {80, nullptr},
    {81, nullptr}, {82, nullptr}, {84, nullptr}, {86, nullptr}, {87, nullptr}, {88, nullptr},
    {90, nullptr}, {96, nullptr}, {102, nullptr}, {108, nullptr}, {114, nullptr},
    // ISOAutoShutterTime
    {-15, nullptr}, {-12, nullptr}, {-9, nullptr}, {-6, nullptr}, {-3, nullptr}, {0, nullptr},
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {37, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr},
    // ISOSetting
    {0, nullptr}, {174, nullptr}, {184, nullptr},
    // ISOSpeedIncrements
    {0, nullptr}, {1, nullptr},
    // ISOStepSize
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // IcingDetected
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Identification
    {25194, nullptr}, {27234, nullptr}, {42460, nullptr}, {42476, nullptr},
    // Illumination
    {0, "Off"}, {1, "On"},
    // ImageArea
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr},
    // ImageArrangement
    {0, nullptr}, {1, nullptr},
    // ImageAuthentication
    {0, "Off"}, {1, "On"},
    // ImageCaptureType
    {1, nullptr}, {2, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    // ImageClass
    {0, nullptr}, {4, nullptr},
    // ImageColorIndicator
    {0, nullptr}, {1, nullptr},
    // ImageDataDiscard
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ImageDepthAxis
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ImageEffects
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr},
    {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr}, {15, nullptr},
    {17, nullptr},
    // ImageGeneration
    {0, nullptr}, {1, nullptr},
    // ImageHeightAxis
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ImageMedium
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr},
    // ImageMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr},
    // ImagePixelFormat
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ImageQuality
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {6, nullptr}, {7, nullptr}, {9, nullptr},
    {11, nullptr}, {12, nullptr},
    // ImageQuality2
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // ImageReviewMonitorOffTime
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr},
    // ImageRotated
    {0, "No"}, {1, "Yes"},
    // ImageSizeRAW
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ImageStabilization
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {256, nullptr},
    {257, nullptr}, {258, nullptr}, {259, nullptr}, {260, nullptr},
    // ImageStabilizationSetting
    {0, "Off"}, {1, "On"},
    // ImageTone
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {256, nullptr}, {257, nullptr}, {258, nullptr}, {259, nullptr}, {260, nullptr}, {261, nullptr},
    {262, nullptr}, {263, nullptr}, {264, nullptr}, {265, nullptr}, {266, nullptr}, {267, nullptr},
    {32768, nullptr}, {32769, nullptr}, {32770, nullptr},
    // ImageType
    {0, nullptr}, {1, nullptr},
    // ImageWidthAxis
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // InclinationCorrection
    {0, "Off"}, {1, "On"},
    // Indexed
    {0, nullptr}, {1, nullptr},
    // InfraredIlluminator
    {0, "Off"}, {1, "On"},
    // InitialAFPointAIServoAF
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // InitialAFPointInServo
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // InitialDisplayEffect
    {0, "Off"}, {1, "On"},
    // InkSet
    {1, nullptr}, {2, nullptr},
    // InstantPlaybackSetup
    {0, nullptr}, {1, nullptr}, {3, nullptr},
    // InstrumentMode
    {1, nullptr}, {2, nullptr},
    // IntelligentAuto
    {0, "Off"}, {1, "On"},
    // IntelligentExposure
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // IntelligentResolution
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // InterchangeColorSpace
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr},
    // Interlace
    {0, nullptr}, {8, nullptr},
    // InterleavedField
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // InternalFlash
    {0, nullptr}, {1, nullptr},
    // InteropIndex
    {3, "R03 - DCF option file (Adobe RGB)"}, {98, "R98 - DCF basic file (sRGB)"},
    // IntervalExposureSmoothing
    {0, "Off"}, {1, "On"},
    // IntervalPriority
    {0, "Off"}, {1, "On"},
    // Item00Type
    {271654917, nullptr}, {603896814, nullptr},
    // IterationEndAction
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // JPEGProc
    {1, nullptr}, {14, nullptr},
    // JPEGProcess
    {1, nullptr}, {4, nullptr},
    // JPEGQuality
    {94, nullptr}, {97, nullptr},
    // JPEGSize
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // JPSFlags
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // JPSType
    {0, nullptr}, {1, nullptr},
    // KeepExposure
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // KeepExposureWithTeleconverter
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // KeystoneDirection
    {0, nullptr}, {1, nullptr},
    // LCDDisplayAtPowerOn
    {0, nullptr}, {1, nullptr},
    // LCDIllumination
    {0, "Off"}, {1, "On"},
    // LCDIlluminationDuringBulb
    {0, "Off"}, {1, "On"},
    // LVShootingAreaDisplay
    {0, nullptr}, {1, nullptr},
    // LameMethod
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {8, nullptr}, {9, nullptr},
    // LameStereoMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr},
    {7, nullptr},
    // Language
    {4, nullptr}, {5, nullptr}, {7, nullptr}, {15, nullptr},
    // LanguageCode
    {1024, nullptr}, {1025, nullptr}, {1026, nullptr}, {1027, nullptr}, {1028, nullptr},
    {1029, nullptr}, {1030, nullptr}, {1031, nullptr}, {1032, nullptr}, {1033, nullptr},
    {1034, nullptr}, {1035, nullptr}, {1036, nullptr}, {1037, nullptr}, {1038, nullptr},
    {1039, nullptr}, {1040, nullptr}, {1041, nullptr}, {1042, nullptr}, {1043, nullptr},
    {1044, nullptr}, {1045, nullptr}, {1046, nullptr}, {1047, nullptr}, {1048, nullptr},
    {1049, nullptr}, {1050, nullptr}, {1051, nullptr}, {1052, nullptr}, {1053, nullptr},
    {1054, nullptr}, {1055, nullptr}, {1056, nullptr}, {1057, nullptr}, {1058, nullptr},
    {1059, nullptr}, {1060, nullptr}, {1061, nullptr}, {1062, nullptr}, {1063, nullptr},
    {1065, nullptr}, {1069, nullptr}, {1071, nullptr}, {1078, nullptr}, {1086, nullptr},
    {2052, nullptr}, {2055, nullptr}, {2057, nullptr}, {2058, nullptr}, {2060, nullptr},
    {2064, nullptr}, {2067, nullptr}, {2068, nullptr}, {2070, nullptr}, {2074, nullptr},
    {3081, nullptr}, {3084, nullptr}, {4108, nullptr},
    // LateralChromaticAberration
    {0, nullptr}, {2, nullptr}, {4294967295, nullptr},
    // LensAF
    {1, nullptr}, {16, nullptr},
    // LensAFStopButton
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // LensAttached
    {0, "No"}, {1, "Yes"},
    // LensControlRing
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // LensDriveNoAF
    {0, nullptr}, {1, nullptr},
    // LensDriveWhenAFImpossible
    {0, nullptr}, {1, nullptr},
    // LensFormat
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // LensFunc2Button
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {19, nullptr}, {20, nullptr},
    {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr}, {25, nullptr}, {26, nullptr},
    {27, nullptr}, {28, nullptr},
    // LensID
    {1, nullptr}, {2, nullptr}, {4, nullptr}, {8, nullptr}, {9, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr}, {25, nullptr},
    {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr}, {31, nullptr},
    {32, nullptr}, {35, nullptr}, {36, nullptr}, {37, nullptr}, {38, nullptr}, {39, nullptr},
    {40, nullptr}, {41, nullptr}, {42, nullptr}, {43, nullptr}, {44, nullptr}, {45, nullptr},
    {46, nullptr}, {47, nullptr}, {48, nullptr}, {49, nullptr}, {51, nullptr}, {52, nullptr},
    {2305, nullptr}, {32768, nullptr}, {32769, nullptr},
    // LensModulationOptimizer
    {0, "Off"}, {1, "On"},
    // LensMount
    {1, nullptr}, {16, nullptr}, {17, nullptr},
    // LensMount2
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {5, nullptr},
    // LensMountType
    {0, nullptr}, {1, nullptr},
    // LensOSS
    {1, nullptr}, {16, nullptr}, {17, nullptr},
    // LensSAM
    {1, nullptr}, {16, nullptr},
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
    {1, nullptr}, {2, nullptr},
    // LightingMode
    {0, nullptr}, {1, nullptr}, {5, nullptr}, {6, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // LimitReleaseModeSelSelf
    {0, "Limit"}, {1, "No Limit"},
    // LimitReleaseModeSelTimer
    {0, nullptr}, {1, nullptr}, {2, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // LiveViewButtonOptions
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // LiveViewExposureSimulation
    {0, nullptr}, {1, nullptr},
    // LiveViewFocusMode
    {0, nullptr}, {1, nullptr}, {16, nullptr},
    // LiveViewMetering
    {0, nullptr}, {16, nullptr}, {32, nullptr},
    // LiveViewMonitorOffTime
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // LocalDeltaType
    {0, nullptr}, {1, nullptr},
    // LongExposureNRUsed
    {1, "No"}, {2, "Yes"},
    // LongExposureNoiseReduction
    {0, "Off"}, {1, "On"},
    // LowLightAF
    {1, "On"}, {2, "Off"},
    // MPImageFlags
    {2, nullptr}, {3, nullptr}, {4, nullptr},
    // MPImageType
    {0, nullptr}, {65537, nullptr}, {65538, nullptr}, {65539, nullptr}, {65540, nullptr},
    {65541, nullptr}, {131073, nullptr}, {131074, nullptr}, {131075, nullptr}, {196608, nullptr},
    {262144, nullptr}, {327680, nullptr},
    // MachineType
    {0, nullptr}, {1, nullptr}, {332, nullptr}, {333, nullptr}, {354, nullptr}, {358, nullptr},
    {360, nullptr}, {361, nullptr}, {387, nullptr}, {388, nullptr}, {418, nullptr}, {419, nullptr},
    {420, nullptr}, {422, nullptr}, {424, nullptr}, {448, nullptr}, {450, nullptr}, {452, nullptr},
    {467, nullptr}, {496, nullptr}, {497, nullptr}, {512, nullptr}, {614, nullptr}, {616, nullptr},
    {644, nullptr}, {870, nullptr}, {1126, nullptr}, {1312, nullptr}, {3311, nullptr},
    {3772, nullptr}, {14948, nullptr}, {20530, nullptr}, {20580, nullptr}, {20776, nullptr},
    {25138, nullptr}, {25188, nullptr}, {34404, nullptr}, {36929, nullptr}, {43620, nullptr},
    {49390, nullptr}, {60448, nullptr},
    // Macro
    {0, "Off"}, {1, "On"},
    // MacroLED
    {0, "Off"}, {1, "On"},
    // MacroMode
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MagnifiedView
    {0, nullptr}, {1, nullptr},
    // MakerNoteSafety
    {0, nullptr}, {1, nullptr},
    // MandatoryBackground
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ManualAFPointSelPattern
    {0, nullptr}, {1, nullptr},
    // ManualAFPointSelectPattern
    {0, nullptr}, {1, nullptr},
    // ManualFlashOutput
    {0, nullptr}, {1280, nullptr}, {1282, nullptr}, {1284, nullptr}, {32767, nullptr},
    // ManualFocusPointIllumination
    {0, nullptr}, {1, nullptr},
    // ManualFocusRingInAFMode
    {0, "Off"}, {1, "On"},
    // ManualTv
    {0, nullptr}, {1, nullptr},
    // MatrixCoefficients
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr},
    // MatrixMetering
    {0, nullptr}, {1, nullptr},
    // MaximumApertureLV
    {0, "Off"}, {1, "On"},
    // MeasurementGeometry
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MeasurementIlluminant
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr},
    // MeasurementObserver
    {1, nullptr}, {2, nullptr},
    // MemoAudioQuality
    {0, nullptr}, {1, nullptr},
    // MenuButtonReturn
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MenuMonitorOffTime
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // MeteringButton
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr},
    // MeteringMode
    {0, "Unknown"}, {1, "Average"}, {2, "Center-weighted average"}, {3, "Spot"}, {4, "Multi-spot"},
    {5, "Multi-segment"}, {6, "Partial"}, {255, "Other"},
    // MeteringMode2
    {256, nullptr}, {512, nullptr}, {769, nullptr}, {770, nullptr}, {1024, nullptr},
    {1280, nullptr},
    // MeteringOffScaleIndicator
    {0, nullptr}, {1, nullptr}, {255, nullptr},
    // MicrophoneAttenuator
    {0, "Off"}, {1, "On"},
    // MicrophoneFrequencyResponse
    {0, nullptr}, {1, nullptr},
    // MicrophoneJackPower
    {0, "Off"}, {1, "On"},
    // MiniatureFilterOrientation
    {0, nullptr}, {1, nullptr},
    // MinoltaImageSize
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MinoltaQuality
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // MirrorLockup
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MobiType
    {2, nullptr}, {3, nullptr}, {4, nullptr}, {232, nullptr}, {248, nullptr}, {257, nullptr},
    {258, nullptr}, {259, nullptr}, {513, nullptr}, {514, nullptr}, {515, nullptr}, {516, nullptr},
    {517, nullptr}, {518, nullptr},
    // Model
    {472, nullptr}, {473, nullptr}, {475, nullptr}, {551, nullptr}, {553, nullptr}, {554, nullptr},
    {555, nullptr}, {573, nullptr}, {575, nullptr},
    // ModelingFlash
    {0, "Off"}, {1, "On"},
    // ModifiedSaturation
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // MonitorBrightness
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr}, {17, nullptr},
    // MonitorDisplayOff
    {0, nullptr}, {1, nullptr},
    // MonochromeColor
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // MonochromeFilterEffect
    {-2, nullptr}, {-1, nullptr}, {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MonochromeGrainEffect
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // MonochromeToningEffect
    {-2, nullptr}, {-1, nullptr}, {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MoonPhase
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // MovieAFAreaMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr},
    // MovieAFSpeedApply
    {0, nullptr}, {1, nullptr},
    // MovieAFTrackingSensitivity
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // MovieApertureLock
    {0, "Off"}, {1, "On"},
    // MovieAutoDistortionControl
    {0, "Off"}, {1, "On"},
    // MovieAutoFocusModeRestrictions
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // MovieDXCropAlert
    {0, "Off"}, {1, "On"},
    // MovieDiffractionCompensation
    {0, "Off"}, {1, "On"},
    // MovieEVFGrid
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr},
    // MovieElectronicVR
    {0, "Off"}, {1, "On"},
    // MovieFlickerReduction
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MovieFocusMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr},
    // MovieFocusPointLock
    {0, "Off"}, {1, "On"},
    // MovieFrameRate
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr},
    // MovieFrameRateH264
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr},
    // MovieFrameSize
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {7, nullptr},
    // MovieFunc2Button
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr},
    // MovieFunc3Button
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // MovieHighISONoiseReduction
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // MovieHighResZoom
    {0, "Off"}, {1, "On"},
    // MovieHighlightDisplayPattern
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // MovieHighlightDisplayThreshold
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr},
    // MovieISOAutoControlManualMode
    {0, "Off"}, {1, "On"},
    // MovieImageArea
    {0, nullptr}, {1, nullptr},
    // MovieLensControlRing
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // MovieLimitAFAreaModeSelAuto
    {0, "Limit"}, {1, "No Limit"},
    // MovieMeteringMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // MovieShutterButton
    {1, nullptr}, {2, nullptr},
    // MovieShutterSpeedLock
    {0, "Off"}, {1, "On"},
    // MovieSoundRecording
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MovieSubjectDetection
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // MovieToneMap
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MovieType
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // MovieVRMode
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MovieVibrationReduction
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MovieVibrationReductionSameAsPhoto
    {0, "No"}, {1, "Yes"},
    // MovieVignetteControl
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // MovieWhiteBalanceSameAsPhoto
    {1, nullptr}, {2, nullptr},
    // MovieZebraPattern
    {0, nullptr}, {1, nullptr},
    // MultiBurstMode
    {0, "Off"}, {1, "On"},
    // MultiControllerWhileMetering
    {0, nullptr}, {1, nullptr},
    // MultiExposure
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // MultiExposureMode
    {0, nullptr}, {1, nullptr}, {3, nullptr},
    // MultiExposureOverlayMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // MultiFrameNREffect
    {0, nullptr}, {1, nullptr},
    // MultiFrameNoiseReduction
    {0, nullptr}, {1, nullptr}, {255, nullptr},
    // MultiProfiles
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr},
    // MultiSelector
    {1, nullptr}, {2, nullptr},
    // MultiSelectorLiveView
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // MultiSelectorLiveViewMode
    {0, nullptr}, {1, nullptr}, {3, nullptr},
    // MultipleExposure
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // MultipleExposureMode
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Multishot
    {0, nullptr}, {65536, nullptr},
    // MultishotOn
    {0, "No"}, {1, "Yes"},
    // NDFilter
    {0, "Off"}, {1, "On"},
    // NEFCompression
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {13, nullptr}, {14, nullptr},
    // NeutralDensityFilter
    {0, "Off"}, {1, "On"},
    // NikonMeteringMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // NoiseReduction
    {64, nullptr}, {128, nullptr}, {256, nullptr},
    // NoiseReduction2
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // NoiseReductionMethod
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // NoiseReductionMode
    {0, "Off"}, {1, "On"},
    // OPIProxy
    {0, nullptr}, {1, nullptr},
    // ObjectCountryCodingMethod
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {64, nullptr},
    // ObjectFileType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // ObjectFlags
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr},
    // ObjectPreviewFileFormat
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr},
    {24, nullptr}, {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr},
    // OneShotAFRelease
    {0, nullptr}, {1, nullptr},
    // OneTouchWB
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // OperatingSystem
    {20, nullptr}, {38, nullptr}, {42, nullptr}, {46, nullptr},
    // OperationalMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // OpticalVR
    {1, "On"}, {2, "Off"},
    // OpticalZoomMode
    {1, nullptr}, {2, nullptr},
    // OpticalZoomOn
    {0, "Off"}, {1, "On"},
    // Orientation
    {0, "Horizontal (normal)"}, {1, "Mirror vertical"}, {2, "Mirror horizontal"},
    {3, "Rotate 180"}, {4, "Mirror horizontal and rotate 270 CW"}, {5, "Rotate 90 CW"},
    {6, "Rotate 270 CW"}, {7, "Mirror horizontal and rotate 90 CW"},
    // OrientationLinkedAF
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // OrientationLinkedAFPoint
    {0, nullptr}, {1, nullptr},
    // PEType
    {263, nullptr}, {267, nullptr}, {523, nullptr},
    // PackingMethod
    {48, nullptr}, {49, nullptr}, {50, nullptr}, {51, nullptr}, {52, nullptr}, {53, nullptr},
    // PanoramaDirection
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // PanoramicStitchCameraMotion
    {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // PanoramicStitchMapType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {257, nullptr}, {258, nullptr},
    // PeripheralLighting
    {0, "Off"}, {1, "On"},
    // PhotoEffect
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {100, nullptr},
    // PhotoShootingMenuBank
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // PhotoShootingMenuBankImageArea
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // PhotoStyle
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {8, nullptr}, {9, nullptr}, {11, nullptr}, {12, nullptr}, {15, nullptr},
    {17, nullptr}, {18, nullptr},
    // PhotometricInterpretation
    {0, "WhiteIsZero"}, {1, "BlackIsZero"}, {2, "RGB"}, {3, "RGB Palette"},
    {4, "Transparency Mask"}, {5, "CMYK"}, {6, "YCbCr"}, {8, "CIELab"}, {9, "ICCLab"},
    {10, "ITULab"}, {32803, "Color Filter Array"}, {32844, "Pixar LogL"}, {32845, "Pixar LogLuv"},
    {32892, "Sequential Color Filter"}, {34892, "Linear Raw"}, {51177, "Depth Map"},
    {52527, "Semantic Mask"},
    // PhotoshopFormat
    {0, nullptr}, {1, nullptr}, {257, nullptr},
    // PictureControlAdjust
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // PictureEffect
    {0, nullptr}, {3, nullptr}, {9, nullptr},
    // PictureFinish
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr},
    // PictureMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {48, nullptr}, {64, nullptr},
    {256, nullptr}, {512, nullptr}, {768, nullptr},
    // PictureModeBWFilter
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // PictureModeTone
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // PictureStyle
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {65, nullptr},
    {66, nullptr}, {67, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr}, {132, nullptr},
    {133, nullptr}, {134, nullptr}, {135, nullptr}, {136, nullptr}, {255, nullptr},
    {65535, nullptr},
    // PictureType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr},
    // PictureWizardMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {255, nullptr},
    // PilotingMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // PixelFormat
    {5, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr}, {25, nullptr},
    {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr}, {31, nullptr},
    {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr}, {37, nullptr},
    {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr}, {43, nullptr},
    {44, nullptr}, {45, nullptr}, {46, nullptr}, {47, nullptr}, {48, nullptr}, {49, nullptr},
    {50, nullptr}, {51, nullptr}, {52, nullptr}, {53, nullptr}, {54, nullptr}, {55, nullptr},
    {56, nullptr}, {57, nullptr}, {58, nullptr}, {59, nullptr}, {61, nullptr}, {62, nullptr},
    {63, nullptr},
    // PixelShiftDelay
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // PixelShiftNumberShots
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // PixelShiftResolution
    {0, "Off"}, {1, "On"},
    // PixelShiftShooting
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // PixelUnits
    {0, nullptr}, {1, nullptr},
    // PlanarConfiguration
    {1, nullptr}, {2, nullptr},
    // PlayDisplay
    {0, nullptr}, {1, nullptr},
    // PlaybackFlickDown
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // PlaybackFlickDownRating
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // PlaybackFlickUp
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // PlaybackFlickUpRating
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // PlaybackMonitorOffTime
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // PortraitImpressionBalance
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // PortraitRefiner
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // PostReleaseBurstLength
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // PreReleaseBurstLength
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Predictor
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {34892, nullptr}, {34893, nullptr}, {34894, nullptr},
    {34895, nullptr},
    // PreferSubSelectorCenter
    {1, "Off"}, {2, "On"},
    // PresetWhiteBalance
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // PreviewButton
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr}, {43, nullptr}, {44, nullptr},
    {45, nullptr}, {46, nullptr}, {47, nullptr}, {48, nullptr}, {49, nullptr}, {50, nullptr},
    {51, nullptr}, {52, nullptr}, {53, nullptr}, {54, nullptr}, {55, nullptr}, {56, nullptr},
    // PreviewColorSpace
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // PreviewImageValid
    {0, "No"}, {1, "Yes"},
    // PrimarySlot
    {1, nullptr}, {2, nullptr},
    // PrioritySetInAWB
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // PrioritySetupShutterRelease
    {0, nullptr}, {1, nullptr},
    // ProbeMode
    {1, nullptr}, {2, nullptr},
    // ProfileEmbedPolicy
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ProfileHueSatMapEncoding
    {0, nullptr}, {1, nullptr},
    // ProfileLookTableEncoding
    {0, nullptr}, {1, nullptr},
    // ProfileType
    {0, nullptr}, {1, nullptr},
    // ProgramMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // ProjCoordTrans
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {32767, nullptr},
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
    {1, nullptr}, {2, nullptr},
    // ProjectionType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // PxShiftPeriphEdgeNR
    {0, "Off"}, {1, "On"},
    // Quality
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Quality2
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // QuantizationMethod
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // QuickControlDialInMeter
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // QuickShot
    {0, "Off"}, {1, "On"},
    // QuietShutterShootingSpeed
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // RAFCompression
    {0, nullptr}, {2, nullptr}, {3, nullptr},
    // RAWFileType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {65535, nullptr},
    // RFLensMFFocusRingSensitivity
    {0, nullptr}, {1, nullptr},
    // RFLensType
    {0, nullptr}, {257, nullptr}, {258, nullptr}, {259, nullptr}, {260, nullptr}, {261, nullptr},
    {262, nullptr}, {263, nullptr}, {264, nullptr}, {265, nullptr}, {266, nullptr}, {267, nullptr},
    {268, nullptr}, {269, nullptr}, {270, nullptr}, {271, nullptr}, {272, nullptr}, {273, nullptr},
    {274, nullptr}, {275, nullptr}, {276, nullptr}, {277, nullptr}, {278, nullptr}, {279, nullptr},
    {280, nullptr}, {281, nullptr}, {282, nullptr}, {283, nullptr}, {284, nullptr}, {285, nullptr},
    {286, nullptr}, {287, nullptr}, {288, nullptr}, {289, nullptr}, {290, nullptr}, {291, nullptr},
    {292, nullptr}, {293, nullptr}, {294, nullptr}, {295, nullptr}, {296, nullptr}, {297, nullptr},
    {298, nullptr}, {299, nullptr}, {300, nullptr}, {301, nullptr}, {302, nullptr}, {303, nullptr},
    {304, nullptr}, {305, nullptr}, {306, nullptr}, {307, nullptr}, {308, nullptr}, {309, nullptr},
    {310, nullptr}, {311, nullptr}, {312, nullptr}, {313, nullptr}, {314, nullptr}, {315, nullptr},
    {316, nullptr}, {317, nullptr}, {318, nullptr}, {319, nullptr}, {320, nullptr}, {321, nullptr},
    {323, nullptr}, {324, nullptr}, {325, nullptr}, {326, nullptr}, {327, nullptr}, {328, nullptr},
    {330, nullptr}, {331, nullptr}, {332, nullptr},
    // RasterPadding
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {9, nullptr}, {10, nullptr},
    // RawAndJpgRecording
    {0, "Off"}, {1, "On"},
    // RawColorAdj
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // RawDataByteOrder
    {0, nullptr}, {1, nullptr},
    // RawDataCFAPattern
    {0, nullptr}, {1, nullptr}, {65535, nullptr},
    // RawDevAutoGradation
    {0, "Off"}, {1, "On"},
    // RawDevColorSpace
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // RawDevEngine
    {0, nullptr}, {1, nullptr},
    // RawDevNoiseReduction
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // RawDevPMPictureTone
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // RawDevPM_BWFilter
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // RawDevPictureMode
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {256, nullptr}, {512, nullptr},
    // RawDevWhiteBalance
    {1, nullptr}, {2, nullptr},
    // RawDevelopmentProcess
    {1, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr},
    {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr},
    {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr},
    {20, nullptr}, {21, nullptr},
    // RawFormat
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr}, {6, nullptr},
    {8, nullptr},
    // RawJpgQuality
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr},
    // RawJpgSize
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // RawZoomActive
    {0, "No"}, {1, "Yes"},
    // Reading1Description
    {0, nullptr}, {3, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {11, nullptr},
    // Reading1Units
    {13, nullptr}, {27, nullptr}, {29, nullptr}, {36, nullptr},
    // Reading2Description
    {0, nullptr}, {3, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {11, nullptr},
    // Reading2Units
    {13, nullptr}, {27, nullptr}, {29, nullptr}, {36, nullptr},
    // Reading3Description
    {0, nullptr}, {3, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {11, nullptr},
    // Reading3Units
    {13, nullptr}, {27, nullptr}, {29, nullptr}, {36, nullptr},
    // Reading4Description
    {0, nullptr}, {3, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {11, nullptr},
    // Reading4Units
    {13, nullptr}, {27, nullptr}, {29, nullptr}, {36, nullptr},
    // RearControPanelDisplay
    {1, nullptr}, {2, nullptr},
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
    {0, nullptr}, {1, nullptr},
    // RecordLocationData
    {0, "Off"}, {1, "On"},
    // RecordMode
    {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {17, nullptr},
    {19, nullptr}, {20, nullptr},
    // RecordShutterRelease
    {0, nullptr}, {1, nullptr},
    // RecordingFormat
    {2, nullptr}, {3, nullptr},
    // RecordingMode
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {7, nullptr},
    {10, nullptr}, {15, nullptr}, {16, nullptr},
    // RedEyeCorrection
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // RedEyeReduction
    {0, "Off"}, {1, "On"},
    // RedEyeRemoval
    {0, "Off"}, {1, "On"},
    // ReleaseButtonToUseDial
    {0, "No"}, {1, "Yes"},
    // ReleaseMode
    {1, nullptr}, {3, nullptr}, {11, nullptr}, {13, nullptr}, {19, nullptr},
    // RenderingIntent
    {1, "Graphic (LCS_GM_BUSINESS)"}, {2, "Proof (LCS_GM_GRAPHICS)"},
    {4, "Picture (LCS_GM_IMAGES)"}, {8, "Absolute Colorimetric (LCS_GM_ABS_COLORIMETRIC)"},
    // RepresentativeImage
    {0, nullptr}, {1, nullptr},
    // Resaved
    {0, "No"}, {1, "Yes"},
    // ResolutionUnit
    {1, "None"}, {2, "inches"}, {3, "cm"},
    // RetractLensOnPowerOff
    {0, "Enable"}, {1, "Disable"},
    // ReverseFocusRing
    {0, nullptr}, {1, nullptr},
    // ReverseIndicators
    {0, nullptr}, {1, nullptr},
    // RootNote
    {48, nullptr}, {49, nullptr}, {50, nullptr}, {51, nullptr}, {52, nullptr}, {53, nullptr},
    {54, nullptr}, {55, nullptr}, {56, nullptr}, {57, nullptr}, {58, nullptr}, {59, nullptr},
    {60, nullptr}, {61, nullptr}, {62, nullptr}, {63, nullptr}, {64, nullptr}, {65, nullptr},
    {66, nullptr}, {67, nullptr}, {68, nullptr}, {69, nullptr}, {70, nullptr}, {71, nullptr},
    // Rotation
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // RunWindow
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr},
    // SMPTEFormat
    {0, nullptr}, {24, nullptr}, {25, nullptr}, {29, nullptr}, {30, nullptr},
    // SRAWQuality
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // SafetyShift
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // SafetyShiftInAvOrTv
    {0, "Disable"}, {1, "Enable"},
    // SampleStructure
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // SamsungModelID
    {16781340, nullptr}, {16781862, nullptr}, {16781875, nullptr}, {16781876, nullptr},
    {16782092, nullptr}, {16782119, nullptr}, {24121419, nullptr}, {24121422, nullptr},
    {24121426, nullptr}, {24121429, nullptr}, {24122112, nullptr}, {24122115, nullptr},
    {33558598, nullptr}, {33558600, nullptr}, {33559313, nullptr}, {33559317, nullptr},
    {33559326, nullptr}, {40899351, nullptr}, {44040219, nullptr}, {50331648, nullptr},
    {60817432, nullptr}, {67112991, nullptr}, {67112994, nullptr}, {67112997, nullptr},
    {67113022, nullptr}, {67113025, nullptr}, {67113027, nullptr}, {67113738, nullptr},
    {67113742, nullptr}, {67113747, nullptr}, {77594645, nullptr}, {77599579, nullptr},
    {83886080, nullptr}, {83890232, nullptr}, {83890234, nullptr}, {83890236, nullptr},
    {83891006, nullptr}, {94371855, nullptr}, {94371870, nullptr}, {100667446, nullptr},
    {117445404, nullptr}, {655519746, nullptr},
    // SanyoQuality
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {256, nullptr}, {257, nullptr}, {258, nullptr}, {259, nullptr},
    {260, nullptr}, {261, nullptr}, {262, nullptr}, {263, nullptr}, {512, nullptr}, {513, nullptr},
    {514, nullptr}, {515, nullptr}, {516, nullptr}, {517, nullptr}, {518, nullptr}, {519, nullptr},
    // Saturation
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // SaveFocus
    {1, "On"}, {2, "Off"},
    // SaveFocusPosition
    {0, "Off"}, {1, "On"},
    // ScaleCrop
    {0, "No"}, {1, "Yes"},
    // ScanImageEnhancer
    {0, "Off"}, {1, "On"},
    // ScanModeEnumeration
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ScanningDirection
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // SceneBalanceAlgorithmCommand
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // SceneCaptureType
    {0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "Night"}, {4, "Other"},
    // SceneMode
    {1, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr}, {7, nullptr}, {8, nullptr},
    {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr}, {16, nullptr},
    {17, nullptr}, {18, nullptr}, {19, nullptr}, {20, nullptr}, {25, nullptr}, {28, nullptr},
    {29, nullptr}, {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr},
    // SceneModeUsed
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr},
    {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr},
    {22, nullptr}, {23, nullptr}, {28, nullptr},
    // SceneRecognition
    {0, nullptr}, {256, nullptr}, {259, nullptr}, {261, nullptr}, {512, nullptr}, {768, nullptr},
    {1024, nullptr},
    // SceneSelect
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // SecondarySlotFunction
    {0, nullptr}, {2, nullptr}, {3, nullptr},
    // SecurityClassification
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // SelectAFAreaSelectionMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // SelfTimer
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {258, nullptr},
    {266, nullptr}, {778, nullptr},
    // SelfTimerShotInterval
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // SelfTimerTime
    {0, nullptr}, {4, nullptr},
    // SensingMethod
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr},
    // SensitivityType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // SensorCleaning
    {0, "Disable"}, {1, "Enable"},
    // SensorFieldOfViewName
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // SensorShield
    {0, nullptr}, {1, nullptr},
    // SensorType
    {0, nullptr}, {1, nullptr},
    // SeqFinal
    {0, "No"}, {1, "Yes"},
    // SequenceKind
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // SequenceLength
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr}, {7, nullptr},
    {9, nullptr}, {10, nullptr},
    // SequenceNumber
    {0, nullptr}, {255, nullptr},
    // SequenceShotInterval
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // SequentialShot
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // SerialNumberFormat
    {2415919104, nullptr}, {2684354560, nullptr},
    // ServoAFCharacteristics
    {0, nullptr}, {1, nullptr},
    // SetButtonCrossKeysFunc
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // SetButtonWhenShooting
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // SetClockFromLocationData
    {0, "Off"}, {1, "On"},
    // ShadingCompensation
    {0, "Off"}, {1, "On"},
    // ShadingCompensation2
    {0, "Off"}, {1, "On"},
    // ShadowCorrection
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // SharedDoc
    {0, "No"}, {1, "Yes"},
    // Sharpening
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Sharpness
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    // SharpnessFrequency
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // ShootingInfoMonitorOffTime
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // ShootingMode
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {37, nullptr}, {39, nullptr}, {41, nullptr}, {42, nullptr}, {43, nullptr}, {44, nullptr},
    {45, nullptr}, {46, nullptr}, {48, nullptr}, {51, nullptr}, {52, nullptr}, {55, nullptr},
    {57, nullptr}, {59, nullptr}, {60, nullptr}, {62, nullptr}, {63, nullptr}, {64, nullptr},
    {66, nullptr}, {67, nullptr}, {68, nullptr}, {69, nullptr}, {70, nullptr}, {71, nullptr},
    {72, nullptr}, {73, nullptr}, {74, nullptr}, {75, nullptr}, {76, nullptr}, {77, nullptr},
    {78, nullptr}, {79, nullptr}, {80, nullptr}, {81, nullptr}, {82, nullptr}, {83, nullptr},
    {84, nullptr}, {85, nullptr}, {86, nullptr}, {87, nullptr}, {88, nullptr}, {89, nullptr},
    {90, nullptr}, {92, nullptr},
    // ShortReleaseTimeLag
    {0, "Disable"}, {1, "Enable"},
    // Shutter
    {0, nullptr}, {56, nullptr},
    // ShutterCurtainSync
    {0, nullptr}, {1, nullptr},
    // ShutterMode
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ShutterReleaseMethod
    {0, nullptr}, {2, nullptr},
    // ShutterReleaseNoCFCard
    {0, nullptr}, {1, nullptr},
    // ShutterReleaseTiming
    {0, nullptr}, {1, nullptr},
    // ShutterReleaseWithoutLens
    {0, "Disable"}, {1, "Enable"},
    // ShutterSpeedLock
    {0, "Off"}, {1, "On"},
    // ShutterTrigger
    {0, nullptr}, {15, nullptr}, {195, nullptr},
    // ShutterType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // SilentPhotography
    {0, "Off"}, {1, "On"},
    // SingleFrameBracketing
    {770, nullptr}, {1794, nullptr},
    // SizeMode
    {0, nullptr}, {1, nullptr},
    // Slot2JpgSize
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // SlowSync
    {0, "Off"}, {1, "On"},
    // SmartRange
    {0, "Off"}, {1, "On"},
    // SmileShutterMode
    {17, nullptr}, {18, nullptr}, {19, nullptr},
    // SoftSkinEffect
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4294967295, nullptr},
    // Software
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // SonyImageSize
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // SonyQuality
    {0, nullptr}, {32, nullptr}, {34, nullptr}, {48, nullptr},
    // SonyRawFileType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr},
    // SortIndex
    {0, nullptr}, {66, nullptr}, {68, nullptr}, {72, nullptr}, {76, nullptr}, {80, nullptr},
    {84, nullptr}, {88, nullptr}, {96, nullptr}, {104, nullptr}, {112, nullptr}, {120, nullptr},
    {128, nullptr},
    // SpecialEffectSetting
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {16, nullptr},
    // Speed
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // SportEvents
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // SpotMeterLinkToAFPoint
    {0, nullptr}, {1, nullptr},
    // StarlightView
    {0, "Off"}, {1, "On"},
    // StartMovieShooting
    {0, nullptr}, {1, nullptr},
    // StepCropShooting
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // StereoMode
    {0, nullptr}, {1, nullptr},
    // StorageMethod
    {82, nullptr}, {89, nullptr},
    // StoreByOrientation
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // SubCommandDialFrameAdvanceZoom
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // SubCommandDialPlaybackMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    // SubCommandDialVideoPlaybackMode
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // SubDialFrameAdvance
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr},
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
    {1, nullptr}, {2, nullptr},
    // SubjectDetectStatus
    {0, nullptr}, {257, nullptr}, {258, nullptr}, {260, nullptr}, {515, nullptr}, {516, nullptr},
    {771, nullptr}, {772, nullptr},
    // SubjectDetection
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // SubjectDetectionAreaMF
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // SubjectDistanceRange
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // SubjectMotion
    {0, nullptr}, {1, nullptr},
    // SubjectRecognition
    {0, "Off"}, {1, "On"},
    // SubjectSwitching
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {2147483647, nullptr},
    // SubjectToDetect
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Subsystem
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr}, {7, nullptr},
    {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr},
    // SuperimposedDisplay
    {0, "On"}, {1, "Off"},
    // SupplementalType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // SweepPanoramaDirection
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // SweepPanoramaSize
    {1, nullptr}, {2, nullptr},
    // SyncReleaseMode
    {0, nullptr}, {1, nullptr},
    // System
    {0, nullptr}, {1, nullptr},
    // T4Options
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // TIFF_FXExtensions
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Tag9401
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {255, nullptr},
    // TagDefault
    {0, "No"}, {1, "Yes"},
    // Tagged
    {0, "No"}, {1, "Yes"},
    // TargetFileAttributes
    {0, "Read-only"}, {1, "Hidden"}, {2, "System"}, {3, "Volume"}, {4, "Directory"},
    {5, "Archive"}, {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr},
    {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, "Encrypted"},
    // TargetImageType
    {0, nullptr}, {1, nullptr},
    // TargetTypeValue
    {10, nullptr}, {20, nullptr}, {30, nullptr}, {40, nullptr}, {50, nullptr}, {60, nullptr},
    {70, nullptr},
    // Teleconverter
    {0, nullptr}, {4, nullptr}, {5, nullptr}, {72, nullptr}, {80, nullptr}, {96, nullptr},
    {136, nullptr}, {144, nullptr}, {160, nullptr},
    // TerminationCondition
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // TextFace
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // TextStamp
    {1, "Off"}, {2, "On"},
    // TextToSpeech
    {0, nullptr}, {1, nullptr},
    // Thresholding
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // TimeZone
    {3, nullptr}, {5, nullptr}, {6, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    // TimerRecording
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // ToneCurveColorSpace
    {0, nullptr}, {1, nullptr},
    // ToneCurveInterpolation
    {0, nullptr}, {1, nullptr},
    // ToneCurveMode
    {0, nullptr}, {1, nullptr},
    // ToneCurveProperty
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // ToneCurveShape
    {0, nullptr}, {1, nullptr},
    // ToningEffect
    {128, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr}, {132, nullptr}, {133, nullptr},
    {134, nullptr}, {135, nullptr}, {136, nullptr}, {137, nullptr}, {255, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr},
    // TrackDefault
    {0, "No"}, {1, "Yes"},
    // TrackForced
    {0, "No"}, {1, "Yes"},
    // TrackLacing
    {0, "No"}, {1, "Yes"},
    // TrackTranslateCodec
    {0, nullptr}, {1, nullptr},
    // TrackType
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {32, nullptr},
    // TrackUsed
    {0, "No"}, {1, "Yes"},
    // TransferCharacteristic
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr},
    // TransferCharacteristics
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr},
    // Transformation
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // TrashButtonFunction
    {0, nullptr}, {1, nullptr},
    // USBPowerDelivery
    {0, "Off"}, {1, "On"},
    // USMLensElectronicMF
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // USPTOOriginalContentType
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Uncompressed
    {0, "No"}, {1, "Yes"},
    // Unsharp1Color
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // Unsharp2Color
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // Unsharp3Color
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // Unsharp4Color
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // UnsharpMask
    {0, "Off"}, {1, "On"},
    // UseDialWithoutHold
    {0, "Off"}, {1, "On"},
    // UserDef1PictureStyle
    {65, nullptr}, {66, nullptr}, {67, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr},
    {132, nullptr}, {133, nullptr}, {134, nullptr}, {135, nullptr},
    // UserDef2PictureStyle
    {65, nullptr}, {66, nullptr}, {67, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr},
    {132, nullptr}, {133, nullptr}, {134, nullptr}, {135, nullptr},
    // UserDef3PictureStyle
    {65, nullptr}, {66, nullptr}, {67, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr},
    {132, nullptr}, {133, nullptr}, {134, nullptr}, {135, nullptr},
    // UserProfile
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // VFDisplayIllumination
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // VRMode
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // VR_0x66
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // VendorID
    {1, nullptr}, {20, nullptr},
    // VerticalAFOnButton
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr},
    // VerticalCSType
    {0, nullptr}, {5001, nullptr}, {5002, nullptr}, {5003, nullptr}, {5004, nullptr},
    {5005, nullptr}, {5006, nullptr}, {5007, nullptr}, {5008, nullptr}, {5010, nullptr},
    {5011, nullptr}, {5012, nullptr}, {5013, nullptr}, {5014, nullptr}, {5015, nullptr},
    {5016, nullptr}, {5017, nullptr}, {5018, nullptr}, {5019, nullptr}, {5020, nullptr},
    {5021, nullptr}, {5022, nullptr}, {5023, nullptr}, {5024, nullptr}, {5025, nullptr},
    {5026, nullptr}, {5027, nullptr}, {5028, nullptr}, {5029, nullptr}, {5030, nullptr},
    {5031, nullptr}, {5032, nullptr}, {5033, nullptr}, {5101, nullptr}, {5102, nullptr},
    {5103, nullptr}, {5104, nullptr}, {5105, nullptr}, {5106, nullptr}, {32767, nullptr},
    // VerticalDatum
    {0, nullptr}, {5001, nullptr}, {5002, nullptr}, {5003, nullptr}, {5004, nullptr},
    {5005, nullptr}, {5006, nullptr}, {5007, nullptr}, {5008, nullptr}, {5010, nullptr},
    {5011, nullptr}, {5012, nullptr}, {5013, nullptr}, {5014, nullptr}, {5015, nullptr},
    {5016, nullptr}, {5017, nullptr}, {5018, nullptr}, {5019, nullptr}, {5020, nullptr},
    {5021, nullptr}, {5022, nullptr}, {5023, nullptr}, {5024, nullptr}, {5025, nullptr},
    {5026, nullptr}, {5027, nullptr}, {5028, nullptr}, {5029, nullptr}, {5030, nullptr},
    {5031, nullptr}, {5032, nullptr}, {5033, nullptr}, {5101, nullptr}, {5102, nullptr},
    {5103, nullptr}, {5104, nullptr}, {5105, nullptr}, {5106, nullptr}, {32767, nullptr},
    // VerticalFuncButton
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr},
    // VerticalMovieAFOnButton
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr},
    // VerticalMovieFuncButton
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // VerticalMultiSelector
    {1, nullptr}, {2, nullptr},
    // VerticalMultiSelectorPlaybackMode
    {0, nullptr}, {1, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // VideoBurstMode
    {1, nullptr}, {4, nullptr}, {24, nullptr}, {40, nullptr}, {72, nullptr}, {264, nullptr},
    {1032, nullptr}, {2064, nullptr}, {2080, nullptr}, {4097, nullptr},
    // VideoBurstResolution
    {1, nullptr}, {4, nullptr},
    // VideoCompression
    {1, nullptr}, {2, nullptr},
    // VideoFullRangeFlag
    {0, nullptr}, {1, nullptr},
    // VideoPreburst
    {0, nullptr}, {1, nullptr},
    // VideoQuality
    {1, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // VideoRecordingMode
    {0, nullptr}, {16, nullptr}, {32, nullptr}, {48, nullptr},
    // VideoScanType
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ViewInfoDuringExposure
    {0, "Disable"}, {1, "Enable"},
    // ViewModeShowEffectsOfSettings
    {0, nullptr}, {1, nullptr},
    // ViewType
    {0, nullptr}, {1, nullptr},
    // ViewfinderWarnings
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr},
    {7, nullptr},
    // ViewingMode
    {16, nullptr}, {33, nullptr}, {34, nullptr},
    // ViewingMode2
    {0, nullptr}, {16, nullptr}, {33, nullptr}, {34, nullptr},
    // VignetteControl
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {5, nullptr},
    // Vignetting
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // VignettingCorrection
    {256, nullptr}, {257, nullptr}, {272, nullptr}, {511, nullptr},
    // VirtualHorizonStyle
    {0, nullptr}, {1, nullptr},
    // VoiceMemo
    {0, "Off"}, {1, "On"},
    // VolumeType
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {255, nullptr},
    // WBAdjLighting
    {0, nullptr}, {256, nullptr}, {512, nullptr}, {513, nullptr}, {514, nullptr}, {768, nullptr},
    {769, nullptr}, {770, nullptr}, {771, nullptr}, {772, nullptr}, {773, nullptr},
    {1024, nullptr}, {1025, nullptr}, {1026, nullptr}, {1027, nullptr}, {1028, nullptr},
    {1280, nullptr}, {1281, nullptr}, {1282, nullptr}, {1283, nullptr}, {1284, nullptr},
    {1536, nullptr},
    // WBAdjMode
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr},
    // WBBracketingSteps
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr}, {37, nullptr},
    {38, nullptr}, {39, nullptr}, {40, nullptr},
    // WBMediaImageSizeSetting
    {0, nullptr}, {1, nullptr}, {2, nullptr},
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
    {257, "One Touch WB 2"}, {258, "One Touch WB 3"}, {259, "One Touch WB 4"},
    {512, "Custom WB 1"}, {513, "Custom WB 2"}, {514, "Custom WB 3"}, {515, "Custom WB 4"},
    // WhiteBalanceAdj
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {8, nullptr}, {9, nullptr}, {30, nullptr}, {31, nullptr},
    // WhiteBalanceBracketing
    {511, nullptr}, {767, nullptr}, {1023, nullptr},
    // WhiteBalanceDetected
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {16, nullptr},
    // WhiteBalanceSet
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {16, nullptr},
    // WhiteBalanceSetting
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {32769, nullptr}, {32770, nullptr},
    {32771, nullptr},
    // WhiteBalanceSetup
    {0, nullptr}, {1, nullptr},
    // WholeAreaTracking
    {0, "Off"}, {1, "On"},
    // WideAdapter
    {0, nullptr}, {2, nullptr},
    // WideRange
    {0, "Off"}, {1, "On"},
    // WindNoiseReduction
    {0, "Off"}, {1, "On"},
    // Word97
    {0, "No"}, {1, "Yes"},
    // WorkColorSpace
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // WorldTimeLocation
    {1, nullptr}, {2, nullptr},
    // YCbCrPositioning
    {1, nullptr}, {2, nullptr},
    // YMethod
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // ZebraPatternToneRange
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // ZipCompression
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {12, nullptr},
    {14, nullptr}, {18, nullptr}, {19, nullptr}, {96, nullptr}, {97, nullptr}, {98, nullptr},
    // ZoneMatching
    {0, nullptr}, {1, nullptr}, {2, nullptr},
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
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i - 1].value >= rows[i].value) return false;
  return true;
}

consteval bool shorter_first_less(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

consteval bool tables_consistent() {
  std::size_t rows_seen = 0;
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const NameEntry& e = kNames[i];
    if (i > 0 && !shorter_first_less(kNames[i - 1].name, e.name)) return false;
    if (e.row_count < 2 || e.first_row + e.row_count > std::size(kRows)) return false;
    if (!rows_rising(std::span<const ValueRow>(kRows).subspan(e.first_row, e.row_count)))
      return false;
    rows_seen += e.row_count;
  }
  return rows_seen == std::size(kRows);
}
static_assert(tables_consistent());

consteval std::array<std::uint16_t, kIndexSlots> build_name_slots() {
  std::array<std::uint16_t, kIndexSlots> slots{};
  for (auto& s : slots) s = kEmptySlot;
  for (std::size_t n = 0; n < std::size(kNames); ++n) {
    std::size_t i = name_slot(kNames[n].name);
    while (slots[i] != kEmptySlot) i = (i + 1) % kIndexSlots;
    slots[i] = static_cast<std::uint16_t>(n);
  }
  return slots;
}
constexpr auto kNameSlots = build_name_slots();
static_assert(std::size(kNames) < kIndexSlots / 2);

}  // namespace

std::span<const std::uint16_t> name_slots() { return kNameSlots; }
std::span<const NameEntry> name_entries() { return kNames; }
std::span<const ValueRow> name_rows() { return kRows; }

}  // namespace metaweft::tags::print_conv_generated
