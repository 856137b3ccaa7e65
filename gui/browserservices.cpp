#include "gui/browserservices.h"

#include "platform/gui/widgetmodalservice.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace zpv::gui {

namespace {

// The file list's size, kind and date in the program's Serbian Latin: the file system model
// writes them in the system's language (a bare installation's English "29 Dec") and takes the
// kind from the MIME data base's "sr" texts, which are Cyrillic.
class SerbianFileColumns final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        const QLocale serbian;
        switch (index.column()) {
        case 1:
            return info.isDir() ? QString() : serbian.formattedDataSize(info.size());
        case 2:
            if (info.isDir())
                return QStringLiteral("Folder");
            return info.suffix().isEmpty() ? QStringLiteral("Fajl")
                                           : info.suffix().toUpper() + QStringLiteral(" fajl");
        default:
            return serbian.toString(info.lastModified(), QStringLiteral("dd.MM.yyyy HH:mm"));
        }
    }
};

} // namespace

QString runFileDialog(QFileDialog &dialog)
{
    // The toolkit's own dialog (a native one writes its own texts and takes no proxy).
    if (!dialog.proxyModel())
        dialog.setProxyModel(new SerbianFileColumns(&dialog));
    const QString current = QDir::currentPath();
    ModalRequest req;
    req.kind = ModalRequest::Kind::FileDialog;
    req.title = dialog.windowTitle();
    req.dialog = &dialog;
    QString file;
    if (modalService().run(req, [&dialog] { return dialog.exec(); }) == QDialog::Accepted
        && !dialog.selectedFiles().isEmpty())
        file = dialog.selectedFiles().constFirst();
    else if (req.payload.canConvert<QString>())
        file = req.payload.toString();
    QDir::setCurrent(current);
    return file;
}

} // namespace zpv::gui
