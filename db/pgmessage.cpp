#include "db/pgmessage.h"

#include "platform/modalservice.h"

namespace zpv::detail {

void messageBox(const QString &title, const QString &text)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = title;
    request.text = text;
    request.buttons = {QStringLiteral("OK")};
    request.defaultResult = 1;
    modalService().run(request, {});
}

} // namespace zpv::detail
