#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The texts of an Excel 97-2003 (BIFF8) workbook stream: the shared string
// table (SST) and the inline texts of LABEL and RSTRING (rich-text) cells.
// Plain C++: the reader process (tools/xlsread.cpp) uses it without Qt.

namespace xls {

// One text as read from the workbook.
struct SharedString {
    std::string utf8;
    // Every character the workbook declares was read, and the table as a
    // whole adds up: its texts fill its records exactly (a LABEL's text, its
    // record; an RSTRING's text and formatting runs, its record).
    bool whole = false;
};

// What became of the texts of a workbook stream.
enum class TextsTaken {
    // The stream is left as it is, but for the RSTRING cells of an Excel
    // 5.0/95 stream, which become LABEL cells of their texts.
    NotBiff8,
    Taken,
    // The shared string table declares more texts than its records could
    // hold, a LABEL or RSTRING record is too short to name its cell, or an
    // Excel 5.0/95 RSTRING's text and runs do not fill its record.
    Damaged,
};

// Reads the texts of the workbook stream `stream` whole: the shared strings,
// however many CONTINUE records a text goes on through, then the inline
// texts of the sheets' LABEL and RSTRING cells, each of which must fill its
// record exactly (an RSTRING's formatting runs after its text, which are
// dropped). Replaces the shared string table in `stream` by one whose text i
// is i in decimal digits, each within one record, and each LABEL or RSTRING
// cell by a shared-string cell of its text's index; a stream without a table gets one.
// Sheet offsets are moved along. At most `maxStrings` texts that the table
// declares but does not hold are counted, as not whole. A damaged `stream`
// is unchanged.
TextsTaken TakeTexts(std::string* stream, std::vector<SharedString>* strings, size_t maxStrings);

}  // namespace xls
