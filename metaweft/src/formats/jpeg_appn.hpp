#pragma once
// The segments the JPEG walk decodes itself: frame headers, JFIF/JFXX/AVI1/CIFF in APP0,
// Casio QVCI in APP1, Adobe_CM in APP13, Adobe in APP14 and comments. Each takes the whole
// payload (identifier included), appends its tags and never fails.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/byte_reader.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::jpeg {

// Image-structure tags of a start-of-frame segment with marker code `marker` (C0-CF).
void frame_header_tags(std::uint8_t marker, ByteSpan payload, std::vector<Tag>& out);

void decode_jfif(ByteSpan payload, std::vector<Tag>& out);
void decode_jfxx(ByteSpan payload, std::vector<Tag>& out);
void decode_avi1(ByteSpan payload, std::vector<Tag>& out);
void decode_casio_qvci(ByteSpan payload, std::vector<Tag>& out);
void decode_adobe_cm(ByteSpan payload, std::vector<Tag>& out);
void decode_adobe_app14(ByteSpan payload, std::vector<Tag>& out);
void decode_comment(ByteSpan payload, std::vector<Tag>& out);

// The FreeBytes records of a CIFF block in APP0, sub-directories' before their parent's.
std::vector<Tag> extract_ciff_freebytes(ByteSpan payload);
// Searches the directory of the heap [heap_start, heap_end) of `payload`.
void ciff_find_freebytes(ByteSpan payload, std::uint64_t heap_start, std::uint64_t heap_end,
                         Endian order, std::vector<Tag>& out, unsigned depth);

// "(Binary data N bytes, use -b option to extract)"
std::string binary_print(std::size_t n);

}  // namespace metaweft::formats::jpeg
