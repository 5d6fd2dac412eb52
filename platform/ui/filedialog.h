#pragma once

#include <QFileDialog>
#include <memory>

namespace ui {

// Qt's own file dialog, never the desktop's, in the program's language: its
// texts come from Qt's Chinese translations, and its list shows the kind of
// a folder and the dates in the program's locale (Qt's file list would take
// them from the system's locale and leave a folder's kind untranslated).
// `path` is the folder to start in, or a file in it to offer.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const QString& caption,
                                            const QString& path, const QString& filter,
                                            QFileDialog::AcceptMode mode);

}  // namespace ui
