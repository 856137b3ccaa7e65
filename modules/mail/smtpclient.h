#pragma once

#include "modules/mail/mail_export.h"
#include "platform/result.h"

#include <QByteArray>
#include <QStringList>

namespace zpv::mail {

struct SmtpAccount
{
    QString server;
    int port = 25;
    bool ssl = false;
    QString user;
    QString password;
};

// Time-outs and the certificate authorities the server's certificate must chain to (empty: the
// system's). The program keeps the defaults; tests trust their own certificate.
struct SmtpSettings
{
    int connectTimeoutSec = 30;
    int totalTimeoutSec = 120;
    QString caFile;
};
MAIL_EXPORT SmtpSettings &smtpSettings();

// smtps:// for SSL on port 465, otherwise smtp:// (where STARTTLS is used: required with SSL,
// taken whenever the server offers it without). Error for a server name that is not a host name.
MAIL_EXPORT Result<QString> smtpUrl(const SmtpAccount &account);

// Call once on the GUI thread before the first send.
MAIL_EXPORT void initSmtp();

// Delivers one message: blocking, touches no widget and no database connection, so it runs on
// a worker thread. The error's message is the reason in words, its detail the SMTP step.
MAIL_EXPORT Result<void> sendSmtp(const SmtpAccount &account, const QString &envelopeFrom,
                      const QStringList &recipients, const QByteArray &message);

} // namespace zpv::mail
