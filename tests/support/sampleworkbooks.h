#pragma once

#include <QString>

// Workbooks that readers must survive, written into `folder` by the tests.

// The shared 10 000-row phone workbook with two bytes of a shared string's
// header set to FF FF: FreeXL reads past its buffers on it and crashes.
// Empty when the shared sample files are missing.
QString DamagedPhoneWorkbook(const QString& folder);

// A workbook of a few cells whose sheet declares 65 536 rows of 256 columns.
QString HugeDeclaredWorkbook(const QString& folder);

// Patches the workbook at `path` (written by xls::WriteWorkbook) so that its
// shared string table declares `text` one character longer than it holds:
// the table no longer adds up. `path`, or empty when the text is not found.
QString DeclareTextLonger(const QString& path, const QString& text);
