#include "gui/browserservices.h"

#include "platform/gui/widgetmodalservice.h"

namespace zpv::gui {

void showInformation(QWidget *owner, const QString &title, const QString &text)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = title;
    request.text = text;
    request.buttons = {QStringLiteral("OK")};
    request.defaultResult = 1;
    request.payload = int(BoxIcon::None);
    modalService().run(request, [&] { return showMessageBox(request, owner); });
}

} // namespace zpv::gui
