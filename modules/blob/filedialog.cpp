#include "filedialog.h"

#include "gui/browserservices.h"

#include <QFileDialog>

namespace zpv::blob {

namespace {

// The toolkit's own dialog, run as every file dialog of the program runs.
QString run(QFileDialog &dlg)
{
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    return gui::runFileDialog(dlg);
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
