#pragma once

#include "modules/prenix/prenix_export.h"

#include <QDate>
#include <QString>

namespace zpv::prenix {

// EXPOBRACUN: the billing calculations (kom_obracun_xml) of a firm's documents of one object,
// kind, delivery date and status, by the counterpart's code, in a DATASET element under an XML
// declaration. A refused query is shown and gives the empty dataset.
PRENIX_EXPORT QString billingDataset(const QString &firm, const QString &object, const QString &kind,
                                     const QDate &delivery, const QString &status);

} // namespace zpv::prenix
