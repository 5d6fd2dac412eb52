#pragma once

#include <string>
#include <string_view>

// The OLE2 compound file an Excel 97-2003 workbook lives in. Plain C++: the
// reader process (tools/xlsread.cpp) uses it without Qt.

namespace xls {

// The stream named `name` (compared regardless of case, as the format
// does) of the compound file `file`. False when `file` is no compound file,
// has no such stream or its sector chains are damaged.
bool ReadCompoundStream(std::string_view file, std::u16string_view name, std::string* stream);

// A compound file of 512-byte sectors holding `stream` as its "Workbook".
std::string CompoundFileOf(std::string stream);

}  // namespace xls
