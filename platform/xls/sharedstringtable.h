#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The shared string table (SST) of an Excel 97-2003 (BIFF8) workbook stream.
// Plain C++: the reader process (tools/xlsread.cpp) uses it without Qt.

namespace xls {

// One shared text as read from the workbook.
struct SharedString {
    std::string utf8;
    // Every character the workbook declares was read, and the table as a
    // whole adds up: its texts fill its records exactly.
    bool whole = false;
};

// Reads the shared strings of the workbook stream `stream` whole, however
// many CONTINUE records a text goes on through, and replaces the table in
// `stream` by one whose text i is i in decimal digits, each within one
// record. Sheet offsets are moved along. At most `maxStrings` texts that the
// table declares but does not hold are counted, as not whole. False, with
// `stream` unchanged, when the stream is no BIFF8 workbook or has no table.
bool TakeSharedStrings(std::string* stream, std::vector<SharedString>* strings, size_t maxStrings);

}  // namespace xls
