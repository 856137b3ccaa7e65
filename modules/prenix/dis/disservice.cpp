#include "modules/prenix/dis/disservice.h"

#include "modules/prenix/dis/disformat.h"

namespace zpv::prenix {

QByteArray soapHeaders(const DisRequest &request)
{
    return "Content-Type: application/soap+xml;charset=UTF-8\r\nSOAPAction: "
           + soapAction(request.url, request.operation).toUtf8();
}

Result<HttpReply> fetchDay(const DisRequest &request, QWidget *owner)
{
    return postOnWorker({request.url, soapRequest(request.day, request.code, request.ns), soapHeaders(request),
                         request.totalSeconds},
                        owner, QStringLiteral("Preuzimanje dokumenata ..."));
}

} // namespace zpv::prenix
