#pragma once

#include "gui/arkon/arkon_export.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zpv {

// Timestamps travel as text "yyyy-mm-dd hh:mm:ss": readable in a title and read by the server
// as a timestamp under any date style.
ARKON_EXPORT QString timestampText(const QDateTime &dt);
ARKON_EXPORT QString timestampNow();
// The zero timestamp: binds as a valid timestamp earlier than any real one.
ARKON_EXPORT QString timestampZero();
// A date and a time text "hh:mm:ss" (or "hh:mm"; empty is midnight) as a timestamp; the empty
// date or an unreadable time gives the zero timestamp.
ARKON_EXPORT QString toTimestamp(QDate date, const QString &time);
// The Serbian name of the weekday ("Ponedeljak" ... "Nedelja"), empty for the empty date.
ARKON_EXPORT QString dayName(QDate date);

} // namespace zpv
