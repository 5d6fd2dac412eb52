#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The OLE2 compound file an Excel 97-2003 workbook lives in. Plain C++: the
// reader process (tools/xlsread.cpp) uses it without Qt.

namespace xls {

// Little-endian integers at byte `at` of `bytes`, as both formats store them.
inline uint16_t le16(std::string_view bytes, size_t at) {
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

inline uint32_t le32(std::string_view bytes, size_t at) {
    return uint32_t(le16(bytes, at)) | uint32_t(le16(bytes, at + 2)) << 16;
}

inline void putLe16(std::string* out, uint16_t v) {
    *out += char(uint8_t(v));
    *out += char(uint8_t(v >> 8));
}

inline void putLe32(std::string* out, uint32_t v) {
    putLe16(out, uint16_t(v));
    putLe16(out, uint16_t(v >> 16));
}

// The stream named `name` (compared regardless of case, as the format
// does) of the compound file `file`. False when `file` is no compound file,
// has no such stream or its sector chains are damaged.
bool ReadCompoundStream(std::string_view file, std::u16string_view name, std::string* stream);

// A compound file of 512-byte sectors holding `stream` as its "Workbook".
std::string CompoundFileOf(std::string stream);

}  // namespace xls
