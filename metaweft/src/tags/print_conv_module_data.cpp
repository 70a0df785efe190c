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

constexpr ValueRow kRows[] = {
    // Apple 0x0004
    {0, "No"}, {1, "Yes"},
    // Apple 0x0007
    {0, "No"}, {1, "Yes"},
    // Apple 0x000A
    {3, "HDR Image"}, {4, "Original Image"},
    // Apple 0x0014
    {1, "ProRAW"}, {2, "Portrait"}, {10, "Photo"}, {11, "Manual Focus"}, {12, "Scene"},
    // Apple 0x002E
    {0, "Back Wide Angle"}, {1, "Back Normal"}, {6, "Front"},
    // Canon 0x0000
    {64, "64"}, {65, "65"},
    // Canon 0x0001
    {0, "Off"}, {1, "On"},
    // Canon 0x0002
    {127, "127"}, {2147483647, "n/a"},
    // Canon 0x0003
    {127, "127"}, {2147483647, "2147483647"},
    // Canon 0x0004
    {0, "Off"}, {1, "On"},
    // Canon 0x0005
    {0, "Off"}, {1, "On"},
    // Canon 0x0006
    {0, "Off"}, {1, "On"},
    // Canon 0x0007
    {0, "Off"}, {1, "On"},
    // Canon 0x0008
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Canon 0x0009
    {0, "0"}, {1, "1"},
    // Canon 0x000A
    {0, "0"}, {1, "1"},
    // Canon 0x000B
    {0, "0"}, {1, "1"},
    // Canon 0x000C
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Canon 0x000D
    {0, "0"}, {1, "1"},
    // Canon 0x000E
    {0, "0"}, {1, "1"}, {2, "2"},
    // Canon 0x000F
    {0, "0"}, {1, "1"},
    // Canon 0x0010
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Canon 0x0011
    {0, "0"}, {1, "1"}, {2, "2"},
    // Canon 0x0012
    {0, "0"}, {1, "1"},
    // Canon 0x0013
    {0, "0"}, {1, "1"}, {2, "2"},
    // Canon 0x0014
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Canon 0x0015
    {0, "0"}, {1, "1"}, {2, "2"}, {2147483647, "2147483647"},
    // Canon 0x0017
    {0, "0"}, {1, "1"}, {2, "2"},
    // Canon 0x0018
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Canon 0x0019
    {0, "Off"}, {1, "On"},
    // Canon 0x001A
    {0, "Off"}, {1, "On"},
    // Canon 0x001B
    {0, "0"}, {1, "1"},
    // Canon 0x001C
    {-1, "Locked On"}, {0, "Standard"}, {1, "Responsive"}, {2147483647, "n/a"},
    // Canon 0x001D
    {0, "Off"}, {1, "On"},
    // Canon 0x001E
    {0, "0"}, {1, "1"}, {2, "2"},
    // Canon 0x0020
    {0, "Off"}, {1, "On"},
    // Canon 0x0021
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Canon 0x0022
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {256, "256"}, {257, "257"}, {258, "258"},
    {259, "259"}, {260, "260"},
    // Canon 0x0023
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Canon 0x0027
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0028
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {100, "100"},
    // Canon 0x0029
    {0, "0"}, {1280, "1280"}, {1282, "1282"}, {1284, "1284"}, {32767, "32767"},
    // Canon 0x002D
    {0, "0"}, {2, "2"},
    // Canon 0x002E
    {0, "0"}, {1, "1"}, {2, "2"},
    // Canon 0x0030
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0031
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0032
    {0, "0"}, {1, "1"},
    // Canon 0x0035
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0036
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0038
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x003A
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x003D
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
    // Canon 0x0041
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Canon 0x0044
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x0047
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Canon 0x004A
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x004B
    {0, "None"}, {1, "Standard"}, {2, "Portrait"}, {3, "High Saturation"}, {4, "Adobe RGB"},
    {5, "Low Saturation"}, {6, "CM Set 1"}, {7, "CM Set 2"}, {33, "User Def. 1"},
    {34, "User Def. 2"}, {35, "User Def. 3"}, {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"},
    {129, "Standard"}, {130, "Portrait"}, {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"},
    {134, "Monochrome"}, {135, "Auto"}, {136, "Fine Detail"}, {255, "n/a"}, {65535, "n/a"},
    // Canon 0x0051
    {0, "None"}, {1, "Standard"}, {2, "Portrait"}, {3, "High Saturation"}, {4, "Adobe RGB"},
    {5, "Low Saturation"}, {6, "CM Set 1"}, {7, "CM Set 2"}, {33, "User Def. 1"},
    {34, "User Def. 2"}, {35, "User Def. 3"}, {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"},
    {129, "Standard"}, {130, "Portrait"}, {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"},
    {134, "Monochrome"}, {135, "Auto"}, {136, "Fine Detail"}, {255, "n/a"}, {65535, "n/a"},
    // Canon 0x0054
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x005E
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x006C
    {0, "None"}, {1, "Standard"}, {2, "Portrait"}, {3, "High Saturation"}, {4, "Adobe RGB"},
    {5, "Low Saturation"}, {6, "CM Set 1"}, {7, "CM Set 2"}, {33, "User Def. 1"},
    {34, "User Def. 2"}, {35, "User Def. 3"}, {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"},
    {129, "Standard"}, {130, "Portrait"}, {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"},
    {134, "Monochrome"}, {135, "Auto"}, {136, "Fine Detail"}, {255, "n/a"}, {65535, "n/a"},
    // Canon 0x006F
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x0073
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x0077
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x0078
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x007B
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x007D
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0083
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0084
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0086
    {0, "None"}, {1, "Standard"}, {2, "Portrait"}, {3, "High Saturation"}, {4, "Adobe RGB"},
    {5, "Low Saturation"}, {6, "CM Set 1"}, {7, "CM Set 2"}, {33, "User Def. 1"},
    {34, "User Def. 2"}, {35, "User Def. 3"}, {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"},
    {129, "Standard"}, {130, "Portrait"}, {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"},
    {134, "Monochrome"}, {135, "Auto"}, {136, "Fine Detail"}, {255, "n/a"}, {65535, "n/a"},
    // Canon 0x0088
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // Canon 0x008C
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // Canon 0x0096
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x00A0
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // Canon 0x00A4
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // Canon 0x00A7
    {0, "None"}, {1, "Standard"}, {2, "Portrait"}, {3, "High Saturation"}, {4, "Adobe RGB"},
    {5, "Low Saturation"}, {6, "CM Set 1"}, {7, "CM Set 2"}, {33, "User Def. 1"},
    {34, "User Def. 2"}, {35, "User Def. 3"}, {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"},
    {129, "Standard"}, {130, "Portrait"}, {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"},
    {134, "Monochrome"}, {135, "Auto"}, {136, "Fine Detail"}, {255, "n/a"}, {65535, "n/a"},
    // Canon 0x00AB
    {0, "None"}, {1, "Standard"}, {2, "Portrait"}, {3, "High Saturation"}, {4, "Adobe RGB"},
    {5, "Low Saturation"}, {6, "CM Set 1"}, {7, "CM Set 2"}, {33, "User Def. 1"},
    {34, "User Def. 2"}, {35, "User Def. 3"}, {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"},
    {129, "Standard"}, {130, "Portrait"}, {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"},
    {134, "Monochrome"}, {135, "Auto"}, {136, "Fine Detail"}, {255, "n/a"}, {65535, "n/a"},
    // Canon 0x00AF
    {33, "33"}, {34, "34"}, {35, "35"}, {129, "129"}, {130, "130"}, {131, "131"}, {132, "132"},
    {133, "133"}, {134, "134"},
    // Canon 0x00B0
    {0, "None"}, {1, "Standard"}, {2, "Portrait"}, {3, "High Saturation"}, {4, "Adobe RGB"},
    {5, "Low Saturation"}, {6, "CM Set 1"}, {7, "CM Set 2"}, {33, "User Def. 1"},
    {34, "User Def. 2"}, {35, "User Def. 3"}, {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"},
    {129, "Standard"}, {130, "Portrait"}, {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"},
    {134, "Monochrome"}, {135, "Auto"}, {136, "Fine Detail"}, {255, "n/a"}, {65535, "n/a"},
    // Canon 0x00B3
    {0, "None"}, {1, "Standard"}, {2, "Portrait"}, {3, "High Saturation"}, {4, "Adobe RGB"},
    {5, "Low Saturation"}, {6, "CM Set 1"}, {7, "CM Set 2"}, {33, "User Def. 1"},
    {34, "User Def. 2"}, {35, "User Def. 3"}, {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"},
    {129, "Standard"}, {130, "Portrait"}, {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"},
    {134, "Monochrome"}, {135, "Auto"}, {136, "Fine Detail"}, {255, "n/a"}, {65535, "n/a"},
    // Canon 0x00B4
    {1, "Device RGB"}, {2, "Device CMYK"}, {65535, "65535"},
    // Canon 0x00B8
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // Canon 0x00BC
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // Canon 0x00BD
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Canon 0x00BE
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Canon 0x00BF
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Canon 0x00C2
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x00C9
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Canon 0x00D0
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // Canon 0x00D4
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // Canon 0x00D8
    {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"}, {129, "Standard"}, {130, "Portrait"},
    {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"}, {134, "Monochrome"}, {135, "Auto"},
    // Canon 0x00DA
    {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"}, {129, "Standard"}, {130, "Portrait"},
    {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"}, {134, "Monochrome"}, {135, "Auto"},
    // Canon 0x00DC
    {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"}, {129, "Standard"}, {130, "Portrait"},
    {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"}, {134, "Monochrome"}, {135, "Auto"},
    // Canon 0x00E8
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // Canon 0x00EC
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // Canon 0x00F0
    {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"}, {129, "Standard"}, {130, "Portrait"},
    {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"}, {134, "Monochrome"}, {135, "Auto"},
    // Canon 0x00F2
    {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"}, {129, "Standard"}, {130, "Portrait"},
    {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"}, {134, "Monochrome"}, {135, "Auto"},
    // Canon 0x00F4
    {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"}, {129, "Standard"}, {130, "Portrait"},
    {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"}, {134, "Monochrome"}, {135, "Auto"},
    // Canon 0x00FA
    {0, "None"}, {1, "Standard"}, {2, "Portrait"}, {3, "High Saturation"}, {4, "Adobe RGB"},
    {5, "Low Saturation"}, {6, "CM Set 1"}, {7, "CM Set 2"}, {33, "User Def. 1"},
    {34, "User Def. 2"}, {35, "User Def. 3"}, {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"},
    {129, "Standard"}, {130, "Portrait"}, {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"},
    {134, "Monochrome"}, {135, "Auto"}, {136, "Fine Detail"}, {255, "n/a"}, {65535, "n/a"},
    // Canon 0x0108
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // Canon 0x010C
    {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"}, {129, "Standard"}, {130, "Portrait"},
    {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"}, {134, "Monochrome"}, {135, "Auto"},
    // Canon 0x010E
    {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"}, {129, "Standard"}, {130, "Portrait"},
    {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"}, {134, "Monochrome"}, {135, "Auto"},
    // Canon 0x0110
    {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"}, {129, "Standard"}, {130, "Portrait"},
    {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"}, {134, "Monochrome"}, {135, "Auto"},
    // Canon 0x0131
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x0169
    {0, "None"}, {1, "Standard"}, {2, "Portrait"}, {3, "High Saturation"}, {4, "Adobe RGB"},
    {5, "Low Saturation"}, {6, "CM Set 1"}, {7, "CM Set 2"}, {33, "User Def. 1"},
    {34, "User Def. 2"}, {35, "User Def. 3"}, {65, "PC 1"}, {66, "PC 2"}, {67, "PC 3"},
    {129, "Standard"}, {130, "Portrait"}, {131, "Landscape"}, {132, "Neutral"}, {133, "Faithful"},
    {134, "Monochrome"}, {135, "Auto"}, {136, "Fine Detail"}, {255, "n/a"}, {65535, "n/a"},
    // Canon 0x0402
    {0, "0"}, {1, "1"},
    // Casio 0x0001
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {7, "7"}, {10, "10"}, {15, "15"}, {16, "16"},
    // Casio 0x0002
    {1, "1"}, {2, "2"}, {3, "3"},
    // Casio 0x0003
    {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {7, "7"},
    // Casio 0x0005
    {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"},
    // Casio 0x0007
    {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"}, {129, "129"},
    // Casio 0x0008
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Casio 0x0009
    {0, "0"}, {4, "4"}, {5, "5"}, {20, "20"}, {21, "21"}, {22, "22"}, {36, "36"},
    // Casio 0x000A
    {65536, "65536"}, {65537, "65537"}, {104857, "104857"}, {131072, "131072"}, {209715, "209715"},
    {262144, "262144"},
    // Casio 0x000B
    {0, "Normal"}, {1, "Soft"}, {2, "Hard"}, {16, "16"}, {17, "17"}, {18, "18"},
    // Casio 0x000C
    {0, "Normal"}, {1, "Low"}, {2, "High"}, {16, "Normal"}, {17, "+1"}, {18, "-1"},
    // Casio 0x000D
    {0, "Normal"}, {1, "Low"},
    // Casio 0x0016
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Casio 0x0017
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    // Casio 0x0018
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // Casio 0x0019
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    // Casio 0x001F
    {0, "Normal"}, {1, "Low"}, {2, "High"},
    // Casio 0x0020
    {0, "Normal"}, {1, "Low"}, {2, "High"},
    // Casio 0x0021
    {0, "Normal"}, {1, "Soft"}, {2, "Hard"},
    // Casio 0x002C
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Casio 0x2012
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {6, "Custom"},
    {9, "Manual Temperature (Kelvin)"}, {10, "PC Set1"}, {12, "PC Set3"},
    // Casio 0x3000
    {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {17, "17"}, {19, "19"}, {20, "20"},
    // Casio 0x3001
    {1, "1"}, {3, "3"}, {11, "11"}, {13, "13"}, {19, "19"},
    // Casio 0x3002
    {1, "1"}, {2, "2"}, {3, "3"},
    // Casio 0x3003
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {5, "5"}, {6, "6"}, {8, "8"},
    // Casio 0x3008
    {1, "1"}, {2, "2"}, {7, "7"}, {8, "8"}, {10, "10"},
    // Casio 0x3009
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Casio 0x3015
    {0, "0"}, {2, "2"}, {3, "3"},
    // Casio 0x3016
    {0, "0"}, {1, "1"}, {3, "3"}, {5, "5"}, {9, "9"},
    // Casio 0x3017
    {0, "0"}, {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Casio 0x301B
    {0, "0"}, {8, "8"}, {39, "39"}, {45, "45"}, {47, "47"}, {49, "49"}, {51, "51"}, {52, "52"},
    {62, "62"}, {64, "64"}, {67, "67"}, {68, "68"}, {69, "69"},
    // Casio 0x3020
    {0, "Off"}, {1, "On"}, {2, "Shoot Only"}, {3, "Panning"},
    // Casio 0x302A
    {0, "0"}, {1, "1"}, {5, "5"}, {6, "6"},
    // Casio 0x302B
    {0, "0"}, {1, "1"}, {2, "2"},
    // Casio 0x3031
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {16, "16"},
    // Casio 0x4003
    {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"},
    // DJI 0x0001
    {0, "Radians"}, {1, "Degrees"},
    // Fujifilm 0x0001
    {0, "0"}, {1, "1"}, {2, "2"},
    // Fujifilm 0x0003
    {0, "0"}, {1, "1"}, {2, "2"},
    // Fujifilm 0x006C
    {0, "0"}, {2, "2"}, {3, "3"},
    // Fujifilm 0x0117
    {0, "No"}, {1, "Yes"},
    // Fujifilm 0x1001
    {0, "Normal"}, {1, "Soft"}, {2, "Hard"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {130, "130"},
    {132, "132"}, {32768, "32768"}, {65535, "65535"},
    // Fujifilm 0x1002
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {256, "256"}, {512, "512"}, {768, "768"},
    {769, "769"}, {770, "770"}, {771, "771"}, {772, "772"}, {1024, "1024"}, {1280, "1280"},
    {1536, "1536"}, {3840, "3840"}, {3841, "3841"}, {3842, "3842"}, {3843, "3843"}, {3844, "3844"},
    {4064, "4064"}, {4080, "4080"},
    // Fujifilm 0x1003
    {0, "Normal"}, {128, "128"}, {192, "192"}, {224, "224"}, {256, "256"}, {384, "384"},
    {512, "512"}, {768, "768"}, {769, "769"}, {770, "770"}, {771, "771"}, {784, "784"},
    {1024, "1024"}, {1216, "1216"}, {1248, "1248"}, {1280, "1280"}, {1281, "1281"}, {1282, "1282"},
    {1283, "1283"}, {32768, "32768"},
    // Fujifilm 0x1004
    {0, "Normal"}, {128, "128"}, {256, "256"}, {384, "384"}, {512, "512"}, {32768, "32768"},
    // Fujifilm 0x1006
    {0, "0"}, {256, "256"}, {768, "768"},
    // Fujifilm 0x100B
    {64, "64"}, {128, "128"}, {256, "256"},
    // Fujifilm 0x100E
    {0, "Standard"}, {256, "256"}, {384, "384"}, {448, "448"}, {480, "480"}, {512, "512"},
    {640, "640"}, {704, "704"}, {736, "736"},
    // Fujifilm 0x100F
    {-5000, "-5"}, {-4000, "-4"}, {-3000, "-3"}, {-2000, "-2"}, {-1000, "-1"}, {0, "0"},
    {1000, "1"}, {2000, "2"}, {3000, "3"}, {4000, "4"}, {5000, "5"},
    // Fujifilm 0x1010
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {16, "16"}, {32768, "32768"},
    {33056, "33056"}, {33568, "33568"}, {38976, "38976"}, {39008, "39008"}, {39040, "39040"},
    {43296, "43296"}, {43552, "43552"}, {43808, "43808"}, {44320, "44320"}, {44576, "44576"},
    {44832, "44832"}, {51488, "51488"}, {51744, "51744"}, {52000, "52000"}, {52512, "52512"},
    {52768, "52768"}, {53024, "53024"}, {59680, "59680"},
    // Fujifilm 0x1020
    {0, "Off"}, {1, "On"},
    // Fujifilm 0x1021
    {0, "0"}, {1, "1"}, {65535, "65535"},
    // Fujifilm 0x1022
    {0, "0"}, {1, "1"}, {256, "256"}, {512, "512"},
    // Fujifilm 0x1030
    {0, "Off"}, {1, "On"},
    // Fujifilm 0x1031
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {48, "48"}, {64, "64"}, {256, "256"}, {512, "512"},
    {768, "768"},
    // Fujifilm 0x1033
    {0, "0"}, {1, "1"},
    // Fujifilm 0x1034
    {256, "256"}, {512, "512"}, {768, "768"},
    // Fujifilm 0x1037
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Fujifilm 0x1045
    {0, "Off"}, {1, "On"},
    // Fujifilm 0x1047
    {0, "0"}, {32, "32"}, {64, "64"},
    // Fujifilm 0x1048
    {0, "0"}, {32, "32"}, {64, "64"},
    // Fujifilm 0x104C
    {0, "0"}, {16, "16"}, {32, "32"},
    // Fujifilm 0x104D
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"}, {8, "8"},
    // Fujifilm 0x104E
    {0, "0"}, {32, "32"}, {64, "64"},
    // Fujifilm 0x1050
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Fujifilm 0x1102
    {511, "511"}, {767, "767"}, {1023, "1023"},
    // Fujifilm 0x1150
    {0, "0"}, {1, "1"}, {2, "2"}, {32, "32"}, {128, "128"}, {1024, "1024"},
    // Fujifilm 0x1154
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Fujifilm 0x1201
    {65536, "65536"}, {131072, "131072"}, {196608, "196608"}, {262144, "262144"},
    {327680, "327680"}, {393217, "393217"}, {393218, "393218"}, {393219, "393219"},
    {393220, "393220"}, {393221, "393221"}, {393222, "393222"}, {458752, "458752"},
    {589824, "589824"}, {1048576, "1048576"}, {1245184, "1245184"}, {1245185, "1245185"},
    {1245186, "1245186"},
    // Fujifilm 0x1210
    {0, "0"}, {16, "16"}, {48, "48"},
    // Fujifilm 0x1300
    {0, "0"}, {1, "1"},
    // Fujifilm 0x1301
    {0, "0"}, {1, "1"},
    // Fujifilm 0x1302
    {0, "0"}, {1, "1"},
    // Fujifilm 0x1400
    {1, "1"}, {3, "3"},
    // Fujifilm 0x1401
    {0, "0"}, {256, "256"}, {272, "272"}, {288, "288"}, {304, "304"}, {512, "512"}, {768, "768"},
    {1024, "1024"}, {1280, "1280"}, {1281, "1281"}, {1536, "1536"}, {1792, "1792"}, {2048, "2048"},
    {2304, "2304"}, {2560, "2560"}, {2816, "2816"},
    // Fujifilm 0x1402
    {0, "0"}, {1, "1"}, {256, "256"}, {512, "512"}, {513, "513"}, {32768, "32768"},
    // Fujifilm 0x1425
    {0, "0"}, {256, "256"}, {259, "259"}, {261, "261"}, {512, "512"}, {768, "768"}, {1024, "1024"},
    // Fujifilm 0x1436
    {0, "0"}, {1, "1"},
    // Fujifilm 0x1443
    {0, "0"}, {1, "1"},
    // Fujifilm 0x1444
    {1, "1"}, {2, "2"}, {3, "3"},
    // Fujifilm 0x1445
    {1, "1"}, {2, "2"},
    // Fujifilm 0x3803
    {0, "0"}, {16, "16"}, {32, "32"}, {48, "48"},
    // Fujifilm 0x3804
    {0, "Off"}, {1, "On"},
    // Fujifilm 0x3806
    {1, "1"}, {2, "2"},
    // Fujifilm 0x3824
    {1, "Off"}, {2, "On"},
    // GE 0x0202
    {0, "Off"}, {1, "On"},
    // GeoTiff 0x0400
    {1, "Projected"}, {2, "Geographic"}, {3, "Geocentric"}, {32767, "User Defined"},
    // GeoTiff 0x0401
    {1, "Pixel Is Area"}, {2, "Pixel Is Point"}, {32767, "User Defined"},
    // GeoTiff 0x0803
    {8901, "Greenwich"}, {8902, "Lisbon"}, {8903, "Paris"}, {8904, "Bogota"}, {8905, "Madrid"},
    {8906, "Rome"}, {8907, "Bern"}, {8908, "Jakarta"}, {8909, "Ferro"}, {8910, "Brussels"},
    {8911, "Stockholm"}, {32767, "User Defined"},
    // GeoTiff 0x0804
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // GeoTiff 0x0806
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // GeoTiff 0x0808
    {7001, "Airy 1830"}, {7002, "Airy Modified 1849"}, {7003, "Australian National Spheroid"},
    {7004, "Bessel 1841"}, {7005, "Bessel Modified"}, {7006, "Bessel Namibia"},
    {7007, "Clarke 1858"}, {7008, "Clarke 1866"}, {7009, "Clarke 1866 Michigan"},
    {7010, "Clarke 1880 Benoit"}, {7011, "Clarke 1880 IGN"}, {7012, "Clarke 1880 RGS"},
    {7013, "Clarke 1880 Arc"}, {7014, "Clarke 1880 SGA 1922"},
    {7015, "Everest 1830 1937 Adjustment"}, {7016, "Everest 1830 1967 Definition"},
    {7017, "Everest 1830 1975 Definition"}, {7018, "Everest 1830 Modified"}, {7019, "GRS 1980"},
    {7020, "Helmert 1906"}, {7021, "Indonesian National Spheroid"}, {7022, "International 1924"},
    {7023, "International 1967"}, {7024, "Krassowsky 1940"}, {7025, "NWL9D"}, {7026, "NWL10D"},
    {7027, "Plessis 1817"}, {7028, "Struve 1860"}, {7029, "War Office"}, {7030, "WGS84"},
    {7031, "GEM10C"}, {7032, "OSU86F"}, {7033, "OSU91A"}, {7034, "Clarke 1880"}, {7035, "Sphere"},
    {32767, "User Defined"},
    // GeoTiff 0x080C
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // GeoTiff 0x0C03
    {1, "Transverse Mercator"}, {2, "Transverse Mercator Modified Alaska"}, {3, "Oblique Mercator"},
    {4, "Oblique Mercator Laborde"}, {5, "Oblique Mercator Rosenmund"},
    {6, "Oblique Mercator Spherical"}, {7, "Mercator"}, {8, "Lambert Conf Conic 2SP"},
    {9, "Lambert Conf Conic Helmert"}, {10, "Lambert Azim Equal Area"}, {11, "Albers Equal Area"},
    {12, "Azimuthal Equidistant"}, {13, "Equidistant Conic"}, {14, "Stereographic"},
    {15, "Polar Stereographic"}, {16, "Oblique Stereographic"}, {17, "Equirectangular"},
    {18, "Cassini Soldner"}, {19, "Gnomonic"}, {20, "Miller Cylindrical"}, {21, "Orthographic"},
    {22, "Polyconic"}, {23, "Robinson"}, {24, "Sinusoidal"}, {25, "VanDerGrinten"},
    {26, "New Zealand Map Grid"}, {27, "Transverse Mercator South Oriented"},
    {28, "Cylindrical Equal Area"}, {32767, "User Defined"},
    // GeoTiff 0x0C04
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // GeoTiff 0x1000
    {0, "Undefined"}, {5001, "Airy 1830 ellipsoid"}, {5002, "Airy Modified 1849 ellipsoid"},
    {5003, "ANS ellipsoid"}, {5004, "Bessel 1841 ellipsoid"}, {5005, "Bessel Modified ellipsoid"},
    {5006, "Bessel Namibia ellipsoid"}, {5007, "Clarke 1858 ellipsoid"},
    {5008, "Clarke 1866 ellipsoid"}, {5010, "Clarke 1880 Benoit ellipsoid"},
    {5011, "Clarke 1880 IGN ellipsoid"}, {5012, "Clarke 1880 RGS ellipsoid"},
    {5013, "Clarke 1880 Arc ellipsoid"}, {5014, "Clarke 1880 SGA 1922 ellipsoid"},
    {5015, "Everest 1830 1937 Adjustment ellipsoid"},
    {5016, "Everest 1830 1967 Definition ellipsoid"},
    {5017, "Everest 1830 1975 Definition ellipsoid"}, {5018, "Everest 1830 Modified ellipsoid"},
    {5019, "GRS 1980 ellipsoid"}, {5020, "Helmert 1906 ellipsoid"}, {5021, "INS ellipsoid"},
    {5022, "International 1924 ellipsoid"}, {5023, "International 1967 ellipsoid"},
    {5024, "Krassowsky 1940 ellipsoid"}, {5025, "NWL9D ellipsoid"}, {5026, "NWL10D ellipsoid"},
    {5027, "Plessis 1817 ellipsoid"}, {5028, "Struve 1860 ellipsoid"},
    {5029, "War Office ellipsoid"}, {5030, "WGS84 ellipsoid"}, {5031, "GEM10C ellipsoid"},
    {5032, "OSU86F ellipsoid"}, {5033, "OSU91A ellipsoid"}, {5101, "Newlyn"},
    {5102, "North American Vertical Datum 1929"}, {5103, "North American Vertical Datum 1988"},
    {5104, "Yellow Sea 1956"}, {5105, "Baltic Sea"}, {5106, "Caspian Sea"}, {32767, "User Defined"},
    // GeoTiff 0x1002
    {0, "Undefined"}, {5001, "Airy 1830 ellipsoid"}, {5002, "Airy Modified 1849 ellipsoid"},
    {5003, "ANS ellipsoid"}, {5004, "Bessel 1841 ellipsoid"}, {5005, "Bessel Modified ellipsoid"},
    {5006, "Bessel Namibia ellipsoid"}, {5007, "Clarke 1858 ellipsoid"},
    {5008, "Clarke 1866 ellipsoid"}, {5010, "Clarke 1880 Benoit ellipsoid"},
    {5011, "Clarke 1880 IGN ellipsoid"}, {5012, "Clarke 1880 RGS ellipsoid"},
    {5013, "Clarke 1880 Arc ellipsoid"}, {5014, "Clarke 1880 SGA 1922 ellipsoid"},
    {5015, "Everest 1830 1937 Adjustment ellipsoid"},
    {5016, "Everest 1830 1967 Definition ellipsoid"},
    {5017, "Everest 1830 1975 Definition ellipsoid"}, {5018, "Everest 1830 Modified ellipsoid"},
    {5019, "GRS 1980 ellipsoid"}, {5020, "Helmert 1906 ellipsoid"}, {5021, "INS ellipsoid"},
    {5022, "International 1924 ellipsoid"}, {5023, "International 1967 ellipsoid"},
    {5024, "Krassowsky 1940 ellipsoid"}, {5025, "NWL9D ellipsoid"}, {5026, "NWL10D ellipsoid"},
    {5027, "Plessis 1817 ellipsoid"}, {5028, "Struve 1860 ellipsoid"},
    {5029, "War Office ellipsoid"}, {5030, "WGS84 ellipsoid"}, {5031, "GEM10C ellipsoid"},
    {5032, "OSU86F ellipsoid"}, {5033, "OSU91A ellipsoid"}, {5101, "Newlyn"},
    {5102, "North American Vertical Datum 1929"}, {5103, "North American Vertical Datum 1988"},
    {5104, "Yellow Sea 1956"}, {5105, "Baltic Sea"}, {5106, "Caspian Sea"}, {32767, "User Defined"},
    // GeoTiff 0x1003
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // GeoTiff 0xB799
    {47500, "47500"}, {47501, "47501"}, {47502, "47502"}, {47503, "47503"}, {47504, "47504"},
    {47505, "47505"}, {47506, "47506"}, {47507, "47507"}, {47508, "47508"}, {47509, "47509"},
    {47510, "47510"},
    // GeoTiff 0xB7A0
    {47600, "47600"}, {47601, "47601"}, {47602, "47602"}, {47603, "47603"}, {47604, "47604"},
    {47605, "47605"}, {47606, "47606"}, {47607, "47607"}, {47608, "47608"}, {47609, "47609"},
    {47610, "47610"}, {47611, "47611"}, {47612, "47612"}, {47613, "47613"},
    // GeoTiff 0xB7A1
    {9001, "Linear Meter"}, {9002, "Linear Foot"}, {9003, "Linear Foot US Survey"},
    {9004, "Linear Foot Modified American"}, {9005, "Linear Foot Clarke"},
    {9006, "Linear Foot Indian"}, {9007, "Linear Link"}, {9008, "Linear Link Benoit"},
    {9009, "Linear Link Sears"}, {9010, "Linear Chain Benoit"}, {9011, "Linear Chain Sears"},
    {9012, "Linear Yard Sears"}, {9013, "Linear Yard Indian"}, {9014, "Linear Fathom"},
    {9015, "Linear Mile International Nautical"}, {9101, "Angular Radian"},
    {9102, "Angular Degree"}, {9103, "Angular Arc Minute"}, {9104, "Angular Arc Second"},
    {9105, "Angular Grad"}, {9106, "Angular Gon"}, {9107, "Angular DMS"},
    {9108, "Angular DMS Hemisphere"}, {32767, "User Defined"},
    // Minolta 0x0000
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {4115, "4115"},
    {4131, "4131"}, {4147, "4147"}, {4163, "4163"}, {4179, "4179"}, {4227, "4227"},
    // Minolta 0x0001
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Minolta 0x0002
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x0003
    {0, "0"}, {16, "16"}, {32, "32"}, {34, "34"}, {48, "48"},
    // Minolta 0x0004
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {256, "256"}, {512, "512"},
    // Minolta 0x0005
    {0, "Off"}, {1, "On"},
    // Minolta 0x0006
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Minolta 0x0007
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x000A
    {0, "0"}, {1, "1"}, {4, "4"}, {5, "5"}, {8, "8"}, {9, "9"}, {770, "770"}, {771, "771"},
    {1794, "1794"}, {1795, "1795"},
    // Minolta 0x000B
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {256, "256"},
    {512, "512"},
    // Minolta 0x000C
    {0, "0"}, {1, "1"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Minolta 0x000D
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    // Minolta 0x000E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {8, "8"}, {9, "9"},
    // Minolta 0x000F
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Minolta 0x0010
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x0012
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x0013
    {0, "0"}, {174, "174"}, {184, "184"},
    // Minolta 0x0014
    {0, "Off"}, {1, "On"},
    // Minolta 0x0015
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x0016
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {7, "7"}, {8, "8"},
    // Minolta 0x0017
    {0, "0"}, {2, "2"}, {5, "5"},
    // Minolta 0x001A
    {0, "Off"}, {1, "On"},
    // Minolta 0x001C
    {0, "0"}, {1, "1"},
    // Minolta 0x001D
    {0, "0"}, {1, "1"},
    // Minolta 0x001E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Minolta 0x001F
    {0, "0"}, {4, "4"},
    // Minolta 0x0020
    {771, "771"}, {1795, "1795"},
    // Minolta 0x0021
    {770, "770"}, {1794, "1794"},
    // Minolta 0x0022
    {8, "8"}, {9, "9"},
    // Minolta 0x0023
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {32769, "32769"}, {32770, "32770"}, {32771, "32771"},
    // Minolta 0x0024
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Minolta 0x0025
    {0, "0"}, {2, "2"},
    // Minolta 0x0026
    {0, "0"}, {1, "1"},
    // Minolta 0x0027
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x0028
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Minolta 0x002A
    {0, "0"}, {1, "1"},
    // Minolta 0x002B
    {0, "0"}, {1, "1"},
    // Minolta 0x002C
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x002F
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"}, {5, "5"},
    // Minolta 0x0030
    {0, "0"}, {1, "1"},
    // Minolta 0x0031
    {0, "0"}, {768, "768"}, {4613, "4613"}, {4622, "4622"}, {4750, "4750"}, {4782, "4782"},
    {5134, "5134"}, {5262, "5262"}, {5504, "5504"}, {6030, "6030"},
    // Minolta 0x0032
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Minolta 0x0033
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x0034
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {4115, "4115"},
    {4131, "4131"}, {4147, "4147"}, {4163, "4163"}, {4179, "4179"}, {4227, "4227"},
    // Minolta 0x0036
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {7, "7"}, {8, "8"},
    // Minolta 0x0037
    {0, "0"}, {1, "1"},
    // Minolta 0x003B
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x003C
    {0, "0"}, {32, "32"}, {34, "34"}, {48, "48"},
    // Minolta 0x003E
    {0, "0"}, {1, "1"}, {3, "3"},
    // Minolta 0x003F
    {0, "Off"}, {1, "On"},
    // Minolta 0x0040
    {0, "On"}, {1, "Off"},
    // Minolta 0x0041
    {0, "Off"}, {1, "On"},
    // Minolta 0x0042
    {0, "0"}, {1, "1"},
    // Minolta 0x0043
    {0, "0"}, {1, "1"},
    // Minolta 0x0044
    {0, "0"}, {1, "1"},
    // Minolta 0x0045
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Minolta 0x0046
    {0, "0"}, {1, "1"},
    // Minolta 0x0047
    {0, "0"}, {1, "1"},
    // Minolta 0x0048
    {0, "On"}, {1, "Off"},
    // Minolta 0x0049
    {0, "On"}, {1, "Off"},
    // Minolta 0x004A
    {0, "On"}, {1, "Off"},
    // Minolta 0x004B
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x004C
    {0, "0"}, {1, "1"},
    // Minolta 0x004D
    {0, "0"}, {1, "1"},
    // Minolta 0x004E
    {0, "0"}, {1, "1"},
    // Minolta 0x0050
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // Minolta 0x0051
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // Minolta 0x0052
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // Minolta 0x0053
    {0, "0"}, {1, "1"}, {255, "255"},
    // Minolta 0x0054
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // Minolta 0x0055
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // Minolta 0x0056
    {0, "Not Indicated"}, {1, "Under Scale"}, {119, "Bottom of Scale"}, {120, "-2.0"},
    {121, "-1.7"}, {122, "-1.5"}, {123, "-1.3"}, {124, "-1.0"}, {125, "-0.7"}, {126, "-0.5"},
    {127, "-0.3"}, {128, "0"}, {129, "+0.3"}, {130, "+0.5"}, {131, "+0.7"}, {132, "+1.0"},
    {133, "+1.3"}, {134, "+1.5"}, {135, "+1.7"}, {136, "+2.0"}, {253, "Top of Scale"},
    {254, "Over Scale"},
    // Minolta 0x0057
    {0, "Off"}, {1, "On"},
    // Minolta 0x0058
    {0, "0"}, {1, "1"},
    // Minolta 0x0059
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x005A
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x005B
    {0, "Off"}, {1, "On"},
    // Minolta 0x0060
    {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Minolta 0x0065
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Minolta 0x0071
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"},
    // Minolta 0x0075
    {0, "Off"}, {1, "On"},
    // Minolta 0x00B0
    {0, "Off"}, {1, "On"},
    // Minolta 0x00BD
    {0, "Off"}, {1, "On"},
    // Minolta 0x0100
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"},
    {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {33, "33"},
    {65535, "65535"},
    // Minolta 0x0102
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Minolta 0x0105
    {0, "0"}, {4, "4"}, {5, "5"}, {72, "72"}, {80, "80"}, {96, "96"}, {136, "136"}, {144, "144"},
    {160, "160"},
    // Minolta 0x0107
    {1, "On"}, {5, "5"},
    // Minolta 0x0109
    {0, "Off"}, {1, "On"},
    // Minolta 0x010A
    {0, "0"}, {1, "1"}, {2, "2"},
    // Minolta 0x0113
    {0, "Off"}, {1, "On"},
    // Minolta 0x0115
    {0, "Auto"}, {1, "Daylight"}, {16, "Custom 2"}, {32, "32"}, {48, "48"}, {64, "64"}, {80, "80"},
    {96, "96"}, {112, "112"},
    // Minolta 0x49C2
    {0, "Off"}, {1, "On"},
    // Nikon 0x0000
    {0, "0"}, {5, "5"},
    // Nikon 0x0001
    {0, "0"}, {1, "1"}, {3, "3"},
    // Nikon 0x0002
    {0, "0"}, {1, "1"}, {2, "iTTL"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Nikon 0x0003
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0004
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0005
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    // Nikon 0x0006
    {0, "Normal"}, {1, "Soft"}, {2, "Hard"}, {3, "3"}, {48, "48"}, {255, "255"},
    // Nikon 0x0007
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {255, "255"},
    // Nikon 0x0008
    {0, "0"}, {2, "2"}, {4, "4"}, {7, "7"},
    // Nikon 0x000A
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {13, "13"}, {14, "14"},
    // Nikon 0x000C
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {255, "255"},
    // Nikon 0x000E
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"},
    {34, "34"}, {35, "35"}, {36, "36"}, {255, "255"},
    // Nikon 0x000F
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"},
    {34, "34"}, {35, "35"}, {36, "36"}, {255, "255"},
    // Nikon 0x0010
    {0, "0"}, {1, "1"}, {2, "2"}, {9, "9"}, {10, "10"}, {65, "65"}, {66, "66"}, {67, "67"},
    {68, "68"}, {128, "128"},
    // Nikon 0x0012
    {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0017
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0018
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x001A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x001E
    {1, "sRGB"}, {2, "Adobe RGB"}, {4, "4"},
    // Nikon 0x0020
    {0, "Off"}, {1, "On"},
    // Nikon 0x0022
    {0, "On"}, {1, "Off"},
    // Nikon 0x0024
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0025
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x002A
    {0, "Off"}, {1, "Low"}, {3, "Normal"}, {5, "High"},
    // Nikon 0x002B
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"},
    // Nikon 0x0030
    {1, "1"}, {2, "2"}, {4, "4"}, {8, "8"}, {9, "9"}, {11, "11"}, {12, "12"}, {13, "13"},
    {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {21, "21"}, {22, "22"}, {23, "23"},
    {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"},
    {32, "32"}, {35, "35"}, {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"}, {41, "41"},
    {42, "42"}, {43, "43"}, {44, "44"}, {45, "45"}, {46, "46"}, {47, "47"}, {48, "48"}, {49, "49"},
    {51, "51"}, {52, "52"}, {2305, "2305"}, {32768, "32768"}, {32769, "32769"},
    // Nikon 0x0034
    {0, "Mechanical"}, {16, "16"}, {48, "48"}, {64, "64"}, {80, "80"}, {81, "81"}, {96, "96"},
    // Nikon 0x0036
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x0037
    {0, "0"}, {1, "1"}, {2, "5 Sec"}, {3, ""}, {4, "30 Sec"}, {5, "5"}, {6, "6"}, {7, "7"},
    {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"},
    // Nikon 0x0038
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"},
    // Nikon 0x003E
    {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x003F
    {128, "128"}, {129, "129"}, {130, "130"}, {131, "131"}, {132, "132"}, {255, "255"},
    // Nikon 0x0040
    {128, "128"}, {129, "129"}, {130, "130"}, {131, "131"}, {132, "132"}, {133, "133"},
    {134, "134"}, {135, "135"}, {136, "136"}, {137, "137"}, {255, "255"},
    // Nikon 0x0044
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Nikon 0x0047
    {128, "128"}, {129, "129"}, {130, "130"}, {131, "131"}, {132, "132"}, {255, "255"},
    // Nikon 0x0048
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Nikon 0x004A
    {0, "0"}, {1, "1"},
    // Nikon 0x0052
    {0, "No"}, {1, "Yes"},
    // Nikon 0x005C
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"}, {5, "5"},
    // Nikon 0x005F
    {0, "0"}, {1, "1"},
    // Nikon 0x0060
    {0, "Off"}, {1, "On"},
    // Nikon 0x0066
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x006A
    {0, "Off"}, {1, "Auto"}, {2, "People"}, {3, "Animals"}, {4, "Vehicles"}, {5, "Birds"},
    {6, "Airplanes"}, {7, "Faces"},
    // Nikon 0x0075
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x007D
    {0, "0"}, {15, "15"}, {195, "195"},
    // Nikon 0x0082
    {0, "Off"}, {1, "On"},
    // Nikon 0x0087
    {0, "Did Not Fire"}, {1, "Fired, Manual"}, {3, "Not Ready"}, {7, "Fired, External"},
    {8, "Fired, Commander Mode"}, {9, "Fired, TTL Mode"}, {18, "LED Light"},
    // Nikon 0x008C
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x0093
    {1, "Lossy (type 1)"}, {2, "Uncompressed"}, {3, "Lossless"}, {4, "Lossy (type 2)"},
    {5, "Striped packed 12 bits"}, {6, "Uncompressed (reduced to 12 bit)"}, {7, "Unpacked 12 bits"},
    {8, "Small"}, {9, "Packed 12 bits"}, {10, "Packed 14 bits"}, {13, "High Efficiency"},
    {14, "High Efficiency*"},
    // Nikon 0x0098
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x009A
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x009D
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x00B1
    {0, "Off"}, {1, "Minimal"}, {2, "Low"}, {3, "Medium Low"}, {4, "Normal"}, {5, "Medium High"},
    {6, "High"},
    // Nikon 0x00B8
    {0, "Off"}, {1, "On"},
    // Nikon 0x00BA
    {0, "Off"}, {1, "On"},
    // Nikon 0x00BF
    {0, "Off"}, {1, "On"},
    // Nikon 0x00D0
    {0, "Off"}, {1, "On"},
    // Nikon 0x00D2
    {0, "Off"}, {1, "On"},
    // Nikon 0x00E8
    {0, "Off"}, {1, "On"},
    // Nikon 0x00F4
    {0, "Off"}, {1, "On"},
    // Nikon 0x0100
    {0, "Off"}, {1, "On"},
    // Nikon 0x0104
    {0, "Off"}, {1, "On"},
    // Nikon 0x0112
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0114
    {0, "Off"}, {1, "On"},
    // Nikon 0x011E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0120
    {0, "Off"}, {1, "On"},
    // Nikon 0x0122
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0124
    {0, "Off"}, {1, "On"},
    // Nikon 0x0128
    {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0134
    {0, "0"}, {1, "1"}, {4, "4"}, {8, "8"},
    // Nikon 0x013C
    {0, "0"}, {2, "2"}, {3, "3"},
    // Nikon 0x0142
    {0, "Off"}, {1, "On"},
    // Nikon 0x0143
    {0, "Off"}, {1, "On"},
    // Nikon 0x0144
    {0, "0"}, {1, "1"}, {4, "4"}, {8, "8"},
    // Nikon 0x0146
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0148
    {0, "0"}, {1, "1"}, {4, "4"}, {8, "8"},
    // Nikon 0x014E
    {-15, "-15"}, {-12, "-12"}, {-9, "-9"}, {-6, "-6"}, {-3, "-3"}, {0, "0"}, {1, "1"}, {2, "2"},
    {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"},
    {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"},
    {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"},
    {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"}, {34, "34"}, {35, "35"},
    {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"}, {41, "41"}, {42, "42"},
    // Nikon 0x0152
    {0, "Off"}, {1, "On"},
    // Nikon 0x0156
    {0, "Off"}, {1, "On"},
    // Nikon 0x015A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x015C
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x015E
    {-15, "-15"}, {-12, "-12"}, {-9, "-9"}, {-6, "-6"}, {-3, "-3"}, {0, "0"}, {1, "1"}, {2, "2"},
    {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"},
    {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"},
    {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"},
    {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"}, {34, "34"}, {35, "35"},
    {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"}, {41, "41"}, {42, "42"},
    // Nikon 0x0160
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0162
    {-15, "-15"}, {-12, "-12"}, {-9, "-9"}, {-6, "-6"}, {-3, "-3"}, {0, "0"}, {1, "1"}, {2, "2"},
    {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"},
    {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"},
    {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"},
    {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"}, {34, "34"}, {35, "35"},
    {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"}, {41, "41"}, {42, "42"},
    // Nikon 0x016C
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Nikon 0x0184
    {0, "Off"}, {1, "On"},
    // Nikon 0x0186
    {0, "Off"}, {1, "On"},
    // Nikon 0x019C
    {0, "Off"}, {1, "On"},
    // Nikon 0x01A0
    {0, "Off"}, {1, "Low"}, {2, "Normal"}, {3, "High"},
    // Nikon 0x01A2
    {0, "Off"}, {1, "On"},
    // Nikon 0x01A4
    {0, "Off"}, {1, "On"},
    // Nikon 0x01A8
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x01AE
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"},
    {34, "34"}, {35, "35"}, {36, "36"}, {255, "255"},
    // Nikon 0x01B0
    {0, "Off"}, {1, "Low"}, {2, "Normal"}, {3, "High"},
    // Nikon 0x01B2
    {0, "Off"}, {1, "On"},
    // Nikon 0x01B4
    {0, "Off"}, {1, "Low"}, {2, "Normal"}, {3, "High"},
    // Nikon 0x01B6
    {0, "Off"}, {1, "On"},
    // Nikon 0x01B8
    {0, "Off"}, {1, "On"},
    // Nikon 0x01BC
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x01C2
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"},
    {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"},
    {34, "34"}, {35, "35"}, {36, "36"}, {255, "255"},
    // Nikon 0x01C8
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x01D0
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x01DC
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x01F4
    {0, "Off"}, {1, "On"},
    // Nikon 0x01F6
    {1, "1"}, {2, "2"}, {3, "3"}, {7, "7"},
    // Nikon 0x01F8
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Nikon 0x01FE
    {0, "0"}, {1, "1"},
    // Nikon 0x020E
    {0, "Off"}, {1, "On"},
    // Nikon 0x0210
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {11, "11"}, {12, "12"},
    {13, "13"},
    // Nikon 0x0212
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x0213
    {1, "1"}, {2, "2"},
    // Nikon 0x0214
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x0216
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x0218
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {7, "7"}, {9, "9"},
    // Nikon 0x021A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"},
    // Nikon 0x0224
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {11, "11"}, {12, "12"},
    {13, "13"},
    // Nikon 0x0226
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x0228
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x022A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x022C
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {7, "7"}, {9, "9"},
    // Nikon 0x022E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"},
    // Nikon 0x0234
    {0, "0"}, {1, "1"},
    // Nikon 0x023A
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x023C
    {0, "Off"}, {1, "On"},
    // Nikon 0x023E
    {0, "Off"}, {1, "Auto"}, {2, "People"}, {3, "Animals"}, {4, "Vehicles"}, {5, "Birds"},
    {6, "Airplanes"}, {7, "Faces"},
    // Nikon 0x0240
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0241
    {0, "Off"}, {1, "On"},
    // Nikon 0x0242
    {0, "Off"}, {1, "On"},
    // Nikon 0x0246
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x0248
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"},
    // Nikon 0x024A
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x024E
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x024F
    {0, "No"}, {1, "Yes"},
    // Nikon 0x0250
    {0, "Off"}, {1, "On"},
    // Nikon 0x0252
    {0, "Off"}, {1, "Auto"}, {2, "People"}, {3, "Animals"}, {4, "Vehicles"}, {5, "Birds"},
    {6, "Airplanes"}, {7, "Faces"},
    // Nikon 0x0254
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x025C
    {0, "0"}, {1, "1"},
    // Nikon 0x0266
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Nikon 0x026A
    {0, "Off"}, {1, "On"},
    // Nikon 0x026E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x027C
    {0, "Off"}, {1, "On"},
    // Nikon 0x0286
    {0, "0"}, {1, "1"},
    // Nikon 0x0288
    {0, "Off"}, {1, "On"},
    // Nikon 0x028A
    {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"},
    {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"},
    {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"},
    {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"}, {35, "35"},
    // Nikon 0x0290
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Nikon 0x0294
    {0, "Off"}, {1, "On"},
    // Nikon 0x02BA
    {0, "Off"}, {1, "Low"}, {2, "Normal"}, {3, "High"},
    // Nikon 0x02C0
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x02C2
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x02C4
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"},
    // Nikon 0x02C6
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {11, "11"}, {12, "12"},
    {13, "13"},
    // Nikon 0x02C8
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x02CA
    {0, "0"}, {1, "1"},
    // Nikon 0x02CC
    {0, "Off"}, {1, "On"},
    // Nikon 0x02CE
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x02CF
    {0, "Off"}, {1, "On"},
    // Nikon 0x02D0
    {0, "Off"}, {1, "On"},
    // Nikon 0x02D1
    {0, "0"}, {58, "58"}, {59, "59"}, {60, "60"}, {61, "61"}, {62, "62"}, {194, "194"},
    {195, "195"}, {196, "196"}, {197, "197"}, {198, "198"}, {4158, "4158"}, {4290, "4290"},
    {8253, "8253"}, {8254, "8254"}, {8386, "8386"}, {8387, "8387"}, {12350, "12350"},
    {12482, "12482"}, {16444, "16444"}, {16445, "16445"}, {16446, "16446"}, {16578, "16578"},
    {16579, "16579"}, {16580, "16580"}, {24637, "24637"}, {24771, "24771"}, {32827, "32827"},
    {32828, "32828"}, {32829, "32829"}, {32963, "32963"}, {32964, "32964"}, {32965, "32965"},
    {41021, "41021"}, {41155, "41155"}, {49212, "49212"}, {49213, "49213"}, {49347, "49347"},
    {49348, "49348"}, {57405, "57405"}, {57539, "57539"},
    // Nikon 0x02D2
    {0, "Off"}, {1, "On"},
    // Nikon 0x02D4
    {0, "0"}, {1, "1"},
    // Nikon 0x02D6
    {0, "Off"}, {1, "On"},
    // Nikon 0x02DA
    {0, "0"}, {1, "1"},
    // Nikon 0x02E2
    {0, "Off"}, {1, "Low"}, {2, "Normal"}, {3, "High"},
    // Nikon 0x02E4
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Nikon 0x02E6
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x02E8
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x02EA
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x02EC
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"},
    // Nikon 0x02EE
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {11, "11"}, {12, "12"},
    {13, "13"},
    // Nikon 0x02F0
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x02F2
    {1, "1"}, {2, "2"}, {3, "3"}, {7, "7"},
    // Nikon 0x02F4
    {0, "Off"}, {1, "On"},
    // Nikon 0x02F6
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x02FA
    {0, "Off"}, {1, "On"},
    // Nikon 0x02FB
    {0, "Off"}, {1, "On"},
    // Nikon 0x02FC
    {0, "0"}, {1, "1"},
    // Nikon 0x02FE
    {0, "Off"}, {1, "On"},
    // Nikon 0x0314
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x031A
    {1, "1"}, {2, "2"}, {3, "3"}, {7, "7"},
    // Nikon 0x031C
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Nikon 0x0322
    {0, "Off"}, {1, "On"},
    // Nikon 0x0323
    {0, "Off"}, {1, "On"},
    // Nikon 0x0324
    {0, "Off"}, {1, "Auto"}, {2, "People"}, {3, "Animals"}, {4, "Vehicles"}, {5, "Birds"},
    {6, "Airplanes"}, {7, "Faces"},
    // Nikon 0x032C
    {0, "Off"}, {1, "On"},
    // Nikon 0x0336
    {0, "Off"}, {1, "Low"}, {2, "Normal"}, {3, "High"},
    // Nikon 0x033C
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x033E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0340
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"},
    // Nikon 0x0342
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {11, "11"}, {12, "12"},
    {13, "13"},
    // Nikon 0x0344
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x0346
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x0348
    {0, "Off"}, {1, "On"},
    // Nikon 0x034A
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x034E
    {0, "Off"}, {1, "On"},
    // Nikon 0x0350
    {0, "0"}, {1, "1"},
    // Nikon 0x0352
    {0, "Off"}, {1, "On"},
    // Nikon 0x0354
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x035A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0360
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x0364
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x036E
    {0, "Off"}, {1, "Auto"}, {2, "People"}, {3, "Animals"}, {4, "Vehicles"}, {5, "Birds"},
    {6, "Airplanes"}, {7, "Faces"},
    // Nikon 0x0370
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x0372
    {1, "1"}, {2, "2"}, {3, "3"}, {7, "7"},
    // Nikon 0x0374
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Nikon 0x0376
    {0, "Off"}, {1, "On"},
    // Nikon 0x0377
    {0, "Off"}, {1, "On"},
    // Nikon 0x0378
    {0, "Off"}, {1, "Auto"}, {2, "People"}, {3, "Animals"}, {4, "Vehicles"}, {5, "Birds"},
    {6, "Airplanes"}, {7, "Faces"},
    // Nikon 0x0380
    {0, "Off"}, {1, "On"},
    // Nikon 0x0386
    {0, "Off"}, {1, "On"},
    // Nikon 0x0388
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x038A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x03EA
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x03EC
    {0, "Off"}, {1, "On"},
    // Nikon 0x0414
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // Nikon 0x041A
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Nikon 0x048A
    {1, "1"}, {2, "2"}, {3, "3"}, {7, "7"},
    // Nikon 0x048C
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // Nikon 0x0532
    {0, "On"}, {1, "Off"},
    // Nikon 0x0592
    {4, "4"}, {5, "5"}, {7, "7"}, {15, "15"},
    // Nikon 0x0594
    {3, "3"}, {5, "5"}, {6, "6"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"},
    {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"},
    // Nikon 0x05B0
    {0, "Off"}, {1, "On"},
    // Nikon 0x05C2
    {4, "4"}, {5, "5"}, {7, "7"}, {15, "15"},
    // Nikon 0x05C4
    {3, "3"}, {5, "5"}, {6, "6"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"},
    {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"},
    // Nikon 0x05CA
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // Nikon 0x05DA
    {4, "4"}, {5, "5"}, {7, "7"}, {15, "15"},
    // Nikon 0x05DC
    {3, "3"}, {5, "5"}, {6, "6"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"},
    {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"},
    // Nikon 0x05E0
    {0, "Off"}, {1, "On"},
    // Nikon 0x05E2
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // Nikon 0x05F8
    {0, "Off"}, {1, "On"},
    // Nikon 0x0610
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Nikon 0x061D
    {0, "Off"}, {1, "On"},
    // Nikon 0x0624
    {0, "Off"}, {1, "On"},
    // Nikon 0x0625
    {0, "Disable Release"}, {1, "Enable Release"},
    // Nikon 0x0640
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Nikon 0x0648
    {0, "Off"}, {1, "On"},
    // Nikon 0x064D
    {0, "Off"}, {1, "On"},
    // Nikon 0x0654
    {0, "Off"}, {1, "On"},
    // Nikon 0x0655
    {0, "Disable Release"}, {1, "Enable Release"},
    // Nikon 0x0660
    {0, "Off"}, {1, "On"},
    // Nikon 0x0664
    {0, "Off"}, {1, "On"},
    // Nikon 0x066D
    {0, "0"}, {1, "1"},
    // Nikon 0x0678
    {0, "Off"}, {1, "On"},
    // Nikon 0x0690
    {0, "Off"}, {1, "On"},
    // Nikon 0x0694
    {0, "Off"}, {1, "On"},
    // Nikon 0x069A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // Nikon 0x069D
    {0, "0"}, {1, "1"},
    // Nikon 0x06A2
    {4, "4"}, {5, "5"}, {7, "7"}, {15, "15"},
    // Nikon 0x06A4
    {3, "3"}, {5, "5"}, {6, "6"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"},
    {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"},
    // Nikon 0x06A8
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Nikon 0x06AA
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // Nikon 0x06B0
    {0, "Off"}, {1, "On"},
    // Nikon 0x06B5
    {0, "Off"}, {1, "On"},
    // Nikon 0x06BC
    {0, "Off"}, {1, "On"},
    // Nikon 0x06BD
    {0, "Disable Release"}, {1, "Enable Release"},
    // Nikon 0x06C0
    {0, "Off"}, {1, "On"},
    // Nikon 0x06DA
    {0, "Off"}, {1, "On"},
    // Nikon 0x06DD
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x06E0
    {0, "Off"}, {1, "On"},
    // Nikon 0x06F8
    {0, "Off"}, {1, "On"},
    // Nikon 0x06FC
    {0, "Off"}, {1, "On"},
    // Nikon 0x0705
    {0, "0"}, {1, "1"},
    // Nikon 0x0710
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Nikon 0x0712
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0714
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0722
    {0, "Off"}, {1, "On"},
    // Nikon 0x0723
    {0, "Disable Release"}, {1, "Enable Release"},
    // Nikon 0x0746
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Nikon 0x0748
    {0, "Off"}, {1, "On"},
    // Nikon 0x0762
    {0, "Off"}, {1, "On"},
    // Nikon 0x076B
    {0, "0"}, {1, "1"},
    // Nikon 0x0770
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Nikon 0x0782
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0783
    {0, "Disable Release"}, {1, "Enable Release"},
    // Nikon 0x0784
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x07A6
    {0, "Off"}, {1, "On"},
    // Nikon 0x07C2
    {0, "Off"}, {1, "On"},
    // Nikon 0x07CB
    {0, "0"}, {1, "1"},
    // Nikon 0x07D2
    {0, "0"}, {1, "1"},
    // Nikon 0x07FE
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x0800
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x0802
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Nikon 0x0804
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x0806
    {0, "0"}, {1, "1"}, {2, "2"},
    // Nikon 0x089E
    {0, "Off"}, {1, "On"},
    // Nikon 0x08FC
    {4, "4"}, {5, "5"}, {7, "7"}, {15, "15"},
    // Nikon 0x08FE
    {3, "3"}, {5, "5"}, {6, "6"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"},
    {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"},
    {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"},
    // Nikon 0x0904
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"},
    // Nikon 0x098C
    {0, "Disable Release"}, {1, "Enable Release"},
    // Nikon 0x0992
    {0, "Off"}, {1, "On"},
    // Nikon 0x09AC
    {0, "Off"}, {1, "On"},
    // Nikon 0x09B0
    {0, "Off"}, {1, "On"},
    // Nikon 0x09B7
    {0, "Off"}, {1, "On"},
    // Nikon 0x09C0
    {0, "Off"}, {1, "On"},
    // Nikon 0x1013
    {0, "Off"}, {1, "On"},
    // Nikon 0x174C
    {0, "0"}, {32, "32"}, {48, "48"}, {64, "64"}, {80, "80"}, {129, "129"}, {130, "130"},
    {131, "131"}, {132, "132"}, {133, "133"}, {134, "134"}, {135, "135"}, {136, "136"},
    {145, "145"}, {146, "146"}, {147, "147"}, {148, "148"}, {149, "149"}, {150, "150"},
    {151, "151"}, {152, "152"}, {161, "161"}, {162, "162"}, {163, "163"}, {164, "164"},
    {165, "165"}, {166, "166"}, {167, "167"}, {168, "168"}, {177, "177"}, {178, "178"},
    {179, "179"}, {180, "180"}, {181, "181"}, {182, "182"}, {183, "183"}, {184, "184"},
    {193, "193"}, {194, "194"}, {195, "195"}, {196, "196"}, {197, "197"}, {198, "198"},
    {209, "209"}, {210, "210"}, {211, "211"}, {212, "212"}, {213, "213"}, {214, "214"},
    // Nikon 0x174D
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"},
    {24, "24"}, {32, "32"}, {33, "33"}, {34, "34"}, {35, "35"}, {36, "36"}, {37, "37"}, {38, "38"},
    {39, "39"}, {40, "40"},
    // Nikon 0x184D
    {0, "0"}, {1, "1"}, {3, "3"}, {4, "4"}, {32, "32"}, {64, "64"},
    // Nikon 0x18C2
    {0, "0"}, {1, "1"}, {3, "3"},
    // Nikon 0x18EA
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"},
    {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"},
    {33, "33"}, {34, "34"}, {35, "35"}, {36, "36"},
    // Nikon 0x18EB
    {36, "36"}, {38, "38"}, {39, "39"}, {40, "40"}, {42, "42"}, {44, "44"}, {45, "45"}, {46, "46"},
    {48, "48"}, {50, "50"}, {51, "51"}, {52, "52"}, {54, "54"}, {56, "56"}, {57, "57"}, {58, "58"},
    {60, "60"}, {62, "62"}, {63, "63"}, {64, "64"}, {66, "66"}, {68, "68"}, {69, "69"}, {70, "70"},
    {72, "72"}, {74, "74"}, {75, "75"}, {76, "76"}, {78, "78"}, {80, "80"}, {81, "81"}, {82, "82"},
    {84, "84"}, {86, "86"}, {87, "87"}, {88, "88"}, {90, "90"}, {96, "96"}, {102, "102"},
    {108, "108"}, {114, "114"},
    // Nikon 0x1978
    {0, "0"}, {15, "15"}, {195, "195"},
    // Nikon 0x3693
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Nikon 0x38BE
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Olympus 0x000A
    {0, "0"}, {257, "257"}, {258, "258"}, {260, "260"}, {515, "515"}, {516, "516"}, {771, "771"},
    {772, "772"},
    // Olympus 0x0018
    {472, "472"}, {473, "473"}, {475, "475"}, {551, "551"}, {553, "553"}, {554, "554"},
    {555, "555"}, {573, "573"}, {575, "575"},
    // Olympus 0x0100
    {0, "No"}, {1, "Yes"},
    // Olympus 0x0101
    {1, "1"}, {2, "2"},
    // Olympus 0x0108
    {0, "0"}, {1, "1"}, {2, "2"},
    // Olympus 0x0109
    {0, "0"}, {1, "1"}, {2, "2"},
    // Olympus 0x010A
    {0, "0"}, {1, "1"}, {2, "2"},
    // Olympus 0x010B
    {0, "0"}, {1, "1"},
    // Olympus 0x010C
    {1, "1"}, {2, "2"}, {3, "3"}, {256, "256"}, {512, "512"},
    // Olympus 0x0110
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Olympus 0x0111
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Olympus 0x0119
    {0, "Off"}, {1, "On"},
    // Olympus 0x0200
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Olympus 0x0201
    {0, "Off"}, {1, "On"},
    // Olympus 0x0202
    {2, "2"}, {3, "3"}, {5, "5"}, {261, "261"}, {515, "515"}, {1027, "1027"},
    // Olympus 0x0203
    {0, "0"}, {1, "1"}, {6, "6"},
    // Olympus 0x0204
    {0, "Off"}, {1, "On"},
    // Olympus 0x0209
    {0, "Off"}, {1, "On"},
    // Olympus 0x0300
    {0, "0"}, {1, "1"}, {2, "2"},
    // Olympus 0x0302
    {0, "0"}, {1, "1"}, {2, "2"},
    // Olympus 0x0303
    {0, "0"}, {1, "1"},
    // Olympus 0x0306
    {0, "Off"}, {1, "On"},
    // Olympus 0x0309
    {0, "0"}, {256, "256"}, {257, "257"}, {258, "258"}, {259, "259"}, {512, "512"}, {513, "513"},
    {514, "514"}, {515, "515"}, {768, "768"}, {769, "769"}, {1024, "1024"}, {1025, "1025"},
    {1280, "1280"}, {1281, "1281"}, {1536, "1536"}, {1537, "1537"},
    // Olympus 0x0400
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Olympus 0x0403
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"},
    {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"},
    // Olympus 0x0500
    {0, "Auto"}, {1, "Auto (Keep Warm Color Off)"}, {16, "7500K (Fine Weather with Shade)"},
    {17, "6000K (Cloudy)"}, {18, "5300K (Fine Weather)"}, {20, "3000K (Tungsten light)"},
    {21, "3600K (Tungsten light-like)"}, {22, "Auto Setup"}, {23, "5500K (Flash)"},
    {33, "6600K (Daylight fluorescent)"}, {34, "4500K (Neutral white fluorescent)"},
    {35, "4000K (Cool white fluorescent)"}, {36, "White Fluorescent"},
    {48, "3600K (Tungsten light-like)"}, {67, "Underwater"}, {256, "One Touch WB 1"},
    {257, "One Touch WB 2"}, {258, "One Touch WB 3"}, {259, "One Touch WB 4"}, {512, "Custom WB 1"},
    {513, "Custom WB 2"}, {514, "Custom WB 3"}, {515, "Custom WB 4"},
    // Olympus 0x0504
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Olympus 0x0507
    {0, "Calibrated RGB"}, {1, "Device RGB"}, {2, "Device CMYK"},
    // Olympus 0x0509
    {0, "0"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"},
    {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"},
    {21, "21"}, {22, "22"}, {23, "23"}, {24, "24"}, {25, "25"}, {26, "26"}, {27, "27"}, {28, "28"},
    {29, "29"}, {30, "30"}, {31, "31"}, {32, "32"}, {33, "33"}, {34, "34"}, {35, "35"}, {36, "36"},
    {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"}, {41, "41"}, {42, "42"}, {43, "43"}, {44, "44"},
    {45, "45"}, {46, "46"}, {47, "47"}, {48, "48"}, {49, "49"}, {50, "50"}, {54, "54"}, {57, "57"},
    {59, "59"}, {60, "60"}, {63, "63"}, {64, "64"}, {65, "65"}, {66, "66"}, {67, "67"},
    {142, "142"}, {154, "154"}, {197, "197"}, {203, "203"}, {204, "204"}, {205, "205"},
    {206, "206"},
    // Olympus 0x050A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Olympus 0x050B
    {0, "Off"}, {1, "On"},
    // Olympus 0x050C
    {0, "Off"}, {1, "On"},
    // Olympus 0x0525
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Olympus 0x0526
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Olympus 0x0538
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Olympus 0x053B
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Olympus 0x0603
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Olympus 0x0604
    {0, "Off"}, {1, "On"}, {2, "Shoot Only"}, {3, "Panning"}, {4, "Dynamic"},
    // Olympus 0x0902
    {0, "Off"}, {1, "On"},
    // Olympus 0x1000
    {0, "0"}, {16, "16"}, {17, "17"}, {18, "18"}, {20, "20"}, {22, "22"}, {33, "33"}, {34, "34"},
    {35, "35"}, {36, "36"}, {256, "256"}, {512, "512"},
    // Olympus 0x1001
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {9, "9"},
    {11, "11"}, {13, "13"}, {15, "15"},
    // Olympus 0x1004
    {2, "2"}, {3, "3"},
    // Olympus 0x1005
    {0, "0"}, {1, "1"}, {4, "4"}, {5, "5"},
    // Olympus 0x100A
    {0, "0"}, {1, "1"},
    // Olympus 0x100B
    {0, "0"}, {1, "1"},
    // Olympus 0x100F
    {0, "Normal"}, {1, "Soft"}, {2, "Hard"},
    // Olympus 0x1010
    {0, "0"}, {1, "1"}, {2, "2"},
    // Olympus 0x1011
    {0, "Off"}, {1, "On"},
    // Olympus 0x1012
    {0, "Off"}, {1, "On"},
    // Olympus 0x1026
    {0, "No"}, {1, "Yes"},
    // Olympus 0x1029
    {0, "Normal"}, {1, "Low"}, {2, "High"},
    // Olympus 0x1035
    {0, "No"}, {1, "Yes"},
    // Olympus 0x1039
    {0, "0"}, {1, "1"},
    // Olympus 0x103A
    {0, "Off"}, {1, "On"},
    // Olympus 0x1204
    {0, "No"}, {1, "Yes"},
    // Olympus 0x120A
    {0, "Off"}, {1, "On"},
    // Olympus 0x1901
    {0, "0"}, {1, "1"},
    // Olympus 0x2110
    {0, "0"}, {1, "1"}, {2, "2"},
    // Panasonic 0x0001
    {1, "1"}, {2, "2"}, {3, "3"}, {6, "6"}, {7, "7"}, {9, "9"}, {11, "11"}, {12, "12"},
    // Panasonic 0x0003
    {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"}, {8, "Shade"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {13, "13"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {19, "Custom 4"},
    // Panasonic 0x0007
    {1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // Panasonic 0x001A
    {2, "Shoot Only"}, {3, "Panning"}, {4, "Dynamic"}, {5, "5"}, {6, "6"}, {7, "7"}, {9, "9"},
    {10, "10"}, {11, "11"}, {12, "12"},
    // Panasonic 0x001C
    {1, "1"}, {2, "2"}, {257, "257"}, {513, "513"},
    // Panasonic 0x001F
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
    // Panasonic 0x0020
    {1, "1"}, {2, "2"}, {3, "3"},
    // Panasonic 0x0028
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {8, "8"},
    // Panasonic 0x002A
    {0, "Off"}, {1, "On"}, {2, "2"}, {3, "3"}, {4, "4"}, {8, "8"}, {17, "17"}, {18, "18"},
    // Panasonic 0x002D
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {65531, "65531"},
    {65532, "65532"}, {65533, "65533"}, {65534, "65534"}, {65535, "65535"},
    // Panasonic 0x002E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {258, "258"}, {266, "266"}, {778, "778"},
    // Panasonic 0x0030
    {1, "Rotate 90 CW"}, {3, "3"}, {6, "6"}, {8, "8"},
    // Panasonic 0x0031
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Panasonic 0x0032
    {0, "0"}, {1, "1"}, {2, "2"},
    // Panasonic 0x0034
    {1, "1"}, {2, "2"},
    // Panasonic 0x0035
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Panasonic 0x0038
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {7, "7"}, {8, "8"}, {256, "256"},
    // Panasonic 0x003A
    {1, "1"}, {2, "2"},
    // Panasonic 0x003B
    {1, "Off"}, {2, "On"},
    // Panasonic 0x003E
    {1, "Off"}, {2, "On"},
    // Panasonic 0x0042
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"},
    // Panasonic 0x0043
    {0, "0"}, {2, "2"}, {3, "3"}, {6, "6"}, {255, "255"},
    // Panasonic 0x0045
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Panasonic 0x0048
    {0, "0"}, {1, "1"}, {2, "2"},
    // Panasonic 0x0049
    {1, "Off"}, {2, "On"},
    // Panasonic 0x005D
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Panasonic 0x0062
    {0, "0"}, {1, "1"},
    // Panasonic 0x0070
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Panasonic 0x007C
    {0, "Off"}, {1, "On"},
    // Panasonic 0x0089
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {8, "8"}, {9, "9"},
    {11, "11"}, {12, "12"}, {15, "15"}, {17, "17"}, {18, "18"},
    // Panasonic 0x008A
    {0, "Off"}, {1, "On"},
    // Panasonic 0x008F
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"}, {3, "3"}, {4, "4"},
    {5, "5"},
    // Panasonic 0x0093
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Panasonic 0x0096
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Panasonic 0x009E
    {0, "Off"}, {100, "100"}, {200, "200"}, {300, "300"}, {32868, "32868"}, {32968, "32968"},
    {33068, "33068"},
    // Panasonic 0x009F
    {0, "0"}, {1, "1"}, {2, "2"},
    // Panasonic 0x00AB
    {0, "Off"}, {1, "On"},
    // Panasonic 0x00AC
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Panasonic 0x00B3
    {1, "1"}, {4, "4"},
    // Panasonic 0x00B4
    {0, "0"}, {1, "1"}, {2, "2"},
    // Panasonic 0x00B9
    {0, "Off"}, {1, "On"},
    // Panasonic 0x00BB
    {1, "1"}, {4, "4"}, {24, "24"}, {40, "40"}, {72, "72"}, {264, "264"}, {1032, "1032"},
    {2064, "2064"}, {2080, "2080"}, {4097, "4097"},
    // Panasonic 0x00BC
    {0, "0"}, {1, "1"},
    // Panasonic 0x00BE
    {1, "1"}, {2, "2"},
    // Panasonic 0x00C1
    {0, "0"}, {1, "1"},
    // Panasonic 0x00CA
    {0, "0"}, {1, "1"},
    // Panasonic 0x00D2
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Panasonic 0x00D4
    {0, "Off"}, {1, "On"},
    // Panasonic 0x00E9
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"},
    // Panasonic 0x00EE
    {0, "Off"}, {1, "On"},
    // Panasonic 0x0300
    {1, "1"}, {2, "2"},
    // Panasonic 0x0302
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Panasonic 0x0304
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {10, "10"}, {11, "11"},
    // Panasonic 0x300A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Panasonic 0x300B
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Panasonic 0x300D
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Panasonic 0x3033
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"},
    // Panasonic 0x3034
    {94, "94"}, {97, "97"},
    // Panasonic 0x303A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Panasonic 0x8002
    {0, "0"}, {1, "1"}, {2, "2"},
    // Panasonic 0x8003
    {1, "1"}, {2, "2"},
    // Panasonic 0x8007
    {0, "0"}, {1, "1"},
    // Panasonic 0x8008
    {1, "Off"}, {2, "On"},
    // Panasonic 0x8009
    {1, "Off"}, {2, "On"},
    // Pentax 0x0000
    {0, "Off"}, {1, "On"},
    // Pentax 0x0001
    {0, "0"}, {1, "1"}, {2, "2"},
    // Pentax 0x0002
    {0, "0"}, {1, "1"}, {2, "2"},
    // Pentax 0x0003
    {2, "2"}, {3, "3"},
    // Pentax 0x0004
    {1, "1"}, {2, "2"}, {4, "4"}, {6, "6"},
    // Pentax 0x0006
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {8, "8"}, {11, "11"}, {16, "16"}, {19, "19"},
    {24, "24"}, {27, "27"}, {35, "35"}, {43, "43"}, {51, "51"}, {59, "59"}, {67, "67"}, {75, "75"},
    {83, "83"}, {91, "91"}, {99, "99"}, {104, "104"}, {107, "107"}, {115, "115"}, {123, "123"},
    {131, "131"}, {139, "139"}, {144, "144"}, {147, "147"}, {160, "160"}, {184, "184"},
    {216, "216"},
    // Pentax 0x0007
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Pentax 0x0008
    {3, "TIFF"}, {4, "RAW"}, {5, "Premium"}, {8, "Dynamic Pixel Shift"}, {11, "11"}, {12, "12"},
    {13, "13"}, {16, "16"},
    // Pentax 0x0009
    {0, "0"}, {2, "2"}, {3, "3"}, {5, "5"}, {18, "18"}, {19, "19"}, {21, "21"}, {35, "35"},
    {37, "37"}, {53, "53"}, {69, "69"},
    // Pentax 0x000A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {12, "12"}, {13, "13"}, {14, "14"},
    // Pentax 0x000B
    {0, "0"}, {1, "1"}, {2, "2"},
    // Pentax 0x000C
    {0, "0"}, {1, "1"}, {2, "2"},
    // Pentax 0x000D
    {0, "0"}, {1, "1"}, {2, "2"},
    // Pentax 0x000F
    {0, "0"}, {1, "1"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"},
    {11, "11"}, {12, "12"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"}, {20, "20"},
    {21, "21"}, {22, "22"}, {25, "25"}, {26, "26"}, {27, "27"}, {29, "29"},
    // Pentax 0x0010
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Pentax 0x0014
    {65534, "Auto 2"}, {65535, "Auto"},
    // Pentax 0x0017
    {1, "Average"}, {2, "Center-weighted average"}, {3, "Spot"},
    // Pentax 0x0019
    {0, "Auto"}, {144, "144"}, {164, "164"}, {167, "167"}, {168, "168"}, {171, "171"}, {172, "172"},
    {175, "175"}, {176, "176"}, {179, "179"}, {180, "180"},
    // Pentax 0x001A
    {0, "0"}, {16, "16"}, {48, "48"},
    // Pentax 0x0022
    {0, "0"}, {1, "1"},
    // Pentax 0x0023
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
    // Pentax 0x0024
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
    // Pentax 0x0025
    {0, "No"}, {1, "Yes"},
    // Pentax 0x0026
    {0, "No"}, {1, "Yes"},
    // Pentax 0x0037
    {0, "Calibrated RGB"}, {1, "Device RGB"},
    // Pentax 0x003C
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"},
    // Pentax 0x0044
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Pentax 0x0048
    {0, "Off"}, {1, "On"},
    // Pentax 0x0049
    {0, "Off"}, {1, "On"},
    // Pentax 0x004F
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {256, "256"}, {257, "257"}, {258, "258"}, {259, "259"},
    {260, "260"}, {261, "261"}, {262, "262"}, {263, "263"}, {264, "264"}, {265, "265"},
    {266, "266"}, {267, "267"}, {32768, "32768"}, {32769, "32769"}, {32770, "32770"},
    // Pentax 0x0062
    {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"},
    {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"},
    {19, "19"}, {20, "20"}, {21, "21"},
    // Pentax 0x0067
    {1, "1"}, {65535, "65535"},
    // Pentax 0x006F
    {0, "Off"}, {1, "On"},
    // Pentax 0x0073
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {65535, "65535"},
    // Pentax 0x0079
    {0, "0"}, {1, "1"}, {2, "2"},
    // Pentax 0x007B
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {33, "33"}, {34, "34"}, {35, "35"},
    // Pentax 0x007F
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {65535, "65535"},
    // Pentax 0x0080
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Pentax 0x0087
    {0, "0"}, {1, "1"},
    // Pentax 0x0088
    {0, "Off"}, {1, "On"},
    // Pentax 0x0103
    {0, "0"}, {1, "1"},
    // Pentax 0x0139
    {2, "2"}, {3, "3"},
    // Pentax 0x01FA
    {0, "Off"}, {1, "On"},
    // Pentax 0x01FD
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Pentax 0x0221
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Pentax 0x0960
    {0, "Off"}, {1, "On"},
    // Ricoh 0x0020
    {0, "0"}, {1, "1"}, {2, "2"},
    // Ricoh 0x0021
    {0, "Off"}, {1, "On"},
    // Ricoh 0x0022
    {0, "0"}, {1, "1"}, {2, "2"},
    // Ricoh 0x0026
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {7, "7"}, {9, "9"},
    // Ricoh 0x0027
    {0, "0"}, {9, "9"}, {11, "11"},
    // Ricoh 0x0028
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {6, "6"}, {9, "9"}, {10, "10"},
    // Ricoh 0x002A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Ricoh 0x1000
    {2, "2"}, {3, "3"},
    // Ricoh 0x1002
    {0, "0"}, {1, "1"}, {8, "8"},
    // Ricoh 0x1006
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"},
    // Ricoh 0x1007
    {0, "0"}, {9, "9"}, {11, "11"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"},
    // Ricoh 0x1009
    {0, "Off"}, {1, "On"},
    // Ricoh 0x100A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    // Ricoh 0x100C
    {-288, "1/64"}, {-240, "1/32"}, {-216, "1/22"}, {-192, "1/16"}, {-168, "1/11"}, {-144, "1/8"},
    {-120, "1/5.6"}, {-96, "1/4"}, {-72, "1/2.8"}, {-48, "1/2"}, {-24, "1/1.4"}, {0, "Full"},
    // Ricoh 0x100D
    {0, "Off"}, {1, "On"},
    // Ricoh 0x100E
    {0, "0"}, {3, "3"}, {4, "4"}, {5, "5"},
    // Ricoh 0x100F
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Ricoh 0x1010
    {0, "0"}, {1, "1"}, {3, "3"}, {5, "5"}, {6, "6"}, {7, "7"}, {9, "9"}, {10, "10"}, {11, "11"},
    {12, "12"}, {13, "13"}, {15, "15"}, {17, "17"},
    // Ricoh 0x1011
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Ricoh 0x1015
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"},
    // Ricoh 0x1016
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Ricoh 0x1017
    {0, "0"}, {2, "2"},
    // Ricoh 0x1018
    {0, "0"}, {1, "1"}, {2, "2"},
    // Ricoh 0x1019
    {0, "Off"}, {1, "On"},
    // Ricoh 0x1200
    {0, "0"}, {1, "1"},
    // Ricoh 0x1205
    {0, "0"}, {2, "2"},
    // Samsung 0x0000
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {255, "255"},
    // Samsung 0x0002
    {4096, "4096"}, {8192, "8192"}, {12288, "12288"}, {73728, "73728"}, {3145728, "3145728"},
    // Samsung 0x0003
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
    // Samsung 0x0040
    {0, "0"}, {1, "1"},
    // Samsung 0x0041
    {0, "0"}, {1, "1"},
    // Samsung 0x0050
    {0, "0"}, {1, "1"}, {65535, "65535"},
    // Samsung 0x0100
    {0, "Off"}, {1, "On"},
    // Samsung 0x0120
    {0, "Off"}, {1, "On"},
    // Samsung 0xA011
    {0, "Calibrated RGB"}, {1, "Device RGB"},
    // Samsung 0xA012
    {0, "Off"}, {1, "On"},
    // Sigma 0x002C
    {0, "n/a"}, {1, "Sepia"}, {2, "B&W"}, {3, "Standard"}, {4, "Vivid"}, {5, "Neutral"},
    {6, "Portrait"}, {7, "Landscape"}, {8, "FOV Classic Blue"},
    // Sony 0x0001
    {16, "16"}, {33, "33"}, {34, "34"}, {48, "48"}, {81, "81"}, {82, "82"}, {113, "113"},
    {117, "117"}, {145, "145"}, {146, "146"}, {192, "192"},
    // Sony 0x0002
    {0, "?? n.a."}, {1, "15-point"}, {2, "19-point"}, {3, "79-point"},
    // Sony 0x0003
    {0, "0"}, {1, "1"},
    // Sony 0x0004
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"}, {30721, "30721"}, {98844, "98844"}, {262143, "262143"},
    {394688, "394688"}, {2147483647, "2147483647"}, {4294967295, "4294967295"},
    // Sony 0x0005
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"}, {7, "7"},
    // Sony 0x0006
    {17, "17"}, {18, "18"}, {19, "19"}, {32, "32"}, {48, "48"},
    // Sony 0x0007
    {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x0008
    {0, "0"}, {1, "1"}, {4, "4"}, {5, "5"},
    // Sony 0x0009
    {21, "21"}, {22, "22"}, {23, "23"}, {25, "25"}, {26, "26"}, {27, "27"},
    // Sony 0x000A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x000B
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"}, {7, "7"},
    // Sony 0x000C
    {1, "1"}, {16, "16"}, {17, "17"},
    // Sony 0x000D
    {0, "Off"}, {1, "On"},
    // Sony 0x000E
    {0, "Off"}, {1, "On"},
    // Sony 0x000F
    {16, "16"}, {32, "32"}, {64, "64"}, {80, "80"}, {96, "96"}, {160, "160"},
    // Sony 0x0011
    {0, "0"}, {64, "64"},
    // Sony 0x0012
    {0, "No"}, {1, "Yes"},
    // Sony 0x0013
    {1, "1"}, {2, "2"}, {4, "4"},
    // Sony 0x0014
    {0, "Off"}, {1, "On"},
    // Sony 0x0015
    {1, "1"}, {2, "2"}, {4, "4"},
    // Sony 0x0016
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"}, {7, "7"},
    // Sony 0x0017
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"},
    {14, "14"}, {15, "15"}, {20, "20"}, {21, "21"}, {22, "22"}, {255, "255"},
    // Sony 0x0018
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x0019
    {1, "1"}, {16, "16"},
    // Sony 0x001A
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {8, "8"}, {9, "9"}, {11, "11"},
    {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    // Sony 0x001B
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x001C
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"},
    // Sony 0x001D
    {8, "8"}, {23, "23"}, {51, "51"},
    // Sony 0x001E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {5, "5"}, {7, "7"}, {9, "9"}, {10, "10"},
    // Sony 0x001F
    {0, "0"}, {1, "1"}, {2, "2"},
    // Sony 0x0020
    {1, "1"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"},
    // Sony 0x0021
    {1, "1"}, {2, "2"},
    // Sony 0x0022
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {10, "10"}, {100, "100"},
    {200, "200"},
    // Sony 0x0023
    {0, "0"}, {1, "1"}, {2, "2"},
    // Sony 0x0024
    {1, "1"}, {3, "3"}, {6, "6"}, {8, "8"},
    // Sony 0x0025
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x0026
    {16, "16"}, {17, "17"}, {19, "19"},
    // Sony 0x0027
    {17, "17"}, {18, "18"}, {19, "19"},
    // Sony 0x0028
    {1, "1"}, {3, "3"}, {6, "6"}, {8, "8"},
    // Sony 0x0029
    {1, "1"}, {3, "3"}, {6, "6"}, {8, "8"},
    // Sony 0x002A
    {0, "On"}, {1, "Off"},
    // Sony 0x002B
    {0, "Off"}, {1, "On"},
    // Sony 0x002C
    {0, "0"}, {56, "56"},
    // Sony 0x002D
    {1, "1"}, {16, "16"}, {17, "17"},
    // Sony 0x002E
    {33, "33"}, {34, "34"}, {35, "35"}, {36, "36"}, {37, "37"}, {38, "38"}, {39, "39"}, {40, "40"},
    {41, "41"},
    // Sony 0x002F
    {16, "16"}, {33, "33"}, {34, "34"},
    // Sony 0x0030
    {1, "1"}, {16, "16"},
    // Sony 0x0031
    {0, "0"}, {2, "2"}, {64, "64"}, {65, "65"}, {66, "66"}, {128, "128"}, {129, "129"},
    // Sony 0x0032
    {1, "1"}, {2, "2"},
    // Sony 0x0033
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Sony 0x0034
    {16, "16"}, {33, "33"}, {34, "34"}, {48, "48"}, {81, "81"}, {82, "82"}, {113, "113"},
    {117, "117"}, {145, "145"}, {146, "146"}, {192, "192"}, {209, "209"}, {210, "210"},
    {211, "211"}, {212, "212"}, {213, "213"}, {214, "214"},
    // Sony 0x0035
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {14, "14"}, {16, "16"}, {17, "17"}, {18, "18"},
    {19, "19"}, {21, "21"}, {22, "22"}, {23, "23"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"},
    {30, "30"}, {32, "32"}, {33, "33"}, {36, "36"}, {37, "37"}, {42, "42"}, {43, "43"}, {45, "45"},
    {46, "46"},
    // Sony 0x0036
    {0, "0"}, {1, "1"}, {2, "2"},
    // Sony 0x0037
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {13, "13"}, {15, "15"}, {16, "16"}, {17, "17"}, {18, "18"},
    {19, "19"}, {20, "20"}, {255, "255"},
    // Sony 0x003A
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Sony 0x003C
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {8, "8"}, {9, "9"}, {16, "16"}, {17, "17"},
    {18, "18"}, {19, "19"}, {20, "20"}, {21, "21"}, {35, "35"},
    // Sony 0x003D
    {0, "Off"}, {1, "On"},
    // Sony 0x003E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x003F
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Sony 0x0040
    {1, "Off"}, {2, "On"},
    // Sony 0x0041
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {8, "8"}, {9, "9"}, {11, "11"},
    {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    // Sony 0x0042
    {0, "Off"}, {1, "Low"}, {2, "Normal"}, {3, "High"},
    // Sony 0x0043
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {14, "14"}, {16, "16"}, {17, "17"}, {18, "18"},
    {19, "19"}, {21, "21"}, {22, "22"}, {23, "23"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"},
    {30, "30"}, {32, "32"}, {33, "33"}, {36, "36"}, {37, "37"}, {42, "42"}, {43, "43"}, {45, "45"},
    {46, "46"},
    // Sony 0x0044
    {0, "Off"}, {1, "On"},
    // Sony 0x0048
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x0049
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x004A
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x004C
    {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {17, "17"}, {18, "18"}, {34, "34"},
    // Sony 0x004D
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x0050
    {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Sony 0x0053
    {0, "0"}, {1, "1"}, {2, "2"}, {4, "4"},
    // Sony 0x0054
    {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x0055
    {1, "1"}, {2, "2"},
    // Sony 0x0056
    {0, "0"}, {2, "2"}, {16, "16"}, {32, "32"}, {34, "34"}, {35, "35"}, {48, "48"},
    // Sony 0x0058
    {33, "33"}, {50, "50"},
    // Sony 0x005A
    {0, "No"}, {1, "Yes"},
    // Sony 0x005B
    {0, "0"}, {1, "1"},
    // Sony 0x005D
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x005E
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x0069
    {0, "Off"}, {1, "On"},
    // Sony 0x006A
    {0, "Off"}, {1, "On"},
    // Sony 0x0076
    {0, "0"}, {1, "1"},
    // Sony 0x0077
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"},
    // Sony 0x0078
    {121, "Fired"}, {122, "Fired"}, {136, "Did not fire"},
    // Sony 0x007C
    {136, "136"}, {167, "167"}, {182, "182"},
    // Sony 0x007E
    {1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}, {7, "7"}, {10, "10"}, {11, "11"},
    // Sony 0x007F
    {0, "0"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"},
    // Sony 0x0082
    {0, "0"}, {2, "2"},
    // Sony 0x0083
    {1, "1"}, {16, "16"},
    // Sony 0x0084
    {0, "0"}, {16, "16"}, {32, "32"},
    // Sony 0x0085
    {0, "0"}, {16, "16"}, {33, "33"}, {34, "34"},
    // Sony 0x0086
    {1, "1"}, {2, "2"},
    // Sony 0x0088
    {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x008A
    {1, "1"}, {16, "16"},
    // Sony 0x008B
    {0, "0"}, {1, "1"}, {16, "16"},
    // Sony 0x008E
    {1, "1"}, {16, "16"},
    // Sony 0x0099
    {1, "1"}, {16, "16"}, {17, "17"},
    // Sony 0x009B
    {1, "1"}, {16, "16"}, {17, "17"},
    // Sony 0x00BD
    {0, "0"}, {98, "98"},
    // Sony 0x0102
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {4294967295, "n/a"},
    // Sony 0x0105
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x0106
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x010B
    {0, "No"}, {1, "Yes"},
    // Sony 0x010C
    {0, "0"}, {255, "255"},
    // Sony 0x0115
    {0, "Auto"}, {1, "Daylight"}, {16, "Custom 2"}, {32, "32"}, {48, "48"}, {64, "64"}, {80, "80"},
    {96, "96"}, {112, "112"}, {128, "128"},
    // Sony 0x0131
    {0, "Off"}, {1, "On"},
    // Sony 0x0133
    {7, "7"}, {23, "23"},
    // Sony 0x0139
    {7, "7"}, {23, "23"},
    // Sony 0x013F
    {7, "7"}, {23, "23"},
    // Sony 0x016E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {13, "13"}, {14, "14"}, {15, "15"}, {16, "16"},
    {17, "17"}, {18, "18"},
    // Sony 0x017E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {11, "11"}, {12, "12"}, {14, "14"}, {16, "16"}, {17, "17"}, {18, "18"},
    {19, "19"}, {21, "21"}, {22, "22"}, {23, "23"}, {26, "26"}, {27, "27"}, {28, "28"}, {29, "29"},
    {30, "30"}, {32, "32"}, {33, "33"}, {36, "36"}, {37, "37"}, {42, "42"}, {43, "43"}, {45, "45"},
    {46, "46"},
    // Sony 0x0283
    {1, "1"}, {16, "16"},
    // Sony 0x0284
    {0, "0"}, {16, "16"}, {32, "32"},
    // Sony 0x0285
    {0, "0"}, {16, "16"}, {33, "33"}, {34, "34"},
    // Sony 0x0286
    {1, "1"}, {2, "2"},
    // Sony 0x0288
    {1, "1"}, {2, "2"}, {3, "3"},
    // Sony 0x028B
    {0, "0"}, {1, "1"}, {16, "16"},
    // Sony 0x030C
    {0, "0"}, {255, "255"},
    // Sony 0x0600
    {0, "No"}, {1, "Yes"},
    // Sony 0x0601
    {0, "0"}, {1, "1"},
    // Sony 0x0603
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x0604
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x1000
    {0, "Off"}, {1, "On"},
    // Sony 0x17F1
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x17F2
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x17F8
    {0, "No"}, {1, "Yes"},
    // Sony 0x17F9
    {11, "11"}, {16, "16"},
    // Sony 0x188C
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {5, "5"},
    // Sony 0x1891
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x1892
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x1898
    {0, "No"}, {1, "Yes"},
    // Sony 0x1899
    {11, "11"}, {16, "16"},
    // Sony 0x18BD
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x18BE
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x18C4
    {0, "No"}, {1, "Yes"},
    // Sony 0x18C5
    {11, "11"}, {16, "16"},
    // Sony 0x18ED
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x18EE
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x18F4
    {0, "No"}, {1, "Yes"},
    // Sony 0x18F5
    {11, "11"}, {16, "16"},
    // Sony 0x192C
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {5, "5"},
    // Sony 0x1958
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {5, "5"},
    // Sony 0x1A88
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {5, "5"},
    // Sony 0x2008
    {0, "Off"}, {1, "On"}, {65537, "65537"}, {4294901760, "4294901760"}, {4294901761, "4294901761"},
    {4294967295, "4294967295"},
    // Sony 0x2009
    {0, "Standard"}, {1, "Low"}, {2, "Strong"}, {3, "Off"}, {256, "256"}, {65535, "65535"},
    // Sony 0x200B
    {0, "0"}, {1, "1"}, {255, "255"},
    // Sony 0x200E
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"},
    {9, "9"}, {10, "10"}, {13, "13"}, {16, "16"}, {17, "17"}, {18, "18"}, {19, "19"}, {20, "20"},
    {32, "32"}, {33, "33"}, {34, "34"}, {48, "48"}, {49, "49"}, {50, "50"}, {51, "51"}, {52, "52"},
    {53, "53"}, {54, "54"}, {64, "64"}, {65, "65"}, {66, "66"}, {80, "80"}, {97, "97"}, {98, "98"},
    {112, "112"}, {113, "113"}, {114, "114"},
    // Sony 0x200F
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4294967295, "4294967295"},
    // Sony 0x2011
    {0, "0"}, {2, "2"}, {4294967295, "4294967295"},
    // Sony 0x2012
    {0, "0"}, {2, "2"}, {4294967295, "4294967295"},
    // Sony 0x2013
    {0, "0"}, {2, "2"}, {4294967295, "4294967295"},
    // Sony 0x2016
    {0, "No"}, {1, "Yes"},
    // Sony 0x2017
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {5, "5"},
    // Sony 0x201A
    {0, "Off"}, {1, "On"},
    // Sony 0x201B
    {0, "Manual"}, {2, "AF-S"}, {3, "AF-C"}, {4, "AF-A"}, {6, "DMF"}, {7, "7"},
    // Sony 0x2021
    {0, "0"}, {1, "1"}, {2, "2"},
    // Sony 0x2023
    {0, "0"}, {1, "1"},
    // Sony 0x2029
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {65535, "65535"},
    // Sony 0x202B
    {0, "0"}, {1, "1"}, {2, "2"},
    // Sony 0x202C
    {256, "256"}, {512, "512"}, {769, "769"}, {770, "770"}, {1024, "1024"}, {1280, "1280"},
    // Sony 0x205C
    {0, "0"}, {1, "1"}, {2, "2"},
    // Sony 0x850A
    {2, "2"}, {3, "3"},
    // Sony 0x9401
    {0, "0"}, {1, "1"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {255, "255"},
    // Sony 0xB024
    {0, "ISO Setting Used"}, {1, "High Key"}, {2, "Low Key"},
    // Sony 0xB025
    {0, "Off"}, {1, "Standard"}, {2, "Advanced Auto"}, {3, "Auto"}, {8, "Advanced Lv1"},
    {9, "Advanced Lv2"}, {10, "Advanced Lv3"}, {11, "Advanced Lv4"}, {12, "Advanced Lv5"},
    {16, "Lv1"}, {17, "Lv2"}, {18, "Lv3"}, {19, "Lv4"}, {20, "Lv5"},
    // Sony 0xB026
    {0, "Off"}, {1, "On"}, {4294967295, "4294967295"},
    // Sony 0xB040
    {0, "Off"}, {1, "On"}, {2, "2"}, {65535, "65535"},
    // Sony 0xB041
    {0, "Program AE"}, {1, "Portrait"}, {2, "Beach"}, {3, "Sports"}, {4, "Snow"}, {5, "Landscape"},
    {6, "Auto"}, {7, "Aperture-priority AE"}, {8, "Shutter speed priority AE"},
    {9, "Night Scene / Twilight"}, {10, "Hi-Speed Shutter"}, {11, "Twilight Portrait"},
    {12, "Soft Snap/Portrait"}, {13, "Fireworks"}, {14, "Smile Shutter"}, {15, "Manual"},
    {18, "High Sensitivity"}, {19, "Macro"}, {20, "Advanced Sports Shooting"}, {29, "Underwater"},
    {33, "Food"}, {34, "Sweep Panorama"}, {35, "Handheld Night Shot"}, {36, "Anti Motion Blur"},
    {37, "Pet"}, {38, "Backlight Correction HDR"}, {39, "39"}, {40, "Superior Auto"}, {41, "41"},
    {42, "42"}, {65535, "65535"},
    // Sony 0xB042
    {1, "1"}, {2, "2"}, {4, "4"}, {65535, "65535"},
    // Sony 0xB044
    {0, "0"}, {1, "1"}, {65535, "65535"},
    // Sony 0xB047
    {0, "0"}, {1, "1"}, {2, "2"}, {65535, "65535"},
    // Sony 0xB048
    {-32768, "Low"}, {-9, "-9/3"}, {-8, "-8/3"}, {-7, "-7/3"}, {-6, "-6/3"}, {-5, "-5/3"},
    {-4, "-4/3"}, {-3, "-3/3"}, {-2, "-2/3"}, {-1, "-1/3"}, {0, "Normal"}, {1, "+1/3"}, {2, "+2/3"},
    {3, "+3/3"}, {4, "+4/3"}, {5, "+5/3"}, {6, "+6/3"}, {9, "+9/3"}, {128, "n/a"}, {32767, "High"},
    // Sony 0xB049
    {0, "0"}, {2, "2"}, {5, "5"}, {6, "6"}, {8, "8"}, {65535, "65535"},
    // Sony 0xB04A
    {0, "0"}, {65535, "65535"},
    // Sony 0xB04E
    {0, "0"}, {2, "2"}, {3, "3"}, {5, "5"}, {6, "6"},
    // Sony 0xB04F
    {0, "0"}, {1, "1"}, {2, "2"},
    // Sony 0xB050
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {65535, "65535"},
    // Sony 0xB052
    {0, "Off"}, {1, "On"}, {2, "2"},
    // Sony 0xB054
    {0, "Auto"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"},
    {14, "14"}, {15, "15"}, {17, "6000K (Cloudy)"}, {18, "5300K (Fine Weather)"}, {19, "19"},
    // Sony 0xE303
    {1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}, {6, "6"}, {255, "255"},
};

// Per module: tag ids rising; the rows of a key are [first_row, first_row + row_count).
constexpr ModuleKey kKeys[] = {
    {0x0004, 2, 0},  // Apple
    {0x0007, 2, 2},  // Apple
    {0x000A, 2, 4},  // Apple
    {0x0014, 5, 6},  // Apple
    {0x002E, 3, 11},  // Apple
    {0x0000, 2, 14},  // Canon
    {0x0001, 2, 16},  // Canon
    {0x0002, 2, 18},  // Canon
    {0x0003, 2, 20},  // Canon
    {0x0004, 2, 22},  // Canon
    {0x0005, 2, 24},  // Canon
    {0x0006, 2, 26},  // Canon
    {0x0007, 2, 28},  // Canon
    {0x0008, 4, 30},  // Canon
    {0x0009, 2, 34},  // Canon
    {0x000A, 2, 36},  // Canon
    {0x000B, 2, 38},  // Canon
    {0x000C, 6, 40},  // Canon
    {0x000D, 2, 46},  // Canon
    {0x000E, 3, 48},  // Canon
    {0x000F, 2, 51},  // Canon
    {0x0010, 5, 53},  // Canon
    {0x0011, 3, 58},  // Canon
    {0x0012, 2, 61},  // Canon
    {0x0013, 3, 63},  // Canon
    {0x0014, 5, 66},  // Canon
    {0x0015, 4, 71},  // Canon
    {0x0017, 3, 75},  // Canon
    {0x0018, 4, 78},  // Canon
    {0x0019, 2, 82},  // Canon
    {0x001A, 2, 84},  // Canon
    {0x001B, 2, 86},  // Canon
    {0x001C, 4, 88},  // Canon
    {0x001D, 2, 92},  // Canon
    {0x001E, 3, 94},  // Canon
    {0x0020, 2, 97},  // Canon
    {0x0021, 5, 99},  // Canon
    {0x0022, 10, 104},  // Canon
    {0x0023, 7, 114},  // Canon
    {0x0027, 3, 121},  // Canon
    {0x0028, 8, 124},  // Canon
    {0x0029, 5, 132},  // Canon
    {0x002D, 2, 137},  // Canon
    {0x002E, 3, 139},  // Canon
    {0x0030, 3, 142},  // Canon
    {0x0031, 3, 145},  // Canon
    {0x0032, 2, 148},  // Canon
    {0x0035, 3, 150},  // Canon
    {0x0036, 3, 153},  // Canon
    {0x0038, 3, 156},  // Canon
    {0x003A, 3, 159},  // Canon
    {0x003D, 75, 162},  // Canon
    {0x0041, 6, 237},  // Canon
    {0x0044, 22, 243},  // Canon
    {0x0047, 6, 265},  // Canon
    {0x004A, 22, 271},  // Canon
    {0x004B, 24, 293},  // Canon
    {0x0051, 24, 317},  // Canon
    {0x0054, 22, 341},  // Canon
    {0x005E, 22, 363},  // Canon
    {0x006C, 24, 385},  // Canon
    {0x006F, 22, 409},  // Canon
    {0x0073, 22, 431},  // Canon
    {0x0077, 22, 453},  // Canon
    {0x0078, 22, 475},  // Canon
    {0x007B, 22, 497},  // Canon
    {0x007D, 3, 519},  // Canon
    {0x0083, 3, 522},  // Canon
    {0x0084, 3, 525},  // Canon
    {0x0086, 24, 528},  // Canon
    {0x0088, 6, 552},  // Canon
    {0x008C, 6, 558},  // Canon
    {0x0096, 3, 564},  // Canon
    {0x00A0, 6, 567},  // Canon
    {0x00A4, 6, 573},  // Canon
    {0x00A7, 24, 579},  // Canon
    {0x00AB, 24, 603},  // Canon
    {0x00AF, 9, 627},  // Canon
    {0x00B0, 24, 636},  // Canon
    {0x00B3, 24, 660},  // Canon
    {0x00B4, 3, 684},  // Canon
    {0x00B8, 6, 687},  // Canon
    {0x00BC, 6, 693},  // Canon
    {0x00BD, 4, 699},  // Canon
    {0x00BE, 4, 703},  // Canon
    {0x00BF, 4, 707},  // Canon
    {0x00C2, 22, 711},  // Canon
    {0x00C9, 4, 733},  // Canon
    {0x00D0, 6, 737},  // Canon
    {0x00D4, 6, 743},  // Canon
    {0x00D8, 10, 749},  // Canon
    {0x00DA, 10, 759},  // Canon
    {0x00DC, 10, 769},  // Canon
    {0x00E8, 6, 779},  // Canon
    {0x00EC, 6, 785},  // Canon
    {0x00F0, 10, 791},  // Canon
    {0x00F2, 10, 801},  // Canon
    {0x00F4, 10, 811},  // Canon
    {0x00FA, 24, 821},  // Canon
    {0x0108, 6, 845},  // Canon
    {0x010C, 10, 851},  // Canon
    {0x010E, 10, 861},  // Canon
    {0x0110, 10, 871},  // Canon
    {0x0131, 22, 881},  // Canon
    {0x0169, 24, 903},  // Canon
    {0x0402, 2, 927},  // Canon
    {0x0001, 9, 929},  // Casio
    {0x0002, 3, 938},  // Casio
    {0x0003, 5, 941},  // Casio
    {0x0005, 5, 946},  // Casio
    {0x0007, 6, 951},  // Casio
    {0x0008, 4, 957},  // Casio
    {0x0009, 7, 961},  // Casio
    {0x000A, 6, 968},  // Casio
    {0x000B, 6, 974},  // Casio
    {0x000C, 6, 980},  // Casio
    {0x000D, 2, 986},  // Casio
    {0x0016, 5, 988},  // Casio
    {0x0017, 9, 993},  // Casio
    {0x0018, 17, 1002},  // Casio
    {0x0019, 6, 1019},  // Casio
    {0x001F, 3, 1025},  // Casio
    {0x0020, 3, 1028},  // Casio
    {0x0021, 3, 1031},  // Casio
    {0x002C, 4, 1034},  // Casio
    {0x2012, 9, 1038},  // Casio
    {0x3000, 8, 1047},  // Casio
    {0x3001, 5, 1055},  // Casio
    {0x3002, 3, 1060},  // Casio
    {0x3003, 7, 1063},  // Casio
    {0x3008, 5, 1070},  // Casio
    {0x3009, 6, 1075},  // Casio
    {0x3015, 3, 1081},  // Casio
    {0x3016, 5, 1084},  // Casio
    {0x3017, 7, 1089},  // Casio
    {0x301B, 13, 1096},  // Casio
    {0x3020, 4, 1109},  // Casio
    {0x302A, 4, 1113},  // Casio
    {0x302B, 3, 1117},  // Casio
    {0x3031, 5, 1120},  // Casio
    {0x4003, 4, 1125},  // Casio
    {0x0001, 2, 1129},  // DJI
    {0x0001, 3, 1131},  // Fujifilm
    {0x0003, 3, 1134},  // Fujifilm
    {0x006C, 3, 1137},  // Fujifilm
    {0x0117, 2, 1140},  // Fujifilm
    {0x1001, 11, 1142},  // Fujifilm
    {0x1002, 20, 1153},  // Fujifilm
    {0x1003, 20, 1173},  // Fujifilm
    {0x1004, 6, 1193},  // Fujifilm
    {0x1006, 3, 1199},  // Fujifilm
    {0x100B, 3, 1202},  // Fujifilm
    {0x100E, 9, 1205},  // Fujifilm
    {0x100F, 11, 1214},  // Fujifilm
    {0x1010, 25, 1225},  // Fujifilm
    {0x1020, 2, 1250},  // Fujifilm
    {0x1021, 3, 1252},  // Fujifilm
    {0x1022, 4, 1255},  // Fujifilm
    {0x1030, 2, 1259},  // Fujifilm
    {0x1031, 33, 1261},  // Fujifilm
    {0x1033, 2, 1294},  // Fujifilm
    {0x1034, 3, 1296},  // Fujifilm
    {0x1037, 4, 1299},  // Fujifilm
    {0x1045, 2, 1303},  // Fujifilm
    {0x1047, 3, 1305},  // Fujifilm
    {0x1048, 3, 1308},  // Fujifilm
    {0x104C, 3, 1311},  // Fujifilm
    {0x104D, 5, 1314},  // Fujifilm
    {0x104E, 3, 1319},  // Fujifilm
    {0x1050, 4, 1322},  // Fujifilm
    {0x1102, 3, 1326},  // Fujifilm
    {0x1150, 6, 1329},  // Fujifilm
    {0x1154, 4, 1335},  // Fujifilm
    {0x1201, 17, 1339},  // Fujifilm
    {0x1210, 3, 1356},  // Fujifilm
    {0x1300, 2, 1359},  // Fujifilm
    {0x1301, 2, 1361},  // Fujifilm
    {0x1302, 2, 1363},  // Fujifilm
    {0x1400, 2, 1365},  // Fujifilm
    {0x1401, 16, 1367},  // Fujifilm
    {0x1402, 6, 1383},  // Fujifilm
    {0x1425, 7, 1389},  // Fujifilm
    {0x1436, 2, 1396},  // Fujifilm
    {0x1443, 2, 1398},  // Fujifilm
    {0x1444, 3, 1400},  // Fujifilm
    {0x1445, 2, 1403},  // Fujifilm
    {0x3803, 4, 1405},  // Fujifilm
    {0x3804, 2, 1409},  // Fujifilm
    {0x3806, 2, 1411},  // Fujifilm
    {0x3824, 2, 1413},  // Fujifilm
    {0x0202, 2, 1415},  // GE
    {0x0400, 4, 1417},  // GeoTiff
    {0x0401, 3, 1421},  // GeoTiff
    {0x0803, 12, 1424},  // GeoTiff
    {0x0804, 24, 1436},  // GeoTiff
    {0x0806, 24, 1460},  // GeoTiff
    {0x0808, 36, 1484},  // GeoTiff
    {0x080C, 24, 1520},  // GeoTiff
    {0x0C03, 29, 1544},  // GeoTiff
    {0x0C04, 24, 1573},  // GeoTiff
    {0x1000, 40, 1597},  // GeoTiff
    {0x1002, 40, 1637},  // GeoTiff
    {0x1003, 24, 1677},  // GeoTiff
    {0xB799, 11, 1701},  // GeoTiff
    {0xB7A0, 14, 1712},  // GeoTiff
    {0xB7A1, 24, 1726},  // GeoTiff
    {0x0000, 13, 1750},  // Minolta
    {0x0001, 8, 1763},  // Minolta
    {0x0002, 3, 1771},  // Minolta
    {0x0003, 5, 1774},  // Minolta
    {0x0004, 8, 1779},  // Minolta
    {0x0005, 2, 1787},  // Minolta
    {0x0006, 7, 1789},  // Minolta
    {0x0007, 3, 1796},  // Minolta
    {0x000A, 10, 1799},  // Minolta
    {0x000B, 9, 1809},  // Minolta
    {0x000C, 5, 1818},  // Minolta
    {0x000D, 9, 1823},  // Minolta
    {0x000E, 8, 1832},  // Minolta
    {0x000F, 4, 1840},  // Minolta
    {0x0010, 3, 1844},  // Minolta
    {0x0012, 3, 1847},  // Minolta
    {0x0013, 3, 1850},  // Minolta
    {0x0014, 2, 1853},  // Minolta
    {0x0015, 3, 1855},  // Minolta
    {0x0016, 8, 1858},  // Minolta
    {0x0017, 3, 1866},  // Minolta
    {0x001A, 2, 1869},  // Minolta
    {0x001C, 2, 1871},  // Minolta
    {0x001D, 2, 1873},  // Minolta
    {0x001E, 6, 1875},  // Minolta
    {0x001F, 2, 1881},  // Minolta
    {0x0020, 2, 1883},  // Minolta
    {0x0021, 2, 1885},  // Minolta
    {0x0022, 2, 1887},  // Minolta
    {0x0023, 7, 1889},  // Minolta
    {0x0024, 6, 1896},  // Minolta
    {0x0025, 2, 1902},  // Minolta
    {0x0026, 2, 1904},  // Minolta
    {0x0027, 3, 1906},  // Minolta
    {0x0028, 5, 1909},  // Minolta
    {0x002A, 2, 1914},  // Minolta
    {0x002B, 2, 1916},  // Minolta
    {0x002C, 3, 1918},  // Minolta
    {0x002F, 5, 1921},  // Minolta
    {0x0030, 2, 1926},  // Minolta
    {0x0031, 10, 1928},  // Minolta
    {0x0032, 4, 1938},  // Minolta
    {0x0033, 3, 1942},  // Minolta
    {0x0034, 13, 1945},  // Minolta
    {0x0036, 8, 1958},  // Minolta
    {0x0037, 2, 1966},  // Minolta
    {0x003B, 3, 1968},  // Minolta
    {0x003C, 4, 1971},  // Minolta
    {0x003E, 3, 1975},  // Minolta
    {0x003F, 2, 1978},  // Minolta
    {0x0040, 2, 1980},  // Minolta
    {0x0041, 2, 1982},  // Minolta
    {0x0042, 2, 1984},  // Minolta
    {0x0043, 2, 1986},  // Minolta
    {0x0044, 2, 1988},  // Minolta
    {0x0045, 4, 1990},  // Minolta
    {0x0046, 2, 1994},  // Minolta
    {0x0047, 2, 1996},  // Minolta
    {0x0048, 2, 1998},  // Minolta
    {0x0049, 2, 2000},  // Minolta
    {0x004A, 2, 2002},  // Minolta
    {0x004B, 3, 2004},  // Minolta
    {0x004C, 2, 2007},  // Minolta
    {0x004D, 2, 2009},  // Minolta
    {0x004E, 2, 2011},  // Minolta
    {0x0050, 22, 2013},  // Minolta
    {0x0051, 22, 2035},  // Minolta
    {0x0052, 22, 2057},  // Minolta
    {0x0053, 3, 2079},  // Minolta
    {0x0054, 22, 2082},  // Minolta
    {0x0055, 22, 2104},  // Minolta
    {0x0056, 22, 2126},  // Minolta
    {0x0057, 2, 2148},  // Minolta
    {0x0058, 2, 2150},  // Minolta
    {0x0059, 3, 2152},  // Minolta
    {0x005A, 3, 2155},  // Minolta
    {0x005B, 2, 2158},  // Minolta
    {0x0060, 4, 2160},  // Minolta
    {0x0065, 3, 2164},  // Minolta
    {0x0071, 10, 2167},  // Minolta
    {0x0075, 2, 2177},  // Minolta
    {0x00B0, 2, 2179},  // Minolta
    {0x00BD, 2, 2181},  // Minolta
    {0x0100, 25, 2183},  // Minolta
    {0x0102, 6, 2208},  // Minolta
    {0x0105, 9, 2214},  // Minolta
    {0x0107, 2, 2223},  // Minolta
    {0x0109, 2, 2225},  // Minolta
    {0x010A, 3, 2227},  // Minolta
    {0x0113, 2, 2230},  // Minolta
    {0x0115, 9, 2232},  // Minolta
    {0x49C2, 2, 2241},  // Minolta
    {0x0000, 2, 2243},  // Nikon
    {0x0001, 3, 2245},  // Nikon
    {0x0002, 8, 2248},  // Nikon
    {0x0003, 4, 2256},  // Nikon
    {0x0004, 4, 2260},  // Nikon
    {0x0005, 6, 2264},  // Nikon
    {0x0006, 6, 2270},  // Nikon
    {0x0007, 5, 2276},  // Nikon
    {0x0008, 4, 2281},  // Nikon
    {0x000A, 12, 2285},  // Nikon
    {0x000C, 8, 2297},  // Nikon
    {0x000E, 37, 2305},  // Nikon
    {0x000F, 37, 2342},  // Nikon
    {0x0010, 10, 2379},  // Nikon
    {0x0012, 3, 2389},  // Nikon
    {0x0017, 4, 2392},  // Nikon
    {0x0018, 5, 2396},  // Nikon
    {0x001A, 4, 2401},  // Nikon
    {0x001E, 3, 2405},  // Nikon
    {0x0020, 2, 2408},  // Nikon
    {0x0022, 2, 2410},  // Nikon
    {0x0024, 4, 2412},  // Nikon
    {0x0025, 3, 2416},  // Nikon
    {0x002A, 4, 2419},  // Nikon
    {0x002B, 6, 2423},  // Nikon
    {0x0030, 45, 2429},  // Nikon
    {0x0034, 7, 2474},  // Nikon
    {0x0036, 3, 2481},  // Nikon
    {0x0037, 14, 2484},  // Nikon
    {0x0038, 13, 2498},  // Nikon
    {0x003E, 3, 2511},  // Nikon
    {0x003F, 6, 2514},  // Nikon
    {0x0040, 11, 2520},  // Nikon
    {0x0044, 6, 2531},  // Nikon
    {0x0047, 6, 2537},  // Nikon
    {0x0048, 7, 2543},  // Nikon
    {0x004A, 2, 2550},  // Nikon
    {0x0052, 2, 2552},  // Nikon
    {0x005C, 5, 2554},  // Nikon
    {0x005F, 2, 2559},  // Nikon
    {0x0060, 2, 2561},  // Nikon
    {0x0066, 3, 2563},  // Nikon
    {0x006A, 8, 2566},  // Nikon
    {0x0075, 4, 2574},  // Nikon
    {0x007D, 3, 2578},  // Nikon
    {0x0082, 2, 2581},  // Nikon
    {0x0087, 7, 2583},  // Nikon
    {0x008C, 3, 2590},  // Nikon
    {0x0093, 12, 2593},  // Nikon
    {0x0098, 3, 2605},  // Nikon
    {0x009A, 3, 2608},  // Nikon
    {0x009D, 4, 2611},  // Nikon
    {0x00B1, 7, 2615},  // Nikon
    {0x00B8, 2, 2622},  // Nikon
    {0x00BA, 2, 2624},  // Nikon
    {0x00BF, 2, 2626},  // Nikon
    {0x00D0, 2, 2628},  // Nikon
    {0x00D2, 2, 2630},  // Nikon
    {0x00E8, 2, 2632},  // Nikon
    {0x00F4, 2, 2634},  // Nikon
    {0x0100, 2, 2636},  // Nikon
    {0x0104, 2, 2638},  // Nikon
    {0x0112, 4, 2640},  // Nikon
    {0x0114, 2, 2644},  // Nikon
    {0x011E, 4, 2646},  // Nikon
    {0x0120, 2, 2650},  // Nikon
    {0x0122, 4, 2652},  // Nikon
    {0x0124, 2, 2656},  // Nikon
    {0x0128, 3, 2658},  // Nikon
    {0x0134, 4, 2661},  // Nikon
    {0x013C, 3, 2665},  // Nikon
    {0x0142, 2, 2668},  // Nikon
    {0x0143, 2, 2670},  // Nikon
    {0x0144, 4, 2672},  // Nikon
    {0x0146, 4, 2676},  // Nikon
    {0x0148, 4, 2680},  // Nikon
    {0x014E, 48, 2684},  // Nikon
    {0x0152, 2, 2732},  // Nikon
    {0x0156, 2, 2734},  // Nikon
    {0x015A, 4, 2736},  // Nikon
    {0x015C, 3, 2740},  // Nikon
    {0x015E, 48, 2743},  // Nikon
    {0x0160, 4, 2791},  // Nikon
    {0x0162, 48, 2795},  // Nikon
    {0x016C, 7, 2843},  // Nikon
    {0x0184, 2, 2850},  // Nikon
    {0x0186, 2, 2852},  // Nikon
    {0x019C, 2, 2854},  // Nikon
    {0x01A0, 4, 2856},  // Nikon
    {0x01A2, 2, 2860},  // Nikon
    {0x01A4, 2, 2862},  // Nikon
    {0x01A8, 5, 2864},  // Nikon
    {0x01AE, 37, 2869},  // Nikon
    {0x01B0, 4, 2906},  // Nikon
    {0x01B2, 2, 2910},  // Nikon
    {0x01B4, 4, 2912},  // Nikon
    {0x01B6, 2, 2916},  // Nikon
    {0x01B8, 2, 2918},  // Nikon
    {0x01BC, 5, 2920},  // Nikon
    {0x01C2, 37, 2925},  // Nikon
    {0x01C8, 4, 2962},  // Nikon
    {0x01D0, 3, 2966},  // Nikon
    {0x01DC, 4, 2969},  // Nikon
    {0x01F4, 2, 2973},  // Nikon
    {0x01F6, 4, 2975},  // Nikon
    {0x01F8, 7, 2979},  // Nikon
    {0x01FE, 2, 2986},  // Nikon
    {0x020E, 2, 2988},  // Nikon
    {0x0210, 10, 2990},  // Nikon
    {0x0212, 3, 3000},  // Nikon
    {0x0213, 2, 3003},  // Nikon
    {0x0214, 5, 3005},  // Nikon
    {0x0216, 5, 3010},  // Nikon
    {0x0218, 7, 3015},  // Nikon
    {0x021A, 12, 3022},  // Nikon
    {0x0224, 10, 3034},  // Nikon
    {0x0226, 3, 3044},  // Nikon
    {0x0228, 3, 3047},  // Nikon
    {0x022A, 5, 3050},  // Nikon
    {0x022C, 7, 3055},  // Nikon
    {0x022E, 12, 3062},  // Nikon
    {0x0234, 2, 3074},  // Nikon
    {0x023A, 3, 3076},  // Nikon
    {0x023C, 2, 3079},  // Nikon
    {0x023E, 8, 3081},  // Nikon
    {0x0240, 4, 3089},  // Nikon
    {0x0241, 2, 3093},  // Nikon
    {0x0242, 2, 3095},  // Nikon
    {0x0246, 5, 3097},  // Nikon
    {0x0248, 4, 3102},  // Nikon
    {0x024A, 3, 3106},  // Nikon
    {0x024E, 3, 3109},  // Nikon
    {0x024F, 2, 3112},  // Nikon
    {0x0250, 2, 3114},  // Nikon
    {0x0252, 8, 3116},  // Nikon
    {0x0254, 3, 3124},  // Nikon
    {0x025C, 2, 3127},  // Nikon
    {0x0266, 6, 3129},  // Nikon
    {0x026A, 2, 3135},  // Nikon
    {0x026E, 4, 3137},  // Nikon
    {0x027C, 2, 3141},  // Nikon
    {0x0286, 2, 3143},  // Nikon
    {0x0288, 2, 3145},  // Nikon
    {0x028A, 30, 3147},  // Nikon
    {0x0290, 6, 3177},  // Nikon
    {0x0294, 2, 3183},  // Nikon
    {0x02BA, 4, 3185},  // Nikon
    {0x02C0, 3, 3189},  // Nikon
    {0x02C2, 4, 3192},  // Nikon
    {0x02C4, 4, 3196},  // Nikon
    {0x02C6, 10, 3200},  // Nikon
    {0x02C8, 3, 3210},  // Nikon
    {0x02CA, 2, 3213},  // Nikon
    {0x02CC, 2, 3215},  // Nikon
    {0x02CE, 3, 3217},  // Nikon
    {0x02CF, 2, 3220},  // Nikon
    {0x02D0, 2, 3222},  // Nikon
    {0x02D1, 41, 3224},  // Nikon
    {0x02D2, 2, 3265},  // Nikon
    {0x02D4, 2, 3267},  // Nikon
    {0x02D6, 2, 3269},  // Nikon
    {0x02DA, 2, 3271},  // Nikon
    {0x02E2, 4, 3273},  // Nikon
    {0x02E4, 6, 3277},  // Nikon
    {0x02E6, 4, 3283},  // Nikon
    {0x02E8, 3, 3287},  // Nikon
    {0x02EA, 4, 3290},  // Nikon
    {0x02EC, 4, 3294},  // Nikon
    {0x02EE, 10, 3298},  // Nikon
    {0x02F0, 3, 3308},  // Nikon
    {0x02F2, 4, 3311},  // Nikon
    {0x02F4, 2, 3315},  // Nikon
    {0x02F6, 3, 3317},  // Nikon
    {0x02FA, 2, 3320},  // Nikon
    {0x02FB, 2, 3322},  // Nikon
    {0x02FC, 2, 3324},  // Nikon
    {0x02FE, 2, 3326},  // Nikon
    {0x0314, 3, 3328},  // Nikon
    {0x031A, 4, 3331},  // Nikon
    {0x031C, 7, 3335},  // Nikon
    {0x0322, 2, 3342},  // Nikon
    {0x0323, 2, 3344},  // Nikon
    {0x0324, 8, 3346},  // Nikon
    {0x032C, 2, 3354},  // Nikon
    {0x0336, 4, 3356},  // Nikon
    {0x033C, 3, 3360},  // Nikon
    {0x033E, 4, 3363},  // Nikon
    {0x0340, 4, 3367},  // Nikon
    {0x0342, 10, 3371},  // Nikon
    {0x0344, 3, 3381},  // Nikon
    {0x0346, 5, 3384},  // Nikon
    {0x0348, 2, 3389},  // Nikon
    {0x034A, 3, 3391},  // Nikon
    {0x034E, 2, 3394},  // Nikon
    {0x0350, 2, 3396},  // Nikon
    {0x0352, 2, 3398},  // Nikon
    {0x0354, 3, 3400},  // Nikon
    {0x035A, 4, 3403},  // Nikon
    {0x0360, 5, 3407},  // Nikon
    {0x0364, 3, 3412},  // Nikon
    {0x036E, 8, 3415},  // Nikon
    {0x0370, 3, 3423},  // Nikon
    {0x0372, 4, 3426},  // Nikon
    {0x0374, 7, 3430},  // Nikon
    {0x0376, 2, 3437},  // Nikon
    {0x0377, 2, 3439},  // Nikon
    {0x0378, 8, 3441},  // Nikon
    {0x0380, 2, 3449},  // Nikon
    {0x0386, 2, 3451},  // Nikon
    {0x0388, 3, 3453},  // Nikon
    {0x038A, 4, 3456},  // Nikon
    {0x03EA, 4, 3460},  // Nikon
    {0x03EC, 2, 3464},  // Nikon
    {0x0414, 9, 3466},  // Nikon
    {0x041A, 6, 3475},  // Nikon
    {0x048A, 4, 3481},  // Nikon
    {0x048C, 9, 3485},  // Nikon
    {0x0532, 2, 3494},  // Nikon
    {0x0592, 4, 3496},  // Nikon
    {0x0594, 24, 3500},  // Nikon
    {0x05B0, 2, 3524},  // Nikon
    {0x05C2, 4, 3526},  // Nikon
    {0x05C4, 24, 3530},  // Nikon
    {0x05CA, 15, 3554},  // Nikon
    {0x05DA, 4, 3569},  // Nikon
    {0x05DC, 24, 3573},  // Nikon
    {0x05E0, 2, 3597},  // Nikon
    {0x05E2, 15, 3599},  // Nikon
    {0x05F8, 2, 3614},  // Nikon
    {0x0610, 8, 3616},  // Nikon
    {0x061D, 2, 3624},  // Nikon
    {0x0624, 2, 3626},  // Nikon
    {0x0625, 2, 3628},  // Nikon
    {0x0640, 8, 3630},  // Nikon
    {0x0648, 2, 3638},  // Nikon
    {0x064D, 2, 3640},  // Nikon
    {0x0654, 2, 3642},  // Nikon
    {0x0655, 2, 3644},  // Nikon
    {0x0660, 2, 3646},  // Nikon
    {0x0664, 2, 3648},  // Nikon
    {0x066D, 2, 3650},  // Nikon
    {0x0678, 2, 3652},  // Nikon
    {0x0690, 2, 3654},  // Nikon
    {0x0694, 2, 3656},  // Nikon
    {0x069A, 15, 3658},  // Nikon
    {0x069D, 2, 3673},  // Nikon
    {0x06A2, 4, 3675},  // Nikon
    {0x06A4, 24, 3679},  // Nikon
    {0x06A8, 8, 3703},  // Nikon
    {0x06AA, 15, 3711},  // Nikon
    {0x06B0, 2, 3726},  // Nikon
    {0x06B5, 2, 3728},  // Nikon
    {0x06BC, 2, 3730},  // Nikon
    {0x06BD, 2, 3732},  // Nikon
    {0x06C0, 2, 3734},  // Nikon
    {0x06DA, 2, 3736},  // Nikon
    {0x06DD, 5, 3738},  // Nikon
    {0x06E0, 2, 3743},  // Nikon
    {0x06F8, 2, 3745},  // Nikon
    {0x06FC, 2, 3747},  // Nikon
    {0x0705, 2, 3749},  // Nikon
    {0x0710, 8, 3751},  // Nikon
    {0x0712, 4, 3759},  // Nikon
    {0x0714, 4, 3763},  // Nikon
    {0x0722, 2, 3767},  // Nikon
    {0x0723, 2, 3769},  // Nikon
    {0x0746, 5, 3771},  // Nikon
    {0x0748, 2, 3776},  // Nikon
    {0x0762, 2, 3778},  // Nikon
    {0x076B, 2, 3780},  // Nikon
    {0x0770, 8, 3782},  // Nikon
    {0x0782, 4, 3790},  // Nikon
    {0x0783, 2, 3794},  // Nikon
    {0x0784, 4, 3796},  // Nikon
    {0x07A6, 2, 3800},  // Nikon
    {0x07C2, 2, 3802},  // Nikon
    {0x07CB, 2, 3804},  // Nikon
    {0x07D2, 2, 3806},  // Nikon
    {0x07FE, 3, 3808},  // Nikon
    {0x0800, 4, 3811},  // Nikon
    {0x0802, 6, 3815},  // Nikon
    {0x0804, 3, 3821},  // Nikon
    {0x0806, 3, 3824},  // Nikon
    {0x089E, 2, 3827},  // Nikon
    {0x08FC, 4, 3829},  // Nikon
    {0x08FE, 24, 3833},  // Nikon
    {0x0904, 15, 3857},  // Nikon
    {0x098C, 2, 3872},  // Nikon
    {0x0992, 2, 3874},  // Nikon
    {0x09AC, 2, 3876},  // Nikon
    {0x09B0, 2, 3878},  // Nikon
    {0x09B7, 2, 3880},  // Nikon
    {0x09C0, 2, 3882},  // Nikon
    {0x1013, 2, 3884},  // Nikon
    {0x174C, 49, 3886},  // Nikon
    {0x174D, 27, 3935},  // Nikon
    {0x184D, 6, 3962},  // Nikon
    {0x18C2, 3, 3968},  // Nikon
    {0x18EA, 37, 3971},  // Nikon
    {0x18EB, 41, 4008},  // Nikon
    {0x1978, 3, 4049},  // Nikon
    {0x3693, 4, 4052},  // Nikon
    {0x38BE, 4, 4056},  // Nikon
    {0x000A, 8, 4060},  // Olympus
    {0x0018, 9, 4068},  // Olympus
    {0x0100, 2, 4077},  // Olympus
    {0x0101, 2, 4079},  // Olympus
    {0x0108, 3, 4081},  // Olympus
    {0x0109, 3, 4084},  // Olympus
    {0x010A, 3, 4087},  // Olympus
    {0x010B, 2, 4090},  // Olympus
    {0x010C, 5, 4092},  // Olympus
    {0x0110, 5, 4097},  // Olympus
    {0x0111, 5, 4102},  // Olympus
    {0x0119, 2, 4107},  // Olympus
    {0x0200, 5, 4109},  // Olympus
    {0x0201, 2, 4114},  // Olympus
    {0x0202, 6, 4116},  // Olympus
    {0x0203, 3, 4122},  // Olympus
    {0x0204, 2, 4125},  // Olympus
    {0x0209, 2, 4127},  // Olympus
    {0x0300, 3, 4129},  // Olympus
    {0x0302, 3, 4132},  // Olympus
    {0x0303, 2, 4135},  // Olympus
    {0x0306, 2, 4137},  // Olympus
    {0x0309, 17, 4139},  // Olympus
    {0x0400, 6, 4156},  // Olympus
    {0x0403, 13, 4162},  // Olympus
    {0x0500, 23, 4175},  // Olympus
    {0x0504, 5, 4198},  // Olympus
    {0x0507, 3, 4203},  // Olympus
    {0x0509, 62, 4206},  // Olympus
    {0x050A, 4, 4268},  // Olympus
    {0x050B, 2, 4272},  // Olympus
    {0x050C, 2, 4274},  // Olympus
    {0x0525, 6, 4276},  // Olympus
    {0x0526, 6, 4282},  // Olympus
    {0x0538, 4, 4288},  // Olympus
    {0x053B, 6, 4292},  // Olympus
    {0x0603, 5, 4298},  // Olympus
    {0x0604, 5, 4303},  // Olympus
    {0x0902, 2, 4308},  // Olympus
    {0x1000, 12, 4310},  // Olympus
    {0x1001, 12, 4322},  // Olympus
    {0x1004, 2, 4334},  // Olympus
    {0x1005, 4, 4336},  // Olympus
    {0x100A, 2, 4340},  // Olympus
    {0x100B, 2, 4342},  // Olympus
    {0x100F, 3, 4344},  // Olympus
    {0x1010, 3, 4347},  // Olympus
    {0x1011, 2, 4350},  // Olympus
    {0x1012, 2, 4352},  // Olympus
    {0x1026, 2, 4354},  // Olympus
    {0x1029, 3, 4356},  // Olympus
    {0x1035, 2, 4359},  // Olympus
    {0x1039, 2, 4361},  // Olympus
    {0x103A, 2, 4363},  // Olympus
    {0x1204, 2, 4365},  // Olympus
    {0x120A, 2, 4367},  // Olympus
    {0x1901, 2, 4369},  // Olympus
    {0x2110, 3, 4371},  // Olympus
    {0x0001, 8, 4374},  // Panasonic
    {0x0003, 13, 4382},  // Panasonic
    {0x0007, 7, 4395},  // Panasonic
    {0x001A, 10, 4402},  // Panasonic
    {0x001C, 4, 4412},  // Panasonic
    {0x001F, 80, 4416},  // Panasonic
    {0x0020, 3, 4496},  // Panasonic
    {0x0028, 7, 4499},  // Panasonic
    {0x002A, 8, 4506},  // Panasonic
    {0x002D, 12, 4514},  // Panasonic
    {0x002E, 8, 4526},  // Panasonic
    {0x0030, 4, 4534},  // Panasonic
    {0x0031, 4, 4538},  // Panasonic
    {0x0032, 3, 4542},  // Panasonic
    {0x0034, 2, 4545},  // Panasonic
    {0x0035, 4, 4547},  // Panasonic
    {0x0038, 7, 4551},  // Panasonic
    {0x003A, 2, 4558},  // Panasonic
    {0x003B, 2, 4560},  // Panasonic
    {0x003E, 2, 4562},  // Panasonic
    {0x0042, 13, 4564},  // Panasonic
    {0x0043, 5, 4577},  // Panasonic
    {0x0045, 7, 4582},  // Panasonic
    {0x0048, 3, 4589},  // Panasonic
    {0x0049, 2, 4592},  // Panasonic
    {0x005D, 4, 4594},  // Panasonic
    {0x0062, 2, 4598},  // Panasonic
    {0x0070, 5, 4600},  // Panasonic
    {0x007C, 2, 4605},  // Panasonic
    {0x0089, 14, 4607},  // Panasonic
    {0x008A, 2, 4621},  // Panasonic
    {0x008F, 6, 4623},  // Panasonic
    {0x0093, 5, 4629},  // Panasonic
    {0x0096, 4, 4634},  // Panasonic
    {0x009E, 7, 4638},  // Panasonic
    {0x009F, 3, 4645},  // Panasonic
    {0x00AB, 2, 4648},  // Panasonic
    {0x00AC, 5, 4650},  // Panasonic
    {0x00B3, 2, 4655},  // Panasonic
    {0x00B4, 3, 4657},  // Panasonic
    {0x00B9, 2, 4660},  // Panasonic
    {0x00BB, 10, 4662},  // Panasonic
    {0x00BC, 2, 4672},  // Panasonic
    {0x00BE, 2, 4674},  // Panasonic
    {0x00C1, 2, 4676},  // Panasonic
    {0x00CA, 2, 4678},  // Panasonic
    {0x00D2, 4, 4680},  // Panasonic
    {0x00D4, 2, 4684},  // Panasonic
    {0x00E9, 14, 4686},  // Panasonic
    {0x00EE, 2, 4700},  // Panasonic
    {0x0300, 2, 4702},  // Panasonic
    {0x0302, 4, 4704},  // Panasonic
    {0x0304, 7, 4708},  // Panasonic
    {0x300A, 5, 4715},  // Panasonic
    {0x300B, 5, 4720},  // Panasonic
    {0x300D, 7, 4725},  // Panasonic
    {0x3033, 10, 4732},  // Panasonic
    {0x3034, 2, 4742},  // Panasonic
    {0x303A, 5, 4744},  // Panasonic
    {0x8002, 3, 4749},  // Panasonic
    {0x8003, 2, 4752},  // Panasonic
    {0x8007, 2, 4754},  // Panasonic
    {0x8008, 2, 4756},  // Panasonic
    {0x8009, 2, 4758},  // Panasonic
    {0x0000, 2, 4760},  // Pentax
    {0x0001, 3, 4762},  // Pentax
    {0x0002, 3, 4765},  // Pentax
    {0x0003, 2, 4768},  // Pentax
    {0x0004, 4, 4770},  // Pentax
    {0x0006, 30, 4774},  // Pentax
    {0x0007, 6, 4804},  // Pentax
    {0x0008, 8, 4810},  // Pentax
    {0x0009, 11, 4818},  // Pentax
    {0x000A, 13, 4829},  // Pentax
    {0x000B, 3, 4842},  // Pentax
    {0x000C, 3, 4845},  // Pentax
    {0x000D, 3, 4848},  // Pentax
    {0x000F, 23, 4851},  // Pentax
    {0x0010, 6, 4874},  // Pentax
    {0x0014, 2, 4880},  // Pentax
    {0x0017, 3, 4882},  // Pentax
    {0x0019, 11, 4885},  // Pentax
    {0x001A, 3, 4896},  // Pentax
    {0x0022, 2, 4899},  // Pentax
    {0x0023, 75, 4901},  // Pentax
    {0x0024, 75, 4976},  // Pentax
    {0x0025, 2, 5051},  // Pentax
    {0x0026, 2, 5053},  // Pentax
    {0x0037, 2, 5055},  // Pentax
    {0x003C, 11, 5057},  // Pentax
    {0x0044, 6, 5068},  // Pentax
    {0x0048, 2, 5074},  // Pentax
    {0x0049, 2, 5076},  // Pentax
    {0x004F, 27, 5078},  // Pentax
    {0x0062, 20, 5105},  // Pentax
    {0x0067, 2, 5125},  // Pentax
    {0x006F, 2, 5127},  // Pentax
    {0x0073, 9, 5129},  // Pentax
    {0x0079, 3, 5138},  // Pentax
    {0x007B, 8, 5141},  // Pentax
    {0x007F, 10, 5149},  // Pentax
    {0x0080, 4, 5159},  // Pentax
    {0x0087, 2, 5163},  // Pentax
    {0x0088, 2, 5165},  // Pentax
    {0x0103, 2, 5167},  // Pentax
    {0x0139, 2, 5169},  // Pentax
    {0x01FA, 2, 5171},  // Pentax
    {0x01FD, 4, 5173},  // Pentax
    {0x0221, 4, 5177},  // Pentax
    {0x0960, 2, 5181},  // Pentax
    {0x0020, 3, 5183},  // Ricoh
    {0x0021, 2, 5186},  // Ricoh
    {0x0022, 3, 5188},  // Ricoh
    {0x0026, 8, 5191},  // Ricoh
    {0x0027, 3, 5199},  // Ricoh
    {0x0028, 7, 5202},  // Ricoh
    {0x002A, 4, 5209},  // Ricoh
    {0x1000, 2, 5213},  // Ricoh
    {0x1002, 3, 5215},  // Ricoh
    {0x1006, 9, 5218},  // Ricoh
    {0x1007, 7, 5227},  // Ricoh
    {0x1009, 2, 5234},  // Ricoh
    {0x100A, 9, 5236},  // Ricoh
    {0x100C, 12, 5245},  // Ricoh
    {0x100D, 2, 5257},  // Ricoh
    {0x100E, 4, 5259},  // Ricoh
    {0x100F, 4, 5263},  // Ricoh
    {0x1010, 13, 5267},  // Ricoh
    {0x1011, 4, 5280},  // Ricoh
    {0x1015, 8, 5284},  // Ricoh
    {0x1016, 7, 5292},  // Ricoh
    {0x1017, 2, 5299},  // Ricoh
    {0x1018, 3, 5301},  // Ricoh
    {0x1019, 2, 5304},  // Ricoh
    {0x1200, 2, 5306},  // Ricoh
    {0x1205, 2, 5308},  // Ricoh
    {0x0000, 13, 5310},  // Samsung
    {0x0002, 5, 5323},  // Samsung
    {0x0003, 42, 5328},  // Samsung
    {0x0040, 2, 5370},  // Samsung
    {0x0041, 2, 5372},  // Samsung
    {0x0050, 3, 5374},  // Samsung
    {0x0100, 2, 5377},  // Samsung
    {0x0120, 2, 5379},  // Samsung
    {0xA011, 2, 5381},  // Samsung
    {0xA012, 2, 5383},  // Samsung
    {0x002C, 9, 5385},  // Sigma
    {0x0001, 11, 5394},  // Sony
    {0x0002, 4, 5405},  // Sony
    {0x0003, 2, 5409},  // Sony
    {0x0004, 25, 5411},  // Sony
    {0x0005, 6, 5436},  // Sony
    {0x0006, 5, 5442},  // Sony
    {0x0007, 3, 5447},  // Sony
    {0x0008, 4, 5450},  // Sony
    {0x0009, 6, 5454},  // Sony
    {0x000A, 4, 5460},  // Sony
    {0x000B, 6, 5464},  // Sony
    {0x000C, 3, 5470},  // Sony
    {0x000D, 2, 5473},  // Sony
    {0x000E, 2, 5475},  // Sony
    {0x000F, 6, 5477},  // Sony
    {0x0011, 2, 5483},  // Sony
    {0x0012, 2, 5485},  // Sony
    {0x0013, 3, 5487},  // Sony
    {0x0014, 2, 5490},  // Sony
    {0x0015, 3, 5492},  // Sony
    {0x0016, 6, 5495},  // Sony
    {0x0017, 14, 5501},  // Sony
    {0x0018, 4, 5515},  // Sony
    {0x0019, 2, 5519},  // Sony
    {0x001A, 14, 5521},  // Sony
    {0x001B, 4, 5535},  // Sony
    {0x001C, 16, 5539},  // Sony
    {0x001D, 3, 5555},  // Sony
    {0x001E, 8, 5558},  // Sony
    {0x001F, 3, 5566},  // Sony
    {0x0020, 6, 5569},  // Sony
    {0x0021, 2, 5575},  // Sony
    {0x0022, 10, 5577},  // Sony
    {0x0023, 3, 5587},  // Sony
    {0x0024, 4, 5590},  // Sony
    {0x0025, 4, 5594},  // Sony
    {0x0026, 3, 5598},  // Sony
    {0x0027, 3, 5601},  // Sony
    {0x0028, 4, 5604},  // Sony
    {0x0029, 4, 5608},  // Sony
    {0x002A, 2, 5612},  // Sony
    {0x002B, 2, 5614},  // Sony
    {0x002C, 2, 5616},  // Sony
    {0x002D, 3, 5618},  // Sony
    {0x002E, 9, 5621},  // Sony
    {0x002F, 3, 5630},  // Sony
    {0x0030, 2, 5633},  // Sony
    {0x0031, 7, 5635},  // Sony
    {0x0032, 2, 5642},  // Sony
    {0x0033, 4, 5644},  // Sony
    {0x0034, 17, 5648},  // Sony
    {0x0035, 34, 5665},  // Sony
    {0x0036, 3, 5699},  // Sony
    {0x0037, 20, 5702},  // Sony
    {0x003A, 5, 5722},  // Sony
    {0x003C, 14, 5727},  // Sony
    {0x003D, 2, 5741},  // Sony
    {0x003E, 4, 5743},  // Sony
    {0x003F, 3, 5747},  // Sony
    {0x0040, 2, 5750},  // Sony
    {0x0041, 14, 5752},  // Sony
    {0x0042, 4, 5766},  // Sony
    {0x0043, 34, 5770},  // Sony
    {0x0044, 2, 5804},  // Sony
    {0x0048, 4, 5806},  // Sony
    {0x0049, 3, 5810},  // Sony
    {0x004A, 3, 5813},  // Sony
    {0x004C, 9, 5816},  // Sony
    {0x004D, 4, 5825},  // Sony
    {0x0050, 5, 5829},  // Sony
    {0x0053, 4, 5834},  // Sony
    {0x0054, 3, 5838},  // Sony
    {0x0055, 2, 5841},  // Sony
    {0x0056, 7, 5843},  // Sony
    {0x0058, 2, 5850},  // Sony
    {0x005A, 2, 5852},  // Sony
    {0x005B, 2, 5854},  // Sony
    {0x005D, 3, 5856},  // Sony
    {0x005E, 3, 5859},  // Sony
    {0x0069, 2, 5862},  // Sony
    {0x006A, 2, 5864},  // Sony
    {0x0076, 2, 5866},  // Sony
    {0x0077, 4, 5868},  // Sony
    {0x0078, 3, 5872},  // Sony
    {0x007C, 3, 5875},  // Sony
    {0x007E, 7, 5878},  // Sony
    {0x007F, 6, 5885},  // Sony
    {0x0082, 2, 5891},  // Sony
    {0x0083, 2, 5893},  // Sony
    {0x0084, 3, 5895},  // Sony
    {0x0085, 4, 5898},  // Sony
    {0x0086, 2, 5902},  // Sony
    {0x0088, 3, 5904},  // Sony
    {0x008A, 2, 5907},  // Sony
    {0x008B, 3, 5909},  // Sony
    {0x008E, 2, 5912},  // Sony
    {0x0099, 3, 5914},  // Sony
    {0x009B, 3, 5917},  // Sony
    {0x00BD, 2, 5920},  // Sony
    {0x0102, 11, 5922},  // Sony
    {0x0105, 3, 5933},  // Sony
    {0x0106, 3, 5936},  // Sony
    {0x010B, 2, 5939},  // Sony
    {0x010C, 2, 5941},  // Sony
    {0x0115, 10, 5943},  // Sony
    {0x0131, 2, 5953},  // Sony
    {0x0133, 2, 5955},  // Sony
    {0x0139, 2, 5957},  // Sony
    {0x013F, 2, 5959},  // Sony
    {0x016E, 19, 5961},  // Sony
    {0x017E, 34, 5980},  // Sony
    {0x0283, 2, 6014},  // Sony
    {0x0284, 3, 6016},  // Sony
    {0x0285, 4, 6019},  // Sony
    {0x0286, 2, 6023},  // Sony
    {0x0288, 3, 6025},  // Sony
    {0x028B, 3, 6028},  // Sony
    {0x030C, 2, 6031},  // Sony
    {0x0600, 2, 6033},  // Sony
    {0x0601, 2, 6035},  // Sony
    {0x0603, 3, 6037},  // Sony
    {0x0604, 3, 6040},  // Sony
    {0x1000, 2, 6043},  // Sony
    {0x17F1, 3, 6045},  // Sony
    {0x17F2, 3, 6048},  // Sony
    {0x17F8, 2, 6051},  // Sony
    {0x17F9, 2, 6053},  // Sony
    {0x188C, 5, 6055},  // Sony
    {0x1891, 3, 6060},  // Sony
    {0x1892, 3, 6063},  // Sony
    {0x1898, 2, 6066},  // Sony
    {0x1899, 2, 6068},  // Sony
    {0x18BD, 3, 6070},  // Sony
    {0x18BE, 3, 6073},  // Sony
    {0x18C4, 2, 6076},  // Sony
    {0x18C5, 2, 6078},  // Sony
    {0x18ED, 3, 6080},  // Sony
    {0x18EE, 3, 6083},  // Sony
    {0x18F4, 2, 6086},  // Sony
    {0x18F5, 2, 6088},  // Sony
    {0x192C, 5, 6090},  // Sony
    {0x1958, 5, 6095},  // Sony
    {0x1A88, 5, 6100},  // Sony
    {0x2008, 6, 6105},  // Sony
    {0x2009, 6, 6111},  // Sony
    {0x200B, 3, 6117},  // Sony
    {0x200E, 36, 6120},  // Sony
    {0x200F, 5, 6156},  // Sony
    {0x2011, 3, 6161},  // Sony
    {0x2012, 3, 6164},  // Sony
    {0x2013, 3, 6167},  // Sony
    {0x2016, 2, 6170},  // Sony
    {0x2017, 5, 6172},  // Sony
    {0x201A, 2, 6177},  // Sony
    {0x201B, 6, 6179},  // Sony
    {0x2021, 3, 6185},  // Sony
    {0x2023, 2, 6188},  // Sony
    {0x2029, 5, 6190},  // Sony
    {0x202B, 3, 6195},  // Sony
    {0x202C, 6, 6198},  // Sony
    {0x205C, 3, 6204},  // Sony
    {0x850A, 2, 6207},  // Sony
    {0x9401, 8, 6209},  // Sony
    {0xB024, 3, 6217},  // Sony
    {0xB025, 14, 6220},  // Sony
    {0xB026, 3, 6234},  // Sony
    {0xB040, 4, 6237},  // Sony
    {0xB041, 31, 6241},  // Sony
    {0xB042, 4, 6272},  // Sony
    {0xB044, 3, 6276},  // Sony
    {0xB047, 4, 6279},  // Sony
    {0xB048, 20, 6283},  // Sony
    {0xB049, 6, 6303},  // Sony
    {0xB04A, 2, 6309},  // Sony
    {0xB04E, 5, 6311},  // Sony
    {0xB04F, 3, 6316},  // Sony
    {0xB050, 5, 6319},  // Sony
    {0xB052, 3, 6324},  // Sony
    {0xB054, 14, 6327},  // Sony
    {0xE303, 6, 6341},  // Sony
};

// Shorter names first, then byte order: the lookup compares lengths before bytes.
constexpr ModuleEntry kModules[] = {
    {"GE", 190, 1},
    {"DJI", 141, 1},
    {"Sony", 806, 180},
    {"Apple", 0, 5},
    {"Canon", 5, 101},
    {"Casio", 106, 35},
    {"Nikon", 298, 303},
    {"Ricoh", 769, 26},
    {"Sigma", 805, 1},
    {"Pentax", 723, 46},
    {"GeoTiff", 191, 15},
    {"Minolta", 206, 92},
    {"Olympus", 601, 58},
    {"Samsung", 795, 10},
    {"Fujifilm", 142, 48},
    {"Panasonic", 659, 64},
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
  std::size_t next_row = 0;
  for (std::size_t k = 0; k < std::size(kKeys); ++k) {
    const ModuleKey& key = kKeys[k];
    if (key.first_row != next_row || key.row_count < 2) return false;
    if (!rows_rising(std::span<const ValueRow>(kRows).subspan(key.first_row, key.row_count)))
      return false;
    next_row += key.row_count;
  }
  if (next_row != std::size(kRows)) return false;
  std::size_t keys_seen = 0;
  for (std::size_t m = 0; m < std::size(kModules); ++m) {
    const ModuleEntry& e = kModules[m];
    if (m > 0 && !shorter_first_less(kModules[m - 1].name, e.name)) return false;
    if (e.first_key + e.key_count > std::size(kKeys)) return false;
    for (std::size_t k = e.first_key + 1; k < e.first_key + e.key_count; ++k)
      if (kKeys[k - 1].tag_id >= kKeys[k].tag_id) return false;
    keys_seen += e.key_count;
  }
  return keys_seen == std::size(kKeys);
}
static_assert(tables_consistent());

consteval std::array<std::uint16_t, kIndexSlots> build_key_slots() {
  std::array<std::uint16_t, kIndexSlots> slots{};
  for (auto& s : slots) s = kEmptySlot;
  for (std::size_t m = 0; m < std::size(kModules); ++m) {
    for (std::size_t k = kModules[m].first_key; k < kModules[m].first_key + kModules[m].key_count;
         ++k) {
      std::size_t i = key_slot(m, kKeys[k].tag_id);
      while (slots[i] != kEmptySlot) i = (i + 1) % kIndexSlots;
      slots[i] = static_cast<std::uint16_t>(k);
    }
  }
  return slots;
}
constexpr auto kKeySlots = build_key_slots();
static_assert(std::size(kKeys) < kIndexSlots / 2);

}  // namespace

std::span<const std::uint16_t> key_slots() { return kKeySlots; }
std::span<const ModuleEntry> module_entries() { return kModules; }
std::span<const ModuleKey> module_keys() { return kKeys; }
std::span<const ValueRow> module_rows() { return kRows; }

}  // namespace metaweft::tags::print_conv_generated
