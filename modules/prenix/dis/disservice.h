#pragma once

#include "modules/prenix/httppost.h"

#include <QDate>

namespace zpv::prenix {

// What the request to the partner's documents service needs.
struct DisRequest
{
    QString url;        // the address as stored, "?WSDL" and all
    QString operation;  // appended to the SOAPAction
    QString ns;         // the service's target namespace
    QString code;       // the firm's access code
    QDate day;
    int totalSeconds = 60;
};

// The request's headers as sent (CR LF separated), the access code being in the body only.
PRENIX_EXPORT QByteArray soapHeaders(const DisRequest &request);

// One POST of the day's SOAP request (postOnWorker).
PRENIX_EXPORT Result<HttpReply> fetchDay(const DisRequest &request, QWidget *owner);

} // namespace zpv::prenix
