#include "gui2/scriptsupport.h"

#include "platform/functionregistry.h"
#include "platform/modalservice.h"

#include <QDialog>
#include <QMessageBox>

namespace zpv::modina2 {

Value evaluateExpression(const QString &text)
{
    // The expression engine answers by name once it is loaded.
    if (const NativeFunction fn = FunctionRegistry::find(u"EVALTEXT")) {
        const Value args[] = {Value(text)};
        return callNative(fn, args);
    }
    return Value();
}

void showMessage(const QString &title, const QString &text)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = title;
    request.text = text;
    request.buttons = {QStringLiteral("OK")};
    request.defaultResult = 1;
    modalService().run(request, [&] {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
        return box.exec();
    });
}

int runModal(QWidget *dialog, QWidget *focus)
{
    auto *d = qobject_cast<QDialog *>(dialog);
    ModalRequest request;
    request.kind = ModalRequest::Kind::Dialog;
    request.title = dialog->windowTitle();
    request.dialog = dialog;
    request.defaultResult = 2;
    return modalService().run(request, [&] {
        d->setModal(true);
        d->show();
        d->activateWindow();
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
        const int r = d->exec();
        return r == 1 ? 1 : 2;
    });
}

} // namespace zpv::modina2
