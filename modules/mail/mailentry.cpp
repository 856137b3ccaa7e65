// The entry point of MAIL.
#include "modules/mail/tmail.h"
#include "platform/functionregistry.h"

using namespace zpv;

// SENDMAIL(owner, recipient, subject, message, attachments joined by ";"): modal; returns
// nothing, so no caller learns whether a message went out.
ZPV_FUNCTION(SENDMAIL)
{
    mail::sendMail(args[0], args[1].text(), args[2].text(), args[3].text(), args[4].text());
}
