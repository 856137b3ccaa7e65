#pragma once

#include "modules/klijenti/klijenti_export.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace zpv::klijenti {

// The defaults of a new object by its kind ("0" to "8"): valuation type and five accounts
// (five blanks where the kind has none).
struct ObjectDefaults
{
    QString tipU;
    QString konto;
    QString poreza;
    QString razlike;
    QString prihoda;
    QString rashoda;
};
KLIJENTI_EXPORT ObjectDefaults objectDefaults(const QString &kind);

// The groups a unit of type `tip` shows in the setup window, in display order.
KLIJENTI_EXPORT QStringList groupsForUnitType(const QString &tip);
// "1 Maloprodaja" for "1"; empty for an unknown code.
KLIJENTI_EXPORT QString groupCaption(const QString &code);
KLIJENTI_EXPORT bool isObjectKind(const QString &code);

// One line of a detail list: the name padded or cut to 10, a blank, the trimmed value.
KLIJENTI_EXPORT QString detailLine(const QString &name, const QString &value);
// "000 (FR) Firma".
KLIJENTI_EXPORT QString unitCaption(const QString &sifra, const QString &tip, const QString &naziv);
// The caption of a record item of the object tree by its kind ("M", "Q", "O", "E", "T").
KLIJENTI_EXPORT QString recordCaption(const QString &tip, const QString &sifra,
                                      const QString &pripada, const QString &naziv);

// The print order from the grid's sort text ("naziv des", "RecId asc", ""): a column of the
// allowed list with the list's alias and "asc"/"desc"; anything else the firm code.
KLIJENTI_EXPORT QString printSort(const QString &gridSort);

// The look-up address: every "$PIB" of the template replaced by the percent-encoded tax
// number; refused unless it is an http or https address.
KLIJENTI_EXPORT Result<QUrl> lookupAddress(const QString &urlTemplate, const QString &pib);
// A stored web address to open: http/https as given, a bare host name as http; any other
// scheme (file:, javascript:, ...) refused.
KLIJENTI_EXPORT Result<QUrl> webAddress(const QString &stored);

// The firm list's condition for a search text (with $SEARCH/@SEARCH placeholders).
KLIJENTI_EXPORT QString searchFilter(const QString &search);

} // namespace zpv::klijenti
