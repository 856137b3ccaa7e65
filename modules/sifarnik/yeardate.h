#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include <QDate>

namespace zpv::sifarnik {

// `day` when it lies in the business year the user chose (SysApp:Godina), else that year's day
// nearest to it (its last day when today is past the year): the day a window's period opens on.
SIFARNIK_EXPORT QDate dayInYear(const QDate &day = QDate::currentDate());

// The month a report window opens on, by its last day: the month of the current firm's last
// posted ("N" or "K") document of the business year, December when the year has none yet. So a
// book opened after the work of January, in any month, shows January.
SIFARNIK_EXPORT QDate reportMonthEnd();

} // namespace zpv::sifarnik
