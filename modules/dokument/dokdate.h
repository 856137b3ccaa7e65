#pragma once

// The document date against the business year the user works in: what a new document proposes
// and which dates a header may carry.

#include "modules/dokument/dokument_export.h"

#include "platform/result.h"

#include <QDate>
#include <QString>

namespace zpv::dokument {

struct BusinessYear
{
    QString year;
    QDate from;
    QDate to;
};

// The first and last day of a year listed in godina.
Result<BusinessYear> businessYear(const QString &year);

// Today when it falls in the year, else the year's day nearest to today.
DOKUMENT_EXPORT QDate proposedDate(const BusinessYear &year, const QDate &today);

// Why a document of the year cannot carry `date`; empty when it can.
DOKUMENT_EXPORT QString dateRefusal(const BusinessYear &year, const QDate &date);

} // namespace zpv::dokument
