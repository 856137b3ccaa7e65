#pragma once

#include <QString>
#include <QStringList>

// The payroll's statements. The lists, grids and dialog lists re-run their templates (QStringList,
// lines joined with CR LF) whose $NAME places take the query's members as literals and @NAME
// places the texts the windows build. A statement the window runs once (QString) takes its
// values as bound parameters, in the order its definition names.
namespace zpv::zarade::sql {

// The months window: the years, the months of a year, the payout documents of a month.
extern const QStringList years;
extern const QStringList months;
extern const QStringList payouts;

// The month commands: the proposed month, the dialog's years and months, one month opened, the
// employees offered to add or recalculate, one employee, the month deleted.
extern const QString highestMonth;
extern const QStringList yearChoice;
extern const QStringList monthChoice;
extern const QString openMonth;
extern const QStringList employeesOut;
extern const QStringList employeesIn;
extern const QString openEmployee;
extern const QStringList deleteMonth;

// The employee window: its tree, the employee's month, his lines and totals.
extern const QStringList hourLines;
extern const QStringList allowanceLines;
extern const QString withoutGroup;
extern const QString groupsTop;
extern const QString groupsUnder;
extern const QString groupEmployees;
extern const QString employeeMonth;
extern const QString deductionTotal;

// Norm, price and averages.
extern const QString monthHeader;
extern const QString employeeRow;
extern const QString periodDays;
extern const QString normUpdate;
extern const QString averages;
extern const QString priceUpdate;
extern const QString priceLines;

// Hour and allowance lines: what may be added, and the recalculations.
extern const QStringList hourOffer;
// An hour line's price and amount by the server's rule (the minimum, the rounding).
extern const QString hourLine;
// The employee's month recalculated: line sums, daily meal, holiday pay, past service.
extern const QString lineSums;
extern const QString mealSum;
extern const QString holidaySum;
extern const QString pastService;
extern const QStringList allowanceOffer;
extern const QString allowanceSum;

// The deductions window.
extern const QStringList deductionLines;
extern const QString deductionSum;

// The income-type codes window: its four lists and its grid.
extern const QStringList incomeTypes;
extern const QStringList calculationKinds;
extern const QStringList reliefs;
extern const QStringList benefits;
extern const QStringList incomeCodes;

} // namespace zpv::zarade::sql
