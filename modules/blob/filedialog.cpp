#include "filedialog.h"

#include "platform/modalservice.h"

#include <QFileDialog>

namespace zpv::blob {

namespace {

QString run(QFileDialog &dlg)
{
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    ModalRequest req;
    req.kind = ModalRequest::Kind::FileDialog;
    req.title = dlg.windowTitle();
    req.dialog = &dlg;
    if (modalService().run(req, [&dlg] { return dlg.exec(); }) != QDialog::Accepted
        || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

} // namespace

QString askOpenFile(QWidget *parent, const QString &title, const QStringList &filters)
{
    QFileDialog dlg(parent, title);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setNameFilters(filters);
    return run(dlg);
}

QString askSaveFile(QWidget *parent, const QString &title, const QStringList &filters,
                    const QString &proposed)
{
    QFileDialog dlg(parent, title);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setNameFilters(filters);
    dlg.selectFile(proposed);
    return run(dlg);
}

} // namespace zpv::blob
