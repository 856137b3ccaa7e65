#pragma once

#include <QStringList>

// The payroll's statements, each a template of lines (joined with CR LF) whose $NAME places take
// the query's members as literals and @NAME places the texts the windows build.
namespace zpv::zarade::sql {

// The months window: the years, the months of a year, the payout documents of a month.
extern const QStringList years;
extern const QStringList months;
extern const QStringList payouts;

// The month commands: the proposed month, the dialog's years and months, one month opened, the
// employees offered to add or recalculate, one employee, the month deleted.
extern const QStringList highestMonth;
extern const QStringList yearChoice;
extern const QStringList monthChoice;
extern const QStringList openMonth;
extern const QStringList employeesOut;
extern const QStringList employeesIn;
extern const QStringList openEmployee;
extern const QStringList deleteMonth;

// The employee window: its tree, the employee's month, his lines and totals.
extern const QStringList hourLines;
extern const QStringList allowanceLines;
extern const QStringList withoutGroup;
extern const QStringList groupsTop;
extern const QStringList groupsUnder;
extern const QStringList groupEmployees;
extern const QStringList employeeMonth;
extern const QStringList deductionTotal;

// Norm, price and averages.
extern const QStringList monthHeader;
extern const QStringList employeeRow;
extern const QStringList periodDays;
extern const QStringList normUpdate;
extern const QStringList averages;
extern const QStringList priceUpdate;

// Hour and allowance lines: what may be added, and the recalculations.
extern const QStringList hourOffer;
// An hour line's price and amount by the server's rule (the minimum, the rounding).
extern const QStringList hourLine;
extern const QStringList recalculation;
extern const QStringList allowanceOffer;
extern const QStringList allowanceSum;

// The deductions window.
extern const QStringList deductionLines;
extern const QStringList deductionSum;

// The income-type codes window: its four lists and its grid.
extern const QStringList incomeTypes;
extern const QStringList calculationKinds;
extern const QStringList reliefs;
extern const QStringList benefits;
extern const QStringList incomeCodes;

} // namespace zpv::zarade::sql
