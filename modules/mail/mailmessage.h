#pragma once

#include "modules/mail/mail_export.h"
#include "platform/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zpv::mail {

struct Mailbox
{
    QString name;
    QString address;
};

struct Attachment
{
    QString fileName; // the name the recipient sees
    QByteArray data;
};

struct MailContent
{
    Mailbox from;
    QList<Mailbox> to;
    QString subject;
    QString body;
    QList<Attachment> attachments;
    QDateTime date;
};

// A text that goes into a header: every line break (CR, LF or both) becomes one blank, so text
// a user typed can never start a header of its own.
MAIL_EXPORT QString oneLine(const QString &text);

// An address without a display name: local part "@" domain, no blanks or control characters.
MAIL_EXPORT bool isValidAddress(const QString &address);

// The recipient field: addresses separated by "," or ";", each "a@b.rs" or "Name <a@b.rs>".
// The error names the first address that is not one.
MAIL_EXPORT Result<QList<Mailbox>> parseRecipients(const QString &text);

// A header value as RFC 2047 encoded words (UTF-8, base64) folded onto continuation lines, or
// the text itself when it is short printable ASCII.
MAIL_EXPORT QByteArray encodeHeaderText(const QString &text);

// "Name" <address> with the name quoted or encoded as needed.
MAIL_EXPORT QByteArray formatMailbox(const Mailbox &box);

// The files of the attachment field ("a.pdf; b.txt"), read whole, in order. The error names
// the first file that cannot be read.
MAIL_EXPORT Result<QList<Attachment>> readAttachments(const QString &list);

// The whole message (RFC 5322 headers, MIME parts), lines ending in CR LF. There is no Bcc
// header: blind copies are envelope recipients only.
MAIL_EXPORT QByteArray buildMessage(const MailContent &content);

} // namespace zpv::mail
