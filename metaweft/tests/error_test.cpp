#include <cerrno>
#include <cstdio>

#include <gtest/gtest.h>

#include "metaweft/error.hpp"

using metaweft::Error;

TEST(ErrorDebug, Forms) {
  EXPECT_EQ(Error::unsupported_file_type("unknown").debug_string(), R"(UnsupportedFileType("unknown"))");
  EXPECT_EQ(Error::unsupported_file_type("").debug_string(), R"(UnsupportedFileType(""))");
  EXPECT_EQ(Error::invalid_data("not a PNG file").debug_string(), R"(InvalidData("not a PNG file"))");
  EXPECT_EQ(Error::invalid_data("a\"b\n").debug_string(), R"(InvalidData("a\"b\n"))");
  // The explicit length 6 keeps the embedded NUL; built from the bare literal, the string would
  // stop after its first four characters.
  EXPECT_EQ(Error::invalid_data(std::string("x\\\t\r\0y", 6)).debug_string(), R"(InvalidData("x\\\t\r\0y"))");
  EXPECT_EQ(Error::invalid_data("\x01it's é").debug_string(), R"(InvalidData("\u{1}it's é"))");
  EXPECT_EQ(Error::invalid_tiff_header().debug_string(), "InvalidTiffHeader");
  EXPECT_EQ(Error::truncated_data(16, 9).debug_string(), "TruncatedData { expected: 16, actual: 9 }");
  EXPECT_EQ(Error::truncated_data(0, 0).debug_string(), "TruncatedData { expected: 0, actual: 0 }");
  EXPECT_EQ(Error::invalid_exif("e").debug_string(), R"(InvalidExif("e"))");
  EXPECT_EQ(Error::invalid_iptc("e").debug_string(), R"(InvalidIptc("e"))");
  EXPECT_EQ(Error::invalid_xmp("invalid UTF-8: x").debug_string(), R"(InvalidXmp("invalid UTF-8: x"))");
  EXPECT_EQ(Error::tag_not_found("Make").debug_string(), R"(TagNotFound("Make"))");
  EXPECT_EQ(Error::conversion_error("c").debug_string(), R"(ConversionError("c"))");
}

TEST(ErrorDebug, RealMissingFileIsIoNotFound) {
  FILE* f = std::fopen("/nonexistent-dir-for-test/none.jpg", "rb");
  ASSERT_EQ(f, nullptr);
  // errno is read straight after the failed fopen, before another call can overwrite it. The
  // expected codes 2, 13 and 17 and their texts are this platform's ENOENT, EACCES and EEXIST
  // values.
  auto e = Error::io(errno);
  EXPECT_EQ(e.debug_string(), R"(Io(Os { code: 2, kind: NotFound, message: "No such file or directory" }))");
  EXPECT_EQ(Error::io(EACCES).debug_string(),
            R"(Io(Os { code: 13, kind: PermissionDenied, message: "Permission denied" }))");
  EXPECT_EQ(Error::io(EEXIST).debug_string(),
            R"(Io(Os { code: 17, kind: AlreadyExists, message: "File exists" }))");
}
