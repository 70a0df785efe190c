// Name tables of shell links and their shell items.

#include <algorithm>

#include "formats/lnk_internal.hpp"

namespace metaweft::formats::lnk {

namespace {

// Known folder, shell folder and portable-device content GUIDs, sorted for binary search.
constexpr GuidName kGuids[] = {
    {"00021401-0000-0000-C000-000000000046", "Shell Link Class Identifier"},
    {"0085E0A6-8D34-45D7-BC5C-447E59C73D48", "Content Type Generic File"},
    {"008CA0B1-55B4-4C56-B8A8-4DE4B299D3BE", "Account Pictures (per-user)"},
    {"00F0C3AC-A593-49AC-9219-24ABCA5A2563", "Content Type Mixed Content Album"},
    {"012B0DB7-D4C1-45D6-B081-94B87779614F", "Content Type Video Album"},
    {"031DA7EE-18C8-4205-847E-89A11261D0F3", "Content Type Network Association"},
    {"031E4825-7B94-4DC3-B131-E946B44C8DD5", "Libraries"},
    {"04731B67-D933-450A-90E6-4ACD2E9408FE", "Search Folder"},
    {"0762D272-C50A-4BB0-A382-697DCD729B80", "User Profiles"},
    {"0BAC070A-9F5F-4DA4-A8F6-3DE44D68FD6C", "Content Type Wireless Profile"},
    {"0C39A5CF-1A7A-40C8-BA74-8900E6DF5FCD", "Recent Items"},
    {"0F214138-B1D3-4A90-BBA9-27CBC0C5389A", "Sync Setup"},
    {"0FED060E-8793-4B1E-90C9-48AC389AC631", "Content Type Appointment"},
    {"15CA69B3-30EE-49C1-ACE1-6B5EC372AFB5", "Sample Playlists (obsolete)"},
    {"18989B1D-99B5-455B-841C-AB7C74E4DDFC", "MyVideos (per-user)"},
    {"190337D1-B8CA-4121-A639-6D472D16972A", "Searches (per-user)"},
    {"1A33F7E4-AF13-48F5-994E-77369DFE04A3", "Content Type Playlist"},
    {"1AC14E77-02E7-4E5D-B744-2EB1AE5198B7", "System"},
    {"1E87508D-89C2-42F0-8A7E-645A0F50CA58", "Applications"},
    {"1F3427C8-5C10-4210-AA03-2EE45287D668", "User Pinned"},
    {"1FE35CDE-B250-4B6A-A1C4-8164E91E8EC7", "Assemblies"},
    {"20D04FE0-3AEA-1069-A2D8-08002B30309D", "My Computer"},
    {"2112AB0A-C86A-4FFE-A368-0DE96E47012E", "Music (per-user)"},
    {"21EC2020-3AEA-1069-A2DD-08002B30309D", "Control Panel Items"},
    {"22877A6D-37A1-461A-91B0-DBDA5AAEBC99", "Recent Items"},
    {"2400183A-6185-49FB-A2D8-4A392A602BA3", "Public Videos"},
    {"2559A1F1-21D7-11D4-BDAF-00C04F60B9F0", "Windows Help and Support"},
    {"2559A1F3-21D7-11D4-BDAF-00C04F60B9F0", "Run Dialog Box"},
    {"26EE0668-A00A-44D7-9371-BEB064C98683", "Control Panel"},
    {"27E2E392-A111-48E0-AB0C-E17705A05F85", "Content Type Folder"},
    {"289A9A43-BE44-4057-A41B-587A76D7E7F9", "Sync Results"},
    {"289AF617-1CC3-42A6-926C-E6A863F0E3BA", "My Computer"},
    {"28D8D31E-249C-454E-AABC-34883168E634", "Content Type Unspecified"},
    {"2B20D9D9-7BBE-4C7B-A2DA-B76FAADCC677", "3D Objects (per-user)"},
    {"3080F90D-D7AD-11D9-BD98-0000947B0257", "Desktop"},
    {"3080F90E-D7AD-11D9-BD98-0000947B0257", "Task View"},
    {"3134EF9C-6B18-4996-AD04-ED5912E00EB5", "Recent Files"},
    {"3214FAB5-9757-4298-BB61-92A9DEAA44FF", "Public Music"},
    {"339719B5-8C47-4894-94C2-D8F77ADD44A6", "Pictures (per-user)"},
    {"33E28130-4E1E-4676-835A-98395C3BC3BB", "Pictures (per-user)"},
    {"346B8932-4C36-40D8-9415-1828291F9DE9", "Content Type Contact Group"},
    {"35786D3C-B075-49B9-88DD-029876E11C01", "Portable Devices"},
    {"374DE290-123F-4565-9164-39C4925E467B", "Downloads (per-user) [2]"},
    {"3936E9E4-D92C-4EEE-A85A-BC16D5EA0819", "Frequent Places"},
    {"3ADD1653-EB32-4CB0-BBD7-DFA0ABB5ACCA", "My Pictures"},
    {"3B193882-D3AD-4EAB-965A-69829D1FB59F", "Downloads (per-user)"},
    {"3D644C9B-1FB8-4F30-9B45-F670235F79C0", "Public Downloads"},
    {"3EB685DB-65F9-4CF6-A03A-E3EF65729F3D", "Roaming (per-user)"},
    {"4336A54D-038B-4685-AB02-99BB52D3FB8B", "Public User Root Folder"},
    {"43668BF8-C14E-49B2-97C9-747784D784B7", "Sync Manager"},
    {"450D8FBA-AD25-11D0-A2A8-0800361B3003", "My Documents"},
    {"48DAF80B-E6CF-4F4E-B800-0E69D84EE384", "Public Libraries"},
    {"491E922F-5643-4AF4-A7EB-4E7A138D8174", "Videos (per-user)"},
    {"4AD2C85E-5E2D-45E5-8864-4F229E3C6CF0", "Content Type Audio"},
    {"4C5C32FF-BB9D-43B0-B5B4-2D72E54EAAA4", "Saved Games (per-user)"},
    {"52A4F021-7B75-48A9-9F6B-4B87A210BC8F", "Quick Launch"},
    {"5399E694-6CE5-4D6C-8FCE-1D8870FDCBA0", "Control Panel"},
    {"56784854-C6CB-462B-8169-88E350ACB882", "Contacts (per-user)"},
    {"59031A47-3F72-44A7-89C5-5595FE6B30EE", "User Profile"},
    {"5CD7AEE2-2219-4A67-B85D-6C9CE15660CB", "Programs (per-user)"},
    {"5CE4A5E9-E4EB-479D-B89F-130C02886155", "Device Metadata Store"},
    {"5E591A74-DF96-48D3-8D67-1733BCEE28BA", "Delegate GUID"},
    {"5E88B3CC-3E65-4E62-BFFF-229495253AB0", "Content Type Media Cast"},
    {"60A169CF-F2AE-4E21-9375-9677F11C1C6E", "Content Type Television"},
    {"625B53C3-AB48-4EC1-BA1F-A1EF4146FC19", "Start Menu (per-user)"},
    {"63252F2C-887F-4CB6-B1AC-D29855DCEF6C", "Content Type Task"},
    {"640167B4-59B0-47A6-B335-A6B3C0695AEA", "Portable Media Devices"},
    {"645FF040-5081-101B-9F08-00AA002F954E", "Recycle Bin"},
    {"680ADF52-950A-4041-9B41-65E393648155", "Content Type Document"},
    {"7007ACC7-3202-11D1-AAD2-00805FC1270E", "Network Connections"},
    {"724EF170-A42D-4FEF-9F26-B60E846FBA4F", "Administrative Tools (per-user)"},
    {"75793148-15F5-4A30-A813-54ED8A37E226", "Content Type Image Album"},
    {"767E6811-49CB-4273-87C2-20F355E1085B", "Camera Roll (per-user)"},
    {"7B0DB17D-9CD2-4A93-9733-46CC89022E7C", "Documents Library"},
    {"7C5A40EF-A0FB-4BFC-874A-C0F2E0B9FA8E", "Programs (per-user Start Menu)"},
    {"7D1D3A04-DEBB-4115-95CF-2F29DA2920DA", "Saved Searches (per-user)"},
    {"8038044A-7E51-4F8F-883D-1D0623D14533", "Content Type Email"},
    {"80E170D2-1055-4A3E-B952-82CC4F8A8689", "Content Type All"},
    {"821089F5-1D91-4DC9-BE3C-BBB1B35B18CE", "Content Type Section"},
    {"82A5EA35-D9CD-47C5-9629-E15D2F714E6E", "Startup"},
    {"859EAD94-2E85-48AD-A71A-0969CB56A6CD", "Sample Videos (obsolete)"},
    {"871C5380-42A0-1069-A2EA-08002B30301D", "Internet Explorer"},
    {"871C5380-42A0-1069-A2EA-08002B30309D", "Internet"},
    {"896664F7-12E1-490F-8782-C0835AFD98FC", "Libraries"},
    {"8983036C-27C0-404B-8F08-102D10DCFD74", "SendTo (per-user)"},
    {"8AD10C31-2ADB-4296-A8F7-E4701232C972", "Resources (per-user)"},
    {"9113A02D-00A3-46B9-BC5F-9C04DADDD5D7", "Enhanced Storage Data Source"},
    {"9261B03C-3D78-4519-85E3-02C5E1F50BB9", "Content Type Video"},
    {"98EC0E18-2098-4D44-8644-66979315A281", "Microsoft Office Outlook (per-user)"},
    {"99ED0160-17FF-4C44-9D98-1D7A6F941921", "Content Type Functional Object"},
    {"9CD20ECF-3B50-414F-A641-E473FFE45751", "Content Type Memo"},
    {"9DB7A13C-F208-4981-8353-73CC61AE2783", "Previous Versions"},
    {"9E395ED8-512D-4315-9960-9110B74616C8", "Recent Items"},
    {"9E52AB10-F80D-49DF-ACB8-4330F5687855", "Assemblies (per-user)"},
    {"A1FD5967-6023-49A0-9DF1-F8060BE751B0", "Content Type Calendar"},
    {"A302545D-DEFF-464B-ABE8-61C8648D939B", "Libraries (virtual)"},
    {"A305CE99-F527-492B-8B1A-7E76FA98D6E4", "Installed Updates"},
    {"A3918781-E5F2-4890-B3D9-A7E54332328C", "Application Shortcuts (per-user)"},
    {"A4115719-D62E-491D-AA7C-E74B8BE3B067", "Programs (Start Menu)"},
    {"A52BBA46-E9E1-435F-B3D9-28DAA648C0F6", "OneDrive (per-user)"},
    {"A77F5D77-2E2B-44C3-A6A2-ABA601054A51", "Start Menu"},
    {"A8CDFF1C-4878-43BE-B5FD-F8091C1C60D0", "Documents"},
    {"AA18737E-5009-48FA-AE21-85F24383B4E6", "Content Type Audio Album"},
    {"AAA8D5A5-F1D6-4259-BAA8-78E7EF60835E", "Roaming Tiles (per-user)"},
    {"AB5FB87B-7CE2-4F83-915D-550846C9537B", "Camera Roll (per-user)"},
    {"AE50C081-EBD2-438A-8655-8A092E34987A", "Recent Items (per-user)"},
    {"B155BDF8-02F0-451E-9A26-AE317CFD7779", "NetHood"},
    {"B250C668-F532-474D-A4B0-6A08CB4F0F74", "Sample Music (obsolete)"},
    {"B4BFCC3A-DB2C-424C-B029-7FE99A87C641", "Desktop (per-user)"},
    {"B4FB3F98-C1EA-428D-A78A-D1F5659CBA93", "My Documents (Home)"},
    {"B6EBFB86-6907-413C-9AF7-4FC2ABF07CC5", "Public Pictures"},
    {"B7534046-3ECB-4C18-BE4E-64CD4CB7D6AC", "Recycle Bin"},
    {"B7BEDE81-DF94-4682-A7D8-57A52620B86F", "Screenshots (per-user)"},
    {"B97D20BB-F46A-4C97-BA10-5E3608430854", "Startup (per-user)"},
    {"BCBD3057-CA5C-4622-B42D-BC56DB0AE516", "Programs"},
    {"C2B136E2-D50E-405C-8784-363C582BF43E", "Wireless Devices"},
    {"C4900540-2379-4C75-844B-64E6FAF8716B", "Public"},
    {"C4AA340D-F20F-4863-AFEF-F87EF2E6BA25", "Desktop"},
    {"C870044B-F49E-4126-A9C3-B52A1FF411E8", "Ringtones (per-user)"},
    {"D0384E7D-BAC3-4797-8F14-CBA229B392B5", "Administrative Tools"},
    {"D269F96A-247C-4BFF-98FB-97F3C49220E6", "Content Type Program"},
    {"D34A6CA6-62C2-4C34-8A7C-14709C1AD938", "Common Places"},
    {"D65231B0-B2F1-4857-A4CE-A8E7C6EA7D27", "System32\\x86"},
    {"D8B0C1EE-DA91-44CB-A0F8-6851F14ECBC7", "OneDrive"},
    {"DC3876E8-A948-4060-9050-CBD77E8A3D87", "Content Type Certificate"},
    {"DE61D971-5EBC-4F02-A3A9-6C82895E5C04", "Add New Programs"},
    {"DEBF2536-E1A8-4C59-B6A2-414586476AEA", "Public Game Explorer"},
    {"DFDF76A2-C82A-4D63-906A-5644AC457385", "Public (per-user)"},
    {"DFFACDC5-679F-4156-8947-C5C76BC0B67F", "Users Files"},
    {"E555AB60-153B-4D17-9F04-A5FE99FC15EC", "Ringtones"},
    {"E80EAAF8-B2DB-4133-B67E-1BEF4B4A6E5F", "Content Type Generic Message"},
    {"EABA8313-4525-4707-9F0E-87C6808E9435", "Content Type Contact"},
    {"ED228FDF-9EA8-4870-83B1-96B02CFE0D52", "Game Explorer"},
    {"ED4824AF-DCE4-45A8-81E2-FC7965083634", "Documents"},
    {"ED50FC29-B964-48A9-AFB3-15EBB9B97F36", "PrintHood"},
    {"EE32E446-31CA-4ABA-814F-A5EBD2FD6D5E", "Offline Files"},
    {"EF2107D5-A52A-4243-A26B-62D4176D7603", "Content Type Image"},
    {"F02C1A0D-BE21-4350-88B0-7367FC96EF3C", "Network"},
    {"F3CE0F7C-4901-4ACC-8648-D5D44B04EF8F", "Users Files"},
    {"F5FB2C77-0E2F-4A16-A381-3E560C68BC83", "Removable Drives"},
    {"FDD39AD0-238F-46AF-ADB4-6C85480369C7", "Documents (per-user)"},
};

// Each row pairs one single-bit mask with a flag name, in ascending bit order from bit 0 to bit
// 26. Bits 11 and 16, and every bit above 26, have no row, so a set bit there has no name in this
// table. Worked example: a flags word of 0x0000008B sets bits 0, 1, 3 and 7, which match IDList,
// LinkInfo, RelativePath and Unicode.
constexpr CodeName kLinkFlagRows[] = {
    {1u << 0, "IDList"},         {1u << 1, "LinkInfo"},          {1u << 2, "Description"},
    {1u << 3, "RelativePath"},   {1u << 4, "WorkingDir"},        {1u << 5, "CommandArgs"},
    {1u << 6, "IconFile"},       {1u << 7, "Unicode"},           {1u << 8, "NoLinkInfo"},
    {1u << 9, "ExpString"},      {1u << 10, "SeparateProc"},     {1u << 12, "DarwinID"},
    {1u << 13, "RunAsUser"},     {1u << 14, "ExpIcon"},          {1u << 15, "NoPidAlias"},
    {1u << 17, "RunWithShim"},   {1u << 18, "NoLinkTrack"},      {1u << 19, "TargetMetadata"},
    {1u << 20, "NoLinkPathTracking"}, {1u << 21, "NoKnownFolderTracking"},
    {1u << 22, "NoKnownFolderAlias"}, {1u << 23, "LinkToLink"},  {1u << 24, "UnaliasOnSave"},
    {1u << 25, "PreferEnvPath"}, {1u << 26, "KeepLocalIDList"},
};

// The masks here are also single bits, ascending. Bits 3 and 6, and every bit from 15 up, have no
// row. Worked example: 0x00000021 sets bits 0 and 5, which match Read-only and Archive, while
// 0x00000008 matches no row at all.
constexpr CodeName kFileAttributeRows[] = {
    {1u << 0, "Read-only"},  {1u << 1, "Hidden"},      {1u << 2, "System"},
    {1u << 4, "Directory"},  {1u << 5, "Archive"},     {1u << 7, "Normal"},
    {1u << 8, "Temporary"},  {1u << 9, "Sparse"},      {1u << 10, "Reparse point"},
    {1u << 11, "Compressed"}, {1u << 12, "Offline"},   {1u << 13, "Not indexed"},
    {1u << 14, "Encrypted"},
};

// Unlike the two bit tables, the codes here are whole values from 0 to 10, not single-bit masks,
// with one row each and no gaps. A value of 7 matches Show Minimized No Activate, and 11 or more
// matches nothing.
constexpr CodeName kShowCommandRows[] = {
    {0, "Hide"},         {1, "Normal"},   {2, "Show Minimized"},
    {3, "Show Maximized"}, {4, "Show No Activate"}, {5, "Show"},
    {6, "Minimized"},    {7, "Show Minimized No Activate"}, {8, "Show NA"},
    {9, "Restore"},      {10, "Show Default"},
};

// Codes run from 0 to 6 without gaps. Codes 0 and 1 name the unknown and invalid cases, so a zero
// code still has a row.
constexpr CodeName kDriveTypeRows[] = {
    {0, "Unknown"},      {1, "Invalid Root Path"}, {2, "Removable Media"}, {3, "Fixed Disk"},
    {4, "Remote Drive"}, {5, "CD-ROM"},            {6, "Ram Disk"},
};

// Codes are ascending but sparse, mostly multiples of four from 0x44 up, and two names repeat:
// Internet Explorer under 0x00 and 0x68, and Recycle Bin under 0x60 and 0x78. A name therefore
// does not identify one code. A value of 0x44 matches Users, while 0x46 matches nothing.
constexpr CodeName kSortIndexRows[] = {
    {0x00, "Internet Explorer"}, {0x42, "Libraries"},     {0x44, "Users"},
    {0x48, "My Documents"},      {0x4C, "Public Folder"}, {0x50, "My Computer"},
    {0x54, "Users Libraries"},   {0x58, "My Network Places/Network"},
    {0x60, "Recycle Bin"},       {0x68, "Internet Explorer"}, {0x70, "Control Panel"},
    {0x78, "Recycle Bin"},       {0x80, "My Games"},
};

// Codes 0 to 11 run without gaps, one category name each. Code 0 is a real entry, All Control
// Panel Items, and not an empty value.
constexpr CodeName kControlPanelRows[] = {
    {0, "All Control Panel Items"},   {1, "Appearance and Personalization"},
    {2, "Hardware and Sound"},        {3, "Network and Internet"},
    {4, "Sounds, Speech, and Audio Devices"}, {5, "System and Security"},
    {6, "Clock, Language, and Region"}, {7, "Ease of Access"},
    {8, "Programs"},                  {9, "User Accounts"},
    {10, "Security Center"},          {11, "Mobile PC"},
};

// This table carries nineteen bare names and no codes. Any number tied to an entry can come only
// from its position, so inserting, removing or reordering an entry moves every entry after it.
constexpr std::string_view kUriRows[] = {
    "AbsoluteURI", "URIAuthority", "DisplayURI",  "URIDomain",   "URIExtension",
    "URIFragment", "URIHost",      "URIPassword", "URIPath",     "URIPathAndQuery",
    "URIQuery",    "RawURI",       "URISchemeName", "URIUserInfo", "URIUserName",
    "URIHostType", "URIPort",      "URIScheme",   "URIZone",
};

// A narrower set of the same low bits as the file attribute table: bits 0, 1, 2, 4 and 5, with bit
// 3 absent. Worked example: 0x0010 matches Directory, and 0x0080 matches nothing here although the
// wider table names it Normal.
constexpr CodeName kItemFileAttributeRows[] = {
    {1u << 0, "Read-only"}, {1u << 1, "Hidden"}, {1u << 2, "System"},
    {1u << 4, "Directory"}, {1u << 5, "Archive"},
};

// Four codes, 0x14, 0x26, 0x2A and 0x2E, each name a group of Windows releases. Any other code has
// no row.
constexpr CodeName kExtensionOsRows[] = {
    {0x14, "Windows XP, 2003"}, {0x26, "Windows Vista"},
    {0x2A, "Windows 2008, 7, 8"}, {0x2E, "Windows 8.1, 10"},
};

}  // namespace

// The tables are exposed only as spans over the constexpr arrays. Those arrays have static
// storage, so each span stays valid for the whole run and covers the array's full length without
// copying the rows. kGuidNames keeps the sorted order of kGuids, which guid_name depends on.
const std::span<const GuidName> kGuidNames = kGuids;
const std::span<const CodeName> kLinkFlags = kLinkFlagRows;
const std::span<const CodeName> kFileAttributes = kFileAttributeRows;
const std::span<const CodeName> kShowCommands = kShowCommandRows;
const std::span<const CodeName> kDriveTypes = kDriveTypeRows;
const std::span<const CodeName> kSortIndexes = kSortIndexRows;
const std::span<const CodeName> kControlPanelCategories = kControlPanelRows;
// This is the only span of bare names rather than rows with codes.
const std::span<const std::string_view> kUriPropertyNames = kUriRows;
const std::span<const CodeName> kItemFileAttributes = kItemFileAttributeRows;
const std::span<const CodeName> kExtensionOsNames = kExtensionOsRows;

// Looks up a GUID given as 36 characters of upper-case hex in 8-4-4-4-12 groups, with dashes and
// without braces. Matching is an exact character comparison, so a lower-case or braced GUID finds
// no row and yields nullopt.
std::optional<std::string_view> guid_name(std::string_view upper_guid) {
  // Binary search: lower_bound returns the first row whose guid is not less than the input in
  // plain character order. In that order digits sort before upper-case letters, which is why
  // 9E52AB10-... comes before A1FD5967-... in the table. A row added out of this order can make
  // lookups miss it or its neighbours.
  const auto it = std::lower_bound(kGuidNames.begin(), kGuidNames.end(), upper_guid,
                                   [](const GuidName& row, std::string_view g) { return row.guid < g; });
  // lower_bound also returns a position for an absent GUID, namely where it would be inserted, so
  // the row found must be compared for equality. Worked example:
  // 20D04FE0-3AEA-1069-A2D8-08002B30309D hits its row and yields My Computer.
  // 20D04FE0-3AEA-1069-A2D8-08002B30309E stops at the next row, 2112AB0A-..., which differs, so
  // the result is empty.
  if (it == kGuidNames.end() || it->guid != upper_guid) return std::nullopt;
  // The returned view points into the static table, so it stays valid after the call. Several
  // GUIDs share a name; three rows read Recent Items, for example, so a name cannot be mapped back
  // to a single GUID.
  return it->name;
}

}  // namespace metaweft::formats::lnk
