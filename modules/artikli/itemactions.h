#pragma once

#include "modules/artikli/artikli_export.h"
#include "platform/value.h"

#include <QStringList>

class QWidget;

namespace zpv::artikli {

// ARTIKLIEDIT: the item record dialog to add ("I") or correct an item; the item's code when
// the dialog wrote it, NIL otherwise.
ARTIKLI_EXPORT Value artikliEdit(QWidget *parent, QWidget *owner, const QString &mode,
                                 const QString &maska, const QString &sifra);
// ARTIKLICFG of the same library, reached by name: true when the options dialog marked the
// item as updated; a missing function is reported and gives false.
bool artikliCfg(QWidget *owner, const QString &maska, const QString &sifra);

// Joins ("A") or leaves ("D") the item group with the marked item codes, passed as one array
// value; reports the outcome in the plain box. True on success.
ARTIKLI_EXPORT bool runGroupAction(const QString &action, const QString &maska, const QString &grupa,
                                   const QStringList &codes);

// The sort of the print from the grid's sort text: only known columns, "desc" spelled out;
// anything else falls back to the grid's own order.
ARTIKLI_EXPORT QString printSort(const QString &gridSort);
// ArtPrn: the report dialog ARTIKLI/0 of REPORT with ArtShema, Sort and the list's values
// (a record: Trazeno, the ticked conditions' values or Id); the report's definition holds the
// condition. Returns the parameter record.
Value printItems(QWidget *owner, const Value &listValues, const QString &gridSort, const QString &maska);

} // namespace zpv::artikli
