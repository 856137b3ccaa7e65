#pragma once

#include "modules/robno/robno_export.h"
#include "platform/value.h"

#include <QDate>
#include <QList>
#include <QString>

// The rules of the stock windows, without widgets: the conditions the card's query takes, its
// period, the hourly sales of a register day and the last movements of a card.
namespace zpv::robno {

// The card's status condition: "s in (values ('U'),('K'))" for the ticked letters in the
// order U, N, K; "true" when none is ticked (every status).
ROBNO_EXPORT QString statusCondition(bool u, bool n, bool k);
// The statuses the card's print gets: "'U','K'"; all three when none is ticked.
ROBNO_EXPORT QString reportStatuses(bool u, bool n, bool k);
// The kind condition, for the card's @VD: "vd=" and the code as a value (a query fragment)
// when the kind box is ticked and a kind is chosen; the text "true" otherwise (also with the
// box ticked over an empty kind list).
ROBNO_EXPORT zpv::Value kindCondition(bool ticked, const QString &code);

// The card's period: with "Period" ticked the two fields; otherwise the rows run through the
// business year and the sums and the print to today.
struct Period
{
    QDate od;
    QDate doo;
};
ROBNO_EXPORT Period rowsPeriod(bool ticked, QDate od, QDate doo, int year);
ROBNO_EXPORT Period sumsPeriod(bool ticked, QDate od, QDate doo, int year, QDate today);

// One bar of the register day's chart: the hour number (the receipt's hour plus one, 1 to
// 24), the whole pieces sold (each row's quantity cut toward zero before it is added) and
// the amount.
struct HourBar
{
    int hour = 0;
    double kol = 0;
    double iznos = 0;
};
// The hour of a receipt's time text ("dd/mm/yyyy hh:mm:ss" or ISO); -1 when it has none.
ROBNO_EXPORT int receiptHour(const QString &time);
// Adds one receipt row to the bars, keeping them in hour order.
ROBNO_EXPORT void addToHours(QList<HourBar> &bars, int hour, double kol, double iznos);

// The last receipt or issue of a card: the first row of the latest date after 1 January of the
// business year (the date it starts with); a movement on 1 January never counts.
struct Movement
{
    QString dokid;
    QDate datum;
    double kol = 0;
    double nabavna = 0;
    double cena = 0;
};
// The card read from its end back (rows in date order), each row with whether it is of the
// kind sought: false once no earlier row can change `last`, so only the last pages are read.
ROBNO_EXPORT bool keepLatest(Movement &last, const Movement &row, bool ofKind);
// The line the card shows for it: date, document identity, quantity, purchase price, price.
ROBNO_EXPORT QString movementLine(const Movement &m);

// A number with a picture such as "9,999,999.999", stripped of blanks.
ROBNO_EXPORT QString pictured(double value, const char *picture);

} // namespace zpv::robno
