#pragma once

#include "modules/robno/robno_export.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The purchasing windows' rules without widgets: the code list of the filter panel, the signs
// and numbers that reach a statement as text, the requisition's work key and the stock card's
// period it opens.
namespace zpv::robno {

// The panel's code field as a condition: parts between ";" quoted one by one and joined with
// commas; item codes when the last part is six characters long, else organisational groups.
// Empty parts are left out; nothing left: no condition.
struct CodeList
{
    bool sifra = false;
    bool org = false;
    QString list = QStringLiteral("'x'");
    // The same parts unquoted, for a bound array.
    QStringList codes;
};
ROBNO_EXPORT CodeList codeList(const QString &text);

// A comparison sign from the panel's fixed list; anything else reads as ">".
ROBNO_EXPORT QString sign(const QString &chosen);
// A number written as SQL text, whole or with its decimals.
ROBNO_EXPORT QString sqlNumber(double value);

// The requisition's work rows of an object and a user: the object's code, "170" and the
// user's code without blanks, padded on the left with "0" to six characters.
ROBNO_EXPORT QString workKey(const QString &objekat, const QString &user);

// The first day of the stock card the requisition opens: 30 days back, unless that falls in
// a year before the business year, then 1 January of the business year.
ROBNO_EXPORT QDate cardStart(QDate today, int businessYear);

// The selling price that follows from a purchase price and a margin: with VAT in a retail
// object (kind "1", as posting decides it).
ROBNO_EXPORT double sellingPrice(const QString &vrsta, double cena, double marza, double stopa);

} // namespace zpv::robno
