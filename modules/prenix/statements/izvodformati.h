#pragma once

#include "modules/prenix/prenix_export.h"
#include "platform/result.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zpv::prenix {

// One transaction of a statement file: the twenty values a reader sets, as the item row of
// inp_izvod_stav takes them. Dates are null when the file gives none; the amount is a positive
// decimal text with a point and two decimals, its side "debit" (money out) or "credit" in
// strana, whatever sign the file writes.
struct StatementItem
{
    QString tip, id, strana, parNaziv, parMesto, tekuci, banSifra, banNaziv;
    QDate datum;
    QString iznos = QStringLiteral("0");
    QString sifra, svrha, csd, trsMesto;
    QDate vreme, placanje;
    QString zadModel, zadSifra, odoModel, odoSifra;

    bool operator==(const StatementItem &) const = default;
};

using StatementItems = QList<StatementItem>;

// The schema names the import knows, in the order of the e-banking models.
PRENIX_EXPORT const QStringList &statementSchemas();

// "Formati izvoda": for each schema, the file it reads and where each of its columns is.
PRENIX_EXPORT QString statementFormatsHelp();

// The file's bytes as the schema's text: a leading byte-order mark dropped (only there), the
// encoding decoded strictly (UTF-8, UTF-16 little-endian or code page 852). A file that is not
// in its encoding is refused. An unknown schema is refused too.
PRENIX_EXPORT Result<QString> statementText(const QByteArray &bytes, const QString &schema);

// The items of a statement text by its schema; `godina` is the business year whose century the
// HalCom dates take. A file whose item is not in the format is refused whole, the item named;
// a file without items is refused as well.
PRENIX_EXPORT Result<StatementItems> readStatement(const QString &text, const QString &schema,
                                                   const QString &godina);

// An amount as the files write it: an optional sign, digits, a decimal comma or point with at
// most two decimals; thousands separators (the other of the two) only before a decimal
// separator, blanks anywhere, in groups of three. One separator followed by exactly three
// digits could be either and is refused. The result: "-1234.5" style text; the error's
// message says why, as the end of a sentence about the amount.
PRENIX_EXPORT Result<QString> parseAmount(const QString &text);

// The account text "bbb-nnnnnnnnnnnnn-kk" of an account written without separators: the first
// 3 characters, "-", the next 13, "-", the next 2; missing characters stay blank.
PRENIX_EXPORT QString accountText(const QString &raw);

// The readers by format (readStatement chooses among them).
PRENIX_EXPORT Result<StatementItems> readFxClient(const QString &text);
PRENIX_EXPORT Result<StatementItems> readStavke(const QString &text, const QString &schema);
PRENIX_EXPORT Result<StatementItems> readPostBank(const QString &text);
PRENIX_EXPORT Result<StatementItems> readHalCom(const QString &text, const QString &godina);

} // namespace zpv::prenix
