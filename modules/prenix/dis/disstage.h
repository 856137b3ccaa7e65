#pragma once

#include "modules/prenix/dis/disformat.h"

// Staging the partner's lines: the old documents removed, the lines inserted and the headers
// summed from them by the database, all in one transaction.
namespace zpv::prenix {

// A day from the service: replaces the firm's invoices of that day and any staged document of
// the day that the answer brings again; dispatch notes imported from files stay.
PRENIX_EXPORT Result<void> stageDay(const QString &firm, const QDate &day, const QList<DisLine> &lines);
// A dispatch note from a file: replaces the staged document of that id.
PRENIX_EXPORT Result<void> stageDocument(const QString &firm, const QString &dokid, const QDate &day,
                                         const QList<DisLine> &lines);

} // namespace zpv::prenix
