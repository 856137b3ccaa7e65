// The entry point of MAIL.
#include "modules/mail/tmail.h"

#include "gui/membername.h"
#include "platform/functionregistry.h"

using namespace zpv;

// SENDMAIL(owner, recipient, subject, message, attachments joined by ";"): modal; returns
// nothing, so no caller learns whether a message went out.
ZPV_FUNCTION(SENDMAIL)
{
    mail::sendMail(args[0], args[1].text(), args[2].text(), args[3].text(), args[4].text());
}

// The class of the mail dialog, for the stored scripts that reach it by name.
ZPV_FUNCTION(TMAIL) { result = gui::windowClass<mail::TMail>("TMail"); }
