#include "gui/message.h"

#include "gui/talert.h"
#include "platform/eventlog.h"
#include "platform/gui/widgetmodalservice.h"
#include "platform/modalservice.h"

namespace zpv::gui {

namespace {

void showBox(const QString &title, const QString &text, BoxIcon icon, QWidget *owner)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = title;
    request.text = text;
    request.buttons = QStringList{QStringLiteral("OK")};
    request.payload = int(icon);
    request.defaultResult = 1;
    modalService().run(request, [&] { return showMessageBox(request, owner); });
}

} // namespace

void warning(const QString &text, const QString &title, QWidget *owner)
{
    eventLog().write(EventLog::Type::Warning, title + QLatin1String("\r\n\r\n") + text);
    showBox(title, text, BoxIcon::Warning, owner);
}

void inform(const QString &text, const QString &title, QWidget *owner)
{
    showBox(title, text, BoxIcon::Information, owner);
}

bool ask(const QString &text, const QString &title, QWidget *owner)
{
    return alertBox(owner, title, text, {QStringLiteral("Ne"), QStringLiteral("Da")}, 12) == 2;
}

bool ask(const QString &text, YesFirstForm, QWidget *owner)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = QStringLiteral("Upitnik");
    request.text = QString(text).replace(u';', QLatin1String("\r\n"));
    request.buttons = QStringList{QStringLiteral("Da"), QStringLiteral("Ne")};
    request.payload = int(BoxIcon::Question);
    request.defaultResult = 2;
    return modalService().run(request, [&] { return showMessageBox(request, owner); }) == 1;
}

} // namespace zpv::gui
