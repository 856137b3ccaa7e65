#include "gui/browserservices.h"

#include "platform/gui/widgetmodalservice.h"

#include <QDir>
#include <QFileDialog>

namespace zpv::gui {

QString runFileDialog(QFileDialog &dialog)
{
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
