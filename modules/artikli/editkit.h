#pragma once

#include "modules/artikli/artikli_export.h"

#include <QString>
#include <QStringList>

class QListWidget;

// What the two item editors share: barcode check digits and the
// marked line of a list box.
namespace zpv::artikli {

// An EAN-8 or EAN-13 code (8 or 13 digits) must carry its check digit; other codes are the
// firm's own and are taken as they are.
ARTIKLI_EXPORT bool barcodeAccepted(const QString &code);
// The message for a barcode whose check digit is wrong.
QString barcodeRefusal(const QString &code);

// The first marked line of a list box, -1 when none is marked.
int markedRow(const QListWidget *list);

} // namespace zpv::artikli
