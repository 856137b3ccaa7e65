#pragma once

#include "modules/prenix/prenix_export.h"

#include "platform/result.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class QWidget;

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

struct DisReply
{
    QByteArray body;
    int status = 0; // the HTTP status of the last answer
};

// The request's headers as sent (CR LF separated), the access code being in the body only.
PRENIX_EXPORT QByteArray soapHeaders(const DisRequest &request);

// One POST of the day's request over HTTP(S), certificates verified, connect and total
// time-outs set, on a worker thread while the busy box turns over `owner`. A transfer that
// fails or times out is an error in the words of "Opis:"/"Operacija:".
PRENIX_EXPORT Result<DisReply> fetchDay(const DisRequest &request, QWidget *owner);

} // namespace zpv::prenix
