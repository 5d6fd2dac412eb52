#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The texts of an Excel 97-2003 (BIFF8) workbook stream: the shared string
// table (SST) and the inline texts of LABEL and RSTRING (rich-text) cells;
// of an Excel 5.0/95 (BIFF5) stream, the texts of its LABEL and RSTRING
// cells, in its code page. Plain C++: the reader process (tools/xlsread.cpp)
// uses it without Qt.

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
    // Not the globals of an Excel 5.0/95 or 97-2003 workbook: the stream is
    // left as it is.
    NotTaken,
    // Excel 97-2003: the texts are shared-string cells whose shared text i
    // is i in decimal digits.
    AsSharedStrings,
    // Excel 5.0/95: the texts are LABEL cells whose text i is i in decimal
    // digits.
    AsLabels,
    // The shared string table declares more texts than its records could
    // hold, or a LABEL or RSTRING record is too short to name its cell.
    Damaged,
};

// Reads the texts of the workbook stream `stream` whole into `strings`, and
// leaves in `stream` a copy whose text cells stand for their texts by index.
//
// Excel 97-2003: the shared strings, however many CONTINUE records a text
// goes on through, then the inline texts of the sheets' LABEL and RSTRING
// cells, each of which must fill its record exactly (an RSTRING's formatting
// runs after its text, which are dropped). The shared string table is
// replaced by one whose text i is i in decimal digits, each within one
// record, and each LABEL or RSTRING cell by a shared-string cell of its
// text's index; a stream without a table gets one. At most `maxStrings`
// texts that the table declares but does not hold are counted, as not whole.
//
// Excel 5.0/95: each LABEL or RSTRING cell's text, which must fill its record
// exactly (an RSTRING's runs after it) and be text of the workbook's code
// page, read to its declared length (NULs included); each cell becomes a
// LABEL whose text is its index in digits.
//
// Sheet offsets are moved along. A damaged `stream` is unchanged.
TextsTaken TakeTexts(std::string* stream, std::vector<SharedString>* strings, size_t maxStrings);

}  // namespace xls
