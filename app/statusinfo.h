#pragma once

#include "platform/value.h"

#include <QString>

namespace zpv::shell {

// The main window's title and three status lines, from SysApp, SysUsr and SysKli.
struct StatusTexts
{
    QString title;
    QString statusBar;
    QString info1;
    QString info2;
};

StatusTexts statusTexts(const Value &sysApp, const Value &sysUsr, const Value &sysKli);

// The business years: the calendar year when the list has it, else the newest (the list is
// newest first); empty when there is none.
QString yearToSelect(const QStringList &yearsNewestFirst, const QString &calendarYear);

// The year after `newest`, four digits; empty when `newest` is no four-digit year.
QString nextYear(const QString &newest);

} // namespace zpv::shell
