#pragma once

#include "modules/fiskalni/fiskalni_export.h"

#include "platform/value.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>

namespace zpv::fiskalni {

// Which receipts of a day a recapitulation reads. Without `window` (the crosstab column lists
// called on their own) the receipts of types "S", "V" and "T"; with it the takings window's
// flags: stocktaking only, or one type, and the fiscal state (0 no, 1 yes, else both).
struct ReceiptFilter
{
    QString firm;
    QString code; // the shop ("O") or the register ("K")
    QDate day;
    bool window = false;
    bool chkTip = false;
    QString tip;
    int fp = 1;
    bool popis = false;
};

// The condition on `kasa_dok` of such a filter, every value a literal.
FISKALNI_EXPORT QString receiptCondition(QChar vrsta, const ReceiptFilter &f);
// The categories of a recapitulation: the registers ("O") or the cashiers ("K") of the filter's
// receipts, one column `kat`, in code order. The column list and the crosstab both read it.
FISKALNI_EXPORT QString categorySql(QChar vrsta, const ReceiptFilter &f);
// The same categories with the cashier's user name beside the code (`naziv`, "K" only).
FISKALNI_EXPORT QString categoryNamesSql(QChar vrsta, const ReceiptFilter &f);
// The crosstab's source: one row per item and price (the row key, so two prices of one item
// on one register keep both quantities), the item, the price, the category and the quantity.
FISKALNI_EXPORT QString crosstabSourceSql(QChar vrsta, const ReceiptFilter &f);

// The crosstab column list: {count, names, select list, column definitions}. Every name is
// written as a quoted identifier, so any register code or user name makes a valid column.
struct FISKALNI_EXPORT ColumnList
{
    int count = 0;
    QStringList names;
    QString select;
    QString types;
    Value toValue() const;
};
// Registers: "k" and the trimmed, lower-case code.
FISKALNI_EXPORT ColumnList registerColumns(const QStringList &codes);
// Cashiers (code, user name): the trimmed, lower-case user name, the code for a cashier with
// no user; a name already taken gets "_" and the code.
FISKALNI_EXPORT ColumnList cashierColumns(const QList<QPair<QString, QString>> &cashiers);

// The pieces of a code text split at ";", trimmed, empty ones dropped.
FISKALNI_EXPORT QStringList codePieces(const QString &text);

// Cash of a receipt: the amount less cheques, cards and other payments, a missing part as 0.
FISKALNI_EXPORT QString cashExpression(const QString &alias = {});

} // namespace zpv::fiskalni
