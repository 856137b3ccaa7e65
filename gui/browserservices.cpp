#include "gui/browserservices.h"

#include "platform/gui/widgetmodalservice.h"

namespace zpv::gui {

void showInformation(QWidget *owner, const QString &title, const QString &text)
{
    zpv::showMessage(title, text,
                     [owner](ModalRequest &request) { return showMessageBox(request, owner); });
}

} // namespace zpv::gui
