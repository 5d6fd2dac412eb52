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

// Why a compound file could not be read.
enum class CompoundFault {
    None,
    NotCompound,  // no compound file at all
    Header,       // sector sizes the format does not know
    Fat,          // the sector allocation table is cut short or loops
    Directory,    // the directory's sectors or its root entry
    NoStream,     // no stream of that name
    Stream,       // the stream's sectors are cut short or loop
};

// The stream named `name` (compared regardless of case, as the format
// does) of the compound file `file`, or why it cannot be read.
CompoundFault ReadCompoundStream(std::string_view file, std::u16string_view name,
                                 std::string* stream);

// A compound file of 512-byte sectors holding `stream` under `name`.
std::string CompoundFileOf(std::string stream, std::u16string_view name = u"Workbook");

}  // namespace xls
