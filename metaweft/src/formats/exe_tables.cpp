/*
 * Holds the fixed code-to-name tables the executable reader uses for PE headers, version
 * resources, ELF and Mach-O headers. Each table is a private constexpr array exposed through a
 * span declared in the header. Rows pair a numeric or text code with a display name. The PE
 * characteristics, version file flags and Mach-O flags rows each hold a single bit, while the
 * other tables hold whole values. The text-keyed lookup is defined here; the header brings misc's
 * lookups into the same namespace beside it.
 */
#include "formats/exe_tables.hpp"

namespace metaweft::formats::exe {

namespace {

// Codes are 16-bit values listed in ascending order; a value with no row, such as 0x0000, has no
// name here.
constexpr CodeName kPeMachineRows[] = {
    {0x014C, "Intel 386 or later, and compatibles"}, {0x014D, "Intel i860"}, {0x0162, "MIPS R3000"},
    {0x0166, "MIPS little endian (R4000)"}, {0x0168, "MIPS R10000"}, {0x0169, "MIPS little endian WCI v2"},
    {0x0183, "Alpha AXP (old)"}, {0x0184, "Alpha AXP"}, {0x01A2, "Hitachi SH3"}, {0x01A6, "Hitachi SH4"},
    {0x01A8, "Hitachi SH5"}, {0x01C0, "ARM little endian"}, {0x01C2, "Thumb"}, {0x01C4, "Thumb 2 little endian"},
    {0x01F0, "PowerPC little endian"}, {0x01F1, "PowerPC with floating point support"}, {0x0200, "Intel IA64"},
    {0x0266, "MIPS16"}, {0x0268, "Motorola 68000 series"}, {0x0284, "Alpha AXP 64-bit"}, {0x0366, "MIPS with FPU"},
    {0x0466, "MIPS16 with FPU"}, {0x5032, "RISC-V 32-bit"}, {0x5064, "RISC-V 64-bit"}, {0x5128, "RISC-V 128-bit"},
    {0x8664, "AMD AMD64"}, {0xAA64, "ARM64 little endian"},
};

// Each code is one bit, so one header value can set several rows at once: 0x2102 combines 0x0002,
// 0x0100 and 0x2000. No row holds 0x0040, so that bit has no name.
constexpr CodeName kPeCharacteristicRows[] = {
    {0x0001, "No relocs"}, {0x0002, "Executable"}, {0x0004, "No line numbers"}, {0x0008, "No symbols"},
    {0x0010, "Aggressive working-set trim"}, {0x0020, "Large address aware"}, {0x0080, "Bytes reversed lo"},
    {0x0100, "32-bit"}, {0x0200, "No debug"}, {0x0400, "Removable run from swap"}, {0x0800, "Net run from swap"},
    {0x1000, "System file"}, {0x2000, "DLL"}, {0x4000, "Uniprocessor only"}, {0x8000, "Bytes reversed hi"},
};

// Whole values, not bits; 4, 6 and 8 have no row.
constexpr CodeName kPeSubsystemRows[] = {
    {1, "Native"}, {2, "Windows GUI"}, {3, "Windows command line"}, {5, "OS/2 command line"},
    {7, "POSIX command line"}, {9, "Windows CE GUI"}, {10, "EFI application"}, {11, "EFI boot service"},
    {12, "EFI runtime driver"}, {13, "EFI ROM"}, {14, "XBOX"},
};

// Codes pair an upper part (0x10000 to 0x40000) with a lower part (0x1 to 0x4). Combinations such
// as 0x40004, which is 0x40000 with 0x4, have rows of their own.
constexpr CodeName kFileOsRows[] = {
    {0x1, "Win16"}, {0x2, "PM-16"}, {0x3, "PM-32"}, {0x4, "Win32"}, {0x10000, "DOS"},
    {0x10001, "Windows 16-bit"}, {0x10004, "Windows 32-bit"}, {0x20000, "OS/2 16-bit"},
    {0x20002, "OS/2 16-bit PM-16"}, {0x30000, "OS/2 32-bit"}, {0x30003, "OS/2 32-bit PM-32"},
    {0x40000, "Windows NT"}, {0x40004, "Windows NT 32-bit"},
};

// Whole values; 0 has an explicit name, and 6 has no row.
constexpr CodeName kFileTypeRows[] = {
    {0, "Unknown"}, {1, "Executable application"}, {2, "Dynamic link library"}, {3, "Driver"},
    {4, "Font"}, {5, "VxD"}, {7, "Static library"},
};

// Single-bit flags from 0x01 to 0x20; higher bits have no name.
constexpr CodeName kFileFlagRows[] = {
    {0x01, "Debug"}, {0x02, "Pre-release"}, {0x04, "Patched"},
    {0x08, "Private build"}, {0x10, "Info inferred"}, {0x20, "Special build"},
};

// Keys are four upper-case hex digits held as text and matched exactly by find_name, so a caller
// holding "040a" gets no match for "040A".
constexpr TextName kLanguageRows[] = {
    {"0404", "Chinese (Traditional)"}, {"0405", "Czech"}, {"0406", "Danish"}, {"0407", "German"},
    {"0409", "English (U.S.)"}, {"040A", "Spanish (Castilian)"}, {"040B", "Finnish"}, {"040C", "French"},
    {"040E", "Hungarian"}, {"040F", "Icelandic"}, {"0410", "Italian"}, {"0411", "Japanese"}, {"0412", "Korean"},
    {"0413", "Dutch"}, {"0414", "Norwegian (Bokmal)"}, {"0415", "Polish"}, {"0416", "Portuguese (Brazilian)"},
    {"0419", "Russian"}, {"041D", "Swedish"}, {"0804", "Chinese (Simplified)"}, {"0816", "Portuguese (Standard)"},
    {"1009", "English (Canadian)"},
};

// Same four-digit, upper-case, exact-match text keys as kLanguageRows.
constexpr TextName kCharsetRows[] = {
    {"0000", "ASCII"}, {"03A4", "Windows, Japan (Shift - JIS X-0208)"}, {"03A8", "Windows, Chinese (Simplified)"},
    {"03B5", "Windows, Korea (Shift - KSC 5601)"}, {"03B6", "Windows, Taiwan (Big5)"}, {"04B0", "Unicode"},
    {"04E2", "Windows, Latin2 (Eastern European)"}, {"04E3", "Windows, Cyrillic"}, {"04E4", "Windows, Latin1"},
    {"04E5", "Windows, Greek"}, {"04E6", "Windows, Turkish"}, {"04E7", "Windows, Hebrew"},
    {"04E8", "Windows, Arabic"},
};

// Only values 1 to 4 are named; 0 and anything above 4 have no row.
constexpr CodeName kElfTypeRows[] = {
    {1, "Relocatable"}, {2, "Executable"}, {3, "Shared Object"}, {4, "Core Dump"},
};

// Only six machine values are named; any other value has no row.
constexpr CodeName kElfMachineRows[] = {
    {3, "Intel 386"}, {8, "MIPS"}, {20, "PowerPC"}, {40, "ARM"}, {62, "AMD64"}, {183, "ARM64"},
};

// These codes are the families that kMachoSubtypeRows keys on, except 9 and 0xFFFFFF, which have
// no subtype rows.
constexpr CodeName kMachoCpuRows[] = {
    {1, "VAX"}, {2, "ROMP"}, {4, "NS32032"}, {5, "NS32332"}, {6, "MC680x0"}, {7, "x86"}, {8, "MIPS"},
    {9, "NS32532"}, {10, "MC98000"}, {11, "HPPA"}, {12, "ARM"}, {13, "MC88000"}, {14, "SPARC"},
    {15, "i860 big endian"}, {16, "i860 little endian"}, {17, "RS6000"}, {18, "PowerPC"}, {255, "VEO"},
    {0xFFFFFF, "Any"},
};

// Whole values 1 to 11 with no gaps.
constexpr CodeName kMachoFileTypeRows[] = {
    {1, "Relocatable object"}, {2, "Demand paged executable"}, {3, "Fixed VM shared library"}, {4, "Core"},
    {5, "Preloaded executable"}, {6, "Dynamically bound shared library"}, {7, "Dynamic link editor"},
    {8, "Dynamically bound bundle"}, {9, "Shared library stub for static linking"}, {10, "Debug information"},
    {11, "x86_64 kexts"},
};

// "Incrementa link" is the established text.
constexpr CodeName kMachoFlagRows[] = {
    {1u << 0, "No undefs"}, {1u << 1, "Incrementa link"}, {1u << 2, "Dyld link"}, {1u << 3, "Bind at load"},
    {1u << 4, "Prebound"}, {1u << 5, "Split segs"}, {1u << 6, "Lazy init"}, {1u << 7, "Two level"},
    {1u << 8, "Force flat"}, {1u << 9, "No multi defs"}, {1u << 10, "No fix prebinding"},
    {1u << 11, "Prebindable"}, {1u << 12, "All mods bound"}, {1u << 13, "Subsections via symbols"},
    {1u << 14, "Canonical"}, {1u << 15, "Weak defines"}, {1u << 16, "Binds to weak"},
    {1u << 17, "Allow stack execution"}, {1u << 18, "Dead strippable dylib"}, {1u << 19, "Root safe"},
    {1u << 20, "No reexported dylibs"}, {1u << 21, "Random address"},
};

// Rows are keyed by the pair (family, subtype), and a subtype only means something within its
// family. For example, 3 is "NS32032 APC FPU (32081)" under family 4 but "i386 (all)" under family
// 7. The "(all)" row is subtype 0 for most families, but 1 for family 6 and 3 for family 7.
constexpr SubtypeName kMachoSubtypeRows[] = {
    {1, 0, "VAX (all)"}, {1, 1, "VAX780"}, {1, 2, "VAX785"}, {1, 3, "VAX750"}, {1, 4, "VAX730"},
    {1, 5, "UVAXI"}, {1, 6, "UVAXII"}, {1, 7, "VAX8200"}, {1, 8, "VAX8500"}, {1, 9, "VAX8600"},
    {1, 10, "VAX8650"}, {1, 11, "VAX8800"}, {1, 12, "UVAXIII"},
    {2, 0, "RT (all)"}, {2, 1, "RT PC"}, {2, 2, "RT APC"}, {2, 3, "RT 135"},
    {4, 0, "NS32032 (all)"}, {4, 1, "NS32032 DPC (032 CPU)"}, {4, 2, "NS32032 SQT"},
    {4, 3, "NS32032 APC FPU (32081)"}, {4, 4, "NS32032 APC FPA (Weitek)"}, {4, 5, "NS32032 XPC (532)"},
    {5, 0, "NS32332 (all)"}, {5, 1, "NS32332 DPC (032 CPU)"}, {5, 2, "NS32332 SQT"},
    {5, 3, "NS32332 APC FPU (32081)"}, {5, 4, "NS32332 APC FPA (Weitek)"}, {5, 5, "NS32332 XPC (532)"},
    {6, 1, "MC680x0 (all)"}, {6, 2, "MC68040"}, {6, 3, "MC68030"},
    {7, 3, "i386 (all)"}, {7, 4, "i486"}, {7, 5, "i586"}, {7, 8, "Pentium III"}, {7, 9, "Pentium M"},
    {7, 10, "Pentium 4"}, {7, 11, "Itanium"}, {7, 12, "Xeon"}, {7, 22, "Pentium Pro"}, {7, 24, "Pentium III M"},
    {7, 26, "Pentium 4 M"}, {7, 27, "Itanium 2"}, {7, 28, "Xeon MP"}, {7, 40, "Pentium III Xeon"},
    {7, 54, "Pentium II M3"}, {7, 86, "Pentium II M5"}, {7, 103, "Celeron"}, {7, 119, "Celeron Mobile"},
    {7, 132, "i486SX"},
    {8, 0, "MIPS (all)"}, {8, 1, "MIPS R2300"}, {8, 2, "MIPS R2600"}, {8, 3, "MIPS R2800"},
    {8, 4, "MIPS R2000a"}, {8, 5, "MIPS R2000"}, {8, 6, "MIPS R3000a"}, {8, 7, "MIPS R3000"},
    {10, 0, "MC98000 (all)"}, {10, 1, "MC98601"},
    {11, 0, "HPPA (all)"}, {11, 1, "HPPA 7100LC"},
    {12, 0, "ARM (all)"}, {12, 1, "ARM A500 ARCH"}, {12, 2, "ARM A500"}, {12, 3, "ARM A440"}, {12, 4, "ARM M4"},
    {12, 5, "ARM A680/V4T"}, {12, 6, "ARM V6"}, {12, 7, "ARM V5TEJ"}, {12, 8, "ARM XSCALE"}, {12, 9, "ARM V7"},
    {13, 0, "MC88000 (all)"}, {13, 1, "MC88100"}, {13, 2, "MC88110"},
    {14, 0, "SPARC (all)"}, {14, 1, "SUN 4/260"}, {14, 2, "SUN 4/110"},
    {15, 0, "i860 (all)"}, {15, 1, "i860 860"},
    {16, 0, "i860 little (all)"}, {16, 1, "i860 little"},
    {17, 0, "RS6000 (all)"}, {17, 1, "RS6000"},
    {18, 0, "PowerPC (all)"}, {18, 1, "PowerPC 601"}, {18, 2, "PowerPC 602"}, {18, 3, "PowerPC 603"},
    {18, 4, "PowerPC 603e"}, {18, 5, "PowerPC 603ev"}, {18, 6, "PowerPC 604"}, {18, 7, "PowerPC 604e"},
    {18, 8, "PowerPC 620"}, {18, 9, "PowerPC 750"}, {18, 10, "PowerPC 7400"}, {18, 11, "PowerPC 7450"},
    {18, 100, "PowerPC 970"},
    {255, 1, "VEO 1"}, {255, 2, "VEO 2"},
};

}  // namespace

// Each span views a whole private array, so its size is the row count and no terminator row is
// needed. These definitions get external linkage from the extern declarations in the included
// header; a namespace-scope const would otherwise be internal. Initialising from constexpr arrays
// makes them constant-initialised, so code running during another file's static initialisation
// already sees the full tables.
const std::span<const CodeName> kPeMachines = kPeMachineRows;
const std::span<const CodeName> kPeCharacteristics = kPeCharacteristicRows;
const std::span<const CodeName> kPeSubsystems = kPeSubsystemRows;
const std::span<const CodeName> kVersionFileOs = kFileOsRows;
const std::span<const CodeName> kVersionFileTypes = kFileTypeRows;
const std::span<const CodeName> kVersionFileFlags = kFileFlagRows;
const std::span<const TextName> kVersionLanguages = kLanguageRows;
const std::span<const TextName> kVersionCharsets = kCharsetRows;
const std::span<const CodeName> kElfTypes = kElfTypeRows;
const std::span<const CodeName> kElfMachines = kElfMachineRows;
const std::span<const CodeName> kMachoCpuTypes = kMachoCpuRows;
const std::span<const CodeName> kMachoFileTypes = kMachoFileTypeRows;
const std::span<const CodeName> kMachoFlags = kMachoFlagRows;
const std::span<const SubtypeName> kMachoSubtypes = kMachoSubtypeRows;

// Linear scan that returns the first row whose code equals code exactly, which makes the match
// case-sensitive and length-sensitive. An empty table or an unmatched code gives nullopt. The
// returned view points at a string literal in the table.
std::optional<std::string_view> find_name(std::span<const TextName> table, std::string_view code) {
  for (const TextName& row : table)
    if (row.code == code) return row.name;
  return std::nullopt;
}

}  // namespace metaweft::formats::exe
