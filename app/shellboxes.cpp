#include "app/shellboxes.h"

#include "platform/eventlog.h"
#include "platform/modalservice.h"

#include <QMessageBox>

namespace zpv::shell {

namespace {

int runBox(QWidget *owner, ModalRequest::Kind kind, QMessageBox::Icon icon, const QString &title,
           const QString &text, QMessageBox::StandardButtons buttons, int defaultResult,
           const QStringList &captions = {})
{
    ModalRequest request;
    request.kind = kind;
    request.buttons = captions;
    request.title = title;
    request.text = text;
    request.defaultResult = defaultResult;
    QString shown = text;
    shown.replace(u';', u'\n');
    return modalService().run(request, [&] {
        QMessageBox box(icon, title, shown, buttons, owner);
        request.dialog = &box;
        return box.exec();
    });
}

} // namespace

int runMessageBox(QWidget *owner, QMessageBox::Icon icon, const QString &title, const QString &text,
                  QMessageBox::StandardButtons buttons, int defaultResult, const QStringList &captions)
{
    return runBox(owner, ModalRequest::Kind::MessageBox, icon, title, text, buttons, defaultResult,
                  captions);
}

void showError(QWidget *owner, const QString &text)
{
    eventLog().write(EventLog::Type::Error, QStringLiteral("Greška\r\n\r\n") + text);
    runBox(owner, ModalRequest::Kind::MessageBox, QMessageBox::Critical, QStringLiteral("Greška"),
           text, QMessageBox::Ok, QMessageBox::Ok);
}

void showNotice(QWidget *owner, const QString &text)
{
    runBox(owner, ModalRequest::Kind::MessageBox, QMessageBox::Information,
           QStringLiteral("Obaveštenje"), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool askYesNo(QWidget *owner, const QString &text)
{
    return runBox(owner, ModalRequest::Kind::Alert, QMessageBox::Question,
                  QStringLiteral("Upitnik"), text, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace zpv::shell
