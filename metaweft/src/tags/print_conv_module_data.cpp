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
    {64, nullptr}, {65, nullptr},
    // Canon 0x0001
    {0, "Off"}, {1, "On"},
    // Canon 0x0002
    {127, nullptr}, {2147483647, "n/a"},
    // Canon 0x0003
    {127, nullptr}, {2147483647, nullptr},
    // Canon 0x0004
    {0, "Off"}, {1, "On"},
    // Canon 0x0005
    {0, "Off"}, {1, "On"},
    // Canon 0x0006
    {0, "Off"}, {1, "On"},
    // Canon 0x0007
    {0, "Off"}, {1, "On"},
    // Canon 0x0008
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Canon 0x0009
    {0, nullptr}, {1, nullptr},
    // Canon 0x000A
    {0, nullptr}, {1, nullptr},
    // Canon 0x000B
    {0, nullptr}, {1, nullptr},
    // Canon 0x000C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Canon 0x000D
    {0, nullptr}, {1, nullptr},
    // Canon 0x000E
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Canon 0x000F
    {0, nullptr}, {1, nullptr},
    // Canon 0x0010
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Canon 0x0011
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Canon 0x0012
    {0, nullptr}, {1, nullptr},
    // Canon 0x0013
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Canon 0x0014
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Canon 0x0015
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {2147483647, nullptr},
    // Canon 0x0017
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Canon 0x0018
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Canon 0x0019
    {0, "Off"}, {1, "On"},
    // Canon 0x001A
    {0, "Off"}, {1, "On"},
    // Canon 0x001B
    {0, nullptr}, {1, nullptr},
    // Canon 0x001C
    {-1, "Locked On"}, {0, "Standard"}, {1, "Responsive"}, {2147483647, "n/a"},
    // Canon 0x001D
    {0, "Off"}, {1, "On"},
    // Canon 0x001E
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Canon 0x0020
    {0, "Off"}, {1, "On"},
    // Canon 0x0021
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Canon 0x0022
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {256, nullptr},
    {257, nullptr}, {258, nullptr}, {259, nullptr}, {260, nullptr},
    // Canon 0x0023
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // Canon 0x0027
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0028
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {100, nullptr},
    // Canon 0x0029
    {0, nullptr}, {1280, nullptr}, {1282, nullptr}, {1284, nullptr}, {32767, nullptr},
    // Canon 0x002D
    {0, nullptr}, {2, nullptr},
    // Canon 0x002E
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Canon 0x0030
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0031
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0032
    {0, nullptr}, {1, nullptr},
    // Canon 0x0035
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0036
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x0038
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x003A
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Canon 0x003D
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
    // Canon 0x0041
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Canon 0x0044
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x0047
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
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
    {33, nullptr}, {34, nullptr}, {35, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr},
    {132, nullptr}, {133, nullptr}, {134, nullptr},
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
    {1, nullptr}, {2, nullptr}, {65535, nullptr},
    // Canon 0x00B8
    {-559038737, "n/a"}, {0, "None"}, {1, "Yellow"}, {2, "Orange"}, {3, "Red"}, {4, "Green"},
    // Canon 0x00BC
    {-559038737, "n/a"}, {0, "None"}, {1, "Sepia"}, {2, "Blue"}, {3, "Purple"}, {4, "Green"},
    // Canon 0x00BD
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Canon 0x00BE
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Canon 0x00BF
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Canon 0x00C2
    {0, "Auto"}, {1, "Daylight"}, {2, "Cloudy"}, {3, "Tungsten"}, {4, "Fluorescent"}, {5, "Flash"},
    {6, "Custom"}, {7, "Black & White"}, {8, "Shade"}, {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set1"}, {11, "PC Set2"}, {12, "PC Set3"}, {14, "Daylight Fluorescent"},
    {15, "Custom 1"}, {16, "Custom 2"}, {17, "Underwater"}, {18, "Custom 3"}, {19, "Custom 4"},
    {20, "PC Set4"}, {21, "PC Set5"}, {23, "Auto (ambience priority)"},
    // Canon 0x00C9
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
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
    {0, nullptr}, {1, nullptr},
    // Casio 0x0001
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {7, nullptr},
    {10, nullptr}, {15, nullptr}, {16, nullptr},
    // Casio 0x0002
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Casio 0x0003
    {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {7, nullptr},
    // Casio 0x0005
    {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr},
    // Casio 0x0007
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {129, nullptr},
    // Casio 0x0008
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Casio 0x0009
    {0, nullptr}, {4, nullptr}, {5, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr},
    {36, nullptr},
    // Casio 0x000A
    {65536, nullptr}, {65537, nullptr}, {104857, nullptr}, {131072, nullptr}, {209715, nullptr},
    {262144, nullptr},
    // Casio 0x000B
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    // Casio 0x000C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    // Casio 0x000D
    {0, nullptr}, {1, nullptr},
    // Casio 0x0016
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Casio 0x0017
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr},
    // Casio 0x0018
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    // Casio 0x0019
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Casio 0x001F
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Casio 0x0020
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Casio 0x0021
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Casio 0x002C
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Casio 0x2012
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr},
    {9, nullptr}, {10, nullptr}, {12, nullptr},
    // Casio 0x3000
    {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {17, nullptr},
    {19, nullptr}, {20, nullptr},
    // Casio 0x3001
    {1, nullptr}, {3, nullptr}, {11, nullptr}, {13, nullptr}, {19, nullptr},
    // Casio 0x3002
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Casio 0x3003
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr}, {6, nullptr},
    {8, nullptr},
    // Casio 0x3008
    {1, nullptr}, {2, nullptr}, {7, nullptr}, {8, nullptr}, {10, nullptr},
    // Casio 0x3009
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Casio 0x3015
    {0, nullptr}, {2, nullptr}, {3, nullptr},
    // Casio 0x3016
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {5, nullptr}, {9, nullptr},
    // Casio 0x3017
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr},
    // Casio 0x301B
    {0, nullptr}, {8, nullptr}, {39, nullptr}, {45, nullptr}, {47, nullptr}, {49, nullptr},
    {51, nullptr}, {52, nullptr}, {62, nullptr}, {64, nullptr}, {67, nullptr}, {68, nullptr},
    {69, nullptr},
    // Casio 0x3020
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Casio 0x302A
    {0, nullptr}, {1, nullptr}, {5, nullptr}, {6, nullptr},
    // Casio 0x302B
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Casio 0x3031
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {16, nullptr},
    // Casio 0x4003
    {1, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // DJI 0x0001
    {0, "Radians"}, {1, "Degrees"},
    // Fujifilm 0x0001
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Fujifilm 0x0003
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Fujifilm 0x006C
    {0, nullptr}, {2, nullptr}, {3, nullptr},
    // Fujifilm 0x0117
    {0, "No"}, {1, "Yes"},
    // Fujifilm 0x1001
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {130, nullptr}, {132, nullptr}, {32768, nullptr}, {65535, nullptr},
    // Fujifilm 0x1002
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {256, nullptr}, {512, nullptr}, {768, nullptr},
    {769, nullptr}, {770, nullptr}, {771, nullptr}, {772, nullptr}, {1024, nullptr},
    {1280, nullptr}, {1536, nullptr}, {3840, nullptr}, {3841, nullptr}, {3842, nullptr},
    {3843, nullptr}, {3844, nullptr}, {4064, nullptr}, {4080, nullptr},
    // Fujifilm 0x1003
    {0, nullptr}, {128, nullptr}, {192, nullptr}, {224, nullptr}, {256, nullptr}, {384, nullptr},
    {512, nullptr}, {768, nullptr}, {769, nullptr}, {770, nullptr}, {771, nullptr}, {784, nullptr},
    {1024, nullptr}, {1216, nullptr}, {1248, nullptr}, {1280, nullptr}, {1281, nullptr},
    {1282, nullptr}, {1283, nullptr}, {32768, nullptr},
    // Fujifilm 0x1004
    {0, nullptr}, {128, nullptr}, {256, nullptr}, {384, nullptr}, {512, nullptr}, {32768, nullptr},
    // Fujifilm 0x1006
    {0, nullptr}, {256, nullptr}, {768, nullptr},
    // Fujifilm 0x100B
    {64, nullptr}, {128, nullptr}, {256, nullptr},
    // Fujifilm 0x100E
    {0, nullptr}, {256, nullptr}, {384, nullptr}, {448, nullptr}, {480, nullptr}, {512, nullptr},
    {640, nullptr}, {704, nullptr}, {736, nullptr},
    // Fujifilm 0x100F
    {-5000, "-5"}, {-4000, "-4"}, {-3000, "-3"}, {-2000, "-2"}, {-1000, "-1"}, {0, "0"},
    {1000, "1"}, {2000, "2"}, {3000, "3"}, {4000, "4"}, {5000, "5"},
    // Fujifilm 0x1010
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {16, nullptr},
    {32768, nullptr}, {33056, nullptr}, {33568, nullptr}, {38976, nullptr}, {39008, nullptr},
    {39040, nullptr}, {43296, nullptr}, {43552, nullptr}, {43808, nullptr}, {44320, nullptr},
    {44576, nullptr}, {44832, nullptr}, {51488, nullptr}, {51744, nullptr}, {52000, nullptr},
    {52512, nullptr}, {52768, nullptr}, {53024, nullptr}, {59680, nullptr},
    // Fujifilm 0x1020
    {0, "Off"}, {1, "On"},
    // Fujifilm 0x1021
    {0, nullptr}, {1, nullptr}, {65535, nullptr},
    // Fujifilm 0x1022
    {0, nullptr}, {1, nullptr}, {256, nullptr}, {512, nullptr},
    // Fujifilm 0x1030
    {0, "Off"}, {1, "On"},
    // Fujifilm 0x1031
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {48, nullptr}, {64, nullptr},
    {256, nullptr}, {512, nullptr}, {768, nullptr},
    // Fujifilm 0x1033
    {0, nullptr}, {1, nullptr},
    // Fujifilm 0x1034
    {256, nullptr}, {512, nullptr}, {768, nullptr},
    // Fujifilm 0x1037
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Fujifilm 0x1045
    {0, "Off"}, {1, "On"},
    // Fujifilm 0x1047
    {0, nullptr}, {32, nullptr}, {64, nullptr},
    // Fujifilm 0x1048
    {0, nullptr}, {32, nullptr}, {64, nullptr},
    // Fujifilm 0x104C
    {0, nullptr}, {16, nullptr}, {32, nullptr},
    // Fujifilm 0x104D
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr}, {8, nullptr},
    // Fujifilm 0x104E
    {0, nullptr}, {32, nullptr}, {64, nullptr},
    // Fujifilm 0x1050
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Fujifilm 0x1102
    {511, nullptr}, {767, nullptr}, {1023, nullptr},
    // Fujifilm 0x1150
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {32, nullptr}, {128, nullptr}, {1024, nullptr},
    // Fujifilm 0x1154
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Fujifilm 0x1201
    {65536, nullptr}, {131072, nullptr}, {196608, nullptr}, {262144, nullptr}, {327680, nullptr},
    {393217, nullptr}, {393218, nullptr}, {393219, nullptr}, {393220, nullptr}, {393221, nullptr},
    {393222, nullptr}, {458752, nullptr}, {589824, nullptr}, {1048576, nullptr},
    {1245184, nullptr}, {1245185, nullptr}, {1245186, nullptr},
    // Fujifilm 0x1210
    {0, nullptr}, {16, nullptr}, {48, nullptr},
    // Fujifilm 0x1300
    {0, nullptr}, {1, nullptr},
    // Fujifilm 0x1301
    {0, nullptr}, {1, nullptr},
    // Fujifilm 0x1302
    {0, nullptr}, {1, nullptr},
    // Fujifilm 0x1400
    {1, nullptr}, {3, nullptr},
    // Fujifilm 0x1401
    {0, nullptr}, {256, nullptr}, {272, nullptr}, {288, nullptr}, {304, nullptr}, {512, nullptr},
    {768, nullptr}, {1024, nullptr}, {1280, nullptr}, {1281, nullptr}, {1536, nullptr},
    {1792, nullptr}, {2048, nullptr}, {2304, nullptr}, {2560, nullptr}, {2816, nullptr},
    // Fujifilm 0x1402
    {0, nullptr}, {1, nullptr}, {256, nullptr}, {512, nullptr}, {513, nullptr}, {32768, nullptr},
    // Fujifilm 0x1425
    {0, nullptr}, {256, nullptr}, {259, nullptr}, {261, nullptr}, {512, nullptr}, {768, nullptr},
    {1024, nullptr},
    // Fujifilm 0x1436
    {0, nullptr}, {1, nullptr},
    // Fujifilm 0x1443
    {0, nullptr}, {1, nullptr},
    // Fujifilm 0x1444
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Fujifilm 0x1445
    {1, nullptr}, {2, nullptr},
    // Fujifilm 0x3803
    {0, nullptr}, {16, nullptr}, {32, nullptr}, {48, nullptr},
    // Fujifilm 0x3804
    {0, "Off"}, {1, "On"},
    // Fujifilm 0x3806
    {1, nullptr}, {2, nullptr},
    // Fujifilm 0x3824
    {1, "Off"}, {2, "On"},
    // GE 0x0202
    {0, "Off"}, {1, "On"},
    // GeoTiff 0x0400
    {1, "Projected"}, {2, "Geographic"}, {3, "Geocentric"}, {32767, "User Defined"},
    // GeoTiff 0x0401
    {1, "Pixel Is Area"}, {2, "Pixel Is Point"}, {32767, "User Defined"},
    // GeoTiff 0x0803
    {8901, nullptr}, {8902, nullptr}, {8903, nullptr}, {8904, nullptr}, {8905, nullptr},
    {8906, nullptr}, {8907, nullptr}, {8908, nullptr}, {8909, nullptr}, {8910, nullptr},
    {8911, nullptr}, {32767, nullptr},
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
    {7001, nullptr}, {7002, nullptr}, {7003, nullptr}, {7004, nullptr}, {7005, nullptr},
    {7006, nullptr}, {7007, nullptr}, {7008, nullptr}, {7009, nullptr}, {7010, nullptr},
    {7011, nullptr}, {7012, nullptr}, {7013, nullptr}, {7014, nullptr}, {7015, nullptr},
    {7016, nullptr}, {7017, nullptr}, {7018, nullptr}, {7019, nullptr}, {7020, nullptr},
    {7021, nullptr}, {7022, nullptr}, {7023, nullptr}, {7024, nullptr}, {7025, nullptr},
    {7026, nullptr}, {7027, nullptr}, {7028, nullptr}, {7029, nullptr}, {7030, nullptr},
    {7031, nullptr}, {7032, nullptr}, {7033, nullptr}, {7034, nullptr}, {7035, nullptr},
    {32767, nullptr},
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
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {32767, nullptr},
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
    {0, nullptr}, {5001, nullptr}, {5002, nullptr}, {5003, nullptr}, {5004, nullptr},
    {5005, nullptr}, {5006, nullptr}, {5007, nullptr}, {5008, nullptr}, {5010, nullptr},
    {5011, nullptr}, {5012, nullptr}, {5013, nullptr}, {5014, nullptr}, {5015, nullptr},
    {5016, nullptr}, {5017, nullptr}, {5018, nullptr}, {5019, nullptr}, {5020, nullptr},
    {5021, nullptr}, {5022, nullptr}, {5023, nullptr}, {5024, nullptr}, {5025, nullptr},
    {5026, nullptr}, {5027, nullptr}, {5028, nullptr}, {5029, nullptr}, {5030, nullptr},
    {5031, nullptr}, {5032, nullptr}, {5033, nullptr}, {5101, nullptr}, {5102, nullptr},
    {5103, nullptr}, {5104, nullptr}, {5105, nullptr}, {5106, nullptr}, {32767, nullptr},
    // GeoTiff 0x1002
    {0, nullptr}, {5001, nullptr}, {5002, nullptr}, {5003, nullptr}, {5004, nullptr},
    {5005, nullptr}, {5006, nullptr}, {5007, nullptr}, {5008, nullptr}, {5010, nullptr},
    {5011, nullptr}, {5012, nullptr}, {5013, nullptr}, {5014, nullptr}, {5015, nullptr},
    {5016, nullptr}, {5017, nullptr}, {5018, nullptr}, {5019, nullptr}, {5020, nullptr},
    {5021, nullptr}, {5022, nullptr}, {5023, nullptr}, {5024, nullptr}, {5025, nullptr},
    {5026, nullptr}, {5027, nullptr}, {5028, nullptr}, {5029, nullptr}, {5030, nullptr},
    {5031, nullptr}, {5032, nullptr}, {5033, nullptr}, {5101, nullptr}, {5102, nullptr},
    {5103, nullptr}, {5104, nullptr}, {5105, nullptr}, {5106, nullptr}, {32767, nullptr},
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
    {47500, nullptr}, {47501, nullptr}, {47502, nullptr}, {47503, nullptr}, {47504, nullptr},
    {47505, nullptr}, {47506, nullptr}, {47507, nullptr}, {47508, nullptr}, {47509, nullptr},
    {47510, nullptr},
    // GeoTiff 0xB7A0
    {47600, nullptr}, {47601, nullptr}, {47602, nullptr}, {47603, nullptr}, {47604, nullptr},
    {47605, nullptr}, {47606, nullptr}, {47607, nullptr}, {47608, nullptr}, {47609, nullptr},
    {47610, nullptr}, {47611, nullptr}, {47612, nullptr}, {47613, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {4115, nullptr}, {4131, nullptr}, {4147, nullptr}, {4163, nullptr},
    {4179, nullptr}, {4227, nullptr},
    // Minolta 0x0001
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // Minolta 0x0002
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x0003
    {0, nullptr}, {16, nullptr}, {32, nullptr}, {34, nullptr}, {48, nullptr},
    // Minolta 0x0004
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {256, nullptr}, {512, nullptr},
    // Minolta 0x0005
    {0, "Off"}, {1, "On"},
    // Minolta 0x0006
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr},
    // Minolta 0x0007
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x000A
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {5, nullptr}, {8, nullptr}, {9, nullptr},
    {770, nullptr}, {771, nullptr}, {1794, nullptr}, {1795, nullptr},
    // Minolta 0x000B
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {256, nullptr}, {512, nullptr},
    // Minolta 0x000C
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // Minolta 0x000D
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr},
    // Minolta 0x000E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {8, nullptr}, {9, nullptr},
    // Minolta 0x000F
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Minolta 0x0010
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x0012
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x0013
    {0, nullptr}, {174, nullptr}, {184, nullptr},
    // Minolta 0x0014
    {0, "Off"}, {1, "On"},
    // Minolta 0x0015
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x0016
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {7, nullptr}, {8, nullptr},
    // Minolta 0x0017
    {0, nullptr}, {2, nullptr}, {5, nullptr},
    // Minolta 0x001A
    {0, "Off"}, {1, "On"},
    // Minolta 0x001C
    {0, nullptr}, {1, nullptr},
    // Minolta 0x001D
    {0, nullptr}, {1, nullptr},
    // Minolta 0x001E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Minolta 0x001F
    {0, nullptr}, {4, nullptr},
    // Minolta 0x0020
    {771, nullptr}, {1795, nullptr},
    // Minolta 0x0021
    {770, nullptr}, {1794, nullptr},
    // Minolta 0x0022
    {8, nullptr}, {9, nullptr},
    // Minolta 0x0023
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {32769, nullptr}, {32770, nullptr},
    {32771, nullptr},
    // Minolta 0x0024
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // Minolta 0x0025
    {0, nullptr}, {2, nullptr},
    // Minolta 0x0026
    {0, nullptr}, {1, nullptr},
    // Minolta 0x0027
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x0028
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Minolta 0x002A
    {0, nullptr}, {1, nullptr},
    // Minolta 0x002B
    {0, nullptr}, {1, nullptr},
    // Minolta 0x002C
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x002F
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr}, {5, nullptr},
    // Minolta 0x0030
    {0, nullptr}, {1, nullptr},
    // Minolta 0x0031
    {0, nullptr}, {768, nullptr}, {4613, nullptr}, {4622, nullptr}, {4750, nullptr},
    {4782, nullptr}, {5134, nullptr}, {5262, nullptr}, {5504, nullptr}, {6030, nullptr},
    // Minolta 0x0032
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Minolta 0x0033
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x0034
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {4115, nullptr}, {4131, nullptr}, {4147, nullptr}, {4163, nullptr},
    {4179, nullptr}, {4227, nullptr},
    // Minolta 0x0036
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {7, nullptr}, {8, nullptr},
    // Minolta 0x0037
    {0, nullptr}, {1, nullptr},
    // Minolta 0x003B
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x003C
    {0, nullptr}, {32, nullptr}, {34, nullptr}, {48, nullptr},
    // Minolta 0x003E
    {0, nullptr}, {1, nullptr}, {3, nullptr},
    // Minolta 0x003F
    {0, "Off"}, {1, "On"},
    // Minolta 0x0040
    {0, "On"}, {1, "Off"},
    // Minolta 0x0041
    {0, "Off"}, {1, "On"},
    // Minolta 0x0042
    {0, nullptr}, {1, nullptr},
    // Minolta 0x0043
    {0, nullptr}, {1, nullptr},
    // Minolta 0x0044
    {0, nullptr}, {1, nullptr},
    // Minolta 0x0045
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Minolta 0x0046
    {0, nullptr}, {1, nullptr},
    // Minolta 0x0047
    {0, nullptr}, {1, nullptr},
    // Minolta 0x0048
    {0, "On"}, {1, "Off"},
    // Minolta 0x0049
    {0, "On"}, {1, "Off"},
    // Minolta 0x004A
    {0, "On"}, {1, "Off"},
    // Minolta 0x004B
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x004C
    {0, nullptr}, {1, nullptr},
    // Minolta 0x004D
    {0, nullptr}, {1, nullptr},
    // Minolta 0x004E
    {0, nullptr}, {1, nullptr},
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
    {0, nullptr}, {1, nullptr}, {255, nullptr},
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
    {0, nullptr}, {1, nullptr},
    // Minolta 0x0059
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x005A
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x005B
    {0, "Off"}, {1, "On"},
    // Minolta 0x0060
    {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // Minolta 0x0065
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Minolta 0x0071
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr},
    // Minolta 0x0075
    {0, "Off"}, {1, "On"},
    // Minolta 0x00B0
    {0, "Off"}, {1, "On"},
    // Minolta 0x00BD
    {0, "Off"}, {1, "On"},
    // Minolta 0x0100
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr},
    {24, nullptr}, {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {33, nullptr},
    {65535, nullptr},
    // Minolta 0x0102
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Minolta 0x0105
    {0, nullptr}, {4, nullptr}, {5, nullptr}, {72, nullptr}, {80, nullptr}, {96, nullptr},
    {136, nullptr}, {144, nullptr}, {160, nullptr},
    // Minolta 0x0107
    {1, nullptr}, {5, nullptr},
    // Minolta 0x0109
    {0, "Off"}, {1, "On"},
    // Minolta 0x010A
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Minolta 0x0113
    {0, "Off"}, {1, "On"},
    // Minolta 0x0115
    {0, nullptr}, {1, nullptr}, {16, nullptr}, {32, nullptr}, {48, nullptr}, {64, nullptr},
    {80, nullptr}, {96, nullptr}, {112, nullptr},
    // Minolta 0x49C2
    {0, "Off"}, {1, "On"},
    // Nikon 0x0000
    {0, nullptr}, {5, nullptr},
    // Nikon 0x0001
    {0, nullptr}, {1, nullptr}, {3, nullptr},
    // Nikon 0x0002
    {0, nullptr}, {1, nullptr}, {2, "iTTL"}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // Nikon 0x0003
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0004
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0005
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Nikon 0x0006
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {48, nullptr}, {255, nullptr},
    // Nikon 0x0007
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {255, nullptr},
    // Nikon 0x0008
    {0, nullptr}, {2, nullptr}, {4, nullptr}, {7, nullptr},
    // Nikon 0x000A
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {13, nullptr}, {14, nullptr},
    // Nikon 0x000C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {255, nullptr},
    // Nikon 0x000E
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {255, nullptr},
    // Nikon 0x000F
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {255, nullptr},
    // Nikon 0x0010
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {9, nullptr}, {10, nullptr}, {65, nullptr},
    {66, nullptr}, {67, nullptr}, {68, nullptr}, {128, nullptr},
    // Nikon 0x0012
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0017
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0018
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x001A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x001E
    {1, nullptr}, {2, nullptr}, {4, nullptr},
    // Nikon 0x0020
    {0, "Off"}, {1, "On"},
    // Nikon 0x0022
    {0, "On"}, {1, "Off"},
    // Nikon 0x0024
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0025
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x002A
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {5, nullptr},
    // Nikon 0x002B
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr},
    // Nikon 0x0030
    {1, nullptr}, {2, nullptr}, {4, nullptr}, {8, nullptr}, {9, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr}, {25, nullptr},
    {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr}, {31, nullptr},
    {32, nullptr}, {35, nullptr}, {36, nullptr}, {37, nullptr}, {38, nullptr}, {39, nullptr},
    {40, nullptr}, {41, nullptr}, {42, nullptr}, {43, nullptr}, {44, nullptr}, {45, nullptr},
    {46, nullptr}, {47, nullptr}, {48, nullptr}, {49, nullptr}, {51, nullptr}, {52, nullptr},
    {2305, nullptr}, {32768, nullptr}, {32769, nullptr},
    // Nikon 0x0034
    {0, nullptr}, {16, nullptr}, {48, nullptr}, {64, nullptr}, {80, nullptr}, {81, nullptr},
    {96, nullptr},
    // Nikon 0x0036
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x0037
    {0, nullptr}, {1, nullptr}, {2, "5 Sec"}, {3, ""}, {4, "30 Sec"}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr},
    // Nikon 0x0038
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr},
    // Nikon 0x003E
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x003F
    {128, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr}, {132, nullptr}, {255, nullptr},
    // Nikon 0x0040
    {128, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr}, {132, nullptr}, {133, nullptr},
    {134, nullptr}, {135, nullptr}, {136, nullptr}, {137, nullptr}, {255, nullptr},
    // Nikon 0x0044
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Nikon 0x0047
    {128, nullptr}, {129, nullptr}, {130, nullptr}, {131, nullptr}, {132, nullptr}, {255, nullptr},
    // Nikon 0x0048
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // Nikon 0x004A
    {0, nullptr}, {1, nullptr},
    // Nikon 0x0052
    {0, "No"}, {1, "Yes"},
    // Nikon 0x005C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr}, {5, nullptr},
    // Nikon 0x005F
    {0, nullptr}, {1, nullptr},
    // Nikon 0x0060
    {0, "Off"}, {1, "On"},
    // Nikon 0x0066
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x006A
    {0, "Off"}, {1, "Auto"}, {2, "People"}, {3, "Animals"}, {4, "Vehicles"}, {5, "Birds"},
    {6, "Airplanes"}, {7, "Faces"},
    // Nikon 0x0075
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x007D
    {0, nullptr}, {15, nullptr}, {195, nullptr},
    // Nikon 0x0082
    {0, "Off"}, {1, "On"},
    // Nikon 0x0087
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr},
    {18, nullptr},
    // Nikon 0x008C
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x0093
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {13, nullptr}, {14, nullptr},
    // Nikon 0x0098
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x009A
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x009D
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x00B1
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0114
    {0, "Off"}, {1, "On"},
    // Nikon 0x011E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0120
    {0, "Off"}, {1, "On"},
    // Nikon 0x0122
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0124
    {0, "Off"}, {1, "On"},
    // Nikon 0x0128
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0134
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {8, nullptr},
    // Nikon 0x013C
    {0, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0142
    {0, "Off"}, {1, "On"},
    // Nikon 0x0143
    {0, "Off"}, {1, "On"},
    // Nikon 0x0144
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {8, nullptr},
    // Nikon 0x0146
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0148
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {8, nullptr},
    // Nikon 0x014E
    {-15, nullptr}, {-12, nullptr}, {-9, nullptr}, {-6, nullptr}, {-3, nullptr}, {0, nullptr},
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {37, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr},
    // Nikon 0x0152
    {0, "Off"}, {1, "On"},
    // Nikon 0x0156
    {0, "Off"}, {1, "On"},
    // Nikon 0x015A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x015C
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x015E
    {-15, nullptr}, {-12, nullptr}, {-9, nullptr}, {-6, nullptr}, {-3, nullptr}, {0, nullptr},
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {37, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr},
    // Nikon 0x0160
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0162
    {-15, nullptr}, {-12, nullptr}, {-9, nullptr}, {-6, nullptr}, {-3, nullptr}, {0, nullptr},
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {37, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr},
    // Nikon 0x016C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x01AE
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {255, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x01C2
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {255, nullptr},
    // Nikon 0x01C8
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x01D0
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x01DC
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x01F4
    {0, "Off"}, {1, "On"},
    // Nikon 0x01F6
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {7, nullptr},
    // Nikon 0x01F8
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // Nikon 0x01FE
    {0, nullptr}, {1, nullptr},
    // Nikon 0x020E
    {0, "Off"}, {1, "On"},
    // Nikon 0x0210
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr},
    // Nikon 0x0212
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x0213
    {1, nullptr}, {2, nullptr},
    // Nikon 0x0214
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x0216
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x0218
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {7, nullptr},
    {9, nullptr},
    // Nikon 0x021A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    // Nikon 0x0224
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr},
    // Nikon 0x0226
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x0228
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x022A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x022C
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {7, nullptr},
    {9, nullptr},
    // Nikon 0x022E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    // Nikon 0x0234
    {0, nullptr}, {1, nullptr},
    // Nikon 0x023A
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x023C
    {0, "Off"}, {1, "On"},
    // Nikon 0x023E
    {0, "Off"}, {1, "Auto"}, {2, "People"}, {3, "Animals"}, {4, "Vehicles"}, {5, "Birds"},
    {6, "Airplanes"}, {7, "Faces"},
    // Nikon 0x0240
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0241
    {0, "Off"}, {1, "On"},
    // Nikon 0x0242
    {0, "Off"}, {1, "On"},
    // Nikon 0x0246
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x0248
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr},
    // Nikon 0x024A
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x024E
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x024F
    {0, "No"}, {1, "Yes"},
    // Nikon 0x0250
    {0, "Off"}, {1, "On"},
    // Nikon 0x0252
    {0, "Off"}, {1, "Auto"}, {2, "People"}, {3, "Animals"}, {4, "Vehicles"}, {5, "Birds"},
    {6, "Airplanes"}, {7, "Faces"},
    // Nikon 0x0254
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x025C
    {0, nullptr}, {1, nullptr},
    // Nikon 0x0266
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // Nikon 0x026A
    {0, "Off"}, {1, "On"},
    // Nikon 0x026E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x027C
    {0, "Off"}, {1, "On"},
    // Nikon 0x0286
    {0, nullptr}, {1, nullptr},
    // Nikon 0x0288
    {0, "Off"}, {1, "On"},
    // Nikon 0x028A
    {5, nullptr}, {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr},
    {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr},
    {17, nullptr}, {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr},
    {23, nullptr}, {24, nullptr}, {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr},
    {29, nullptr}, {30, nullptr}, {31, nullptr}, {32, nullptr}, {33, nullptr}, {35, nullptr},
    // Nikon 0x0290
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // Nikon 0x0294
    {0, "Off"}, {1, "On"},
    // Nikon 0x02BA
    {0, "Off"}, {1, "Low"}, {2, "Normal"}, {3, "High"},
    // Nikon 0x02C0
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x02C2
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x02C4
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr},
    // Nikon 0x02C6
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr},
    // Nikon 0x02C8
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x02CA
    {0, nullptr}, {1, nullptr},
    // Nikon 0x02CC
    {0, "Off"}, {1, "On"},
    // Nikon 0x02CE
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x02CF
    {0, "Off"}, {1, "On"},
    // Nikon 0x02D0
    {0, "Off"}, {1, "On"},
    // Nikon 0x02D1
    {0, nullptr}, {58, nullptr}, {59, nullptr}, {60, nullptr}, {61, nullptr}, {62, nullptr},
    {194, nullptr}, {195, nullptr}, {196, nullptr}, {197, nullptr}, {198, nullptr},
    {4158, nullptr}, {4290, nullptr}, {8253, nullptr}, {8254, nullptr}, {8386, nullptr},
    {8387, nullptr}, {12350, nullptr}, {12482, nullptr}, {16444, nullptr}, {16445, nullptr},
    {16446, nullptr}, {16578, nullptr}, {16579, nullptr}, {16580, nullptr}, {24637, nullptr},
    {24771, nullptr}, {32827, nullptr}, {32828, nullptr}, {32829, nullptr}, {32963, nullptr},
    {32964, nullptr}, {32965, nullptr}, {41021, nullptr}, {41155, nullptr}, {49212, nullptr},
    {49213, nullptr}, {49347, nullptr}, {49348, nullptr}, {57405, nullptr}, {57539, nullptr},
    // Nikon 0x02D2
    {0, "Off"}, {1, "On"},
    // Nikon 0x02D4
    {0, nullptr}, {1, nullptr},
    // Nikon 0x02D6
    {0, "Off"}, {1, "On"},
    // Nikon 0x02DA
    {0, nullptr}, {1, nullptr},
    // Nikon 0x02E2
    {0, "Off"}, {1, "Low"}, {2, "Normal"}, {3, "High"},
    // Nikon 0x02E4
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // Nikon 0x02E6
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x02E8
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x02EA
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x02EC
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr},
    // Nikon 0x02EE
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr},
    // Nikon 0x02F0
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x02F2
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {7, nullptr},
    // Nikon 0x02F4
    {0, "Off"}, {1, "On"},
    // Nikon 0x02F6
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x02FA
    {0, "Off"}, {1, "On"},
    // Nikon 0x02FB
    {0, "Off"}, {1, "On"},
    // Nikon 0x02FC
    {0, nullptr}, {1, nullptr},
    // Nikon 0x02FE
    {0, "Off"}, {1, "On"},
    // Nikon 0x0314
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x031A
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {7, nullptr},
    // Nikon 0x031C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x033E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0340
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr},
    // Nikon 0x0342
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr},
    // Nikon 0x0344
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x0346
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x0348
    {0, "Off"}, {1, "On"},
    // Nikon 0x034A
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x034E
    {0, "Off"}, {1, "On"},
    // Nikon 0x0350
    {0, nullptr}, {1, nullptr},
    // Nikon 0x0352
    {0, "Off"}, {1, "On"},
    // Nikon 0x0354
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x035A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0360
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x0364
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x036E
    {0, "Off"}, {1, "Auto"}, {2, "People"}, {3, "Animals"}, {4, "Vehicles"}, {5, "Birds"},
    {6, "Airplanes"}, {7, "Faces"},
    // Nikon 0x0370
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x0372
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {7, nullptr},
    // Nikon 0x0374
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x03EA
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x03EC
    {0, "Off"}, {1, "On"},
    // Nikon 0x0414
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr},
    // Nikon 0x041A
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // Nikon 0x048A
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {7, nullptr},
    // Nikon 0x048C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr},
    // Nikon 0x0532
    {0, "On"}, {1, "Off"},
    // Nikon 0x0592
    {4, nullptr}, {5, nullptr}, {7, nullptr}, {15, nullptr},
    // Nikon 0x0594
    {3, nullptr}, {5, nullptr}, {6, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    // Nikon 0x05B0
    {0, "Off"}, {1, "On"},
    // Nikon 0x05C2
    {4, nullptr}, {5, nullptr}, {7, nullptr}, {15, nullptr},
    // Nikon 0x05C4
    {3, nullptr}, {5, nullptr}, {6, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    // Nikon 0x05CA
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr}, {17, nullptr},
    // Nikon 0x05DA
    {4, nullptr}, {5, nullptr}, {7, nullptr}, {15, nullptr},
    // Nikon 0x05DC
    {3, nullptr}, {5, nullptr}, {6, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    // Nikon 0x05E0
    {0, "Off"}, {1, "On"},
    // Nikon 0x05E2
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr}, {17, nullptr},
    // Nikon 0x05F8
    {0, "Off"}, {1, "On"},
    // Nikon 0x0610
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // Nikon 0x061D
    {0, "Off"}, {1, "On"},
    // Nikon 0x0624
    {0, "Off"}, {1, "On"},
    // Nikon 0x0625
    {0, "Disable Release"}, {1, "Enable Release"},
    // Nikon 0x0640
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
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
    {0, nullptr}, {1, nullptr},
    // Nikon 0x0678
    {0, "Off"}, {1, "On"},
    // Nikon 0x0690
    {0, "Off"}, {1, "On"},
    // Nikon 0x0694
    {0, "Off"}, {1, "On"},
    // Nikon 0x069A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr}, {17, nullptr},
    // Nikon 0x069D
    {0, nullptr}, {1, nullptr},
    // Nikon 0x06A2
    {4, nullptr}, {5, nullptr}, {7, nullptr}, {15, nullptr},
    // Nikon 0x06A4
    {3, nullptr}, {5, nullptr}, {6, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    // Nikon 0x06A8
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // Nikon 0x06AA
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr}, {17, nullptr},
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
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x06E0
    {0, "Off"}, {1, "On"},
    // Nikon 0x06F8
    {0, "Off"}, {1, "On"},
    // Nikon 0x06FC
    {0, "Off"}, {1, "On"},
    // Nikon 0x0705
    {0, nullptr}, {1, nullptr},
    // Nikon 0x0710
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // Nikon 0x0712
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0714
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0722
    {0, "Off"}, {1, "On"},
    // Nikon 0x0723
    {0, "Disable Release"}, {1, "Enable Release"},
    // Nikon 0x0746
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Nikon 0x0748
    {0, "Off"}, {1, "On"},
    // Nikon 0x0762
    {0, "Off"}, {1, "On"},
    // Nikon 0x076B
    {0, nullptr}, {1, nullptr},
    // Nikon 0x0770
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // Nikon 0x0782
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0783
    {0, "Disable Release"}, {1, "Enable Release"},
    // Nikon 0x0784
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x07A6
    {0, "Off"}, {1, "On"},
    // Nikon 0x07C2
    {0, "Off"}, {1, "On"},
    // Nikon 0x07CB
    {0, nullptr}, {1, nullptr},
    // Nikon 0x07D2
    {0, nullptr}, {1, nullptr},
    // Nikon 0x07FE
    {0, "Off"}, {1, "On"}, {2, "On (Series)"},
    // Nikon 0x0800
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x0802
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Nikon 0x0804
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x0806
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Nikon 0x089E
    {0, "Off"}, {1, "On"},
    // Nikon 0x08FC
    {4, nullptr}, {5, nullptr}, {7, nullptr}, {15, nullptr},
    // Nikon 0x08FE
    {3, nullptr}, {5, nullptr}, {6, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr}, {30, nullptr},
    // Nikon 0x0904
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr}, {17, nullptr},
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
    {0, nullptr}, {32, nullptr}, {48, nullptr}, {64, nullptr}, {80, nullptr}, {129, nullptr},
    {130, nullptr}, {131, nullptr}, {132, nullptr}, {133, nullptr}, {134, nullptr}, {135, nullptr},
    {136, nullptr}, {145, nullptr}, {146, nullptr}, {147, nullptr}, {148, nullptr}, {149, nullptr},
    {150, nullptr}, {151, nullptr}, {152, nullptr}, {161, nullptr}, {162, nullptr}, {163, nullptr},
    {164, nullptr}, {165, nullptr}, {166, nullptr}, {167, nullptr}, {168, nullptr}, {177, nullptr},
    {178, nullptr}, {179, nullptr}, {180, nullptr}, {181, nullptr}, {182, nullptr}, {183, nullptr},
    {184, nullptr}, {193, nullptr}, {194, nullptr}, {195, nullptr}, {196, nullptr}, {197, nullptr},
    {198, nullptr}, {209, nullptr}, {210, nullptr}, {211, nullptr}, {212, nullptr}, {213, nullptr},
    {214, nullptr},
    // Nikon 0x174D
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr}, {24, nullptr},
    {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr}, {37, nullptr},
    {38, nullptr}, {39, nullptr}, {40, nullptr},
    // Nikon 0x184D
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {4, nullptr}, {32, nullptr}, {64, nullptr},
    // Nikon 0x18C2
    {0, nullptr}, {1, nullptr}, {3, nullptr},
    // Nikon 0x18EA
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr}, {23, nullptr},
    {24, nullptr}, {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr}, {29, nullptr},
    {30, nullptr}, {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr},
    {36, nullptr},
    // Nikon 0x18EB
    {36, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {42, nullptr}, {44, nullptr},
    {45, nullptr}, {46, nullptr}, {48, nullptr}, {50, nullptr}, {51, nullptr}, {52, nullptr},
    {54, nullptr}, {56, nullptr}, {57, nullptr}, {58, nullptr}, {60, nullptr}, {62, nullptr},
    {63, nullptr}, {64, nullptr}, {66, nullptr}, {68, nullptr}, {69, nullptr}, {70, nullptr},
    {72, nullptr}, {74, nullptr}, {75, nullptr}, {76, nullptr}, {78, nullptr}, {80, nullptr},
    {81, nullptr}, {82, nullptr}, {84, nullptr}, {86, nullptr}, {87, nullptr}, {88, nullptr},
    {90, nullptr}, {96, nullptr}, {102, nullptr}, {108, nullptr}, {114, nullptr},
    // Nikon 0x1978
    {0, nullptr}, {15, nullptr}, {195, nullptr},
    // Nikon 0x3693
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Nikon 0x38BE
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Olympus 0x000A
    {0, nullptr}, {257, nullptr}, {258, nullptr}, {260, nullptr}, {515, nullptr}, {516, nullptr},
    {771, nullptr}, {772, nullptr},
    // Olympus 0x0018
    {472, nullptr}, {473, nullptr}, {475, nullptr}, {551, nullptr}, {553, nullptr}, {554, nullptr},
    {555, nullptr}, {573, nullptr}, {575, nullptr},
    // Olympus 0x0100
    {0, "No"}, {1, "Yes"},
    // Olympus 0x0101
    {1, nullptr}, {2, nullptr},
    // Olympus 0x0108
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Olympus 0x0109
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Olympus 0x010A
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Olympus 0x010B
    {0, nullptr}, {1, nullptr},
    // Olympus 0x010C
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {256, nullptr}, {512, nullptr},
    // Olympus 0x0110
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Olympus 0x0111
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Olympus 0x0119
    {0, "Off"}, {1, "On"},
    // Olympus 0x0200
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Olympus 0x0201
    {0, "Off"}, {1, "On"},
    // Olympus 0x0202
    {2, nullptr}, {3, nullptr}, {5, nullptr}, {261, nullptr}, {515, nullptr}, {1027, nullptr},
    // Olympus 0x0203
    {0, nullptr}, {1, nullptr}, {6, nullptr},
    // Olympus 0x0204
    {0, "Off"}, {1, "On"},
    // Olympus 0x0209
    {0, "Off"}, {1, "On"},
    // Olympus 0x0300
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Olympus 0x0302
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Olympus 0x0303
    {0, nullptr}, {1, nullptr},
    // Olympus 0x0306
    {0, "Off"}, {1, "On"},
    // Olympus 0x0309
    {0, nullptr}, {256, nullptr}, {257, nullptr}, {258, nullptr}, {259, nullptr}, {512, nullptr},
    {513, nullptr}, {514, nullptr}, {515, nullptr}, {768, nullptr}, {769, nullptr},
    {1024, nullptr}, {1025, nullptr}, {1280, nullptr}, {1281, nullptr}, {1536, nullptr},
    {1537, nullptr},
    // Olympus 0x0400
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Olympus 0x0403
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {9, nullptr},
    {10, nullptr}, {11, nullptr}, {12, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr},
    {20, nullptr},
    // Olympus 0x0500
    {0, nullptr}, {1, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {20, nullptr},
    {21, nullptr}, {22, nullptr}, {23, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr},
    {36, nullptr}, {48, nullptr}, {67, nullptr}, {256, nullptr}, {257, nullptr}, {258, nullptr},
    {259, nullptr}, {512, nullptr}, {513, nullptr}, {514, nullptr}, {515, nullptr},
    // Olympus 0x0504
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Olympus 0x0507
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Olympus 0x0509
    {0, nullptr}, {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr},
    {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr},
    {17, nullptr}, {18, nullptr}, {19, nullptr}, {20, nullptr}, {21, nullptr}, {22, nullptr},
    {23, nullptr}, {24, nullptr}, {25, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr},
    {29, nullptr}, {30, nullptr}, {31, nullptr}, {32, nullptr}, {33, nullptr}, {34, nullptr},
    {35, nullptr}, {36, nullptr}, {37, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr},
    {41, nullptr}, {42, nullptr}, {43, nullptr}, {44, nullptr}, {45, nullptr}, {46, nullptr},
    {47, nullptr}, {48, nullptr}, {49, nullptr}, {50, nullptr}, {54, nullptr}, {57, nullptr},
    {59, nullptr}, {60, nullptr}, {63, nullptr}, {64, nullptr}, {65, nullptr}, {66, nullptr},
    {67, nullptr}, {142, nullptr}, {154, nullptr}, {197, nullptr}, {203, nullptr}, {204, nullptr},
    {205, nullptr}, {206, nullptr},
    // Olympus 0x050A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Olympus 0x050B
    {0, "Off"}, {1, "On"},
    // Olympus 0x050C
    {0, "Off"}, {1, "On"},
    // Olympus 0x0525
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Olympus 0x0526
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Olympus 0x0538
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Olympus 0x053B
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Olympus 0x0603
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Olympus 0x0604
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Olympus 0x0902
    {0, "Off"}, {1, "On"},
    // Olympus 0x1000
    {0, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {20, nullptr}, {22, nullptr},
    {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr}, {256, nullptr}, {512, nullptr},
    // Olympus 0x1001
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {9, nullptr}, {11, nullptr}, {13, nullptr}, {15, nullptr},
    // Olympus 0x1004
    {2, nullptr}, {3, nullptr},
    // Olympus 0x1005
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {5, nullptr},
    // Olympus 0x100A
    {0, nullptr}, {1, nullptr},
    // Olympus 0x100B
    {0, nullptr}, {1, nullptr},
    // Olympus 0x100F
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Olympus 0x1010
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Olympus 0x1011
    {0, "Off"}, {1, "On"},
    // Olympus 0x1012
    {0, "Off"}, {1, "On"},
    // Olympus 0x1026
    {0, "No"}, {1, "Yes"},
    // Olympus 0x1029
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Olympus 0x1035
    {0, "No"}, {1, "Yes"},
    // Olympus 0x1039
    {0, nullptr}, {1, nullptr},
    // Olympus 0x103A
    {0, "Off"}, {1, "On"},
    // Olympus 0x1204
    {0, nullptr}, {1, nullptr},
    // Olympus 0x120A
    {0, "Off"}, {1, "On"},
    // Olympus 0x1901
    {0, nullptr}, {1, nullptr},
    // Olympus 0x2110
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Panasonic 0x0001
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {6, nullptr}, {7, nullptr}, {9, nullptr},
    {11, nullptr}, {12, nullptr},
    // Panasonic 0x0003
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {8, nullptr},
    {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr},
    {19, nullptr},
    // Panasonic 0x0007
    {1, nullptr}, {2, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr},
    {8, nullptr},
    // Panasonic 0x001A
    {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr},
    {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr},
    // Panasonic 0x001C
    {1, nullptr}, {2, nullptr}, {257, nullptr}, {513, nullptr},
    // Panasonic 0x001F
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
    // Panasonic 0x0020
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Panasonic 0x0028
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {8, nullptr},
    // Panasonic 0x002A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {8, nullptr},
    {17, nullptr}, {18, nullptr},
    // Panasonic 0x002D
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {65531, nullptr}, {65532, nullptr}, {65533, nullptr}, {65534, nullptr},
    {65535, nullptr},
    // Panasonic 0x002E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {258, nullptr},
    {266, nullptr}, {778, nullptr},
    // Panasonic 0x0030
    {1, nullptr}, {3, nullptr}, {6, nullptr}, {8, nullptr},
    // Panasonic 0x0031
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Panasonic 0x0032
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Panasonic 0x0034
    {1, nullptr}, {2, nullptr},
    // Panasonic 0x0035
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Panasonic 0x0038
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {7, nullptr}, {8, nullptr},
    {256, nullptr},
    // Panasonic 0x003A
    {1, nullptr}, {2, nullptr},
    // Panasonic 0x003B
    {1, "Off"}, {2, "On"},
    // Panasonic 0x003E
    {1, "Off"}, {2, "On"},
    // Panasonic 0x0042
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr},
    // Panasonic 0x0043
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {6, nullptr}, {255, nullptr},
    // Panasonic 0x0045
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // Panasonic 0x0048
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Panasonic 0x0049
    {1, "Off"}, {2, "On"},
    // Panasonic 0x005D
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Panasonic 0x0062
    {0, nullptr}, {1, nullptr},
    // Panasonic 0x0070
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Panasonic 0x007C
    {0, "Off"}, {1, "On"},
    // Panasonic 0x0089
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {8, nullptr}, {9, nullptr}, {11, nullptr}, {12, nullptr}, {15, nullptr},
    {17, nullptr}, {18, nullptr},
    // Panasonic 0x008A
    {0, "Off"}, {1, "On"},
    // Panasonic 0x008F
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Panasonic 0x0093
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Panasonic 0x0096
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Panasonic 0x009E
    {0, nullptr}, {100, nullptr}, {200, nullptr}, {300, nullptr}, {32868, nullptr},
    {32968, nullptr}, {33068, nullptr},
    // Panasonic 0x009F
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Panasonic 0x00AB
    {0, "Off"}, {1, "On"},
    // Panasonic 0x00AC
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Panasonic 0x00B3
    {1, nullptr}, {4, nullptr},
    // Panasonic 0x00B4
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Panasonic 0x00B9
    {0, "Off"}, {1, "On"},
    // Panasonic 0x00BB
    {1, nullptr}, {4, nullptr}, {24, nullptr}, {40, nullptr}, {72, nullptr}, {264, nullptr},
    {1032, nullptr}, {2064, nullptr}, {2080, nullptr}, {4097, nullptr},
    // Panasonic 0x00BC
    {0, nullptr}, {1, nullptr},
    // Panasonic 0x00BE
    {1, nullptr}, {2, nullptr},
    // Panasonic 0x00C1
    {0, nullptr}, {1, nullptr},
    // Panasonic 0x00CA
    {0, nullptr}, {1, nullptr},
    // Panasonic 0x00D2
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Panasonic 0x00D4
    {0, "Off"}, {1, "On"},
    // Panasonic 0x00E9
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr},
    // Panasonic 0x00EE
    {0, "Off"}, {1, "On"},
    // Panasonic 0x0300
    {1, nullptr}, {2, nullptr},
    // Panasonic 0x0302
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Panasonic 0x0304
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {10, nullptr},
    {11, nullptr},
    // Panasonic 0x300A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Panasonic 0x300B
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Panasonic 0x300D
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // Panasonic 0x3033
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr},
    // Panasonic 0x3034
    {94, nullptr}, {97, nullptr},
    // Panasonic 0x303A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Panasonic 0x8002
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Panasonic 0x8003
    {1, nullptr}, {2, nullptr},
    // Panasonic 0x8007
    {0, nullptr}, {1, nullptr},
    // Panasonic 0x8008
    {1, "Off"}, {2, "On"},
    // Panasonic 0x8009
    {1, "Off"}, {2, "On"},
    // Pentax 0x0000
    {0, "Off"}, {1, "On"},
    // Pentax 0x0001
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Pentax 0x0002
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Pentax 0x0003
    {2, nullptr}, {3, nullptr},
    // Pentax 0x0004
    {1, nullptr}, {2, nullptr}, {4, nullptr}, {6, nullptr},
    // Pentax 0x0006
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {8, nullptr}, {11, nullptr},
    {16, nullptr}, {19, nullptr}, {24, nullptr}, {27, nullptr}, {35, nullptr}, {43, nullptr},
    {51, nullptr}, {59, nullptr}, {67, nullptr}, {75, nullptr}, {83, nullptr}, {91, nullptr},
    {99, nullptr}, {104, nullptr}, {107, nullptr}, {115, nullptr}, {123, nullptr}, {131, nullptr},
    {139, nullptr}, {144, nullptr}, {147, nullptr}, {160, nullptr}, {184, nullptr}, {216, nullptr},
    // Pentax 0x0007
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Pentax 0x0008
    {3, nullptr}, {4, nullptr}, {5, nullptr}, {8, nullptr}, {11, nullptr}, {12, nullptr},
    {13, nullptr}, {16, nullptr},
    // Pentax 0x0009
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr}, {18, nullptr}, {19, nullptr},
    {21, nullptr}, {35, nullptr}, {37, nullptr}, {53, nullptr}, {69, nullptr},
    // Pentax 0x000A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {12, nullptr}, {13, nullptr},
    {14, nullptr},
    // Pentax 0x000B
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Pentax 0x000C
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Pentax 0x000D
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Pentax 0x000F
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr},
    {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {20, nullptr}, {21, nullptr},
    {22, nullptr}, {25, nullptr}, {26, nullptr}, {27, nullptr}, {29, nullptr},
    // Pentax 0x0010
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Pentax 0x0014
    {65534, nullptr}, {65535, nullptr},
    // Pentax 0x0017
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Pentax 0x0019
    {0, nullptr}, {144, nullptr}, {164, nullptr}, {167, nullptr}, {168, nullptr}, {171, nullptr},
    {172, nullptr}, {175, nullptr}, {176, nullptr}, {179, nullptr}, {180, nullptr},
    // Pentax 0x001A
    {0, nullptr}, {16, nullptr}, {48, nullptr},
    // Pentax 0x0022
    {0, nullptr}, {1, nullptr},
    // Pentax 0x0023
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
    // Pentax 0x0024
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
    // Pentax 0x0025
    {0, "No"}, {1, "Yes"},
    // Pentax 0x0026
    {0, "No"}, {1, "Yes"},
    // Pentax 0x0037
    {0, nullptr}, {1, nullptr},
    // Pentax 0x003C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr},
    // Pentax 0x0044
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Pentax 0x0048
    {0, "Off"}, {1, "On"},
    // Pentax 0x0049
    {0, "Off"}, {1, "On"},
    // Pentax 0x004F
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {256, nullptr}, {257, nullptr}, {258, nullptr}, {259, nullptr}, {260, nullptr}, {261, nullptr},
    {262, nullptr}, {263, nullptr}, {264, nullptr}, {265, nullptr}, {266, nullptr}, {267, nullptr},
    {32768, nullptr}, {32769, nullptr}, {32770, nullptr},
    // Pentax 0x0062
    {1, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr},
    {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr},
    {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr},
    {20, nullptr}, {21, nullptr},
    // Pentax 0x0067
    {1, nullptr}, {65535, nullptr},
    // Pentax 0x006F
    {0, "Off"}, {1, "On"},
    // Pentax 0x0073
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {8, nullptr}, {65535, nullptr},
    // Pentax 0x0079
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Pentax 0x007B
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {33, nullptr},
    {34, nullptr}, {35, nullptr},
    // Pentax 0x007F
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {65535, nullptr},
    // Pentax 0x0080
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Pentax 0x0087
    {0, nullptr}, {1, nullptr},
    // Pentax 0x0088
    {0, "Off"}, {1, "On"},
    // Pentax 0x0103
    {0, nullptr}, {1, nullptr},
    // Pentax 0x0139
    {2, nullptr}, {3, nullptr},
    // Pentax 0x01FA
    {0, "Off"}, {1, "On"},
    // Pentax 0x01FD
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Pentax 0x0221
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Pentax 0x0960
    {0, "Off"}, {1, "On"},
    // Ricoh 0x0020
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Ricoh 0x0021
    {0, "Off"}, {1, "On"},
    // Ricoh 0x0022
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Ricoh 0x0026
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {7, nullptr}, {9, nullptr},
    // Ricoh 0x0027
    {0, nullptr}, {9, nullptr}, {11, nullptr},
    // Ricoh 0x0028
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {6, nullptr}, {9, nullptr},
    {10, nullptr},
    // Ricoh 0x002A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Ricoh 0x1000
    {2, nullptr}, {3, nullptr},
    // Ricoh 0x1002
    {0, nullptr}, {1, nullptr}, {8, nullptr},
    // Ricoh 0x1006
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {7, nullptr},
    {8, nullptr}, {9, nullptr}, {10, nullptr},
    // Ricoh 0x1007
    {0, nullptr}, {9, nullptr}, {11, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr},
    // Ricoh 0x1009
    {0, "Off"}, {1, "On"},
    // Ricoh 0x100A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr},
    // Ricoh 0x100C
    {-288, "1/64"}, {-240, "1/32"}, {-216, "1/22"}, {-192, "1/16"}, {-168, "1/11"}, {-144, "1/8"},
    {-120, "1/5.6"}, {-96, "1/4"}, {-72, "1/2.8"}, {-48, "1/2"}, {-24, "1/1.4"}, {0, "Full"},
    // Ricoh 0x100D
    {0, "Off"}, {1, "On"},
    // Ricoh 0x100E
    {0, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    // Ricoh 0x100F
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Ricoh 0x1010
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr},
    {9, nullptr}, {10, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr}, {15, nullptr},
    {17, nullptr},
    // Ricoh 0x1011
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Ricoh 0x1015
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr},
    // Ricoh 0x1016
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr},
    // Ricoh 0x1017
    {0, nullptr}, {2, nullptr},
    // Ricoh 0x1018
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Ricoh 0x1019
    {0, "Off"}, {1, "On"},
    // Ricoh 0x1200
    {0, nullptr}, {1, nullptr},
    // Ricoh 0x1205
    {0, nullptr}, {2, nullptr},
    // Samsung 0x0000
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {255, nullptr},
    // Samsung 0x0002
    {4096, nullptr}, {8192, nullptr}, {12288, nullptr}, {73728, nullptr}, {3145728, nullptr},
    // Samsung 0x0003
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
    // Samsung 0x0040
    {0, nullptr}, {1, nullptr},
    // Samsung 0x0041
    {0, nullptr}, {1, nullptr},
    // Samsung 0x0050
    {0, nullptr}, {1, nullptr}, {65535, nullptr},
    // Samsung 0x0100
    {0, "Off"}, {1, "On"},
    // Samsung 0x0120
    {0, "Off"}, {1, "On"},
    // Samsung 0xA011
    {0, nullptr}, {1, nullptr},
    // Samsung 0xA012
    {0, "Off"}, {1, "On"},
    // Sigma 0x002C
    {0, "n/a"}, {1, "Sepia"}, {2, "B&W"}, {3, "Standard"}, {4, "Vivid"}, {5, "Neutral"},
    {6, "Portrait"}, {7, "Landscape"}, {8, "FOV Classic Blue"},
    // Sony 0x0001
    {16, nullptr}, {33, nullptr}, {34, nullptr}, {48, nullptr}, {81, nullptr}, {82, nullptr},
    {113, nullptr}, {117, nullptr}, {145, nullptr}, {146, nullptr}, {192, nullptr},
    // Sony 0x0002
    {0, "?? n.a."}, {1, "15-point"}, {2, "19-point"}, {3, "79-point"},
    // Sony 0x0003
    {0, nullptr}, {1, nullptr},
    // Sony 0x0004
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr}, {30721, nullptr}, {98844, nullptr}, {262143, nullptr}, {394688, nullptr},
    {2147483647, nullptr}, {4294967295, nullptr},
    // Sony 0x0005
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr}, {7, nullptr},
    // Sony 0x0006
    {17, nullptr}, {18, nullptr}, {19, nullptr}, {32, nullptr}, {48, nullptr},
    // Sony 0x0007
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x0008
    {0, nullptr}, {1, nullptr}, {4, nullptr}, {5, nullptr},
    // Sony 0x0009
    {21, nullptr}, {22, nullptr}, {23, nullptr}, {25, nullptr}, {26, nullptr}, {27, nullptr},
    // Sony 0x000A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x000B
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr}, {7, nullptr},
    // Sony 0x000C
    {1, nullptr}, {16, nullptr}, {17, nullptr},
    // Sony 0x000D
    {0, "Off"}, {1, "On"},
    // Sony 0x000E
    {0, "Off"}, {1, "On"},
    // Sony 0x000F
    {16, nullptr}, {32, nullptr}, {64, nullptr}, {80, nullptr}, {96, nullptr}, {160, nullptr},
    // Sony 0x0011
    {0, nullptr}, {64, nullptr},
    // Sony 0x0012
    {0, "No"}, {1, "Yes"},
    // Sony 0x0013
    {1, nullptr}, {2, nullptr}, {4, nullptr},
    // Sony 0x0014
    {0, "Off"}, {1, "On"},
    // Sony 0x0015
    {1, nullptr}, {2, nullptr}, {4, nullptr},
    // Sony 0x0016
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr}, {7, nullptr},
    // Sony 0x0017
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {20, nullptr}, {21, nullptr},
    {22, nullptr}, {255, nullptr},
    // Sony 0x0018
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x0019
    {1, nullptr}, {16, nullptr},
    // Sony 0x001A
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {8, nullptr}, {9, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr},
    // Sony 0x001B
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x001C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr},
    // Sony 0x001D
    {8, nullptr}, {23, nullptr}, {51, nullptr},
    // Sony 0x001E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr}, {7, nullptr},
    {9, nullptr}, {10, nullptr},
    // Sony 0x001F
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Sony 0x0020
    {1, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr}, {20, nullptr},
    // Sony 0x0021
    {1, nullptr}, {2, nullptr},
    // Sony 0x0022
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {10, nullptr}, {100, nullptr}, {200, nullptr},
    // Sony 0x0023
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Sony 0x0024
    {1, nullptr}, {3, nullptr}, {6, nullptr}, {8, nullptr},
    // Sony 0x0025
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x0026
    {16, nullptr}, {17, nullptr}, {19, nullptr},
    // Sony 0x0027
    {17, nullptr}, {18, nullptr}, {19, nullptr},
    // Sony 0x0028
    {1, nullptr}, {3, nullptr}, {6, nullptr}, {8, nullptr},
    // Sony 0x0029
    {1, nullptr}, {3, nullptr}, {6, nullptr}, {8, nullptr},
    // Sony 0x002A
    {0, "On"}, {1, "Off"},
    // Sony 0x002B
    {0, "Off"}, {1, "On"},
    // Sony 0x002C
    {0, nullptr}, {56, nullptr},
    // Sony 0x002D
    {1, nullptr}, {16, nullptr}, {17, nullptr},
    // Sony 0x002E
    {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr}, {37, nullptr}, {38, nullptr},
    {39, nullptr}, {40, nullptr}, {41, nullptr},
    // Sony 0x002F
    {16, nullptr}, {33, nullptr}, {34, nullptr},
    // Sony 0x0030
    {1, nullptr}, {16, nullptr},
    // Sony 0x0031
    {0, nullptr}, {2, nullptr}, {64, nullptr}, {65, nullptr}, {66, nullptr}, {128, nullptr},
    {129, nullptr},
    // Sony 0x0032
    {1, nullptr}, {2, nullptr},
    // Sony 0x0033
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Sony 0x0034
    {16, nullptr}, {33, nullptr}, {34, nullptr}, {48, nullptr}, {81, nullptr}, {82, nullptr},
    {113, nullptr}, {117, nullptr}, {145, nullptr}, {146, nullptr}, {192, nullptr}, {209, nullptr},
    {210, nullptr}, {211, nullptr}, {212, nullptr}, {213, nullptr}, {214, nullptr},
    // Sony 0x0035
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {14, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr},
    {21, nullptr}, {22, nullptr}, {23, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr},
    {29, nullptr}, {30, nullptr}, {32, nullptr}, {33, nullptr}, {36, nullptr}, {37, nullptr},
    {42, nullptr}, {43, nullptr}, {45, nullptr}, {46, nullptr},
    // Sony 0x0036
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Sony 0x0037
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {13, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr},
    {20, nullptr}, {255, nullptr},
    // Sony 0x003A
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Sony 0x003C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {8, nullptr},
    {9, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr}, {20, nullptr},
    {21, nullptr}, {35, nullptr},
    // Sony 0x003D
    {0, "Off"}, {1, "On"},
    // Sony 0x003E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x003F
    {0, "Horizontal (normal)"}, {1, "Rotate 90 CW"}, {2, "Rotate 270 CW"},
    // Sony 0x0040
    {1, "Off"}, {2, "On"},
    // Sony 0x0041
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {8, nullptr}, {9, nullptr}, {11, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr},
    {15, nullptr}, {16, nullptr},
    // Sony 0x0042
    {0, "Off"}, {1, "Low"}, {2, "Normal"}, {3, "High"},
    // Sony 0x0043
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {14, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr},
    {21, nullptr}, {22, nullptr}, {23, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr},
    {29, nullptr}, {30, nullptr}, {32, nullptr}, {33, nullptr}, {36, nullptr}, {37, nullptr},
    {42, nullptr}, {43, nullptr}, {45, nullptr}, {46, nullptr},
    // Sony 0x0044
    {0, "Off"}, {1, "On"},
    // Sony 0x0048
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x0049
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x004A
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x004C
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {17, nullptr}, {18, nullptr}, {34, nullptr},
    // Sony 0x004D
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x0050
    {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // Sony 0x0053
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {4, nullptr},
    // Sony 0x0054
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x0055
    {1, nullptr}, {2, nullptr},
    // Sony 0x0056
    {0, nullptr}, {2, nullptr}, {16, nullptr}, {32, nullptr}, {34, nullptr}, {35, nullptr},
    {48, nullptr},
    // Sony 0x0058
    {33, nullptr}, {50, nullptr},
    // Sony 0x005A
    {0, "No"}, {1, "Yes"},
    // Sony 0x005B
    {0, nullptr}, {1, nullptr},
    // Sony 0x005D
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x005E
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x0069
    {0, "Off"}, {1, "On"},
    // Sony 0x006A
    {0, "Off"}, {1, "On"},
    // Sony 0x0076
    {0, nullptr}, {1, nullptr},
    // Sony 0x0077
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr},
    // Sony 0x0078
    {121, "Fired"}, {122, "Fired"}, {136, "Did not fire"},
    // Sony 0x007C
    {136, nullptr}, {167, nullptr}, {182, nullptr},
    // Sony 0x007E
    {1, nullptr}, {2, nullptr}, {4, nullptr}, {5, nullptr}, {7, nullptr}, {10, nullptr},
    {11, nullptr},
    // Sony 0x007F
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    // Sony 0x0082
    {0, nullptr}, {2, nullptr},
    // Sony 0x0083
    {1, nullptr}, {16, nullptr},
    // Sony 0x0084
    {0, nullptr}, {16, nullptr}, {32, nullptr},
    // Sony 0x0085
    {0, nullptr}, {16, nullptr}, {33, nullptr}, {34, nullptr},
    // Sony 0x0086
    {1, nullptr}, {2, nullptr},
    // Sony 0x0088
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x008A
    {1, nullptr}, {16, nullptr},
    // Sony 0x008B
    {0, nullptr}, {1, nullptr}, {16, nullptr},
    // Sony 0x008E
    {1, nullptr}, {16, nullptr},
    // Sony 0x0099
    {1, nullptr}, {16, nullptr}, {17, nullptr},
    // Sony 0x009B
    {1, nullptr}, {16, nullptr}, {17, nullptr},
    // Sony 0x00BD
    {0, nullptr}, {98, nullptr},
    // Sony 0x0102
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {4294967295, "n/a"},
    // Sony 0x0105
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x0106
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x010B
    {0, "No"}, {1, "Yes"},
    // Sony 0x010C
    {0, nullptr}, {255, nullptr},
    // Sony 0x0115
    {0, nullptr}, {1, nullptr}, {16, nullptr}, {32, nullptr}, {48, nullptr}, {64, nullptr},
    {80, nullptr}, {96, nullptr}, {112, nullptr}, {128, nullptr},
    // Sony 0x0131
    {0, "Off"}, {1, "On"},
    // Sony 0x0133
    {7, nullptr}, {23, nullptr},
    // Sony 0x0139
    {7, nullptr}, {23, nullptr},
    // Sony 0x013F
    {7, nullptr}, {23, nullptr},
    // Sony 0x016E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr},
    {18, nullptr},
    // Sony 0x017E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {14, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr},
    {21, nullptr}, {22, nullptr}, {23, nullptr}, {26, nullptr}, {27, nullptr}, {28, nullptr},
    {29, nullptr}, {30, nullptr}, {32, nullptr}, {33, nullptr}, {36, nullptr}, {37, nullptr},
    {42, nullptr}, {43, nullptr}, {45, nullptr}, {46, nullptr},
    // Sony 0x0283
    {1, nullptr}, {16, nullptr},
    // Sony 0x0284
    {0, nullptr}, {16, nullptr}, {32, nullptr},
    // Sony 0x0285
    {0, nullptr}, {16, nullptr}, {33, nullptr}, {34, nullptr},
    // Sony 0x0286
    {1, nullptr}, {2, nullptr},
    // Sony 0x0288
    {1, nullptr}, {2, nullptr}, {3, nullptr},
    // Sony 0x028B
    {0, nullptr}, {1, nullptr}, {16, nullptr},
    // Sony 0x030C
    {0, nullptr}, {255, nullptr},
    // Sony 0x0600
    {0, "No"}, {1, "Yes"},
    // Sony 0x0601
    {0, nullptr}, {1, nullptr},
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
    {11, nullptr}, {16, nullptr},
    // Sony 0x188C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr},
    // Sony 0x1891
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x1892
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x1898
    {0, "No"}, {1, "Yes"},
    // Sony 0x1899
    {11, nullptr}, {16, nullptr},
    // Sony 0x18BD
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x18BE
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x18C4
    {0, "No"}, {1, "Yes"},
    // Sony 0x18C5
    {11, nullptr}, {16, nullptr},
    // Sony 0x18ED
    {0, "Unknown"}, {1, "APS-C"}, {2, "Full-frame"},
    // Sony 0x18EE
    {0, "Unknown"}, {1, "A-mount"}, {2, "E-mount"},
    // Sony 0x18F4
    {0, "No"}, {1, "Yes"},
    // Sony 0x18F5
    {11, nullptr}, {16, nullptr},
    // Sony 0x192C
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr},
    // Sony 0x1958
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr},
    // Sony 0x1A88
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr},
    // Sony 0x2008
    {0, nullptr}, {1, nullptr}, {65537, nullptr}, {4294901760, nullptr}, {4294901761, nullptr},
    {4294967295, nullptr},
    // Sony 0x2009
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {256, nullptr}, {65535, nullptr},
    // Sony 0x200B
    {0, nullptr}, {1, nullptr}, {255, nullptr},
    // Sony 0x200E
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {13, nullptr},
    {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr}, {20, nullptr}, {32, nullptr},
    {33, nullptr}, {34, nullptr}, {48, nullptr}, {49, nullptr}, {50, nullptr}, {51, nullptr},
    {52, nullptr}, {53, nullptr}, {54, nullptr}, {64, nullptr}, {65, nullptr}, {66, nullptr},
    {80, nullptr}, {97, nullptr}, {98, nullptr}, {112, nullptr}, {113, nullptr}, {114, nullptr},
    // Sony 0x200F
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4294967295, nullptr},
    // Sony 0x2011
    {0, nullptr}, {2, nullptr}, {4294967295, nullptr},
    // Sony 0x2012
    {0, nullptr}, {2, nullptr}, {4294967295, nullptr},
    // Sony 0x2013
    {0, nullptr}, {2, nullptr}, {4294967295, nullptr},
    // Sony 0x2016
    {0, "No"}, {1, "Yes"},
    // Sony 0x2017
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr},
    // Sony 0x201A
    {0, "Off"}, {1, "On"},
    // Sony 0x201B
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {6, nullptr}, {7, nullptr},
    // Sony 0x2021
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Sony 0x2023
    {0, nullptr}, {1, nullptr},
    // Sony 0x2029
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {65535, nullptr},
    // Sony 0x202B
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Sony 0x202C
    {256, nullptr}, {512, nullptr}, {769, nullptr}, {770, nullptr}, {1024, nullptr},
    {1280, nullptr},
    // Sony 0x205C
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Sony 0x850A
    {2, nullptr}, {3, nullptr},
    // Sony 0x9401
    {0, nullptr}, {1, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr},
    {7, nullptr}, {255, nullptr},
    // Sony 0xB024
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Sony 0xB025
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {8, nullptr}, {9, nullptr},
    {10, nullptr}, {11, nullptr}, {12, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr},
    {19, nullptr}, {20, nullptr},
    // Sony 0xB026
    {0, nullptr}, {1, nullptr}, {4294967295, nullptr},
    // Sony 0xB040
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {65535, nullptr},
    // Sony 0xB041
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
    {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {18, nullptr}, {19, nullptr},
    {20, nullptr}, {29, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr}, {36, nullptr},
    {37, nullptr}, {38, nullptr}, {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr},
    {65535, nullptr},
    // Sony 0xB042
    {1, nullptr}, {2, nullptr}, {4, nullptr}, {65535, nullptr},
    // Sony 0xB044
    {0, nullptr}, {1, nullptr}, {65535, nullptr},
    // Sony 0xB047
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {65535, nullptr},
    // Sony 0xB048
    {-32768, "Low"}, {-9, "-9/3"}, {-8, "-8/3"}, {-7, "-7/3"}, {-6, "-6/3"}, {-5, "-5/3"},
    {-4, "-4/3"}, {-3, "-3/3"}, {-2, "-2/3"}, {-1, "-1/3"}, {0, "Normal"}, {1, "+1/3"},
    {2, "+2/3"}, {3, "+3/3"}, {4, "+4/3"}, {5, "+5/3"}, {6, "+6/3"}, {9, "+9/3"}, {128, "n/a"},
    {32767, "High"},
    // Sony 0xB049
    {0, nullptr}, {2, nullptr}, {5, nullptr}, {6, nullptr}, {8, nullptr}, {65535, nullptr},
    // Sony 0xB04A
    {0, nullptr}, {65535, nullptr},
    // Sony 0xB04E
    {0, nullptr}, {2, nullptr}, {3, nullptr}, {5, nullptr}, {6, nullptr},
    // Sony 0xB04F
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Sony 0xB050
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {65535, nullptr},
    // Sony 0xB052
    {0, nullptr}, {1, nullptr}, {2, nullptr},
    // Sony 0xB054
    {0, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr}, {8, nullptr},
    {9, nullptr}, {10, nullptr}, {11, nullptr}, {14, nullptr}, {15, nullptr}, {17, nullptr},
    {18, nullptr}, {19, nullptr},
    // Sony 0xE303
    {1, nullptr}, {2, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {255, nullptr},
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
