/*
 * Builds and renders Error values. io() captures an errno value together with the system's message
 * text. debug_string() renders each kind on one line, in a fixed layout such as Io(Os { code: 2,
 * kind: NotFound, message: "..." }) or TruncatedData { expected: 8, actual: 3 }. io_kind_word
 * supplies the word for the errno, and debug_quote wraps text in quotes with escapes.
 */
#include "metaweft/error.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/encoding.hpp"

namespace metaweft::error {

Error Error::io(int errno_value) {
  Error e{Kind::Io, {}};
  e.os_code = errno_value;
  char buf[256];
  // GNU strerror_r returns the message pointer.
  const char* msg = strerror_r(errno_value, buf, sizeof buf);
  e.text = msg ? msg : "";
  return e;
}

const char* io_kind_word(int c) {
  // EACCES and EPERM share one word. Any errno not listed renders as Uncategorized.
  switch (c) {
    case ENOENT: return "NotFound";
    case EACCES: case EPERM: return "PermissionDenied";
    case EEXIST: return "AlreadyExists";
    case EINTR: return "Interrupted";
    case EINVAL: return "InvalidInput";
    case ENOTDIR: return "NotADirectory";
    case EISDIR: return "IsADirectory";
    case ENOTEMPTY: return "DirectoryNotEmpty";
    case EROFS: return "ReadOnlyFilesystem";
    case ELOOP: return "FilesystemLoop";
    case ESTALE: return "StaleNetworkFileHandle";
    case ENOSPC: return "StorageFull";
    case ESPIPE: return "NotSeekable";
    case EDQUOT: return "FilesystemQuotaExceeded";
    case EFBIG: return "FileTooLarge";
    case EBUSY: return "ResourceBusy";
    case ETXTBSY: return "ExecutableFileBusy";
    case EDEADLK: return "Deadlock";
    case EXDEV: return "CrossesDevices";
    case EMLINK: return "TooManyLinks";
    case ENAMETOOLONG: return "InvalidFilename";
    case E2BIG: return "ArgumentListTooLong";
    case EPIPE: return "BrokenPipe";
    case EAGAIN: return "WouldBlock";
    case ENOMEM: return "OutOfMemory";
    case ETIMEDOUT: return "TimedOut";
    case ECONNREFUSED: return "ConnectionRefused";
    case ECONNRESET: return "ConnectionReset";
    case ENOSYS: return "Unsupported";
    default: return "Uncategorized";
  }
}

std::string debug_quote(const std::string& s) {
  std::string out = "\"";
  std::size_t pos = 0;
  const bool valid = encoding::is_valid_utf8(s);
  while (pos < s.size()) {
    char32_t cp;
    std::size_t start = pos;
    if (valid) {
      cp = encoding::next_code_point(s, pos);
    } else {
      cp = static_cast<unsigned char>(s[pos++]);
    }
    switch (cp) {
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      case '\n': out += "\\n"; continue;
      case 0: out += "\\0"; continue;
      default: break;
    }
    // Escapes characters that would be invisible or would reorder the text: C0, DEL, C1, soft
    // hyphen, zero-width and bidi marks, line and paragraph separators, word joiners and the BOM.
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD ||
                         (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
                         (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF ||
                         (!valid && cp >= 0x80);
    if (control) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(cp));
      out += buf;
    } else {
      // Copies the character's original bytes, which keeps a whole multi-byte sequence intact.
      out.append(s, start, pos - start);
    }
  }
  out += '"';
  return out;
}

std::string Error::debug_string() const {
  switch (kind) {
    case Kind::Io:
      return "Io(Os { code: " + std::to_string(os_code) + ", kind: " + io_kind_word(os_code) +
             ", message: " + debug_quote(text) + " })";
    case Kind::UnsupportedFileType: return "UnsupportedFileType(" + debug_quote(text) + ")";
    case Kind::InvalidData: return "InvalidData(" + debug_quote(text) + ")";
    case Kind::TagNotFound: return "TagNotFound(" + debug_quote(text) + ")";
    // This kind carries no text, so none is printed.
    case Kind::InvalidTiffHeader: return "InvalidTiffHeader";
    case Kind::InvalidExif: return "InvalidExif(" + debug_quote(text) + ")";
    case Kind::InvalidIptc: return "InvalidIptc(" + debug_quote(text) + ")";
    case Kind::InvalidXmp: return "InvalidXmp(" + debug_quote(text) + ")";
    case Kind::TruncatedData:
      // Prints the two counts, not the text field.
      return "TruncatedData { expected: " + std::to_string(expected) +
             ", actual: " + std::to_string(actual) + " }";
    case Kind::ConversionError: return "ConversionError(" + debug_quote(text) + ")";
  }
  // Reached only when kind holds a value outside the listed enumerators.
  return "InvalidData(\"\")";
}

}  // namespace metaweft::error
