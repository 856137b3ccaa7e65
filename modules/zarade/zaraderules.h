#pragma once

#include "modules/zarade/zarade_export.h"

#include <QString>
#include <QStringList>

#include <optional>

// The payroll windows' arithmetic and rules, without widgets or statements.
namespace zpv::zarade {

// The base price an hour kind's rule names: "$CENA", "$PROSEK" or "$PRSNTD" (trimmed, exact);
// none for any other rule.
ZARADE_EXPORT std::optional<double> ruleBase(const QString &rule, double price, double average12,
                                             double average3);

// The month after the highest one held ("" for none): 1 for an empty year, 13 after December.
ZARADE_EXPORT int proposedMonth(const QString &highest);
// The daily meal allowance of a monthly amount, 4 decimals; 0 without working days.
ZARADE_EXPORT double dailyMeal(double monthly, double workingDays);
// The month's holiday pay for a part of it: round(amount × days / month's days, 4); 0 when the
// month has no days.
ZARADE_EXPORT double holidayShare(double amount, double days, double monthDays);

// Four digits: the only year that may name a year schema.
ZARADE_EXPORT bool isYear(const QString &text);

// The words of a tree search: blanks and ";" separate them, empty words dropped.
ZARADE_EXPORT QStringList searchWords(const QString &text);
// Every word, upper-cased, somewhere in the upper-cased caption.
ZARADE_EXPORT bool captionMatches(const QString &caption, const QStringList &words);

// An amount as the totals show it: "9,999,999.99", no blanks around.
ZARADE_EXPORT QString amountText(double amount);

} // namespace zpv::zarade
