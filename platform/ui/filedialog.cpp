/*
 * Builds Qt's own file dialog, with a proxy model over its file list that rewrites two columns of
 * the file system model. For a folder, the kind column shows Qt's translation of "Folder". The
 * modified column is formatted in the default QLocale. Every other cell and role passes through
 * unchanged.
 */
#include "platform/ui/filedialog.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace ui {

namespace {

// The columns of Qt's file list.
enum FileColumn { kName, kSize, kKind, kModified };

class FilesInProgramLocale : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // When the source is not a QFileSystemModel, the proxy changes nothing.
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kKind && files->isDir(source))
            return QCoreApplication::translate("QFileDialog", "Folder");
        if (index.column() == kModified)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const QString& caption,
                                            const QString& path, const QString& filter,
                                            QFileDialog::AcceptMode mode) {
    auto dialog = std::make_unique<QFileDialog>(parent, caption, path, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    // Opening needs an existing file; saving takes any name.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    // The dialog owns the proxy. A proxy model only takes effect in the non-native dialog set
    // above.
    dialog->setProxyModel(new FilesInProgramLocale(dialog.get()));
    return dialog;
}

}  // namespace ui
